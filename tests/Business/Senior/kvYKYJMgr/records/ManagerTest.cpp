// The income-item managers over a scratch installation: registration, new
// records, the load statement, loading, saving with its report, the month
// clear and the summary row of the declaration sub-table.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "TestInstallation.h"
#include "f_ARU_YKYJ_MgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_DBSchema.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

constexpr int kAgent = 7;

// Records every position the manager shows.
class TRecordingProgress : public TDefaultProgressView {
public:
    void SetPosition(int p) override { Positions.push_back(p); }
    std::vector<int> Positions;
};

// Exposes the load statement of a kind.
template <class Base>
class TProbe : public Base {
public:
    using Base::DoGetLoadSQL;
};

class YKYJManager : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = StartedForAgent(kAgent);
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT) VALUES "
            "(7, 'P1', '201', '110105194912310025', '张三', '156', 10, 0),"
            "(7, 'P2', '201', '110105194912310041', '李四', '156', 29, 0)");
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    }
    void TearDown() override { install_.reset(); }

    // A new row of the manager for a person of the register.
    IPtr<IARU_YKYJ_TaxItem> NewRow(IARU_YKYJ_TaxItemManager& m, const std::string& sdxm, const std::string& nsrid,
                                   Currency sre) {
        IPtr<IARU_YKYJ_TaxItem> item;
        EXPECT_EQ(m.NewTaxItem(item, sdxm), 0) << m.GetLastError()->GetErrorMsg();
        item->SetNSRID(nsrid);
        item->SetSRE(sre);
        item->Calc("");
        return item;
    }
    IPtr<IARU_YKYJ_TaxItems> ListOf(IARU_YKYJ_TaxItemManager& m, std::initializer_list<IARU_YKYJ_TaxItem*> rows) {
        IPtr<IARU_YKYJ_TaxItems> list = m.NewTaxItems();
        for (IARU_YKYJ_TaxItem* r : rows) list->AddTaxItem(r);
        return list;
    }
    int Save(IARU_YKYJ_TaxItemManager& m, IARU_YKYJ_TaxItems* items, std::string params,
             IProgressView* progress = nullptr) {
        return m.SaveObjects(items, params, progress);
    }
    std::string SBCB(const char* column, const char* sdxm) {
        return install_->Value(std::string("SELECT ") + column + " FROM ARU_YKYJ_SBCB WHERE KJYWRID=7 AND SDYF='202103' "
                               "AND SDXM='" + sdxm + "'");
    }

    std::unique_ptr<TTestInstallation> install_;
};

TEST_F(YKYJManager, FourKindManagersAreServicesAndTheFacadeHandsOutAll) {
    IPtr<IServiceFactory> factory = GetServiceFactory();
    for (const TGUID& iid : {IARU_YKYJ_TaxItemManagerGZXJ::IID, IARU_YKYJ_TaxItemManagerLWBC::IID,
                             IARU_YKYJ_TaxItemManagerGCSD::IID, IARU_YKYJ_TaxItemManagerTXQSYFSD::IID}) {
        IPtr<IARU_YKYJ_TaxItemManager> m;
        EXPECT_TRUE(factory->CreateService(iid.ToString(), iid, m.out()) && m) << iid.ToString();
    }
    IPtr<IARU_YKYJ_TaxItemManager> bonus;
    EXPECT_FALSE(factory->CreateService(IARU_YKYJ_TaxItemManagerQNJ::IID.ToString(), IARU_YKYJ_TaxItemManagerQNJ::IID,
                                        bonus.out()));
    IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
    ASSERT_TRUE(facade);
    EXPECT_EQ(facade->GetTaxItemManagerQNJ().get(), facade->GetTaxItemManagerQNJ().get());
    EXPECT_EQ(facade->GetTaxItemManagerQNJ()->GetTableName(), "ARU_YKYJ_QNJMXB");
    IPtr<IARU_YKYJ_TaxItemManagerLWBCAccumulate> continuous = facade->GetTaxItemManagerAccumulateLWBC();
    EXPECT_TRUE(Supports<IARU_YKYJ_TaxItemManagerLWBC>(continuous));
    std::string text = "kept";
    EXPECT_EQ(continuous->ImportFromPreMonth("202102", text, nullptr, nullptr), -1);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(continuous->GetLastError()->GetErrorMsg(), "暂不支持该功能。");
    EXPECT_EQ(facade->GetDeclareManager()->GetSDYF(), "202103");
    EXPECT_EQ(facade->GetSYYLBXManager()->GetSyylbxSx(false, Currency(10000), Currency(800), Currency()), Currency(600));
}

