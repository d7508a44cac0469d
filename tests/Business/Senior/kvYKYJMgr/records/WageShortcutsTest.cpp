// The wage manager's shortcuts over a scratch installation: the staff
// without a wage row, the zero-income rows, the filed earlier months, the
// carry-over of the previous month and whether it is offered, the totals
// of the month and the checks of the cumulative special deductions.
#include <gtest/gtest.h>

#include <memory>

#include "QueryPlan.h"
#include "TestInstallation.h"
#include "UI/HeadlessUI.h"
#include "YKYJFakeDeclare.h"
#include "YKYJTestEnv.h"
#include "f_ARU_YKYJ_CategoryMgrImpl.h"
#include "f_ARU_YKYJ_MgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv::test {
namespace {

// The basic deduction of one earlier month differs from the held one.
class TWageEnv : public TFakeTaxItemEnv {
public:
    Currency MonthlyBasicDeduction() override { return Held; }
    Currency BasicDeductionOf(const std::string& month) override { return month == Changed ? Earlier : Held; }
    Currency Held = Currency(5000), Earlier = Currency(3500);
    std::string Changed;
};

class YKYJWages : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = StartedForAgent(7);
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, RZSGRQ, LZRQ, SBFS) VALUES "
            "(7, 'P1', '201', '110105194912310025', '张三', '156', 10, 0, '2020-01-01', '', 1),"
            "(7, 'P2', '201', '110105194912310041', '李四', '156', 29, 0, '2020-01-01', '', 1),"
            "(7, 'P3', '201', '110105194912310068', '赵六', '156', 10, 0, '2021-05-01', '', 1),"
            "(7, 'P4', '201', '110105194912310084', '钱七', '156', 10, 1, '2020-01-01', '', 1),"
            "(7, 'P5', '201', '11010519491231010X', '孙八', '156', 23, 0, '2020-01-01', '', 1),"
            "(7, 'P6', '201', '110105194912310121', '周九', '156', 10, 0, '2020-01-01', '2021-03-15', 1)");
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        SetTaxItemEnv(&env_);
        declare_ = New<TFakeDeclareManager>();
        FacadeEntry(TFacadeSlot::Declare) = IPtr<IYKYJDeclareManager>(declare_);
        m_ = New<TARU_YKYJ_TaxItemManagerGZXJ>();
        ASSERT_EQ(m_->Init(), 0) << m_->GetLastError()->GetErrorMsg();
    }
    void TearDown() override {
        m_ = nullptr;
        FacadeEntry(TFacadeSlot::Declare) = nullptr;
        SetTaxItemEnv(nullptr);
        install_.reset();
    }

    void Months(const char* sdyf, const char* kjyf) {
        env_.SDYF = sdyf;
        env_.KJYF = kjyf;
        declare_->Month = sdyf;
    }
    std::string Value(const std::string& sql) { return install_->Value(sql); }
    std::string Report() { return GbkToUtf8(LoadStringFromFile(m_->GetLastError()->GetErrorMsg())); }
    // A wage row of the month with every cumulative deduction at 100.
    void StoreRow(const char* nsrid, const char* sdyf, const char* wyid, int sre, const char* sdxm = "0101") {
        const std::string first = std::string(sdyf).substr(0, 4) + "-" + std::string(sdyf).substr(4, 2) + "-01";
        install_->Exec(Format(
            "INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, SDYF, SDXM, KJYF, QSRQ, ZZRQ, WYID, SJLY, GXBZ, SRE, JBYLAOBXF, "
            "ZNJYZC, JCFY, ZNJYZCLJ, DBYLZCLJ, JXJYZCLJ, SYLRZCLJ, ZFDKLXZCLJ, ZFZJZCLJ, YYZHZCLJ, ZXFJKCHJLJ, BZ) "
            "VALUES (7, '%s', '%s', '%s', '%s', '%s', date('%s', '+1 month', '-1 day'), '%s', 2, 0, %d, 300, 200, "
            "5000, 100, 100, 100, 100, 100, 100, 100, 700, '备注')",
            {nsrid, sdyf, sdxm, sdyf, first, first, wyid, sre}));
    }

    TWageEnv env_;
    std::unique_ptr<TTestInstallation> install_;
    IPtr<TFakeDeclareManager> declare_;
    IPtr<TARU_YKYJ_TaxItemManagerGZXJ> m_;
};

