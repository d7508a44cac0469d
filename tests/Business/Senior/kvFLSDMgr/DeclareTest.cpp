// The declaration record of the classified-income return and its manager
// over a scratch installation: the record's properties, actions and state
// texts, the month's record with its totals, storage, the state questions,
// the summary after a save of rows, the persons of a month and the status
// broadcast another process sees.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>

#include "FLSDTestEnv.h"
#include "DeclareStatusFile.h"
#include "HostApi.h"
#include "f_ARU_FLSD_DeclareManagerImpl.h"
#include "f_ARU_FLSD_MgrImpl.h"
#include "f_ARU_FLSD_MgrIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_IniFiles.h"
#include "f_NamedEvent.h"

namespace kv::test {
namespace {

// ===== The record ===================================================================================

TEST_F(FLSDTest, ADeclarationRecordWithoutInitHasOnlyItsReportKind) {
    IPtr<TARU_FLSD_DeclareInfo> r = New<TARU_FLSD_DeclareInfo>(false);
    EXPECT_EQ(r->GetReportCode(), "SB0702");
    EXPECT_EQ(r->GetSBCS(), 0);
    EXPECT_EQ(r->GetZFBZ(), 0);
    EXPECT_EQ(r->GetSDYF(), "");
    EXPECT_EQ(r->GetWYSBH(), "");
    const std::vector<std::string> order = {
        "WYSBH",  "KJYWRID", "SDYF",   "KJYF",   "SBRS",   "SBRC",   "SBCS",     "SRE",   "YNSE",  "YINGKJSE", "YKJSE",
        "YBTSE",  "SBSJ",    "FKSJ",   "SBLX",   "SBBZ",   "ZFBZ",   "ZFPCH",    "SBFKBZ", "SBFKXX", "KKFKBZ",  "KKFKXX",
        "YZPZXH", "YHDZSPHM", "MD5BM", "SBLSH",  "YBLSH",  "SBXH",   "YSBLSH",   "SYBZ",  "QDSY"};
    std::vector<std::string> props;
    for (int i = 0; i < r->GetPropCount(); ++i) props.push_back(r->GetPropName(i));
    EXPECT_EQ(props, order);
}

TEST_F(FLSDTest, ANewDeclarationRecordIsTheMonthsFirstNormalReturn) {
    IPtr<TARU_FLSD_DeclareInfo> r = New<TARU_FLSD_DeclareInfo>(true);
    EXPECT_EQ(r->GetSBLX(), 0);
    EXPECT_EQ(r->GetSBCS(), 1);
    EXPECT_EQ(r->GetZFBZ(), -2);
    EXPECT_EQ(r->GetSDYF(), "202103");
    EXPECT_EQ(r->GetKJYF(), GetGlobalSystemBusinessInfo()->GetKJYF());
    EXPECT_EQ(r->GetKJYWRID(), 7);
    EXPECT_TRUE(std::regex_match(r->GetWYSBH(), std::regex(std::string("SB0702_") + kAgentCode + "_\\d{17}_0_01")))
        << r->GetWYSBH();
    IPtr<TARU_FLSD_DeclareInfo> amend = TARU_FLSD_DeclareInfo::CreateFor(1, 123);
    EXPECT_EQ(amend->GetSBLX(), 1);
    EXPECT_TRUE(std::regex_match(amend->GetWYSBH(), std::regex(".*_\\d{17}_1_123"))) << amend->GetWYSBH();
}

TEST_F(FLSDTest, TheMarksGiveTheActionsAndTheStateText) {
    struct TCase {
        int SBBZ, SBFKBZ, ZFBZ, KKFKBZ, SBLX;
        TDeclareActions Actions;
        const char* Text;
    };
    const TCase cases[] = {
        {2, 3, -2, 2, 0, {daFeedback, daCancel, daStartAmend}, "申报成功,缴款失败"},
        {2, 3, 0, 0, 0, {daFeedback, daCancel, daPay, daStartAmend}, "申报成功,作废失败"},
        {2, 0, 0, 0, 0, {daFeedback}, "申报待反馈"},
        {0, 0, 0, 0, 1, {daDeclare, daRevokeAmend}, "待申报"},
        {2, 3, -2, 1, 0, {daStartAmend}, "申报成功,缴款成功"},
        {2, 3, 2, 1, 0, {daFeedback}, "作废处理中"},
        {2, 4, -2, 0, 0, {daFeedback}, "申报失败"},
        {-1, 0, -2, 0, 0, {daDeclare}, ""},
    };
    for (const TCase& c : cases) {
        IPtr<TARU_FLSD_DeclareInfo> r = New<TARU_FLSD_DeclareInfo>();
        r->SetSBBZ(c.SBBZ);
        r->SetSBFKBZ(c.SBFKBZ);
        r->SetZFBZ(c.ZFBZ);
        r->SetKKFKBZ(c.KKFKBZ);
        r->SetSBLX(c.SBLX);
        const std::string at = Format("SBBZ %d SBFKBZ %d ZFBZ %d KKFKBZ %d", {c.SBBZ, c.SBFKBZ, c.ZFBZ, c.KKFKBZ});
        EXPECT_EQ(r->GetAllowedActions().Bits, c.Actions.Bits) << at;
        EXPECT_EQ(r->GetStateText(), c.Text) << at;
    }
}

TEST_F(FLSDTest, QDSYAlwaysReadsOne) {
    IPtr<TARU_FLSD_DeclareInfo> r = New<TARU_FLSD_DeclareInfo>();
    r->SetQDSY(0);
    EXPECT_EQ(r->GetQDSY(), 1);
    EXPECT_EQ(r->GetPropAsTextByName("QDSY"), "1");
}

// ===== The manager ==================================================================================

class FLSDDeclare : public FLSDTest {
protected:
    void SetUp() override {
        FLSDTest::SetUp();
        IPtr<IARU_FLSD_CategoryManager> facade = GetFLSDCategoryManager();
        ASSERT_TRUE(facade);
        manager_ = facade->GetDeclareManager();
        ASSERT_TRUE(manager_);
    }
    void Row(const char* wyid, const char* nsrid, const char* sdyf, const char* amounts) {
        install_->Exec(FormatSQL("INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, SDXM, SRE, YNSE, YINGKJSE, "
                              "YKJSE, YBTSE) VALUES (7, %q, %q, %q, '0799', %s)",
                              {wyid, nsrid, sdyf, amounts}));
    }
    void Stored(const char* sdyf, int sbcs, const char* marks) {
        install_->Exec(FormatSQL("INSERT INTO ARU_FLSD_SBZB (KJYWRID, SDYF, SBCS, SBLX, WYSBH, SBBZ, SBFKBZ, KKFKBZ, ZFBZ) "
                              "VALUES (7, %q, %d, 0, %q, %s)",
                              {sdyf, sbcs, Format("W%s_%d", {sdyf, sbcs}), marks}));
    }
    std::string StoredRow(const char* columns, const char* sdyf, int sbcs) {
        return install_->Value(FormatSQL("SELECT %s FROM ARU_FLSD_SBZB WHERE KJYWRID = 7 AND SDYF = %q AND SBCS = %d",
                                      {columns, sdyf, sbcs}));
    }
    std::string ErrorText() { return manager_->GetLastError()->GetErrorMsg(); }

