// The income-kind managers over a scratch installation: the person rules of
// the kinds, the column hooks, single saves, the wage manager's marks after
// deletions and its update without the cumulative deductions, the equity
// incentive's summary row, columns kept through a load, the totals over the
// calculated results, the continuous-labour zero rows and filed months, and
// the annuity and internal-retirement texts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "UI/HeadlessUI.h"
#include "TestInstallation.h"
#include "YKYJFakeDeclare.h"
#include "YKYJTestEnv.h"
#include "f_ARU_YKYJ_CategoryMgrImpl.h"
#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_ARU_YKYJ_MgrImpl.h"
#include "f_ARU_YKYJ_ScheduleMgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_NsrItemImpl.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv::test {
namespace {

constexpr int kAgent = 7;

// The protected hooks of any manager.
struct THooks : TARU_YKYJ_TaxItemManager {
    static int Filter(TARU_YKYJ_TaxItemManager& m, INsrItem* nsr, std::string& prop, IARU_YKYJ_TaxItem* item) {
        return (m.*&THooks::DoFilterNsr)(nsr, prop, item);
    }
};

IPtr<TNsrItem> Person(int type, int status = 0, const std::string& id = "X1") {
    IPtr<TNsrItem> nsr = New<TNsrItem>();
    nsr->SetNSRID(id);
    nsr->SetXM("王五");
    nsr->SetRZSGLX(type);
    nsr->SetNSRZT(status);
    return nsr;
}

class YKYJKinds : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = StartedForAgent(kAgent);
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, RZSGRQ) VALUES "
            "(7, 'P1', '201', '110105194912310025', '张三', '156', 10, 0, '2020-01-01'),"
            "(7, 'P2', '201', '110105194912310041', '李四', '156', 29, 0, '2020-01-01'),"
            "(7, 'P3', '201', '110105194912310068', '赵六', '156', 21, 0, '2020-01-01'),"
            "(7, 'P4', '201', '110105194912310084', '钱七', '156', 22, 0, '2021-05-01')");
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        SetTaxItemEnv(&env_);
    }
    void TearDown() override {
        SetTaxItemEnv(nullptr);
        install_.reset();
    }

    void Months(const char* sdyf, const char* kjyf) {
        env_.SDYF = sdyf;
        env_.KJYF = kjyf;
    }
    IPtr<IARU_YKYJ_TaxItem> NewRow(IARU_YKYJ_TaxItemManager& m, const std::string& sdxm, const std::string& nsrid,
                                   Currency sre) {
        IPtr<IARU_YKYJ_TaxItem> item;
        EXPECT_EQ(m.NewTaxItem(item, sdxm), 0) << m.GetLastError()->GetErrorMsg();
        item->SetNSRID(nsrid);
        item->SetSRE(sre);
        return item;
    }
    int Save(IARU_YKYJ_TaxItemManager& m, std::initializer_list<IARU_YKYJ_TaxItem*> rows, std::string params) {
        IPtr<IARU_YKYJ_TaxItems> list = m.NewTaxItems();
        for (IARU_YKYJ_TaxItem* r : rows) list->AddTaxItem(r);
        return m.SaveObjects(list.get(), params, nullptr);
    }
    IPtr<IARU_YKYJ_TaxItems> Load(IARU_YKYJ_TaxItemManager& m) {
        IPtr<IARU_YKYJ_TaxItems> loaded;
        EXPECT_EQ(m.LoadObjects(loaded, true, false, nullptr, nullptr, nullptr), 0) << m.GetLastError()->GetErrorMsg();
        return loaded;
    }
    std::string Value(const std::string& sql) { return install_->Value(sql); }

    TFakeTaxItemEnv env_;
    std::unique_ptr<TTestInstallation> install_;
};

// ===== Person rules =========================================================================

struct TFilterCase {
    const char* Name;
    std::function<IPtr<TARU_YKYJ_TaxItemManager>()> Make;
    const char* Sdyf;
    int Type, Status;
    int Result;
    const char* Prop;
    int Code;
    const char* Msg;
};

template <class C>
std::function<IPtr<TARU_YKYJ_TaxItemManager>()> Maker() {
    return [] { return IPtr<TARU_YKYJ_TaxItemManager>(New<C>()); };
}

