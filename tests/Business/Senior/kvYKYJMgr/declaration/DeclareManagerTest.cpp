// The YKYJ declaration manager over a scratch installation: the month it
// works on and its current record, saving and loading the rows, the marks of
// the YKYJ record, locking around a filing, the months after and before,
// the persons of a month, the payment answers and the status broadcast that
// another process sees.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>

#include "DeclareTestEnv.h"
#include "DeclareStatusFile.h"
#include "HostApi.h"
#include "TestInstallation.h"
#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_IniFiles.h"
#include "f_NamedEvent.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

// ===== Month and current record ====================================================================

TEST_F(YKYJDeclare, AMonthWithoutARowGetsANewFirstReturnStoredAsNew) {
    manager_->SetSDYF("201910");
    IPtr<IARU_DeclareInfo> info = manager_->GetDeclareInfo();
    ASSERT_TRUE(info) << ErrorText();
    EXPECT_EQ(info.get(), manager_->GetDeclareInfo().get()) << "the record is kept";
    EXPECT_TRUE(Supports<IYKYJDeclareInfo>(info));
    EXPECT_EQ(Stored("SBLX||','||SBCS||','||ZFBZ||','||MARK||','||SBBZ||','||KJYWRID", "201910", 1), "0,1,-2,-1,0,7");
    EXPECT_EQ(Stored("KJYF", "201910", 1), GetGlobalSystemBusinessInfo()->GetKJYF());
    const std::string wysbh = Stored("WYSBH", "201910", 1);
    EXPECT_TRUE(std::regex_match(wysbh, std::regex(std::string("SB0701_") + kAgentCode + R"(_\d{17}_0_01)"))) << wysbh;
    EXPECT_EQ(info->GetWYSBH(), wysbh);
    EXPECT_EQ(info->GetReportCode(), "SB0701");
    EXPECT_FALSE(manager_->IsDeclared());
    // A later save is no longer the first store.
    ASSERT_EQ(manager_->SaveDeclareInfo(info.get()), 0);
    EXPECT_EQ(Stored("MARK", "201910", 1), "0");

    EXPECT_FALSE(manager_->LoadData("201911"));
    EXPECT_EQ(ErrorCode(), 1);
    EXPECT_EQ(ErrorText(), "加载当前所得月份申报记录异常，请联系主管税务机关。");
}

TEST_F(YKYJDeclare, TheMonthSetStaysAndAResetGoesBackToTheBusinessMonth) {
    EXPECT_EQ(manager_->GetSDYF(), "202103");
    manager_->SetSDYF("201910");
    EXPECT_EQ(manager_->GetSDYF(), "201910");
    ASSERT_TRUE(manager_->GetDeclareInfo());
    EXPECT_EQ(manager_->GetDeclareInfo()->GetSDYF(), "201910");

    for (const char* bad : {"2019-10", "201913", "", "abcdef"}) {
        manager_->SetSDYF(bad);
        EXPECT_EQ(manager_->GetSDYF(), "201910") << bad;
        EXPECT_EQ(ErrorText(), Format("所得月份[%s]不是有效的年月。", {bad}));
    }
    manager_->ReSet();
    EXPECT_EQ(manager_->GetSDYF(), "202103");
    EXPECT_EQ(manager_->GetDeclareInfo()->GetSDYF(), "202103");
}

TEST_F(YKYJDeclare, SwitchingMonthsLoadsThatMonthsCurrentRecord) {
    Row("201910", 1, 0, 2, 3);
    Row("201910", 2, 1, 0);
    manager_->SetSDYF("201910");
    ASSERT_TRUE(manager_->GetDeclareInfo());
    EXPECT_EQ(manager_->GetDeclareInfo()->GetSBCS(), 2);
    EXPECT_EQ(install_->Count("ARU_YKYJ_SBZB"), 2) << "no new row for a month that has one";
}

TEST_F(YKYJDeclare, AMonthTheDatabaseCannotReadGetsNoNewRecord) {
    install_->Exec("DROP TABLE ARU_YKYJ_SBZB");
    manager_->SetSDYF("201910");
    EXPECT_FALSE(manager_->GetDeclareInfo());
    EXPECT_EQ(ErrorText(), kDBFailure);
    EXPECT_FALSE(manager_->IsDeclared());
}

