// The XSGZR declaration record and manager over a scratch installation:
// the month's record made from the rows and following them until filed,
// saving and loading the versions of ARU_FLSD_XSGZR_SBZB, the checks of
// CanDeclare and the guards of Declare and FeedBack.
#include "XSGZRDeclareTestEnv.h"

namespace kv::test {
namespace {

using XSGZRDeclareManager = XSGZRDeclare;

TEST_F(XSGZRDeclareManager, TheTableHoldsTheRecordsPropertiesAndMark) {
    IPtr<IDBQuery> q = install_->DB()->NewQuery();
    ASSERT_TRUE(q->OpenSQL("PRAGMA table_info(ARU_FLSD_XSGZR_SBZB)"));
    std::string columns, keys;
    for (; !q->Eof(); q->Next()) {
        columns += q->GetFields()->FieldByName("name")->GetAsString() + ",";
        if (q->GetFields()->FieldByName("pk")->AsInteger() > 0) keys += q->GetFields()->FieldByName("name")->GetAsString() + ",";
    }
    IPtr<IARU_DeclareInfo> record = manager_->NewDeclareInfo();
    for (int i = 0; i < record->GetPropCount(); ++i)
        EXPECT_NE(columns.find(record->GetPropName(i) + ","), std::string::npos) << record->GetPropName(i);
    EXPECT_NE(columns.find("MARK,"), std::string::npos);
    EXPECT_NE(columns.find("SCSJ,"), std::string::npos);
    EXPECT_EQ(keys, "KJYWRID,SBCS,SDYF,") << "in the order of the columns";
    EXPECT_EQ(record->GetReportCode(), "SB0636");
    IPtr<IARU_XSGZR_DeclareInfo> xsg = Supports<IARU_XSGZR_DeclareInfo>(record);
    ASSERT_TRUE(xsg);
    EXPECT_EQ(xsg->GetSBLXText(), "正常申报");
    record->SetSBLX(1);
    EXPECT_EQ(xsg->GetSBLXText(), "更正申报");
}

TEST_F(XSGZRDeclareManager, AMonthWithoutRowsHasNoRecordAndStoresNothing) {
    EXPECT_FALSE(manager_->GetDeclareInfo());
    EXPECT_EQ(ErrorCode(), 1000003);
    EXPECT_EQ(Error(), "当前月份申报数据未填写！");
    EXPECT_EQ(install_->Count("ARU_FLSD_XSGZR_SBZB"), 0);

    // A stored record that may still be filed, its rows all gone.
    AddRow({});
    ASSERT_TRUE(Record());
    install_->Exec("DELETE FROM ARU_FLSD_XSGZRSDB");
    manager_->ReSet();
    EXPECT_FALSE(manager_->GetDeclareInfo());
    EXPECT_EQ(ErrorCode(), 1000003);
}

TEST_F(XSGZRDeclareManager, TheRecordFollowsTheRowsUntilItIsFiled) {
    AddRow({});
    AddRow({.Nsrid = "P2", .Xm = "李四", .Zzhm = "110101199202022345", .Shares = 2000});
    IPtr<IARU_DeclareInfo> r = Record();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetKJYWRID(), 7);
    EXPECT_EQ(r->GetSDYF(), "202103");
    EXPECT_EQ(r->GetSBCS(), 1);
    EXPECT_EQ(r->GetZFBZ(), -2);
    EXPECT_EQ(Marks(*r), "1/0/0");
    EXPECT_EQ(r->GetSBRS(), 2);
    EXPECT_EQ(r->GetSRE(), Money("31500"));
    EXPECT_EQ(r->GetYNSE(), Money("5355"));
    EXPECT_EQ(r->GetYINGKJSE(), Money("5355"));
    EXPECT_EQ(r->GetWYSBH().rfind("SB0636_330201000001_", 0), 0u) << r->GetWYSBH();
    EXPECT_EQ(Stored("MARK"), "-1");
    EXPECT_EQ(manager_->GetDeclareInfo().get(), r.get()) << "the cached record, no query";

