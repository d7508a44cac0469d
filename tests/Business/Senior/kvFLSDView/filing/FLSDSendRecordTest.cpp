// The sending step's record over the managers of a scratch installation:
// the step reads it once a load, and a change to the stored record
// between two loads is what the second load shows and answers by.
#include "FLSDExportTestEnv.h"
#include "QuietSendHost.h"
#include "f_FLSDSendLogic.h"
#include "f_FLSDSendServices.h"
#include "f_FLSDViewServices.h"

namespace kv::test {
namespace {

class FLSDSendRecord : public FLSDExportTest {
protected:
    void SetUp() override {
        FLSDExportTest::SetUp();
        SetFLSDViewServices(nullptr);
        SetFLSDSendServices(nullptr);
        GetFLSDCategoryManager()->ReSet();
    }
    void TearDown() override {
        GetFLSDCategoryManager()->ReSet();
        FLSDExportTest::TearDown();
    }
    static bool Offers(const TFLSDSendLogic& logic, const std::string& caption) {
        for (const TFLSDSendButton& b : logic.Buttons())
            if (b.Caption == caption) return true;
        return false;
    }

    TQuietSendHost host_;
};

TEST_F(FLSDSendRecord, ARecordStoredBetweenTwoLoadsIsWhatTheSecondShowsAndAnswersBy) {
    Rows(2, "P1");
    TFLSDSendLogic logic(host_);
    logic.FormShow();
    logic.InitTimer();
    ASSERT_TRUE(logic.Record());
    EXPECT_EQ(logic.StatusText(), "待申报");
    EXPECT_TRUE(Offers(logic, "发送申报"));
    EXPECT_FALSE(FLSDSendServices().IsDeclared());
    EXPECT_EQ(logic.Record()->GetSBRS(), 1);

    // Filed and paid elsewhere, one more person's row: nothing of this step
    // or its managers is told.
    install_->Exec("UPDATE ARU_FLSD_SBZB SET SBBZ = 2, SBFKBZ = 3, KKFKBZ = 1 WHERE KJYWRID = 7 AND SDYF = '202103'");
    Rows(1, "P2");
    logic.InitTimer();
    ASSERT_TRUE(logic.Record());
    EXPECT_EQ(logic.StatusText(), "申报成功,缴款成功");
    EXPECT_FALSE(Offers(logic, "发送申报"));
    EXPECT_TRUE(Offers(logic, "更正申报"));
    EXPECT_TRUE(FLSDSendServices().IsDeclared());
    EXPECT_EQ(logic.Record()->GetSBRS(), 2);

    // Changes the step makes to its own record stay its own until stored.
    logic.Record()->SetSBBZ(1);
    EXPECT_TRUE(FLSDSendServices().IsDeclared());
}

}  // namespace
}  // namespace kv::test
