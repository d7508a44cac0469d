// The relief schedule of the classified-income return over a scratch
// installation: the records' sums, fill states, search and copies; the
// manager's load from the income rows and the stored lines, its lists for
// the view, the checks of a summary, the saves and the filing condition.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TestInstallation.h"
#include "f_ARU_FLSD_JMXXIntf.h"
#include "f_ARU_FLSD_JMXXItemImpl.h"
#include "f_ARU_FLSD_JMXXMgrImpl.h"
#include "f_ARU_FLSD_Public.h"
#include "f_CodeDictIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

constexpr const char* kDisabledItem = "SXA031900783";
constexpr const char* kDisabledNature = "0005049901";
constexpr const char* kOtherItem = "SXA031901111";
constexpr const char* kOtherNature = "0005019901";
constexpr const char* kZhang = "110105194912310025";

Currency Money(const std::string& text) {
    Currency c;
    EXPECT_TRUE(Currency::TryParse(text, c)) << text;
    return c;
}

// What a progress view was told: the start, the texts and whether it ended.
class TProgressRecord : public TDefaultProgressView {
public:
    void Start(const std::string& text, int max, const std::string& caption) override {
        Started = text + "|" + std::to_string(max) + "|" + caption;
    }
    void SetText(const std::string& text) override { Texts.push_back(text); }
    void SetPosition(int position) override { Positions.push_back(position); }
    void Finish() override { Finished = true; }
    std::string Started;
    std::vector<std::string> Texts;
    std::vector<int> Positions;
    bool Finished = false;
};

// Agent 7 in one income month with three persons filed in detail (P2 with
// the disabled-person record) and one filed in aggregate (P3).
class FLSDRelief : public ::testing::Test {
protected:
    void SetUp() override { Start("202103"); }
    void TearDown() override {
        manager_ = nullptr;
        install_.reset();
    }

    void Start(const std::string& sdyf) {
        manager_ = nullptr;
        install_.reset();
        install_ = std::make_unique<TTestInstallation>(std::initializer_list<std::pair<std::string, std::string>>{},
                                                       "STARTTYPE=1;SDYF=" + sdyf);
        install_->InitHub();
        install_->Hub()->GetKjywrInfo()->SetKJYWRID(7);
        GetGlobalSystemBusinessInfo()->SetSDYF(sdyf);
        GetGlobalSystemBusinessInfo()->SetKJYF(sdyf);
        sdyf_ = sdyf;
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, SBFS, SFCJ) VALUES "
            "(7, 'P1', '201', '110105194912310025', '张三', '156', 10, 0, 1, '0'),"
            "(7, 'P2', '201', '110105194912310041', '李四', '156', 10, 0, 1, '1'),"
            "(7, 'P3', '201', '110105194912310068', '王五', '156', 10, 0, 2, '0'),"
            "(7, 'P4', '201', '110105194912310084', '赵六', '156', 10, 0, 1, '0')");
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        manager_ = New<TARU_FLSD_JMXXManager>();
    }

    void Income(const std::string& nsrid, const char* sdxm, const char* jmse, const char* mssd) {
        install_->Exec(Format("INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, KJYF, SDXM, SRE, JMSE, MSSD) "
                              "VALUES (7, '%s', '%s', '%s', '%s', '%s', 10000, %s, %s)",
                              {TGUID::NewGUID().ToString(), nsrid, sdyf_, sdyf_, sdxm, jmse, mssd}));
    }
    void Stored(const char* nsrid, const char* sdxm, int jmfs, const char* jmsx, const char* jmje) {
        install_->Exec(Format("INSERT INTO ARU_FLSD_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) "
                              "VALUES (7, '%s', '%s', '%s', '%s', '%s', %s, %d, 0)",
                              {nsrid, sdyf_, sdxm, jmsx, kOtherNature, jmje, jmfs}));
    }
    // The stored lines as "NSRID/SDXM/JMFS/JMSX/JMJE" in a fixed order.
    std::vector<std::string> StoredLines() {
        std::vector<std::string> out;
        IPtr<IDBQuery> q = install_->DB()->NewQuery();
        EXPECT_TRUE(q->OpenSQL("SELECT NSRID || '/' || SDXM || '/' || JMFS || '/' || JMSX || '/' || printf('%.2f', JMJE) "
                               "FROM ARU_FLSD_JMMXB ORDER BY NSRID, SDXM, JMFS, JMSX"));
        for (; !q->Eof(); q->Next()) out.push_back(q->GetFields()->GetField(0)->GetAsString());
        return out;
    }
    // The quota of the disabled-person reduction for every month.
    void Quota(const char* amount) {
        const auto issue = [&](const char* rule, const std::string& text) {
            install_->Exec(FormatSQL(
                "INSERT OR REPLACE INTO PZB_NEW (LXID, KJYWRID, GZXX, GXSJ) VALUES (%q, %d, %q, '2020-01-01')",
                {rule, 7, text}));
        };
        for (const char* rule : {"pjgzxxGz", "gjjxxGz", "njxxGz"}) issue(rule, "{}");
        issue("cjrjmsxGz",
              std::string(R"({"jmsxLb":[{"yxqq":"2019-01-01","yxqz":"2099-12-31","jmsx":")") + amount + "\"}]}");
        ASSERT_EQ(GetZHCSCodeDict()->UpdateDict(0), 0) << GetZHCSCodeDict()->GetErrorInfo()->GetErrorMsg();
    }

    static IPtr<INsrItem> Person(const std::string& nsrid) {
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        const int i = staff->IndexOfNSRID(nsrid);
        return i < 0 ? nullptr : staff->GetNsrItem(i);
    }
    IPtr<IARU_FLSD_JMSummary> Summary(const std::string& nsrid, const std::string& sdxm, int32_t jmfs,
                                      const std::string& jmje) {
        IPtr<IARU_FLSD_JMSummary> s = manager_->NewJMSummary();
        s->SetKJYWRID(7);
        s->SetNsr(Person(nsrid).get());
        s->SetNSRID(nsrid);
        s->SetSDYF(sdyf_);
        s->SetSDXM(sdxm);
        s->SetJMFS(jmfs);
        s->SetJMJE(Money(jmje));
        return s;
    }
    IPtr<IARU_FLSD_JMItem> Line(IARU_FLSD_JMSummary& s, const std::string& jmsx, const std::string& jmje,
                                const std::string& jmxz = kOtherNature) {
        IPtr<IARU_FLSD_JMItem> l = manager_->NewJMItem();
        l->SetKJYWRID(7);
        l->SetNsr(s.GetNsr().get());
        l->SetNSRID(s.GetNSRID());
        l->SetSDYF(s.GetSDYF());
        l->SetSDXM(s.GetSDXM());
        l->SetJMFS(s.GetJMFS());
        l->SetJMSX(jmsx);
        l->SetJMXZ(jmxz);
        l->SetJMJE(Money(jmje));
        s.GetJMItems()->Add(l.get());
        return l;
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }
    int Code() { return manager_->GetLastError()->GetErrorCode(); }
    int Reload() { return manager_->Init(sdyf_, "FORCEUPDATE"); }

    std::unique_ptr<TTestInstallation> install_;
    IPtr<IARU_FLSD_JMXXManager> manager_;
    std::string sdyf_;
};