    install_->Exec("UPDATE ARU_FLSD_XSGZRSDB SET SRE = 1000, YNSE = 10 WHERE NSRID = 'P2'");
    manager_->ReSet();
    r = Record();
    EXPECT_EQ(r->GetSRE(), Money("11500"));
    EXPECT_EQ(r->GetYNSE(), Money("1795"));
    EXPECT_EQ(Stored("SRE"), "11500");
    EXPECT_EQ(Stored("MARK"), "-1");

    install_->Exec("UPDATE ARU_FLSD_XSGZR_SBZB SET SBBZ = 2, SBFKBZ = 3");
    install_->Exec("UPDATE ARU_FLSD_XSGZRSDB SET SRE = 5 WHERE NSRID = 'P2'");
    manager_->ReSet();
    r = Record();
    EXPECT_EQ(r->GetSRE(), Money("11500")) << "a filed return keeps its totals";
    EXPECT_EQ(Stored("SRE"), "11500");
}

TEST_F(XSGZRDeclareManager, SavingRefusesOtherKindsAndKeepsTextsAsTheyAre) {
    IPtr<TARU_DeclareInfo> other = New<TARU_DeclareInfo>();
    other->SetKJYWRID(7);
    other->SetSDYF("202103");
    EXPECT_EQ(manager_->SaveDeclareInfo(other.get()), -1);
    EXPECT_EQ(Error(), "参数异常，非限售股转让所得报表不可保存。");
    EXPECT_EQ(install_->Count("ARU_FLSD_XSGZR_SBZB"), 0);

    IPtr<IARU_DeclareInfo> r = manager_->NewDeclareInfo();
    r->SetKJYWRID(7);
    r->SetSDYF("202103");
    r->SetSBCS(1);
    r->SetSBFKXX("申报成功'; DROP TABLE ARU_FLSD_XSGZR_SBZB; --");
    ASSERT_EQ(manager_->SaveDeclareInfo(r.get()), 0) << Error();
    EXPECT_EQ(Stored("SBFKXX"), "申报成功'; DROP TABLE ARU_FLSD_XSGZR_SBZB; --");
    EXPECT_EQ(Stored("MARK"), "0");
}

TEST_F(XSGZRDeclareManager, LoadingGivesEachMonthsLatestVersionNewestFirst) {
    IPtr<IItems> all;
    ASSERT_EQ(manager_->LoadData(all), 0);
    EXPECT_EQ(all->GetCount(), 0);

    install_->Exec(
        "INSERT INTO ARU_FLSD_XSGZR_SBZB (KJYWRID, SDYF, SBCS, SBLX, SBBZ, YNSE, YKJSE, YBTSE, WYSBH) VALUES "
        "(7, '202102', 1, 0, 2, 100, 30, 0, 'A'), (7, '202103', 1, 0, 2, 50, 0, 0, 'B'), "
        "(7, '202103', 2, 1, 0, 60, 10, 0, 'C'), (8, '202104', 1, 0, 0, 1, 0, 0, 'D')");
    ASSERT_EQ(manager_->LoadData(all), 0);
    ASSERT_EQ(all->GetCount(), 2);
    IPtr<IARU_DeclareInfo> first = Supports<IARU_DeclareInfo>(all->GetItem(0));
    IPtr<IARU_DeclareInfo> second = Supports<IARU_DeclareInfo>(all->GetItem(1));
    EXPECT_EQ(first->GetWYSBH(), "C");
    EXPECT_EQ(first->GetYBTSE(), Money("50")) << "YNSE - YKJSE";
    EXPECT_EQ(second->GetWYSBH(), "A");
    EXPECT_EQ(second->GetYBTSE(), Money("70"));
    EXPECT_EQ(manager_->LoadData("202103")->GetWYSBH(), "C");
    EXPECT_FALSE(manager_->LoadData("202001"));

    IPtr<IARU_DeclareInfo> normal;
    manager_->GetNormalDeclareByAmend(first.get(), normal);
    ASSERT_TRUE(normal);
    EXPECT_EQ(normal->GetWYSBH(), "B");
}

TEST_F(XSGZRDeclareManager, CanDeclareByTheMarksAndTheMonthsPersons) {
    AddRow({});
    ASSERT_TRUE(Record());
    EXPECT_TRUE(manager_->CanDeclare()) << Error();
    EXPECT_EQ(manager_->CanDeclare(nullptr, ""), 0);
    struct TCase {
        const char* Marks;  // SBBZ, SBFKBZ, KKFKBZ
        bool Allowed;
    };
    for (const TCase& c : {TCase{"SBBZ=3, SBFKBZ=0, KKFKBZ=0", false}, TCase{"SBBZ=2, SBFKBZ=3, KKFKBZ=5", false},
                           TCase{"SBBZ=2, SBFKBZ=3, KKFKBZ=6", false}, TCase{"SBBZ=2, SBFKBZ=3, KKFKBZ=0", true},
                           TCase{"SBBZ=0, SBFKBZ=0, KKFKBZ=0", true}}) {
        install_->Exec(std::string("UPDATE ARU_FLSD_XSGZR_SBZB SET ") + c.Marks);
        manager_->ReSet();
        EXPECT_EQ(manager_->CanDeclare(), c.Allowed) << c.Marks;
    }

    AddRow({.Nsrid = "P3", .Xm = "王五", .Zzhm = "110101199303033456"});
    manager_->ReSet();
    EXPECT_FALSE(manager_->CanDeclare());
    EXPECT_EQ(Error(), "所得项目【限售股转让所得】存在以下非正常人员记录，请修改。\r\n姓名【王五】证件类型【居民身份证】证件号码【"
                       "110101199303033456】。");
}

TEST_F(XSGZRDeclareManager, DeclareAndFeedbackGuardTheirRecord) {
    EXPECT_EQ(manager_->Declare(nullptr, nullptr), -1);
    EXPECT_EQ(Error(), "参数异常。");
    EXPECT_EQ(manager_->FeedBack(nullptr, nullptr), -1);
    EXPECT_EQ(Error(), "参数异常。");
    IPtr<TARU_DeclareInfo> other = New<TARU_DeclareInfo>();
    other->SetSDYF("202103");
    EXPECT_EQ(manager_->Declare(other.get(), nullptr), -1);
    EXPECT_EQ(Error(), "参数异常。");

    // The period is refused before the marks for a filing, after them for feedback.
    IPtr<IARU_DeclareInfo> early = manager_->NewDeclareInfo();
    early->SetSDYF("201908");
    early->SetSBBZ(2);
    EXPECT_EQ(manager_->Declare(early.get(), nullptr), -1);
    EXPECT_EQ(Error(), "系统当前不支持2019年8月及之前属期的申报表操作。");
    early->SetSBFKBZ(5);
    EXPECT_EQ(manager_->FeedBack(early.get(), nullptr), -1);
    EXPECT_EQ(Error(), "系统当前不支持2019年8月及之前属期的申报表操作。");
    EXPECT_EQ(Shared("Force_Crypt"), "") << "taken away when Declare ends";

    AddRow({});
    IPtr<IARU_DeclareInfo> r = Record();
    EXPECT_EQ(manager_->FeedBack(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "当前申报记录不能执行获取反馈操作。");
    EXPECT_TRUE(LogHas("不可执行【daFeedback】操作"));
    EXPECT_TRUE(sim_.Received().empty());
}

// A row of the register's first person: 1,000 shares at 10.5, worked out.
void NewSharesRow(IARU_FLSD_XSGMgr& income, IPtr<IARU_FLSD_XSGItem>& item) {
    ASSERT_EQ(income.NewTaxItem(item), 0);
    item->SetNsr(GetTaxNsrManager()->GetNsrItems()->GetNsrItem(0).get());
    item->SetZQZH("A123456789");
    item->SetGPMC("测试股份");
    item->SetGPDM("600000");
    item->SetZRGS(1000);
    item->SetPropAsTextByName("MGJSJG", "10.5");
    ASSERT_EQ(item->CalcTax_HS(), 0);
}

TEST_F(XSGZRDeclareManager, TheIncomeManagersSavesAndDeletesReTotalTheRecord) {
    IPtr<IARU_FLSD_XSGMgr> income = ARU_FLSD_XSGMgr();
    ASSERT_EQ(income->Init(), 0) << income->GetLastError()->GetErrorMsg();
    IPtr<IARU_FLSD_XSGItem> item;
    ASSERT_NO_FATAL_FAILURE(NewSharesRow(*income, item));
    IPtr<IARU_FLSD_XSGItems> items = income->NewTaxItems();
    items->Add(item.get());
    ASSERT_EQ(income->SaveObjects(items.get(), "SAVETYPE=INSERT;", nullptr), 0) << income->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Stored("SBRS"), "1");
    EXPECT_EQ(Stored("SRE"), "10500");

    IPtr<IStringList> wyids = GetListService()->NewStringList();
    wyids->Add(item->GetWYID());
    ASSERT_EQ(income->DeleteObjects(wyids.get(), nullptr, ""), 0) << income->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Stored("SBRS"), "0") << "the month's last row gone, the record follows";
    EXPECT_EQ(Stored("SRE"), "0");
}