TEST_F(YKYJManager, NewRecordsCarryTheMonthAndTheKindsItems) {
    IPtr<TARU_YKYJ_TaxItemManagerGZXJ> wages = New<TARU_YKYJ_TaxItemManagerGZXJ>();
    IPtr<IARU_YKYJ_TaxItem> item;
    EXPECT_EQ(wages->NewTaxItem(item, "0401"), -1);
    EXPECT_FALSE(item);
    EXPECT_EQ(wages->GetLastError()->GetErrorMsg(), "不支持的所得项目类型[0401]！");
    ASSERT_EQ(wages->NewTaxItem(item, "0101"), 0);
    EXPECT_EQ(item->GetKJYWRID(), kAgent);
    EXPECT_EQ(item->GetSDYF(), "202103");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", item->GetZZRQ()), "2021-03-31");
    EXPECT_EQ(item->GetTagValue("STATE"), "1");
    EXPECT_EQ(item->GetGXBZ(), 1);
    EXPECT_EQ(item->GetWYID(), "");
    item->SetNSRID("P1");
    EXPECT_EQ(item->GetXM(), "张三") << "the register's person through the loader";
    IPtr<TARU_YKYJ_TaxItemManagerLWBC> labour = New<TARU_YKYJ_TaxItemManagerLWBC>();
    IPtr<IARU_YKYJ_TaxItem> a, b;
    labour->NewTaxItem(a, "0401");
    labour->NewTaxItem(b, "0499");
    EXPECT_FALSE(a->GetWYID().empty());
    EXPECT_NE(a->GetWYID(), b->GetWYID());
}

TEST_F(YKYJManager, UnknownSaveKindsAndEmptyListsAreRefused) {
    IPtr<TARU_YKYJ_TaxItemManagerGZXJ> m = New<TARU_YKYJ_TaxItemManagerGZXJ>();
    IPtr<IARU_YKYJ_TaxItems> rows = ListOf(*m, {NewRow(*m, "0101", "P1", Currency(8000)).get()});
    for (const char* type : {"insert", "CANCELFFYF"}) {
        EXPECT_EQ(Save(*m, rows.get(), std::string("SAVETYPE=") + type + ";"), -1);
        EXPECT_EQ(m->GetLastError()->GetErrorCode(), 2002009);
        EXPECT_EQ(m->GetLastError()->GetErrorMsg(),
                  std::string("设置保存数据集出错，不支持的保存类型参数[") + type + "]！");
    }
    IPtr<IARU_YKYJ_TaxItems> none = m->NewTaxItems();
    EXPECT_EQ(Save(*m, none.get(), "SAVETYPE=INSERT;"), 6);
    EXPECT_EQ(m->GetLastError()->GetErrorCode(), 2002011);
    EXPECT_EQ(install_->Count("ARU_YKYJ_SBCB"), 0) << "nothing to save recomputes nothing";
}

TEST_F(YKYJManager, SavedRowsLoadBackAndTheSummaryRowFollows) {
    IPtr<TARU_YKYJ_TaxItemManagerLWBC> m = New<TARU_YKYJ_TaxItemManagerLWBC>();
    IPtr<IARU_YKYJ_TaxItem> first = NewRow(*m, "0401", "P2", Currency(3000));
    IPtr<IARU_YKYJ_TaxItem> second = NewRow(*m, "0401", "P2", Currency(5000));
    second->SetPropAsTextByName("BQQTKC.QT", "12.345");
    second->SetBZ("O'Brien 的费用");
    IPtr<IARU_YKYJ_TaxItems> rows = ListOf(*m, {first.get(), second.get()});
    ASSERT_EQ(Save(*m, rows.get(), "SAVETYPE=INSERT;"), 0) << m->GetLastError()->GetErrorMsg();
    ASSERT_EQ(m->GetLastError()->GetErrorCode(), 2);
    const std::string report = GbkToUtf8(LoadStringFromFile(m->GetLastError()->GetErrorMsg()));
    EXPECT_NE(report.find("共处理[2]条信息，其中新增[2]条，修改[0]条，删除[0]条。"), std::string::npos) << report;
    EXPECT_EQ(first->GetTagValue("SAVERESULT"), "1");
    EXPECT_EQ(first->GetTagValue("STATE"), "0");
    EXPECT_EQ(SBCB("SBRC", "0400"), "2");
    EXPECT_EQ(SBCB("SBRS", "0400"), "1");
    EXPECT_EQ(m->GetSBRC(), 2);
    EXPECT_EQ(m->GetSRE(), Currency(8000));

    IPtr<IARU_YKYJ_TaxItems> loaded;
    ASSERT_EQ(m->LoadObjects(loaded, true, false, nullptr, nullptr, nullptr), 0) << m->GetLastError()->GetErrorMsg();
    ASSERT_EQ(loaded->GetCount(), 2);
    IPtr<IARU_YKYJ_TaxItemLWBC> back = Supports<IARU_YKYJ_TaxItemLWBC>(loaded->GetTaxItem(1));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetWYID(), second->GetWYID()) << "rows come in insertion order";
    EXPECT_EQ(back->GetSRE(), Currency(5000));
    EXPECT_EQ(back->GetFY(), Currency(1000));
    EXPECT_EQ(back->GetBQQTKC()->GetQT(), Currency::FromRaw(123500)) << "two decimals are stored";
    EXPECT_EQ(back->GetBZ(), "O'Brien 的费用");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", back->GetQSRQ()), "2021-03-01");
    EXPECT_EQ(back->GetXM(), "李四");

    // A delete of one of them leaves the other and recomputes the row.
    IPtr<IARU_YKYJ_TaxItems> gone = ListOf(*m, {first.get()});
    ASSERT_EQ(Save(*m, gone.get(), "SAVETYPE=DELETE;"), 0);
    EXPECT_EQ(install_->Count("ARU_YKYJ_FGZXJB"), 1);
    EXPECT_EQ(SBCB("SBRC", "0400"), "1");
}