// ===== Records ===========================================================================

TEST_F(FLSDRelief, ASummaryIsFilledWhenItsLinesAddUpExactly) {
    struct TCase {
        const char* Amount;
        std::vector<const char*> Lines;
        int State;
    } cases[] = {
        {"0", {}, 1},         {"500", {}, 1},
        {"500", {"250.00", "249.99"}, 3}, {"500", {"250.00", "250.00"}, 2},
        {"100.0001", {"100.00"}, 3},
    };
    for (const TCase& c : cases) {
        IPtr<IARU_FLSD_JMSummary> s = Summary("P1", "0601", 0, c.Amount);
        for (const char* amount : c.Lines) Line(*s, kOtherItem, amount);
        EXPECT_EQ(s->GetTXZT(), c.State) << c.Amount << " over " << c.Lines.size() << " lines";
        EXPECT_EQ(s->GetPropAsTextByName("TXZT"), std::to_string(c.State));
    }
}

TEST_F(FLSDRelief, AListSumsItsSummariesUp) {
    const auto list = [&](std::vector<int> states) {
        IPtr<IARU_FLSD_JMSummarys> l = manager_->NewJMSummarys();
        for (int state : states) {
            IPtr<IARU_FLSD_JMSummary> s = Summary("P1", "0601", 0, "500");
            if (state != 1) Line(*s, kOtherItem, state == 2 ? "500" : "499");
            l->Add(s.get());
        }
        return l;
    };
    EXPECT_EQ(list({})->GetTXZT(), 4);
    EXPECT_EQ(list({1, 1})->GetTXZT(), 1);
    EXPECT_EQ(list({2, 3})->GetTXZT(), 3);
    EXPECT_EQ(list({1, 2})->GetTXZT(), 3);
    EXPECT_EQ(list({2, 2})->GetTXZT(), 2);
    IPtr<IARU_FLSD_JMSummarys> mixed = list({1, 2, 3});
    EXPECT_EQ(mixed->GetFilledCount(), 2);
    EXPECT_EQ(mixed->GetTotalJMSE(), Money("999"));
    EXPECT_EQ(list({1, 1})->GetTotalJMSE(), Currency());
}

// A line and a summary of classes derived from the return's, whose
// amounts the interfaces give otherwise than the fields hold: the fill
// states must follow the interfaces for them.
class TReliefTestHalvedLine : public TARU_FLSD_JMItem {
public:
    Currency GetJMJE() override { return Currency::FromRaw(TARU_FLSD_JMItem::GetJMJE().Raw() / 2); }
};
class TReliefTestRaisedSummary : public TARU_FLSD_JMSummary {
public:
    Currency GetJMJE() override { return TARU_FLSD_JMSummary::GetJMJE() + Currency(1); }
};

TEST_F(FLSDRelief, RecordsOfDerivedClassesAreSummedUpByWhatTheirInterfacesGive) {
    const auto halved = [&](IARU_FLSD_JMSummary& s, const char* jmje) {
        IPtr<TReliefTestHalvedLine> l = New<TReliefTestHalvedLine>();
        l->SetJMJE(Money(jmje));
        s.GetJMItems()->Add(static_cast<IARU_FLSD_JMItem*>(l.get()));
    };
    const auto raised = [&](const char* jmje) {
        IPtr<TReliefTestRaisedSummary> s = New<TReliefTestRaisedSummary>();
        s->SetJMJE(Money(jmje));
        return IPtr<IARU_FLSD_JMSummary>(static_cast<IARU_FLSD_JMSummary*>(s.get()));
    };
    // 500 of a halved line of 1000; 500 of a line of 250 and a halved 500.
    IPtr<IARU_FLSD_JMSummary> half = Summary("P1", "0601", 0, "500");
    halved(*half, "1000");
    IPtr<IARU_FLSD_JMSummary> both = Summary("P2", "0601", 0, "500");
    Line(*both, kOtherItem, "250");
    halved(*both, "500");
    // A summary of 499 held that states 500, with a line of 500: its own
    // state compares the lines with the amount it holds, a list asks each
    // summary for its amount.
    IPtr<IARU_FLSD_JMSummary> up = raised("499");
    Line(*up, kOtherItem, "500");
    for (IARU_FLSD_JMSummary* s : {half.get(), both.get(), up.get()}) {
        EXPECT_EQ(s->GetTXZT(), s == up.get() ? 3 : 2) << s->GetNSRID();
        EXPECT_EQ(s->GetTotalJMSEByJMItems(), Money("500")) << s->GetNSRID();
    }
    IPtr<IARU_FLSD_JMSummarys> list = manager_->NewJMSummarys();
    for (IARU_FLSD_JMSummary* s : {half.get(), both.get(), up.get()}) list->Add(s);
    EXPECT_EQ(list->GetTXZT(), 2);
    EXPECT_EQ(list->GetTotalJMSE(), Money("1500"));
    // A line of 1000 read as its field would fill a summary of 1000.
    IPtr<IARU_FLSD_JMSummary> full = Summary("P3", "0601", 0, "1000");
    halved(*full, "1000");
    list->Add(full.get());
    EXPECT_EQ(full->GetTXZT(), 3);
    EXPECT_EQ(list->GetTXZT(), 3);
    // A summary of 500 held that states 501 is not filled by a line of 500
    // in a list.
    IPtr<IARU_FLSD_JMSummary> off = raised("500");
    Line(*off, kOtherItem, "500");
    EXPECT_EQ(off->GetTXZT(), 2);
    IPtr<IARU_FLSD_JMSummarys> alone = manager_->NewJMSummarys();
    alone->Add(off.get());
    EXPECT_EQ(alone->GetTXZT(), 3);
}

TEST_F(FLSDRelief, FindSummaryWantsTheSamePersonItemAndMethodExactly) {
    IPtr<IARU_FLSD_JMSummarys> list = manager_->NewJMSummarys();
    IPtr<IARU_FLSD_JMSummary> reduction = Summary("Pa", "0601", 0, "1");
    list->Add(reduction.get());
    EXPECT_EQ(list->FindSummary("Pa", "0601", 0).get(), reduction.get());
    EXPECT_FALSE(list->FindSummary("Pa", "0601", 1));
    EXPECT_FALSE(list->FindSummary("PA", "0601", 0));
    EXPECT_FALSE(list->FindSummary("Pa", "0602", 0));
}

TEST_F(FLSDRelief, ACopySharesTheStaffRecordButNoLine) {
    IPtr<IARU_FLSD_JMSummary> source = Summary("P1", "0601", 0, "500");
    Line(*source, kOtherItem, "500");
    IPtr<IARU_FLSD_JMSummary> copy = manager_->NewJMSummary();
    copy->Assign(source.get());
    ASSERT_EQ(copy->GetJMItems()->GetCount(), 1);
    EXPECT_EQ(copy->GetNsr().get(), source->GetNsr().get());
    EXPECT_EQ(copy->GetJMJE(), Money("500"));
    copy->GetJMItems()->GetJMItem(0)->SetJMJE(Money("1"));
    EXPECT_EQ(source->GetJMItems()->GetJMItem(0)->GetJMJE(), Money("500"));
    EXPECT_EQ(source->GetTXZT(), 2);
    EXPECT_EQ(copy->GetJMItems()->GetJMItem(0)->GetNsr().get(), source->GetNsr().get());

    // The generic copy and the list's copy are as deep.
    IPtr<IARU_FLSD_JMSummary> generic = manager_->NewJMSummary();
    generic->AssignFrom(source.get());
    EXPECT_NE(generic->GetJMItems()->GetJMItem(0).get(), source->GetJMItems()->GetJMItem(0).get());
    IPtr<IARU_FLSD_JMSummarys> list = manager_->NewJMSummarys(), listCopy = manager_->NewJMSummarys();
    list->Add(source.get());
    listCopy->Assign(list.get());
    ASSERT_EQ(listCopy->GetCount(), 1);
    EXPECT_NE(listCopy->GetSummary(0).get(), source.get());
    listCopy->GetSummary(0)->GetJMItems()->Clear();
    EXPECT_EQ(source->GetJMItems()->GetCount(), 1);
}