TEST_F(YKYJDeclare, BothLoadsTakeTheHighestCountNewestMonthFirst) {
    Row("201909", 1, 0, 2, 3);
    Row("201910", 1, 0, 2, 3);
    Row("201910", 2, 1, 0);
    Row("201911", 1, 0, 0);
    IPtr<IARU_DeclareInfo> current = manager_->LoadData("201910");
    ASSERT_TRUE(current) << ErrorText();
    EXPECT_EQ(current->GetSBCS(), 2);
    EXPECT_EQ(current->GetSBLX(), 1);

    IPtr<IItems> list;
    ASSERT_EQ(manager_->LoadData(list), 0) << ErrorText();
    ASSERT_TRUE(Supports<IARU_DeclareInfos>(list));
    std::vector<std::string> rows;
    for (int i = 0; i < list->GetCount(); ++i) {
        IPtr<IARU_DeclareInfo> r = Supports<IARU_DeclareInfo>(list->GetItem(i));
        rows.push_back(r->GetSDYF() + "/" + IntToStr(r->GetSBCS()));
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"201911/1", "201910/2", "201909/1"}));
    // A given list is emptied first.
    ASSERT_EQ(manager_->LoadData(list), 0);
    EXPECT_EQ(list->GetCount(), 3);
}

TEST_F(YKYJDeclare, EveryValueComesBackAsSaved) {
    IPtr<TYKYJDeclareInfo> r = Row("201910", 1, 0, 2, 3, 6);
    r->SetSBFKXX("申报成功 O'Brien's \"note\"");
    r->SetSRE(Currency::FromRaw(12345678));  // 1234.5678
    r->SetYBTSE(Currency::FromRaw(-5));      // -0.0005
    r->SetSBSJ(EncodeDateTime(2019, 11, 5, 10, 20, 30));
    r->SetSCSJ(EncodeDateTime(2019, 11, 1, 8, 0, 0));
    r->SetSYBZ(1);
    ASSERT_EQ(manager_->SaveDeclareInfo(r.get()), 0) << ErrorText();
    EXPECT_EQ(Stored("SRE", "201910", 1), "1234.5678");

    IPtr<IARU_DeclareInfo> back = manager_->LoadData("201910");
    ASSERT_TRUE(back) << ErrorText();
    for (int i = 0; i < r->GetPropCount(); ++i)
        EXPECT_EQ(back->GetPropAsTextByName(r->GetPropName(i)), r->GetPropAsText(i)) << r->GetPropName(i);
    EXPECT_EQ(back->GetSRE(), r->GetSRE());
    EXPECT_EQ(back->GetYBTSE(), r->GetYBTSE());
}

TEST_F(YKYJDeclare, ARecordOfAnotherKindIsNotSaved) {
    IPtr<TARU_DeclareInfo> other = New<TARU_DeclareInfo>();
    other->SetSDYF("201910");
    for (IARU_DeclareInfo* r : {static_cast<IARU_DeclareInfo*>(other.get()), static_cast<IARU_DeclareInfo*>(nullptr)}) {
        EXPECT_EQ(manager_->SaveDeclareInfo(r), -1);
        EXPECT_EQ(ErrorCode(), 1);
        EXPECT_EQ(ErrorText(), "参数异常，非预扣预缴报表不可保存。");
    }
    EXPECT_EQ(install_->Count("ARU_YKYJ_SBZB"), 0);
    std::string file;
    EXPECT_FALSE(manager_->GenerateQueryFile(other.get(), file, 0));
    EXPECT_EQ(ErrorText(), "参数异常，非预扣预缴报表不可生成查询文件。");
}