TEST_F(YKYJManager, InsertOfAStoredKeyIsAnUpdate) {
    IPtr<TARU_YKYJ_TaxItemManagerGZXJ> m = New<TARU_YKYJ_TaxItemManagerGZXJ>();
    IPtr<IARU_YKYJ_TaxItems> rows = ListOf(*m, {NewRow(*m, "0101", "P1", Currency(8000)).get()});
    ASSERT_EQ(Save(*m, rows.get(), "SAVETYPE=INSERT;"), 0);
    IPtr<IARU_YKYJ_TaxItem> again = NewRow(*m, "0101", "P1", Currency(9000));
    IPtr<IARU_YKYJ_TaxItems> second = ListOf(*m, {again.get()});
    ASSERT_EQ(Save(*m, second.get(), "SAVETYPE=INSERT;"), 0);
    EXPECT_EQ(again->GetTagValue("SAVETYPE"), "UPDATE");
    const std::string report = GbkToUtf8(LoadStringFromFile(m->GetLastError()->GetErrorMsg()));
    EXPECT_NE(report.find("其中新增[0]条，修改[1]条"), std::string::npos);
    EXPECT_EQ(install_->Value("SELECT SRE FROM ARU_YKYJ_GZXJB"), "9000");
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJB"), 1);
}

TEST_F(YKYJManager, AFailingRowIsReportedAndTheOthersAreSaved) {
    IPtr<TARU_YKYJ_TaxItemManagerLWBC> m = New<TARU_YKYJ_TaxItemManagerLWBC>();
    IPtr<IARU_YKYJ_TaxItem> a = NewRow(*m, "0401", "P2", Currency(3000));
    IPtr<IARU_YKYJ_TaxItem> twin = NewRow(*m, "0401", "P2", Currency(4000));
    twin->SetWYID(a->GetWYID());
    IPtr<IARU_YKYJ_TaxItems> rows = ListOf(*m, {a.get(), twin.get()});
    ASSERT_EQ(Save(*m, rows.get(), "SAVETYPE=INSERT;"), 0);
    const std::string report = GbkToUtf8(LoadStringFromFile(m->GetLastError()->GetErrorMsg()));
    EXPECT_NE(report.find("纳税人[李四]：新增出错:"), std::string::npos) << report;
    EXPECT_EQ(twin->GetTagValue("SAVERESULT"), "");
    EXPECT_EQ(install_->Count("ARU_YKYJ_FGZXJB"), 1);
}

TEST_F(YKYJManager, TheMonthIsClearedInBlocksOfRowIds) {
    const std::vector<TIdBlock> blocks = DeleteBlocks(5, 10004, 2000);
    ASSERT_EQ(blocks.size(), 5u);
    std::vector<int64_t> uppers;
    for (const TIdBlock& b : blocks) uppers.push_back(b.Upper);
    EXPECT_EQ(uppers, (std::vector<int64_t>{2005, 4005, 6005, 8005, 10005}));
    EXPECT_EQ(blocks[0].Lower, 4);

    for (int id : {5, 10004})
        install_->Exec(Format("INSERT INTO ARU_YKYJ_GZXJB (ROWID, KJYWRID, NSRID, SDYF, SDXM, SRE) VALUES "
                              "(%d, 7, 'P%d', '202103', '0101', 100)",
                              {id, id}));
    install_->Exec("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, SDYF, SDXM, SRE) VALUES (7, 'P1', '202102', '0101', 1)");
    IPtr<TARU_YKYJ_TaxItemManagerGZXJ> m = New<TARU_YKYJ_TaxItemManagerGZXJ>();
    IPtr<TRecordingProgress> progress = New<TRecordingProgress>();
    ASSERT_EQ(Save(*m, nullptr, "SAVETYPE=DELFFYF;", progress.get()), 0) << m->GetLastError()->GetErrorMsg();
    EXPECT_EQ(progress->Positions, (std::vector<int>{0, 10, 10, 28, 46, 64, 82, 100}));
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJB"), 1) << "another month stays";
    EXPECT_EQ(SBCB("SBRC", "0101"), "0");
    EXPECT_EQ(Save(*m, nullptr, "SAVETYPE=DELFFYF;"), 0) << "a month without rows";
}

