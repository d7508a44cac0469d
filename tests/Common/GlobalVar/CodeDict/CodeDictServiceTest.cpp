// The service that creates, caches and refreshes the dictionaries.
#include <algorithm>
#include <vector>

#include "CodeDictTestUtil.h"
#include "f_CodeDictServiceImpl.h"

namespace kv::test {
namespace {

std::string Bonus(const char* rate) {
    return Format("<r><individual_income_tax><sdxm_bm>0500</sdxm_bm><case>jsje</case>"
                  "<formulas><design_formulas><low>0</low><max>max</max><jsgs>jsje*%s</jsgs>"
                  "<jsgs_sl>%s</jsgs_sl><jsgs_sskcs>0</jsgs_sskcs></design_formulas></formulas>"
                  "</individual_income_tax></r>",
                  {rate, rate});
}

class CodeDictService : public CodeDictTest {
protected:
    Currency AuthorTax(const IPtr<IJSGSCodeDict>& dict) {
        Currency tax, rate, qd;
        EXPECT_EQ(dict->GetSeSlSskcs("0500", tax, Currency(1000), rate, qd, "202001", "1", ""), 0);
        return tax;
    }
    IPtr<TCodeDictService> service_ = New<TCodeDictService>();
};

TEST_F(CodeDictService, ADictionaryIsCreatedAndLoadedOnceAndThenShared) {
    IPtr<ISDXMCodeDict> first = service_->GetSDXMCodeDict();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetNameByCode("0101"), TDictText("正常工资薪金"));
    EXPECT_EQ(service_->GetSDXMCodeDict(), first);
    EXPECT_EQ(service_->GetRZNDJYQKCodeDict()->GetCodeList(), "01\r\n99\r\n");
    EXPECT_EQ(service_->GetZZLXCodeDict()->GetCodeByName("身份证"), TDictText("201"));
}

TEST_F(CodeDictService, RefreshingDropsTheIncomeItemsButACallersReferenceKeepsItsContents) {
    IPtr<ISDXMCodeDict> before = service_->GetSDXMCodeDict();
    const std::string codes = before->GetCodeList();
    IPtr<IRZNDJYQKCodeDict> kept = service_->GetRZNDJYQKCodeDict();
    IPtr<ISSSYCodeDict> reasons = service_->GetSSSYCodeDict();
    ASSERT_EQ(service_->UpdateAllDict(0), 0);

    IPtr<ISDXMCodeDict> after = service_->GetSDXMCodeDict();
    EXPECT_NE(after, before);
    EXPECT_EQ(before->GetCodeList(), codes);
    EXPECT_EQ(before->GetNameByCode("0103"), TDictText("全年一次性奖金收入"));
    EXPECT_EQ(after->GetCodeList(), codes);
    EXPECT_NE(service_->GetSSSYCodeDict(), reasons);
    EXPECT_EQ(service_->GetRZNDJYQKCodeDict(), kept);
}

TEST_F(CodeDictService, RefreshingReloadsTheTaxFormulasInPlace) {
    WriteSealed("JSGSConfig.dat", Bonus("0.2"));
    IPtr<IJSGSCodeDict> formulas = service_->GetJSGSCodeDict();
    EXPECT_EQ(AuthorTax(formulas), Currency(200));
    WriteSealed("JSGSConfig.dat", Bonus("0.1"));
    ASSERT_EQ(service_->UpdateAllDict(0), 0);
    EXPECT_EQ(service_->GetJSGSCodeDict(), formulas);
    EXPECT_EQ(AuthorTax(formulas), Currency(100));
}

TEST_F(CodeDictService, RefreshingReadsTheParametersAfresh) {
    Issue(1, "pjgzxxGz", R"({"ypjgzLb":[{"yxqq":"20200101","yxqz":"20201231","pjgz":"8000"}]})");
    IPtr<IZHCSCodeDict> old = service_->GetZHCSCodeDict();
    Issue(1, "pjgzxxGz", R"({"ypjgzLb":[{"yxqq":"20200101","yxqz":"20201231","pjgz":"9000"}]})");
    ASSERT_EQ(service_->UpdateAllDict(0), 0);
    EXPECT_EQ(old->GetDDZGPJGZ(), Currency(8000));
    EXPECT_EQ(service_->GetZHCSCodeDict()->GetDDZGPJGZ(), Currency(9000));
}

TEST_F(CodeDictService, RefreshingWithNothingCreatedSucceeds) { EXPECT_EQ(service_->UpdateAllDict(1), 0); }

TEST_F(CodeDictService, ADictionaryWhoseLoadFailedIsHandedOutWithTheReason) {
    IPtr<IJSGSCodeDict> formulas = service_->GetJSGSCodeDict();
    ASSERT_TRUE(formulas);
    EXPECT_EQ(formulas->GetErrorInfo()->GetErrorMsg(), "系统异常，解密[JSGSConfig.dat]失败。");
    EXPECT_EQ(service_->GetJSGSCodeDict(), formulas);
}

TEST_F(CodeDictService, EveryGetterHandsOutItsDictionary) {
    // A dictionary whose sources are missing is handed out all the same.
#define KV_EXPECT_GETTER(Intf, Name) EXPECT_TRUE(service_->Get##Name##CodeDict()) << #Name;
    KV_CODE_DICTS(KV_EXPECT_GETTER)
#undef KV_EXPECT_GETTER
    EXPECT_TRUE(service_->GetInterLigentMatchDict());
    EXPECT_EQ(service_->GetLastError()->GetErrorCode(), 0);
    EXPECT_EQ(service_->UpdateAllDict(0), 0);
}

// What a caller works out from the dictionaries holds while the revision
// stays: every change to what one answers moves it, a lookup or a handed-out
// dictionary does not, and no number comes back.
TEST_F(CodeDictService, TheRevisionMovesWithEveryChangeAndOnlyThen) {
    IPtr<ISDXMCodeDict> items = service_->GetSDXMCodeDict();
    IPtr<ISYGSCodeDict> formulas = service_->GetSYGSCodeDict();
    IPtr<ISIFUCodeDict> yesNo = service_->GetSIFUCodeDict();
    IPtr<IDKFSCodeDict> loans = service_->GetDKFSCodeDict();
    std::vector<uint64_t> seen{service_->GetRevision()};
    auto moved = [&](const char* what) {
        const uint64_t now = service_->GetRevision();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), now), 0) << what;
        seen.push_back(now);
    };
    auto stayed = [&](const char* what) { EXPECT_EQ(service_->GetRevision(), seen.back()) << what; };

    EXPECT_EQ(service_->GetSDXMCodeDict(), items);
    EXPECT_EQ(items->GetNameByCode("0101"), TDictText("正常工资薪金"));
    stayed("a lookup and a handed-out dictionary");
    service_->GetZZLXCodeDict();
    moved("a dictionary made and loaded");
    ASSERT_EQ(service_->UpdateAllDict(0), 0);
    moved("the refresh");
    items = service_->GetSDXMCodeDict();
    moved("a dropped dictionary made again");
    stayed("nothing since");
    ASSERT_EQ(formulas->UpdateDict(0), 0);
    moved("a reload in place");
    formulas->Clear();
    moved("a clear");
    yesNo->SetYesText("对");
    moved("a text set");
    loans->SetFundLoanCode("9");
    moved("a code set");
    const uint64_t before = service_->GetRevision();
    IPtr<TCodeDictService> other = New<TCodeDictService>();
    EXPECT_NE(other->GetRevision(), before) << "a new service";
    EXPECT_EQ(other->GetRevision(), service_->GetRevision()) << "one revision in the process";
}

}  // namespace
}  // namespace kv::test