TEST_F(YKYJKinds, PersonRulesOfTheKinds) {
    // The withholding month is 202103 throughout; an earlier income month relaxes the rules.
    const TFilterCase cases[] = {
        {"author intern before 202007", Maker<TARU_YKYJ_TaxItemManagerGCSD>(), "202006", 23, 0, -1, "SFGY", 1,
         "任职受雇从业类型【实习学生】不允许填写稿酬所得"},
        {"author intern from 202007", Maker<TARU_YKYJ_TaxItemManagerGCSD>(), "202007", 23, 0, 0, "", 0, ""},
        {"royalty intern before 202007", Maker<TARU_YKYJ_TaxItemManagerTXQSYFSD>(), "202006", 23, 0, -1, "SFGY", 1,
         "任职受雇从业类型【实习学生】不允许填写特许权使用费所得"},
        {"author abnormal status current", Maker<TARU_YKYJ_TaxItemManagerGCSD>(), "202103", 29, 1, -1, "NSRZT",
         2002023, "状态不能为[非正常]。"},
        {"author abnormal status earlier", Maker<TARU_YKYJ_TaxItemManagerGCSD>(), "202006", 29, 1, 0, "", 0, ""},
        {"base rule refuses interns from 202007", Maker<TARU_YKYJ_TaxItemManagerQNJ>(), "202008", 23, 0, -1, "SFGY", 1,
         "任职受雇从业类型【实习学生】不允许填写全年一次性奖金收入"},
        {"wages need an employee", Maker<TARU_YKYJ_TaxItemManagerGZXJ>(), "202103", 29, 0, -1, "SFGY", 2002027,
         "纳税人需为[雇员]。"},
        {"wages earlier month", Maker<TARU_YKYJ_TaxItemManagerGZXJ>(), "202102", 29, 0, 0, "", 0, ""},
        {"labour refuses employees", Maker<TARU_YKYJ_TaxItemManagerLWBC>(), "202103", 10, 0, -1, "SFGY", 2002027,
         "雇员不允许填写劳务报酬所得"},
        {"labour takes others", Maker<TARU_YKYJ_TaxItemManagerLWBC>(), "202103", 29, 0, 0, "", 0, ""},
        {"annuity takes others", Maker<TARU_YKYJ_TaxItemManagerNJLQ>(), "202103", 29, 0, 0, "", 0, ""},
        {"annuity refuses interns", Maker<TARU_YKYJ_TaxItemManagerNJLQ>(), "202103", 23, 0, -1, "SFGY", 2002027,
         "实习学生（全日制学历教育）不允许填写年金领取"},
        {"pension refuses interns", Maker<TARU_YKYJ_TaxItemManagerSSDYXSYYLJ>(), "202103", 23, 0, -1, "SFGY", 2002027,
         "实习学生（全日制学历教育）不允许填写税收递延型商业养老金"},
    };
    for (const TFilterCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Months(c.Sdyf, "202103");
        IPtr<TARU_YKYJ_TaxItemManager> m = c.Make();
        IPtr<TNsrItem> nsr = Person(c.Type, c.Status);
        std::string prop;
        EXPECT_EQ(THooks::Filter(*m, nsr.get(), prop, nullptr), c.Result);
        if (c.Result == 0) continue;
        EXPECT_EQ(prop, c.Prop);
        EXPECT_EQ(m->GetLastError()->GetErrorCode(), c.Code);
        EXPECT_EQ(m->GetLastError()->GetErrorMsg(), c.Msg);
    }
}

TEST_F(YKYJKinds, SevenSeparateKindsNeedAnEmployeeAndTwoRefuseOnlyInterns) {
    const std::vector<std::pair<std::function<IPtr<TARU_YKYJ_TaxItemManager>()>, bool>> kinds = {
        {Maker<TARU_YKYJ_TaxItemManagerQNJ>(), true},         {Maker<TARU_YKYJ_TaxItemManagerGQJL>(), true},
        {Maker<TARU_YKYJ_TaxItemManagerJCLDHTYCXBC>(), true}, {Maker<TARU_YKYJ_TaxItemManagerTQTX>(), true},
        {Maker<TARU_YKYJ_TaxItemManagerYQFZRSR>(), true},     {Maker<TARU_YKYJ_TaxItemManagerDWDJXZGSF>(), true},
        {Maker<TARU_YKYJ_TaxItemManagerNTBC>(), true},        {Maker<TARU_YKYJ_TaxItemManagerNJLQ>(), false},
        {Maker<TARU_YKYJ_TaxItemManagerSSDYXSYYLJ>(), false}};
    IPtr<TNsrItem> other = Person(29);
    for (const auto& [make, employeesOnly] : kinds) {
        IPtr<TARU_YKYJ_TaxItemManager> m = make();
        SCOPED_TRACE(m->GetCaption());
        std::string prop;
        Months("202103", "202103");
        EXPECT_EQ(THooks::Filter(*m, other.get(), prop, nullptr), employeesOnly ? -1 : 0);
        if (employeesOnly) {
            EXPECT_EQ(m->GetLastError()->GetErrorMsg(), "纳税人需为[雇员]。");
        }
        Months("202102", "202103");
        EXPECT_EQ(THooks::Filter(*m, other.get(), prop, nullptr), 0) << "an earlier month keeps the base rules only";
    }
}

TEST_F(YKYJKinds, ContinuousLabourMatchesTheItemToTheEmploymentType) {
    IPtr<TARU_YKYJ_TaxItemManagerAccumulateLWBC> m = New<TARU_YKYJ_TaxItemManagerAccumulateLWBC>();
    struct TCase {
        const char* Sdyf;
        int Type;
        const char* Sdxm;  // nullptr: no record
        int Result;
        const char* Msg;
    };
    const TCase cases[] = {
        {"202006", 23, "0489", -1, "2020年7月之前的税款所属期不能申报其他连续劳务报酬。"},
        {"202007", 23, "0489", 0, ""},
        {"202007", 23, "0402", -1, "任职受雇从业类型[实习学生（全日制学历教育）]不允许填写[保险营销员佣金收入]"},
        {"202103", 21, "0402", 0, ""},
        {"202103", 21, "0403", -1, "【人员信息采集】中人员的任职受雇从业类型为[证券经纪人]才允许填写该所得项目。"},
        {"202103", 10, nullptr, -1,
         "任职受雇从业类型[雇员]不允许填写劳务报酬(保险营销员、证券经纪人、其他连续劳务)"},
        {"202102", 10, nullptr, 0, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Sdyf) + " " + IntToStr(c.Type) + " " + (c.Sdxm ? c.Sdxm : "-"));
        Months(c.Sdyf, "202103");
        IPtr<TNsrItem> nsr = Person(c.Type);
        IPtr<IARU_YKYJ_TaxItem> item;
        if (c.Sdxm) {
            item = New<TARU_YKYJ_TaxItemLWBC>();
            item->SetSDXM(c.Sdxm);
        }
        std::string prop;
        EXPECT_EQ(THooks::Filter(*m, nsr.get(), prop, item.get()), c.Result);
        if (c.Result != 0) {
            EXPECT_EQ(m->GetLastError()->GetErrorMsg(), c.Msg);
            EXPECT_EQ(prop, "XM");
        }
    }
}

