// The business-operation declaration side: assessment information set up
// per agent and period (as the office's answers would leave it), and the
// investors' declaration records, new ones undeclared, their states set
// only by the set-up.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "TestInstallation.h"
#include "f_ARU_SCJY_DeclareSideIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

class ScjyDeclareSide : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = std::make_unique<TTestInstallation>();
        install_->InitHub();
        Agent(7);
        hdxx_ = HDXXManager();
        feed_ = SCJYDecFeedManager();
        ASSERT_TRUE(hdxx_);
        ASSERT_TRUE(feed_);
    }
    void TearDown() override {
        hdxx_ = nullptr;
        feed_ = nullptr;
        install_.reset();
    }
    void Agent(int id) { install_->Hub()->GetKjywrInfo()->SetKJYWRID(id); }
    int SetUp(const std::string& from, const std::string& to, std::initializer_list<const char*> investors,
              int qylx = 1) {
        IPtr<IHDXXQYItem> item = hdxx_->NewHDXXQYItem();
        item->SetJSBS(1);
        item->SetQYLX(qylx);
        item->SetNSQXDM("08");
        item->SetYSSDL(Currency::FromRaw(1000));
        item->SetYYNSSDE(Currency(5000));
        IPtr<IHDXXTZZItems> list = hdxx_->NewHDXXTZZItems();
        for (const char* nsrid : investors) {
            IPtr<IHDXXTZZItem> t = hdxx_->NewHDXXTZZItem();
            t->SetNSRID(nsrid);
            t->SetXM(std::string("投资者") + nsrid);
            t->SetFPBL(Currency::FromRaw(333333));
            list->Add(t.get());
        }
        return HDXXSetUp()->SetUpHDXX(from, to, item.get(), list.get());
    }
    IPtr<ISCJYDeclareInfo> Info(const std::string& nsrid, int bblb = 1, int sbzt = 1) {
        IPtr<ISCJYDeclareInfo> d = feed_->NewDeclareInfo();
        d->SetNSRID(nsrid);
        d->SetSKSSQQ("2021-01-01");
        d->SetSKSSQZ("2021-03-31");
        d->SetBBLB(bblb);
        d->SetSBZT(sbzt);
        return d;
    }
    IPtr<ISCJYDeclareInfos> Infos(std::initializer_list<IPtr<ISCJYDeclareInfo>> list) {
        IPtr<ISCJYDeclareInfos> infos = feed_->NewDeclareInfos();
        for (const auto& d : list) infos->Add(d.get());
        return infos;
    }
    // NSRID:SBZT of the loaded records.
    std::string Loaded(int bblb, const std::string& from = "", const std::string& to = "") {
        IPtr<ISCJYDeclareQueryCondition> c = feed_->NewDeclareQueryCondition();
        c->SetBBLB(bblb);
        c->SetSKSSQQ(from);
        c->SetSKSSQZ(to);
        IPtr<ISCJYDeclareInfos> infos;
        EXPECT_EQ(feed_->LoadDeclareInfos(infos, c.get(), 0), 0);
        std::string out;
        for (int i = 0; infos && i < infos->GetCount(); ++i)
            out += (out.empty() ? "" : ",") + infos->GetDeclareInfo(i)->GetNSRID() + ":" +
                   IntToStr(infos->GetDeclareInfo(i)->GetSBZT());
        return out;
    }

    std::unique_ptr<TTestInstallation> install_;
    IPtr<IHDXXManager> hdxx_;
    IPtr<ISCJYDecFeedManager> feed_;
};

TEST_F(ScjyDeclareSide, TheAssessmentOfAPeriodComesBackWithItsInvestorsInOrder) {
    ASSERT_EQ(SetUp("2021-01-01", "2021-03-31", {"T2", "T1", "T3"}, 3), 0);
    ASSERT_EQ(SetUp("2021-04-01", "2021-06-30", {"T1"}), 0);
    IPtr<IHDXXQYItem> qy;
    ASSERT_EQ(hdxx_->LoadHDXXQYItem("2021-01-01", "2021-03-31", 7, qy), 0);
    EXPECT_EQ(qy->GetQYLX(), 3);
    EXPECT_EQ(qy->GetYSSDL(), Currency::FromRaw(1000));
    IPtr<IHDXXTZZItems> investors;
    ASSERT_EQ(hdxx_->LoadHDXXTZZItems("2021-01-01", "2021-03-31", 7, 1, investors), 0);
    ASSERT_EQ(investors->GetCount(), 3);
    EXPECT_EQ(investors->GetHDXXTZZItem(0)->GetNSRID(), "T2");
    EXPECT_EQ(investors->FindByNSRID("T3")->GetFPBL(), Currency::FromRaw(333333));
    EXPECT_EQ(investors->FindByNSRID("T9"), nullptr);
    std::string from, to;
    hdxx_->GetDefaultSKSSQ(7, from, to);
    EXPECT_EQ(from + ".." + to, "2021-04-01..2021-06-30");
    // Set up again, the period's investors are replaced.
    ASSERT_EQ(SetUp("2021-01-01", "2021-03-31", {"T1"}), 0);
    ASSERT_EQ(hdxx_->LoadHDXXTZZItems("2021-01-01", "2021-03-31", 7, 1, investors), 0);
    EXPECT_EQ(investors->GetCount(), 1);
}