    IPtr<IARU_DeclareManager> manager_;
};

TEST_F(FLSDDeclare, AMonthWithRowsAndNoDeclarationIsStoredAsDue) {
    Row("W1", "P1", "202103", "100.1234, 20, 20.0000, 5, 15");
    Row("W2", "P1", "202103", "200, 40, 40, 0, 40");
    Row("W3", "P2", "202103", "300, 60, 60, 0, 60");
    IPtr<IARU_DeclareInfo> r = manager_->GetDeclareInfo();
    ASSERT_TRUE(r) << ErrorText();
    EXPECT_EQ(r.get(), manager_->GetDeclareInfo().get()) << "the record is kept";
    EXPECT_EQ(r->GetSBBZ(), 1);
    EXPECT_EQ(r->GetSBFKBZ(), 0);
    EXPECT_EQ(r->GetSBCS(), 1);
    EXPECT_EQ(r->GetSBRS(), 2);
    EXPECT_EQ(r->GetSRE().ToShortString(), "600.1234");
    EXPECT_EQ(r->GetYKJSE().ToShortString(), "5");
    EXPECT_EQ(r->GetYBTSE().ToShortString(), "115");
    EXPECT_EQ(StoredRow("SBBZ||','||SBRS||','||SRE||','||QDSY", "202103", 1), "1,2,600.1234,1");
    EXPECT_TRUE(manager_->CanDeclare());
    EXPECT_EQ(manager_->CanDeclare(nullptr, "x"), 0);
    EXPECT_FALSE(manager_->IsDeclared());
}

TEST_F(FLSDDeclare, AMonthWithoutRowsHasNoTotals) {
    IPtr<IARU_DeclareInfo> r = manager_->GetDeclareInfo();
    ASSERT_TRUE(r) << ErrorText();
    EXPECT_EQ(r->GetSBRS(), 0);
    EXPECT_EQ(r->GetSRE().ToShortString(), "0");
    EXPECT_EQ(r->GetSBBZ(), 1);
}

TEST_F(FLSDDeclare, TheLatestStoredCountIsTheMonthsRecord) {
    Stored("202103", 1, "2, 3, 1, -2");
    Stored("202103", 3, "2, 3, 0, -2");
    Row("W1", "P1", "202103", "10, 2, 2, 0, 2");
    IPtr<IARU_DeclareInfo> r = manager_->GetDeclareInfo();
    ASSERT_TRUE(r) << ErrorText();
    EXPECT_EQ(r->GetSBCS(), 3);
    EXPECT_EQ(r->GetWYSBH(), "W202103_3");
    EXPECT_EQ(r->GetSBBZ(), 2) << "a stored declaration keeps its marks";
    EXPECT_EQ(r->GetKKFKBZ(), 0);
    EXPECT_EQ(r->GetSRE().ToShortString(), "10");
    EXPECT_FALSE(manager_->CanDeclare());
    EXPECT_EQ(manager_->CanDeclare(nullptr, "x"), -1);
    EXPECT_TRUE(manager_->IsDeclared());
}

TEST_F(FLSDDeclare, AfterAMonthSwitchTheNewMonthsRecordComes) {
    Row("W1", "P1", "202103", "10, 2, 2, 0, 2");
    ASSERT_TRUE(manager_->GetDeclareInfo());
    const std::string before = StoredRow("WYSBH||SBBZ||SRE", "202103", 1);
    ASSERT_TRUE(GetGlobalSystemBusinessInfo()->SwitchSDYF("202102", nullptr));
    IPtr<IARU_DeclareInfo> r = manager_->GetDeclareInfo();
    ASSERT_TRUE(r) << ErrorText();
    EXPECT_EQ(r->GetSDYF(), "202102");
    EXPECT_EQ(manager_->GetSDYF(), "202102");
    EXPECT_EQ(StoredRow("WYSBH||SBBZ||SRE", "202103", 1), before);
    EXPECT_EQ(install_->Count("ARU_FLSD_SBZB"), 2);
}

TEST_F(FLSDDeclare, LoadDataByConditionGivesOneMonthOrTheLatestOfEach) {
    Stored("202001", 1, "2, 3, 1, -2");
    Stored("202001", 2, "2, 3, 0, -2");
    Stored("202003", 1, "2, 3, 0, -2");
    IPtr<IItems> list;
    ASSERT_EQ(manager_->LoadData(R"({"SDYF":"202003"})", list), 0) << ErrorText();
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(Supports<IARU_DeclareInfo>(list->GetItem(0))->GetWYSBH(), "W202003_1");
    ASSERT_EQ(manager_->LoadData("", list), 0) << ErrorText();
    ASSERT_EQ(list->GetCount(), 2);
    std::set<std::string> latest;
    for (int i = 0; i < 2; ++i) latest.insert(Supports<IARU_DeclareInfo>(list->GetItem(i))->GetWYSBH());
    EXPECT_EQ(latest, (std::set<std::string>{"W202001_2", "W202003_1"}));
    EXPECT_EQ(manager_->LoadData("SDYF=202003", list), -1);
    EXPECT_NE(ErrorText().find("不是有效的JSON对象"), std::string::npos) << ErrorText();
}

TEST_F(FLSDDeclare, AmountsAreStoredWithFourDecimals) {
    IPtr<IARU_DeclareInfo> r = manager_->GetDeclareInfo();
    ASSERT_TRUE(r) << ErrorText();
    r->SetYNSE(Money("1234.5678"));
    r->SetSBFKXX("O'Brien");
    ASSERT_EQ(manager_->SaveDeclareInfo(r.get()), 0) << ErrorText();
    EXPECT_EQ(StoredRow("YNSE||'|'||SBFKXX", "202103", 1), "1234.5678|O'Brien");
    EXPECT_EQ(manager_->LoadData("202103")->GetYNSE().ToShortString(), "1234.5678");
}

TEST_F(FLSDDeclare, ARecordOfAnotherReturnIsNotStored) {
    IPtr<TARU_DeclareInfo> other = New<TARU_DeclareInfo>();
    EXPECT_EQ(manager_->SaveDeclareInfo(other.get()), -1);
    EXPECT_EQ(ErrorText(), "参数异常，非分类所得申报表不可保存。");
    EXPECT_EQ(manager_->SaveDeclareInfo(nullptr), -1);
    EXPECT_EQ(install_->Count("ARU_FLSD_SBZB"), 0);
}

TEST_F(FLSDDeclare, ARecordThatDoesNotAllowFilingIsRefusedBeforeAnythingIsSent) {
    IPtr<IARU_DeclareInfo> r = manager_->GetDeclareInfo();
    r->SetSBBZ(2);
    EXPECT_EQ(manager_->Declare(r.get(), nullptr), -1);
    EXPECT_EQ(ErrorText(), "当前申报记录不可执行申报操作。");
    EXPECT_EQ(manager_->IsDeclaredNextSDYF(r.get()), -1);
}

TEST_F(FLSDDeclare, SummarizeCountsPersonsAndRowsAndKeepsWhatWasWithheld) {
    Row("W1", "P1", "202103", "100.1234, 20.0247, 20.0247, 5, 15.0247");
    Row("W2", "P1", "202103", "200.0001, 40, 40, 0, 40");
    Row("W3", "P2", "202103", "300, 60, 60, 0, 60");
    IPtr<IARU_DeclareInfo> r = manager_->GetDeclareInfo();
    ASSERT_TRUE(r) << ErrorText();
    r->SetYKJSE(Money("7.77"));
    IPtr<IErrorInfo> error = NewModuleErrorInfo();
    ASSERT_TRUE(Summarize(r.get(), error.get())) << error->GetErrorMsg();
    EXPECT_EQ(r->GetSBRS(), 2);
    EXPECT_EQ(r->GetSBRC(), 3);
    EXPECT_EQ(r->GetYKJSE().ToShortString(), "7.77");
    EXPECT_EQ(r->GetSRE().ToShortString(), "600.1235");
    EXPECT_EQ(r->GetYNSE().ToShortString(), "120.0247");
    EXPECT_EQ(StoredRow("SBRC||','||SRE||','||YNSE||','||YKJSE", "202103", 1), "3,600.1235,120.0247,7.77");
    EXPECT_FALSE(Summarize(nullptr, error.get()));
    EXPECT_EQ(error->GetErrorCode(), 1);
    EXPECT_EQ(error->GetErrorMsg(), "未指定申报信息。");
}

TEST_F(FLSDDeclare, SummarizeCountsARowWithoutAPersonAsARowOnlyAndTheMonthsRowsAlone) {
    Row("W1", "P1", "202103", "10, 1, 1, 0, 1");
    Row("W2", "P1", "202103", "20, 2, 2, 0, 2");
    IPtr<IARU_DeclareInfo> r = manager_->GetDeclareInfo();
    ASSERT_TRUE(r) << ErrorText();
    install_->Exec("INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, SDXM, SRE) VALUES "
                   "(7, 'W3', NULL, '202103', '0799', 0), (7, 'W4', '', '202103', '0799', 0), "
                   "(7, 'W5', 'P3', '202104', '0799', 1), (8, 'W6', 'P4', '202103', '0799', 1)");
    IPtr<IErrorInfo> error = NewModuleErrorInfo();
    ASSERT_TRUE(Summarize(r.get(), error.get())) << error->GetErrorMsg();
    EXPECT_EQ(StoredRow("SBRS||','||SBRC||','||SRE", "202103", 1), "2,4,30");
    install_->Exec("DELETE FROM ARU_FLSD_MXB WHERE KJYWRID = 7 AND SDYF = '202103'");
    ASSERT_TRUE(Summarize(r.get(), error.get())) << error->GetErrorMsg();
    EXPECT_EQ(StoredRow("SBRS||','||SBRC||','||SRE", "202103", 1), "0,0,0");
}

TEST_F(FLSDDeclare, ASummaryThatCannotBeStoredLeavesTheRecordAsItWas) {
    IPtr<IARU_DeclareInfo> r = manager_->GetDeclareInfo();
    ASSERT_TRUE(r) << ErrorText();
    Row("W1", "P1", "202103", "10, 2, 2, 0, 2");
    install_->Exec("CREATE TRIGGER NoStore BEFORE INSERT ON ARU_FLSD_SBZB BEGIN SELECT RAISE(ABORT, 'refused'); END");
    IPtr<IErrorInfo> error = NewModuleErrorInfo();
    EXPECT_FALSE(Summarize(r.get(), error.get()));
    EXPECT_EQ(error->GetErrorCode(), 1);
    EXPECT_EQ(error->GetErrorMsg(), "执行数据库操作失败，请联系主管税务机关。");
    EXPECT_EQ(r->GetSBRC(), 0) << "the record keeps its totals";
    EXPECT_EQ(r->GetSRE().ToShortString(), "0");
}

TEST_F(FLSDDeclare, ASummaryThatCannotBeReadFails) {
    IPtr<IARU_DeclareInfo> r = manager_->GetDeclareInfo();
    install_->Exec("DROP TABLE ARU_FLSD_MXB");
    IPtr<IErrorInfo> error = NewModuleErrorInfo();
    EXPECT_FALSE(Summarize(r.get(), error.get()));
    EXPECT_EQ(error->GetErrorMsg(), "执行数据库操作失败，请联系主管税务机关。");
}

// The month's persons, the count on its record and a kind's count are the
// engine's distinct ones: NULL no person, an empty text one, letters of
// another case another, a blob of a person's bytes another, a person of
// several rows once; listed in the order a distinct selection gives them.
TEST_F(FLSDDeclare, TheMonthsPersonsAndTheirCountsAreItsDistinctOnes) {
    IPtr<TARU_FLSD_TaxItemManagerORSD> kind = New<TARU_FLSD_TaxItemManagerORSD>();
    ASSERT_EQ(kind->Init(), 0);
    const std::string code = kind->GetItemCodes().front();
    install_->Exec(FormatSQL(
        "INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, SDXM, SRE) VALUES "
        "(7, 'W1', 'P9', '202103', %q, 1), (7, 'W2', 'P1', '202103', '0101', 1), (7, 'W3', 'P9', '202103', '0101', 1), "
        "(7, 'W4', NULL, '202103', %q, 1), (7, 'W5', '', '202103', %q, 1), (7, 'W6', 'p1', '202103', %q, 1), "
        "(7, 'W7', 'P1', '202103', %q, 1), (7, 'W8', x'5031', '202103', %q, 1), (7, 'W9', 'P2', '202104', %q, 1), "
        "(8, 'W10', 'P7', '202103', %q, 1), (7, 'W11', NULL, '202103', '0101', 1), (7, 'W12', 'P0', '202103', %q, 1)",
        {code, code, code, code, code, code, code, code, code}));
    std::vector<std::string> distinct;
    IPtr<IDBQuery> q = install_->DB()->NewQuery();
    ASSERT_TRUE(q->OpenSQL("SELECT DISTINCT NSRID FROM ARU_FLSD_MXB WHERE KJYWRID = 7 AND SDYF = '202103'"));
    for (; !q->Eof(); q->Next()) distinct.push_back(q->GetFields()->GetField(0)->GetAsString());
    q->Close();
    IPtr<IStringList> list;
    ASSERT_EQ(manager_->LoadAllNsridListBySDYF("202103", list), 0) << ErrorText();
    std::vector<std::string> listed;
    for (int i = 0; i < list->Count(); ++i) listed.push_back(list->Get(i));
    EXPECT_EQ(listed, distinct);
    EXPECT_EQ(listed.size(), 7u);
    const auto count = [&](const std::string& where) {
        return std::stoi(install_->Value("SELECT COUNT(DISTINCT NSRID) FROM ARU_FLSD_MXB WHERE KJYWRID = 7 AND SDYF = "
                                         "'202103'" + where));
    };
    IPtr<IARU_DeclareInfo> r = manager_->LoadData("202103");
    ASSERT_TRUE(r) << ErrorText();
    EXPECT_EQ(r->GetSBRS(), count(""));
    EXPECT_EQ(r->GetSBRS(), 6);
    int persons = -1;
    ASSERT_EQ(kind->GetTotalRS("202103", persons), 0);
    EXPECT_EQ(persons, count(FormatSQL(" AND SDXM = %q", {code})));
    EXPECT_EQ(persons, 6);
}

TEST_F(FLSDDeclare, ThePersonsOfAMonthLeaveTheGroupsOut) {
    IPtr<IZZLXCodeDict> zzlx = GetCodeDictService()->GetZZLXCodeDict();
    const std::string group = zzlx->GetDM50() + "_" + zzlx->GetSSGSGDZJHM();
    const std::string cooperatives = zzlx->GetDM50() + "_" + zzlx->GetNCXYSZJHM();
    Row("W1", "P1", "202103", "1, 0, 0, 0, 0");
    Row("W2", "P1", "202103", "1, 0, 0, 0, 0");
    Row("W3", group.c_str(), "202103", "1, 0, 0, 0, 0");
    Row("W4", cooperatives.c_str(), "202103", "1, 0, 0, 0, 0");
    Row("W5", "P2", "202103", "1, 0, 0, 0, 0");
    Row("W6", "P3", "202102", "1, 0, 0, 0, 0");
    IPtr<IStringList> list;
    ASSERT_EQ(manager_->LoadAllNsridListBySDYF("202103", list), 0) << ErrorText();
    std::set<std::string> ids;
    for (int i = 0; i < list->Count(); ++i) ids.insert(list->Get(i));
    EXPECT_EQ(list->Count(), 2);
    EXPECT_EQ(ids, (std::set<std::string>{"P1", "P2"}));
}

TEST_F(FLSDDeclare, ARefusedOperationIsLogged) {
    IPtr<IARU_DeclareInfo> r = manager_->GetDeclareInfo();
    r->SetWYSBH("W1");
    kvhost::ClearRecentLogLines();
    static_cast<TARU_FLSD_DeclareManager*>(Supports<IBusinessObject>(manager_)->GetObject())
        ->LogRefusedOperation(r.get(), daPay);
    bool found = false;
    for (const std::string& line : kvhost::RecentLogLines())
        found = found || line.find("申报记录：唯一识别号【W1】、申报标志【1】、申报反馈标志【0】、扣款反馈标志【0】、作废标志【-2】"
                                   "不可执行【daPay】操作，当前可操作【daDeclare】") != std::string::npos;
    EXPECT_TRUE(found);
}

// ===== The status broadcast =========================================================================

class FLSDDeclareStatus : public FLSDDeclare {
protected:
    void SetUp() override {
        FLSDDeclare::SetUp();
        info_ = manager_->GetDeclareInfo();
        ASSERT_TRUE(info_) << ErrorText();
    }
    std::vector<nlohmann::json> Broadcasts() { return StatusBroadcasts(*install_, kAgentCode); }
    TNamedEvent Event() { return StatusEvent(*install_); }
    int Save(int sbbz, int sbfkbz, int kkfkbz) {
        info_->SetSBBZ(sbbz);
        info_->SetSBFKBZ(sbfkbz);
        info_->SetKKFKBZ(kkfkbz);
        return manager_->SaveDeclareInfo(info_.get());
    }