// ===== Column hooks ===========================================================================

TEST_F(YKYJKinds, ChangedIncomeRecomputesTheDependentColumns) {
    IPtr<TARU_YKYJ_TaxItemManagerAccumulateLWBC> continuous = New<TARU_YKYJ_TaxItemManagerAccumulateLWBC>();
    IPtr<IARU_YKYJ_TaxItemLWBC> agent = Supports<IARU_YKYJ_TaxItemLWBC>(NewRow(*continuous, "0402", "P3", Currency(5000)));
    continuous->AfterColumnChange(agent.get(), "SRE");
    EXPECT_EQ(agent->GetFY(), Currency(1000));
    EXPECT_EQ(agent->GetBQQTKC()->GetZYCB(), Currency(1000));
    IPtr<TARU_YKYJ_TaxItemManagerLWBC> labour = New<TARU_YKYJ_TaxItemManagerLWBC>();
    IPtr<IARU_YKYJ_TaxItemLWBC> general = Supports<IARU_YKYJ_TaxItemLWBC>(NewRow(*labour, "0401", "P2", Currency(3000)));
    labour->AfterColumnChange(general.get(), "SRE");
    EXPECT_EQ(general->GetFY(), Currency(800));
    EXPECT_EQ(general->GetBQQTKC()->GetZYCB(), Currency());

    IPtr<TARU_YKYJ_TaxItemManagerSSDYXSYYLJ> pension = New<TARU_YKYJ_TaxItemManagerSSDYXSYYLJ>();
    IPtr<IARU_YKYJ_TaxItem> p = NewRow(*pension, "0114", "P1", Currency(1000));
    pension->AfterColumnChange(p.get(), "SRE");
    EXPECT_EQ(p->GetMSSD(), Currency(250));
    for (auto [typed, kept] : {std::pair{100, 250}, std::pair{300, 300}}) {
        p->SetMSSD(Currency(typed));
        pension->AfterColumnChange(p.get(), "MSSD");
        EXPECT_EQ(p->GetMSSD(), Currency(kept));
    }

    IPtr<TARU_YKYJ_TaxItemManagerGZXJ> wages = New<TARU_YKYJ_TaxItemManagerGZXJ>();
    IPtr<IARU_YKYJ_TaxItemGZXJ> wage = Supports<IARU_YKYJ_TaxItemGZXJ>(NewRow(*wages, "0101", "P1", Currency(8000)));
    wage->SetSYGS("1");
    wages->BeforeColumnChange(wage.get(), "MSSD");
    EXPECT_EQ(wage->GetSYGS(), "1");
    wages->BeforeColumnChange(wage.get(), "SRE");
    EXPECT_EQ(wage->GetSYGS(), "");
}

// ===== Saving ===================================================================================

