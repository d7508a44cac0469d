// What the relief schedule views of the returns take from the kit, over
// summaries and a manager of its own: the totals of a list, the summary's
// cells, the order an editor steps through, the condition a search sets
// and the deletion of summaries no income row backs.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "HostApi.h"
#include "UI/HeadlessUI.h"
#include "ViewTestSupport.h"
#include "f_ReliefScheduleLogic.h"

namespace kv::test {
namespace {

struct TKitSummary : TInterfacedObject {
    TKitSummary(std::string nsrid, int txzt, double amount, std::string name = {})
        : NSRID(std::move(nsrid)), TXZT(txzt), JMJE(Currency::FromDouble(amount)), Name(std::move(name)) {}
    std::string GetNSRID() const { return NSRID; }
    int GetTXZT() const { return TXZT; }
    Currency GetJMJE() const { return JMJE; }
    std::string GetSDXM() const { return "0101"; }
    IPtr<INsrItem> GetNsr() const { return nullptr; }
    std::string NSRID;
    int TXZT;
    Currency JMJE;
    std::string Name;
};

struct TKitSummarys {
    std::vector<IPtr<TKitSummary>> Rows;
    int GetCount() const { return int(Rows.size()); }
    IPtr<TKitSummary> GetSummary(int i) const { return Rows[size_t(i)]; }
    void Clear() { Rows.clear(); }
    void Add(TKitSummary* s) { Rows.push_back(IPtr<TKitSummary>(s)); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& r : Rows) names.push_back(r->Name);
        return names;
    }
};

struct TKitReliefManager {
    int SaveResult = 0;
    std::vector<std::string> Saves;
    IPtr<IErrorInfo> Error = NewModuleErrorInfo();
    int SaveObjects(TKitSummarys* list, const std::string& params, IProgressView*) {
        Saves.push_back(std::to_string(list->GetCount()) + "|" + params);
        if (SaveResult != 0) Error->SetError(1, "库已锁定");
        return SaveResult;
    }
    IPtr<IErrorInfo> GetLastError() { return Error; }
};

struct TKitCondition {
    std::vector<std::string> Set;
    void SetSDYF(const std::string& v) { Set.push_back("SDYF=" + v); }
    void SetJMFS(int v) { Set.push_back("JMFS=" + std::to_string(v)); }
    void SetTXZT(int v) { Set.push_back("TXZT=" + std::to_string(v)); }
    void SetGH(const std::string& v) { Set.push_back("GH=" + v); }
    void SetXM(const std::string& v) { Set.push_back("XM=" + v); }
    void SetZZHM(const std::string& v) { Set.push_back("ZZHM=" + v); }
};

class ReliefScheduleKit : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        kvhost::ClearUIRecords();
    }
    std::vector<std::string> Infos() {
        std::vector<std::string> texts;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == "ShowInfo") texts.push_back(r.Text);
        return texts;
    }
};

TEST_F(ReliefScheduleKit, APersonCountsOnceAndASummaryNotFilledInAddsNothing) {
    TKitSummarys list;
    list.Add(new TKitSummary("P1", 2, 100.5));
    list.Add(new TKitSummary("P1", 3, 20));
    list.Add(new TKitSummary("P2", 1, 999));
    list.Add(new TKitSummary("P3", 2, 0.25));
    const TReliefTotals t = CountReliefSummaries(&list);
    EXPECT_EQ(t.Persons, 2);
    EXPECT_EQ(t.Amount, Currency::FromDouble(120.75));
    EXPECT_EQ(CountReliefSummaries<TKitSummarys>(nullptr).Persons, 0);
}

TEST_F(ReliefScheduleKit, ASummaryIsLookedAtOnceFiledOrFilledInElseFilled) {
    TKitSummary open("P1", 1, 1234.5), filled("P2", 2, 0);
    EXPECT_EQ(ReliefSummaryCell(open, TReliefGrid::AmountColumn, false), "1234.50");
    EXPECT_EQ(ReliefSummaryCell(open, TReliefGrid::OperationColumn, false), "填写");
    EXPECT_EQ(ReliefSummaryCell(open, TReliefGrid::OperationColumn, true), "查看");
    EXPECT_EQ(ReliefSummaryCell(filled, TReliefGrid::OperationColumn, false), "查看");
    EXPECT_EQ(ReliefSummaryCell(open, 0, false), "") << "no staff record, no person's cells";
}

TEST_F(ReliefScheduleKit, TheListItselfIsReorderedStablyByAmountOrByTextWithoutRegardToCase) {
    TKitSummarys list;
    for (auto [name, amount] : std::vector<std::pair<const char*, double>>{{"b", 2}, {"A", 1}, {"c", 2}, {"B", 3}})
        list.Add(new TKitSummary(name, 2, amount, name));
    const auto get = [&](int i) { return list.GetSummary(i); };
    const auto amount = [](TKitSummary& s) { return s.GetJMJE(); };
    const auto text = [](TKitSummary& s) { return s.Name; };
    SortReliefRows(list, get, true, true, amount, text);
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"A", "b", "c", "B"}));
    SortReliefRows(list, get, true, false, amount, text);
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"B", "b", "c", "A"}));
    SortReliefRows(list, get, false, true, amount, text);
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"A", "B", "b", "c"})) << "B before b: they tie, the order stays";
}

TEST_F(ReliefScheduleKit, ASearchSetsTheConditionWithItsTextsTrimmed) {
    TKitCondition c;
    SetReliefCondition(c, "202403", 1, {" 007 ", "张三 ", "", 3});
    EXPECT_EQ(c.Set, (std::vector<std::string>{"SDYF=202403", "JMFS=1", "TXZT=3", "GH=007", "XM=张三", "ZZHM="}));
}

TEST_F(ReliefScheduleKit, SummariesNoIncomeBacksAreDeletedAndToldOrTheFailureShownAndKept) {
    TKitReliefManager manager;
    TKitSummarys invalid;
    EXPECT_TRUE(DeleteInvalidReliefSummaries(manager, &invalid));
    EXPECT_TRUE(manager.Saves.empty()) << "nothing to delete, nothing asked";

    invalid.Add(new TKitSummary("P1", 2, 1));
    manager.SaveResult = -1;
    EXPECT_FALSE(DeleteInvalidReliefSummaries(manager, &invalid));
    EXPECT_EQ(Infos(), std::vector<std::string>{"库已锁定"});
    EXPECT_EQ(invalid.GetCount(), 1);

    kvhost::ClearUIRecords();
    manager.SaveResult = 0;
    EXPECT_TRUE(DeleteInvalidReliefSummaries(manager, &invalid));
    EXPECT_EQ(manager.Saves.back(), "1|SAVETYPE=DELETE;");
    EXPECT_EQ(Infos(), std::vector<std::string>{kReliefInvalidCleared});
    EXPECT_EQ(invalid.GetCount(), 0);
}

}  // namespace
}  // namespace kv::test
