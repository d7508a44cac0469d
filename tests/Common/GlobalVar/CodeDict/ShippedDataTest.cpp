// The dictionaries that read files of the installation load the shipped
// data set through the service.
#include "CodeDictTestUtil.h"
#include "f_CodeDictServiceImpl.h"
#include "f_JZDZCodeDictImpl.h"

namespace kv::test {
namespace {

class ShippedData : public CodeDictTest {
protected:
    void SetUp() override {
        CodeDictTest::SetUp();
        InstallShippedData();
    }
    // The address dictionary's reload reads the context the base's TearDown empties.
    void TearDown() override {
        service_ = nullptr;
        CodeDictTest::TearDown();
    }
    static void ExpectLoads(ICodeDict* dict) {
        ASSERT_TRUE(dict);
        EXPECT_EQ(dict->UpdateDict(0), 0) << dict->GetDictName() << ": " << dict->GetErrorInfo()->GetErrorMsg();
        EXPECT_EQ(dict->GetErrorInfo()->GetErrorMsg(), "") << dict->GetDictName();
    }
    IPtr<TCodeDictService> service_ = New<TCodeDictService>();
};

TEST_F(ShippedData, EveryFileOfTheDataSetLoads) {
    ctx_->SDNF = "2024";  // the rent amounts of 2019 still apply
    for (ICodeDict* dict : std::initializer_list<ICodeDict*>{
             service_->GetGJDQCodeDict().get(), service_->GetXZQHDMCodeDict().get(),
             service_->GetFollowHelpCodeDict().get(), service_->GetJMXXYHCodeDict().get(),
             service_->GetXELICodeDict().get(), service_->GetBanksCodeDict().get(), service_->GetJZDZCodeDict().get(),
             service_->GetZFZJDKJECodeDict().get(), service_->GetKVAPPDownLoadUrlCodeDict().get(),
             service_->GetJSGSCodeDict().get()})
        ExpectLoads(dict);
    EXPECT_TRUE(service_->GetJMXXCodeDict()->GetLoaded());
    EXPECT_EQ(service_->GetZFZJDKJECodeDict()->GetAmountByCode("330200"), Currency(1500));
    EXPECT_EQ(service_->GetZFZJDKJECodeDict()->GetMaxAmount(), Currency(1500));
    EXPECT_EQ(service_->GetXELICodeDict()->GetNameByCode("21"), TDictText("大学本科毕业"));
    EXPECT_EQ(service_->GetBanksCodeDict()->GetCodeByName("中国工商银行"), TDictText("102"));
    EXPECT_EQ(service_->GetJMXXYHCodeDict()->GetJMSXDMList(0, "0101"), "SXA031900783\r\n");
    EXPECT_EQ(service_->GetKVAPPDownLoadUrlCodeDict()->GetWebUrl(""), "https://etax.chinatax.gov.cn/");
    EXPECT_EQ(service_->GetXZQHDMCodeDict()->GetFullName("4403"), "广东省  深圳市");
    IPtr<IJZDZCodeDict> addresses = service_->GetJZDZCodeDict();
    static_cast<TJZDZCodeDict*>(Supports<IBusinessObject>(addresses)->GetObject())->WaitForReload();
    EXPECT_EQ(addresses->GetCityName("330000", "330200"), "宁波市");
}

// The matter the disabled persons' checks look for is the one both relief
// dictionaries list under the reduction's name, with the nature of its
// limit; the treaty relief is another; the author's exempt part has its
// name in both.
TEST_F(ShippedData, TheReliefDictionariesAndTheirChecksAgree) {
    IPtr<IJMXXCodeDict> reliefs = service_->GetJMXXCodeDict();
    IPtr<IJMXXYHCodeDict> byItem = service_->GetJMXXYHCodeDict();
    const std::string disabled = reliefs->GetCJLSGLJMSXDM();
    EXPECT_EQ(reliefs->GetJMSXDMByMC(reliefs->GetDisabledReliefJMSXMC()), disabled);
    EXPECT_EQ(byItem->GetJMSXMCByDM(disabled), reliefs->GetDisabledReliefJMSXMC());
    EXPECT_EQ(reliefs->GetValidJMXZDMList(disabled), "0005049901\r\n");
    EXPECT_NE(reliefs->GetTreatyReliefJMSXDM(), disabled);
    for (const char* item : {"0101", "0401"})
        EXPECT_NE(byItem->GetJMSXDMList(0, item).find(disabled), std::string::npos) << item;
    EXPECT_EQ(reliefs->GetJMSXMCByDM("SXA031999999"), "稿酬所得收入额减按70%计算");
    EXPECT_EQ(byItem->GetJMSXMCByDM("SXA031999999"), "稿酬所得收入额减按70%计算");
    EXPECT_EQ(byItem->GetJMXZDMList(1, "0501", "SXA031999999"), "0005129999\r\n");
}

// Each treaty's code leads with its country's; a former code reads as the
// present one, in both editions.
TEST_F(ShippedData, TreatyCodesLeadWithTheirCountrys) {
    for (const char* month : {"201912", "202001"}) {
        SCOPED_TRACE(month);
        ctx_->SDYF = month;
        IPtr<IJMXXCodeDict> reliefs = service_->GetJMXXCodeDict()->NewCodeDict();
        const std::string codes = reliefs->GetSSXDDMList();
        EXPECT_EQ(codes.substr(0, 32), "702001\r\n826001\r\n344001\r\n446001\r\n");
        EXPECT_EQ(reliefs->GetCurrentSSXDDM("0006"), "752001");
        EXPECT_EQ(reliefs->GetSSXDMCByDM("0006"), reliefs->GetSSXDMCByDM("752001"));
        EXPECT_EQ(reliefs->GetSSXDMCByDM("752001"), "中华人民共和国政府和瑞典王国政府关于对所得避免双重征税和防止偷漏税的协定");
    }
}

TEST_F(ShippedData, RefreshingReplacesOrReloadsAsEachDictionaryWants) {
    IPtr<IGJDQCodeDict> countries = service_->GetGJDQCodeDict();
    IPtr<ISIFUCodeDict> yesNo = service_->GetSIFUCodeDict();
    IPtr<IXZQHDMCodeDict> divisions = service_->GetXZQHDMCodeDict();
    IPtr<IJZDZCodeDict> addresses = service_->GetJZDZCodeDict();
    IPtr<IZFZJDKJECodeDict> rent = service_->GetZFZJDKJECodeDict();
    IPtr<IJMXXCodeDict> reductions = service_->GetJMXXCodeDict();
    ASSERT_EQ(service_->UpdateAllDict(0), 0);
    EXPECT_NE(service_->GetGJDQCodeDict(), countries);
    EXPECT_NE(service_->GetZFZJDKJECodeDict(), rent);
    EXPECT_NE(service_->GetJMXXCodeDict(), reductions);
    EXPECT_EQ(service_->GetSIFUCodeDict(), yesNo);
    EXPECT_EQ(service_->GetXZQHDMCodeDict(), divisions);
    EXPECT_EQ(service_->GetJZDZCodeDict(), addresses);
    EXPECT_EQ(countries->GetTaiwanName(), "中国台湾");
}

}  // namespace
}  // namespace kv::test