TEST_F(YKYJKinds, AnUnknownSaveTypeOrARecordOfAnotherKindIsRefusedAndNothingWritten) {
    IPtr<TARU_YKYJ_TaxItemManagerSSDYXSYYLJ> pension = New<TARU_YKYJ_TaxItemManagerSSDYXSYYLJ>();
    IPtr<IARU_YKYJ_TaxItem> row = NewRow(*pension, "0114", "P1", Currency(1000));
    EXPECT_EQ(pension->SaveObject(row.get(), "SAVETYPE=MERGE;", nullptr), -1);
    EXPECT_EQ(pension->GetLastError()->GetErrorCode(), 2002009);
    EXPECT_EQ(pension->GetLastError()->GetErrorMsg(), "设置保存数据集出错，不支持的保存类型参数[MERGE]！");
    IPtr<TARU_YKYJ_TaxItemManagerNTBC> ntbc = New<TARU_YKYJ_TaxItemManagerNTBC>();
    IPtr<IARU_YKYJ_TaxItem> other = NewRow(*ntbc, "0107", "P1", Currency(1000));
    EXPECT_EQ(pension->SaveObject(other.get(), "SAVETYPE=INSERT;", nullptr), -1);
    EXPECT_EQ(pension->GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(pension->GetLastError()->GetErrorMsg(), "传入的税收对象不支持[税收递延型商业养老金]接口。");
    EXPECT_EQ(install_->Count("ARU_YKYJ_SSDYXSYYLJMXB"), 0);
    EXPECT_EQ(install_->Count("ARU_YKYJ_NTBCMXB"), 0);

    ASSERT_EQ(pension->SaveObject(row.get(), "SAVETYPE=INSERT;", nullptr), 0) << pension->GetLastError()->GetErrorMsg();
    EXPECT_EQ(install_->Count("ARU_YKYJ_SSDYXSYYLJMXB"), 1);
    EXPECT_EQ(Value("SELECT SRE FROM ARU_YKYJ_SBCB WHERE SDXM='0114'"), "1000") << "the summary row follows";
}

TEST_F(YKYJKinds, EachWageInsertStoresANewRowIdAndTheRecordKeepsItsOwn) {
    IPtr<TARU_YKYJ_TaxItemManagerGZXJ> m = New<TARU_YKYJ_TaxItemManagerGZXJ>();
    IPtr<IARU_YKYJ_TaxItem> row = NewRow(*m, "0101", "P1", Currency(8000));
    row->SetWYID("MINE");
    ASSERT_EQ(m->SaveObject(row.get(), "SAVETYPE=INSERT;", nullptr), 0) << m->GetLastError()->GetErrorMsg();
    const std::string first = Value("SELECT WYID FROM ARU_YKYJ_GZXJB");
    ASSERT_EQ(m->SaveObject(row.get(), "SAVETYPE=DELETE;", nullptr), 0);
    ASSERT_EQ(m->SaveObject(row.get(), "SAVETYPE=INSERT;", nullptr), 0);
    const std::string second = Value("SELECT WYID FROM ARU_YKYJ_GZXJB");
    EXPECT_FALSE(first.empty());
    EXPECT_NE(first, "MINE");
    EXPECT_NE(first, second);
    EXPECT_EQ(row->GetWYID(), "MINE");
    EXPECT_EQ(row->GetTagValue("SAVERESULT"), "1") << "a single wage record goes through the row loop";
}

TEST_F(YKYJKinds, AWageUpdateWithTheFieldFilterLeavesTheCumulativeDeductions) {
    IPtr<TARU_YKYJ_TaxItemManagerGZXJ> m = New<TARU_YKYJ_TaxItemManagerGZXJ>();
    IPtr<IARU_YKYJ_TaxItemGZXJ> row = Supports<IARU_YKYJ_TaxItemGZXJ>(NewRow(*m, "0101", "P1", Currency(8000)));
    const char* parts[] = {"ZNJYZC", "DBYLZC", "JXJYZC", "SYLRZC", "ZFDKLXZC", "ZFZJZC", "YYZHZC"};
    auto fill = [&](int amount) {
        for (const char* p : parts) row->SetPropAsTextByName(std::string("LJZXFJKC.") + p, IntToStr(amount));
        row->GetBQZXFJKC()->SetYYZHZC(Currency(amount));
    };
    fill(100);
    ASSERT_EQ(Save(*m, {row.get()}, "SAVETYPE=INSERT;"), 0) << m->GetLastError()->GetErrorMsg();
    const std::string cumulative =
        "SELECT ZNJYZCLJ||','||DBYLZCLJ||','||JXJYZCLJ||','||SYLRZCLJ||','||ZFDKLXZCLJ||','||ZFZJZCLJ||','||"
        "YYZHZCLJ||','||ZXFJKCHJLJ FROM ARU_YKYJ_GZXJB";
    EXPECT_EQ(Value(cumulative), "100,100,100,100,100,100,100,700");
    fill(200);
    row->SetTagValue("FIELDFILTER", "LJZXFJKC");
    ASSERT_EQ(Save(*m, {row.get()}, "SAVETYPE=UPDATE;"), 0) << m->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Value(cumulative), "100,100,100,100,100,100,100,700");
    EXPECT_EQ(Value("SELECT YYZHZC FROM ARU_YKYJ_GZXJB"), "200") << "the current-period amounts are written";
    EXPECT_FALSE(row->TagValueExists("FIELDFILTER")) << "the mark holds for one save";
    ASSERT_EQ(Save(*m, {row.get()}, "SAVETYPE=UPDATE;"), 0);
    EXPECT_EQ(Value(cumulative), "200,200,200,200,200,200,200,1400");
}