// A summary keeps the sum of its lines between checks: after every way a
// line's amount, a list's entries or a summary's list can change, the fill
// states, the sum and the list's state are what a recount of the lines'
// interfaces gives. Each state is asked twice, so that the change meets a
// kept sum; the lines and lists a step brings in are made beforehand, and
// a list a summary gives up is held, so that only the change itself can
// tell the summary.
TEST_F(FLSDRelief, TheKeptSumOfLinesFollowsEveryChange) {
    const auto recountState = [](IARU_FLSD_JMSummary& s, Currency& total) {
        IPtr<IARU_FLSD_JMItems> lines = s.GetJMItems();
        total = Currency();
        for (int i = 0; i < lines->GetCount(); ++i) total += lines->GetJMItem(i)->GetJMJE();
        if (lines->GetCount() == 0) return 1;
        return total == s.GetJMJE() ? 2 : 3;
    };
    IPtr<IARU_FLSD_JMSummary> a = Summary("P1", "0601", 0, "500"), b = Summary("P2", "0601", 0, "100");
    IPtr<IARU_FLSD_JMItem> a1 = Line(*a, kOtherItem, "200"), a2 = Line(*a, kOtherItem, "300");
    IPtr<IARU_FLSD_JMItem> b1 = Line(*b, kOtherItem, "100");
    IPtr<IARU_FLSD_JMSummarys> list = manager_->NewJMSummarys();
    list->Add(a.get());
    list->Add(b.get());
    std::map<std::string, IPtr<IARU_FLSD_JMItem>> spares;
    for (const char* jmje : {"50", "300", "200", "100", "600", "1"}) {
        IPtr<IARU_FLSD_JMItem> l = manager_->NewJMItem();
        l->SetJMJE(Money(jmje));
        spares[jmje] = l;
    }
    const auto spare = [&](const char* jmje) { return spares.at(jmje); };
    IPtr<IARU_FLSD_JMItems> given = manager_->NewJMItems(), held;
    given->Add(spare("600").get());
    struct TStep {
        const char* Name;
        std::function<void()> Change;
        int A, B;  // the states after it
    };
    const std::vector<TStep> steps = {
        {"as made", [] {}, 2, 2},
        {"a line's amount set", [&] { a1->SetJMJE(Money("100")); }, 3, 2},
        {"a line's amount written by name", [&] { a1->SetPropAsTextByName("JMJE", "200"); }, 2, 2},
        {"a line assigned from another", [&] { a2->Assign(spare("50").get()); }, 3, 2},
        {"a line's values cleared", [&] { a2->ClearValues(); }, 3, 2},
        {"a line added", [&] { a->GetJMItems()->Add(spare("300").get()); }, 2, 2},
        {"a line deleted", [&] { a->GetJMItems()->Delete(0); }, 3, 2},
        {"a line replaced", [&] { a->GetJMItems()->SetItem(0, spare("200").get()); }, 2, 2},
        {"a line replaced through the schedule's list", [&] { a->GetJMItems()->SetJMItem(1, spare("100").get()); }, 3,
         2},
        {"two lines exchanged", [&] { a->GetJMItems()->Exchange(0, 1); }, 3, 2},
        {"a line no longer listed changed", [&] { a1->SetJMJE(Money("1")); }, 3, 2},
        {"the lines cleared", [&] { a->GetJMItems()->Clear(); }, 1, 2},
        {"another summary's list taken", [&] {
             held = a->GetJMItems();
             a->SetJMItems(b->GetJMItems().get());
         }, 3, 2},
        {"a line of the shared list changed", [&] { b1->SetJMJE(Money("500")); }, 2, 3},
        {"a list of its own again", [&] { a->SetJMItems(nullptr); }, 1, 3},
        {"assigned from another summary", [&] { a->Assign(b.get()); }, 3, 3},
        {"the copied line changed", [&] { a->GetJMItems()->GetJMItem(0)->SetJMJE(Money("100")); }, 2, 3},
        {"the summary's amount changed", [&] { a->SetJMJE(Money("600")); }, 3, 3},
        {"a new list given", [&] {
             held = a->GetJMItems();
             a->SetJMItems(given.get());
         }, 2, 3},
        {"the list given up changed", [&] { held->Add(spare("1").get()); }, 2, 3},
        {"the given list's line changed", [&] { a->GetJMItems()->GetJMItem(0)->SetJMJE(Money("599")); }, 3, 3},
        {"the other summary filled", [&] { b1->SetJMJE(Money("100")); }, 3, 2},
        {"the first filled too", [&] { a->SetJMJE(Money("599")); }, 2, 2},
        {"the summary's amount written by name", [&] { a->SetPropAsTextByName("JMJE", "598"); }, 3, 2},
        {"and back by name", [&] { a->SetPropAsTextByName("JMJE", "599"); }, 2, 2},
    };
    for (const TStep& step : steps) {
        step.Change();
        for (int ask = 0; ask < 2; ++ask) {
            int states[2];
            IARU_FLSD_JMSummary* summaries[2] = {a.get(), b.get()};
            for (int k = 0; k < 2; ++k) {
                Currency total;
                states[k] = recountState(*summaries[k], total);
                EXPECT_EQ(summaries[k]->GetTXZT(), states[k]) << step.Name << ", summary " << k;
                EXPECT_EQ(summaries[k]->GetPropAsTextByName("TXZT"), std::to_string(states[k])) << step.Name;
                EXPECT_EQ(summaries[k]->GetTotalJMSEByJMItems(), total) << step.Name << ", summary " << k;
            }
            EXPECT_EQ(states[0], step.A) << step.Name;
            EXPECT_EQ(states[1], step.B) << step.Name;
            const int listState = states[0] == 1 && states[1] == 1 ? 1 : states[0] == 2 && states[1] == 2 ? 2 : 3;
            EXPECT_EQ(list->GetTXZT(), listState) << step.Name;
        }
    }
}

