// The services of the FLSD module: the registration of the facade, the
// accessors of the managers and the routines that find them by GUID, the
// texts of the relief interfaces, and the category facade over the sealed
// configuration of the installation, with stand-ins of the managers that
// later work of the module brings.
#include <gtest/gtest.h>

#include <filesystem>

#include <map>

#include "FLSDTestEnv.h"
#include "HostApi.h"
#include "f_ARU_FLSD_CategoryMgrImpl.h"
#include "f_ARU_FLSD_GQZRFBImpl.h"
#include "f_ARU_FLSD_JMXXIntf.h"
#include "f_ARU_FLSD_JMXXMgrImpl.h"
#include "f_ARU_FLSD_JZXXImpl.h"
#include "f_ARU_FLSD_MgrImpl.h"
#include "f_ARU_FLSD_MgrIntf.h"
#include "f_ARU_FLSD_Services.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"

namespace kv::test {
namespace {


// How often the stand-ins were made and reset, by GUID text.
struct TStandInCounts {
    int Made = 0, Resets = 0;
};
TStandInCounts& StandInCounts(const std::string& guid) {
    static std::map<std::string, TStandInCounts> counts;
    return counts[guid];
}

// The caption the configuration gives each kind.
template <class I>
const char* KindCaption();
template <>
const char* KindCaption<IARU_FLSD_TaxItemManagerLGH>() { return "利息股息红利所得"; }
template <>
const char* KindCaption<IARU_FLSD_TaxItemManagerCCZL>() { return "财产租赁所得"; }
template <>
const char* KindCaption<IARU_FLSD_TaxItemManagerCCZRSD>() { return "财产转让所得"; }
template <>
const char* KindCaption<IARU_FLSD_TaxItemManagerORSD>() { return "偶然所得"; }

// A kind manager that counts how often it was made and reset.
template <class Real, class I>
class TKindStandIn : public Real {
    KV_BUSINESS_CLASS(TKindStandIn, Real)
public:
    TKindStandIn() { ++StandInCounts(I::IID.ToString()).Made; }
    KV_SERVICE_CLASS(TKindStandIn)
    std::string GetKindCaption() override { return KindCaption<I>(); }
    void ReSet() override { ++StandInCounts(I::IID.ToString()).Resets; }
};

template <class Real, class I>
const TPropTable& TKindStandIn<Real, I>::ClassProps() {
    static const TPropTable table = TPropBuilder<TKindStandIn>::Build("TKindStandIn", Real::ClassProps());
    return table;
}
template <class Real, class I>
void TKindStandIn<Real, I>::PublishProps(TPropBuilder<TKindStandIn>&) {}

using TLGH = TKindStandIn<TARU_FLSD_TaxItemManagerLGH, IARU_FLSD_TaxItemManagerLGH>;
using TCCZL = TKindStandIn<TARU_FLSD_TaxItemManagerCCZL, IARU_FLSD_TaxItemManagerCCZL>;
using TCCZRSD = TKindStandIn<TARU_FLSD_TaxItemManagerCCZRSD, IARU_FLSD_TaxItemManagerCCZRSD>;
using TORSD = TKindStandIn<TARU_FLSD_TaxItemManagerORSD, IARU_FLSD_TaxItemManagerORSD>;
// The relief manager that counts how often it was made.
class TJMXX : public TARU_FLSD_JMXXManager {
    KV_BUSINESS_CLASS(TJMXX, TARU_FLSD_JMXXManager)
public:
    TJMXX() { ++StandInCounts(IARU_FLSD_JMXXManager::IID.ToString()).Made; }
    KV_SERVICE_CLASS(TJMXX)
};
KV_PUBLISH(TJMXX) {}
// The donation manager that counts how often it was made.
class TJZXX : public TARU_FLSD_JZXXManager {
    KV_BUSINESS_CLASS(TJZXX, TARU_FLSD_JZXXManager)
public:
    TJZXX() { ++StandInCounts(IARU_FLSD_JZXXManager::IID.ToString()).Made; }
    KV_SERVICE_CLASS(TJZXX)
};
KV_PUBLISH(TJZXX) {}
// The equity-transfer manager that counts how often it was made.
class TGQZR : public TFLSD_GQZRFB_Manager {
    KV_BUSINESS_CLASS(TGQZR, TFLSD_GQZRFB_Manager)
public:
    TGQZR() { ++StandInCounts(IFLSD_GQZRFB_Manager::IID.ToString()).Made; }
    KV_SERVICE_CLASS(TGQZR)
};
KV_PUBLISH(TGQZR) {}

const std::pair<TGUID, TClass (*)()> kStandIns[] = {
    {IARU_FLSD_TaxItemManagerLGH::IID, &TLGH::ClassRef},     {IARU_FLSD_TaxItemManagerCCZL::IID, &TCCZL::ClassRef},
    {IARU_FLSD_TaxItemManagerCCZRSD::IID, &TCCZRSD::ClassRef}, {IARU_FLSD_TaxItemManagerORSD::IID, &TORSD::ClassRef},
    {IARU_FLSD_JMXXManager::IID, &TJMXX::ClassRef},          {IARU_FLSD_JZXXManager::IID, &TJZXX::ClassRef},
    {IFLSD_GQZRFB_Manager::IID, &TGQZR::ClassRef},
};

// FLSDTest with the stand-ins registered.
class FLSDServices : public FLSDTest {
protected:
    void SetUp() override {
        FLSDTest::SetUp();
        for (const auto& [iid, cls] : kStandIns) {
            RegisterServiceClass(iid, cls());
            StandInCounts(iid.ToString()) = {};
        }
    }
    void TearDown() override {
        for (const auto& [iid, cls] : kStandIns) UnregisterServiceClass(iid);
        FLSDTest::TearDown();
    }
    static bool Logged(const std::string& text) {
        for (const std::string& line : kvhost::RecentLogLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    static std::vector<std::string> Names(IARU_FLSD_CategoryItems& list) {
        std::vector<std::string> names;
        for (int i = 0; i < list.GetCount(); ++i) names.push_back(list.GetCategoryItem(i)->GetName());
        return names;
    }
};


// ===== Registration and accessors ====================================================

TEST_F(FLSDServices, TheFacadeIsRegisteredFromServicesInitToServicesFinal) {
    const std::string facade = IARU_FLSD_CategoryManager::IID.ToString();
    EXPECT_GE(GetServiceClassList()->IndexOf(facade), 0);
    RunServicesFinal();
    EXPECT_LT(GetServiceClassList()->IndexOf(facade), 0);
    RunServicesInit("");
    EXPECT_GE(GetServiceClassList()->IndexOf(facade), 0);
}

TEST_F(FLSDServices, AnAccessorAsksTheFactoryOnce) {
    IPtr<IARU_FLSD_JZXXManager> first = ARU_FLSD_JZXXManager();
    ASSERT_TRUE(first);
    EXPECT_EQ(ARU_FLSD_JZXXManager().get(), first.get());
    EXPECT_EQ(StandInCounts(IARU_FLSD_JZXXManager::IID.ToString()).Made, 1);
}

TEST_F(FLSDServices, AManagerTheModuleDoesNotServeGivesNilAndIsLogged) {
    UnregisterServiceClass(IARU_FLSD_JMXXManager::IID);
    kvhost::ClearRecentLogLines();
    EXPECT_FALSE(ARU_FLSD_JMXXManager());
    EXPECT_TRUE(Logged("[ARU_FLSD_JMXXManager]创建减免信息管理接口失败！"));
}

TEST_F(FLSDServices, ManagersByGUIDKeepToTheirRoutine) {
    EXPECT_FALSE(GetTaxItemManagerByGUID(IARU_FLSD_CategoryManager::IID));
    EXPECT_FALSE(GetTaxItemManagerByGUID(IARU_FLSD_JMXXManager::IID));
    IPtr<IBusinessObject> lgh = GetTaxItemManagerByGUID(IARU_FLSD_TaxItemManagerLGH::IID);
    ASSERT_TRUE(lgh);
    EXPECT_TRUE(Supports<IARU_FLSD_TaxItemManagerLGH>(lgh));
    IPtr<IBusinessObject> relief = GetScheduleManagerByGUID(IARU_FLSD_JMXXManager::IID);
    ASSERT_TRUE(relief);
    EXPECT_EQ(relief->GetObject(), ARU_FLSD_JMXXManager()->GetObject());
    EXPECT_FALSE(GetScheduleManagerByGUID(IARU_FLSD_TaxItemManagerLGH::IID));
}

TEST(FLSDReliefTexts, MethodAndFillState) {
    EXPECT_EQ(JMFSToText(0), "减免税额");
    for (int jmfs : {1, 2, 5, -1}) EXPECT_EQ(JMFSToText(jmfs), "免税收入") << jmfs;
    const std::pair<int, const char*> states[] = {{1, "未填写"}, {2, "已填写"}, {3, "填写不完整"},
                                                  {0, ""},       {4, ""},       {-1, ""}};
    for (const auto& [txzt, text] : states) EXPECT_EQ(TXZTToText(txzt), text) << txzt;
}

// ===== The category facade ===========================================================

TEST_F(FLSDServices, TheConfigurationGivesTheFourKindsAndThreeSchedules) {
    IPtr<TARU_FLSD_CategoryManager> facade = New<TARU_FLSD_CategoryManager>();
    IPtr<IARU_FLSD_CategoryItems> kinds = facade->GetTaxItemCategories();
    EXPECT_EQ(Names(*kinds),
              (std::vector<std::string>{"利息股息红利所得", "财产租赁所得", "财产转让所得", "偶然所得"}));
    EXPECT_EQ(Names(*facade->GetScheduleCategories()),
              (std::vector<std::string>{"减免事项附报表", "捐赠情况附表", "个人股东股权转让信息表",
                                        "个人所得税公益慈善事业捐赠扣除明细表"}));
    IPtr<IARU_FLSD_ReportItem> lgh = kinds->GetCategoryItem(0)->GetReportItems()->GetReportItem(0);
    EXPECT_EQ(lgh->GetCode(), IARU_FLSD_TaxItemManagerLGH::IID.ToString());
    EXPECT_TRUE(lgh->GetEnable());
    EXPECT_EQ(lgh->GetNbFuncCode().rfind("300-", 0), 0u);
    EXPECT_EQ(lgh->GetManager()->GetObject(), ARU_FLSD_TaxItemManagerLGH()->GetObject());
    EXPECT_EQ(kinds->IndexOfCode("lxgxhl"), 0) << "category codes match without case";
    EXPECT_TRUE(kinds->GetCategoryItem(3)->GetEnable());
}

TEST_F(FLSDServices, WithTheKindsSwitchedOffTheIncomeKindsAreLeftOut) {
    ASSERT_TRUE(GetGlobalSubAppInfo()->WriteSysConfigValue("SysConfig", "ASDXM", "1"));
    IPtr<TARU_FLSD_CategoryManager> facade = New<TARU_FLSD_CategoryManager>();
    EXPECT_EQ(facade->GetTaxItemCategories()->GetCount(), 0);
    EXPECT_EQ(facade->GetScheduleCategories()->GetCount(), 4) << "the schedules are not filtered";
}

TEST_F(FLSDServices, AConfigurationSealedUnderAnotherKeyFailsToDecipher) {
    const std::string config = GetGlobalSubAppInfo()->GetConfigsPath() + "/ARU_FLSD_CategoryConfig.dat";
    const std::string plain = install_->File("plain.xml");
    ASSERT_TRUE(GetBaseFuncs()->CommonDecryptFile(config, plain, GetGlobalVars()->GetDataFileKey(), 0));
    ASSERT_TRUE(GetBaseFuncs()->CommonEncryptFile(plain, config, "another key", 0));
    kvhost::ClearRecentLogLines();
    IPtr<TARU_FLSD_CategoryManager> facade = New<TARU_FLSD_CategoryManager>();
    EXPECT_TRUE(Logged("系统异常，解密失败！"));
    EXPECT_EQ(facade->GetTaxItemCategories()->GetCount(), 0);
    EXPECT_TRUE(facade->GetDeclareManager()) << "the facade works on without categories";
}

TEST_F(FLSDServices, ReportsWithoutAManagerOrNotEnabledAreLeftOut) {
    UnregisterServiceClass(IARU_FLSD_TaxItemManagerCCZL::IID);
    const std::string config = GetGlobalSubAppInfo()->GetConfigsPath() + "/ARU_FLSD_CategoryConfig.dat";
    install_->WriteFile("plain.xml", R"(<Root>
  <RepType TYPE="3"><RepCategory CODE="X" CAPTION="其他"><Report CLASS="{A0D55D8C-0E5E-4AD1-BCA6-595D9B4F5C37}" CAPTION="x" ENABLE="TRUE"/></RepCategory></RepType>
  <RepType TYPE="1">
    <RepCategory CODE="A" CAPTION="甲"><Report CLASS="{A0D55D8C-0E5E-4AD1-BCA6-595D9B4F5C37}" CAPTION="利息" ENABLE="true"/>
      <Report CLASS="{A4C65384-F6F3-450D-8714-54CA883A3FF7}" CAPTION="偶然" ENABLE="1"/></RepCategory>
    <RepCategory CAPTION="乙"><Report CLASS="{18CE97B8-ABDA-4F3C-ABA1-DAD74C2FEF93}" CAPTION="租赁" ENABLE="TRUE"/></RepCategory>
    <RepCategory CODE="C" CAPTION="丙"><Report CLASS="{14313DF7-AAF6-4422-B037-6F35C40C262B}" CAPTION="转让" ENABLE="True"/></RepCategory>
  </RepType>
  <RepType TYPE="2"><RepCategory CODE="D" CAPTION="丁"><Report CLASS="none" CAPTION="捐赠" ENABLE="FALSE" NbFuncCode="300-19-01-00-00"/></RepCategory>
    <RepCategory CODE="E" CAPTION="戊"><Report CLASS="not a guid" CAPTION="坏" ENABLE="TRUE"/></RepCategory>
    <RepCategory CODE="F" CAPTION="己"><Report CLASS="{7B9F2869-4F26-459A-AF3E-ABE162033EBE}" CAPTION="股权" ENABLE="TRUE"/></RepCategory>
  </RepType>
</Root>)");
    ASSERT_TRUE(GetBaseFuncs()->CommonEncryptFile(install_->File("plain.xml"), config, GetGlobalVars()->GetDataFileKey(), 0));
    kvhost::ClearRecentLogLines();
    IPtr<TARU_FLSD_CategoryManager> facade = New<TARU_FLSD_CategoryManager>();
    IPtr<IARU_FLSD_CategoryItems> kinds = facade->GetTaxItemCategories();
    EXPECT_EQ(Names(*kinds), (std::vector<std::string>{"甲", "丙"}));
    EXPECT_EQ(kinds->GetCategoryItem(0)->GetReportItems()->GetCount(), 1) << "ENABLE 1 is not enabled";
    // The donation report is listed though not enabled; a CLASS that is no
    // GUID ends the load there, with the category it was filling.
    IPtr<IARU_FLSD_CategoryItems> schedules = facade->GetScheduleCategories();
    EXPECT_EQ(Names(*schedules), (std::vector<std::string>{"丁", "戊"}));
    EXPECT_FALSE(schedules->GetCategoryItem(0)->GetEnable());
    EXPECT_TRUE(Logged("[TARU_FLSD_CategoryManager.LoadItemFromXML]'not a guid'不是有效的GUID。"));
}

TEST_F(FLSDServices, ResetClearsTheKindsAndTheDeclarationRecord) {
    IPtr<TARU_FLSD_CategoryManager> facade = New<TARU_FLSD_CategoryManager>();
    IPtr<IARU_DeclareManager> declare = facade->GetDeclareManager();
    EXPECT_EQ(declare.get(), facade->GetDeclareManager().get());
    IPtr<IARU_DeclareInfo> record = declare->GetDeclareInfo();
    ASSERT_TRUE(record) << declare->GetLastError()->GetErrorMsg();
    EXPECT_EQ(facade->ReSet(), 0);
    for (const TGUID& kind : {IARU_FLSD_TaxItemManagerLGH::IID, IARU_FLSD_TaxItemManagerCCZL::IID,
                              IARU_FLSD_TaxItemManagerCCZRSD::IID, IARU_FLSD_TaxItemManagerORSD::IID})
        EXPECT_EQ(StandInCounts(kind.ToString()).Resets, 1) << kind.ToString();
    EXPECT_NE(declare->GetDeclareInfo().get(), record.get()) << "the record is read again";
}

TEST_F(FLSDServices, TheExportManagerIsMadeOnceAndWritesTheForm) {
    IPtr<TARU_FLSD_CategoryManager> facade = New<TARU_FLSD_CategoryManager>();
    IPtr<IARU_ExportMgr> exports = facade->GetExportMgr();
    ASSERT_TRUE(exports);
    EXPECT_EQ(exports.get(), facade->GetExportMgr().get());
    EXPECT_EQ(exports->ExportStandardExcel(install_->File("form"), nullptr), 0) << exports->GetLastError()->GetErrorMsg();
    EXPECT_TRUE(std::filesystem::exists(install_->File("form.xlsx"))) << "the name given its extension";
}

}  // namespace
}  // namespace kv::test