TEST_F(YKYJKinds, DeletedWageRowsMarkThePersonsOtherRowsOfTheMonth) {
    IPtr<TARU_YKYJ_TaxItemManagerGZXJ> m = New<TARU_YKYJ_TaxItemManagerGZXJ>();
    std::vector<IPtr<IARU_YKYJ_TaxItem>> rows;
    for (int day : {1, 9, 17, 25}) {
        IPtr<IARU_YKYJ_TaxItem> r = NewRow(*m, "0101", "P1", Currency(1000));
        r->SetQSRQ(TDate(EncodeDate(2021, 3, day)));
        r->SetZZRQ(TDate(EncodeDate(2021, 3, day + 5)));
        rows.push_back(r);
    }
    IPtr<IARU_YKYJ_TaxItem> otherPerson = NewRow(*m, "0101", "P2", Currency(1000));
    ASSERT_EQ(Save(*m, {rows[0].get(), rows[1].get(), rows[2].get(), rows[3].get(), otherPerson.get()},
                   "SAVETYPE=INSERT;"),
              0)
        << m->GetLastError()->GetErrorMsg();
    install_->Exec("UPDATE ARU_YKYJ_GZXJB SET GXBZ=0");
    install_->Exec("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, SDYF, SDXM, QSRQ, ZZRQ, GXBZ) VALUES "
                   "(7, 'P1', '202102', '0101', '2021-02-01', '2021-02-28', 0)");
    IPtr<IProgressView> view = GetUIService()->GetProgressView();
    IPtr<IARU_YKYJ_TaxItems> gone = m->NewTaxItems();
    for (int i = 0; i < 3; ++i) gone->AddTaxItem(rows[size_t(i)].get());
    std::string params = "SAVETYPE=DELETE;";
    kvhost::ClearUIRecords();
    ASSERT_EQ(m->SaveObjects(gone.get(), params, view.get()), 0) << m->GetLastError()->GetErrorMsg();
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJB", "NSRID='P1' AND SDYF='202103'"), 1);
    EXPECT_EQ(Value("SELECT GXBZ FROM ARU_YKYJ_GZXJB WHERE NSRID='P1' AND SDYF='202103'"), "1");
    EXPECT_EQ(Value("SELECT GXBZ FROM ARU_YKYJ_GZXJB WHERE NSRID='P2'"), "0");
    EXPECT_EQ(Value("SELECT GXBZ FROM ARU_YKYJ_GZXJB WHERE SDYF='202102'"), "0") << "another month stays";
    bool shown = false;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords())
        shown = shown || (r.Kind == "Progress.Start" && r.Text == "正在更新纳税人更新标记|100|进度");
    EXPECT_TRUE(shown);
}

TEST_F(YKYJKinds, TheEquitySummaryRowCountsEarlierIncomeAndOtherDeductions) {
    IPtr<TARU_YKYJ_TaxItemManagerGQJL> m = New<TARU_YKYJ_TaxItemManagerGQJL>();
    std::vector<IPtr<IARU_YKYJ_TaxItemGQJL>> rows;
    for (auto [sre, first, last] : {std::tuple{1000, 1, 15}, std::tuple{2000, 16, 31}}) {
        IPtr<IARU_YKYJ_TaxItemGQJL> r = Supports<IARU_YKYJ_TaxItemGQJL>(NewRow(*m, "0109", "P1", Currency(sre)));
        r->SetLJSRE(Currency(500));
        r->SetQT(Currency(100));
        r->SetQSRQ(TDate(EncodeDate(2021, 3, first)));
        r->SetZZRQ(TDate(EncodeDate(2021, 3, last)));
        rows.push_back(r);
    }
    ASSERT_EQ(Save(*m, {rows[0].get(), rows[1].get()}, "SAVETYPE=INSERT;"), 0) << m->GetLastError()->GetErrorMsg();
    auto sbcb = [&](const char* column) {
        return Value(std::string("SELECT ") + column + " FROM ARU_YKYJ_SBCB WHERE KJYWRID=7 AND SDYF='202103' AND "
                     "SDXM='0109'");
    };
    EXPECT_EQ(sbcb("SRE"), "4000");
    EXPECT_EQ(sbcb("KCJJCHJ"), "200");
    EXPECT_EQ(sbcb("SBRC"), "2");
    EXPECT_EQ(sbcb("SBRS"), "1");
    EXPECT_EQ(m->GetBQSRE(), Currency(3000));
}

TEST_F(YKYJKinds, AnotherPeriodOfAPersonsMonthIsSavedAsANewRow) {
    IPtr<TARU_YKYJ_TaxItemManagerGQJL> m = New<TARU_YKYJ_TaxItemManagerGQJL>();
    const auto row = [&](int sre, int first, int last) {
        IPtr<IARU_YKYJ_TaxItemGQJL> r = Supports<IARU_YKYJ_TaxItemGQJL>(NewRow(*m, "0109", "P1", Currency(sre)));
        r->SetQSRQ(TDate(EncodeDate(2021, 3, first)));
        r->SetZZRQ(TDate(EncodeDate(2021, 3, last)));
        return r;
    };
    IPtr<IARU_YKYJ_TaxItemGQJL> first = row(1000, 1, 15), second = row(2000, 16, 31);
    ASSERT_EQ(Save(*m, {first.get()}, "SAVETYPE=INSERT;"), 0) << m->GetLastError()->GetErrorMsg();
    ASSERT_EQ(Save(*m, {second.get()}, "SAVETYPE=INSERT;"), 0) << m->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Value("SELECT COUNT(*) || ',' || SUM(SRE) FROM ARU_YKYJ_GRGQJLSRMXB WHERE NSRID='P1'"), "2,3000");

    // An update of a row that is not stored is a failure, not a save.
    IPtr<IARU_YKYJ_TaxItemGQJL> absent = row(500, 10, 12);
    EXPECT_NE(m->SaveObject(absent.get(), "SAVETYPE=UPDATE;", nullptr), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ARU_YKYJ_GRGQJLSRMXB WHERE NSRID='P1'"), "2");
}