TEST_F(YKYJManager, MonthClearRefusesBadRangesAndBlockSizes) {
    IPtr<TARU_YKYJ_TaxItemManagerGZXJ> m = New<TARU_YKYJ_TaxItemManagerGZXJ>();
    for (const char* range : {"12", "a,3"}) {
        EXPECT_EQ(Save(*m, nullptr, std::string("SAVETYPE=DELETEBySJLY;DELSJLY=") + range + ";"), -1);
        EXPECT_EQ(m->GetLastError()->GetErrorMsg(), "数据来源不是整数！");
    }
    install_->Exec("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, SDYF, SDXM, SRE, SJLY) VALUES (7, 'P1', '202103', '0101', 1, 3)");
    ASSERT_TRUE(GetGlobalSysConfig()->SetBlockSize(0));
    EXPECT_EQ(Save(*m, nullptr, "SAVETYPE=DELFFYF;"), -1);
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJB"), 1);
    ASSERT_TRUE(GetGlobalSysConfig()->SetBlockSize(2000));
    EXPECT_EQ(Save(*m, nullptr, "SAVETYPE=DELETEBySJLY;DELSJLY=1,2;"), 0);
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJB"), 1) << "another data source stays";
    EXPECT_EQ(Save(*m, nullptr, "SAVETYPE=DELETEBySJLY;DELSJLY=3,3;"), 0);
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJB"), 0);
}

TEST_F(YKYJManager, TheLoadStatementQuotesEveryCriterion) {
    IPtr<TProbe<TARU_YKYJ_TaxItemManagerLWBC>> labour = New<TProbe<TARU_YKYJ_TaxItemManagerLWBC>>();
    IPtr<IARU_YKYJ_TaxQueryCondition> c = labour->NewQueryCondition();
    std::string sql;
    ASSERT_EQ(labour->DoGetLoadSQL(sql, "", c.get()), 0);
    EXPECT_EQ(sql.find("QSRQ"), std::string::npos) << "an empty date is no criterion";
    EXPECT_NE(sql.find("AND SDXM IN ('0401','0499')"), std::string::npos) << sql;
    c->SetQSRQ(EncodeDate(2024, 1, 1));
    c->SetNSRID("A' OR '1'='1");
    c->SetXM("10%_");
    c->SetWYID("W1");
    labour->DoGetLoadSQL(sql, "", c.get());
    EXPECT_NE(sql.find(" AND t.QSRQ>='2024-01-01' "), std::string::npos);
    EXPECT_NE(sql.find(" AND t.NSRID='A'' OR ''1''=''1'"), std::string::npos) << sql;
    EXPECT_NE(sql.find("n.XM LIKE '%10\\%\\_%' ESCAPE '\\'"), std::string::npos) << sql;
    EXPECT_NE(sql.find("LEFT JOIN ARU_NSRJCXXZB n"), std::string::npos);
    EXPECT_NE(sql.find(" AND t.WYID = 'W1'"), std::string::npos);
    IPtr<TProbe<TARU_YKYJ_TaxItemManagerGZXJ>> wages = New<TProbe<TARU_YKYJ_TaxItemManagerGZXJ>>();
    wages->DoGetLoadSQL(sql, "", c.get());
    EXPECT_EQ(sql.find("WYID"), std::string::npos) << "wages have one row per person";
    c->SetXM("上市");
    c->SetPreciseQuery(true);
    wages->DoGetLoadSQL(sql, "", c.get());
    EXPECT_NE(sql.find("((n.XM='上市') OR (t.NSRID='50_XX"), std::string::npos) << sql;
}

TEST_F(YKYJManager, LoadingFindsTheConditionsRowsAndRefusesUnknownPersons) {
    IPtr<TARU_YKYJ_TaxItemManagerGZXJ> m = New<TARU_YKYJ_TaxItemManagerGZXJ>();
    IPtr<IARU_YKYJ_TaxItems> rows =
        ListOf(*m, {NewRow(*m, "0101", "P1", Currency(8000)).get(), NewRow(*m, "0101", "P2", Currency(6000)).get()});
    ASSERT_EQ(Save(*m, rows.get(), "SAVETYPE=INSERT;"), 0);
    install_->Exec("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, SDYF, SDXM, SRE) VALUES (7, 'NOBODY', '202103', '0101', 1),"
                   "(7, 'P1', '202103', '', 1)");
    IPtr<IARU_YKYJ_TaxQueryCondition> c = m->NewQueryCondition();
    c->SetXM("李");
    IPtr<IARU_YKYJ_TaxItems> found;
    ASSERT_EQ(m->LoadObjects(found, true, false, c.get(), nullptr, nullptr), 0);
    ASSERT_EQ(found->GetCount(), 1);
    EXPECT_EQ(found->GetTaxItem(0)->GetNSRID(), "P2");
    IPtr<IARU_YKYJ_TaxItems> all, failed = m->NewTaxItems();
    ASSERT_EQ(m->LoadObjects(all, true, true, nullptr, nullptr, failed.get()), 0);
    EXPECT_EQ(all->GetCount(), 2) << "the row without an income item is skipped";
    ASSERT_EQ(failed->GetCount(), 1);
    const std::string msg = failed->GetTaxItem(0)->GetErrorMsg();
    EXPECT_NE(msg.find("\"PropName\":\"ZZHM\""), std::string::npos) << msg;
    EXPECT_NE(msg.find("\"RowId\":\"-1\""), std::string::npos);
    EXPECT_EQ(failed->GetTaxItem(0)->GetNSRID(), "NOBODY") << "a refused row keeps its key, so it can be deleted";
    IPtr<IARU_YKYJ_TaxItems> query;
    IPtr<IARU_YKYJ_TaxQueryCondition> byPerson = m->NewQueryCondition();
    byPerson->SetNSRID("P1");
    ASSERT_EQ(m->QueryObjects(query, all.get(), false, false, byPerson.get(), nullptr), 0);
    ASSERT_EQ(query->GetCount(), 1);
    EXPECT_EQ(query->GetTaxItem(0)->GetSRE(), Currency(8000));
}

