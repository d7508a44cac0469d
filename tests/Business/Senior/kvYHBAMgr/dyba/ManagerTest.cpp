// The filing manager's heads: saving a list with its report file, deleting
// a head with its rows in one level, loading by condition, filing numbers
// and the small objects the views ask for.
#include <regex>

#include "YHBATestEnv.h"
#include "f_ARU_YHBA_DYBAItem.h"
#include "f_ARU_YHBA_DYBAManager.h"
#include "f_SysUtils.h"

namespace kv::test {
namespace {

constexpr const char* kInsert = "SAVETYPE=INSERT;";

class DYBAManager : public YHBATest {
protected:
    void SetUp() override {
        YHBATest::SetUp();
        StoredStaff();
        manager_ = ARU_YHBA_DYBAManager();
        ASSERT_TRUE(manager_);
    }
    void TearDown() override {
        manager_ = nullptr;
        YHBATest::TearDown();
    }
    IPtr<IARU_YHBA_DYBADeclareItem> Head(const char* balb, const std::string& wyid) {
        IPtr<IARU_YHBA_DYBADeclareItem> head;
        manager_->GetItemManager(balb)->NewDeclareInfo(head);
        EXPECT_TRUE(head);
        head->SetWYID(wyid);
        return head;
    }
    IPtr<IARU_YHBA_DYBADeclareItems> List(std::initializer_list<IPtr<IARU_YHBA_DYBADeclareItem>> heads) {
        return HeadList(*manager_, heads);
    }
    // The report file the last save left, read and removed.
    std::string Report() {
        IPtr<IErrorInfo> e = manager_->GetLastError();
        EXPECT_EQ(e->GetErrorCode(), 2) << e->GetErrorMsg();
        const std::string text = GbkToUtf8(LoadStringFromFile(e->GetErrorMsg()));
        std::remove(e->GetErrorMsg().c_str());
        return text;
    }
    std::vector<std::string> Loaded(const std::string& sdyf, const std::string& wyid, const std::string& babh,
                                    const std::string& balb = "") {
        IPtr<IARU_YHBA_DYBAQueryCondition> c = manager_->NewQueryCondition();
        c->SetSDYF(sdyf);
        c->SetWYID(wyid);
        c->SetBABH(babh);
        c->SetBALB(balb);
        IPtr<IARU_YHBA_DYBADeclareItems> heads;
        EXPECT_EQ(manager_->LoadObjects(heads, c.get(), nullptr), 0);
        std::vector<std::string> out;
        for (int i = 0; heads && i < heads->GetCount(); ++i) out.push_back(heads->GetDeclareItem(i)->GetWYID());
        return out;
    }

