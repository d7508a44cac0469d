// The relief and tax-treaty schedule records: fill states and totals of
// summaries and their list, the search, the copies, the treaty record's
// derived values and its list's lookups and sums.
#include "FJMTestEnv.h"
#include "f_ARU_FJM_JMXXItemImpl.h"
#include "f_CodeDictIntf.h"

namespace kv::test {
namespace {

class ReliefRecords : public FJMTest {
protected:
    IPtr<IARU_FJM_JMItem> Line(const char* amount, const char* matter = "SXA031900042") {
        IPtr<IARU_FJM_JMItem> line = New<TARU_FJM_JMItem>();
        line->SetJMSX(matter);
        line->SetJMXZ("0005012710");
        line->SetJMJE(Money(amount));
        return line;
    }
    IPtr<IARU_FJM_JMSummary> Summary(const std::string& nsrid, const char* amount,
                                     std::vector<const char*> lines = {}, int32_t jmfs = 0) {
        IPtr<IARU_FJM_JMSummary> s = New<TARU_FJM_JMSummary>();
        s->SetNSRID(nsrid);
        s->SetNsr(Person(nsrid).get());
        s->SetSDXM("0401");
        s->SetJMFS(jmfs);
        s->SetJMJE(Money(amount));
        for (const char* l : lines) s->GetJMItems()->Add(Line(l).get());
        return s;
    }
    IPtr<IARU_FJM_SSXDItem> Treaty(const std::string& nsrid, const std::string& fldbid, const char* jmse,
                                   const std::string& xdnr = "", const std::string& ssxddm = "") {
        IPtr<IARU_FJM_SSXDItem> t = New<TARU_FJM_SSXDItem>();
        t->SetKJYWRID(7);
        t->SetNSRID(nsrid);
        t->SetNsr(Person(nsrid).get());
        t->SetSDYF("202103");
        t->SetSDXM("0401");
        t->SetFLDBID(fldbid);
        t->SetXDNR(xdnr);
        t->SetSSXDDM(ssxddm);
        t->SetJMSE(Money(jmse));
        return t;
    }
};

// ---- summaries --------------------------------------------------------------------

TEST_F(ReliefRecords, ASummaryIsFilledOnlyWhenItsLinesAddUpToItsAmountExactly) {
    struct Case {
        std::vector<const char*> Lines;
        const char* Total;
        int32_t State;
    } cases[] = {
        {{"60.00", "40.00"}, "100.00", 2},
        {{"99.99"}, "99.99", 3},
        {{}, "0", 1},
        {{"100.0001"}, "100.0001", 3},
    };
    for (const Case& c : cases) {
        IPtr<IARU_FJM_JMSummary> s = Summary("P1", "100.00", c.Lines);
        EXPECT_EQ(s->GetTXZT(), c.State) << c.Lines.size();
        EXPECT_EQ(s->GetMXJMJE(), Money(c.Total)) << c.Lines.size();
    }
}

TEST_F(ReliefRecords, AListSumsUpItsSummariesStatesCountsAndLines) {
    IPtr<IARU_FJM_JMSummarys> list = New<TARU_FJM_JMSummarys>();
    EXPECT_EQ(list->GetTXZT(), 4);
    EXPECT_EQ(list->GetFilledCount(), 0);
    EXPECT_EQ(list->GetMXJMJE(), Currency());

    list->Add(Summary("P1", "100.00").get());
    list->Add(Summary("P2", "50.00").get());
    EXPECT_EQ(list->GetTXZT(), 1);
    list->SetSummary(0, Summary("P1", "100.00", {"100.00"}).get());
    EXPECT_EQ(list->GetTXZT(), 3);
    list->SetSummary(1, Summary("P2", "50.00", {"20.00", "30.00"}).get());
    EXPECT_EQ(list->GetTXZT(), 2);
    EXPECT_EQ(list->GetFilledCount(), 2);
    EXPECT_EQ(list->GetMXJMJE(), Money("150.00"));
}

TEST_F(ReliefRecords, FindSummaryGivesTheFirstOfExactlyThePersonItemAndMethod) {
    IPtr<IARU_FJM_JMSummarys> list = New<TARU_FJM_JMSummarys>();
    IPtr<IARU_FJM_JMSummary> first = Summary("P1", "1"), second = Summary("P1", "2"), exempt = Summary("P1", "3", {}, 1);
    list->Add(exempt.get());
    list->Add(first.get());
    list->Add(second.get());
    EXPECT_EQ(list->FindSummary("P1", "0401", 0).get(), first.get());
    EXPECT_EQ(list->FindSummary("P1", "0401", 1).get(), exempt.get());
    EXPECT_EQ(list->FindSummary("p1", "0401", 0), nullptr);
    EXPECT_EQ(list->FindSummary("P1", "0402", 0), nullptr);
}

// A summary of another class than the list's own: read through its interface.
class TOtherSummary final : public TARU_FJM_JMSummary {};

// The income items tag the summaries, in the list's order.
std::string ItemsOf(IARU_FJM_JMSummarys& list) {
    std::string items;
    for (int i = 0; i < list.GetCount(); ++i) items += list.GetSummary(i)->GetSDXM();
    return items;
}

TEST_F(ReliefRecords, AListSortsItselfByAmountEitherWayTiesKeepingTheOrderTheyHad) {
    IPtr<TARU_FJM_JMSummarys> list = New<TARU_FJM_JMSummarys>();
    const struct {
        const char* Item;
        const char* Amount;
        std::vector<const char*> Lines;
        bool Other;
    } rows[] = {{"b", "2.00", {"2.00"}, false}, {"a", "1.00", {}, true},  {"c", "2.00", {"1.00"}, false},
                {"d", "3.00", {}, false},       {"e", "-1.00", {}, true}, {"f", "0.0001", {"0.0001"}, false}};
    for (const auto& r : rows) {
        IPtr<IARU_FJM_JMSummary> s = Summary("P1", r.Amount, r.Lines);
        if (r.Other) {
            IPtr<IARU_FJM_JMSummary> other = New<TOtherSummary>();
            other->Assign(s.get());
            s = other;
        }
        s->SetSDXM(r.Item);
        list->Add(s.get());
    }
    const int32_t state = list->GetTXZT();
    list->SortByAmount(true);
    EXPECT_EQ(ItemsOf(*list), "efabcd");
    EXPECT_EQ(list->GetTXZT(), state);
    list->SortByAmount(false);
    EXPECT_EQ(ItemsOf(*list), "dbcafe") << "b and c tie: b stays first";
    list->SortByAmount(true);
    EXPECT_EQ(ItemsOf(*list), "efabcd");

    IPtr<TARU_FJM_JMSummarys> empty = New<TARU_FJM_JMSummarys>();
    empty->SortByAmount(false);
    EXPECT_EQ(empty->GetCount(), 0);
}

// Names hold texts with letter case counting; a summary without a person
// passes only where no person criterion is given.
TEST_F(ReliefRecords, TheSummariesPassingAConditionAreAddedInTheListsOrder) {
    IPtr<TARU_FJM_JMSummarys> list = New<TARU_FJM_JMSummarys>();
    const struct {
        const char* Item;
        const char* Person;
        std::vector<const char*> Lines;
        bool Other;
    } rows[] = {{"b", "P1", {"1.00"}, false}, {"a", "P2", {}, false}, {"c", "P1", {}, true},
                {"d", "", {}, false},         {"e", "P2", {"1.00"}, true}};
    for (const auto& r : rows) {
        IPtr<IARU_FJM_JMSummary> s = r.Other ? IPtr<IARU_FJM_JMSummary>(New<TOtherSummary>())
                                             : IPtr<IARU_FJM_JMSummary>(New<TARU_FJM_JMSummary>());
        s->SetSDXM(r.Item);
        s->SetNsr(*r.Person ? Person(r.Person).get() : nullptr);
        s->SetJMJE(Money("1.00"));
        for (const char* l : r.Lines) s->GetJMItems()->Add(Line(l).get());
        list->Add(s.get());
    }
    const struct {
        const char* XM;
        const char* ZZHM;
        int32_t State;
        const char* Passing;
    } cases[] = {{"", "", 0, "bacde"}, {"Smith", "", 0, "bc"}, {"smith", "", 0, ""},     {"n", "", 2, "be"},
                 {"", "", 1, "acd"},   {"", "8765", 0, "ae"},  {"Anna", "1234", 0, ""}, {"", "", 3, ""}};
    for (const auto& c : cases) {
        IPtr<TARU_FJM_JMQueryCondition> condition = New<TARU_FJM_JMQueryCondition>();
        condition->SetXM(c.XM);
        condition->SetZZHM(c.ZZHM);
        condition->SetTXZT(c.State);
        IPtr<TARU_FJM_JMSummarys> passing = New<TARU_FJM_JMSummarys>();
        list->AddPassing(relief::TReliefFilter(*condition), *passing, nullptr);
        EXPECT_EQ(ItemsOf(*passing), c.Passing) << c.XM << "|" << c.ZZHM << "|" << c.State;
    }
}

// A search keeps what it read of the persons for the next one: every change
// since (a person's name or document written, a summary's person set or
// copied, the list's entries replaced, moved, removed, a summary gone and
// another made) is seen by the next search, the old texts no longer found.
TEST_F(ReliefRecords, ASearchFindsThePersonsAndEntriesAsTheyAreNow) {
    IPtr<TARU_FJM_JMSummarys> list = New<TARU_FJM_JMSummarys>();
    IPtr<IARU_FJM_JMSummary> a = Summary("P1", "1.00"), b = Summary("P2", "1.00");
    a->SetSDXM("a");
    b->SetSDXM("b");
    list->Add(a.get());
    list->Add(b.get());
    const auto passing = [&](const char* xm, const char* zzhm = "") {
        IPtr<TARU_FJM_JMQueryCondition> condition = New<TARU_FJM_JMQueryCondition>();
        condition->SetXM(xm);
        condition->SetZZHM(zzhm);
        IPtr<TARU_FJM_JMSummarys> found = New<TARU_FJM_JMSummarys>();
        list->AddPassing(relief::TReliefFilter(*condition), *found, nullptr);
        return ItemsOf(*found);
    };
    ASSERT_EQ(passing("Smith"), "a");
    ASSERT_EQ(passing("", "8765"), "b");

    Person("P1")->SetXM("John Jones");
    EXPECT_EQ(passing("Smith"), "");
    EXPECT_EQ(passing("Jones"), "a");
    Person("P2")->SetZZHM("X1234");
    EXPECT_EQ(passing("", "8765"), "");
    EXPECT_EQ(passing("Berg", "X12"), "b");

    b->SetNsr(Person("P1").get());
    EXPECT_EQ(passing("Jones"), "ab");
    EXPECT_EQ(passing("Berg"), "");
    IPtr<IARU_FJM_JMSummary> anna = Summary("P2", "1.00");
    anna->SetSDXM("b");
    b->Assign(anna.get());
    EXPECT_EQ(passing("Jones"), "a");
    EXPECT_EQ(passing("Berg"), "b");

    list->Exchange(0, 1);
    EXPECT_EQ(passing("n"), "ba");
    list->SetSummary(0, a.get());
    EXPECT_EQ(passing("Berg"), "");
    EXPECT_EQ(passing("Jones"), "aa");
    list->Delete(1);
    EXPECT_EQ(passing("Jones"), "a");

    // The only entry released and another summary, of no person, listed:
    // it may well lie where the first lay.
    b = nullptr;
    list->Clear();
    a = nullptr;
    IPtr<IARU_FJM_JMSummary> none = New<TARU_FJM_JMSummary>();
    none->SetSDXM("c");
    list->Add(none.get());
    EXPECT_EQ(passing("Jones"), "");
    EXPECT_EQ(passing(""), "c");
}

// The index a load attaches its lines by answers as FindSummary does: the
// first of exactly the three, whether added from a list or by the parts a
// row read, found by a record or by parts; a text holding the separator of
// the others' keys is a key of its own.
TEST_F(ReliefRecords, TheSummaryIndexGivesWhatFindSummaryGives) {
    const std::string sep(1, '\x1f');
    struct Key {
        std::string nsrid, sdxm;
        int32_t jmfs;
    } keys[] = {{"P1", "0401", 0}, {"P1", "0401", 1}, {"P1", "0402", 0}, {"p1", "0401", 0},
                {"P1" + sep + "0401", "0", 0}, {"P1", "0401" + sep + "0", 0}, {"P1", "", 0}, {"", "0401", 0}};
    IPtr<IARU_FJM_JMSummarys> list = New<TARU_FJM_JMSummarys>();
    for (int copy = 0; copy < 2; ++copy)
        for (const Key& k : keys) {
            IPtr<IARU_FJM_JMSummary> s = Summary(k.nsrid, "1", {}, k.jmfs);
            s->SetSDXM(k.sdxm);
            list->Add(s.get());
        }
    relief::TSummaryIndex<IARU_FJM_JMSummary> fromList, byParts;
    fromList.AddList(*list);
    for (int i = 0; i < list->GetCount(); ++i) {
        IPtr<IARU_FJM_JMSummary> s = list->GetSummary(i);
        byParts.Add(s->GetNSRID(), s->GetSDXM(), s->GetJMFS(), s.get());
    }
    // In the order entered, backwards, each twice, every other, and the
    // first just after the last (beside which the second copies were
    // offered): the keys tried before the table answer as the table does.
    const size_t n = std::size(keys);
    std::vector<size_t> asked;
    for (size_t i = 0; i < n; ++i) asked.push_back(i);
    for (size_t i = n; i-- > 0;) asked.insert(asked.end(), {i, i});
    for (size_t i = 0; i < n; i += 2) asked.push_back(i);
    asked.insert(asked.end(), {n - 1, 0});
    for (size_t i : asked) {
        const Key& k = keys[i];
        IPtr<IARU_FJM_JMSummary> expected = list->FindSummary(k.nsrid, k.sdxm, k.jmfs);
        ASSERT_TRUE(expected);
        EXPECT_EQ(fromList.Find(k.nsrid, k.sdxm, k.jmfs), expected.get()) << k.nsrid << "/" << k.sdxm;
        EXPECT_EQ(byParts.Find(k.nsrid, k.sdxm, k.jmfs), expected.get()) << k.nsrid << "/" << k.sdxm;
        EXPECT_EQ(byParts.Find(*expected), expected.get());
        EXPECT_EQ(byParts.Find("P2", "0401", 0), nullptr);
    }
    EXPECT_EQ(fromList.Find("P2", "0401", 0), nullptr);
    EXPECT_EQ(fromList.Find("P1", "0401", 2), nullptr);
    EXPECT_EQ(fromList.Find("P1" + sep, "0401", 0), nullptr);
}

// Keys added in ascending order are found without a table, present or
// absent, in any order asked; a key out of order, then one already there,
// turn it to the table, and every answer stays FindSummary's.
TEST_F(ReliefRecords, TheSummaryIndexAnswersAlikeBeforeAndAfterAKeyOutOfOrder) {
    const std::string sep(1, '\x1f');
    struct Key {
        std::string nsrid, sdxm;
        int32_t jmfs;
    };
    // Ascending: method, then person, then item, bytes compared.
    const std::vector<Key> ascending = {{"", "0401", 0},    {"P1", "", 0},          {"P1", "0401", 0},
                                        {"P1", "0402", 0},  {"P1" + sep, "0401", 0}, {"P10", "0401", 0},
                                        {"p1", "0401", 0},  {"P1", "0401", 1},      {"P2", "0401", 1}};
    const std::vector<Key> later = {{"P0", "0401", 0}, {"P1", "0402", 0}, {"P9", "0401", 1}, {"", "0401", 0}};
    const std::vector<Key> absent = {{"", "", 0},        {"P1", "04", 0},   {"P1", "0401", 2}, {"P11", "0401", 0},
                                     {"P1", "0401", -1}, {"q", "0401", 1}, {"P0", "0401", 1}};
    IPtr<IARU_FJM_JMSummarys> list = New<TARU_FJM_JMSummarys>();
    relief::TSummaryIndex<IARU_FJM_JMSummary> index;
    const auto add = [&](const Key& k) {
        IPtr<IARU_FJM_JMSummary> s = Summary(k.nsrid, "1", {}, k.jmfs);
        s->SetSDXM(k.sdxm);
        list->Add(s.get());
        index.Add(k.nsrid, k.sdxm, k.jmfs, s.get());
    };
    const auto askAll = [&](const char* stage) {
        std::vector<Key> asked;
        for (const std::vector<Key>* keys : {&ascending, &later, &absent})
            for (const Key& k : *keys) asked.push_back(k);
        const size_t n = asked.size();
        for (size_t i = n; i-- > 0;) asked.push_back(asked[i]);
        for (size_t i = 0; i < n; i += 3) asked.push_back(asked[i]);
        for (const Key& k : asked) {
            IPtr<IARU_FJM_JMSummary> expected = list->FindSummary(k.nsrid, k.sdxm, k.jmfs);
            EXPECT_EQ(index.Find(k.nsrid, k.sdxm, k.jmfs), expected.get())
                << stage << ": " << k.nsrid << "/" << k.sdxm << "/" << k.jmfs;
        }
    };
    for (const Key& k : ascending) add(k);
    askAll("ascending");
    // The last key again, then each key once more: the first of each stays.
    add(ascending.back());
    askAll("the last again");
    for (const Key& k : ascending) add(k);
    askAll("ascending twice");
    for (const Key& k : later) add(k);
    askAll("out of order");
}

TEST_F(ReliefRecords, ACopiedSummaryOwnsCopiesOfTheSourcesLinesAndNoneOfItsOwn) {
    IPtr<IARU_FJM_JMSummary> source = Summary("P1", "100.00", {"60.00", "40.00"});
    IPtr<IARU_FJM_JMSummary> target = Summary("P2", "5.00", {"5.00"});
    target->Assign(source.get());
    EXPECT_EQ(target->GetNSRID(), "P1");
    EXPECT_EQ(target->GetNsr().get(), source->GetNsr().get());
    ASSERT_EQ(target->GetJMItems()->GetCount(), 2);
    EXPECT_NE(target->GetJMItems()->GetJMItem(0).get(), source->GetJMItems()->GetJMItem(0).get());
    EXPECT_EQ(target->GetTXZT(), 2);
    source->GetJMItems()->GetJMItem(0)->SetJMJE(Money("1.00"));
    EXPECT_EQ(target->GetMXJMJE(), Money("100.00"));

    // Two summaries over one list: the copy still ends with lines of its own.
    IPtr<IARU_FJM_JMSummary> sharing = New<TARU_FJM_JMSummary>();
    sharing->SetJMItems(source->GetJMItems().get());
    sharing->Assign(source.get());
    EXPECT_NE(sharing->GetJMItems().get(), source->GetJMItems().get());
    EXPECT_EQ(sharing->GetJMItems()->GetCount(), 2);

    IPtr<IARU_FJM_JMSummarys> list = New<TARU_FJM_JMSummarys>(), copy = New<TARU_FJM_JMSummarys>();
    list->Add(source.get());
    copy->Add(target.get());
    copy->Assign(list.get());
    ASSERT_EQ(copy->GetCount(), 1);
    EXPECT_NE(copy->GetSummary(0).get(), source.get());
    EXPECT_EQ(copy->GetSummary(0)->GetMXJMJE(), Money("41.00"));
}

TEST_F(ReliefRecords, ALineListCopiedFromNothingIsEmpty) {
    IPtr<IARU_FJM_JMItems> lines = New<TARU_FJM_JMItems>();
    lines->Add(Line("1.00").get());
    lines->Assign(nullptr);
    EXPECT_EQ(lines->GetCount(), 0);
    EXPECT_EQ(lines->GetJMItem(3), nullptr);
}

// ---- treaty records ---------------------------------------------------------------

TEST_F(ReliefRecords, ATreatyRecordIsFilledWithItsArticleAndTreatyAndTakesTheNationality) {
    EXPECT_EQ(Treaty("P1", "", "1", "10", "")->GetTXZT(), 1);
    EXPECT_EQ(Treaty("P1", "", "1", "", "T1")->GetTXZT(), 1);
    EXPECT_EQ(Treaty("P1", "", "1", "10", "T1")->GetTXZT(), 2);
    EXPECT_EQ(Treaty("P1", "", "1")->GetXDGJDM(), "840");
    IPtr<IARU_FJM_SSXDItem> nobody = New<TARU_FJM_SSXDItem>();
    EXPECT_EQ(nobody->GetXDGJDM(), "");
}

TEST_F(ReliefRecords, ATreatyNameWrittenIsStoredButTheDictionarysNameIsRead) {
    IPtr<IARU_FJM_SSXDItem> t = Treaty("P1", "", "1", "10", "NO-SUCH-TREATY");
    t->SetSSXDMCJTK("手写的名称");
    EXPECT_EQ(t->GetSSXDMCJTK(), "");
    const std::string codes = GetJMXXCodeDict()->GetSSXDDMList();
    if (codes.empty()) return;
    const std::string code = codes.substr(0, codes.find('\r'));
    t->SetSSXDDM(code);
    EXPECT_EQ(t->GetSSXDMCJTK(), GetJMXXCodeDict()->GetSSXDMCByDM(code));
}

TEST_F(ReliefRecords, CopyingATreatyRecordKeepsTheReceiversAmountsAndPerson) {
    IPtr<IARU_FJM_SSXDItem> source = Treaty("P2", "W1", "300.00", "10", "T9");
    source->SetSRE(Money("3000.00"));
    source->SetJMG_MC("Anna");
    IPtr<IARU_FJM_SSXDItem> target = Treaty("P1", "", "100.00");
    target->SetSRE(Money("1000.00"));
    target->Assign(source.get());
    EXPECT_EQ(target->GetJMSE(), Money("100.00"));
    EXPECT_EQ(target->GetSRE(), Money("1000.00"));
    EXPECT_EQ(target->GetNSRID(), "P2");
    EXPECT_EQ(target->GetFLDBID(), "W1");
    EXPECT_EQ(target->GetXDNR(), "10");
    EXPECT_EQ(target->GetSSXDDM(), "T9");
    EXPECT_EQ(target->GetJMG_MC(), "Anna");
    // Another person's staff record is replaced, the same person's kept.
    EXPECT_EQ(target->GetNsr().get(), source->GetNsr().get());
    IPtr<INsrItem> own = target->GetNsr();
    IPtr<IARU_FJM_SSXDItem> again = Treaty("P2", "W1", "1");
    again->SetNsr(own.get());
    target->Assign(again.get());
    EXPECT_EQ(target->GetNsr().get(), own.get());
}

TEST_F(ReliefRecords, TheTreatyListFindsARecordByPersonAgentItemMonthAndIncomeRow) {
    IPtr<IARU_FJM_SSXDItems> list = New<TARU_FJM_SSXDItems>();
    EXPECT_EQ(list->GetTXZT(), 4);
    list->Add(Treaty("P1", "", "10.00").get());
    list->Add(Treaty("P1", "W1", "20.00", "10", "T1").get());
    list->Add(Treaty("P2", "W1", "30.00").get());
    EXPECT_EQ(list->GetTXZT(), 3);
    EXPECT_EQ(list->IndexOf(Treaty("P1", "W1", "0").get()), 1);
    EXPECT_EQ(list->IndexOf(Treaty("P2", "W1", "0").get()), 2);
    EXPECT_EQ(list->IndexOf(Treaty("P2", "", "0").get()), -1);
    IPtr<IARU_FJM_SSXDItem> otherMonth = Treaty("P1", "", "0");
    otherMonth->SetSDYF("202104");
    EXPECT_EQ(list->IndexOf(otherMonth.get()), -1);

    list->Remove(Treaty("P1", "W1", "0").get());
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetItem(1)->GetNSRID(), "P2");
    EXPECT_THROW(list->GetItem(2), std::out_of_range);