std::vector<std::string> Ids(INsrItems& list) {
    std::vector<std::string> ids;
    for (int i = 0; i < list.GetCount(); ++i) ids.push_back(list.GetNsrItem(i)->GetNSRID());
    return ids;
}

std::vector<std::string> Ids(IARU_YKYJ_TaxItems& list) {
    std::vector<std::string> ids;
    for (int i = 0; i < list.GetCount(); ++i) ids.push_back(list.GetTaxItem(i)->GetNSRID());
    return ids;
}

using TIds = std::vector<std::string>;

// ===== Staff without a wage row =======================================================

TEST_F(YKYJWages, StaffWithoutAWageRowCountOnlyRowsOfTheWageItem) {
    StoreRow("P1", "202103", "W1", 8000);
    StoreRow("P6", "202103", "W6", 8000, "0103");
    IPtr<INsrItems> staff;
    ASSERT_EQ(m_->LoadNsrByOption(staff, true, "", 0, nullptr, nullptr), 0) << m_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Ids(*staff), (TIds{"P3", "P6"})) << "P6's bonus row is no wage row; P4's status is abnormal";

    // A given record list counts its wage records only.
    IPtr<IARU_YKYJ_TaxItems> rows = m_->NewTaxItems();
    for (auto [id, sdxm] : {std::pair{"P3", "0101"}, std::pair{"P4", "0103"}}) {
        IPtr<IARU_YKYJ_TaxItem> item;
        ASSERT_EQ(m_->NewTaxItem(item, "0101"), 0);
        item->SetNSRID(id);
        item->SetSDXM(sdxm);
        rows->AddTaxItem(item.get());
    }
    ASSERT_EQ(m_->LoadNsrByOption(staff, true, "", 0, nullptr, rows.get()), 0);
    EXPECT_EQ(Ids(*staff), (TIds{"P1", "P6"}));
}

// ===== Zero-income rows ===============================================================

TEST_F(YKYJWages, ZeroIncomeRowsForTheEligibleEmployees) {
    Months("202103", "202103");
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    IPtr<IARU_YKYJ_TaxItems> target = m_->NewTaxItems();
    IPtr<IProgressView> view = GetUIService()->GetProgressView();
    kvhost::ClearUIRecords();
    ASSERT_EQ(m_->GenerateZeroSRObjects(staff.get(), target.get(), "SDXM=0101;SJLY=3;", view.get()), 0)
        << m_->GetLastError()->GetErrorMsg();
    // The intern, the other person, the later hire and the abnormal status get none.
    EXPECT_EQ(Ids(*target), (TIds{"P1", "P6"}));
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(NSRID||':'||SDXM||':'||SRE||':'||SJLY||':'||GXBZ||':'||SDYF) FROM "
                    "(SELECT * FROM ARU_YKYJ_GZXJB ORDER BY NSRID)"),
              "P1:0101:0:3:1:202103,P6:0101:0:3:1:202103");
    EXPECT_EQ(m_->GetLastError()->GetErrorMsg(), "") << "no report without findings";
    bool counted = false;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords())
        counted = counted || (r.Kind == "Progress.SetText" && r.Text == "正在准备生成数据[6/6]，请稍等");
    EXPECT_TRUE(counted);

    // Without a receiving list the rows join the loaded list; a stored row stays.
    install_->Exec("UPDATE ARU_YKYJ_GZXJB SET SRE=800 WHERE NSRID='P1'");
    ASSERT_EQ(m_->GenerateZeroSRObjects(staff.get(), nullptr, "SDXM=0101;", nullptr), 0);
    EXPECT_EQ(Value("SELECT COUNT(*)||','||SUM(SRE) FROM ARU_YKYJ_GZXJB"), "2,800");
}