TEST_F(YKYJDeclare, TheQueryFileOfAFiledReturnIsWrittenSealed) {
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    IPtr<TYKYJDeclareInfo> filed = Row("201910", 1, 0, 2, 3);
    filed->SetSBLSH("10013302000000123456");
    std::string file;
    ASSERT_TRUE(manager_->GenerateQueryFile(filed.get(), file, 0)) << ErrorText();
    EXPECT_EQ(std::filesystem::path(file).filename(), "10013302000000123456.dat");
    for (const std::string& f : {file, MakeQueryFileName(filed.get())}) {
        ASSERT_TRUE(std::filesystem::exists(f)) << f;
        EXPECT_EQ(LoadStringFromFile(f).find("TaxMLBd"), std::string::npos) << f << " is sealed, not plain";
    }
}

TEST_F(YKYJDeclare, TheTableHoldsThePropertiesOfTheRecordAndTheMark) {
    std::vector<std::string> columns;
    IPtr<IDBQuery> q = install_->DB()->NewQuery();
    ASSERT_TRUE(q->OpenSQL("PRAGMA table_info(ARU_YKYJ_SBZB)"));
    for (; !q->Eof(); q->Next()) columns.push_back(UpperCase(q->GetFields()->FieldByName("name")->GetAsString()));
    std::vector<std::string> expected{"MARK"};
    IPtr<TYKYJDeclareInfo> r = New<TYKYJDeclareInfo>();
    for (int i = 0; i < r->GetPropCount(); ++i) expected.push_back(UpperCase(r->GetPropName(i)));
    std::sort(columns.begin(), columns.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(columns, expected);
}

// ===== The YKYJ record's marks and texts ===========================================================

TEST_F(YKYJDeclare, MarksOfTheYKYJRecordGiveStateAndActions) {
    struct Case {
        int sbbz, sbfkbz, zfbz, kkfkbz;
        const char* state;
        TDeclareActions actions;
    };
    // The base record's table has no return that was never invalidated (ZFBZ -2).
    const Case cases[] = {
        {0, 0, -2, 0, "待申报", {daDeclare}},
        {2, 3, -2, 6, "申报成功,缴款状态不明", {daFeedback, daStartAmend}},
        {2, 3, -2, 0, "申报成功,待缴款", {daFeedback, daCancel, daPay, daStartAmend}},
        {2, 3, -2, 5, "申报成功,缴款处理中", {daFeedback, daStartAmend}},
        {2, 3, -2, 2, "申报成功,缴款失败", {daFeedback, daCancel, daStartAmend}},
        {2, 3, -2, 4, "申报成功,缴款已冻结", {daFeedback, daStartAmend}},
    };
    for (const Case& c : cases) {
        IPtr<TYKYJDeclareInfo> r = New<TYKYJDeclareInfo>();
        r->SetSBBZ(c.sbbz);
        r->SetSBFKBZ(c.sbfkbz);
        r->SetZFBZ(c.zfbz);
        r->SetKKFKBZ(c.kkfkbz);
        EXPECT_EQ(r->GetStateText(), c.state) << c.kkfkbz;
        EXPECT_EQ(r->GetAllowedActions().Bits, c.actions.Bits) << c.kkfkbz;
    }
}

TEST_F(YKYJDeclare, AZeroDeductionReadsAsPaidOnlyForATaxToPay) {
    struct Case {
        int sybz;
        int64_t ybtse;
        const char *stored, *read;
    };
    const Case cases[] = {
        {1, 100000, "缴款成功，扣款金额[0.00]", "缴款成功"},
        {1, 100000, "银行：缴款成功，扣款金额[0.00]。", "银行：缴款成功。"},
        {1, 0, "缴款成功，扣款金额[0.00]", "缴款成功，扣款金额[0.00]"},
        {0, 100000, "缴款成功，扣款金额[0.00]", "缴款成功，扣款金额[0.00]"},
        {1, 100000, "缴款成功，扣款金额[10.00]", "缴款成功，扣款金额[10.00]"},
    };
    for (const Case& c : cases) {
        IPtr<TYKYJDeclareInfo> r = New<TYKYJDeclareInfo>();
        r->SetSYBZ(c.sybz);
        r->SetYBTSE(Currency::FromRaw(c.ybtse));
        r->SetKKFKXX(c.stored);
        EXPECT_EQ(r->GetKKFKXX(), c.read) << c.stored;
    }
}

TEST_F(YKYJDeclare, AnAmendmentRowKeepsItsKindAndCount) {
    manager_->SetSDYF("201910");
    IPtr<TYKYJDeclareInfo> r = New<TYKYJDeclareInfo>("201910", 1, 3);
    EXPECT_EQ(r->GetSBLX(), 1);
    EXPECT_EQ(r->GetSBCS(), 3);
    EXPECT_EQ(r->GetZFBZ(), -2);
    EXPECT_EQ(r->GetKJYF(), FormatDateTime("yyyymm", Now()));
    EXPECT_EQ(r->GetKJYWRID(), kAgent);
    EXPECT_TRUE(std::regex_match(r->GetWYSBH(), std::regex(std::string("SB0701_") + kAgentCode + R"(_\d{17}_1_03)")));
}

// ===== Locking around a filing ====================================================================

TEST_F(YKYJDeclare, ALockMarksTheReturnSentAndAnUnlockMakesItFileableAgain) {
    manager_->SetSDYF("201910");
    IPtr<IARU_DeclareInfo> info = manager_->GetDeclareInfo();
    ASSERT_TRUE(info);
    ASSERT_TRUE(manager_->LockSBB(info.get())) << ErrorText();
    EXPECT_EQ(Stored("SBBZ||','||SBFKBZ||','||SYBZ||','||QDSY", "201910", 1), "2,5,1,1");
    const std::string serial = info->GetYBLSH();
    EXPECT_EQ(Stored("YBLSH", "201910", 1), serial);
    EXPECT_EQ(serial.size(), 36u);
    ASSERT_TRUE(manager_->LockSBB(info.get()));
    EXPECT_NE(info->GetYBLSH(), serial) << "a new serial number at each lock";

    ASSERT_TRUE(manager_->UnLockSBB(info.get())) << ErrorText();
    EXPECT_EQ(info->GetSBSJ().Value, kEmptyDate);
    EXPECT_EQ(Stored("SBBZ||','||SBFKBZ", "201910", 1), "1,0");
    IPtr<IARU_DeclareInfo> back = manager_->LoadData("201910");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetSBSJ().Value, kEmptyDate) << "the empty date, not zero";
}