TEST_F(ScjyDeclareSide, AMissingOrInvalidAssessmentIsReported) {
    IPtr<IHDXXQYItem> qy;
    EXPECT_EQ(hdxx_->LoadHDXXQYItem("2021-01-01", "2021-03-31", 7, qy), -1);
    EXPECT_EQ(hdxx_->GetLastError()->GetErrorMsg(), "未获取到2021-01-01至2021-03-31的核定信息，请在线登录后重试。");
    for (auto [from, to] : {std::pair{"2021-13-01", "2021-12-31"}, std::pair{"2021-04-01", "2021-03-31"}})
        EXPECT_EQ(SetUp(from, to, {"T1"}), -1) << from;
    EXPECT_EQ(install_->Count("ARU_SCJY_HDXX_QYXX"), 0);
}

TEST_F(ScjyDeclareSide, FlagsBelongToTheAgent) {
    EXPECT_EQ(hdxx_->GetHalfLevyFlag(), 0);
    ASSERT_EQ(HDXXSetUp()->SetUpHalfLevyFlag(1), 0);
    EXPECT_EQ(hdxx_->GetHalfLevyFlag(), 1);
    ASSERT_EQ(SetUp("2021-01-01", "2021-12-31", {"T1"}), 0);
    EXPECT_FALSE(hdxx_->HasValidQyxtzxx("2021-06-30"));
    ASSERT_EQ(HDXXSetUp()->SetUpQyxtzxx("2021-01-01", "2021-12-31", true), 0);
    EXPECT_TRUE(hdxx_->HasValidQyxtzxx("2021-06-30"));
    EXPECT_FALSE(hdxx_->HasValidQyxtzxx("2022-01-31"));
    EXPECT_EQ(HDXXSetUp()->SetUpQyxtzxx("2022-01-01", "2022-12-31", true), -1);
    Agent(8);
    EXPECT_EQ(hdxx_->GetHalfLevyFlag(), 0);
    EXPECT_FALSE(hdxx_->HasValidQyxtzxx("2021-06-30"));
}

TEST_F(ScjyDeclareSide, NewRecordsAreUndeclaredWhateverStateTheyCarry) {
    ASSERT_EQ(feed_->InsertDeclareInfos(Infos({Info("T1", 1, 4), Info("T2", 2)}).get()), 0);
    EXPECT_EQ(Loaded(1), "T1:1");
    EXPECT_EQ(Loaded(0), "T1:1,T2:1");
    EXPECT_EQ(install_->Value("SELECT SFCF || '/' || SBCS FROM ARU_SCJY_SBZB WHERE NSRID='T1'"), "0/1");
}

TEST_F(ScjyDeclareSide, ARecordAlreadyKeptFailsTheWholeInsert) {
    ASSERT_EQ(feed_->InsertDeclareInfos(Infos({Info("T1")}).get()), 0);
    EXPECT_EQ(feed_->InsertDeclareInfos(Infos({Info("T2"), Info("T1")}).get()), -1);
    EXPECT_EQ(feed_->GetLastError()->GetErrorMsg(), "保存申报记录失败。");
    EXPECT_EQ(Loaded(1), "T1:1");
}

TEST_F(ScjyDeclareSide, ARecordWithoutAPersonFailsTheInsertBeforeAnyIsWritten) {
    EXPECT_EQ(feed_->InsertDeclareInfos(Infos({Info("T1"), Info(""), Info("T2")}).get()), -1);
    EXPECT_EQ(feed_->GetLastError()->GetErrorMsg(), "申报记录缺少纳税人ID。");
    EXPECT_EQ(Loaded(1), "");
}

