// The filing marks: the transitions of filing and feedback on a
// deferred-tax head, and how the views read the marks.
#include "YHBATestEnv.h"
#include "f_ARU_YHBA_DYBADeclareInfo.h"
#include "f_ARU_YHBA_DYBAMgrIntf.h"
#include "f_ARU_YHBA_FilingMarks.h"

namespace kv::test {
namespace {

class YHBAFilingMarks : public YHBATest {
protected:
    // A head sent and waiting for feedback.
    IPtr<IARU_YHBA_DYBADeclareItem> SentHead() {
        IPtr<IARU_YHBA_DYBADeclareItem> head = NewDYBADeclareItem("DYBA02");
        TYHBAFilingMarks marks = DYBAHeadMarks(*head);
        ApplyFilingEvent(marks, TYHBAFilingEvent::Lock, {sent_, "Y-1", {}, {}});
        SetDYBAHeadMarks(*head, marks);
        head->SetFKXX("旧的反馈");
        return head;
    }
    // Applies the answer to the head; false when it stayed as it was.
    static bool Feed(IARU_YHBA_DYBADeclareItem& head, const char* answer, TDateTime now) {
        TYHBAFilingMarks marks = DYBAHeadMarks(head);
        const bool changed = ApplyFeedbackAnswer(marks, ReadYHBAAnswer(answer), now);
        SetDYBAHeadMarks(head, marks);
        return changed;
    }

    const TDateTime sent_ = EncodeDateTime(2024, 3, 5, 9, 30, 0);
    const TDateTime later_ = EncodeDateTime(2024, 3, 6, 10, 0, 0);
};

TEST_F(YHBAFilingMarks, LockAndCancelMoveTheMarksAndTimes) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = SentHead();
    EXPECT_EQ(head->GetSBBZ(), 2);
    EXPECT_EQ(head->GetFKBZ(), 5);
    EXPECT_EQ(head->GetSBSJ(), sent_);
    EXPECT_EQ(head->GetYBLSH(), "Y-1");

    TYHBAFilingMarks marks = DYBAHeadMarks(*head);
    EXPECT_TRUE(ApplyFilingEvent(marks, TYHBAFilingEvent::Cancel, {later_, {}, {}, {}}));
    EXPECT_EQ(marks.SBBZ, 1);
    EXPECT_EQ(marks.FKBZ, 0);
    EXPECT_EQ(marks.SBSJ, TDateTime());
    EXPECT_EQ(marks.YBLSH, "Y-1");

    // Filing again after a cancel or a refusal takes a new serial number.
    EXPECT_TRUE(ApplyFilingEvent(marks, TYHBAFilingEvent::Lock, {later_, "Y-2", {}, {}}));
    EXPECT_EQ(marks.SBBZ, 2);
    EXPECT_EQ(marks.FKBZ, 5);
    EXPECT_EQ(marks.YBLSH, "Y-2");
}

TEST_F(YHBAFilingMarks, FeedbackAnswersMoveTheHeadAsTheTableSays) {
    IPtr<IARU_YHBA_DYBADeclareItem> pending = SentHead();
    EXPECT_FALSE(Feed(*pending, R"({"errorCode":"10042","errorMessage":"x"})", later_));
    EXPECT_EQ(pending->GetSBBZ(), 2);
    EXPECT_EQ(pending->GetFKBZ(), 5);
    EXPECT_EQ(pending->GetFKXX(), "旧的反馈");

    IPtr<IARU_YHBA_DYBADeclareItem> refused = SentHead();
    EXPECT_TRUE(Feed(*refused, R"({"errorCode":"10043","errorMessage":"标的公司信息有误"})", later_));
    EXPECT_EQ(refused->GetSBBZ(), 0);
    EXPECT_EQ(refused->GetFKBZ(), 4);
    EXPECT_EQ(refused->GetFKXX(), "标的公司信息有误");
    EXPECT_EQ(refused->GetFKSJ(), TDateTime());

    IPtr<IARU_YHBA_DYBADeclareItem> missing = SentHead();
    EXPECT_FALSE(Feed(*missing, R"({"errorCode":"0","data":{}})", later_));
    EXPECT_EQ(missing->GetFKBZ(), 5);
    EXPECT_EQ(missing->GetDYBABH(), "");

    IPtr<IARU_YHBA_DYBADeclareItem> accepted = SentHead();
    EXPECT_TRUE(Feed(*accepted, R"({"errorCode":"0","data":{"babh":"DYBA2024030001"}})", later_));
    EXPECT_EQ(accepted->GetSBBZ(), 2);
    EXPECT_EQ(accepted->GetFKBZ(), 3);
    EXPECT_EQ(accepted->GetDYBABH(), "DYBA2024030001");
    EXPECT_EQ(accepted->GetFKXX(), "申报成功。");
    EXPECT_EQ(accepted->GetFKSJ(), later_);
    EXPECT_EQ(accepted->GetSBSJ(), sent_);
    EXPECT_TRUE(IsFiled(DYBAHeadMarks(*accepted)));
    EXPECT_FALSE(FeedbackSettled(DYBAHeadMarks(*accepted)));
    accepted->SetYBLSH("");
    EXPECT_TRUE(FeedbackSettled(DYBAHeadMarks(*accepted)));
}

TEST_F(YHBAFilingMarks, ARefusedSendTakesTheExchangesReason) {
    TYHBAFilingMarks marks = DYBAHeadMarks(*SentHead());
    EXPECT_TRUE(ApplyFilingEvent(marks, TYHBAFilingEvent::Refused, {later_, {}, "网络连接失败", {}}));
    EXPECT_EQ(marks.SBBZ, 0);
    EXPECT_EQ(marks.FKBZ, 4);
    EXPECT_EQ(marks.FKXX, "网络连接失败");
}

TEST_F(YHBAFilingMarks, TheAccessorAnswersTheRegisteredFilingManager) {
    IPtr<IARU_YHBA_DYBAManager> manager = ARU_YHBA_DYBAManager();
    ASSERT_TRUE(manager);
    EXPECT_EQ(ARU_YHBA_DYBAManager().get(), manager.get()) << "asked again, the same one";
}

TEST(DYBAStatus, TheViewsReadTheMarksAsOneStatus) {
    struct TCase {
        int Sbbz, Fkbz;
        const char* Text;
    };
    const TCase cases[] = {{2, 4, "申报失败"},   {2, 3, "申报成功"},   {1, 0, "未申报"}, {0, 4, "未申报"},
                           {0, 3, "未申报"},     {2, 0, "申报处理中"}, {2, 1, "申报处理中"},
                           {2, 5, "申报处理中"}, {2, 7, "未申报"},     {2, 2, "未申报"}};
    for (const TCase& c : cases) EXPECT_STREQ(DYBAStatusText(c.Sbbz, c.Fkbz), c.Text) << c.Sbbz << "," << c.Fkbz;
    EXPECT_TRUE(DYBAHeadIsFiled(2, 3));
    EXPECT_FALSE(DYBAHeadIsFiled(1, 3));
}

}  // namespace
}  // namespace kv::test