TEST_F(YKYJDeclare, LockingAnAmendmentLeavesItsCloudMarksAlone) {
    IPtr<TYKYJDeclareInfo> amend = Row("201910", 2, 1, 0);
    ASSERT_TRUE(manager_->LockSBB(amend.get())) << ErrorText();
    EXPECT_EQ(Stored("SBBZ||','||SBFKBZ||','||SYBZ||','||QDSY", "201910", 2), "2,5,0,0");
}

TEST_F(YKYJDeclare, ARevokedRowIsDeletedAndTheEarlierOneIsCurrentAgain) {
    Row("201910", 1, 0, 2, 3);
    IPtr<TYKYJDeclareInfo> amend = Row("201910", 2, 1, 0);
    ASSERT_TRUE(manager_->DeleteDeclareInfo(amend.get())) << ErrorText();
    EXPECT_EQ(install_->Count("ARU_YKYJ_SBZB"), 1);
    EXPECT_EQ(manager_->LoadData("201910")->GetSBCS(), 1);
}

TEST_F(YKYJDeclare, ARefusalIsLoggedWithTheMarksAndTheAllowedActions) {
    kvhost::ClearRecentLogLines();
    IPtr<TYKYJDeclareInfo> r = New<TYKYJDeclareInfo>();
    r->SetWYSBH("SB0701_X_1");
    r->SetSBBZ(2);
    r->SetSBFKBZ(3);
    r->SetKKFKBZ(0);
    r->SetZFBZ(-2);
    manager_->LogRefusedAction(r.get(), daDeclare);
    r->SetSBFKBZ(5);
    r->SetKKFKBZ(1);
    r->SetZFBZ(9);
    manager_->LogRefusedAction(r.get(), daCancel);
    const std::vector<std::string> lines = kvhost::RecentLogLines();
    const auto logged = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(logged("申报记录：唯一识别号【SB0701_X_1】、申报标志【2】、申报反馈标志【3】、扣款反馈标志【0】、作废标志【-2】"
                       "不可执行【daDeclare】操作，当前可操作【daFeedback,daCancel,daPay,daStartAmend】"));
    EXPECT_TRUE(logged("不可执行【daCancel】操作，当前可操作【daNull】"));
}

