// The code/name/extra dictionary: its lookups, the loader of server-issued
// lists and the three configuration sources.
#include <filesystem>

#include "CodeDictTestUtil.h"
#include "f_BaseCodeDictImpl.h"

namespace kv::test {
namespace {

// A country-like dictionary issued by the server.
class TIssuedDict : public TBaseCodeDict {
public:
    explicit TIssuedDict(std::string extraKey = "gjjc", std::string type = "gjhdqGz")
        : TBaseCodeDict("国家地区", std::move(type), "gjdm", "gjmc", std::move(extraKey)) {}
    int Load(const std::string& arrayPath) { return PraseGzxx(arrayPath); }
    using TCodeDict::GetConfigDat;
    using TCodeDict::GetConfigJOSN;
    using TCodeDict::GetConfigJSonEx;
};

// A dictionary without a load of its own.
class TPlainDict : public TBaseCodeDict {
public:
    TPlainDict() : TBaseCodeDict("无配置", "none") {}
};

const char* kCountries =
    R"({"gjhdqxxLb":[{"gjdm":"156","gjmc":"中华人民共和国","gjjc":"中国"},)"
    R"({"gjdm":"A1","gjmc":"甲国","gjjc":"甲"},{"gjdm":"b2","gjmc":"乙国","gjjc":"乙","other":1},)"
    R"({"gjdm":"156","gjmc":"重复","gjjc":"重复"}]})";

class BaseCodeDict : public CodeDictTest {
protected:
    IPtr<TIssuedDict> Loaded(const char* config = kCountries, std::string extraKey = "gjjc") {
        Issue(1, "gjhdqGz", config);
        auto dict = New<TIssuedDict>(std::move(extraKey));
        EXPECT_EQ(dict->Load("gjhdqxxLb"), 0);
        return dict;
    }
};

TEST_F(BaseCodeDict, LookupsFindTheFirstMatchIgnoringLetterCase) {
    auto d = Loaded();
    EXPECT_EQ(d->GetNameByCode("156"), TDictText("中华人民共和国"));
    EXPECT_EQ(d->GetNameByCode("B2"), TDictText("乙国"));
    EXPECT_EQ(d->GetNameByCode("a1"), TDictText("甲国"));
    EXPECT_EQ(d->IndexOfCode("156"), 0);
    EXPECT_EQ(d->GetCodeByName("乙国"), TDictText("b2"));
    EXPECT_EQ(d->GetExtraByCode("A1"), TDictText("甲"));
    EXPECT_EQ(d->IndexOfExtra("乙"), 2);
    // Nothing is trimmed.
    EXPECT_TRUE(d->GetNameByCode("156 ").IsNone());
    EXPECT_EQ(d->IndexOfCode(" 156"), -1);
}

TEST_F(BaseCodeDict, UnknownTextsAnswerNoneExceptGetCodeByText) {
    auto d = Loaded();
    EXPECT_TRUE(d->GetCodeByName("丙国").IsNone());
    EXPECT_TRUE(d->GetNameByCode("999").IsNone());
    EXPECT_TRUE(d->GetExtraByCode("999").IsNone());
    EXPECT_TRUE(d->ConvertCodeName("999").IsNone());
    EXPECT_EQ(d->GetCodeByText("丙国"), "");
    EXPECT_EQ(d->IndexOfName("丙国"), -1);
}

TEST_F(BaseCodeDict, ConvertCodeNameTurnsNamesAndExtrasIntoCodesAndCodesIntoNames) {
    auto d = Loaded();
    EXPECT_EQ(d->ConvertCodeName("甲国"), TDictText("A1"));
    EXPECT_EQ(d->ConvertCodeName("乙"), TDictText("b2"));
    EXPECT_EQ(d->ConvertCodeName("A1"), TDictText("甲国"));
    EXPECT_EQ(d->GetCodeByText("中国"), "156");
}

TEST_F(BaseCodeDict, ListsEndEveryEntryWithCrLf) {
    auto d = Loaded();
    EXPECT_EQ(d->GetCodeList(), "156\r\nA1\r\nb2\r\n156\r\n");
    EXPECT_EQ(d->GetExtraList(), "中国\r\n甲\r\n乙\r\n重复\r\n");
    auto empty = New<TIssuedDict>();
    EXPECT_EQ(empty->GetCodeList(), "");
}

TEST_F(BaseCodeDict, WithoutAnExtraKeyTheExtrasRepeatTheNames) {
    auto d = Loaded(kCountries, "");
    EXPECT_EQ(d->GetExtraByCode("A1"), TDictText("甲国"));
    EXPECT_EQ(d->GetCodeByText("乙国"), "b2");
}

TEST_F(BaseCodeDict, AReloadReplacesTheItems) {
    auto d = Loaded();
    Issue(1, "gjhdqGz", R"({"gjhdqxxLb":[{"gjdm":"840","gjmc":"美国","gjjc":"美国"}]})");
    ASSERT_EQ(d->Load("gjhdqxxLb"), 0);
    EXPECT_EQ(d->GetCodeList(), "840\r\n");
}

TEST_F(BaseCodeDict, ListsThatAreEmptyMissingOrNotIssued) {
    struct Case {
        const char* name;
        const char* config;  // nullptr: nothing issued
        int result;
    };
    const Case cases[] = {
        {"empty list loads", R"({"gjhdqxxLb":[]})", 0},
        {"missing list fails", R"({"other":[]})", -1},
        {"list that is no array fails", R"({"gjhdqxxLb":{}})", -1},
        {"text that is no object fails", "[1,2]", -1},
        {"nothing issued fails", nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM PZB_NEW");
        if (c.config) Issue(1, "gjhdqGz", c.config);
        auto d = New<TIssuedDict>();
        d->GetErrorInfo()->SetError(7, "before");
        EXPECT_EQ(d->Load("gjhdqxxLb"), c.result);
        EXPECT_EQ(d->GetCodeList(), "");
        // These failures leave no error text: only the log tells.
        EXPECT_EQ(d->GetErrorInfo()->GetErrorMsg(), "");
    }
}

TEST_F(BaseCodeDict, WithoutACurrentAgentTheLoadFailsAsAnException) {
    ctx_->HasAgent = false;
    auto d = New<TIssuedDict>();
    EXPECT_EQ(d->Load("gjhdqxxLb"), -1);
    EXPECT_EQ(d->GetErrorInfo()->GetErrorCode(), 1000001);
    EXPECT_EQ(d->GetErrorInfo()->GetErrorMsg().rfind("[TBaseCodeDict.PraseGzxx]", 0), 0u);
}

TEST_F(BaseCodeDict, ADictionaryWithoutASourceFailsWith2000005) {
    auto d = New<TPlainDict>();
    EXPECT_EQ(d->UpdateDict(0), -1);
    EXPECT_EQ(d->GetErrorInfo()->GetErrorCode(), 2000005);
    EXPECT_EQ(d->GetErrorInfo()->GetErrorMsg(), "编码字典[无配置]配置文件不存在！");
}

// ---- Configuration sources -------------------------------------------------------------

TEST_F(BaseCodeDict, TheAgentsOwnConfigurationComesFirst) {
    Issue(1, "gjhdqGz", "mine", "2020-01-01");
    Issue(2, "gjhdqGz", "newer of another agent", "2021-01-01");
    auto d = New<TIssuedDict>();
    EXPECT_EQ(d->GetConfigJOSN("gjhdqGz", 1), "mine");
}

TEST_F(BaseCodeDict, AnAgentWithOtherTypesOnlyGetsNothing) {
    Issue(1, "zfgjjnjjyxxGz", "{}");
    Issue(2, "gjhdqGz", "of another agent");
    auto d = New<TIssuedDict>();
    EXPECT_EQ(d->GetConfigJOSN("gjhdqGz", 1), "");
}

TEST_F(BaseCodeDict, AnAgentWithoutAnyConfigurationGetsTheNewestOfTheType) {
    Issue(2, "gjhdqGz", "older", "2020-01-01 10:00:00");
    Issue(3, "gjhdqGz", "newest", "2021-06-30 08:00:00");
    Issue(4, "pjgzxxGz", "other type, newer still", "2022-01-01 00:00:00");
    auto d = New<TIssuedDict>();
    EXPECT_EQ(d->GetConfigJOSN("gjhdqGz", 1), "newest");
    EXPECT_EQ(d->GetConfigJOSN("nothing", 1), "");
}

TEST_F(BaseCodeDict, TypeTextsWithQuotesStayInsideTheirLiteral) {
    Issue(1, "gjhdqGz", "mine");
    auto d = New<TIssuedDict>();
    EXPECT_EQ(d->GetConfigJOSN("x' OR '1'='1", 1), "");
}

TEST_F(BaseCodeDict, WithoutADatabaseTheConfigurationIsEmpty) {
    auto d = New<TIssuedDict>();
    EXPECT_EQ(d->GetConfigJOSN("gjhdqGz", 1), "");
}

TEST_F(BaseCodeDict, APlainFileComesBeforeTheDatabaseUnlessItDoesNotParse) {
    Issue(1, "khyhGz", R"({"from":"database"})");
    auto d = New<TIssuedDict>();
    EXPECT_EQ(d->GetConfigJSonEx("khyhGz", 1)["from"], "database");
    WriteConfig("khyhGz.dat", R"({"from":"file"})");
    EXPECT_EQ(d->GetConfigJSonEx("khyhGz", 1)["from"], "file");
    WriteConfig("khyhGz.dat", R"({"from":)");
    EXPECT_EQ(d->GetConfigJSonEx("khyhGz", 1)["from"], "database");
    EXPECT_TRUE(d->GetConfigJSonEx("absent", 1).is_null());
}

TEST_F(BaseCodeDict, ASealedDataFileIsReadWithTheInstallationKeyAndLeavesNoCopy) {
    WriteSealed("JMXXYH.dat", "解密后的内容");
    auto d = New<TIssuedDict>();
    // A temporary folder of its own, so that tests running beside it do not
    // count.
    const std::filesystem::path temp = root_ / "tmp";
    std::filesystem::create_directories(temp);
    const char* oldTemp = getenv("TMPDIR");
    const std::string savedTemp = oldTemp ? oldTemp : "";
    setenv("TMPDIR", temp.c_str(), 1);
    struct TRestore {
        const char* old;
        const std::string& saved;
        ~TRestore() { old ? setenv("TMPDIR", saved.c_str(), 1) : unsetenv("TMPDIR"); }
    } restore{oldTemp, savedTemp};
    const auto tempFiles = [&] {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(temp)) n += e.path().extension() == ".~tmp";
        return n;
    };
    const int before = tempFiles();
    EXPECT_EQ(d->GetConfigDat("JMXXYH"), "解密后的内容");
    EXPECT_EQ(before, 0);
    EXPECT_EQ(tempFiles(), before);

    WriteSealed("JMXXYH.dat", "x", "another installation's key");
    EXPECT_EQ(d->GetConfigDat("JMXXYH"), "");
    EXPECT_EQ(d->GetConfigDat("absent"), "");
    EXPECT_EQ(tempFiles(), before);
}

}  // namespace
}  // namespace kv::test
