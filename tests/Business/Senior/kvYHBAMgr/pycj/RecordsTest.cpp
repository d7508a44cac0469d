// The report's records: the check of a detail row, the comparison and
// copying of rows and heads, the lists and the query condition.
#include "PYCJTestEnv.h"

namespace kv::test {
namespace {

class PYCJRecords : public PYCJTest {
protected:
    void SetUp() override {
        PYCJTest::SetUp();
        head_ = PYCJHead(*mgr_, {});
        row_ = PYCJRow(*mgr_, *head_, Staff("P1").get());
    }
    void TearDown() override {
        row_ = nullptr;
        head_ = nullptr;
        PYCJTest::TearDown();
    }
    // The check's message; empty when the row passes.
    std::string Check(IARU_YHBA_PYCJBGBSBInfo* head) {
        std::string msg;
        const int result = row_->Verify(head, msg);
        EXPECT_EQ(result == 0, msg.empty()) << msg;
        return result == 0 ? std::string() : msg;
    }
    std::string Check() { return Check(head_.get()); }

    IPtr<IARU_YHBA_PYCJBGBSBInfo> head_;
    IPtr<IARU_YHBA_PYCJDetailItem> row_;
};

std::string Chinese(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += "中";
    return s;
}

TEST_F(PYCJRecords, TheDispatchMustCoverTheDispatchYear) {
    const struct {
        const char* Year;
        bool Passes;
    } cases[] = {{"2022", false}, {"2023", true}, {"2024", true}, {"2025", true}, {"2026", false}, {"20X4", false}};
    for (const auto& c : cases) {
        head_->SetPCSSND(c.Year);
        EXPECT_EQ(Check(), c.Passes ? "" : "派遣期限起止区间需包含派出年度。") << c.Year;
    }
    // Without a head the year is not checked.
    head_->SetPCSSND("2026");
    EXPECT_EQ(Check(nullptr), "");
    row_->SetJNWSR(Amount("-0.01"));
    EXPECT_EQ(Check(nullptr), "境内外收入不能小于0。");
}

TEST_F(PYCJRecords, EachCheckNamesItsField) {
    const std::string c200 = Chinese(200), c201 = Chinese(201);
    const struct {
        std::function<void(IARU_YHBA_PYCJDetailItem&)> Change;
        std::string Msg;
    } cases[] = {
        {[](auto& r) { r.SetNsr(nullptr); }, "请选择纳税人。"},
        {[](auto& r) { r.SetPWJGHDQ(""); }, "派往国家（地区）不能为空。"},
        {[](auto& r) { r.SetPWJGHDQ("156"); }, "派往国家（地区）不能为中国。"},
        {[](auto& r) { r.SetPWJGHDQ("344"); }, ""},
        {[](auto& r) { r.SetJWGZDWMC(""); }, "境外工作单位名称不能为空。"},
        {[&](auto& r) { r.SetJWGZDWMC(c200); }, ""},
        {[&](auto& r) { r.SetJWGZDWMC(c201); }, "境外工作单位名称不能超过200个字符。"},
        {[](auto& r) { r.SetJWGZDWDZ(""); }, "境外工作单位地址不能为空。"},
        {[&](auto& r) { r.SetJWGZDWDZ(c200); }, ""},
        {[&](auto& r) { r.SetJWGZDWDZ(c201); }, "境外工作单位地址不能超过200个字符。"},
        // A character beyond the basic plane counts twice.
        {[&](auto& r) { r.SetJWGZDWDZ(Chinese(199) + "\xF0\x9F\x98\x80"); }, "境外工作单位地址不能超过200个字符。"},
        {[](auto& r) { r.SetPQQXQ(TDateTime(0)); }, "派遣期限起不能为空。"},
        {[](auto& r) { r.SetPQQXQ(TDateTime(kEmptyDate)); }, "派遣期限起不能为空。"},
        {[](auto& r) { r.SetPQQXZ(TDateTime(kEmptyDate)); }, "派遣期限止不能为空。"},
        {[](auto& r) { r.SetPQQXQ(TDateTime(EncodeDate(2025, 7, 1))); }, "派遣期限起不能大于派遣期限止。"},
        {[](auto& r) { r.SetPQQXQ(TDateTime(EncodeDate(2024, 6, 30))); r.SetPQQXZ(TDateTime(EncodeDate(2024, 6, 30))); }, ""},
        {[](auto& r) { r.SetJNWSR(Currency()); }, ""},
        {[](auto& r) { r.SetJSQK(std::string(300, 'a')); }, ""},
        {[](auto& r) { r.SetJSQK(Chinese(301)); }, "境外缴税情况不能超过300个字符。"},
        {[](auto& r) { r.SetBZ(Chinese(4000)); }, ""},
        {[](auto& r) { r.SetBZ(std::string(4001, 'b')); }, "备注不能超过4000个字符。"},
    };
    for (const auto& c : cases) {
        row_ = PYCJRow(*mgr_, *head_, Staff("P1").get());
        c.Change(*row_);
        EXPECT_EQ(Check(), c.Msg);
    }
    // The first failing check speaks; a passing check leaves the message.
    row_->SetPWJGHDQ("");
    row_->SetJWGZDWMC("");
    EXPECT_EQ(Check(), "派往国家（地区）不能为空。");
    std::string msg = "原有";
    row_ = PYCJRow(*mgr_, *head_, Staff("P1").get());
    EXPECT_EQ(row_->Verify(head_.get(), msg), 0);
    EXPECT_EQ(msg, "原有");
}

TEST_F(PYCJRecords, RowsAreTheSameOnlyWithTheSameStaffRecord) {
    IPtr<IARU_YHBA_PYCJDetailItem> copy = mgr_->NewDetailItem(head_.get());
    copy->AssignFromItem(row_.get());
    EXPECT_EQ(copy->GetNsr().get(), row_->GetNsr().get());
    EXPECT_TRUE(copy->IsSame(row_.get()));
    copy->SetJWGZDWMC("ABC");
    row_->SetJWGZDWMC("abc");
    EXPECT_TRUE(copy->IsSame(row_.get()));
    copy->SetJNWSR(Amount("800.01"));
    EXPECT_FALSE(copy->IsSame(row_.get()));

    // Equal values, another object of the same person.
    IPtr<INsrItem> twin = GetTaxNsrManager()->NewNsrItem();
    twin->AssignFrom(Staff("P1").get());
    IPtr<IARU_YHBA_PYCJDetailItem> other = PYCJRow(*mgr_, *head_, twin.get());
    IPtr<IARU_YHBA_PYCJDetailItem> same = PYCJRow(*mgr_, *head_, Staff("P1").get());
    EXPECT_TRUE(same->IsSame(PYCJRow(*mgr_, *head_, Staff("P1").get()).get()));
    EXPECT_FALSE(same->IsSame(other.get()));
    EXPECT_FALSE(same->IsSame(nullptr));
}

TEST_F(PYCJRecords, ACopiedHeadHoldsNewRowsSharingTheStaffRecords) {
    IPtr<IARU_YHBA_PYCJBGBSBInfo> source = PYCJHead(*mgr_, {Staff("P1").get(), Staff("P2").get()});
    source->SetBABH("BA001");
    source->SetSBZT(2);
    IPtr<IARU_YHBA_PYCJBGBSBInfo> copy = mgr_->NewSBInfo("2020");
    copy->GetDetails()->AddDetailItem(row_.get());
    copy->AssignFromInfo(source.get());
    EXPECT_EQ(copy->GetWYSBH(), source->GetWYSBH());
    EXPECT_EQ(copy->GetPCSSND(), "2024");
    EXPECT_EQ(copy->GetBABH(), "BA001");
    EXPECT_EQ(copy->GetSBZT(), 2);
    IPtr<IARU_YHBA_PYCJDetailItems> rows = copy->GetDetails(), theirs = source->GetDetails();
    ASSERT_EQ(rows->GetCount(), 2);
    EXPECT_TRUE(rows->IsSame(theirs.get()));
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(rows->GetDetailItem(i).get(), theirs->GetDetailItem(i).get());
        EXPECT_EQ(rows->GetDetailItem(i)->GetNsr().get(), theirs->GetDetailItem(i)->GetNsr().get());
    }
    rows->GetDetailItem(0)->SetBZ("改过");
    EXPECT_EQ(theirs->GetDetailItem(0)->GetBZ(), "");
    EXPECT_FALSE(rows->IsSame(theirs.get()));
    // A head copied onto itself keeps its rows.
    copy->AssignFromInfo(copy.get());
    EXPECT_EQ(copy->GetDetails()->GetCount(), 2);
    EXPECT_EQ(copy->CountPersons(), 0);
}

TEST_F(PYCJRecords, ListsFindTheirItemsByIdentity) {
    IPtr<IARU_YHBA_PYCJDetailItems> rows = mgr_->NewDetailItems();
    IPtr<IARU_YHBA_PYCJDetailItem> twin = PYCJRow(*mgr_, *head_, Staff("P1").get());
    rows->AddDetailItem(row_.get());
    EXPECT_EQ(rows->IndexOfDetailItem(row_.get()), 0);
    EXPECT_EQ(rows->IndexOfDetailItem(twin.get()), -1);
    EXPECT_FALSE(rows->GetDetailItem(1));
    EXPECT_FALSE(rows->IsSame(nullptr));
    EXPECT_TRUE(mgr_->NewDetailItems()->IsSame(mgr_->NewDetailItems().get()));
    rows->AssignFromItems(nullptr);
    EXPECT_EQ(rows->GetCount(), 0);

    IPtr<IARU_YHBA_PYCJBGBSBInfos> heads = Heads(*mgr_, {head_});
    EXPECT_EQ(heads->IndexOfSBInfo(head_.get()), 0);
    EXPECT_EQ(heads->IndexOfSBInfo(mgr_->NewSBInfo("2024").get()), -1);
}

TEST_F(PYCJRecords, NewRecordsCarryTheAgentAndTheReport) {
    EXPECT_EQ(head_->GetKJYWRID(), kYHBAAgent);
    EXPECT_EQ(head_->GetPCSSND(), "2024");
    EXPECT_EQ(head_->GetSBLX(), 0);
    EXPECT_EQ(head_->GetSBZT(), 0);
    EXPECT_GT(head_->GetBASJ().Value, 0);
    const std::vector<std::string> parts = SplitString(head_->GetWYSBH(), '_');
    ASSERT_EQ(parts.size(), 5u) << head_->GetWYSBH();
    EXPECT_EQ(parts[0], "7");
    EXPECT_EQ(parts[1], kYHBAAgentCode);
    EXPECT_EQ(parts[2].size(), 17u);
    EXPECT_EQ(parts[3], "0");
    EXPECT_EQ(parts[4], "01");
    EXPECT_NE(mgr_->NewSBInfo("2024")->GetWYSBH(), head_->GetWYSBH());

    IPtr<IARU_YHBA_PYCJDetailItem> row = mgr_->NewDetailItem(head_.get());
    EXPECT_EQ(row->GetID(), -1);
    EXPECT_EQ(row->GetKJYWRID(), kYHBAAgent);
    EXPECT_EQ(row->GetWYSBH(), head_->GetWYSBH());
    EXPECT_FALSE(row->GetNsr());
    EXPECT_EQ(head_->GetDetails()->GetCount(), 0);
    head_->SetWYSBH("");
    EXPECT_FALSE(mgr_->NewDetailItem(head_.get()));
    EXPECT_FALSE(mgr_->NewDetailItem(nullptr));
}

TEST_F(PYCJRecords, StatusNamesAndTheQueryCondition) {
    EXPECT_EQ(mgr_->GetSBZTText(4), "作废");
    EXPECT_EQ(mgr_->GetSBZTText(0), "未申报");
    EXPECT_EQ(mgr_->GetSBZTText(7), "");
    EXPECT_EQ(mgr_->GetSBZTCode("作废"), 4);
    EXPECT_EQ(mgr_->GetSBZTCode("申报处理中"), 1);
    EXPECT_EQ(mgr_->GetSBZTCode("已作废"), -1);

    IPtr<IARU_YHBA_PYCJQueryCondition> condition = mgr_->NewQueryCondition();
    EXPECT_FALSE(condition->GetLoadDetails());
    condition->SetPCSSND("2024");
    condition->SetWYSBH("x");
    condition->SetReserved(3);
    condition->SetLoadDetails(true);
    condition->Reset();
    EXPECT_EQ(condition->GetPCSSND(), "");
    EXPECT_EQ(condition->GetWYSBH(), "");
    EXPECT_EQ(condition->GetReserved(), 0);
    EXPECT_TRUE(condition->GetLoadDetails());
}

}  // namespace
}  // namespace kv::test