// ===== Other months =================================================================================

TEST_F(YKYJDeclare, TheNextMonthCountsWhenSentOrAmended) {
    IPtr<TYKYJDeclareInfo> october = Row("201910", 1, 0, 2, 3);
    EXPECT_EQ(manager_->IsDeclaredNextSDYF(october.get()), 0);
    EXPECT_EQ(ErrorText(), "") << "the missing month leaves no error";
    IPtr<TYKYJDeclareInfo> november = Row("201911", 1, 0, 0);
    EXPECT_EQ(manager_->IsDeclaredNextSDYF(october.get()), 0);
    november->SetSBBZ(2);
    ASSERT_EQ(manager_->SaveDeclareInfo(november.get()), 0);
    EXPECT_EQ(manager_->IsDeclaredNextSDYF(october.get()), 1);
    Row("201911", 2, 1, 0);
    EXPECT_EQ(manager_->IsDeclaredNextSDYF(october.get()), 1) << "an amendment under way";
}

TEST_F(YKYJDeclare, DecemberNeedsNoDatabaseAndAFailingOneIsNoAnswer) {
    install_->Exec("DROP TABLE ARU_YKYJ_SBZB");
    IPtr<TYKYJDeclareInfo> december = New<TYKYJDeclareInfo>();
    december->SetSDYF("201912");
    EXPECT_EQ(manager_->IsDeclaredNextSDYF(december.get()), 0);
    december->SetSDYF("201910");
    EXPECT_EQ(manager_->IsDeclaredNextSDYF(december.get()), -1);
    EXPECT_EQ(ErrorText(), kDBFailure);
    EXPECT_EQ(manager_->IsDeclaredNextSDYF(nullptr), -1);
    EXPECT_EQ(ErrorCode(), 1000001);
    EXPECT_EQ(ErrorText().rfind("[TYKYJDeclareManager.IsDeclaredNextSDYF]", 0), 0u) << ErrorText();
}

TEST_F(YKYJDeclare, AnAmendmentFindsTheNormalReturnBelowIt) {
    Row("201910", 1, 0, 2, 3);
    Row("201910", 2, 1, 2, 3);
    IPtr<TYKYJDeclareInfo> latest = Row("201910", 3, 1, 0);
    Row("201909", 1, 0, 2, 3);
    IPtr<IARU_DeclareInfo> normal;
    manager_->GetNormalDeclareByAmend(latest.get(), normal);
    ASSERT_TRUE(normal) << ErrorText();
    EXPECT_EQ(normal->GetSDYF() + "/" + IntToStr(normal->GetSBCS()), "201910/1");

    struct Case {
        IARU_DeclareInfo* record;
        const char* error;
    };
    IPtr<TYKYJDeclareInfo> first = Row("201908", 1, 1, 0);
    for (const Case& c : {Case{nullptr, "参数异常：申报记录为空。"}, Case{normal.get(), "参数异常：申报记录非更正申报。"},
                          Case{first.get(), ""}}) {
        IPtr<IARU_DeclareInfo> none;
        manager_->GetLastError()->Clear();
        manager_->GetNormalDeclareByAmend(c.record, none);
        EXPECT_FALSE(none);
        EXPECT_EQ(ErrorText(), c.error);
    }
}

// ===== The persons of a month =======================================================================