// A list checks its summaries from what it kept of each: after every way
// its entries can change, a summary given up and another made, or one of a
// derived class that states its amount otherwise, the list's state is what
// asking each summary through its interface gives. Each state is asked twice.
TEST_F(FLSDRelief, TheListsStateFollowsEveryChangeOfItsEntries) {
    const auto made = [&](const char* jmje, std::vector<const char*> lines) {
        IPtr<IARU_FLSD_JMSummary> s = Summary("P1", "0601", 0, jmje);
        for (const char* line : lines) Line(*s, kOtherItem, line);
        return s;
    };
    const auto recount = [](IARU_FLSD_JMSummarys& list) {
        int empty = 0, filled = 0;
        for (int i = 0; i < list.GetCount(); ++i) {
            IPtr<IARU_FLSD_JMSummary> s = list.GetSummary(i);
            IPtr<IARU_FLSD_JMItems> lines = s->GetJMItems();
            Currency total;
            for (int k = 0; k < lines->GetCount(); ++k) total += lines->GetJMItem(k)->GetJMJE();
            empty += lines->GetCount() == 0;
            filled += lines->GetCount() > 0 && total == s->GetJMJE();
        }
        const int n = list.GetCount();
        return n == 0 ? 4 : empty == n ? 1 : filled == n ? 2 : 3;
    };
    IPtr<IARU_FLSD_JMSummary> full = made("100", {"60", "40"}), part = made("100", {"50"}), none = made("100", {}),
                              none2 = made("7", {});
    IPtr<TReliefTestRaisedSummary> raisedImpl = New<TReliefTestRaisedSummary>();
    IPtr<IARU_FLSD_JMSummary> raised(static_cast<IARU_FLSD_JMSummary*>(raisedImpl.get()));
    raised->SetJMJE(Money("99"));
    Line(*raised, kOtherItem, "100");
    IPtr<IARU_FLSD_JMSummary> gone = made("100", {"100"});
    IPtr<IARU_FLSD_JMSummarys> list = manager_->NewJMSummarys();
    list->Add(full.get());
    struct TStep {
        const char* Name;
        std::function<void()> Change;
        int State;
    };
    const std::vector<TStep> steps = {
        {"as made", [] {}, 2},
        {"a partial one added", [&] { list->Add(part.get()); }, 3},
        {"the partial one deleted", [&] { list->Delete(1); }, 2},
        {"an empty one added", [&] { list->Add(none.get()); }, 3},
        {"the filled one replaced by an empty one", [&] { list->SetSummary(0, none2.get()); }, 1},
        {"the two exchanged", [&] { list->Exchange(0, 1); }, 1},
        {"the first replaced by the filled one", [&] { list->SetItem(0, full.get()); }, 3},
        {"cleared, the filled one added again", [&] {
             list->Clear();
             list->Add(full.get());
         }, 2},
        {"one of a derived class added", [&] { list->Add(raised.get()); }, 2},
        {"its amount set", [&] { raised->SetJMJE(Money("100")); }, 3},
        {"its amount back", [&] { raised->SetJMJE(Money("99")); }, 2},
        {"a filled one added", [&] { list->Add(gone.get()); }, 2},
        {"it given up and a partial one made and added", [&] {
             list->Delete(2);
             gone = nullptr;
             gone = made("100", {"1"});
             list->Add(gone.get());
         }, 3},
        {"a summary's line changed", [&] { gone->GetJMItems()->GetJMItem(0)->SetJMJE(Money("100")); }, 2},
        {"a summary's amount written by name", [&] { full->SetPropAsTextByName("JMJE", "101"); }, 3},
        {"all deleted", [&] { list->Clear(); }, 4},
    };
    for (const TStep& step : steps) {
        step.Change();
        for (int ask = 0; ask < 2; ++ask) {
            EXPECT_EQ(list->GetTXZT(), recount(*list)) << step.Name;
            EXPECT_EQ(list->GetTXZT(), step.State) << step.Name;
        }
    }
}

// The filing condition and its messages after the loaded lines are edited
// in place, the condition asked before each edit.
TEST_F(FLSDRelief, TheFilingConditionFollowsEditsOfTheLoadedLines) {
    Income("P1", "0905", "100", "0");
    Stored("P1", "0905", 0, kOtherItem, "60");
    ASSERT_EQ(Reload(), 0);
    const std::string unfinished = std::string("【张三:") + kZhang + "】减免税额【股权转让所得】填写不完整。\r\n";
    EXPECT_FALSE(manager_->GetCanDeclare());
    EXPECT_EQ(manager_->GetUnfinishedText(), unfinished);
    IPtr<IARU_FLSD_JMSummary> s = manager_->GetJMSummarys()->GetSummary(0);
    IPtr<IARU_FLSD_JMItem> line = s->GetJMItems()->GetJMItem(0);
    line->SetJMJE(Money("100"));
    EXPECT_TRUE(manager_->GetCanDeclare());
    EXPECT_EQ(manager_->GetUnfinishedText(), "");
    IPtr<IARU_FLSD_JMItem> more = manager_->NewJMItem();
    more->SetJMJE(Money("0.01"));
    s->GetJMItems()->Add(more.get());
    EXPECT_FALSE(manager_->GetCanDeclare());
    EXPECT_EQ(manager_->GetUnfinishedText(), unfinished);
    more->SetPropAsTextByName("JMJE", "0");
    EXPECT_TRUE(manager_->GetCanDeclare());
    s->GetJMItems()->Clear();
    EXPECT_FALSE(manager_->GetCanDeclare());
    EXPECT_EQ(manager_->GetUnfinishedText(), std::string("【张三:") + kZhang + "】减免税额【股权转让所得】未填写。\r\n");
}

// A summary whose summary part does not start the object: its list is made
// apart from it.
struct TReliefTestHead {
    virtual ~TReliefTestHead() = default;
    int64_t Mark = 7;
};
class TReliefTestOffsetSummary : public TReliefTestHead, public TARU_FLSD_JMSummary {};