TEST_F(YKYJWages, AnEarlierIncomeMonthTakesEveryEmployee) {
    Months("202102", "202103");
    IPtr<IARU_YKYJ_TaxItems> target = m_->NewTaxItems();
    ASSERT_EQ(m_->GenerateZeroSRObjects(GetTaxNsrManager()->GetNsrItems().get(), target.get(), "SDXM=0101;", nullptr),
              0)
        << m_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Ids(*target), (TIds{"P1", "P3", "P4", "P6"}));
}

TEST_F(YKYJWages, NoZeroRowsOrCarryOverIntoADeclaredMonth) {
    declare_->Declared = true;
    EXPECT_EQ(m_->GenerateZeroSRObjects(GetTaxNsrManager()->GetNsrItems().get(), nullptr, "SDXM=0101;", nullptr), -1);
    EXPECT_EQ(m_->GetLastError()->GetErrorCode(), 2002004);
    EXPECT_EQ(m_->GetLastError()->GetErrorMsg(), "发放月份[202103]的数据已经正常申报，不能再重新生成数据！");
    std::string text = "unchanged";
    EXPECT_EQ(m_->ImportFromPreMonth("202103", text, nullptr, nullptr), -1);
    EXPECT_EQ(m_->GetLastError()->GetErrorCode(), 2002004);
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJB"), 0);
}

TEST_F(YKYJWages, FiledEarlierMonthsAsMonthTexts) {
    EXPECT_EQ(m_->GetHistorySBYFList(), "2021年01月\r\n2020年12月\r\n");
    declare_->Records.clear();
    EXPECT_EQ(m_->GetHistorySBYFList(), "");
}

// ===== Carry-over =======================================================================

TEST_F(YKYJWages, TheCarryOverCopiesThePreviousMonthsRowsWithoutTheCumulativeDeductions) {
    Months("202006", "202006");
    StoreRow("P1", "202005", "OLD1", 8000);
    StoreRow("P6", "202005", "OLD6", 9000);
    StoreRow("P2", "202005", "OLD2", 7000);  // not an employee
    // P6 is in the loaded list of the month already.
    IPtr<IARU_YKYJ_TaxItem> held;
    ASSERT_EQ(m_->NewTaxItem(held, "0101"), 0);
    held->SetNSRID("P6");
    m_->GetTaxItems()->AddTaxItem(held.get());

    IPtr<IARU_YKYJ_TaxItems> target = m_->NewTaxItems();
    std::string text = "unchanged";
    ASSERT_EQ(m_->ImportFromPreMonth("202006", text, target.get(), nullptr), 0) << m_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(Ids(*target), (TIds{"P1"}));
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJB", "SDYF='202006'"), 1);
    EXPECT_EQ(Value("SELECT SRE||','||JBYLAOBXF||','||ZNJYZC||','||JCFY||','||BZ||','||GXBZ||','||KJYF||','||QSRQ||','||"
                    "ZZRQ FROM ARU_YKYJ_GZXJB WHERE SDYF='202006'"),
              "8000,300,200,5000,备注,1,202006,2020-06-01,2020-06-30")
        << "income and current deductions kept";
    EXPECT_EQ(Value("SELECT (ZNJYZCLJ+DBYLZCLJ+JXJYZCLJ+SYLRZCLJ+ZFDKLXZCLJ+ZFZJZCLJ+YYZHZCLJ)||','||ZXFJKCHJLJ FROM "
                    "ARU_YKYJ_GZXJB WHERE SDYF='202006'"),
              "0,0");
    const std::string wyid = Value("SELECT WYID FROM ARU_YKYJ_GZXJB WHERE SDYF='202006'");
    EXPECT_FALSE(wyid.empty());
    EXPECT_NE(wyid, "OLD1");
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJB", "SDYF='202005'"), 3) << "the source month stays";

    ASSERT_EQ(m_->GetLastError()->GetErrorCode(), 2);
    const std::string report = Report();
    EXPECT_EQ(report.find("正常工资薪金所得 复制上月当期数据\r\n" + std::string(51, '=') + "\r\n提醒："), 0u) << report;
    EXPECT_NE(report.find("成功复制【1】条，失败【2】条，失败原因：\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("姓名[周九] 证件类型[居民身份证] 证件号码[110105194912310121]，该人员数据已存在，不能覆盖。\r\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("姓名[李四] 证件类型[居民身份证] 证件号码[110105194912310041]，人员类型为[非雇员]。\r\n"),
              std::string::npos)
        << report;
}

// The wage manager's statement of a month's load, as the carry-over reads
// the month it copies from.
class TWageStatements : public TARU_YKYJ_TaxItemManagerGZXJ {
public:
    std::string MonthLoadSQL(const std::string& month) {
        std::string sql;
        EXPECT_EQ(DoGetLoadSQL(sql, "", MonthCondition(month).get()), 0);
        return sql;
    }
};

// The month copied from is read along the month's index in stored order:
// the engine sorts none of its rows, and the copies follow that order.
TEST_F(YKYJWages, TheCarryOverReadsTheMonthInStoredOrderWithoutASort) {
    Months("202006", "202006");
    StoreRow("P6", "202005", "OLD6", 9000);
    StoreRow("P1", "202005", "OLD1", 8000);
    StoreRow("P1", "202004", "OLD0", 7000);
    const std::string sql = New<TWageStatements>()->MonthLoadSQL("202005");
    EXPECT_EQ(CostlyPlanSteps(*GetGlobalDBMechanism(), sql), std::vector<std::string>()) << sql;
    EXPECT_EQ(Value("SELECT group_concat(WYID, ' ') FROM (" + sql + ")"), "OLD6 OLD1");
    IPtr<IARU_YKYJ_TaxItems> target = m_->NewTaxItems();
    std::string text;
    ASSERT_EQ(m_->ImportFromPreMonth("202006", text, target.get(), nullptr), 0) << m_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Ids(*target), (TIds{"P6", "P1"}));
    EXPECT_EQ(Value("SELECT group_concat(NSRID || ':' || SRE, ' ') FROM (SELECT NSRID, SRE FROM ARU_YKYJ_GZXJB WHERE "
                    "SDYF = '202006' ORDER BY rowid)"),
              "P6:9000 P1:8000");
}

