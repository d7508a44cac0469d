// The instalment head frames' binding and the row edit frames without
// widgets: computed fields, the payment plan and its total, the date
// check, the snapshot and its restore, and the key filters.
#include "YHBAViewTestEnv.h"
#include "f_FQBAEditFrames.h"
#include "f_FQBAHeadBinding.h"

namespace kv::test {
namespace {

class FQBAFrames : public YHBAViewTest {
protected:
    std::unique_ptr<TFQBAEditFrame> Frame(int kind, const std::string& params = {}) {
        IPtr<IARU_YHBA_FQBAItem> row;
        rows_->NewItem(kind, row);
        row->SetFQBALB(kind);
        row->SetSDYF("202402");
        row->SetNSR(Staff("P1").get());
        auto frame = TFQBAEditFrame::Make(kind);
        frame->SetDetailItem(row, params, true);
        return frame;
    }
};

TEST_F(FQBAFrames, ComputedFieldsFollowTheirInputs) {
    auto gpqq = Frame(kFQBA_GPQQ);
    gpqq->SetText("edtXQRGJG", "12.50");
    gpqq->SetText("edtSCJG", "20.00");
    gpqq->SetText("edtXQRGSL", "1000");
    EXPECT_EQ(gpqq->Text("edtYNSSDE"), "7500.00");
    gpqq->SetText("edtXQRGJG", "25");
    EXPECT_EQ(gpqq->Text("edtYNSSDE"), "0.00");
    // Without a count the clerk's own figure stays.
    gpqq->SetText("edtYNSSDE", "88.00");
    gpqq->SetText("edtXQRGSL", "0");
    EXPECT_EQ(gpqq->Text("edtYNSSDE"), "88.00");

    auto gqjl = Frame(kFQBA_GQJL, "MGJG=2.50;");
    gqjl->SetText("edtCGFS", "1000");
    EXPECT_EQ(gqjl->Text("edtJSJG"), "2500.00");

    auto zzgb = Frame(kFQBA_ZZGB, "ZZJE=100000;");
    zzgb->SetText("edtCGBL", "10");
    EXPECT_EQ(zzgb->Text("edtJSJG"), "10000.00");
    EXPECT_EQ(zzgb->Text("edtYNSSDE"), "2000.00");
    zzgb->SetText("edtJSJG", "12.");
    EXPECT_EQ(zzgb->Text("edtYNSSDE"), "2000.00");
    zzgb->SetText("edtJSJG", "12.5");
    EXPECT_EQ(zzgb->Text("edtYNSSDE"), "2.50");
}

TEST_F(FQBAFrames, ThePlanShowsFiveYearsAndTheTotal) {
    auto frame = Frame(kFQBA_GQJL);
    frame->SetText("edtYNSSDE", "300.00");
    ASSERT_EQ(frame->Plan().size(), 6u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(frame->PlanCell(i, 0), Format("第%d年", {i + 1}));
        EXPECT_EQ(frame->PlanCell(i, 1), "");
        EXPECT_EQ(frame->PlanCell(i, 2), "0.00");
    }
    EXPECT_EQ(frame->PlanCell(5, 0), "合计");
    EXPECT_FALSE(frame->PlanEditable(5, 2));
    EXPECT_FALSE(frame->PlanEditable(0, 0));

    frame->PlanNewText(0, 2, "100");
    frame->PlanNewText(1, 2, "50.5");
    EXPECT_EQ(frame->PlanCell(5, 2), "150.50");
    frame->PlanNewText(0, 1, "2025-03-31");
    EXPECT_EQ(frame->PlanCell(0, 1), "2025-03-31");
    frame->PlanNewText(0, 1, "abc");
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"abc不是有效的时间。"});
    EXPECT_EQ(frame->PlanCell(0, 1), "");

    frame->PlanNewText(1, 1, "2026-03-31");
    frame->SaveData();
    IPtr<IARU_YHBA_FQBAGQJLItem> row = Supports<IARU_YHBA_FQBAGQJLItem>(frame->Row());
    EXPECT_EQ(row->GetJXJNSE_1(), Amount("100"));
    EXPECT_EQ(row->GetJXJNSE_2(), Amount("50.5"));
    EXPECT_EQ(IsoDate(row->GetJXJNSJ_2()), "2026-03-31");
    // A cleared date is the zero date; the tax comes from its edit.
    EXPECT_EQ(row->GetJXJNSJ_1(), TDateTime());
    EXPECT_EQ(row->GetYNSSDE(), Amount("300"));
}