    IPtr<IARU_DeclareInfo> info_;
};

TEST_F(FLSDDeclareStatus, AnAcceptedFilingIsBroadcastOnceAsAClassifiedIncomeReturn) {
    ASSERT_EQ(Save(2, 5, 0), 0) << ErrorText();
    EXPECT_TRUE(Broadcasts().empty()) << "a filing in progress is not told";
    ASSERT_TRUE(Event().Create());
    const pid_t waiter = ::fork();
    if (waiter == 0) ::_exit(Event().Wait(60000) ? 0 : 1);
    ASSERT_EQ(Save(2, 3, 0), 0) << ErrorText();
    int status = 0;
    ::waitpid(waiter, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the waiting process saw the event";
    EXPECT_EQ(Event().Sequence(), 1u);

    std::vector<nlohmann::json> sent = Broadcasts();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["ykyj"], "1");
    EXPECT_EQ(sent[0]["bblb"], "2");
    EXPECT_EQ(sent[0]["sdyf"], "202103");
    EXPECT_EQ(sent[0]["batchNumber"], info_->GetWYSBH());
    EXPECT_EQ(sent[0]["sbzt"], "申报成功,待缴款");
    EXPECT_EQ(sent[0]["nsrsbh"], kAgentCode);

    ASSERT_EQ(Save(2, 3, 0), 0);
    EXPECT_EQ(Broadcasts().size(), 1u) << "the same save again tells nothing";
    EXPECT_EQ(Event().Sequence(), 1u);
}

TEST_F(FLSDDeclareStatus, ARecordsFirstSaveTellsNothing) {
    IPtr<TARU_FLSD_DeclareInfo> amend = TARU_FLSD_DeclareInfo::CreateFor(1, 2);
    amend->SetSBBZ(2);
    amend->SetSBFKBZ(3);
    ASSERT_EQ(manager_->SaveDeclareInfo(amend.get()), 0) << ErrorText();
    EXPECT_TRUE(Broadcasts().empty());
    EXPECT_FALSE(Event().Exists());
}

}  // namespace
}  // namespace kv::test
