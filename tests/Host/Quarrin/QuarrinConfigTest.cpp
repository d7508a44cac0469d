#include <gtest/gtest.h>

#include <fstream>

#include "ConnectionString.h"
#include "DBConfig.h"
#include "QuarrinTestUtil.h"
#include "f_SysUtils.h"

namespace quarrin::test {
namespace {

struct ValueCase {
    const char* Text;
    const char* Key;
    const char* Expected;
    friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << CaseName(std::string(c.Text) + "|" + c.Key); }
};

class QuarrinConnectionValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(QuarrinConnectionValue, ReadsThePairOfTheKey) {
    EXPECT_EQ(ConnectionValue(GetParam().Text, GetParam().Key), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuarrinConnectionValue,
    ::testing::Values(ValueCase{"Provider=wxsqlite3.dll;Data Source=/d/a.db;Username=;Password=k1;", "data source",
                                "/d/a.db"},
                      ValueCase{"Provider=wxsqlite3.dll;Data Source=/d/a.db;Username=;Password=k1;", "PASSWORD", "k1"},
                      ValueCase{"Username=;Password=;", "Password", ""},
                      ValueCase{"Password=a=b c;", "Password", "a=b c"}, ValueCase{" Password =k", "Password", "k"},
                      ValueCase{"Provider=p", "Password", ""},
                      // Quoted values may hold ";", "=" and quotes; a pair inside one is no pair.
                      ValueCase{"Data Source=\"/a/semi;colon/x.db\";Password=k;", "Data Source", "/a/semi;colon/x.db"},
                      ValueCase{"Data Source=\"/a/semi;colon/x.db\";Password=k;", "Password", "k"},
                      ValueCase{"Data Source=\"/x;Password=evil\";Password=k", "Password", "k"},
                      ValueCase{"Password=\"a\"\"b;c\";", "Password", "a\"b;c"},
                      ValueCase{"Password='it''s';", "Password", "it's"},
                      ValueCase{"Password= \"k\" ;", "Password", "k"},
                      ValueCase{"Password=\"open;X=1", "Password", "\"open"}));

struct ReplaceCase {
    const char* Text;
    const char* Value;
    const char* Expected;
    friend void PrintTo(const ReplaceCase& c, std::ostream* os) {
        *os << CaseName(std::string(c.Text) + "|" + c.Value);
    }
};

class QuarrinConnectionReplace : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(QuarrinConnectionReplace, ChangesOnlyThatValue) {
    EXPECT_EQ(WithConnectionValue(GetParam().Text, "Password", GetParam().Value), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuarrinConnectionReplace,
    ::testing::Values(ReplaceCase{"Provider=p;Password=old;X=1", "new", "Provider=p;Password=new;X=1"},
                      ReplaceCase{"Username=;password=;", "k", "Username=;password=k;"},
                      ReplaceCase{"Provider=p", "k", "Provider=p;Password=k;"},
                      ReplaceCase{"Provider=p;", "k", "Provider=p;Password=k;"}, ReplaceCase{"", "k", "Password=k;"},
                      ReplaceCase{"Password=\"o;ld\";X=1", "n;ew", "Password=\"n;ew\";X=1"},
                      ReplaceCase{"Password=old;", "a\"b", "Password=\"a\"\"b\";"},
                      ReplaceCase{"Password=old;", " k", "Password=\" k\";"}));

TEST(QuarrinConfig, ADatabasePathWithSemicolonsAndQuotesIsOneValue) {
    for (const std::string path : {"/d/semi;colon/ARUKHDData.db", "/d/q\"uote;x=1/a.db", "/d/it's/a.db"}) {
        auto service = kv::New<TDBService>();
        ASSERT_TRUE(service->LoadConfigText("/app/", HubConfig(path, "secret"), 0, 0))
            << service->GetLastError();
        auto db = service->GetDBMechanism("ARUKHDMainCon");
        ASSERT_TRUE(db);
        EXPECT_EQ(ConnectionValue(db->GetConnectionString(), kDataSourceKey), path);
        EXPECT_EQ(ConnectionValue(db->GetConnectionString(), kPasswordKey), "secret");
    }
}

TEST(QuarrinConfig, HubConfigurationGivesItsNamedConnection) {
    auto service = kv::New<TDBService>();
    ASSERT_TRUE(service->LoadConfigText("/app/", HubConfig("/data/ARUKHDData.db", "secret"), 0, 0))
        << service->GetLastError();

    auto db = service->GetDBMechanism("arukhdmaincon");
    ASSERT_TRUE(db);
    EXPECT_TRUE(kv::SameText(db->GetDBType(), "sqlite"));
    EXPECT_EQ(db->GetConnectionString(),
              "Provider=wxsqlite3.dll;Data Source=/data/ARUKHDData.db;Username=;Password=secret;");
    EXPECT_FALSE(service->GetDBMechanism("VEZIDMainCon"));
}

std::string Database(const std::string& inner) { return "<DBCONFIG><DATABASES>" + inner + "</DATABASES></DBCONFIG>"; }

struct RejectCase {
    const char* Label;
    std::string Xml;
    friend void PrintTo(const RejectCase& c, std::ostream* os) { *os << CaseName(c.Label); }
};

class QuarrinConfigRejected : public ::testing::TestWithParam<RejectCase> {};

TEST_P(QuarrinConfigRejected, FailsWithAReasonAndKeepsWhatWasLoaded) {
    auto service = kv::New<TDBService>();
    ASSERT_TRUE(service->LoadConfigText("", HubConfig("/data/a.db", "k"), 0, 0));
    auto before = service->GetDBMechanism("ARUKHDMainCon");

    EXPECT_FALSE(service->LoadConfigText("", GetParam().Xml, 0, 0));
    EXPECT_FALSE(service->GetLastError().empty());
    EXPECT_EQ(service->GetDBMechanism("ARUKHDMainCon"), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuarrinConfigRejected,
    ::testing::Values(
        RejectCase{"NotXml", "DBCONFIG"}, RejectCase{"Unclosed", "<DBCONFIG><DATABASES>"},
        RejectCase{"OtherRoot", "<CONFIG><DATABASES/></CONFIG>"}, RejectCase{"NoDatabase", Database("")},
        RejectCase{"NoName", Database("<DATABASE><CONTYPE>SQLITE</CONTYPE></DATABASE>")},
        RejectCase{"OtherEngine",
                   Database("<DATABASE><NAME>ARUKHDMainCon</NAME><CONTYPE>MSACCESS</CONTYPE></DATABASE>")},
        RejectCase{"AllDisabled",
                   Database("<DATABASE><NAME>A</NAME><ENABLE>False</ENABLE><CONTYPE>SQLITE</CONTYPE></DATABASE>")}));

TEST(QuarrinConfig, DisabledConnectionsAreNotHandedOut) {
    auto service = kv::New<TDBService>();
    ASSERT_TRUE(service->LoadConfigText(
        "",
        Database("<DATABASE><NAME>Off</NAME><ENABLE>false</ENABLE><CONTYPE>MSACCESS</CONTYPE></DATABASE>"
                 "<DATABASE><NAME>On</NAME><DBTYPE>SQLITE3</DBTYPE><LOCALDB>/d/x.db</LOCALDB></DATABASE>"),
        0, 0))
        << service->GetLastError();
    EXPECT_FALSE(service->GetDBMechanism("Off"));
    auto on = service->GetDBMechanism("On");
    ASSERT_TRUE(on);
    EXPECT_EQ(on->GetConnectionString(), "Data Source=/d/x.db");
}

TEST(QuarrinConfig, ReloadingANameReplacesItAndTheOldOneKeepsWorking) {
    TempFolder folder;
    auto service = kv::New<TDBService>();
    ASSERT_TRUE(service->LoadConfigText("", HubConfig(folder.File("a.db"), "k"), 0, 0));
    auto first = service->GetDBMechanism("ARUKHDMainCon");
    ASSERT_TRUE(service->LoadConfigText("", HubConfig(folder.File("b.db"), "k"), 0, 0));
    auto second = service->GetDBMechanism("ARUKHDMainCon");

    EXPECT_NE(first, second);
    EXPECT_NE(second->GetConnectionString().find("b.db"), std::string::npos);
    EXPECT_TRUE(first->NewCommand()->ExecuteSQL("CREATE TABLE t(a)"));
    EXPECT_TRUE(std::filesystem::exists(folder.File("a.db")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("b.db")));
}

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(QuarrinConfig, ConfigurationFilesInGbkOrUtf8Load) {
    TempFolder folder;
    const std::string xml = HubConfig(folder.File("数据.db"), "k");
    WriteFile(folder.File("gbk.xml"), kv::Utf8ToGbk(xml));
    WriteFile(folder.File("utf8.xml"), xml);

    for (const char* file : {"gbk.xml", "utf8.xml"}) {
        auto service = kv::New<TDBService>();
        ASSERT_TRUE(service->LoadConfigFile("", folder.File(file), false, false)) << file;
        auto db = service->GetDBMechanism("ARUKHDMainCon");
        ASSERT_TRUE(db);
        EXPECT_NE(db->GetConnectionString().find("数据.db"), std::string::npos) << file;
    }
}

TEST(QuarrinConfig, MissingFileFails) {
    auto service = kv::New<TDBService>();
    EXPECT_FALSE(service->LoadConfigFile("", "/nonexistent/ARUKHDDB.xml", true, false));
    EXPECT_NE(service->GetLastError().find("/nonexistent/ARUKHDDB.xml"), std::string::npos);
}

TEST(QuarrinConfig, RelativeDataSourceLiesInTheApplicationFolder) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "Data");
    auto service = kv::New<TDBService>();
    ASSERT_TRUE(service->LoadConfigText(folder.Path().string(), HubConfig("Data/ARUKHDData.db", "k"), 0, 0));
    ASSERT_TRUE(service->GetDBMechanism("ARUKHDMainCon")->GetConnection()->SetConnected(true));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "Data" / "ARUKHDData.db"));
}

}  // namespace
}  // namespace quarrin::test