TEST_F(YKYJDeclare, ThePersonsOfAMonthAreListedOnceWithoutPlaceholders) {
    const std::string placeholder = GetCodeDictService()->GetZZLXCodeDict()->GetHZSBKey();
    install_->Exec("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, SDYF, SDXM, QSRQ, ZZRQ) VALUES "
                   "(7, 'P1', '201910', '0101', '2019-10-01', '2019-10-31'),"
                   "(7, 'P2', '201910', '0101', '2019-10-01', '2019-10-31'),"
                   "(7, 'P9', '201909', '0101', '2019-09-01', '2019-09-30'),"
                   "(8, 'Q1', '201910', '0101', '2019-10-01', '2019-10-31')");
    install_->Exec("INSERT INTO ARU_YKYJ_FGZXJB (KJYWRID, NSRID, SDYF, SDXM, WYID) VALUES "
                   "(7, 'P1', '201910', '0401', 'W1'), (7, 'P3', '201910', '0401', 'W2')");
    install_->Exec(Format("INSERT INTO ARU_YKYJ_QNJMXB (KJYWRID, NSRID, SDYF, SDXM) VALUES (7, 'P3', '201910', '0103'),"
                          "(7, '%s', '201910', '0103')",
                          {placeholder}));
    install_->Exec("INSERT INTO ARU_YKYJ_SSDYXSYYLJMXB (KJYWRID, NSRID, SDYF, SDXM) VALUES (7, 'P4', '201910', '0114')");
    IPtr<IStringList> list;
    ASSERT_EQ(manager_->LoadAllNsridListBySDYF("201910", list), 0) << ErrorText();
    ASSERT_TRUE(list);
    std::vector<std::string> ids;
    for (int i = 0; i < list->Count(); ++i) ids.push_back(list->Get(i));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"P1", "P2", "P3", "P4"}));

    install_->Exec("DROP TABLE ARU_YKYJ_NTBCMXB");
    EXPECT_EQ(manager_->LoadAllNsridListBySDYF("201910", list), -1);
    EXPECT_EQ(ErrorCode(), 1000002);
    EXPECT_EQ(ErrorText(), kDBFailure);
}

// ===== Payment answers ==============================================================================

TEST_F(YKYJDeclare, ThePaymentMarkGoesIntoTheStoredPaymentRowAsItsAnswerCode) {
    IPtr<TYKYJDeclareInfo> r = Row("201910", 1, 0, 2, 3);
    install_->Exec(Format("INSERT INTO JKZB (KJYWRID, WYSBH, KKFHDM, KKFHMC) VALUES (7, '%s', 'x', '旧的说明')",
                          {r->GetWYSBH()}));
    for (auto [kkfkbz, code] : {std::pair{1, "000"}, std::pair{3, "000"}, std::pair{5, "003"}, std::pair{6, "004"},
                                std::pair{2, "002"}, std::pair{4, "002"}, std::pair{0, ""}}) {
        r->SetKKFKBZ(kkfkbz);
        ASSERT_EQ(manager_->UpdateJKZB(r.get()), 0) << ErrorText();
        EXPECT_EQ(install_->Value("SELECT KKFHDM||'|'||KKFHMC FROM JKZB"), std::string(code) + "|") << kkfkbz;
    }
    // A return without a payment row gets none.
    IPtr<TYKYJDeclareInfo> other = Row("201911", 1, 0, 2, 3, 1);
    ASSERT_EQ(manager_->UpdateJKZB(other.get()), 0);
    EXPECT_EQ(install_->Count("JKZB"), 1);
    install_->Exec("DROP TABLE JKZB");
    EXPECT_EQ(manager_->UpdateJKZB(other.get()), -1);
    EXPECT_EQ(ErrorCode(), 1000002);
}

// ===== Facade and registration ======================================================================

TEST_F(YKYJDeclare, TheFacadeHandsOutOneRegisteredManager) {
    IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
    ASSERT_TRUE(facade);
    IPtr<IYKYJDeclareManager> a = facade->GetDeclareManager();
    ASSERT_TRUE(a);
    EXPECT_EQ(a.get(), facade->GetDeclareManager().get());
    IPtr<IYKYJDeclareManager> created;
    ASSERT_TRUE(GetServiceFactory()->CreateService(kYKYJDeclareManagerClassID.ToString(), IYKYJDeclareManager::IID,
                                                   created.out()));
    EXPECT_NE(created.get(), a.get());
    EXPECT_EQ(created->GetSDYF(), "202103");
}

