// The records of the tax-reduction schedule: fill states, the lookup of a
// summary, copies of summaries and lines, the query condition.
#include <gtest/gtest.h>

#include "TestInstallation.h"
#include "f_ARU_YKYJ_JMXXItemImpl.h"
#include "f_NsrItemImpl.h"

namespace kv::test {
namespace {

IPtr<TARU_YKYJ_JMSummary> SummaryOf(const char* jmje, std::initializer_list<const char*> lines) {
    IPtr<TARU_YKYJ_JMSummary> s = New<TARU_YKYJ_JMSummary>();
    Currency c;
    Currency::TryParse(jmje, c);
    s->SetJMJE(c);
    for (const char* amount : lines) {
        IPtr<TARU_YKYJ_JMItem> l = New<TARU_YKYJ_JMItem>();
        Currency::TryParse(amount, c);
        l->SetJMJE(c);
        s->GetJMItems()->Add(static_cast<IARU_YKYJ_JMItem*>(l.get()));
    }
    return s;
}

class JMXXRecords : public ::testing::Test {
protected:
    void SetUp() override { StartLinkedModules(); }
};

TEST_F(JMXXRecords, FillStatesOfSummariesAndLists) {
    const struct {
        const char* Amount;
        std::initializer_list<const char*> Lines;
        int State;
    } summaries[] = {
        {"0", {}, kFillNone},
        {"100", {}, kFillNone},
        {"100", {"60", "40"}, kFillComplete},
        {"100", {"60", "40.0001"}, kFillPartial},
        {"100", {"99.9999"}, kFillPartial},
        {"0", {"0"}, kFillComplete},
    };
    for (const auto& c : summaries) EXPECT_EQ(SummaryOf(c.Amount, c.Lines)->GetFillState(), c.State) << c.Amount;

    const auto list = [](std::initializer_list<IPtr<TARU_YKYJ_JMSummary>> members) {
        IPtr<TARU_YKYJ_JMSummarys> l = New<TARU_YKYJ_JMSummarys>();
        for (const auto& s : members) l->Add(static_cast<IARU_YKYJ_JMSummary*>(s.get()));
        return l;
    };
    EXPECT_EQ(list({})->GetFillState(), kFillEmptyList);
    EXPECT_EQ(list({SummaryOf("1", {}), SummaryOf("2", {})})->GetFillState(), kFillNone);
    EXPECT_EQ(list({SummaryOf("1", {"1"}), SummaryOf("2", {"2"})})->GetFillState(), kFillComplete);
    EXPECT_EQ(list({SummaryOf("1", {}), SummaryOf("2", {"2"})})->GetFillState(), kFillPartial);
    EXPECT_EQ(list({SummaryOf("1", {"1"}), SummaryOf("2", {"1"})})->GetFillState(), kFillPartial);
    IPtr<TARU_YKYJ_JMSummarys> mixed = list({SummaryOf("1", {}), SummaryOf("5", {"2", "3"}), SummaryOf("2", {"1"})});
    EXPECT_EQ(mixed->GetFilledCount(), 2);
    EXPECT_EQ(mixed->GetDetailTotal(), Currency(6));
}

TEST_F(JMXXRecords, FindSummaryMatchesPersonItemAndModeWithTheirCase) {
    IPtr<TARU_YKYJ_JMSummarys> list = New<TARU_YKYJ_JMSummarys>();
    const auto add = [&](const char* nsrid, const char* sdxm, int32_t jmfs, const char* jmje) {
        IPtr<TARU_YKYJ_JMSummary> s = SummaryOf(jmje, {});
        s->SetNSRID(nsrid);
        s->SetSDXM(sdxm);
        s->SetJMFS(jmfs);
        list->Add(static_cast<IARU_YKYJ_JMSummary*>(s.get()));
    };
    add("Pa", "0101", 0, "1");
    add("Pa", "0101", 1, "2");
    add("Pa", "0101", 0, "3");
    EXPECT_EQ(list->FindSummary("Pa", "0101", 0)->GetJMJE(), Currency(1)) << "the first of equal keys";
    EXPECT_EQ(list->FindSummary("Pa", "0101", 1)->GetJMJE(), Currency(2));
    EXPECT_FALSE(list->FindSummary("PA", "0101", 0));
    EXPECT_FALSE(list->FindSummary("Pa", "0102", 0));
}

TEST_F(JMXXRecords, ACopiedSummaryHasCopiesOfTheLinesAndSharesThePerson) {
    IPtr<TNsrItem> person = New<TNsrItem>();
    person->SetNSRID("P1");
    IPtr<TARU_YKYJ_JMSummary> source = SummaryOf("100", {"60", "40"});
    source->SetNsrItem(person.get());
    source->SetNSRID("P1");
    source->SetSDXM("0101");
    source->SetJMFS(1);
    source->GetJMItems()->GetJMItem(0)->SetTag("RowId=2;");
    source->GetJMItems()->GetJMItem(0)->SetNsrItem(person.get());

    IPtr<TARU_YKYJ_JMSummary> copy = New<TARU_YKYJ_JMSummary>();
    copy->AssignFrom(source.get());
    EXPECT_EQ(copy->GetNSRID(), "P1");
    EXPECT_EQ(copy->GetJMFS(), 1);
    EXPECT_EQ(copy->GetJMJE(), Currency(100));
    EXPECT_EQ(copy->GetNsrItem().get(), static_cast<INsrItem*>(person.get()));
    ASSERT_EQ(copy->GetJMItems()->GetCount(), 2);
    IPtr<IARU_YKYJ_JMItem> line = copy->GetJMItems()->GetJMItem(0);
    EXPECT_NE(line.get(), source->GetJMItems()->GetJMItem(0).get());
    EXPECT_EQ(line->GetTag(), "RowId=2;");
    EXPECT_EQ(line->GetNsrItem().get(), static_cast<INsrItem*>(person.get()));
    line->SetJMJE(Currency(1));
    copy->GetJMItems()->Delete(1);
    EXPECT_EQ(source->GetDetailTotal(), Currency(100)) << "the source keeps its own lines";

    // Summaries sharing one list still end with a list each.
    IPtr<TARU_YKYJ_JMSummary> sharing = New<TARU_YKYJ_JMSummary>();
    sharing->SetJMItems(source->GetJMItems().get());
    sharing->AssignFrom(source.get());
    EXPECT_NE(sharing->GetJMItems().get(), source->GetJMItems().get());
    EXPECT_EQ(sharing->GetJMItems()->GetCount(), 2);
    sharing->SetJMItems(nullptr);
    EXPECT_EQ(sharing->GetJMItems()->GetCount(), 0);
}

TEST_F(JMXXRecords, TheQueryConditionResetsToAllSummariesOfTheReductions) {
    IPtr<TARU_YKYJ_JMQueryCondition> c = New<TARU_YKYJ_JMQueryCondition>();
    c->SetJMFS(1);
    c->SetTXZT(3);
    c->SetSDYF("202103");
    c->SetJMDM("SXA");
    c->SetKJYWRID(7);
    c->Reset();
    EXPECT_EQ(c->GetJMFS(), 0);
    EXPECT_EQ(c->GetTXZT(), 0);
    EXPECT_EQ(c->GetSDYF(), "");
    EXPECT_EQ(c->GetJMDM(), "");
    EXPECT_EQ(c->GetKJYWRID(), 0);
}

}  // namespace
}  // namespace kv::test