    IPtr<IARU_FJM_SSXDItems> more = New<TARU_FJM_SSXDItems>();
    more->AddItems(list.get());
    EXPECT_EQ(more->GetItem(0).get(), list->GetItem(0).get());
    more->AddItems(more.get());
    EXPECT_EQ(more->GetCount(), 4);
}

TEST_F(ReliefRecords, TreatySumsFilterByEveryGivenTextAndCountAllForNone) {
    IPtr<IARU_FJM_SSXDItems> list = New<TARU_FJM_SSXDItems>();
    list->Add(Treaty("P1", "", "10.00", "10", "T1").get());
    list->Add(Treaty("P1", "W1", "20.00", "11", "T1").get());
    list->Add(Treaty("P2", "W2", "30.50", "10", "T2").get());
    list->GetItem(2)->SetSSXDTK("第十二条");
    struct Case {
        const char *Xdnr, *Gj;
        int Count;
        const char* Total;
    } cases[] = {{"", "", 3, "60.50"}, {"10", "", 2, "40.50"}, {"", "840", 2, "30.00"}, {"10", "752", 1, "30.50"},
                 {"12", "", 0, "0"}};
    for (const Case& c : cases) {
        int count = -1;
        Currency total = Money("9");
        list->SumTreatyJMSE(c.Xdnr, c.Gj, "", count, total);
        EXPECT_EQ(count, c.Count) << c.Xdnr << "/" << c.Gj;
        EXPECT_EQ(total, Money(c.Total)) << c.Xdnr << "/" << c.Gj;
    }
    int count = 0;
    Currency total;
    list->SumTreatyJMSEByCodes("", "T1", "", "", "", count, total);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(total, Money("30.00"));
    list->SumTreatyJMSEByCodes("10", "", "第十二条", "", "", count, total);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(total, Money("30.50"));
}

TEST_F(ReliefRecords, TheConditionsResetLeavesTheReliefCriteria) {
    IPtr<IARU_FJM_JMQueryCondition> c = New<TARU_FJM_JMQueryCondition>();
    EXPECT_EQ(c->GetJMFS(), 0);
    EXPECT_EQ(c->GetTXZT(), 0);
    c->SetJMFS(1);
    c->SetTXZT(3);
    c->SetSDYF("202103");
    c->SetXM("John");
    c->Reset();
    EXPECT_EQ(c->GetJMFS(), 1);
    EXPECT_EQ(c->GetTXZT(), 3);
    EXPECT_EQ(c->GetSDYF(), "202103");
}

}  // namespace
}  // namespace kv::test