// A summary's first list lies in the summary's own allocation: each of the
// two still lives as long as it is held, and a summary that goes empties
// its list, whoever holds it.
TEST_F(FLSDRelief, ASummaryAndItsListEachLiveAsLongAsTheyAreHeld) {
    IPtr<IARU_FLSD_JMSummary> s = Summary("P1", "0601", 0, "500");
    IPtr<IARU_FLSD_JMItem> line = Line(*s, kOtherItem, "500");
    IPtr<IARU_FLSD_JMItems> held = s->GetJMItems();
    EXPECT_EQ(line->GetRefCount(), 2);
    s = nullptr;
    EXPECT_EQ(held->GetCount(), 0);
    EXPECT_EQ(line->GetRefCount(), 1);
    held->Add(line.get());
    EXPECT_EQ(held->GetJMItem(0).get(), line.get());
    held = nullptr;
    EXPECT_EQ(line->GetRefCount(), 1);

    // A list replaced: held, it keeps its lines; let go, it releases them.
    IPtr<IARU_FLSD_JMSummary> t = Summary("P2", "0601", 0, "500");
    IPtr<IARU_FLSD_JMItem> first = Line(*t, kOtherItem, "500");
    IPtr<IARU_FLSD_JMItems> old = t->GetJMItems();
    IPtr<IARU_FLSD_JMItems> other = manager_->NewJMItems();
    t->SetJMItems(other.get());
    EXPECT_EQ(t->GetTXZT(), 1);
    EXPECT_EQ(t->GetTotalJMSEByJMItems(), Currency());
    ASSERT_EQ(old->GetCount(), 1);
    EXPECT_EQ(old->GetJMItem(0).get(), first.get());
    old = nullptr;
    EXPECT_EQ(first->GetRefCount(), 1);
    Line(*t, kOtherItem, "499");
    EXPECT_EQ(other->GetCount(), 1);
    EXPECT_EQ(t->GetTXZT(), 3);
    t->SetJMItems(nullptr);
    EXPECT_NE(t->GetJMItems().get(), other.get());
    EXPECT_EQ(t->GetJMItems()->GetCount(), 0);
    EXPECT_EQ(other->GetCount(), 1);

    // A line taken out of the own list is released and no longer counts.
    IPtr<IARU_FLSD_JMSummary> u = Summary("P3", "0601", 0, "500");
    IPtr<IARU_FLSD_JMItem> kept = Line(*u, kOtherItem, "500");
    IPtr<IARU_FLSD_JMItem> gone = Line(*u, kOtherItem, "1");
    EXPECT_EQ(u->GetTXZT(), 3);
    u->GetJMItems()->Delete(1);
    EXPECT_EQ(gone->GetRefCount(), 1);
    EXPECT_EQ(u->GetTXZT(), 2);
    EXPECT_EQ(u->GetTotalJMSEByJMItems(), Money("500"));

    // Two summaries over one list: the first to go empties it for the other.
    IPtr<IARU_FLSD_JMSummary> sharing = Summary("P4", "0601", 0, "500");
    sharing->SetJMItems(u->GetJMItems().get());
    EXPECT_EQ(sharing->GetTXZT(), 2);
    u = nullptr;
    EXPECT_EQ(sharing->GetJMItems()->GetCount(), 0);
    EXPECT_EQ(sharing->GetTXZT(), 1);
    EXPECT_EQ(kept->GetRefCount(), 1);

    IPtr<IARU_FLSD_JMSummary> apart(static_cast<IARU_FLSD_JMSummary*>(New<TReliefTestOffsetSummary>().get()));
    apart->SetJMJE(Money("500"));
    Line(*apart, kOtherItem, "499");
    EXPECT_EQ(apart->GetTXZT(), 3);
    Line(*apart, kOtherItem, "1");
    EXPECT_EQ(apart->GetTXZT(), 2);
    EXPECT_EQ(apart->GetTotalJMSEByJMItems(), Money("500"));
}

// Summaries of the return's class and of derived ones, let go before or
// after their lists, the lists replaced or not: all of their memory goes
// back, and nothing is given back twice.
TEST_F(FLSDRelief, SummariesAndTheirListsGiveBackTheirMemoryInEitherOrder) {
    const auto inUse = [] { return mallinfo2().uordblks; };
    const auto round = [&](bool listsFirst) {
        std::vector<IPtr<IARU_FLSD_JMSummary>> summaries;
        std::vector<IPtr<IARU_FLSD_JMItems>> lists;
        for (int i = 0; i < 1000; ++i) {
            IPtr<IARU_FLSD_JMSummary> s;
            if (i % 3 == 0)
                s = IPtr<IARU_FLSD_JMSummary>(static_cast<IARU_FLSD_JMSummary*>(New<TReliefTestRaisedSummary>().get()));
            else if (i % 3 == 1)
                s = IPtr<IARU_FLSD_JMSummary>(static_cast<IARU_FLSD_JMSummary*>(New<TReliefTestOffsetSummary>().get()));
            else
                s = IPtr<IARU_FLSD_JMSummary>(static_cast<IARU_FLSD_JMSummary*>(New<TARU_FLSD_JMSummary>().get()));
            IPtr<IARU_FLSD_JMItem> line = New<TARU_FLSD_JMItem>();
            s->GetJMItems()->Add(line.get());
            if (i % 2 == 0) lists.push_back(s->GetJMItems());
            // Every fifth summary gets another list: a fifth of the held lists
            // are so replaced and keep their line.
            if (i % 5 == 0) s->SetJMItems(i % 10 == 0 ? nullptr : manager_->NewJMItems().get());
            summaries.push_back(s);
        }
        if (listsFirst) lists.clear();
        summaries.clear();
        for (size_t i = 0; i < lists.size(); ++i) EXPECT_EQ(lists[i]->GetCount(), i % 5 == 0 ? 1 : 0) << i;
        lists.clear();
    };
    round(false);
    round(true);
    const size_t before = inUse();
    for (int i = 0; i < 6; ++i) round(i % 2 == 0);
    EXPECT_LT(inUse(), before + 64 * 1024);
}

// ===== Init ==============================================================================

TEST_F(FLSDRelief, ExemptIncomeHasASummaryOnlyFrom2020) {
    for (const char* month : {"201912", "202001"}) {
        Start(month);
        Income("P1", "0601", "0", "80.00");
        ASSERT_EQ(Reload(), 0) << Error();
        EXPECT_EQ(manager_->GetJMSummarys()->GetCount(), 0) << month;
        EXPECT_EQ(manager_->GetMSSummarys()->GetCount(), std::string(month) == "202001" ? 1 : 0) << month;
    }
    IPtr<IARU_FLSD_JMSummary> s = manager_->GetMSSummarys()->GetSummary(0);
    EXPECT_EQ(s->GetJMJE(), Money("80"));
    EXPECT_EQ(s->GetJMFS(), 1);
    EXPECT_EQ(s->GetNsr()->GetXM(), "张三");
}

TEST_F(FLSDRelief, OnlyPersonsFiledInDetailHaveSummaries) {
    Income("P1", "0601", "100", "0");
    Income("P1", "0601", "50", "0");
    Income("P3", "0601", "100000", "0");
    Income(GetZZLXCodeDict()->GetHZSBKey(), "0601", "100", "0");
    ASSERT_EQ(Reload(), 0) << Error();
    IPtr<IARU_FLSD_JMSummarys> list = manager_->GetJMSummarys();
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetSummary(0)->GetNSRID(), "P1");
    EXPECT_EQ(list->GetSummary(0)->GetJMJE(), Money("150"));
}

TEST_F(FLSDRelief, StoredLinesAttachToTheirSummaryOrBecomeInvalid) {
    Income("P1", "0601", "100", "0");
    Stored("P1", "0601", 0, kOtherItem, "100");
    Stored("P4", "0602", 0, kOtherItem, "10");
    Stored("P4", "0602", 0, kDisabledItem, "20");
    ASSERT_EQ(Reload(), 0) << Error();
    EXPECT_EQ(manager_->GetJMSummarys()->GetSummary(0)->GetTXZT(), 2);
    IPtr<IARU_FLSD_JMSummarys> invalid = manager_->GetInvalidSummarys();
    ASSERT_EQ(invalid->GetCount(), 1);
    EXPECT_EQ(invalid->GetSummary(0)->GetNSRID(), "P4");
    EXPECT_EQ(invalid->GetSummary(0)->GetJMItems()->GetCount(), 2);
}