// Every column of every stored version by quote(), a line a version; of
// the creation time only that it is there, of the declaration's number
// (it holds the time it was made) its head and length.
std::string QuotedVersions(TTestInstallation& install) {
    IPtr<IDBQuery> q = install.DB()->NewQuery();
    EXPECT_TRUE(q->OpenSQL("PRAGMA table_info(ARU_FLSD_XSGZR_SBZB)"));
    std::string line;
    for (; !q->Eof(); q->Next()) {
        const std::string column = q->GetFields()->GetField(1)->GetAsString();
        line += (line.empty() ? "" : " || '|' || ") +
                (column == "SCSJ"    ? "(SCSJ IS NOT NULL)"
                 : column == "WYSBH" ? "quote(substr(WYSBH, 1, 20)) || length(WYSBH)"
                                     : "quote(" + column + ")");
    }
    q->Close();
    return install.Value("SELECT group_concat(line, char(10)) FROM (SELECT " + line +
                         " AS line FROM ARU_FLSD_XSGZR_SBZB ORDER BY KJYWRID, SDYF, SBCS)");
}

// The record's recount and the summary after each save or deletion of the
// income manager read the month once; what they store stays what the two
// reads stored: a new record, stale stored totals (NULLs among them), a
// cached record, a filed one, and the month emptied; a row without a
// person and one without an income among the month's, another month's
// rows left out.
TEST_F(XSGZRDeclareManager, TheSummaryAfterTheIncomeManagersSavesStoresWhatItStored) {
    AddRow({});
    AddRow({.Nsrid = "P2", .Xm = "李四", .Zzhm = "110101199202022345", .Shares = 2000});
    AddRow({.Nsrid = "P2", .Xm = "李四", .Zzhm = "110101199202022345", .Shares = 30, .Price = "0.333"});
    AddRow({.Nsrid = "P5", .Xm = "钱七", .Zzhm = "110101199505055678", .Shares = 7});
    AddRow({.Shares = 500}, "202102");
    install_->Exec("UPDATE ARU_FLSD_XSGZRSDB SET NSRID = NULL WHERE WYID = 'W3'");
    install_->Exec("UPDATE ARU_FLSD_XSGZRSDB SET SRE = NULL, YNSE = NULL WHERE WYID = 'W4'");

    IPtr<IARU_FLSD_XSGMgr> income = ARU_FLSD_XSGMgr();
    ASSERT_EQ(income->Init(), 0) << income->GetLastError()->GetErrorMsg();
    IPtr<IARU_FLSD_XSGItem> item;
    ASSERT_NO_FATAL_FAILURE(NewSharesRow(*income, item));
    IPtr<IARU_FLSD_XSGItems> items = income->NewTaxItems();
    items->Add(item.get());
    auto save = [&](const char* type, int shares) {
        item->SetZRGS(shares);
        ASSERT_EQ(item->CalcTax_HS(), 0);
        ASSERT_EQ(income->SaveObjects(items.get(), std::string("SAVETYPE=") + type + ";", nullptr), 0)
            << income->GetLastError()->GetErrorMsg();
    };
    const std::vector<std::string> expected = {
        // a new record
        R"(7|3|5|1|0|1|0|-2|0|0|0|0|'202103'|'202103'|'SB0636_330201000001_'42|''|''|''|''|''|''|''|''|''|''|42009.99|7141.6983|7141.6983|0|0|'1899-12-30 00:00:00'|'1899-12-30 00:00:00'|1|'1899-12-30 00:00:00')",
        // stale stored totals
        R"(7|3|5|1|0|1|0|-2|0|0|0|0|'202103'|'202103'|'SB0636_330201000001_'42|''|''|''|''|''|''|''|''|''|''|44109.99|7498.6983|7498.6983|5|0|'1899-12-30 00:00:00'|'1899-12-30 00:00:00'|1|'1899-12-30 00:00:00')",
        // a cached record
        R"(7|3|5|1|0|1|0|-2|0|0|0|0|'202103'|'202103'|'SB0636_330201000001_'42|''|''|''|''|''|''|''|''|''|''|45159.99|7677.1983|7677.1983|5|0|'1899-12-30 00:00:00'|'1899-12-30 00:00:00'|1|'1899-12-30 00:00:00')",
        // a filed record
        R"(7|3|5|1|0|2|3|-2|0|0|0|0|'202103'|'202103'|'SB0636_330201000001_'42|''|''|''|''|''|''|''|''|''|''|46209.99|7855.6983|7855.6983|5|0|'1899-12-30 00:00:00'|'1899-12-30 00:00:00'|1|'1899-12-30 00:00:00')",
        // the month emptied
        R"(7|0|0|1|0|1|0|-2|0|0|0|0|'202103'|'202103'|'SB0636_330201000001_'42|''|''|''|''|''|''|''|''|''|''|0|0|0|5|0|'1899-12-30 00:00:00'|'1899-12-30 00:00:00'|1|'1899-12-30 00:00:00')",
    };
    std::vector<std::string> stored;
    save("INSERT", 1000);
    stored.push_back(QuotedVersions(*install_));

    install_->Exec("UPDATE ARU_FLSD_XSGZR_SBZB SET SBRS = 9, SBRC = NULL, SRE = 1, YNSE = NULL, YKJSE = 5, "
                   "YINGKJSE = NULL, YBTSE = 3");
    manager_->ReSet();
    save("UPDATE", 1200);
    stored.push_back(QuotedVersions(*install_));

    ASSERT_TRUE(Record());
    install_->Exec("UPDATE ARU_FLSD_XSGZR_SBZB SET SRE = 2, YKJSE = NULL");
    save("UPDATE", 1300);
    stored.push_back(QuotedVersions(*install_));

    install_->Exec("UPDATE ARU_FLSD_XSGZR_SBZB SET SBBZ = 2, SBFKBZ = 3, SRE = 4");
    manager_->ReSet();
    save("UPDATE", 1400);
    stored.push_back(QuotedVersions(*install_));

    install_->Exec("UPDATE ARU_FLSD_XSGZR_SBZB SET SBBZ = 1, SBFKBZ = 0");
    install_->Exec("DELETE FROM ARU_FLSD_XSGZRSDB WHERE WYID IN ('W1', 'W2', 'W3', 'W4')");
    manager_->ReSet();
    IPtr<IStringList> wyids = GetListService()->NewStringList();
    wyids->Add(item->GetWYID());
    ASSERT_EQ(income->DeleteObjects(wyids.get(), nullptr, ""), 0) << income->GetLastError()->GetErrorMsg();
    stored.push_back(QuotedVersions(*install_));

    ASSERT_EQ(stored.size(), expected.size());
    for (size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(stored[i], expected[i]) << "step " << i;
}

}  // namespace
}  // namespace kv::test