TEST_F(YKYJKinds, EverySavedColumnComesBackWithALoad) {
    IPtr<TARU_YKYJ_TaxItemManagerQNJ> bonus = New<TARU_YKYJ_TaxItemManagerQNJ>();
    IPtr<IARU_YKYJ_TaxItemQNJ> row = Supports<IARU_YKYJ_TaxItemQNJ>(NewRow(*bonus, "0103", "P1", Currency(20000)));
    row->SetDYGZ(Currency(3000));
    row->SetDYGZJCFY(Currency(5000));
    row->GetBQQTKC()->SetJCFY(Currency(2000));
    ASSERT_EQ(Save(*bonus, {row.get()}, "SAVETYPE=INSERT;"), 0) << bonus->GetLastError()->GetErrorMsg();
    IPtr<IARU_YKYJ_TaxItems> loaded = Load(*bonus);
    ASSERT_EQ(loaded->GetCount(), 1);
    IPtr<IARU_YKYJ_TaxItemQNJ> back = Supports<IARU_YKYJ_TaxItemQNJ>(loaded->GetTaxItem(0));
    EXPECT_EQ(back->GetDYGZ(), Currency(3000));
    back->SetSRE(Currency(21000));
    ASSERT_EQ(bonus->SaveObject(back.get(), "SAVETYPE=UPDATE;", nullptr), 0) << bonus->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Value("SELECT SRE||','||DYGZ||','||DYGZJCFY||','||JCFY FROM ARU_YKYJ_QNJMXB"), "21000,3000,5000,2000");

    IPtr<TARU_YKYJ_TaxItemManagerNJLQ> annuity = New<TARU_YKYJ_TaxItemManagerNJLQ>();
    IPtr<IARU_YKYJ_TaxItemNJLQ> a = Supports<IARU_YKYJ_TaxItemNJLQ>(NewRow(*annuity, "0110", "P1", Currency(6000)));
    a->GetBQQTKC()->SetNJ(Currency(300));
    a->GetBQQTKC()->SetJCFY(Currency(400));
    ASSERT_EQ(Save(*annuity, {a.get()}, "SAVETYPE=INSERT;"), 0) << annuity->GetLastError()->GetErrorMsg();
    IPtr<IARU_YKYJ_TaxItemNJLQ> aBack = Supports<IARU_YKYJ_TaxItemNJLQ>(Load(*annuity)->GetTaxItem(0));
    ASSERT_EQ(annuity->SaveObject(aBack.get(), "SAVETYPE=UPDATE;", nullptr), 0);
    EXPECT_EQ(Value("SELECT NJ||','||JCFY FROM ARU_YKYJ_NJLQMXB"), "300,400");

    IPtr<TARU_YKYJ_TaxItemManagerAccumulateLWBC> labour = New<TARU_YKYJ_TaxItemManagerAccumulateLWBC>();
    IPtr<IARU_YKYJ_TaxItemLWBC> l = Supports<IARU_YKYJ_TaxItemLWBC>(NewRow(*labour, "0402", "P3", Currency(5000)));
    l->Calc("");
    ASSERT_EQ(Save(*labour, {l.get()}, "SAVETYPE=INSERT;"), 0) << labour->GetLastError()->GetErrorMsg();
    IPtr<IARU_YKYJ_TaxItemLWBC> lBack = Supports<IARU_YKYJ_TaxItemLWBC>(Load(*labour)->GetTaxItem(0));
    EXPECT_EQ(lBack->GetJCFY(), Currency(5000)) << "the record's own basic deduction";
    EXPECT_EQ(lBack->GetBQQTKC()->GetZYCB(), Currency(1000));
    ASSERT_EQ(labour->SaveObject(lBack.get(), "SAVETYPE=UPDATE;", nullptr), 0) << labour->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Value("SELECT JCFY||','||ZYCB||','||FY FROM ARU_YKYJ_FGZXJB"), "5000,1000,1000");

    IPtr<TARU_YKYJ_TaxItemManagerTQTX> early = New<TARU_YKYJ_TaxItemManagerTQTX>();
    IPtr<IARU_YKYJ_TaxItemTQTX> t = Supports<IARU_YKYJ_TaxItemTQTX>(NewRow(*early, "0111", "P1", Currency(90000)));
    t->SetJCFY(Currency(60000));
    ASSERT_EQ(Save(*early, {t.get()}, "SAVETYPE=INSERT;"), 0) << early->GetLastError()->GetErrorMsg();
    IPtr<IARU_YKYJ_TaxItemTQTX> tBack = Supports<IARU_YKYJ_TaxItemTQTX>(Load(*early)->GetTaxItem(0));
    EXPECT_EQ(tBack->GetJCFY(), Currency(60000));
    EXPECT_EQ(tBack->GetBQQTKC()->GetJCFY(), Currency(60000)) << "the part carries the record's deduction";
}

// ===== Totals ================================================================================