// A stored line holds the staff record of the person its row names, the
// one its summary holds; a group pseudo-person's line a record of its own.
TEST_F(FLSDRelief, EachStoredLineHoldsThePersonItsRowNames) {
    const std::vector<std::string> groups = FLSDPublic().VirtualNsrIds();
    ASSERT_FALSE(groups.empty());
    const std::string group = groups.front();
    Income("P1", "0601", "100", "0");
    Income("P1", "0602", "30", "0");
    Stored("P1", "0601", 0, kOtherItem, "100");
    Stored("P1", "0602", 0, kOtherItem, "30");
    Stored("P4", "0602", 0, kOtherItem, "10");
    Stored(group.c_str(), "0601", 0, kOtherItem, "5");
    Stored(group.c_str(), "0601", 0, kDisabledItem, "6");
    ASSERT_EQ(Reload(), 0) << Error();
    IPtr<IARU_FLSD_JMSummarys> list = manager_->GetJMSummarys();
    ASSERT_EQ(list->GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        IPtr<IARU_FLSD_JMSummary> s = list->GetSummary(i);
        ASSERT_EQ(s->GetJMItems()->GetCount(), 1);
        EXPECT_EQ(s->GetNsr().get(), Person("P1").get());
        EXPECT_EQ(s->GetJMItems()->GetJMItem(0)->GetNsr().get(), Person("P1").get());
    }
    IPtr<IARU_FLSD_JMSummarys> invalid = manager_->GetInvalidSummarys();
    ASSERT_EQ(invalid->GetCount(), 2);
    IPtr<IARU_FLSD_JMSummary> left = invalid->FindSummary("P4", "0602", 0), ofGroup = invalid->FindSummary(group, "0601", 0);
    ASSERT_TRUE(left && ofGroup);
    EXPECT_EQ(left->GetJMItems()->GetJMItem(0)->GetNsr().get(), Person("P4").get());
    IPtr<IARU_FLSD_JMItems> lines = ofGroup->GetJMItems();
    ASSERT_EQ(lines->GetCount(), 2);
    IPtr<INsrItem> first = lines->GetJMItem(0)->GetNsr(), second = lines->GetJMItem(1)->GetNsr();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_TRUE(TFLSDPublic::IsVirtualNsr(first.get()));
    EXPECT_EQ(first->GetNSRID(), group);
    EXPECT_EQ(second->GetNSRID(), group);
}

TEST_F(FLSDRelief, AnInvalidReliefMethodFailsTheLoadAndTheNextInitReadsAgain) {
    Income("P1", "0601", "100", "0");
    Stored("P1", "0601", 5, kOtherItem, "100");
    EXPECT_EQ(manager_->Init(sdyf_, ""), -1);
    EXPECT_EQ(Code(), 1000003);
    EXPECT_EQ(Error(), "有异常数据【减免方式:5】");
    install_->Exec("UPDATE ARU_FLSD_JMMXB SET JMFS = 0");
    ASSERT_EQ(manager_->Init(sdyf_, ""), 0) << Error();
    EXPECT_EQ(manager_->GetJMSummarys()->GetSummary(0)->GetJMItems()->GetCount(), 1);
}

TEST_F(FLSDRelief, AMonthIsReadOnceUnlessForcedAndTheListsStayTheSame) {
    IPtr<IARU_FLSD_JMSummarys> reductions = manager_->GetJMSummarys();
    Income("P1", "0601", "100", "0");
    ASSERT_EQ(manager_->Init(sdyf_, ""), 0);
    Income("P2", "0601", "100", "0");
    ASSERT_EQ(manager_->Init(sdyf_, ""), 0);
    EXPECT_EQ(reductions->GetCount(), 1);
    ASSERT_EQ(manager_->Init(sdyf_, "forceupdate"), 0);
    EXPECT_EQ(reductions->GetCount(), 1);
    ASSERT_EQ(Reload(), 0);
    EXPECT_EQ(reductions->GetCount(), 2);
    EXPECT_EQ(manager_->GetJMSummarys().get(), reductions.get());
}

TEST_F(FLSDRelief, AnotherAgentIsReadAgainAndAFailedQueryLeavesTheLists) {
    Income("P1", "0601", "100", "0");
    ASSERT_EQ(manager_->Init(sdyf_, ""), 0);
    install_->Hub()->GetKjywrInfo()->SetKJYWRID(8);
    ASSERT_EQ(manager_->Init(sdyf_, ""), 0);
    EXPECT_EQ(manager_->GetJMSummarys()->GetCount(), 0);
    install_->Hub()->GetKjywrInfo()->SetKJYWRID(7);
    ASSERT_EQ(manager_->Init(sdyf_, ""), 0);
    ASSERT_EQ(manager_->GetJMSummarys()->GetCount(), 1);

    install_->Exec("ALTER TABLE ARU_FLSD_MXB RENAME TO ARU_FLSD_MXB_AWAY");
    EXPECT_EQ(Reload(), -1);
    EXPECT_EQ(Code(), 1);
    EXPECT_EQ(Error(), "查询减免信息失败。");
    EXPECT_EQ(manager_->GetJMSummarys()->GetCount(), 1);
    // The month did not load: the next Init reads it, without being forced.
    install_->Exec("ALTER TABLE ARU_FLSD_MXB_AWAY RENAME TO ARU_FLSD_MXB");
    Income("P2", "0601", "100", "0");
    ASSERT_EQ(manager_->Init(sdyf_, ""), 0) << Error();
    EXPECT_EQ(manager_->GetJMSummarys()->GetCount(), 2);
}

TEST_F(FLSDRelief, TheModuleServesTheManagerUnderItsGUID) {
    IPtr<IARU_FLSD_JMXXManager> served = ARU_FLSD_JMXXManager();
    ASSERT_TRUE(served);
    EXPECT_EQ(served.get(), ARU_FLSD_JMXXManager().get());
    EXPECT_EQ(served->GetInvalidSummarys()->GetCount(), 0);
    EXPECT_NE(static_cast<TARU_FLSD_JMXXManager*>(served->GetObject())->GetTemplatePath().find(
                  "分类所得减免事项附表导入模板.xls"),
              std::string::npos);
}

// ===== The view's lists and the filing condition ============================================

TEST_F(FLSDRelief, LoadObjectsHandsOutTheManagersSummariesOfTheCondition) {
    Income("P1", "0601", "100", "0");
    Income("P2", "0601", "100", "20");
    Stored("P2", "0601", 0, kOtherItem, "100");
    ASSERT_EQ(Reload(), 0);
    IPtr<IARU_FLSD_JMQueryCondition> c = manager_->NewQueryCondition();
    IPtr<IARU_FLSD_JMSummarys> list = manager_->NewJMSummarys();
    const auto nsrids = [&] {
        EXPECT_EQ(manager_->LoadObjects(c.get(), list.get(), nullptr), 0);
        std::string out;
        for (int i = 0; i < list->GetCount(); ++i) out += list->GetSummary(i)->GetNSRID() + ",";
        return out;
    };
    EXPECT_EQ(nsrids(), "P1,P2,");
    EXPECT_EQ(list->GetSummary(0).get(), manager_->GetJMSummarys()->GetSummary(0).get());
    c->SetTXZT(2);
    EXPECT_EQ(nsrids(), "P2,");
    c->SetTXZT(0);
    c->SetXM("张");
    EXPECT_EQ(nsrids(), "P1,");
    c->SetXM("");
    c->SetZZLX("20");
    EXPECT_EQ(nsrids(), "");
    c->SetZZLX("");
    c->SetZZHM("0041");
    EXPECT_EQ(nsrids(), "P2,");
    c->SetZZHM("");
    c->SetJMFS(1);
    EXPECT_EQ(nsrids(), "P2,");
}