    IPtr<IARU_YHBA_DYBAManager> manager_;
};

TEST_F(DYBAManager, ASavedListReportsItsCounts) {
    EXPECT_EQ(manager_->SaveObjects(List({Head("DYBA01", "W1"), Head("DYBA03", "W2")}).get(), kInsert, nullptr), 0);
    EXPECT_EQ(Report(), "共处理2条记录，其中：新增成功2条。\r\n");
    EXPECT_EQ(install_->Count("ARU_DYBA_FSSGSSBB") + install_->Count("ARU_DYBA_JSRGSBB"), 2);

    EXPECT_EQ(manager_->SaveObjects(List({}).get(), kInsert, nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "没有可处理的数据。");

    IPtr<IARU_YHBA_DYBADeclareItem> unknown = Head("DYBA02", "W3");
    unknown->SetBALB("DYBA09");
    EXPECT_EQ(manager_->SaveObjects(List({Head("DYBA02", "W4"), unknown}).get(), "SAVETYPE=UPDATE;", nullptr), 1);
    EXPECT_EQ(Report(), "共处理2条记录，其中：更新成功1条。\r\n更新失败1条。\r\n");
}

TEST_F(DYBAManager, AHeadIsStoredWithAllItsColumns) {
    IPtr<IARU_YHBA_DYBAJSRGDeclareInfo> jsrg = Supports<IARU_YHBA_DYBAJSRGDeclareInfo>(Head("DYBA03", "W1"));
    jsrg->SetPGJ(Amount("1234.5"));
    jsrg->SetJSCGMC("一种'专利'");
    jsrg->SetNSRS(3);
    ASSERT_EQ(manager_->SaveObjects(List({jsrg}).get(), kInsert, nullptr), 0);
    EXPECT_EQ(install_->Value("SELECT PGJ || '/' || SJRS || '/' || JSCGMC FROM ARU_DYBA_JSRGSBB"), "1234.5/3/一种'专利'");
    EXPECT_EQ(install_->Value("SELECT SBSJ || '|' || FKSJ FROM ARU_DYBA_JSRGSBB"),
              "1899-12-30 00:00:00|1899-12-30 00:00:00");
    IPtr<IARU_YHBA_DYBAQueryCondition> c = manager_->NewQueryCondition();
    IPtr<IARU_YHBA_DYBADeclareItems> heads;
    ASSERT_EQ(manager_->LoadObjects(heads, c.get(), nullptr), 0);
    ASSERT_EQ(heads->GetCount(), 1);
    IPtr<IARU_YHBA_DYBAJSRGDeclareInfo> loaded = Supports<IARU_YHBA_DYBAJSRGDeclareInfo>(heads->GetDeclareItem(0));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetPGJ().ToShortString(), "1234.5");
    EXPECT_EQ(loaded->GetWYSBH(), jsrg->GetWYSBH());
}

TEST_F(DYBAManager, DeletingAHeadTakesItsRowsOrNothing) {
    ASSERT_EQ(manager_->SaveObjects(List({Head("DYBA01", "W1"), Head("DYBA01", "W2")}).get(), kInsert, nullptr), 0);
    for (const char* table : {"ARU_DYBA_FSSGS_GPQQMXB", "ARU_DYBA_FSSGS_XZXGPMXB"})
        for (const char* wyid : {"W1", "W2"})
            install_->Exec(Format("INSERT INTO %s (XH, KJYWRID, WYID, SDYF, NSRID) VALUES (1, 7, '%s', '202402', 'P1')",
                                  {table, wyid}));
    IPtr<IARU_YHBA_DYBADeclareItem> w1 = Head("DYBA01", "W1"), w2 = Head("DYBA01", "W2");
    ASSERT_EQ(manager_->SaveObjects(List({w1}).get(), "SAVETYPE=DELETE;", nullptr), 0);
    EXPECT_EQ(install_->Count("ARU_DYBA_FSSGSSBB"), 1);
    EXPECT_EQ(install_->Count("ARU_DYBA_FSSGS_XZXGPMXB", "WYID = 'W1'"), 0);

    install_->Exec("CREATE TRIGGER keep_rows BEFORE DELETE ON ARU_DYBA_FSSGS_XZXGPMXB BEGIN SELECT RAISE(ABORT, 'kept'); END");
    EXPECT_EQ(manager_->SaveObjects(List({w2}).get(), "SAVETYPE=DELETE;", nullptr), -1);
    EXPECT_EQ(install_->Count("ARU_DYBA_FSSGSSBB", "WYID = 'W2'"), 1);
    EXPECT_EQ(install_->Count("ARU_DYBA_FSSGS_GPQQMXB", "WYID = 'W2'"), 1);
}

TEST_F(DYBAManager, HeadsLoadByTheirCondition) {
    IPtr<IARU_YHBA_DYBADeclareItem> ndbgb = Head("DYBA04", "N1"), ssgs = Head("DYBA02", "S1"),
                                    fssgs = Head("DYBA01", "F1"), old = Head("DYBA01", "F2");
    fssgs->SetDYBABH("DYBA0012345");
    old->SetSDYF("202401");
    ASSERT_EQ(manager_->SaveObjects(List({ndbgb, ssgs, fssgs, old}).get(), kInsert, nullptr), 0);
    install_->Exec("INSERT INTO ARU_DYBA_SSGSSBB (KJYWRID, WYID, SDYF) VALUES (8, 'OTHER', '202402')");
    EXPECT_EQ(Loaded("", "", ""), (std::vector<std::string>{"F1", "F2", "S1", "N1"}));
    EXPECT_EQ(Loaded("202402", "F1", ""), (std::vector<std::string>{"F1"}));
    EXPECT_EQ(Loaded("202401", "F1", ""), (std::vector<std::string>{}));
    EXPECT_EQ(Loaded("", "", "12"), (std::vector<std::string>{"F1"}));
    EXPECT_EQ(Loaded("", "", "", "DYBA02"), (std::vector<std::string>{"S1"}));
    EXPECT_EQ(Loaded("", "", "'; DROP TABLE ARU_DYBA_SSGSSBB; --"), (std::vector<std::string>{}));
    EXPECT_EQ(install_->Count("ARU_DYBA_SSGSSBB"), 2);

    IPtr<IARU_YHBA_DYBADeclareItems> heads;
    EXPECT_EQ(manager_->LoadObjects(heads, nullptr, nullptr), -1);
}

TEST_F(DYBAManager, FilingNumbersCountOnWithinOneTimeStamp) {
    const std::regex form(std::string("SB06GS86_") + kYHBAAgentCode + "_(\\d+)_0_01");
    std::smatch a, b;
    const std::string first = manager_->NewWYSBH(), second = manager_->NewWYSBH();
    ASSERT_TRUE(std::regex_match(first, a, form)) << first;
    ASSERT_TRUE(std::regex_match(second, b, form)) << second;
    EXPECT_GT(StrToInt64Def(b[1].str(), 0), StrToInt64Def(a[1].str(), 0));
    EXPECT_GE(a[1].str().size(), 17u);
    // Numbers drawn within one time stamp follow each other.
    int64_t last = StrToInt64Def(b[1].str(), 0);
    int consecutive = 0;
    for (int i = 0; i < 200; ++i) {
        const std::string next = manager_->NewWYSBH();
        ASSERT_TRUE(std::regex_match(next, a, form)) << next;
        const int64_t n = StrToInt64Def(a[1].str(), 0);
        EXPECT_GT(n, last);
        consecutive += n == last + 1;
        last = n;
    }
    EXPECT_GT(consecutive, 0);
}

TEST_F(DYBAManager, SmallObjectsForTheViews) {
    IPtr<IPrintInfo> print = manager_->NewPrintInfo();
    ASSERT_TRUE(print) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(print->GetMode(), 1);
    EXPECT_TRUE(Supports<IARU_YHBA_DYBAItems>(print->GetData()));
    IPtr<IExportInfo> exportInfo = manager_->NewExportInfo();
    ASSERT_TRUE(exportInfo);
    EXPECT_TRUE(Supports<IARU_YHBA_DYBAItems>(exportInfo->GetItems()));
    EXPECT_TRUE(manager_->NewImportRows());
    EXPECT_EQ(manager_->NewDeclareItems()->GetCount(), 0);
    EXPECT_FALSE(manager_->GetItemManager("DYBA05"));
    for (const char* balb : {"DYBA01", "DYBA02", "DYBA03", "DYBA04"}) EXPECT_TRUE(manager_->GetItemManager(balb)) << balb;
}

TEST_F(DYBAManager, TheWhereTextQuotesItsValues) {
    TARU_YHBA_DYBAQueryCondition c;
    c.SetSDYF("202402");
    c.SetWYID("W'1");
    c.SetBABH("12");
    EXPECT_EQ(TARU_YHBA_DYBAManager::WhereText(c), " AND SDYF = '202402'  AND WYID = 'W''1'  AND DYBABH LIKE '%12%' ");
}

}  // namespace
}  // namespace kv::test