TEST_F(YKYJWages, APersonWithAStoredRowOfTheMonthKeepsIt) {
    Months("202006", "202006");
    StoreRow("P1", "202005", "OLD1", 8000);
    StoreRow("P1", "202006", "NOW1", 100);
    std::string text;
    EXPECT_EQ(m_->ImportFromPreMonth("202006", text, nullptr, nullptr), 6);
    EXPECT_EQ(Value("SELECT SRE FROM ARU_YKYJ_GZXJB WHERE SDYF='202006'"), "100");
    EXPECT_NE(Report().find("该人员数据已存在，不能覆盖。"), std::string::npos);
}

TEST_F(YKYJWages, ANewBasicDeductionIsTakenAndAnEarlierMonthRelaxesThePersonRules) {
    Months("202005", "202006");
    env_.Changed = "202004";
    env_.Held = Currency(6000);
    StoreRow("P4", "202004", "OLD4", 8000);  // abnormal status, allowed before the withholding month
    StoreRow("P3", "202004", "OLD3", 8000);  // hired in 2021
    std::string text;
    ASSERT_EQ(m_->ImportFromPreMonth("202005", text, nullptr, nullptr), 0)
        << m_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Value("SELECT NSRID||','||JCFY FROM ARU_YKYJ_GZXJB WHERE SDYF='202005'"), "P4,6000");
    const std::string report = Report();
    EXPECT_NE(report.find("成功复制【1】条，失败【1】条，失败原因："), std::string::npos) << report;
    EXPECT_NE(report.find("姓名[赵六] 证件类型[居民身份证] 证件号码[110105194912310068]，人员[任职受雇日期]大于当前月份。"),
              std::string::npos)
        << report;
}