TEST_F(YKYJManager, AnImportedRowWithoutAnIdNumberIsReported) {
    IPtr<TARU_YKYJ_TaxItemManagerGZXJ> m = New<TARU_YKYJ_TaxItemManagerGZXJ>();
    IPtr<IARU_YKYJ_TaxItem> item;
    m->NewTaxItem(item, "0101");
    EXPECT_EQ(m->UpdateNsrInfo("201_", item.get(), false, 0, 12), -1);
    EXPECT_EQ(m->GetLastError()->GetErrorCode(), 2002046);
    EXPECT_NE(item->GetErrorMsg().find("\"PropName\":\"ZZHM\""), std::string::npos);
    EXPECT_NE(item->GetErrorMsg().find("\"RowId\":\"12\""), std::string::npos);
    EXPECT_EQ(m->UpdateNsrInfo("201_110105194912310025", item.get(), false, 0, 12), 0);
    EXPECT_EQ(item->GetXM(), "张三");
}

TEST_F(YKYJManager, ConditionResetAndClearQuery) {
    IPtr<TARU_YKYJ_TaxItemManagerGZXJ> m = New<TARU_YKYJ_TaxItemManagerGZXJ>();
    IPtr<IARU_YKYJ_TaxQueryCondition> c = m->GetQueryCondition();
    c->SetSDXM("0101");
    c->SetWYID("W");
    m->ClearQuery();
    EXPECT_EQ(c->GetSDXM(), "0101") << "before Init nothing changes";
    ASSERT_EQ(m->Init(), 0) << m->GetLastError()->GetErrorMsg();
    c->SetNSRID("P1");
    m->ClearQuery();
    EXPECT_EQ(c->GetSDXM(), "0101");
    EXPECT_EQ(c->GetNSRID(), "");
    c->Reset();
    EXPECT_EQ(c->GetSDXM(), "");
    EXPECT_EQ(c->GetWYID(), "W");
    EXPECT_EQ(c->GetSDYF_Q(), "202103");
    EXPECT_EQ(c->GetSRE_Q(), Currency(-1));
}

TEST_F(YKYJManager, CellTextsReadAndWriteThroughTheColumns) {
    IPtr<TARU_YKYJ_TaxItemManagerNJLQ> m = New<TARU_YKYJ_TaxItemManagerNJLQ>();
    ASSERT_EQ(m->Init(), 0) << m->GetLastError()->GetErrorMsg();
    IPtr<IARU_YKYJ_TaxItem> item;
    m->NewTaxItem(item, "0110");
    EXPECT_EQ(m->GetTextByPropName(item.get(), "SDXM"), "年金领取");
    m->SetTextByPropName(item.get(), "SFYCXLQ", "是");
    EXPECT_EQ(m->GetTextByPropName(item.get(), "SFYCXLQ"), "是");
    m->SetTextByPropName(item.get(), "SFYCXLQ", "yes");
    EXPECT_EQ(item->GetPropAsTextByName("SFYCXLQ"), "-1") << "neither yes nor no";
    EXPECT_EQ(m->GetTextByPropName(item.get(), "SFYCXLQ"), "");
    m->SetTextByPropName(item.get(), "ZZLX", "居民身份证");
    EXPECT_EQ(item->GetZZLX(), "201");
    std::string failure;
    EXPECT_FALSE(m->TrySetTextByPropName(item.get(), "ZZLX", "不存在的证件", failure));
    EXPECT_EQ(failure, "[不存在的证件]为不支持的证件类型。");
    m->SetTextByPropName(item.get(), "QSRQ", "20210305");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", item->GetQSRQ()), "2021-03-05");
    EXPECT_EQ(m->GetTextByPropName(item.get(), "NOSUCH"), "");
    EXPECT_EQ(m->GetTextByCaption(item.get(), "全部缴费额"), "0.00");
}

// The wage record's parts made only when first asked for: whether one is.
bool PartMade(IARU_YKYJ_TaxItem& item, const char* part) {
    TBusinessObject* o = item.GetObject();
    const TPropTable& t = o->Props();
    return !t.Props[size_t(t.IndexOf(part))].Access->Absent(o);
}
constexpr const char* kLazyParts[] = {"BQZXKC", "BQZXFJKC", "LJZXFJKC", "BQQTKC"};
bool AnyPartMade(IARU_YKYJ_TaxItem& item) {
    for (const char* part : kLazyParts)
        if (PartMade(item, part)) return true;
    return false;
}

