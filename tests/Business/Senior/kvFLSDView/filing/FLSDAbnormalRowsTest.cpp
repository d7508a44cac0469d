// The sending step's check of persons not in a normal state, over the
// managers of a scratch installation: only the agent's own rows of the
// income month whose person is in the agent's register as not normal are
// named, one line a row, in stored order; a row of another month or agent,
// a person only another agent registers, or no register entry at all, is
// not.
#include "FLSDExportTestEnv.h"
#include "QuietSendHost.h"
#include "f_FLSDSendLogic.h"
#include "f_FLSDViewServices.h"

namespace kv::test {
namespace {

class FLSDAbnormalRows : public FLSDExportTest {
protected:
    void SetUp() override {
        FLSDExportTest::SetUp();
        SetFLSDViewServices(nullptr);
        SetFLSDSendServices(nullptr);
        install_->Exec("UPDATE ARU_NSRJCXXZB SET NSRZT = 1 WHERE KJYWRID = 7 AND NSRID = 'P1'");
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT) VALUES "
            "(7, 'P3', '201', '110101199303033456', '王五', '156', 10, 1),"
            "(8, 'P2', '201', '110101199202022345', '李四', '156', 10, 1),"
            "(8, 'P8', '201', '110101199404044567', '赵六', '156', 10, 1)");
    }
    void TearDown() override {
        GetFLSDCategoryManager()->ReSet();
        FLSDExportTest::TearDown();
    }
    // One row of the person, then the change the statement makes of it.
    void RowThen(const std::string& nsrid, const std::string& change = "") {
        Rows(1, nsrid);
        if (!change.empty())
            install_->Exec(Format("UPDATE ARU_FLSD_MXB SET %s WHERE WYID = 'W%d_1'", {change, batch_}));
    }
    // The register read again first unless it is to be left as held.
    std::vector<std::string> AbnormalLines(bool readRegister = true) {
        if (readRegister) {
            GetTaxNsrManager()->ReSet();
            EXPECT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        }
        GetFLSDCategoryManager()->ReSet();
        TFLSDSendLogic logic(host_);
        logic.FormShow();
        logic.InitTimer();
        std::vector<std::string> lines;
        for (const std::string& line : logic.Memo())
            if (line.find("状态为【非正常】") != std::string::npos) lines.push_back(line);
        return lines;
    }

    // n rows, the i-th (from 1) of the person and item chosen by i.
    void MixedRows(int n, const std::string& personOfI, const std::string& itemOfI) {
        install_->Exec(Format("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
                              "INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SRE, SL, YNSE, "
                              "YINGKJSE, YBTSE) SELECT 7, 'M%d_' || i, %s, '202103', %s, '202103', 1000, 20, 200, "
                              "200, 200 FROM n",
                              {n, ++batch_, personOfI, itemOfI}));
    }
    static std::string Line(const std::string& person, const std::string& item) {
        return "【" + person + "】状态为【非正常】，但存在【" + item + "】收入，请修改。";
    }

    TQuietSendHost host_;
};

const std::string kZhang = "张三：110101199001011234", kWang = "王五：110101199303033456";
const std::string kOther = "其他利息、股息、红利所得", kListed = "上市公司股息红利所得(沪市、深市、创业板)";

TEST_F(FLSDAbnormalRows, OnlyTheAgentsOwnRowsOfTheMonthWithAnAbnormalRegisterEntryAreNamed) {
    const std::string zhang = "【张三：110101199001011234】状态为【非正常】，但存在【其他利息、股息、红利所得】收入，请修改。";
    const std::string wang = "【王五：110101199303033456】状态为【非正常】，但存在【其他利息、股息、红利所得】收入，请修改。";
    RowThen("P1");
    RowThen("P3");
    RowThen("P2");                            // normal here, not normal for agent 8
    RowThen("P8");                            // only agent 8 registers the person
    RowThen("PX");                            // in no register
    RowThen("P1", "SDYF = '202102', KJYF = '202102'");  // another month
    RowThen("P1", "KJYWRID = 8");             // another agent's row
    RowThen("P1");
    EXPECT_EQ(AbnormalLines(), (std::vector<std::string>{zhang, wang, zhang}));
}

TEST_F(FLSDAbnormalRows, APersonBackInANormalStateIsNoLongerNamed) {
    RowThen("P1");
    ASSERT_EQ(AbnormalLines().size(), 1u);
    install_->Exec("UPDATE ARU_NSRJCXXZB SET NSRZT = 0 WHERE KJYWRID = 7 AND NSRID = 'P1'");
    EXPECT_TRUE(AbnormalLines().empty());
}

// The register held in memory and the register on disk must both have the
// person as not normal: one that is so only on disk, or only in memory
// (changed there since it was read), is not named.
TEST_F(FLSDAbnormalRows, APersonIsNamedOnlyWhenTheRegisterOnDiskAndTheOneHeldAgree) {
    RowThen("P1");
    RowThen("P3");
    RowThen("P2");
    GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    install_->Exec("UPDATE ARU_NSRJCXXZB SET NSRZT = 0 WHERE KJYWRID = 7 AND NSRID = 'P1'");
    install_->Exec("UPDATE ARU_NSRJCXXZB SET NSRZT = 1 WHERE KJYWRID = 7 AND NSRID = 'P2'");
    EXPECT_EQ(AbnormalLines(false), (std::vector<std::string>{Line(kWang, kOther)}));
    EXPECT_EQ(AbnormalLines(), (std::vector<std::string>{Line(kWang, kOther), Line("李四：110101199202022345", kOther)}));
}

// Rows of two items and three persons in turn, more than a thousand of
// them not normal, stored in an order their month's index does not keep:
// every one is named, in stored order.
TEST_F(FLSDAbnormalRows, ManyRowsAreNamedEachInStoredOrder) {
    const int n = 2100;
    MixedRows(n, "CASE i % 4 WHEN 0 THEN 'P3' WHEN 2 THEN 'P2' ELSE 'P1' END",
              "CASE WHEN i % 3 = 0 THEN '0701' ELSE '0799' END");
    std::vector<std::string> expected;
    for (int i = 1; i <= n; ++i)
        if (i % 4 != 2) expected.push_back(Line(i % 4 == 0 ? kWang : kZhang, i % 3 == 0 ? kListed : kOther));
    const std::vector<std::string> lines = AbnormalLines();
    ASSERT_EQ(lines.size(), expected.size());
    EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace kv::test