TEST_F(FLSDRelief, LoadsAndSavesReportTheirProgressAndEndIt) {
    Income("P1", "0601", "100", "0");
    Income("P2", "0601", "100", "0");
    ASSERT_EQ(Reload(), 0);
    IPtr<TProgressRecord> load = New<TProgressRecord>();
    IPtr<IARU_FLSD_JMSummarys> list = manager_->NewJMSummarys();
    ASSERT_EQ(manager_->LoadObjects(manager_->NewQueryCondition().get(), list.get(), load.get()), 0);
    EXPECT_EQ(load->Started, "正在加载数据...|100|进度");
    EXPECT_EQ(load->Positions, (std::vector<int>{0, 50}));
    EXPECT_TRUE(load->Finished);

    install_->Exec("CREATE TRIGGER refuse BEFORE INSERT ON ARU_FLSD_JMMXB WHEN NEW.NSRID = 'P2' "
                   "BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END");
    for (int i = 0; i < list->GetCount(); ++i) Line(*list->GetSummary(i), kOtherItem, "100");
    IPtr<TProgressRecord> save = New<TProgressRecord>();
    EXPECT_EQ(manager_->SaveObjects(list.get(), "", save.get()), -1);
    EXPECT_EQ(save->Texts, (std::vector<std::string>{"正在保存[1/2]", "正在保存[2/2]"}));
    EXPECT_TRUE(save->Finished);
}

TEST_F(FLSDRelief, TheReturnCanBeFiledOnlyWhenEverySummaryIsFilled) {
    ASSERT_EQ(Reload(), 0);
    EXPECT_TRUE(manager_->GetCanDeclare());
    Income("P1", "0905", "100", "0");
    Stored("P1", "0905", 0, kOtherItem, "60");
    ASSERT_EQ(Reload(), 0);
    EXPECT_EQ(manager_->GetJMSummarys()->GetTXZT(), 3);
    EXPECT_FALSE(manager_->GetCanDeclare());
    EXPECT_EQ(manager_->GetUnfinishedText(), std::string("【张三:") + kZhang + "】减免税额【股权转让所得】填写不完整。\r\n");
    install_->Exec("UPDATE ARU_FLSD_JMMXB SET JMJE = 100");
    ASSERT_EQ(Reload(), 0);
    EXPECT_TRUE(manager_->GetCanDeclare());
    Income("P1", "0601", "0", "30");
    ASSERT_EQ(Reload(), 0);
    EXPECT_FALSE(manager_->GetCanDeclare());
    EXPECT_EQ(manager_->GetUnfinishedText(), std::string("【张三:") + kZhang + "】免税收入【" +
                                                 GetSDXMCodeDict()->GetNameByCode("0601").Text() + "】未填写。\r\n");
}

TEST_F(FLSDRelief, TheExcelExchangeRefusesWhatItCannotDo) {
    IPtr<IARU_FLSD_JMSummarys> list = manager_->NewJMSummarys();
    EXPECT_EQ(manager_->ImportJMFromFile(install_->File("a.xls"), list, nullptr), -1);
    EXPECT_FALSE(Error().empty());
    EXPECT_EQ(manager_->ExportTemplate("", nullptr), -1);
    EXPECT_EQ(manager_->ExportObjects(list.get(), list.get(), install_->File("a.xlsx")), -1);
    EXPECT_FALSE(std::filesystem::exists(install_->File("a.xlsx")));
    EXPECT_EQ(manager_->ExportObjects(list.get(), list.get(), nullptr, nullptr), -1);
    EXPECT_EQ(Error(), "导出信息没设置。");
}

// ===== Checks ===========================================================================

class FLSDReliefChecks : public FLSDRelief {
protected:
    void SetUp() override {
        FLSDRelief::SetUp();
        Income("P1", "0601", "500", "0");
        Income("P2", "0601", "6000.00", "0");
        Income("P2", "0109", "6000.01", "0");
        Income("P2", "0602", "6000.01", "0");
        ASSERT_EQ(Reload(), 0);
    }
};

TEST_F(FLSDReliefChecks, TheLinesOfASummaryAreChecked) {
    struct TCase {
        const char* Nsrid;
        std::vector<std::pair<const char*, const char*>> Lines;  // item, amount
        std::string Message;
    } cases[] = {
        {"P1", {{kDisabledItem, "500"}},
         "该人员在【人员信息采集】中未采集对应的残孤烈信息，不能享受该项减免。如确认符合政策要求，请先修改并报送人员信息。"},
        {"P1", {{kOtherItem, "0"}}, "行【1】【减免税额】未填写，无法保存。"},
        {"P1", {{"", "500"}}, "行【1】【减免事项】未填写，无法保存。"},
        {"P1", {{kOtherItem, "250"}, {kOtherItem, "250"}}, "行【2】与行【1】【减免事项】重复，请勿重复添加。"},
        {"P1", {}, "共填写了【0】条减免事项，但总减免税额[0.00]元与【" +
                       GetSDXMCodeDict()->GetNameByCode("0601").Text() + "】中的减免税额[500.00]元不一致，请修改。"},
        {"P1", {{kOtherItem, "500"}}, ""},
    };
    for (const TCase& c : cases) {
        IPtr<IARU_FLSD_JMSummary> s = Summary(c.Nsrid, "0601", 0, "500");
        for (const auto& [item, amount] : c.Lines) Line(*s, item, amount);
        EXPECT_EQ(manager_->VerifyJMSummary(s.get()), c.Message.empty() ? 0 : -1) << c.Message;
        EXPECT_EQ(Error(), c.Message);
    }
}

TEST_F(FLSDReliefChecks, ASummaryWithoutIncomeSummaryNeedsNoSchedule) {
    IPtr<IARU_FLSD_JMSummary> s = Summary("P4", "0601", 0, "10");
    Line(*s, kOtherItem, "10");
    EXPECT_EQ(manager_->VerifyJMSummary(s.get()), -1);
    EXPECT_EQ(Error(), "未在【" + GetSDXMCodeDict()->GetNameByCode("0601").Text() +
                           "】中填写减免税额，无需填写减免税事项报告表。");
}

TEST_F(FLSDReliefChecks, AnEditorLayoutThatCannotBeReadIsNamed) {
    std::remove(install_->File("AppModules/ARUKHD/Configs/ColumnInfos/FLSD_QTFB_JMSXFB_MSSREdit.dat").c_str());
    IPtr<IARU_FLSD_JMSummary> s = Summary("P1", "0601", 1, "5");
    Line(*s, kOtherItem, "5");
    EXPECT_EQ(manager_->VerifyJMSummary(s.get()), -1);
    EXPECT_EQ(Code(), 1000003);
    EXPECT_NE(Error().find("FLSD_QTFB_JMSXFB_MSSREdit.dat"), std::string::npos) << Error();
}