// What every reader answers of a record: each column's text as the grid
// finds it once and as the manager gives it, each property by name, its
// kind, the deduction total and the record's findings.
std::vector<std::string> Answers(TARU_YKYJ_TaxItemManager& m, IARU_YKYJ_TaxItem& item) {
    std::vector<std::string> out;
    IPtr<IColumnInfos> columns = m.GetColunms();
    for (int c = 0; c < columns->Count(); ++c) {
        const std::string name = columns->GetItem(c)->GetPropName();
        out.push_back(name + "=" + m.GetColumnTexts(c)->GetColumnText(&item) + "|" + m.GetTextByColumn(&item, c) +
                      "|" + item.GetPropAsTextByName(name) + "|" + IntToStr(item.GetPropKindByName(name)) +
                      (item.HasProp(name) ? "|has" : "|none"));
    }
    out.push_back("KCJJCHJ=" + item.GetKCJJCHJ().ToString(2));
    out.push_back("Verify=" + IntToStr(item.Verify("")) + " " + item.GetErrorMsg());
    return out;
}

// The stored row of a person, every column but its ids, each as SQLite
// quotes it (a real and an integer differ).
std::string StoredRow(TTestInstallation& db, TARU_YKYJ_KindManager& m, const char* nsrid) {
    std::string columns;
    for (const TKindColumn& c : m.Kind().Columns) {
        if (SameText(c.Name, "WYID") || SameText(c.Name, "NSRID")) continue;
        columns += (columns.empty() ? "" : "||','||") + std::string("quote(") + c.Name + ")";
    }
    return db.Value("SELECT " + columns + " FROM ARU_YKYJ_GZXJB WHERE NSRID='" + nsrid + "'");
}

// A wage row's deduction parts are not made
// by its own rules, the grid's and the manager's texts, reads by name, a
// save, a load of zero amounts or a copy of unmade parts, and the record
// answers everywhere as one whose parts were made empty: the same texts,
// kinds, total, findings and stored columns. A part asked for by reference
// or given an amount is made; amounts save, load, copy and compare as before.
TEST_F(YKYJManager, WagePartsNotMadeAnswerAsMadeEmptyOnesThroughTextsSaveLoadCopyAndCompare) {
    IPtr<TARU_YKYJ_TaxItemManagerGZXJ> m = New<TARU_YKYJ_TaxItemManagerGZXJ>();
    ASSERT_EQ(m->Init(), 0) << m->GetLastError()->GetErrorMsg();
    IPtr<IARU_YKYJ_TaxItem> absent = NewRow(*m, "0101", "P1", Currency(8000));
    IPtr<IARU_YKYJ_TaxItem> empty = NewRow(*m, "0101", "P1", Currency(8000));
    IPtr<IARU_YKYJ_TaxItemGZXJ> emptyWage = Supports<IARU_YKYJ_TaxItemGZXJ>(empty);
    ASSERT_TRUE(emptyWage);
    ASSERT_FALSE(AnyPartMade(*absent)) << "a new row makes none";
    EXPECT_TRUE(emptyWage->GetBQZXKC() && emptyWage->GetBQZXFJKC() && emptyWage->GetLJZXFJKC() &&
                emptyWage->GetBQQTKC());
    for (const char* part : kLazyParts) EXPECT_TRUE(PartMade(*empty, part)) << part;

    const std::vector<std::string> made = Answers(*m, *empty);
    EXPECT_EQ(Answers(*m, *absent), made);
    EXPECT_FALSE(AnyPartMade(*absent)) << "texts, names, kinds, total and rules read the empty part";
    for (const char* prop : {"BQZXKC.ZFGJJ", "BQZXFJKC.ZNJYZC", "LJZXFJKC.YYZHZC", "BQZXKC.BQZXKCHJ", "BQQTKC.QT",
                             "BQQTKC.BQQTKCHJ"})
        EXPECT_EQ(absent->GetPropAsTextByName(prop), "0.00") << prop;
    EXPECT_EQ(absent->GetPropAsTextByName("BQQTKC.JCFY"), empty->GetPropAsTextByName("BQQTKC.JCFY"));
    EXPECT_FALSE(AnyPartMade(*absent));

    // Saved, either row stores the same columns (the second over the
    // first); the unmade parts stay so.
    IPtr<IARU_YKYJ_TaxItems> rows = ListOf(*m, {absent.get()});
    ASSERT_EQ(Save(*m, rows.get(), "SAVETYPE=INSERT;"), 0) << m->GetLastError()->GetErrorMsg();
    EXPECT_FALSE(AnyPartMade(*absent)) << "a save reads the empty part";
    const std::string stored = StoredRow(*install_, *m, "P1");
    rows = ListOf(*m, {empty.get()});
    ASSERT_EQ(Save(*m, rows.get(), "SAVETYPE=INSERT;"), 0) << m->GetLastError()->GetErrorMsg();
    EXPECT_EQ(empty->GetTagValue("SAVETYPE"), "UPDATE");
    EXPECT_EQ(StoredRow(*install_, *m, "P1"), stored);

    // Loaded, zero amounts leave the parts unmade; a stored amount is read
    // as stored (from a part the rows of the load with the same amounts
    // share until one writes it), the other parts stay unmade.
    IPtr<IARU_YKYJ_TaxItems> loaded;
    ASSERT_EQ(m->LoadObjects(loaded, true, false, nullptr, nullptr, nullptr), 0) << m->GetLastError()->GetErrorMsg();
    ASSERT_EQ(loaded->GetCount(), 1);
    IPtr<IARU_YKYJ_TaxItem> back = loaded->GetTaxItem(0);
    EXPECT_FALSE(AnyPartMade(*back));
    EXPECT_EQ(Answers(*m, *back), made);
    EXPECT_FALSE(AnyPartMade(*back));
    install_->Exec("UPDATE ARU_YKYJ_GZXJB SET ZNJYZCLJ=2000");
    ASSERT_EQ(m->LoadObjects(loaded, true, false, nullptr, nullptr, nullptr), 0) << m->GetLastError()->GetErrorMsg();
    ASSERT_EQ(loaded->GetCount(), 1);
    IPtr<IARU_YKYJ_TaxItem> filled = loaded->GetTaxItem(0);
    EXPECT_FALSE(PartMade(*filled, "BQZXKC") || PartMade(*filled, "BQZXFJKC") || PartMade(*filled, "BQQTKC"));
    EXPECT_EQ(filled->GetPropAsTextByName("LJZXFJKC.ZNJYZC"), "2000.00");
    EXPECT_EQ(filled->GetKCJJCHJ(), back->GetKCJJCHJ()) << "the cumulative part is not in this month's total";

    // Copied: unmade parts copy as unmade, amounts as amounts, and unmade
    // parts over filled ones leave them empty.
    IPtr<IARU_YKYJ_TaxItem> copy = NewRow(*m, "0101", "P2", Currency(1));
    copy->AssignFrom(back.get());
    EXPECT_FALSE(AnyPartMade(*copy));
    EXPECT_FALSE(AnyPartMade(*back)) << "a copy reads its source's parts in place";
    EXPECT_EQ(Answers(*m, *copy), made);
    copy->AssignFrom(filled.get());
    EXPECT_EQ(copy->GetPropAsTextByName("LJZXFJKC.ZNJYZC"), "2000.00");
    EXPECT_TRUE(PartMade(*copy, "LJZXFJKC"));
    EXPECT_FALSE(PartMade(*copy, "BQZXKC"));
    copy->AssignFrom(back.get());
    EXPECT_EQ(copy->GetPropAsTextByName("LJZXFJKC.ZNJYZC"), "0.00");
    EXPECT_EQ(Answers(*m, *copy), made);

    // Compared: an unmade part is the same as an empty one, not as a filled one.
    EXPECT_EQ(m->CheckZxfjkcChanged(nullptr, absent.get(), empty.get()), 0);
    EXPECT_EQ(m->CheckZxfjkcChanged(nullptr, back.get(), filled.get()), 1);

    // Cleared, an unmade part stays unmade and a filled one is emptied.
    IPtr<IARU_YKYJ_TaxItem> fresh = NewRow(*m, "0101", "P1", Currency(8000));
    fresh->ClearData();
    EXPECT_FALSE(AnyPartMade(*fresh));
    filled->ClearData();
    EXPECT_EQ(filled->GetPropAsTextByName("LJZXFJKC.ZNJYZC"), "0.00");

    // Asked for by reference, a part is made and writes through.
    IPtr<IARU_YKYJ_TaxItemGZXJ> wage = Supports<IARU_YKYJ_TaxItemGZXJ>(fresh);
    wage->GetBQZXKC()->SetZFGJJ(Currency(300));
    EXPECT_TRUE(PartMade(*fresh, "BQZXKC"));
    EXPECT_FALSE(PartMade(*fresh, "BQZXFJKC"));
    EXPECT_EQ(fresh->GetPropAsTextByName("BQZXKC.ZFGJJ"), "300.00");
    EXPECT_EQ(fresh->GetKCJJCHJ() - Currency(300), IPtr<IARU_YKYJ_TaxItem>(NewRow(*m, "0101", "P1", Currency(8000)))->GetKCJJCHJ());
}

