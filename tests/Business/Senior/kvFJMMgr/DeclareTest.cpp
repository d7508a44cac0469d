// The FJM declaration sub-table and the declaration side over a scratch
// installation: rows read, inserted, updated or deleted and saved in lists
// (also inside a caller's transaction); the month's current record (its
// first return stored when it has none), every month's, the normal return
// behind an amendment, a save, the month's summary over both income tables
// and the persons of a month.
#include <algorithm>
#include <memory>
#include <regex>

#include "FJMStandIns.h"
#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FJM_DeclareImpl.h"
#include "f_CodeDictIntf.h"

namespace kv::test {
namespace {

class FJMDeclare : public FJMTest {
protected:
    void SetUp() override {
        FJMTest::SetUp();
        sbcb_ = ARU_FJM_SBCBManager();
        ASSERT_TRUE(sbcb_);
    }
    void TearDown() override {
        sbcb_ = nullptr;
        FJMTest::TearDown();
    }
    IPtr<IARU_FJM_SBCBItem> Row(const std::string& sdxm, int sbrc, const char* sre) {
        IPtr<IARU_FJM_SBCBItem> row;
        EXPECT_EQ(sbcb_->GetSBCBItem(row, "202103", sdxm), 0);
        row->SetSBRC(sbrc);
        row->SetSBRS(sbrc);
        row->SetSRE(Money(sre));
        row->SetYNSE(Currency(10));
        row->SetYINGKJSE(Currency(8));
        row->SetYKJSE(Currency(1));
        row->SetYBTSE(Currency(7));
        row->SetMSSD(Currency(3));
        return row;
    }
    std::string Table() {
        return install_->Value(
            "SELECT group_concat(r, ' ') FROM (SELECT SDXM || ':' || SBRC || ':' || printf('%.2f', SRE) AS r "
            "FROM ARU_FJM_SBCB ORDER BY SDXM)");
    }