TEST_F(FLSDReliefChecks, TheDisabledPersonQuotaHoldsForTheSumOfItsLines) {
    Quota("6000");
    const auto verify = [&](const char* sdxm, const char* first, const char* second) {
        IPtr<IARU_FLSD_JMSummary> s = manager_->GetJMSummarys()->FindSummary("P2", sdxm, 0);
        s->GetJMItems()->Clear();
        Line(*s, kDisabledItem, first, kDisabledNature);
        Line(*s, kOtherItem, second, kOtherNature);
        return manager_->VerifyJMSummary(s.get());
    };
    // The other item's line does not count towards the quota.
    EXPECT_EQ(verify("0601", "3000.00", "3000.00"), 0) << Error();
    EXPECT_EQ(verify("0602", "6000.00", "0.01"), 0) << Error();
    EXPECT_EQ(verify("0602", "3000.00", "3000.01"), 0) << Error();
    IPtr<IARU_FLSD_JMSummary> over = manager_->GetJMSummarys()->FindSummary("P2", "0602", 0);
    over->GetJMItems()->Clear();
    Line(*over, kDisabledItem, "6000.01", kDisabledNature);
    EXPECT_EQ(manager_->VerifyJMSummary(over.get()), -1);
    EXPECT_EQ(Error(), "【姓名:李四】的[残疾、孤老人员和烈属所得减征个人所得税]减免税额合计不能超过减免额度上限[6000.00]元");
    // Equity-incentive income and a quota of 0 are never held to it.
    IPtr<IARU_FLSD_JMSummary> equity = manager_->GetJMSummarys()->FindSummary("P2", "0109", 0);
    Line(*equity, kDisabledItem, "6000.01", kDisabledNature);
    EXPECT_EQ(manager_->VerifyJMSummary(equity.get()), 0) << Error();
    Quota("0");
    EXPECT_EQ(manager_->VerifyJMSummary(over.get()), 0) << Error();
}

TEST_F(FLSDReliefChecks, VerifyJMSummarysKeepsThosePassingAndCollectsTheOthersLastFirst) {
    IPtr<IARU_FLSD_JMSummarys> list = manager_->NewJMSummarys();
    for (int i = 0; i < 4; ++i) {
        IPtr<IARU_FLSD_JMSummary> s = Summary("P1", "0601", 0, "500");
        Line(*s, kOtherItem, i % 2 ? (i == 1 ? "0" : "1") : "500");
        if (i == 3) Line(*s, kOtherItem, "499");
        list->Add(s.get());
    }
    IPtr<IARU_FLSD_JMSummary> first = list->GetSummary(0), third = list->GetSummary(2);
    std::string messages;
    EXPECT_EQ(manager_->VerifyJMSummarys(list.get(), messages), 0);
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetSummary(0).get(), first.get());
    EXPECT_EQ(list->GetSummary(1).get(), third.get());
    EXPECT_EQ(messages, "行【2】与行【1】【减免事项】重复，请勿重复添加。\r\n行【1】【减免税额】未填写，无法保存。");
}

// ===== Saves ============================================================================

TEST_F(FLSDRelief, SaveObjectReplacesTheSummarysLines) {
    Stored("P1", "0601", 0, kDisabledItem, "1");
    Stored("P1", "0601", 1, kOtherItem, "2");
    IPtr<IARU_FLSD_JMSummary> s = Summary("P1", "0601", 0, "10.125");
    Line(*s, kOtherItem, "0.125");
    Line(*s, "SXA031902222", "-0.125");
    ASSERT_EQ(manager_->SaveObject(s.get(), ""), 0) << Error();
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{"P1/0601/0/SXA031901111/0.13",
                                                       "P1/0601/0/SXA031902222/-0.13", "P1/0601/1/SXA031901111/2.00"}));
    ASSERT_EQ(manager_->SaveObject(s.get(), "SAVETYPE=delete;"), 0) << Error();
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{"P1/0601/1/SXA031901111/2.00"}));
}

TEST_F(FLSDRelief, TheInvalidSummaryOfAPersonWhoLeftIsCleared) {
    Stored("GONE", "0601", 0, kOtherItem, "5");
    ASSERT_EQ(Reload(), 0);
    ASSERT_EQ(manager_->GetInvalidSummarys()->GetCount(), 1);
    IPtr<IARU_FLSD_JMSummary> invalid = manager_->GetInvalidSummarys()->GetSummary(0);
    EXPECT_FALSE(invalid->GetNsr());
    ASSERT_EQ(manager_->SaveObject(invalid.get(), "SAVETYPE=DELETE;"), 0) << Error();
    EXPECT_TRUE(StoredLines().empty());
}

TEST_F(FLSDRelief, AFailingStatementGivesTheDatabasesReason) {
    Stored("P2", "0601", 0, kOtherItem, "7");
    install_->Exec("CREATE TRIGGER refuse BEFORE INSERT ON ARU_FLSD_JMMXB WHEN NEW.NSRID = 'P2' "
                   "BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END");
    IPtr<IARU_FLSD_JMSummary> s = Summary("P2", "0601", 0, "1");
    Line(*s, kOtherItem, "1");
    EXPECT_EQ(manager_->SaveObject(s.get(), ""), -1);
    EXPECT_EQ(Code(), 1000002);
    EXPECT_NE(Error().find("refused by trigger"), std::string::npos) << Error();
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{"P2/0601/0/SXA031901111/7.00"}));
}

TEST_F(FLSDRelief, SaveObjectsIsAllOrNone) {
    Stored("P1", "0601", 0, kOtherItem, "7");
    install_->Exec("CREATE TRIGGER refuse BEFORE INSERT ON ARU_FLSD_JMMXB WHEN NEW.NSRID = 'P2' "
                   "BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END");
    IPtr<IARU_FLSD_JMSummarys> list = manager_->NewJMSummarys();
    for (const char* nsrid : {"P1", "P2", "P4"}) {
        IPtr<IARU_FLSD_JMSummary> s = Summary(nsrid, "0601", 0, "1");
        Line(*s, kOtherItem, "1");
        list->Add(s.get());
    }
    EXPECT_EQ(manager_->SaveObjects(list.get(), "SAVETYPE=UPDATE;", nullptr), -1);
    EXPECT_EQ(Code(), 1000001);
    EXPECT_EQ(Error().rfind("批量修改减免事项保存时失败。", 0), 0u) << Error();
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{"P1/0601/0/SXA031901111/7.00"}));
    install_->Exec("DROP TRIGGER refuse");
    ASSERT_EQ(manager_->SaveObjects(list.get(), "SAVETYPE=UPDATE;", nullptr), 0) << Error();
    EXPECT_EQ(StoredLines().size(), 3u);
}

TEST_F(FLSDRelief, SavingADisabledPersonLineWithoutTheRecordLeavesANotice) {
    IPtr<IARU_FLSD_JMSummarys> list = manager_->NewJMSummarys();
    IPtr<IARU_FLSD_JMSummary> zhang = Summary("P1", "0601", 0, "5"), li = Summary("P2", "0601", 0, "5");
    for (IARU_FLSD_JMSummary* s : {zhang.get(), li.get()}) {
        Line(*s, kDisabledItem, "5", kDisabledNature);
        Line(*s, kDisabledItem, "6", kOtherNature);
        list->Add(s);
    }
    ASSERT_EQ(manager_->SaveObjects(list.get(), "", nullptr), 0) << Error();
    EXPECT_EQ(StoredLines().size(), 4u);
    const std::string zzlx = GetZZLXCodeDict()->GetNameByCode("201").Text();
    EXPECT_EQ(Error(),
              "导入成功。以下人员享受了残疾、孤老、烈属减征个人所得税政策，但在【人员信息采集】中，未采集对应信息，"
              "请确认是否符合政策要求。\r\n\r\n张三 [" + zzlx + ": " + kZhang + "]\r\n");
}

}  // namespace
}  // namespace kv::test
