// The wage pre-fill of special additional deductions over a scripted wage
// manager and deduction service: its refusals before any service call, the
// check's answers and the parameters of the pre-fill.
#include <filesystem>
#include <fstream>

#include "YKYJImportTestUtil.h"
#include "f_ZxfjkcPrefill.h"
#include "ScratchPath.h"

namespace kv::test {
namespace {

class TPrefillDeductions : public TInterfacedObject, public virtual IARU_ZXFJKC_CategoryManager {
public:
    KV_INTERFACES(TInterfacedObject, IARU_ZXFJKC_CategoryManager)
    int Check = 0, Kind = 0;
    std::string Result;
    bool RecalcOk = true;
    std::vector<std::string> Calls;

    bool IsDownloadUpToDate(const std::string&, int) override { return true; }
    int DownloadAll(const std::string&, IProgressView*) override { return 0; }
    IPtr<IErrorInfo> GetLastError() override { return error_; }
    int GetNsrDeclareState() override { return 0; }
    int CheckBeforeDownload(const std::string&, IPtr<INsrItems>&, IProgressView*) override { return 0; }
    bool HasZXFJKCData(int, const std::string&) override { return false; }
    int CheckBeforePrefill(int, const std::string& year, std::string& result, int& kind) override {
        Calls.push_back("Check:" + year);
        result = Result;
        kind = Kind;
        return Check;
    }
    bool RecalcDeductionAmounts(INsrItems* persons, const std::string& year, IProgressView*) override {
        Calls.push_back("Recalc:" + year + ":" + std::to_string(persons->GetCount()));
        if (!RecalcOk) error_->SetError(1, "重计失败");
        return RecalcOk;
    }
    int CheckBeforeDeclare(const std::string&, IProgressView*) override { return 0; }
    int SyncNsrChange(INsrItem*, const std::string&, IProgressView*) override { return 0; }

private:
    IPtr<IErrorInfo> error_ = New<TErrorInfo>();
};

class ZxfjkcPrefill : public YKYJImportFixture {
protected:
    void SetUp() override {
        YKYJImportFixture::SetUp();
        prefill_.Deductions = [d = deductions_] { return IPtr<IARU_ZXFJKC_CategoryManager>(d.get()); };
        prefill_.AskScope = [this](int& scope, int& cover, std::string&) {
            presetScope_ = scope;
            scope = chosenScope_;
            cover = 1;
            return scopeAnswer_;
        };
        prefill_.AskGoOn = [this](const std::vector<std::string>& lines) {
            duplicates_ = lines;
            return goOn_;
        };
    }
    // Rows of persons P1 … Pn with their staff records, and the page.
    void AddPersons(int n) {
        for (int i = 1; i <= n; ++i) {
            IPtr<IARU_YKYJ_TaxItem> row = AddRow("P" + std::to_string(i));
            row->SetNsr(NewPerson("P" + std::to_string(i), "员工", "11010119900101000" + std::to_string(i)).get());
        }
        logic_.ShowGridData(true, false);
    }

    IPtr<TPrefillDeductions> deductions_ = New<TPrefillDeductions>();
    TZxfjkcPrefill prefill_{logic_};
    int presetScope_ = -1, chosenScope_ = 1, scopeAnswer_ = 1;
    bool goOn_ = true;
    std::vector<std::string> duplicates_;
};

TEST_F(ZxfjkcPrefill, RefusesBeforeAnyServiceCall) {
    EXPECT_FALSE(prefill_.Run({}));
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"请在所有人员的收入信息填写完成后，再使用该预填功能。"});
    EXPECT_EQ(presetScope_, -1) << "no scope asked";

    AddPersons(2);
    kvhost::ClearUIRecords();
    chosenScope_ = 2;
    EXPECT_FALSE(prefill_.Run({}));
    EXPECT_EQ(presetScope_, 0) << "no selection: no preset";
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"请选择需要自动预填的人员。"});
    EXPECT_TRUE(deductions_->Calls.empty());

    scopeAnswer_ = 2;
    EXPECT_FALSE(prefill_.Run({logic_.PageRow(0)}));
    EXPECT_EQ(presetScope_, 2) << "a selection presets 选中人员";
    EXPECT_TRUE(deductions_->Calls.empty()) << "cancelled";
}

TEST_F(ZxfjkcPrefill, AFailingCheckShowsTheServiceText) {
    AddPersons(1);
    deductions_->Check = -1;
    deductions_->Result = "专项附加扣除检查失败";
    EXPECT_FALSE(prefill_.Run({}));
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"专项附加扣除检查失败"});
    EXPECT_EQ(deductions_->Calls, std::vector<std::string>{"Check:2024"});
    EXPECT_EQ(std::count(manager_->Calls.begin(), manager_->Calls.end(), "LoadObjects"), 0);
}

TEST_F(ZxfjkcPrefill, DuplicatesAskAndTheChosenPersonsArePrefilled) {
    AddPersons(3);
    const std::string file = kvtest::ScratchPath("prefill_dup.txt");
    std::ofstream(file) << "张三 重复\r\n李四 重复";
    deductions_->Check = 1;
    deductions_->Kind = 2;
    deductions_->Result = file;
    goOn_ = false;
    EXPECT_FALSE(prefill_.Run({}));
    EXPECT_EQ(duplicates_, (std::vector<std::string>{"张三 重复", "李四 重复"}));
    EXPECT_FALSE(std::filesystem::exists(file)) << "the file of lines is removed";
    EXPECT_EQ(deductions_->Calls.size(), 1u) << "not continued: no recalculation";

    deductions_->Kind = 0;
    deductions_->Result = "王五 重复";
    goOn_ = true;
    chosenScope_ = 2;
    EXPECT_TRUE(prefill_.Run({logic_.PageRow(0), logic_.PageRow(2)}));
    EXPECT_EQ(duplicates_, std::vector<std::string>{"王五 重复"});
    EXPECT_EQ(deductions_->Calls.back(), "Recalc:2024:2");
    EXPECT_EQ(manager_->Calls.back(), "LoadObjects") << "reloaded after the pre-fill";
    EXPECT_NE(std::find(manager_->Calls.begin(), manager_->Calls.end(), "ZxfjkcYT:FW=2;FG=1;:2"), manager_->Calls.end());
    EXPECT_EQ(Shown("ShowInfo").back(), "预填成功2人");

    chosenScope_ = 1;
    deductions_->RecalcOk = false;
    manager_->Calls.clear();
    EXPECT_FALSE(prefill_.Run({}));
    EXPECT_EQ(deductions_->Calls.back(), "Recalc:2024:3") << "all: every loaded row's person";
    EXPECT_EQ(Shown("ShowInfo").back(), "重计失败");
    EXPECT_TRUE(manager_->Calls.empty()) << "no pre-fill after a failed recalculation";
}

}  // namespace
}  // namespace kv::test