// ===== The status broadcast =========================================================================

class YKYJDeclareStatus : public YKYJDeclare {
protected:
    void SetUp() override {
        YKYJDeclare::SetUp();
        manager_->SetSDYF("201910");
        info_ = manager_->GetDeclareInfo();
        ASSERT_TRUE(info_) << ErrorText();
    }
    std::string StatusFile() { return install_->File("Common/dkdjinfo.ini"); }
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

TEST_F(YKYJDeclareStatus, TheFirstStoreAndAFilingInProgressBroadcastNothing) {
    EXPECT_TRUE(Broadcasts().empty()) << "the new record had no stored row";
    ASSERT_EQ(Save(2, 5, 0), 0) << ErrorText();
    EXPECT_TRUE(Broadcasts().empty());
    EXPECT_FALSE(Event().Exists());
}

TEST_F(YKYJDeclareStatus, ASuccessfulFilingIsBroadcastOnceAndEachPaymentChangeAgain) {
    ASSERT_EQ(Save(2, 5, 0), 0) << ErrorText();
    info_->SetSBSJ(EncodeDateTime(2019, 11, 5, 9, 30, 15));
    ASSERT_TRUE(Event().Create());
    // Another process waits for the event while the return is saved as filed.
    const pid_t waiter = ::fork();
    if (waiter == 0) ::_exit(Event().Wait(60000) ? 0 : 1);
    ASSERT_EQ(Save(2, 3, 0), 0) << ErrorText();
    int status = 0;
    ::waitpid(waiter, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the waiting process saw the event";

    std::vector<nlohmann::json> sent = Broadcasts();
    ASSERT_EQ(sent.size(), 1u);
    IPtr<IStringList> addresses = GetListService()->NewStringList();
    GetGlobalPlatformManager()->GetAdapterAddresses(addresses.get());
    const nlohmann::json expected = {
        {"nsrsbh", kAgentCode},
        {"sdyf", "201910"},
        {"kjdhdbh", GetGlobalSubAppInfo()->GetVersion()},
        {"batchNumber", info_->GetWYSBH()},
        {"sbzt", "申报成功,待缴款"},
        {"env", GetGlobalSubAppInfo()->GetDKDJPath()},
        {"sbsj", "2019-11-05 09:30:15"},
        {"isxsb", "0"},
        {"rysl", IntToStr(GetTaxNsrManager()->GetEmployeeNsrItems()->GetCount())},
        {"mac", addresses->Count() ? addresses->Get(0) : std::string()},
        {"sblx", "0"},
        {"ykyj", "1"},
        {"bblb", "1"},
    };
    EXPECT_EQ(sent[0], expected);

    // Saved again unchanged: nothing; a changed payment mark: once more.
    ASSERT_TRUE(Event().Reset());
    ASSERT_EQ(Save(2, 3, 0), 0);
    EXPECT_EQ(Broadcasts().size(), 1u);
    EXPECT_FALSE(Event().IsSignalled());
    install_->SetPlatformValue("XSBStart", "1");
    ASSERT_EQ(Save(2, 3, 1), 0);
    sent = Broadcasts();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["sbzt"], "申报成功,缴款成功");
    EXPECT_EQ(sent[1]["isxsb"], "1");
    EXPECT_TRUE(Event().IsSignalled());
    EXPECT_EQ(Event().Sequence(), 2u);
}

TEST_F(YKYJDeclareStatus, AStatusFileThatCannotBeWrittenStopsTheSave) {
    ASSERT_EQ(Save(2, 5, 0), 0) << ErrorText();
    std::filesystem::create_directories(StatusFile());  // a folder where the file belongs
    EXPECT_EQ(Save(2, 3, 0), -1);
    EXPECT_EQ(ErrorCode(), 1000001);
    EXPECT_EQ(ErrorText().rfind("[TYKYJDeclareManager.SaveDeclareInfo]", 0), 0u) << ErrorText();
    EXPECT_EQ(Stored("SBBZ||','||SBFKBZ", "201910", 1), "2,5") << "the row stays as it was";
}

}  // namespace
}  // namespace kv::test