TEST_F(YKYJWages, NothingCopiedWhenEveryRowFails) {
    Months("202006", "202006");
    StoreRow("P2", "202005", "OLD2", 7000);
    StoreRow("P4", "202005", "OLD4", 7000);
    StoreRow("P5", "202005", "OLD5", 7000);
    std::string text;
    EXPECT_EQ(m_->ImportFromPreMonth("202006", text, nullptr, nullptr), 6);
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJB", "SDYF='202006'"), 0);
    ASSERT_EQ(m_->GetLastError()->GetErrorCode(), 2);
    const std::string report = Report();
    EXPECT_NE(report.find("成功复制【0】条，失败【3】条，失败原因：\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("姓名[钱七] 证件类型[居民身份证] 证件号码[110105194912310084]，人员状态为[非正常]。"),
              std::string::npos)
        << report;
    EXPECT_TRUE(m_->CanImportFromPreMonth("202006"));
}

TEST_F(YKYJWages, AnEmptyPreviousMonthHasNothingToCopy) {
    Months("202006", "202006");
    std::string text;
    EXPECT_EQ(m_->ImportFromPreMonth("202006", text, nullptr, nullptr), 6);
    EXPECT_EQ(m_->GetLastError()->GetErrorCode(), 2);
    EXPECT_EQ(m_->GetLastError()->GetErrorMsg(), "没有可处理的数据！");
    EXPECT_FALSE(m_->CanImportFromPreMonth("202006"));
    EXPECT_EQ(m_->GetLastError()->GetErrorMsg(), "");
}

TEST_F(YKYJWages, TheCarryOverNeedsAnEarlierSourceMonthAndAnAmendedMonthWithAFiledNextKeepsItsRows) {
    Months("202006", "202006");
    StoreRow("P1", "202006", "NOW1", 100);
    EXPECT_FALSE(m_->CanImportFromPreMonth("202007"));
    EXPECT_EQ(m_->GetLastError()->GetErrorCode(), 2002026);
    EXPECT_EQ(m_->GetLastError()->GetErrorMsg(), "不支持从[202006]所得月份数据生成[202006]所得月份明细数据。");
    std::string text;
    EXPECT_EQ(m_->ImportFromPreMonth("202007", text, nullptr, nullptr), -1);
    EXPECT_EQ(m_->GetLastError()->GetErrorCode(), 2002026);

    StoreRow("P1", "202005", "OLD1", 8000);
    EXPECT_TRUE(m_->CanImportFromPreMonth("202006"));
    declare_->AmendedMonth = "202006";
    EXPECT_TRUE(m_->CanImportFromPreMonth("202006"));
    declare_->NextMonthDeclared = true;
    EXPECT_FALSE(m_->CanImportFromPreMonth("202006"));
    EXPECT_EQ(m_->GetLastError()->GetErrorMsg(), "");
}

// ===== Totals and checks =================================================================

TEST_F(YKYJWages, TotalsOfTheMonthsWageResults) {
    for (Currency total : {m_->GetTotalLJSRE(), m_->GetTotalYKJSE(), m_->GetTotalYBTSE(), m_->GetTotalZXFJKCHJLJ()})
        EXPECT_EQ(total, Currency());
    install_->Exec("INSERT INTO ARU_YKYJ_GZXJJSB (KJYWRID, SDYF, NSRID, SRE) VALUES (7, '202103', 'P1', 20000),"
                   "(7, '202103', 'P6', 5000), (7, '202102', 'P1', 99999)");
    install_->Exec("INSERT INTO ARU_YKYJ_GZXJFCB (KJYWRID, SDYF, NSRID, SDXM, SRE, YNSE, YINGKJSE, YKJSE, YBTSE) VALUES "
                   "(7, '202103', 'P1', '0101', 10000, 300, 300, 120.5, 179.5),"
                   "(7, '202103', 'P6', '0101', 5000, 30, 30, 10, 20),"
                   "(8, '202103', 'P1', '0101', 1, 1, 1, 1000, 1)");
    StoreRow("P1", "202103", "W1", 8000);
    StoreRow("P6", "202103", "W6", 8000, "0102");
    EXPECT_EQ(m_->GetTotalLJSRE(), Currency(25000));
    EXPECT_EQ(m_->GetTotalYKJSE(), Currency::FromDouble(130.5));
    EXPECT_EQ(m_->GetTotalYBTSE(), Currency::FromDouble(199.5));
    EXPECT_EQ(m_->GetTotalYingKJSE(), Currency(330));
    EXPECT_EQ(m_->GetTotalYNSE(), Currency(330));
    EXPECT_EQ(m_->GetTotalZXFJKCHJLJ(), Currency(1400)) << "every wage item of the month";
}

TEST_F(YKYJWages, PersonsWhoseCumulativeDeductionsLookWrong) {
    // P1 has deductions and no amounts of the year; P6 left with none in the row.
    StoreRow("P1", "202103", "W1", 8000);
    StoreRow("P6", "202103", "W6", 8000);
    StoreRow("P4", "202103", "W4", 8000);
    install_->Exec("UPDATE ARU_YKYJ_GZXJB SET ZXFJKCHJLJ=0 WHERE NSRID='P6'");
    install_->Exec("INSERT INTO ARU_ZXFJKC_KCJEB (KJYWRID, NSRID, BSND, KCLX, KCYXQQ, KCYXQZ, KCJE, YDBZ) VALUES "
                   "(7, 'P4', '2021', '0201', '2021-01-01', '2021-12-31', 1000, 1),"
                   "(7, 'P1', '2020', '0201', '2020-01-01', '2020-12-31', 1000, 1)");
    IPtr<INsrItems> noDeduction, noData;
    ASSERT_EQ(m_->CheckZxfjkcYTJE(nullptr, noDeduction, noData), 0);
    EXPECT_EQ(Ids(*noDeduction), (TIds{"P6"}));
    EXPECT_EQ(Ids(*noData), (TIds{"P1"}));
}

TEST_F(YKYJWages, ATypedCumulativeDeductionIsReported) {
    IPtr<IARU_YKYJ_TaxItem> a, b;
    ASSERT_EQ(m_->NewTaxItem(a, "0101"), 0);
    ASSERT_EQ(m_->NewTaxItem(b, "0101"), 0);
    IPtr<IARU_YKYJ_TaxItemGZXJ> edited = Supports<IARU_YKYJ_TaxItemGZXJ>(a), before = Supports<IARU_YKYJ_TaxItemGZXJ>(b);
    for (IARU_YKYJ_TaxItemGZXJ* r : {edited.get(), before.get()}) {
        r->GetLJZXFJKC()->SetZNJYZC(Currency(1000));
        r->SetSRE(Currency(8000));
    }
    edited->SetSRE(Currency(9000));
    m_->GetLastError()->SetError(5, "earlier");
    EXPECT_EQ(m_->CheckZxfjkcChanged(nullptr, a.get(), b.get()), 0);
    EXPECT_EQ(m_->GetLastError()->GetErrorMsg(), "");
    edited->GetLJZXFJKC()->SetYYZHZC(Currency::FromDouble(0.01));
    EXPECT_EQ(m_->CheckZxfjkcChanged(nullptr, a.get(), b.get()), 1);
    EXPECT_EQ(m_->GetLastError()->GetErrorMsg(),
              "您手工填写了累计专项附加扣除，请确保依法合规享受扣除，不得虚假申报。建议优先使用【预填专项附加扣除】功能填报。");

    IPtr<TARU_YKYJ_TaxItemManagerNTBC> other = New<TARU_YKYJ_TaxItemManagerNTBC>();
    IPtr<IARU_YKYJ_TaxItem> notWage;
    ASSERT_EQ(other->NewTaxItem(notWage, "0107"), 0);
    EXPECT_EQ(m_->CheckZxfjkcChanged(nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(m_->GetLastError()->GetErrorMsg(), "待检查对象或者参照对象不存在。");
    EXPECT_EQ(m_->CheckZxfjkcChanged(nullptr, notWage.get(), b.get()), -1);
    EXPECT_EQ(m_->GetLastError()->GetErrorMsg(), "不支持该待检查对象。");
    EXPECT_EQ(m_->CheckZxfjkcChanged(nullptr, a.get(), nullptr), -1);
    EXPECT_EQ(m_->GetLastError()->GetErrorMsg(), "不支持该参照对象。");
}

}  // namespace
}  // namespace kv::test