// Wage rows loaded with the same special additional deductions share one
// part of them until a row writes it: a write through a row's part, a
// clear or a copy into it changes that row alone; rows of other amounts,
// and the month's and cumulative parts, answer each their own.
TEST_F(YKYJManager, LoadedRowsOfTheSameDeductionsShareThemUntilOneWrites) {
    IPtr<TARU_YKYJ_TaxItemManagerGZXJ> m = New<TARU_YKYJ_TaxItemManagerGZXJ>();
    ASSERT_EQ(m->Init(), 0) << m->GetLastError()->GetErrorMsg();
    IPtr<IARU_YKYJ_TaxItems> rows =
        ListOf(*m, {NewRow(*m, "0101", "P1", Currency(8000)).get(), NewRow(*m, "0101", "P2", Currency(9000)).get()});
    ASSERT_EQ(Save(*m, rows.get(), "SAVETYPE=INSERT;"), 0) << m->GetLastError()->GetErrorMsg();
    install_->Exec("UPDATE ARU_YKYJ_GZXJB SET ZNJYZC = 2000, ZFZJZC = 1500, ZNJYZCLJ = 6000");
    auto load = [&](IPtr<IARU_YKYJ_TaxItem>& p1, IPtr<IARU_YKYJ_TaxItem>& p2) {
        IPtr<IARU_YKYJ_TaxItems> loaded;
        ASSERT_EQ(m->LoadObjects(loaded, true, false, nullptr, nullptr, nullptr), 0) << m->GetLastError()->GetErrorMsg();
        ASSERT_EQ(loaded->GetCount(), 2);
        p1 = loaded->GetTaxItem(loaded->IndexOfNSRID("P1"));
        p2 = loaded->GetTaxItem(loaded->IndexOfNSRID("P2"));
    };
    auto part = [](IARU_YKYJ_TaxItem& row, const char* name) {
        TBusinessObject* o = row.GetObject();
        return o->Props().Props[size_t(o->Props().IndexOf(name))].Access->PeekObj(o);
    };
    IPtr<IARU_YKYJ_TaxItem> p1, p2;
    load(p1, p2);
    ASSERT_TRUE(p1 && p2);
    EXPECT_EQ(part(*p1, "BQZXFJKC"), part(*p2, "BQZXFJKC")) << "one part for the same amounts";
    EXPECT_NE(part(*p1, "BQZXFJKC"), part(*p1, "LJZXFJKC"));
    for (IARU_YKYJ_TaxItem* row : {p1.get(), p2.get()}) {
        EXPECT_EQ(row->GetPropAsTextByName("BQZXFJKC.ZNJYZC"), "2000.00");
        EXPECT_EQ(row->GetPropAsTextByName("BQZXFJKC.BQZXFJKCHJ"), "3500.00");
        EXPECT_EQ(row->GetPropAsTextByName("LJZXFJKC.ZNJYZC"), "6000.00");
    }
    const Currency total = p2->GetKCJJCHJ();

    IPtr<IARU_YKYJ_TaxItemGZXJ> wage1 = Supports<IARU_YKYJ_TaxItemGZXJ>(p1);
    ASSERT_TRUE(wage1);
    IPtr<IARU_YKYJ_BQZXFJKC> own = wage1->GetBQZXFJKC();
    EXPECT_EQ(own->GetZFZJZC(), Currency(1500)) << "the row's own part starts with the amounts it stood on";
    own->SetZNJYZC(Currency(1000));
    EXPECT_EQ(p1->GetPropAsTextByName("BQZXFJKC.ZNJYZC"), "1000.00");
    EXPECT_EQ(p1->GetKCJJCHJ(), total - Currency(1000));
    EXPECT_EQ(p2->GetPropAsTextByName("BQZXFJKC.ZNJYZC"), "2000.00") << "the other row keeps the shared amounts";
    EXPECT_EQ(p2->GetKCJJCHJ(), total);
    p2->SetPropAsTextByName("LJZXFJKC.ZNJYZC", "8000");
    EXPECT_EQ(p1->GetPropAsTextByName("LJZXFJKC.ZNJYZC"), "6000.00");
    p2->ClearData();
    EXPECT_EQ(p2->GetPropAsTextByName("BQZXFJKC.ZNJYZC"), "0.00");
    EXPECT_EQ(p2->GetPropAsTextByName("LJZXFJKC.ZNJYZC"), "0.00");
    EXPECT_EQ(p1->GetPropAsTextByName("LJZXFJKC.ZNJYZC"), "6000.00");

    // A row copied into takes the amounts copied, and the one copied from keeps its own.
    IPtr<IARU_YKYJ_TaxItem> q1, q2;
    load(q1, q2);
    q2->AssignFrom(p1.get());
    EXPECT_EQ(q2->GetPropAsTextByName("BQZXFJKC.ZNJYZC"), "1000.00");
    EXPECT_EQ(q1->GetPropAsTextByName("BQZXFJKC.ZNJYZC"), "2000.00");

    // Rows of other amounts stand on parts of their own amounts.
    install_->Exec("UPDATE ARU_YKYJ_GZXJB SET ZNJYZC = 4000 WHERE NSRID = 'P2'");
    load(q1, q2);
    EXPECT_NE(part(*q1, "BQZXFJKC"), part(*q2, "BQZXFJKC"));
    EXPECT_EQ(q1->GetPropAsTextByName("BQZXFJKC.ZNJYZC"), "2000.00");
    EXPECT_EQ(q2->GetPropAsTextByName("BQZXFJKC.ZNJYZC"), "4000.00");
}

TEST(YKYJSchema, EveryColumnAKindWritesIsInItsTableAndTheTwin) {
    auto find = [](const std::string& name) -> const TTableDef* {
        for (const TTableDef& t : SchemaTables())
            if (name == t.Name) return &t;
        return nullptr;
    };
    for (const TKindDef* kind : AllKinds()) {
        for (const char* table : {kind->Table, kind->BGTable}) {
            const TTableDef* def = find(table);
            ASSERT_TRUE(def) << table;
            for (const TKindColumn& c : kind->Columns) {
                bool found = false;
                for (const TFieldDef& f : def->Fields) found = found || SameText(f.Name, c.Name);
                EXPECT_TRUE(found) << table << "." << c.Name;
            }
        }
    }
    EXPECT_TRUE(find("ARU_YKYJ_SBCB") && find("ARU_YKYJ_SBCBBG"));
}

}  // namespace
}  // namespace kv::test