TEST_F(ScjyDeclareSide, TheSetUpSetsDeclaredStatesOnly) {
    struct TCase {
        int sbzt;
        int result;
    };
    for (const TCase& c : {TCase{2, 0}, TCase{4, 0}, TCase{1, 0}, TCase{3, -1}, TCase{0, -1}}) {
        IPtr<ISCJYDeclareInfo> d = Info("T1", 1, c.sbzt);
        d->SetSBXH("SB-1");
        EXPECT_EQ(feed_->SetUpDeclareState(d.get()), c.result) << c.sbzt;
        if (c.result == 0) { EXPECT_EQ(Loaded(1), "T1:" + IntToStr(c.sbzt)); }
    }
    EXPECT_EQ(install_->Value("SELECT SBXH FROM ARU_SCJY_SBZB"), "SB-1");
}

TEST_F(ScjyDeclareSide, RecordsAreFoundByPeriodAndRemoved) {
    ASSERT_EQ(feed_->InsertDeclareInfos(Infos({Info("T1"), Info("T2")}).get()), 0);
    EXPECT_EQ(Loaded(1, "2021-01-01", "2021-03-31"), "T1:1,T2:1");
    EXPECT_EQ(Loaded(1, "2021-04-01", "2021-06-30"), "");
    ASSERT_EQ(feed_->DeleteDeclareInfos(Infos({Info("T1")}).get()), 0);
    EXPECT_EQ(Loaded(1), "T2:1");
    Agent(8);
    EXPECT_EQ(Loaded(1), "");
}

// Who has a record, as a save asks it: the same persons as the records
// loaded for the condition (kind, period, agent), each once.
TEST_F(ScjyDeclareSide, TheDeclaredPersonsAreThoseOfTheLoadedRecords) {
    IPtr<ISCJYDeclareInfo> later = Info("T3");
    later->SetSKSSQQ("2021-04-01");
    later->SetSKSSQZ("2021-06-30");
    ASSERT_EQ(feed_->InsertDeclareInfos(Infos({Info("T1"), Info("T2", 2), later, Info("T'4")}).get()), 0);
    IPtr<ISCJYDeclareInfo> secondQuarter = Info("T1");
    secondQuarter->SetSKSSQQ("2021-04-01");
    secondQuarter->SetSKSSQZ("2021-06-30");
    ASSERT_EQ(feed_->InsertDeclareInfos(Infos({secondQuarter}).get()), 0);
    const auto declared = [&](int bblb, const std::string& from, const std::string& to) {
        IPtr<ISCJYDeclareQueryCondition> c = feed_->NewDeclareQueryCondition();
        c->SetBBLB(bblb);
        c->SetSKSSQQ(from);
        c->SetSKSSQZ(to);
        IPtr<IStringList> nsrids;
        EXPECT_EQ(feed_->LoadDeclaredNSRIDs(nsrids, c.get()), 0);
        std::set<std::string> out;
        for (int i = 0; nsrids && i < nsrids->Count(); ++i) EXPECT_TRUE(out.insert(nsrids->Get(i)).second);
        return out;
    };
    struct TCase {
        int bblb;
        const char *from, *to;
        std::set<std::string> persons;
    };
    for (const TCase& c : {TCase{1, "2021-01-01", "2021-03-31", {"T1", "T'4"}},
                           TCase{2, "2021-01-01", "2021-03-31", {"T2"}},
                           TCase{0, "2021-01-01", "2021-03-31", {"T1", "T2", "T'4"}},
                           TCase{1, "2021-04-01", "2021-06-30", {"T1", "T3"}},
                           TCase{1, "", "", {"T1", "T3", "T'4"}},
                           TCase{1, "2021-07-01", "2021-09-30", {}}})
        EXPECT_EQ(declared(c.bblb, c.from, c.to), c.persons) << c.bblb << " " << c.from;
    Agent(8);
    EXPECT_TRUE(declared(0, "", "").empty());
}

TEST_F(ScjyDeclareSide, KindsAndTypesHaveDisplayNames) {
    struct TCase {
        int code;
        const char* kind;
        const char* type;
    };
    for (const TCase& c : {TCase{0, "", "正常申报"}, TCase{1, "经营所得个人所得税月（季）度申报", "更正申报"},
                           TCase{2, "经营所得个人所得税年度申报", ""}}) {
        std::string kind, type;
        feed_->GetReportKindName(c.code, kind);
        feed_->GetDeclareTypeName(c.code, type);
        EXPECT_EQ(kind, c.kind) << c.code;
        EXPECT_EQ(type, c.type) << c.code;
    }
}

}  // namespace
}  // namespace kv::test
