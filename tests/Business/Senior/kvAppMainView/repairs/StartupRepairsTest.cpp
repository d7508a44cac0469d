// The start-up repairs over a scratch installation's database: the staff
// migration with its skips and all-or-nothing failure, the children's
// relationship, the bank codes, the remark repair that waits for both
// tables, the expired notices and the leftover browser libraries.
#include <gtest/gtest.h>

#include "../ShellTestEnv.h"
#include "f_CodeDictIntf.h"
#include "f_DBSchema.h"
#include "f_StartupRepairs.h"
#include "f_SubAppInfoIntf.h"
#include "f_UserConfigIntf.h"

namespace kv::test {
namespace {

using namespace kv::appmain;

class StartupRepairsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        install_->InitHub();
    }
    std::string Flag(const char* name, const char* kind) {
        return install_->Value(FormatSQL("SELECT PZVALUE FROM USERPZB WHERE KJYWRID = -1 AND PZMC = %q AND PZLX = %q",
                                         {name, kind}));
    }
    void OldPerson(const std::string& nsrid, const std::string& zzlx, const std::string& zzhm, int sbzt,
                   const std::string& csny) {
        install_->Exec(FormatSQL("INSERT INTO NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, SBZT, CSNY, RZSGRQ, LXDZ, "
                                 "NEWLXDZ_SHENG, GRGBZE, NSRBZ, KHYH) VALUES (7, %q, %q, %q, '张三', %d, %q, "
                                 "'2019-03-01 00:00:00', '老地址', '33', 100, '备注', '102')",
                                 {nsrid, zzlx, zzhm, sbzt, csny}));
    }
    static bool Logged(const std::string& text) {
        for (const std::string& line : kvhost::RecentLogLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // No flags, and the staff tables old and new empty.
    void ResetFlags() {
        install_->Exec("DELETE FROM USERPZB WHERE KJYWRID = -1");
        for (const char* t : {"NSRJCXXZB", "NSRJCXXFB", "NSRJCXXBDB", "ARU_NSRJCXXZB", "ARU_NSRJCXXFB"})
            install_->Exec(std::string("DELETE FROM ") + t);
    }
};

TEST_F(StartupRepairsTest, StaffMigratesOnceWithItsSkipsAndDates) {
    ResetFlags();
    OldPerson("P1", "201", "330102199001011234", 1, "1899-12-31");
    OldPerson("P2", "201", "330102900101123", 2, "1990-01-01");
    OldPerson("P3", "208", "E12345678", 2, "1985-05-05");
    OldPerson("P4", "239", "X1", 2, "1985-05-05");
    install_->Exec("INSERT INTO NSRJCXXBDB (KJYWRID, NSRID, BDYF, SFGY, NSRZT) VALUES (7, 'P1', '999999', 1, 2)");
    install_->Exec("INSERT INTO NSRJCXXFB (KJYWRID, NSRID, XMZW, QTZZLX, QTZZHM, CSD, SCRJSJ) "
                   "VALUES (7, 'P3', '约翰', '', 'IGNORED', 'USA', '2018-06-01')");
    kvhost::ClearRecentLogLines();
    DoNsrDataTransfer();
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB", "KJYWRID = 7"), 2);
    EXPECT_EQ(install_->Value("SELECT SBZT FROM ARU_NSRJCXXZB WHERE NSRID = 'P1'"), "0");
    EXPECT_EQ(install_->Value("SELECT SBZT FROM ARU_NSRJCXXZB WHERE NSRID = 'P3'"), "2");
    EXPECT_EQ(install_->Value("SELECT IFNULL(CSNY, 'null') FROM ARU_NSRJCXXZB WHERE NSRID = 'P1'"), "");
    EXPECT_EQ(install_->Value("SELECT RZSGRQ FROM ARU_NSRJCXXZB WHERE NSRID = 'P1'"), "2019-03-01");
    EXPECT_EQ(install_->Value("SELECT JCJZD_XXDZ || '/' || LXDZ_SHENG || '/' || BZ FROM ARU_NSRJCXXZB WHERE NSRID = 'P1'"),
              "老地址/33/备注");
    EXPECT_EQ(install_->Value("SELECT RZSGLX || '/' || NSRZT FROM ARU_NSRJCXXZB WHERE NSRID = 'P1'"), "1/2");
    EXPECT_TRUE(Logged("15位身份证不迁移 sZZHM = 330102900101123"));
    EXPECT_TRUE(Logged("只迁移目前支持的证件类型 sZZLX = 239 sZZHM = X1"));
    EXPECT_EQ(install_->Count("ARU_NSRJCXXFB", "KJYWRID = 7"), 1);
    EXPECT_EQ(install_->Value("SELECT WJR_XM || '/' || WJR_QTZZHM || '/' || WJR_SCRJSJ FROM ARU_NSRJCXXFB WHERE NSRID = 'P3'"),
              "约翰//2018-06-01");
    EXPECT_EQ(Flag("NsrDataTransfer", "Transferred"), "1");
    EXPECT_EQ(Flag("RepairRQGSForNSR", "Repaired"), "1");

    // Done: a second start changes nothing.
    install_->Exec("DELETE FROM ARU_NSRJCXXZB WHERE NSRID = 'P3'");
    DoNsrDataTransfer();
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB", "KJYWRID = 7"), 1);
}

TEST_F(StartupRepairsTest, FailedQueryLeavesNothingAndTheNextStartMigratesOnce) {
    // The change table fails for the first person, the foreigners' table
    // after the first person was inserted.
    for (const char* missing : {"NSRJCXXBDB", "NSRJCXXFB"}) {
        SCOPED_TRACE(missing);
        ResetFlags();
        OldPerson("P1", "201", "330102199001011234", 1, "1990-01-01");
        OldPerson("P3", "208", "E12345678", 2, "1985-05-05");
        install_->Exec(std::string("DROP TABLE ") + missing);
        DoNsrDataTransfer();
        EXPECT_EQ(install_->Count("ARU_NSRJCXXZB"), 0);
        EXPECT_EQ(Flag("NsrDataTransfer", "Transferred"), "");
        EXPECT_EQ(Flag("RepairRQGSForNSR", "Repaired"), "");
        std::string error;
        ASSERT_TRUE(EnsureSchema(install_->DB().get(), error)) << error;
        DoNsrDataTransfer();
        DoNsrDataTransfer();
        EXPECT_EQ(install_->Count("ARU_NSRJCXXZB"), 2);
        EXPECT_EQ(Flag("NsrDataTransfer", "Transferred"), "1");
    }
}

TEST_F(StartupRepairsTest, EmptyOldTablesMarkBothDone) {
    ResetFlags();
    DoNsrDataTransfer();
    EXPECT_EQ(Flag("NsrDataTransfer", "Transferred"), "1");
    EXPECT_EQ(Flag("RepairRQGSForNSR", "Repaired"), "1");
}

TEST_F(StartupRepairsTest, ChildrenRelationshipAndBankCodes) {
    ResetFlags();
    install_->Exec("INSERT INTO ARU_ZXFJKC_ZNJYMXB (KJYWRID, NSRID, ZNZZLX, ZNZZHM) VALUES "
                   "(7, 'A', '201', '330102201001011234'), (7, 'B', '201', '330102201001011224'), "
                   "(7, 'C', '208', 'E1'), (7, 'D', '201', '3301022010**011234')");
    RepairZxfjkcZnjyGX();
    EXPECT_EQ(install_->Value("SELECT GX FROM ARU_ZXFJKC_ZNJYMXB WHERE NSRID = 'A'"), "2");
    EXPECT_EQ(install_->Value("SELECT GX FROM ARU_ZXFJKC_ZNJYMXB WHERE NSRID = 'B'"), "3");
    EXPECT_EQ(install_->Value("SELECT GX FROM ARU_ZXFJKC_ZNJYMXB WHERE NSRID = 'C'"), "2");
    EXPECT_EQ(Flag("RepairZxfjkcZnjyGX", "Repaired"), "1");

    install_->Exec("INSERT OR REPLACE INTO ARU_NSRJCXXZB (KJYWRID, NSRID, KHYH) VALUES "
                   "(8, 'K1', '402'), (8, 'K2', '102'), (8, 'K3', '')");
    UpdateNsrKHYH();
    EXPECT_EQ(install_->Value("SELECT KHYH FROM ARU_NSRJCXXZB WHERE NSRID = 'K1'"), "");
    EXPECT_EQ(install_->Value("SELECT KHYH FROM ARU_NSRJCXXZB WHERE NSRID = 'K2'"), "102000000001");
    EXPECT_EQ(install_->Value("SELECT KHYH FROM ARU_NSRJCXXZB WHERE NSRID = 'K3'"), "");
    UpdateNsrKHYH();  // once only
    EXPECT_EQ(install_->Value("SELECT KHYH FROM ARU_NSRJCXXZB WHERE NSRID = 'K2'"), "102000000001");
}

TEST_F(StartupRepairsTest, RemarkRepairWaitsForBothTables) {
    ResetFlags();
    install_->Exec(FormatSQL("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, SDYF, SDXM, WYID, BZ) VALUES "
                             "(7, 'A', '202101', '0101', 'W1', %q)",
                             {"说明：上年各月均有申报且收入不超过6万元"}));
    install_->Exec("ALTER TABLE ARU_YKYJ_FGZXJB RENAME TO FGZXJB_AWAY");
    Repair6WBZ();
    EXPECT_EQ(install_->Value("SELECT BZ FROM ARU_YKYJ_GZXJB WHERE WYID = 'W1'"), "说明：上年各月均有申报且全年收入不超过6万元");
    EXPECT_EQ(Flag("Repair6WBZ", "Repaired"), "");
    install_->Exec("ALTER TABLE FGZXJB_AWAY RENAME TO ARU_YKYJ_FGZXJB");
    Repair6WBZ();
    EXPECT_EQ(Flag("Repair6WBZ", "Repaired"), "1");
}

TEST_F(StartupRepairsTest, ExpiredNoticesAreReadAndBrowserLeftoversGo) {
    ResetFlags();
    install_->Exec("INSERT INTO MSG_TZGGXXB (KJYWRID, XXID, YXQQ, YXQZ, ISREAD) VALUES "
                   "(7, 'old', '2019-01-01 00:00:00', '2019-12-31 23:59:59', '0'), "
                   "(7, 'now', '2019-01-01 00:00:00', '9999-12-31 23:59:59', '0'), (7, 'open', '', '', '0')");
    UpdateTzggIsRead();
    EXPECT_EQ(install_->Value("SELECT ISREAD FROM MSG_TZGGXXB WHERE XXID = 'old'"), "1");
    EXPECT_EQ(install_->Value("SELECT ISREAD FROM MSG_TZGGXXB WHERE XXID = 'now'"), "0");
    EXPECT_EQ(install_->Value("SELECT ISREAD FROM MSG_TZGGXXB WHERE XXID = 'open'"), "0");

    const std::string program = install_->Root() + "program/";
    MakeFile(program + "CefLib/libcef.dll", "x");
    MakeFile(program + "CefLib/libEGL.dll", "x");
    MakeFile(program + "CefLib/keep.pak", "x");
    ClearEnvironment(program);
    EXPECT_FALSE(std::filesystem::exists(program + "CefLib/libcef.dll"));
    EXPECT_FALSE(std::filesystem::exists(program + "CefLib/libEGL.dll"));
    EXPECT_TRUE(std::filesystem::exists(program + "CefLib/keep.pak"));
}

TEST_F(StartupRepairsTest, SpousesOf2019BecomeFamilyMembersAndDatesAreMended) {
    ResetFlags();
    install_->Exec("DELETE FROM ARU_ZXFJKC_JTCYB");
    install_->Exec("INSERT INTO ARU_ZXFJKC_ZNJYZB (KJYWRID, NSRID, BSND, HASPO, POXM, POZZLX, POZZHM, GXSJ) VALUES "
                   "(7, 'A', '2019', 1, '旧配偶', 201, '330102199001011234', '2019-01-01'), "
                   "(7, 'B', '2019', 1, '隐藏', 201, '3301**', '2019-01-01'), "
                   "(7, 'C', '2020', 1, '次年', 201, '330102199001011235', '2020-01-01')");
    install_->Exec("INSERT INTO ARU_ZXFJKC_ZFZJZCZB (KJYWRID, NSRID, BSND, HASPO, POXM, POZZLX, POZZHM, GXSJ) VALUES "
                   "(7, 'A', '2019', 1, '新配偶', 208, 'E777', '2019-06-01')");
    TBZxfjkcPoXX();
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_JTCYB"), 1);
    EXPECT_EQ(install_->Value("SELECT XM || '/' || ZZLX || '/' || ZZHM || '/' || IFNULL(GJDQ, '') || '/' || BSND "
                              "FROM ARU_ZXFJKC_JTCYB WHERE NSRID = 'A'"),
              "新配偶/208/E777//2019");
    EXPECT_EQ(install_->Value("SELECT CYGX FROM ARU_ZXFJKC_JTCYB WHERE NSRID = 'A'"),
              GetCodeDictService()->GetRelationShipCodeDict()->GetSpouseCode());
    EXPECT_EQ(Flag("TBZxfjkcPoXX", "Repaired"), "1");
    TBZxfjkcPoXX();  // once only
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_JTCYB"), 1);

    install_->Exec("INSERT INTO NSRJCXXZB (KJYWRID, NSRID, CSNY, RZSGRQ, LZRQ) VALUES "
                   "(7, 'D', '1985-05-05 00:00:00', '1800-01-01', '')");
    install_->Exec("INSERT OR REPLACE INTO ARU_NSRJCXXZB (KJYWRID, NSRID, CSNY, RZSGRQ, LZRQ) VALUES "
                   "(7, 'D', '1985-05-05 00:00:00', '1800-01-01', 'x')");
    RepairRQGSForNSR();
    EXPECT_EQ(install_->Value("SELECT CSNY || '/' || RZSGRQ || '/' || LZRQ FROM ARU_NSRJCXXZB WHERE NSRID = 'D'"),
              "1985-05-05//");
    EXPECT_EQ(Flag("RepairRQGSForNSR", "Repaired"), "1");
}

TEST_F(StartupRepairsTest, PaymentStatesOfTheListedReturnsAreClearedWithANotice) {
    ResetFlags();
    const std::string file = GetGlobalSubAppInfo()->GetMiscPath() + "HintAndRepairJKZB.txt";
    std::filesystem::remove(file);
    HintAndRepairJKZB();  // no file: nothing, and pending
    EXPECT_EQ(Flag("HintAndRepairJKZB", "Hinted"), "");
    MakeFile(file, "");
    HintAndRepairJKZB();
    EXPECT_TRUE(Logged("HintAndRepairJKZB解析文件异常。"));
    EXPECT_EQ(Flag("HintAndRepairJKZB", "Hinted"), "");

    install_->Exec("INSERT OR REPLACE INTO KJYWRXXB (KJYWRID, KJYWRBM, KJYWRMC, DJXH, YXBZ, CINDEX) "
                   "VALUES (7, '913302000000000007', '宁波修复有限公司', '10012', 1, 1)");
    install_->Exec("DELETE FROM ARU_YKYJ_SBZB WHERE KJYWRID = 7");
    install_->Exec("DELETE FROM JKZB WHERE KJYWRID = 7");
    for (const char* wysbh : {"W1", "W2"})
        install_->Exec(FormatSQL("INSERT INTO ARU_YKYJ_SBZB (KJYWRID, SDYF, SBCS, SBLSH, SBXH, WYSBH, KKFKBZ, KKFKXX) "
                                 "VALUES (7, '202402', %d, %q, 'X1', %q, 1, '已缴款')",
                                 {wysbh == std::string("W1") ? 1 : 2, std::string("L") + wysbh, wysbh}));
    install_->Exec("INSERT INTO JKZB (KJYWRID, WYSBH, KKFHDM) VALUES (7, 'W1', '0000'), (7, 'W2', '0000')");
    // The line's first "=" ends the DJXH, the next the SBLSH; quotes stay data.
    MakeFile(file, "10012=LW1=X1\r\n99999=LW2=X1\r\n10012=L'W=X1\r\n");
    kvhost::ClearUIRecords();
    HintAndRepairJKZB();
    EXPECT_EQ(install_->Value("SELECT KKFKBZ || '/' || KKFKXX FROM ARU_YKYJ_SBZB WHERE WYSBH = 'W1'"), "0/");
    EXPECT_EQ(install_->Value("SELECT KKFHDM FROM JKZB WHERE WYSBH = 'W1'"), "");
    EXPECT_EQ(install_->Value("SELECT KKFKBZ FROM ARU_YKYJ_SBZB WHERE WYSBH = 'W2'"), "1");
    EXPECT_EQ(install_->Value("SELECT KKFHDM FROM JKZB WHERE WYSBH = 'W2'"), "0000");
    bool noticed = false;
    for (const auto& r : kvhost::UIRecords()) noticed = noticed || (r.Kind == "ShowInfo" && r.Text.find("2月27号更正申报") != std::string::npos);
    EXPECT_TRUE(noticed);
    EXPECT_EQ(Flag("HintAndRepairJKZB", "Hinted"), "1");
}

TEST(NormalizeDateTextTest, Range) {
    EXPECT_EQ(NormalizeDateText("1899-12-31"), "");
    EXPECT_EQ(NormalizeDateText("1900-01-01 00:00:00"), "1900-01-01");
    EXPECT_EQ(NormalizeDateText("9999-12-31"), "9999-12-31");
    EXPECT_EQ(NormalizeDateText(""), "");
    EXPECT_EQ(NormalizeDateText("20190301"), "");
}

}  // namespace
}  // namespace kv::test
