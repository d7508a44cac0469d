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
    std::vector<std::string> AbnormalLines() {
        GetTaxNsrManager()->ReSet();
        EXPECT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        GetFLSDCategoryManager()->ReSet();
        TFLSDSendLogic logic(host_);
        logic.FormShow();
        logic.InitTimer();
        std::vector<std::string> lines;
        for (const std::string& line : logic.Memo())
            if (line.find("状态为【非正常】") != std::string::npos) lines.push_back(line);
        return lines;
    }

    TQuietSendHost host_;
};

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

}  // namespace
}  // namespace kv::test