    IPtr<IARU_FJM_SBCBManager> sbcb_;
};

TEST_F(FJMDeclare, AMonthWithoutARowGivesZerosOfThatMonth) {
    IPtr<IARU_FJM_SBCBItem> row;
    ASSERT_EQ(sbcb_->GetSBCBItem(row, "202102", "0114"), 0);
    EXPECT_EQ(row->GetKJYWRID(), 7);
    EXPECT_EQ(row->GetKJYF(), "202102");
    EXPECT_EQ(row->GetSBRC(), 0);
    EXPECT_EQ(row->GetSRE(), Currency());
    IPtr<IARU_FJM_SBCBItems> list;
    ASSERT_EQ(sbcb_->GetSBCBItems(list, "202102"), 0);
    EXPECT_FALSE(list);
}

TEST_F(FJMDeclare, AnInsertOfAStoredRowUpdatesItAndAmountsKeepTwoDecimals) {
    ASSERT_EQ(sbcb_->SaveObject(Row("0114", 1, "1234.5678").get(), "SAVETYPE=INSERT", nullptr), 0);
    ASSERT_EQ(sbcb_->SaveObject(Row("0114", 2, "20").get(), "SAVETYPE=INSERT", nullptr), 0);
    EXPECT_EQ(Table(), "0114:2:20.00");
    ASSERT_EQ(sbcb_->SaveObject(Row("0114", 1, "1234.5678").get(), "SAVETYPE=UPDATE", nullptr), 0);
    EXPECT_EQ(Table(), "0114:1:1234.57");
    IPtr<IARU_FJM_SBCBItem> back;
    ASSERT_EQ(sbcb_->GetSBCBItem(back, "202103", "0114"), 0);
    EXPECT_EQ(back->GetSRE(), Money("1234.57"));
    EXPECT_EQ(back->GetYINGKJSE(), Currency(8));
    ASSERT_EQ(sbcb_->SaveObject(back.get(), "SAVETYPE=DELETE", nullptr), 0);
    EXPECT_EQ(install_->Count("ARU_FJM_SBCB"), 0);
    EXPECT_EQ(sbcb_->SaveObject(back.get(), "SAVETYPE=MERGE", nullptr), -1);
    EXPECT_EQ(sbcb_->GetLastError()->GetErrorMsg(), "数据保存出错。");
}

TEST_F(FJMDeclare, AListIsSavedAllOrNothing) {
    IPtr<IARU_FJM_SBCBItems> list;
    sbcb_->NewSBCBItems(list);
    EXPECT_EQ(sbcb_->SaveObjects(list.get(), "SAVETYPE=INSERT"), -1);
    list->Add(Row("0114", 1, "10").get());
    list->Add(Row("0102", 1, "20").get());
    ASSERT_EQ(sbcb_->SaveObjects(list.get(), "SAVETYPE=INSERT"), 0);
    EXPECT_EQ(Table(), "0102:1:20.00 0114:1:10.00");
    EXPECT_EQ(list->IndexOf(Row("0102", 9, "1").get()), 1);

    install_->Exec("CREATE TRIGGER refuse BEFORE INSERT ON ARU_FJM_SBCB WHEN NEW.SDXM = '0103' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    IPtr<IARU_FJM_SBCBItems> second;
    sbcb_->NewSBCBItems(second);
    second->Add(Row("0104", 1, "30").get());
    second->Add(Row("0103", 1, "40").get());
    EXPECT_EQ(sbcb_->SaveObjects(second.get(), "SAVETYPE=INSERT"), -1);
    EXPECT_EQ(Table(), "0102:1:20.00 0114:1:10.00");
}

TEST_F(FJMDeclare, ACopyOfARowLeavesTheExemptIncome) {
    IPtr<IARU_FJM_SBCBItem> a = Row("0114", 4, "50"), b;
    sbcb_->NewSBCBItem(b);
    b->SetMSSD(Currency(1));
    b->Assign(a.get());
    EXPECT_EQ(b->GetSRE(), Currency(50));
    EXPECT_EQ(b->GetSBRC(), 4);
    EXPECT_EQ(b->GetMSSD(), Currency(1));
}

TEST_F(FJMDeclare, ADeleteRemovesOnlyThatAgentMonthAndItem) {
    install_->Exec("INSERT INTO ARU_FJM_SBCB (KJYWRID, SDYF, SDXM, SBRC) VALUES (7, '202103', '0114', 1), "
                   "(7, '202103', '0102', 2), (7, '202102', '0114', 3), (8, '202103', '0114', 4)");
    IPtr<IARU_FJM_SBCBItem> row;
    ASSERT_EQ(sbcb_->GetSBCBItem(row, "202103", "0114"), 0);
    EXPECT_EQ(row->GetSBRC(), 1);
    ASSERT_EQ(sbcb_->SaveObject(row.get(), "SAVETYPE=DELETE", nullptr), 0);
    EXPECT_EQ(install_->Value("SELECT group_concat(SBRC, ',') FROM (SELECT SBRC FROM ARU_FJM_SBCB ORDER BY SBRC)"),
              "2,3,4");
}

TEST_F(FJMDeclare, InsideACallersTransactionAListSaveNeitherCommitsNorRollsBack) {
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    ASSERT_TRUE(db->BeginTrans());
    ASSERT_EQ(sbcb_->SaveObject(Row("0114", 1, "10").get(), "SAVETYPE=INSERT", nullptr), 0);
    IPtr<IARU_FJM_SBCBItems> list;
    sbcb_->NewSBCBItems(list);
    list->Add(Row("0102", 1, "20").get());
    ASSERT_EQ(sbcb_->SaveObjects(list.get(), "SAVETYPE=INSERT"), 0);
    EXPECT_EQ(db->TransLevel(), 1) << "the caller's transaction is still open";

    install_->Exec("CREATE TRIGGER refuse BEFORE INSERT ON ARU_FJM_SBCB WHEN NEW.SDXM = '0103' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    IPtr<IARU_FJM_SBCBItems> failing;
    sbcb_->NewSBCBItems(failing);
    failing->Add(Row("0104", 1, "30").get());
    failing->Add(Row("0103", 1, "40").get());
    EXPECT_EQ(sbcb_->SaveObjects(failing.get(), "SAVETYPE=INSERT"), -1);
    EXPECT_EQ(db->TransLevel(), 1);
    IPtr<IARU_FJM_SBCBItems> seen;
    ASSERT_EQ(sbcb_->GetSBCBItems(seen, "202103"), 0);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->GetCount(), 2) << "the caller's rows stay, the failed list's do not";
    ASSERT_TRUE(db->RollbackTrans());
    EXPECT_EQ(install_->Count("ARU_FJM_SBCB"), 0) << "the caller decides";
}

TEST_F(FJMDeclare, AMonthWithoutRowsLeavesTheCallersList) {
    IPtr<IARU_FJM_SBCBItems> list;
    sbcb_->NewSBCBItems(list);
    list->Add(Row("0114", 1, "10").get());
    IARU_FJM_SBCBItems* before = list.get();
    ASSERT_EQ(sbcb_->GetSBCBItems(list, "202001"), 0);
    EXPECT_EQ(list.get(), before);
    EXPECT_EQ(list->GetCount(), 1);
}

// The module's declaration manager as the facade hands it out, with the
// kinds of both income tables listed.
class FJMDeclareManager : public FJMDeclare {
protected:
    void SetUp() override {
        FJMDeclare::SetUp();
        standIns_ = std::make_unique<TFJMStandIns>();
        IPtr<IARU_FJM_CategoryManager> facade = GetFJMCategoryManager();
        ASSERT_TRUE(facade);
        declare_ = Supports<IFJMDeclareManager>(facade->GetDeclareManager().get());
        ASSERT_TRUE(declare_);
    }
    void TearDown() override {
        declare_ = nullptr;
        standIns_.reset();
        FJMDeclare::TearDown();
    }
    std::string Stored(const std::string& columns, const char* sdyf, int sbcs) {
        return install_->Value(Format("SELECT %s FROM ARU_FJM_SBZB WHERE KJYWRID = 7 AND SDYF = '%s' AND SBCS = %d",
                                      {columns, sdyf, sbcs}));
    }
    std::string ErrorText() { return declare_->GetLastError()->GetErrorMsg(); }
    // Records of the month: "SBCS:SBLX:WYSBH" each.
    void Store(const char* sdyf, std::initializer_list<const char*> records, int agent = 7) {
        for (const char* r : records) {
            const std::vector<std::string> f = SplitString(r, ':');
            install_->Exec(Format("INSERT INTO ARU_FJM_SBZB (KJYWRID, SDYF, SBCS, SBLX, WYSBH, MARK) VALUES "
                                  "(%d, '%s', %s, %s, '%s', 0)",
                                  {agent, sdyf, f[0], f[1], f[2]}));
        }
    }

    std::unique_ptr<TFJMStandIns> standIns_;
    IPtr<IFJMDeclareManager> declare_;
};

TEST_F(FJMDeclareManager, AnEmptyMonthGetsItsFirstReturnStoredAsNew) {
    EXPECT_EQ(declare_->GetSDYF(), "202103");
    IPtr<IARU_DeclareInfo> info = declare_->GetDeclareInfo();
    ASSERT_TRUE(info) << ErrorText();
    EXPECT_EQ(info.get(), declare_->GetDeclareInfo().get()) << "the record is kept";
    IPtr<IFJMDeclareInfo> fjm = Supports<IFJMDeclareInfo>(info);
    ASSERT_TRUE(fjm);
    EXPECT_GT(fjm->GetSCSJ().Value, 0.0);
    EXPECT_EQ(info->GetReportCode(), "SB0703");
    EXPECT_EQ(Stored("SBCS||','||ZFBZ||','||SBLX||','||MARK||','||KJYF", "202103", 1),
              "1,-2,0,-1," + GetGlobalSystemBusinessInfo()->GetKJYF());
    const std::string agentCode = GetGlobalKjywrInfo()->GetKJYWRBM();
    EXPECT_TRUE(std::regex_match(info->GetWYSBH(), std::regex("SB0703_" + agentCode + R"(_\d{17}_0_01)")))
        << info->GetWYSBH();
    EXPECT_EQ(ErrorText(), "") << "the missing record is no failure once the first return is stored";
    EXPECT_FALSE(declare_->IsDeclared());
    ASSERT_EQ(declare_->SaveDeclareInfo(info.get()), 0);
    EXPECT_EQ(Stored("MARK", "202103", 1), "0") << "a later save is no longer the first store";
}

TEST_F(FJMDeclareManager, AFailingStoreOfTheFirstReturnGivesNoRecord) {
    install_->Exec("CREATE TRIGGER refuse BEFORE INSERT ON ARU_FJM_SBZB BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_FALSE(declare_->GetDeclareInfo());
    EXPECT_EQ(ErrorText(), "执行数据库操作失败，请联系主管税务机关。");
    EXPECT_EQ(install_->Count("ARU_FJM_SBZB"), 0);
}

TEST_F(FJMDeclareManager, TheHighestCountOfAMonthIsItsRecordAndEveryMonthComesNewestFirst) {
    Store("202103", {"1:0:W1", "2:1:W2"});
    Store("202101", {"1:0:J1"});
    Store("202102", {"1:0:F1"});
    Store("202104", {"1:0:OTHER"}, 8);
    IPtr<IARU_DeclareInfo> march = declare_->LoadData("202103");
    ASSERT_TRUE(march);
    EXPECT_EQ(march->GetWYSBH(), "W2");
    EXPECT_FALSE(declare_->LoadData("202104")) << "another agent's month";
    EXPECT_EQ(ErrorText(), "加载当前所得月份申报记录异常，请联系主管税务机关。");
    IPtr<IItems> all;
    ASSERT_EQ(declare_->LoadData(all), 0);
    std::vector<std::string> months;
    for (int i = 0; i < all->GetCount(); ++i) months.push_back(Supports<IARU_DeclareInfo>(all->GetItem(i))->GetWYSBH());
    EXPECT_EQ(months, (std::vector<std::string>{"W2", "F1", "J1"}));

    IPtr<IARU_DeclareInfo> current = declare_->GetDeclareInfo();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->GetWYSBH(), "W2");
    declare_->SetSDYF("202103");
    EXPECT_EQ(declare_->GetDeclareInfo().get(), current.get()) << "the same month keeps the record";
    declare_->SetSDYF("202101");
    EXPECT_EQ(declare_->GetDeclareInfo()->GetWYSBH(), "J1");
    EXPECT_EQ(declare_->GetSDYF(), "202101") << "the month set stays";
}

TEST_F(FJMDeclareManager, TheNormalReturnBehindAnAmendment) {
    Store("202103", {"1:0:W1", "2:1:W2", "3:1:W3"});
    IPtr<IARU_DeclareInfo> amendment = declare_->LoadData("202103");
    ASSERT_TRUE(amendment);
    IPtr<IARU_DeclareInfo> normal;
    declare_->GetNormalDeclareByAmend(amendment.get(), normal);
    ASSERT_TRUE(normal) << ErrorText();
    EXPECT_EQ(normal->GetWYSBH(), "W1");

    IPtr<IARU_DeclareInfo> none;
    declare_->GetNormalDeclareByAmend(normal.get(), none);
    EXPECT_FALSE(none);
    EXPECT_EQ(ErrorText(), "参数异常：申报记录非更正申报。");
    declare_->GetNormalDeclareByAmend(nullptr, none);
    EXPECT_EQ(ErrorText(), "参数异常：申报记录为空。");
}

TEST_F(FJMDeclareManager, AQuoteIsStoredIntactAndAnotherKindsRecordIsRefused) {
    IPtr<IARU_DeclareInfo> info = declare_->GetDeclareInfo();
    ASSERT_TRUE(info);
    info->SetSBFKXX("O'Brien's return");
    ASSERT_EQ(declare_->SaveDeclareInfo(info.get()), 0) << ErrorText();
    EXPECT_EQ(Stored("SBFKXX", "202103", 1), "O'Brien's return");
    EXPECT_EQ(declare_->LoadData("202103")->GetSBFKXX(), "O'Brien's return");

    IPtr<TARU_DeclareInfo> other = New<TARU_DeclareInfo>();
    EXPECT_EQ(declare_->SaveDeclareInfo(other.get()), -1);
    EXPECT_EQ(ErrorText(), "参数异常，非非居民代扣代缴报表不可保存。");
    // Offline, the tax office cannot be reached.
    EXPECT_EQ(declare_->Declare(info.get(), nullptr), -1);
    EXPECT_EQ(ErrorText(), "当前为离线登录模式，请先在系统右上角点击【登录状态】切换到在线登录模式后再来执行此操作。");
    EXPECT_EQ(declare_->IsDeclaredNextSDYF(info.get()), -1);
}

TEST_F(FJMDeclareManager, TheSummaryCountsAPersonOnceOverBothTables) {
    install_->Exec("INSERT INTO ARU_FJM_LDSDB (KJYWRID, NSRID, SDYF, SDXM, WYID, SRE, YNSE, YINGKJSE, YKJSE, YBTSE) "
                   "VALUES (7, 'P1', '202103', '0114', 'A', 100, 80, 16, 6, 10), "
                   "(7, 'P1', '202102', '0114', 'B', 999, 0, 0, 0, 0), (8, 'P1', '202103', '0114', 'C', 999, 0, 0, 0, 0)");
    install_->Exec("INSERT INTO ARU_FJM_FLDSDB (KJYWRID, NSRID, SDYF, SDXM, WYID, SRE, YNSE, YINGKJSE, YKJSE, YBTSE) "
                   "VALUES (7, 'P1', '202103', '0701', 'D', 50.25, 50.25, 10.05, 0, 10.05)");
    IPtr<IARU_DeclareInfo> info = declare_->GetDeclareInfo();
    ASSERT_TRUE(info);
    IPtr<IErrorInfo> error = NewModuleErrorInfo();
    ASSERT_TRUE(Summarize(info.get(), error.get())) << error->GetErrorMsg();
    EXPECT_EQ(info->GetSBRS(), 1);
    EXPECT_EQ(info->GetSBRC(), 2);
    EXPECT_EQ(info->GetSRE(), Money("150.25"));
    EXPECT_EQ(info->GetYNSE(), Money("130.25"));
    EXPECT_EQ(info->GetYINGKJSE(), Money("26.05"));
    EXPECT_EQ(info->GetYKJSE(), Currency(6));
    EXPECT_EQ(info->GetYBTSE(), Money("20.05"));
    EXPECT_EQ(Stored("SBRS||'/'||SBRC||'/'||SRE||'/'||MARK", "202103", 1), "1/2/150.25/0");
}

TEST_F(FJMDeclareManager, TheSummaryOfAMonthWithoutRowsStoresZeros) {
    IPtr<IARU_DeclareInfo> info = declare_->GetDeclareInfo();
    ASSERT_TRUE(info);
    info->SetSBRS(5);
    info->SetSBRC(9);
    info->SetSRE(Currency(100));
    IPtr<IErrorInfo> error = NewModuleErrorInfo();
    ASSERT_TRUE(Summarize(info.get(), error.get())) << error->GetErrorMsg();
    EXPECT_EQ(info->GetSBRS(), 0);
    EXPECT_EQ(info->GetSBRC(), 0);
    EXPECT_EQ(info->GetSRE(), Currency());
    EXPECT_EQ(Stored("SBRS||'/'||SBRC||'/'||SRE", "202103", 1), "0/0/0");
}

TEST_F(FJMDeclareManager, TheSummaryRefusesWhatIsNoRecordOfTheReturn) {
    IPtr<IErrorInfo> error = NewModuleErrorInfo();
    EXPECT_FALSE(Summarize(nullptr, error.get()));
    EXPECT_EQ(error->GetErrorMsg(), "未指定申报信息。");
    IPtr<TARU_DeclareInfo> other = New<TARU_DeclareInfo>();
    EXPECT_FALSE(Summarize(other.get(), error.get()));
    EXPECT_EQ(error->GetErrorMsg(), "参数异常，不是有效的非居民申报信息。");
    EXPECT_EQ(install_->Count("ARU_FJM_SBZB"), 0);
}

TEST_F(FJMDeclareManager, ThePersonsOfAMonthLeaveOutTheReservedIdentities) {
    IPtr<IZZLXCodeDict> zzlx = GetCodeDictService()->GetZZLXCodeDict();
    ASSERT_TRUE(zzlx);
    install_->Exec(Format("INSERT INTO ARU_FJM_LDSDB (KJYWRID, NSRID, SDYF, SDXM, WYID) VALUES "
                          "(7, 'P1', '202103', '0114', 'A'), (7, '%s', '202103', '0114', 'B'), "
                          "(7, '%s', '202103', '0114', 'C'), (7, '%s', '202103', '0114', 'D'), "
                          "(7, 'P9', '202102', '0114', 'E')",
                          {zzlx->GetSSGSGDZKey(), zzlx->GetNCXYSKey(), zzlx->GetHZSBKey()}));
    install_->Exec("INSERT INTO ARU_FJM_FLDSDB (KJYWRID, NSRID, SDYF, SDXM, WYID) VALUES "
                   "(7, 'P1', '202103', '0701', 'F'), (7, 'P2', '202103', '0701', 'G')");
    IPtr<IStringList> list = GetListService()->NewStringList();
    list->Add("X");
    ASSERT_EQ(declare_->LoadAllNsridListBySDYF("202103", list), 0) << ErrorText();
    std::vector<std::string> ids;
    for (int i = 0; i < list->Count(); ++i) ids.push_back(list->Get(i));
    std::sort(ids.begin() + 1, ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"X", "P1", "P2"})) << "the list is not emptied first";
}

}  // namespace
}  // namespace kv::test
