// The FJM category facade over the sealed category configuration of the
// installation, with stand-ins of the kind and schedule managers that later
// work of the module brings: the categories the configuration gives, the
// reading rules, a file that fails to decipher, the plain copy never left
// behind, the reset at the switch of the income month and the managers the
// facade makes once.
#include <filesystem>

#include "HostApi.h"
#include "FJMStandIns.h"
#include "f_ARU_FJM_CategoryMgrImpl.h"
#include "f_BaseFuncsIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

const char* const kKindCaptions[] = {"无住所个人正常工资薪金", "无住所个人数月奖金", "解除劳动合同一次性补偿金",
                                     "个人股权激励收入",       "劳务报酬所得",       "稿酬所得",
                                     "特许权使用费所得",       "利息股息红利所得",   "其他财产租赁所得",
                                     "财产转让所得",           "偶然所得",           "全年一次性奖金收入",
                                     "税收递延型商业养老金"};

// FJMTest with the stand-ins registered.
class FJMCategory : public FJMTest {
protected:
    void SetUp() override {
        FJMTest::SetUp();
        for (const auto& [iid, cls] : kStandIns) {
            RegisterServiceClass(iid, cls());
            Clears(iid) = 0;
        }
        config_ = GetGlobalSubAppInfo()->GetConfigsPath() + "/ARU_FJM_CategoryConfig.dat";
        // Where the plain copies of deciphered files go.
        const std::string probe = GetBaseFuncs()->NewTempFileName(".~tmp");
        ASSERT_FALSE(probe.empty());
        tempFolder_ = fs::path(probe).parent_path();
        fs::remove(probe);
    }
    void TearDown() override {
        EXPECT_EQ(PlainCopies(), 0) << "no deciphered copy stays on disk";
        for (const auto& [iid, cls] : kStandIns) UnregisterServiceClass(iid);
        FJMTest::TearDown();
    }
    // Seals the configuration text in place of the installation's.
    void Configure(const std::string& xml) {
        install_->WriteFile("plain.xml", xml);
        ASSERT_TRUE(GetBaseFuncs()->CommonEncryptFile(install_->File("plain.xml"), config_,
                                                      GetGlobalVars()->GetDataFileKey(), 0));
        fs::remove(install_->File("plain.xml"));
    }
    int PlainCopies() const {
        int n = 0;
        for (const fs::path& folder : {tempFolder_, fs::path(install_->Root())})
            for (const auto& e : fs::recursive_directory_iterator(folder))
                n += e.path().extension() == ".~tmp";
        return n;
    }
    static bool Logged(const std::string& text) {
        for (const std::string& line : kvhost::RecentLogLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    static std::vector<std::string> Names(IARU_FJM_CategoryItems& list) {
        std::vector<std::string> names;
        for (int i = 0; i < list.GetCount(); ++i) names.push_back(list.GetCategoryItem(i)->GetName());
        return names;
    }
    static IPtr<IARU_FJM_ReportItem> Report(IARU_FJM_CategoryItems& list, int category, int report) {
        return list.GetCategoryItem(category)->GetReportItems()->GetReportItem(report);
    }

    std::string config_;
    fs::path tempFolder_;
};

TEST_F(FJMCategory, TheShippedConfigurationGivesTheThirteenKindsAndTheThreeSchedules) {
    IPtr<TARU_FJM_CategoryManager> facade = New<TARU_FJM_CategoryManager>();
    IPtr<IARU_FJM_CategoryItems> kinds = facade->GetTaxItemCategories();
    ASSERT_EQ(kinds->GetCount(), 13);
    for (int i = 0; i < 13; ++i) {
        IPtr<IARU_FJM_ReportItem> report = Report(*kinds, i, 0);
        EXPECT_EQ(report->GetName(), kKindCaptions[i]);
        EXPECT_TRUE(report->GetEnable());
        EXPECT_EQ(report->GetNbFuncCode().rfind("300-09-02-", 0), 0u) << report->GetNbFuncCode();
        IPtr<IARU_FJM_TaxItemManager> kind = Supports<IARU_FJM_TaxItemManager>(report->GetManager().get());
        ASSERT_TRUE(kind) << kKindCaptions[i];
        EXPECT_EQ(kind->GetCaption(), kKindCaptions[i]);
    }
    EXPECT_EQ(Report(*kinds, 12, 0)->GetManager()->GetObject(), ARU_FJM_TaxItemManagerSSDYXSYYLJ()->GetObject());
    EXPECT_EQ(kinds->IndexOfCode("lgh"), 7) << "category codes match without case";

    IPtr<IARU_FJM_CategoryItems> schedules = facade->GetScheduleCategories();
    EXPECT_EQ(Names(*schedules), (std::vector<std::string>{"减免事项附报表", "个人股东股权转让信息表",
                                                           "个人所得税公益慈善事业捐赠扣除明细表"}));
    EXPECT_EQ(Report(*schedules, 0, 0)->GetManager()->GetObject(), ARU_FJM_JMXXManager()->GetObject());
    IPtr<IARU_FJM_ReportItem> donation = Report(*schedules, 2, 0);
    EXPECT_EQ(donation->GetNbFuncCode(), "300-19-01-00-00");
    EXPECT_TRUE(donation->GetEnable());
}

TEST_F(FJMCategory, AReportWhoseCodeNamesNoManagerRaisesWithItsName) {
    IPtr<TARU_FJM_CategoryManager> facade = New<TARU_FJM_CategoryManager>();
    IPtr<IARU_FJM_ReportItems> reports = facade->GetTaxItemCategories()->GetCategoryItem(0)->NewReportItems();
    IPtr<IARU_FJM_ReportItem> report;
    reports->AddNew(report);
    report->SetName("无此报表");
    report->SetCode("{6B0A3B7E-1D43-4C1A-9F7E-2C5B8D9A0E11}");
    try {
        report->GetManager();
        ADD_FAILURE() << "no manager has that GUID";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "未找到[无此报表]相关的税项管理对象！");
    }
}

TEST_F(FJMCategory, TheReadingRulesOfAConfiguration) {
    UnregisterServiceClass(IARU_FJM_TaxItemManagerGCSD::IID);
    Configure(R"(<Root UniqueID="T">
  <RepType TYPE="3"><RepCategory CODE="X" CAPTION="其他"><Report CLASS="{5C41F2A3-5C1E-493F-B4D2-912026F678B5}" CAPTION="x" ENABLE="TRUE"/></RepCategory></RepType>
  <RepType TYPE="1" Extra="ignored">
    <Comment>not a category</Comment>
    <RepCategory CODE="A" CAPTION="甲"><Report CLASS="{5C41F2A3-5C1E-493F-B4D2-912026F678B5}" CAPTION="利息" ENABLE="true" NbFuncCode="300-09-02-08-00" Size="9"><Note/></Report>
      <Report CLASS="{4B879CEC-647C-42A7-B305-F5FD576DE4D1}" CAPTION="偶然" ENABLE="1"/>
      <Report CLASS="{33640ED8-CACC-4628-A5CB-D6BFC6915335}" CAPTION="奖金"/></RepCategory>
    <RepCategory CODE="B" CAPTION="乙"><Report CLASS="{70143A2A-09CF-4BEE-823C-D814B7873275}" CAPTION="稿酬" ENABLE="TRUE"/>
      <Report CLASS="{4496A602-2A59-426C-A743-289D97578C35}" CAPTION="转让" ENABLE="FALSE"/></RepCategory>
    <RepCategory CODE="" CAPTION="丙"><Report CLASS="{4496A602-2A59-426C-A743-289D97578C35}" CAPTION="转让" ENABLE="True"/></RepCategory>
  </RepType>
  <RepType TYPE="2">
    <RepCategory CODE="D" CAPTION="丁"><Report CLASS="JZKC" CAPTION="捐赠" ENABLE="FALSE" NbFuncCode="300-19-01-00-00"/></RepCategory>
    <RepCategory CODE="E" CAPTION="戊"><Report CLASS="{F8B20374-0CC2-450D-8B65-AC6D7A8DC306}" CAPTION="股权" ENABLE="TRUE"/></RepCategory>
    <RepCategory CODE="F" CAPTION="己"><Report CLASS="abc" CAPTION="坏" ENABLE="TRUE"/>
      <Report CLASS="{AB13F46D-58A5-46F5-877C-AC30164CC0C3}" CAPTION="减免" ENABLE="TRUE"/></RepCategory>
    <RepCategory CODE="G" CAPTION="庚"><Report CLASS="{AB13F46D-58A5-46F5-877C-AC30164CC0C3}" CAPTION="减免" ENABLE="TRUE"/></RepCategory>
  </RepType>
  <RepType TYPE="1"><RepCategory CODE="H" CAPTION="辛"><Report CLASS="{5C41F2A3-5C1E-493F-B4D2-912026F678B5}" CAPTION="利息" ENABLE="TRUE"/></RepCategory></RepType>
</Root>)");
    kvhost::ClearRecentLogLines();
    IPtr<TARU_FJM_CategoryManager> facade = New<TARU_FJM_CategoryManager>();
    IPtr<IARU_FJM_CategoryItems> kinds = facade->GetTaxItemCategories();
    // TYPE 3 is passed over; 乙 keeps no report (a kind without a manager,
    // one not enabled) and is left out.
    EXPECT_EQ(Names(*kinds), (std::vector<std::string>{"甲", "丙"}));
    IPtr<IARU_FJM_ReportItems> first = kinds->GetCategoryItem(0)->GetReportItems();
    ASSERT_EQ(first->GetCount(), 1) << "ENABLE \"1\" and an absent ENABLE do not enable";
    EXPECT_EQ(first->GetReportItem(0)->GetName(), "利息");
    EXPECT_EQ(first->GetReportItem(0)->GetNbFuncCode(), "300-09-02-08-00");
    EXPECT_EQ(kinds->GetCategoryItem(1)->GetCode(), "");
    EXPECT_TRUE(kinds->GetCategoryItem(1)->GetEnable()) << "ENABLE \"True\" enables";

    // The donation report is listed though not enabled, and so is its
    // category; a CLASS that is no GUID ends the load there with the
    // category it was filling: 庚 and the last RepType are not read.
    IPtr<IARU_FJM_CategoryItems> schedules = facade->GetScheduleCategories();
    EXPECT_EQ(Names(*schedules), (std::vector<std::string>{"丁", "戊", "己"}));
    EXPECT_FALSE(schedules->GetCategoryItem(0)->GetEnable());
    EXPECT_FALSE(Report(*schedules, 0, 0)->GetEnable());
    EXPECT_EQ(Report(*schedules, 0, 0)->GetCode(), "JZKC");
    EXPECT_EQ(schedules->GetCategoryItem(2)->GetReportItems()->GetCount(), 0);
    EXPECT_TRUE(Logged("[TARU_FJM_CategoryManager.LoadItemFromXML]'abc'不是有效的GUID。"));
}

TEST_F(FJMCategory, ARepTypeWithoutAnIntegerTypeEndsTheLoad) {
    for (const char* type : {"", "TYPE=\"\"", "TYPE=\"x\""}) {
        Configure(std::string(R"(<Root><RepType TYPE="1"><RepCategory CODE="A" CAPTION="甲">)"
                              R"(<Report CLASS="{5C41F2A3-5C1E-493F-B4D2-912026F678B5}" CAPTION="利息" ENABLE="TRUE"/>)"
                              R"(</RepCategory></RepType><RepType )") +
                  type +
                  R"(><RepCategory CODE="B" CAPTION="乙"><Report CLASS="{AB13F46D-58A5-46F5-877C-AC30164CC0C3}" )"
                  R"(CAPTION="减免" ENABLE="TRUE"/></RepCategory></RepType></Root>)");
        IPtr<TARU_FJM_CategoryManager> facade = New<TARU_FJM_CategoryManager>();
        EXPECT_EQ(Names(*facade->GetTaxItemCategories()), (std::vector<std::string>{"甲"})) << type;
        EXPECT_EQ(facade->GetScheduleCategories()->GetCount(), 0) << type;
    }
}

TEST_F(FJMCategory, WithTheKindsSwitchedOffTheFourClassifiedKindsAreLeftOut) {
    ASSERT_TRUE(GetGlobalSubAppInfo()->WriteSysConfigValue("SysConfig", "ASDXM", "1"));
    IPtr<TARU_FJM_CategoryManager> facade = New<TARU_FJM_CategoryManager>();
    std::vector<std::string> expected;
    for (const char* caption : kKindCaptions)
        if (std::string(caption) != "利息股息红利所得" && std::string(caption) != "其他财产租赁所得" &&
            std::string(caption) != "财产转让所得" && std::string(caption) != "偶然所得")
            expected.push_back(caption);
    EXPECT_EQ(Names(*facade->GetTaxItemCategories()), expected);
    EXPECT_EQ(facade->GetScheduleCategories()->GetCount(), 3) << "the schedules are not filtered";
}

TEST_F(FJMCategory, AFileThatFailsToDecipherLeavesBothListsEmptyAndTheFacadeUsable) {
    const std::string plain = install_->File("plain.xml");
    ASSERT_TRUE(GetBaseFuncs()->CommonDecryptFile(config_, plain, GetGlobalVars()->GetDataFileKey(), 0));
    ASSERT_TRUE(GetBaseFuncs()->CommonEncryptFile(plain, config_, "another key", 0));
    fs::remove(plain);
    kvhost::ClearRecentLogLines();
    IPtr<TARU_FJM_CategoryManager> facade = New<TARU_FJM_CategoryManager>();
    EXPECT_TRUE(Logged("系统异常，解密失败！"));
    EXPECT_EQ(facade->GetTaxItemCategories()->GetCount(), 0);
    EXPECT_EQ(facade->GetScheduleCategories()->GetCount(), 0);
    ASSERT_TRUE(facade->GetDeclareManager());
    EXPECT_EQ(facade->ReSet(), 0);
    EXPECT_EQ(Clears(IFJM_GQZRFB_Manager::IID), 1) << "the equity-transfer schedule is reset all the same";
}

TEST_F(FJMCategory, AResetClearsEveryKindTheDeclarationRecordAndTheEquityTransferSchedule) {
    IPtr<TARU_FJM_CategoryManager> facade = New<TARU_FJM_CategoryManager>();
    IPtr<IARU_DeclareManager> declare = facade->GetDeclareManager();
    IPtr<IARU_DeclareInfo> record = declare->GetDeclareInfo();
    ASSERT_TRUE(record) << declare->GetLastError()->GetErrorMsg();
    IPtr<IARU_FJM_TaxItemManagerSSDYXSYYLJ> pension = ARU_FJM_TaxItemManagerSSDYXSYYLJ();
    ASSERT_EQ(pension->Init(), 0);
    ASSERT_TRUE(pension->IsInitialized());

    EXPECT_EQ(facade->ReSet(), 0);
    for (const auto& [iid, cls] : kStandIns)
        EXPECT_EQ(Clears(iid), iid == IARU_FJM_JMXXManager::IID ? 0 : 1) << iid.ToString();
    EXPECT_FALSE(pension->IsInitialized()) << "the built kind is cleared too";
    EXPECT_NE(declare->GetDeclareInfo().get(), record.get()) << "the record is read again";
}

TEST_F(FJMCategory, TheDeclarationAndExportManagersAreMadeOnce) {
    IPtr<TARU_FJM_CategoryManager> facade = New<TARU_FJM_CategoryManager>();
    IPtr<IARU_DeclareManager> declare = facade->GetDeclareManager();
    ASSERT_TRUE(declare);
    EXPECT_EQ(declare.get(), facade->GetDeclareManager().get());
    EXPECT_TRUE(Supports<IFJMDeclareManager>(declare));
    IPtr<IARU_ExportMgr> exports = facade->GetExportMgr();
    ASSERT_TRUE(exports);
    EXPECT_EQ(exports.get(), facade->GetExportMgr().get());
    // The export manager is the return's exporter: an empty month still gives the form.
    EXPECT_EQ(exports->ExportStandardExcel(install_->File("form.xlsx"), nullptr), 0)
        << exports->GetLastError()->GetErrorMsg();
    EXPECT_TRUE(std::filesystem::exists(install_->File("form.xlsx")));
    // The registered facade is the one the module hands out.
    IPtr<IARU_FJM_CategoryManager> registered = GetFJMCategoryManager();
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->GetTaxItemCategories()->GetCount(), 13);
}

}  // namespace
}  // namespace kv::test
