// The declaration record: marks to actions and state texts, the declaration
// number and the sealed query file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "HostApi.h"
#include "f_ARU_DeclareInfoIntf.h"
#include "f_BaseFuncsIntf.h"

using namespace kv;

namespace {

namespace fs = std::filesystem;

class TYKYJDeclareInfo : public TARU_DeclareInfo {
public:
    TYKYJDeclareInfo() { SetReportCode("YKYJ"); }
};

// A module's record may override a getter; the published property follows.
class TLockedDeclareInfo : public TARU_DeclareInfo {
public:
    int32_t GetSBBZ() const override { return 2; }
};

IPtr<IARU_DeclareInfo> Record(int sbbz, int sbfkbz, int zfbz, int kkfkbz, int sblx = 0) {
    auto r = New<TYKYJDeclareInfo>();
    r->SetSBBZ(sbbz);
    r->SetSBFKBZ(sbfkbz);
    r->SetZFBZ(zfbz);
    r->SetKKFKBZ(kkfkbz);
    r->SetSBLX(sblx);
    return r;
}

bool LogHas(const std::string& text) {
    const auto lines = kvhost::RecentLogLines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST(DeclareInfo, MarksGiveStateAndActions) {
    struct Case {
        int sbbz, sbfkbz, zfbz, kkfkbz, sblx;
        const char* state;
        TDeclareActions actions;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, "待申报", {daDeclare}},
        {1, 0, 0, 0, 1, "待申报", {daDeclare, daRevokeAmend}},
        {2, 0, 0, 0, 0, "申报待反馈", {daFeedback}},
        {2, 3, 9, 0, 0, "申报成功,待缴款", {daFeedback, daCancel, daPay, daStartAmend}},
        {2, 3, 9, 1, 0, "申报成功,缴款成功", {daStartAmend}},
        {2, 3, 9, 3, 0, "申报成功,无需缴款", {daFeedback, daCancel, daStartAmend}},
        {2, 3, 2, 0, 0, "作废处理中", {daFeedback}},
        {2, 3, -1, 1, 0, "作废处理中", {daStartAmend}},
        {2, 3, 1, 0, 0, "申报成功,作废成功", {daFeedback, daCancel, daPay, daStartAmend}},
        {2, 3, 9, 7, 0, "", {daFeedback, daStartAmend}},
        {2, 4, 0, 0, 0, "申报失败", {daFeedback}},
        {0, 4, 0, 0, 0, "申报失败", {daDeclare}},
        {2, 5, 0, 0, 0, "申报处理中", {daFeedback}},
    };
    for (const Case& c : cases) {
        auto r = Record(c.sbbz, c.sbfkbz, c.zfbz, c.kkfkbz, c.sblx);
        const std::string where = Format("SBBZ %d SBFKBZ %d ZFBZ %d KKFKBZ %d SBLX %d",
                                         {c.sbbz, c.sbfkbz, c.zfbz, c.kkfkbz, c.sblx});
        EXPECT_EQ(r->GetStateText(), c.state) << where;
        EXPECT_EQ(r->GetAllowedActions().Bits, c.actions.Bits) << where;
    }
}

TEST(DeclareInfo, PublishedPropertiesGoThroughTheVirtualAccessors) {
    auto r = New<TLockedDeclareInfo>();
    EXPECT_EQ(r->GetPropAsTextByName("SBBZ"), "2");
    EXPECT_EQ(r->GetStateText(), "申报待反馈");

    auto y = New<TYKYJDeclareInfo>();
    y->SetPropAsTextByName("SRE", "1234.5");
    y->SetPropAsTextByName("SBSJ", "2019-02-15 10:20:30");
    EXPECT_EQ(y->GetSRE(), Currency::FromRaw(12345000));
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", y->GetSBSJ()), "2019-02-15 10:20:30");
    EXPECT_EQ(y->GetReportCode(), "YKYJ");
    EXPECT_EQ(New<TARU_DeclareInfo>()->GetReportCode(), "");
}

TEST(DeclareInfo, ListFindsTheDeclarationNumberExactly) {
    auto list = New<TARU_DeclareInfos>();
    for (const char* n : {"YKYJ_1", "ykyj_2", "YKYJ_2"}) {
        auto r = New<TYKYJDeclareInfo>();
        r->SetWYSBH(n);
        list->Add(r.get());
    }
    EXPECT_EQ(list->IndexOfWYSBH("YKYJ_2"), 2);
    EXPECT_EQ(list->IndexOfWYSBH("YKYJ_3"), -1);
    EXPECT_EQ(list->GetDeclareInfo(0)->GetWYSBH(), "YKYJ_1");
    EXPECT_FALSE(list->GetDeclareInfo(3));
}

TEST(DeclareInfo, DeclarationNumberCarriesTimeKindAndCount) {
    const std::regex shape(R"(YKYJ_91110000MA01_\d{17}_1_(\d+))");
    std::smatch m;
    for (auto [sbcs, tail] : {std::pair{3, "03"}, std::pair{12, "12"}, std::pair{123, "123"}}) {
        const std::string n = MakeWYSBH("YKYJ", "91110000MA01", 1, sbcs);
        ASSERT_TRUE(std::regex_match(n, m, shape)) << n;
        EXPECT_EQ(m[1], tail);
    }
}

// ---- the query file -------------------------------------------------------------

class QueryFile : public ::testing::Test {
protected:
    void SetUp() override {
        kvhost::ServiceFactory();
        kvhost::ClearRecentLogLines();
        dir_ = fs::temp_directory_path() / ("kv_queryfile_" + TGUID::NewGUID().ToString());
        fs::create_directories(dir_ / "QueryData");
        hub_ = {(dir_ / "QueryData").string(), "10111100000012345", "0001", "查询文件密钥"};
        SaveStringToFile("<taxML/>", Path("report.xml"));
    }
    void TearDown() override {
        SetQueryFileHubValues(nullptr);
        fs::remove_all(dir_);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
    TQueryFileHubValues hub_;
};

TEST_F(QueryFile, IsSealedUnderTheRecordsName) {
    SetQueryFileHubValues(&hub_);
    auto r = Record(2, 3, 9, 0);
    r->SetSDYF("201902");
    r->SetSBCS(2);
    const std::string target = Path("QueryData/YKYJ_10111100000012345_0001_201902_2.dat");
    EXPECT_EQ(MakeQueryFileName(r.get()), target);

    std::string error;
    ASSERT_EQ(EncryptToQueryFile(r.get(), Path("report.xml"), error, 0), 0) << error;
    EXPECT_EQ(error, "");
    ASSERT_TRUE(GetBaseFuncs()->UnsealFile(target, Path("back.xml"), hub_.Key));
    EXPECT_EQ(LoadStringFromFile(Path("back.xml")), "<taxML/>");
}

TEST_F(QueryFile, FailuresLeaveTheReason) {
    SetQueryFileHubValues(&hub_);
    std::string error;
    EXPECT_EQ(EncryptToQueryFile(nullptr, Path("report.xml"), error, 0), -1);
    EXPECT_EQ(error, "申报对象错误！");

    auto r = Record(2, 3, 9, 0);
    EXPECT_EQ(EncryptToQueryFile(r.get(), Path("missing.xml"), error, 0), -1);
    EXPECT_EQ(error, "源文件不存在！");

    hub_.QueryDataPath = Path("no/such/folder");
    EXPECT_EQ(EncryptToQueryFile(r.get(), Path("report.xml"), error, 0), -1);
    EXPECT_EQ(error, "系统异常，加密报文失败。");
}

TEST_F(QueryFile, WithoutTheHubNothingIsSealed) {
    std::string error = "unchanged";
    EXPECT_EQ(EncryptToQueryFile(Record(2, 3, 9, 0).get(), Path("report.xml"), error, 0), -1);
    EXPECT_EQ(error, "unchanged");
    EXPECT_TRUE(LogHas("[EncryptToQueryFile]创建全局访问接口失败！"));
    EXPECT_TRUE(fs::is_empty(dir_ / "QueryData"));
}

}  // namespace