TEST_F(YKYJKinds, TotalsSumTheCalculatedResultsOfTheMonth) {
    IPtr<TARU_YKYJ_TaxItemManagerGCSD> m = New<TARU_YKYJ_TaxItemManagerGCSD>();
    for (Currency total : {m->GetTotalLJSRE(), m->GetTotalYingKJSE(), m->GetTotalYBTSE(), m->GetTotalYNSE()})
        EXPECT_EQ(total, Currency()) << "no results yet";
    IPtr<IARU_YKYJ_TaxItem> a = NewRow(*m, "0500", "P2", Currency(3000));
    IPtr<IARU_YKYJ_TaxItem> b = NewRow(*m, "0500", "P2", Currency(5000));
    IPtr<IARU_YKYJ_TaxItem> c = NewRow(*m, "0500", "P2", Currency(7000));
    a->SetYKJSE(Currency(99));
    ASSERT_EQ(Save(*m, {a.get(), b.get(), c.get()}, "SAVETYPE=INSERT;"), 0) << m->GetLastError()->GetErrorMsg();
    install_->Exec("CREATE TABLE IF NOT EXISTS ARU_YKYJ_FGZXJJSB (KJYWRID INTEGER, NSRID TEXT, SDYF TEXT, SDXM TEXT, "
                   "WYID TEXT, SRE NUMERIC, YNSE NUMERIC, YINGKJSE NUMERIC, YKJSE NUMERIC, YBTSE NUMERIC)");
    install_->Exec(Format("INSERT INTO ARU_YKYJ_FGZXJJSB (KJYWRID, NSRID, SDYF, SDXM, WYID, SRE, YNSE, YINGKJSE, YKJSE, "
                          "YBTSE) VALUES (7, 'P2', '202103', '0500', '%s', 3000, 10, 20, 5, 15),"
                          "(7, 'P2', '202103', '0500', '%s', 5000, 30, 40, 5, 35),"
                          "(7, 'P2', '202103', '0600', 'W6', 1, 1000, 1000, 1000, 1000),"
                          "(7, 'P2', '202102', '0500', '%s', 1, 1000, 1000, 1000, 1000)",
                          {a->GetWYID(), b->GetWYID(), c->GetWYID()}));
    EXPECT_EQ(m->GetTotalLJSRE(), Currency(8000)) << "the income of the rows with a result";
    EXPECT_EQ(m->GetTotalYNSE(), Currency(40));
    EXPECT_EQ(m->GetTotalYingKJSE(), Currency(60));
    EXPECT_EQ(m->GetTotalYBTSE(), Currency(50));
    EXPECT_EQ(m->GetTotalYKJSE(), Currency()) << "author's remuneration has none";

    // Continuous labour totals its cumulative results alone, withheld tax included.
    IPtr<TARU_YKYJ_TaxItemManagerAccumulateLWBC> continuous = New<TARU_YKYJ_TaxItemManagerAccumulateLWBC>();
    install_->Exec("CREATE TABLE IF NOT EXISTS ARU_YKYJ_FGZXJLJJSB (KJYWRID INTEGER, NSRID TEXT, SDYF TEXT, SDXM TEXT, "
                   "SRE NUMERIC, YNSE NUMERIC, YINGKJSE NUMERIC, YKJSE NUMERIC, YBTSE NUMERIC)");
    install_->Exec("INSERT INTO ARU_YKYJ_FGZXJLJJSB (KJYWRID, NSRID, SDYF, SDXM, SRE, YNSE, YINGKJSE, YKJSE, YBTSE) "
                   "VALUES (7, 'P3', '202103', '0402', 12000, 100, 90, 40, 50),"
                   "(7, 'P4', '202103', '0403', 3000, 10, 9, 4, 5),"
                   "(7, 'P2', '202103', '0401', 99999, 1, 1, 1, 1)");
    EXPECT_EQ(continuous->GetTotalLJSRE(), Currency(15000));
    EXPECT_EQ(continuous->GetTotalYKJSE(), Currency(44));
    EXPECT_EQ(continuous->GetTotalYBTSE(), Currency(55));
}

TEST_F(YKYJKinds, EquityTotalsCountEarlierIncomeAndReadWithheldTaxFromTheRows) {
    IPtr<TARU_YKYJ_TaxItemManagerGQJL> m = New<TARU_YKYJ_TaxItemManagerGQJL>();
    IPtr<IARU_YKYJ_TaxItemGQJL> row = Supports<IARU_YKYJ_TaxItemGQJL>(NewRow(*m, "0109", "P1", Currency(1000)));
    row->SetLJSRE(Currency(500));
    row->SetYKJSE(Currency(30));
    ASSERT_EQ(Save(*m, {row.get()}, "SAVETYPE=INSERT;"), 0) << m->GetLastError()->GetErrorMsg();
    EXPECT_EQ(m->GetTotalLJSRE(), Currency()) << "not calculated yet";
    EXPECT_EQ(m->GetTotalYKJSE(), Currency(30));
    install_->Exec("INSERT INTO ARU_YKYJ_GRGQJLSRJSB (KJYWRID, NSRID, SDYF, SDXM, SRE, YNSE, YINGKJSE, YKJSE, YBTSE) "
                   "VALUES (7, 'P1', '202103', '0109', 1500, 45, 45, 0, 45)");
    EXPECT_EQ(m->GetTotalLJSRE(), Currency(1500));
    EXPECT_EQ(m->GetTotalYBTSE(), Currency(45));
}

// ===== Continuous labour ===========================================================================

TEST_F(YKYJKinds, FiledEarlierMonthsAreListedOnce) {
    IPtr<TFakeDeclareManager> declare = New<TFakeDeclareManager>();
    FacadeEntry(TFacadeSlot::Declare) = IPtr<IYKYJDeclareManager>(declare);
    IPtr<TARU_YKYJ_TaxItemManagerAccumulateLWBC> m = New<TARU_YKYJ_TaxItemManagerAccumulateLWBC>();
    EXPECT_EQ(m->GetHistorySBYFList(), "202101\r\n202012\r\n");
}