TEST_F(FQBAFrames, TheSnapshotTellsAChangeAndRestoresIt) {
    auto frame = Frame(kFQBA_ZZGB, "ZZJE=100000;");
    frame->SaveData();
    EXPECT_FALSE(frame->IsDataChanged());
    frame->SetText("edtCGFS", "500");
    frame->PlanNewText(2, 2, "70");
    frame->SaveData();
    EXPECT_TRUE(frame->IsDataChanged());
    frame->RestoreData();
    EXPECT_FALSE(frame->IsDataChanged());
    EXPECT_EQ(frame->Row()->GetPropAsTextByName("CGFS"), "0");
}

TEST_F(FQBAFrames, TheDateMustReadAsADate) {
    auto frame = Frame(kFQBA_GQJL);
    std::string msg;
    frame->SetText("edtGQJLSJ", " 2024-02-10 ");
    EXPECT_TRUE(frame->CheckData(msg)) << msg;
    frame->SetText("edtGQJLSJ", "2024-13-45");
    EXPECT_FALSE(frame->CheckData(msg));
    EXPECT_EQ(msg, "2024-13-45不是有效的时间。");
    EXPECT_TRUE(Frame(kFQBA_ZZGB)->CheckData(msg));

    auto gpqq = Frame(kFQBA_GPQQ);
    EXPECT_EQ(gpqq->FindControlByProp("XQRGSJ"), "edtXQRGSJ");
    EXPECT_EQ(gpqq->FindControlByProp("FQYS"), "cbbFQYS");
    EXPECT_EQ(gpqq->FindControlByProp("NOSUCH"), "");
}

TEST_F(FQBAFrames, TheHeadBindingSnapshotsAndWritesBack) {
    IPtr<IARU_YHBA_FQBADeclareInfo> head = NewHead(kFQBA_GQJL);
    head->SetPropAsTextByName("GQJGQDFF", "4");
    head->SetPropAsTextByName("GQJGQDFFXX", "评估报告");
    TFQBAHeadBinding frame(kFQBA_GQJL);
    frame.SetDeclareInfo(head, true);
    EXPECT_EQ(frame.Radio(), 4);
    EXPECT_TRUE(frame.BasisVisible());
    EXPECT_EQ(frame.Text("GQJGQDFFXX"), "评估报告");
    EXPECT_EQ(frame.Text("DZ"), "北京市朝阳区");
    EXPECT_EQ(frame.Company(), GetGlobalKjywrInfo()->GetKJYWRMC());
    frame.SaveData();
    EXPECT_FALSE(frame.IsDataChanged());
    EXPECT_TRUE(frame.HeadValid());

    // Another method hides and empties the basis.
    frame.SetRadio(2);
    EXPECT_FALSE(frame.BasisVisible());
    frame.SetText("DH", " 010-87654321 ");
    frame.SaveData();
    EXPECT_TRUE(frame.IsDataChanged());
    EXPECT_EQ(head->GetPropAsTextByName("GQJGQDFF"), "2");
    EXPECT_EQ(head->GetPropAsTextByName("GQJGQDFFXX"), "");
    EXPECT_EQ(head->GetDH(), "010-87654321");
    EXPECT_TRUE(frame.HasEdit("DZ"));
    EXPECT_FALSE(frame.HasEdit("GQJGQDFF"));

    // Taken without showing: the typed values stay, the snapshot is the head's.
    IPtr<IARU_YHBA_FQBADeclareInfo> other = NewHead(kFQBA_GQJL);
    frame.SetDeclareInfo(other, false);
    EXPECT_EQ(frame.Text("DH"), " 010-87654321 ");
    frame.SaveData();
    EXPECT_TRUE(frame.IsDataChanged());
}

TEST_F(FQBAFrames, KeyFiltersLetThroughTheirCharacters) {
    const struct {
        char32_t key;
        bool phone, certificate;
    } cases[] = {{U'5', true, true}, {U'-', true, true}, {U'a', false, true}, {U'Z', false, true},
                 {22, true, true},   {8, true, true},    {U' ', false, false}, {U'号', false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(FQBAKeyPasses(TFQBAKeyFilter::Phone, c.key), c.phone) << uint32_t(c.key);
        EXPECT_EQ(FQBAKeyPasses(TFQBAKeyFilter::Certificate, c.key), c.certificate) << uint32_t(c.key);
    }
}

}  // namespace
}  // namespace kv::test