TEST_F(YKYJKinds, ZeroIncomeRowsForTheContinuousLabourPersons) {
    Months("202103", "202103");
    IPtr<TARU_YKYJ_TaxItemManagerAccumulateLWBC> m = New<TARU_YKYJ_TaxItemManagerAccumulateLWBC>();
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    IPtr<IARU_YKYJ_TaxItems> target = m->NewTaxItems();
    IPtr<IProgressView> view = GetUIService()->GetProgressView();
    kvhost::ClearUIRecords();
    ASSERT_EQ(m->GenerateZeroSRObjects(staff.get(), target.get(), "SJLY=3;", view.get()), 0)
        << m->GetLastError()->GetErrorMsg();
    // P3 (insurance salesman) gets a row; P4 starts after the month; P1 and P2 have no continuous item.
    ASSERT_EQ(target->GetCount(), 1);
    EXPECT_EQ(target->GetTaxItem(0)->GetNSRID(), "P3");
    EXPECT_EQ(target->GetTaxItem(0)->GetSDXM(), "0402");
    EXPECT_EQ(Value("SELECT SJLY||','||SRE||','||GXBZ FROM ARU_YKYJ_FGZXJB"), "3,0,1");
    ASSERT_EQ(m->GetLastError()->GetErrorCode(), 2);
    const std::string details = GbkToUtf8(LoadStringFromFile(m->GetLastError()->GetErrorMsg()));
    EXPECT_NE(details.find("姓名【张三】"), std::string::npos) << details;
    EXPECT_NE(details.find("任职受雇从业类型【雇员】不可填写劳务报酬(保险营销员、证券经纪人、其他连续劳务)。"),
              std::string::npos);
    EXPECT_NE(details.find("姓名【李四】"), std::string::npos);
    EXPECT_EQ(details.find("钱七"), std::string::npos) << "a later start is skipped without a line";
    bool counted = false;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords())
        counted = counted || (r.Kind == "Progress.SetText" && r.Text == "正在准备生成数据[4/4]，请稍等");
    EXPECT_TRUE(counted);

    // A second run keeps the row that was typed in meanwhile.
    install_->Exec("UPDATE ARU_YKYJ_FGZXJB SET SRE=800");
    ASSERT_EQ(m->GenerateZeroSRObjects(staff.get(), nullptr, "", nullptr), 0) << m->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Value("SELECT COUNT(*)||','||SUM(SRE) FROM ARU_YKYJ_FGZXJB"), "1,800");

    IPtr<TFakeDeclareManager> declare = New<TFakeDeclareManager>();
    declare->Declared = true;
    FacadeEntry(TFacadeSlot::Declare) = IPtr<IYKYJDeclareManager>(declare);
    EXPECT_EQ(m->GenerateZeroSRObjects(staff.get(), nullptr, "", nullptr), -1);
    EXPECT_EQ(m->GetLastError()->GetErrorCode(), 2002004);
    EXPECT_EQ(m->GetLastError()->GetErrorMsg(), "发放月份[202103]的数据已经正常申报，不能再重新生成数据！");
}

// ===== Texts ==================================================================================

TEST_F(YKYJKinds, AnnuityAndInternalRetirementTexts) {
    IPtr<TARU_YKYJ_TaxItemManagerNJLQ> annuity = New<TARU_YKYJ_TaxItemManagerNJLQ>();
    ASSERT_EQ(annuity->Init(), 0) << annuity->GetLastError()->GetErrorMsg();
    IPtr<IARU_YKYJ_TaxItem> a = NewRow(*annuity, "0110", "P1", Currency(6000));
    for (auto [text, stored, shown] : {std::tuple{"是", "1", "是"}, std::tuple{"否", "0", "否"},
                                       std::tuple{"", "-1", ""}, std::tuple{"也许", "-1", ""}}) {
        annuity->SetTextByPropName(a.get(), "SFYCXLQ", text);
        EXPECT_EQ(a->GetPropAsTextByName("SFYCXLQ"), stored) << text;
        EXPECT_EQ(annuity->GetTextByPropName(a.get(), "SFYCXLQ"), shown) << text;
    }
    annuity->SetTextByPropName(a.get(), "LQFS", "按月");
    EXPECT_EQ(a->GetPropAsTextByName("LQFS"), "01");
    EXPECT_EQ(annuity->GetTextByPropName(a.get(), "LQFS"), "按月");
    annuity->SetTextByPropName(a.get(), "LQFS", "不存在的方式");
    EXPECT_EQ(a->GetPropAsTextByName("LQFS"), "");

    IPtr<TARU_YKYJ_TaxItemManagerNTBC> ntbc = New<TARU_YKYJ_TaxItemManagerNTBC>();
    ASSERT_EQ(ntbc->Init(), 0) << ntbc->GetLastError()->GetErrorMsg();
    IPtr<IARU_YKYJ_TaxItem> n = NewRow(*ntbc, "0107", "P1", Currency(6000));
    ntbc->SetTextByPropName(n.get(), "FTYFS", " 12 ");
    EXPECT_EQ(n->GetPropAsTextByName("FTYFS"), "12");
    ntbc->SetTextByPropName(n.get(), "FTYFS", "  ");
    EXPECT_EQ(n->GetPropAsTextByName("FTYFS"), "0");
}

}  // namespace
}  // namespace kv::test
