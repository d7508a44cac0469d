// The FJM records: findings, the staff loader, the common checks through
// the pension kind, the pension's tax, the keyed list, the month-count
// texts and the query condition.
#include "FJMTestEnv.h"

namespace kv::test {
namespace {

using Records = FJMTest;

// ---- findings ---------------------------------------------------------------------

TEST_F(Records, AFindingOfAPropertyIsKeptOnceByTheRulesOfErrorsAndHints) {
    struct Case {
        const char* Name;
        std::vector<std::pair<const char*, bool>> Adds;  // text, is hint
        const char* Type;
        const char* Msg;
    } cases[] = {
        {"error, error", {{"A", false}, {"B", false}}, "Error", "B"},
        {"error, hint", {{"A", false}, {"H", true}}, "Error", "A"},
        {"hint, error", {{"H", true}, {"A", false}}, "Hint", "A"},
        {"hint, hint", {{"H", true}, {"I", true}}, "Hint", "H"},
    };
    for (const Case& c : cases) {
        IPtr<IARU_FJM_TaxItem> item = Pension("P1", "100");
        for (auto [text, hint] : c.Adds) item->AddVerifyInfo("SRE", text, hint, "3");
        const std::vector<TFJMFinding> f = FindingsOf(*item);
        ASSERT_EQ(f.size(), 1u) << c.Name;
        EXPECT_EQ(f[0].Type, c.Type) << c.Name;
        EXPECT_EQ(f[0].Msg, c.Msg) << c.Name;
        EXPECT_EQ(item->GetFirstErrorMsg(), c.Msg) << c.Name;
    }
}

TEST_F(Records, AQuoteInAFindingKeepsTheListValidJSON) {
    IPtr<IARU_FJM_TaxItem> item = Pension("P1", "100");
    item->AddVerifyInfo("XM", "姓名[O\"Brien]有误", false, "1");
    item->AddVerifyInfo("BZ", "第二条", true, "1");
    ASSERT_EQ(FindingsOf(*item).size(), 2u);
    EXPECT_EQ(FindingsOf(*item)[0].Msg, "姓名[O\"Brien]有误");
}

// ---- staff record -----------------------------------------------------------------

int g_loads = 0;
void CountingLoader(const std::string&, IPtr<INsrItem>& nsr) {
    ++g_loads;
    nsr = nullptr;
}

TEST_F(Records, ALoaderThatFindsNobodyIsAskedOnceUntilTheStaffRecordIsCleared) {
    IPtr<IARU_FJM_TaxItem> item = Pension("P1", "100");
    item->SetNsr(nullptr);
    item->SetOnGetNsr(&CountingLoader);
    g_loads = 0;
    item->SetXM("自己的名字");
    EXPECT_EQ(item->GetXM(), "自己的名字");
    EXPECT_EQ(item->GetGH(), "");
    EXPECT_EQ(g_loads, 1);
    item->SetNsr(nullptr);
    item->GetXM();
    EXPECT_EQ(g_loads, 2);
}

TEST_F(Records, TheAttachedStaffRecordsFieldsWinAndASetterLeavesTheAttachment) {
    IPtr<IARU_FJM_TaxItem> item = Pension("P1", "100");
    item->SetXM("别的名字");
    EXPECT_EQ(item->GetXM(), "John Smith");
    item->SetNSRID("P2");
    EXPECT_EQ(item->GetNSRID(), "P1");
    EXPECT_EQ(item->GetPropAsTextByName("ZZHM"), "E12345678");
}

// ---- the common checks --------------------------------------------------------------

TEST_F(Records, ThePensionsChecksGiveTheirMessagesInOrder) {
    struct Case {
        const char* SRE;
        const char* QT;
        const char* BZ;
        std::vector<std::pair<std::string, std::string>> Findings;  // property, message
    } cases[] = {
        {"0", "0", "", {{"SRE", "税收递延型商业养老金不能小于等于零，请检查。"}}},
        {"500", "100", "", {{"BZ", "根据政策要求，填写【其他】项，需在备注中写明具体扣除项目名称。"}}},
        {"50", "100", "", {{"QT", "其他不能大于税收递延型商业养老金"}}},
        {"500", "100", "保险费", {}},
        {"100", "0", "", {}},
    };
    for (const Case& c : cases) {
        IPtr<IARU_FJM_TaxItem> item = Pension("P1", c.SRE);
        item->SetQT(Money(c.QT));
        item->SetBZ(c.BZ);
        EXPECT_EQ(item->Verify(""), c.Findings.empty() ? 0 : -1) << c.SRE;
        const std::vector<TFJMFinding> f = FindingsOf(*item);
        ASSERT_EQ(f.size(), c.Findings.size()) << c.SRE << "/" << c.QT << ": " << item->GetErrorMsg();
        for (size_t i = 0; i < f.size(); ++i) {
            EXPECT_EQ(f[i].Prop, c.Findings[i].first);
            EXPECT_EQ(f[i].Msg, c.Findings[i].second);
            EXPECT_EQ(f[i].RowId, "-1");
        }
    }
}

TEST_F(Records, WithoutAnAttachedStaffRecordTheRecordFailsEvenWhenItsLoaderCouldFindThePerson) {
    IPtr<IARU_FJM_TaxItem> item = Pension("P1", "100");
    item->SetNsr(nullptr);  // the manager's loader stays set and unused
    EXPECT_EQ(item->Verify("5"), -1);
    ASSERT_FALSE(FindingsOf(*item).empty());
    EXPECT_EQ(FindingsOf(*item)[0].Prop, "XM");
    EXPECT_EQ(FindingsOf(*item)[0].Msg, "纳税人信息不全，系统不能保存，请检查。");
    EXPECT_EQ(FindingsOf(*item)[0].RowId, "5");
}

TEST_F(Records, AmountsOverTheCeilingAndBelowZeroAreNamed) {
    IPtr<IARU_FJM_TaxItem> item = Pension("P1", "100");
    item->SetMSSD(Currency(-1));
    item->SetYKJSE(kMaxAmount + Currency(1));
    item->SetJMSE(Currency(5));
    EXPECT_EQ(item->Verify("1"), -1);
    std::vector<std::string> messages;
    for (const TFJMFinding& f : FindingsOf(*item)) messages.push_back(f.Prop + ":" + f.Msg);
    EXPECT_EQ(messages, (std::vector<std::string>{"MSSD:项目[免税收入]不能小于零！", "JMSE:减免税额不能大于应纳税额。",
                                                  "YKJSE:项目[已缴税额]数据超过了最大范围，请检查！"}));
}

// ---- the pension's tax ------------------------------------------------------------------

TEST_F(Records, APensionIsAQuarterExemptAndTheRestTaxedAtTenPercent) {
    struct Case {
        const char *SRE, *MSSD, *JMSE, *YKJSE;
        const char *WantMSSD, *YNSSDE, *YNSE, *YINGKJSE, *YBTSE;
    } cases[] = {
        {"8000", "0", "0", "0", "2000", "6000", "600", "600", "600"},
        {"8000", "3000", "0", "0", "3000", "5000", "500", "500", "500"},
        {"10000", "0", "0", "100", "2500", "7500", "750", "750", "650"},
        {"8000", "0", "700", "0", "2000", "6000", "600", "0", "0"},
        {"0.03", "0", "0", "0", "0.01", "0.02", "0", "0", "0"},
    };
    for (const Case& c : cases) {
        IPtr<IARU_FJM_TaxItem> item = Pension("P1", c.SRE);
        item->SetMSSD(Money(c.MSSD));
        item->SetJMSE(Money(c.JMSE));
        item->SetYKJSE(Money(c.YKJSE));
        item->SetSJJZE(Currency(9));
        item->SetJZLX(1);
        ASSERT_EQ(item->CalcTax(""), 0);
        EXPECT_EQ(item->GetMSSD(), Money(c.WantMSSD)) << c.SRE;
        EXPECT_EQ(item->GetYNSSDE(), Money(c.YNSSDE)) << c.SRE;
        EXPECT_EQ(item->GetSL(), Currency(10));
        EXPECT_EQ(item->GetYNSE(), Money(c.YNSE)) << c.SRE;
        EXPECT_EQ(item->GetYINGKJSE(), Money(c.YINGKJSE)) << c.SRE;
        EXPECT_EQ(item->GetYBTSE(), Money(c.YBTSE)) << c.SRE;
        EXPECT_EQ(item->GetSJJZE(), Currency(9));  // typed inputs stay
        EXPECT_EQ(item->GetJZLX(), 1);
    }
}

TEST_F(Records, APensionWithoutStaffRecordIsNotCalculated) {
    IPtr<IARU_FJM_TaxItem> item = Pension("P1", "8000");
    item->SetNsr(nullptr);
    item->SetOnGetNsr(nullptr);
    EXPECT_EQ(item->CalcTax(""), -1);
    EXPECT_EQ(item->GetYNSE(), Currency());
}

TEST_F(Records, RateChoicesAreTextsWithTwoDecimals) {
    IPtr<IARU_FJM_TaxItem> item = Pension("P1", "100");
    std::string list;
    int index = -1;
    ASSERT_EQ(item->GetSLList(list, index), 0);
    EXPECT_EQ(list, "10.00");
    EXPECT_EQ(index, 0);

    std::string rates = "20\r\n7.5\r\n";
    TARU_FJM_TaxItem::FormatSLList(rates);
    EXPECT_EQ(rates, "20.00\r\n7.50");
    std::string bad = "20\r\nabc";
    EXPECT_THROW(TARU_FJM_TaxItem::FormatSLList(bad), EConvertError);
}

TEST_F(Records, ClearDataDropsTheResultsAndKeepsPersonPeriodAndDeductions) {
    IPtr<IARU_FJM_TaxItem> item = Pension("P1", "8000");
    item->SetQT(Currency(10));
    item->SetJCFY(Currency(20));
    item->SetBZ("备注");
    ASSERT_EQ(item->CalcTax(""), 0);
    item->ClearData();
    EXPECT_EQ(item->GetSRE(), Currency());
    EXPECT_EQ(item->GetYNSE(), Currency());
    EXPECT_EQ(item->GetSDXM(), "");
    EXPECT_EQ(item->GetQT(), Currency(10));
    EXPECT_EQ(item->GetJCFY(), Currency(20));
    EXPECT_EQ(item->GetBZ(), "备注");
    EXPECT_EQ(item->GetNSRID(), "P1");
    EXPECT_EQ(item->GetOnGetNsr(), nullptr);
}

TEST_F(Records, ACopyTakesTheValuesAndTheSourcesStaffRecord) {
    IPtr<IARU_FJM_TaxItem> source = Pension("P2", "300");
    IPtr<IARU_FJM_TaxItem> target = Pension("P1", "100");
    target->SetNsr(nullptr);
    target->SetOnGetNsr(nullptr);
    target->AssignFrom(source.get());
    EXPECT_EQ(target->GetSRE(), Currency(300));
    EXPECT_EQ(target->GetXM(), "Anna Berg");
    EXPECT_EQ(target->GetWYID(), source->GetWYID());
}

TEST_F(Records, ANonLabourRecordShowsOneWYIDEverywhere) {
    IPtr<TARU_FJM_TaxItemFLDSD> item = New<TARU_FJM_TaxItemFLDSD>();
    EXPECT_FALSE(item->IsLabourIncome());
    const std::string wyid = item->GetWYID();
    EXPECT_EQ(wyid.size(), 36u);
    EXPECT_EQ(item->GetPropAsTextByName("WYID"), wyid);
    item->SetPropAsTextByName("WYID", "ABC");
    EXPECT_EQ(Supports<IARU_FJM_TaxItemFLDSD>(item.get())->GetWYID(), "ABC");
    EXPECT_NE(Pension("P1", "1")->GetWYID(), Pension("P1", "1")->GetWYID());
}

// ---- the keyed list --------------------------------------------------------------

class RecordList : public FJMTest {
protected:
    IPtr<IARU_FJM_TaxItems> ListOf(std::initializer_list<IPtr<IARU_FJM_TaxItem>> items) {
        IPtr<IARU_FJM_TaxItems> list = ARU_FJM_TaxItemManagerSSDYXSYYLJ()->NewTaxItems();
        for (const auto& i : items) list->AddTaxItem(i.get());
        return list;
    }
    std::string Order(IARU_FJM_TaxItems& list) {
        std::string out;
        for (int i = 0; i < list.GetCount(); ++i) out += list.GetTaxItem(i)->GetSRE().ToShortString() + " ";
        return out;
    }
};

TEST_F(RecordList, LookupsAnswerTheEntryFiledLastAndFollowDeletions) {
    IPtr<IARU_FJM_TaxItem> a = Pension("P1", "1"), b = Pension("P2", "2"), c = Pension("P1", "3");
    c->SetSDYF("202102");
    IPtr<IARU_FJM_TaxItems> list = ListOf({a, b, c});
    EXPECT_EQ(list->IndexOfNSRID("p1"), 2);
    EXPECT_EQ(list->IndexOfKey(c->GetRecordKey()), 2);
    list->Delete(0);
    EXPECT_EQ(list->IndexOfKey(c->GetRecordKey()), 1);
    EXPECT_EQ(list->IndexOfKey(a->GetRecordKey()), -1);
    EXPECT_EQ(list->FindByNSRIDAndSDXM("P1", "0114", 0), 1);
    EXPECT_EQ(list->FindBySDXM("0114", 1), 1);
    EXPECT_EQ(list->FindBySDXM("0114", 2), -1);
}

TEST_F(RecordList, AnInsertOfAKnownKeyIsRefusedAndAReplacedRecordKeepsTheOldKey) {
    IPtr<IARU_FJM_TaxItem> a = Pension("P1", "1"), b = Pension("P2", "2");
    IPtr<IARU_FJM_TaxItems> list = ListOf({a});
    list->InsertTaxItem(0, Pension("P1", "9").get());
    EXPECT_EQ(list->GetCount(), 1);
    list->SetTaxItem(0, b.get());
    EXPECT_EQ(list->IndexOfKey(b->GetRecordKey()), -1);
    EXPECT_EQ(list->IndexOfKey(a->GetRecordKey()), 0);
    list->SetIndexed(false);
    EXPECT_EQ(list->IndexOfKey(a->GetRecordKey()), -1);
    list->InsertTaxItem(0, Pension("P1", "9").get());
    EXPECT_EQ(list->GetCount(), 2);
}

// Keys are filed at the first lookup after appends: the answers stay those
// of a key filed at each add, with the key the record had then.
TEST_F(RecordList, AppendsBetweenLookupsAreFiledInOrderWithTheKeysTheyCameWith) {
    IPtr<IARU_FJM_TaxItem> a = Pension("P1", "1"), b = Pension("p1", "2"), c = Pension("P2", "3");
    IPtr<IARU_FJM_TaxItems> list = ListOf({a});
    const std::string keyOfA = a->GetRecordKey();
    EXPECT_EQ(list->IndexOfKey(keyOfA), 0);
    list->AddTaxItem(b.get());
    a->SetSDYF("202102");
    EXPECT_EQ(list->IndexOfKey(keyOfA), 1) << "the later of two equal keys";
    EXPECT_EQ(list->IndexOfKey(a->GetRecordKey()), -1) << "a key changed after the add is not the entry's";
    list->SetIndexed(false);
    list->AddTaxItem(c.get());
    list->SetIndexed(true);
    EXPECT_EQ(list->IndexOfKey(c->GetRecordKey()), -1) << "added while keys were not kept";
    list->AddTaxItem(Pension("P3", "4").get());
    EXPECT_EQ(list->IndexOfKey(Pension("P3", "0")->GetRecordKey()), 3);
    EXPECT_EQ(list->IndexOfNSRID("P1"), 1);
}

// Persons too are filed at the first lookup after appends, each under the
// person id its record had at the add.
TEST_F(RecordList, AppendsBetweenLookupsAreFiledInOrderWithThePersonsTheyCameWith) {
    IPtr<IARU_FJM_TaxItem> a = Pension("P1", "1"), b = Pension("p1", "2"), c = Pension("P2", "3");
    IPtr<IARU_FJM_TaxItems> list = ListOf({a});
    EXPECT_EQ(list->IndexOfNSRID("P1"), 0);
    list->AddTaxItem(b.get());
    b->SetNsr(nullptr);
    b->SetNSRID("P9");
    EXPECT_EQ(list->IndexOfNSRID("p1"), 1) << "the later of two entries of a person";
    EXPECT_EQ(list->IndexOfNSRID("P9"), -1) << "a person changed after the add is not the entry's";
    list->SetIndexed(false);
    list->AddTaxItem(c.get());
    EXPECT_EQ(list->IndexOfNSRID("P2"), -1) << "added while keys were not kept";
    list->SetIndexed(true);
    list->AddTaxItem(Pension("P3", "4").get());
    list->SetIndexed(false);
    EXPECT_EQ(list->IndexOfNSRID("P3"), 3) << "added while kept, filed at a lookup after";
    list->SetIndexed(true);
    list->Exchange(0, 3);
    EXPECT_EQ(list->IndexOfNSRID("P3"), 0) << "a rebuild takes the records' persons";
    EXPECT_EQ(list->IndexOfNSRID("P9"), 1);
    EXPECT_EQ(list->IndexOfNSRID("P2"), 2);
}

TEST_F(RecordList, SortingNeedsAKnownPropertyAndOrdersByTheFirst) {
    IPtr<IARU_FJM_TaxItems> list = ListOf({Pension("P1", "30"), Pension("P2", "4"), Pension("P1", "100")});
    EXPECT_EQ(list->SortBy("SRE", "NOSUCH", true), -1);
    EXPECT_EQ(Order(*list), "30 4 100 ");
    EXPECT_EQ(list->SortBy("", "", true), -1);
    EXPECT_EQ(list->SortBy(" SRE ", "", true), 0);
    EXPECT_EQ(Order(*list), "4 30 100 ");
    EXPECT_EQ(list->SortBy("SRE", "YNSE", false), 0);
    EXPECT_EQ(Order(*list), "100 30 4 ");
}

TEST(FJMMonthCount, TextsAndCountsConvertBothWays) {
    const std::pair<const char*, int> from[] = {{"3个月", 3}, {"12个月以上", 13}, {"20", 13}, {"abc", 0}, {"-2", 0}};
    for (auto [text, count] : from) EXPECT_EQ(MonthCountFromText(text), count) << text;
    const std::pair<int, const char*> to[] = {{12, "12个月"}, {13, "12个月以上"}, {0, ""}, {1, "1个月"}};
    for (auto [count, text] : to) EXPECT_EQ(MonthCountToText(count), text) << count;
}

// ---- the query condition ---------------------------------------------------------------

TEST_F(Records, AResetConditionSelectsTheCurrentMonthAndKeepsTheItemWhenAsked) {
    IPtr<IARU_FJM_TaxQueryCondition> c = ARU_FJM_TaxItemManagerSSDYXSYYLJ()->NewQueryCondition();
    EXPECT_EQ(c->GetSDXM(), "0114");
    EXPECT_EQ(c->GetSDYF_Q(), "202103");
    EXPECT_EQ(c->GetQSRQ().Value, kEmptyDate);
    c->SetSDYF_Q("202001");
    c->SetNSRID("P1");
    c->SetSRE_Q(Currency(5));
    c->SetXM("张");
    c->ResetCondition(false);
    EXPECT_EQ(c->GetSDXM(), "0114");
    EXPECT_EQ(c->GetSDYF_Q(), "202103");
    EXPECT_EQ(c->GetSDYF_Z(), "202103");
    EXPECT_EQ(c->GetNSRID(), "");
    EXPECT_EQ(c->GetSRE_Q(), Currency(-1));
    EXPECT_EQ(c->GetXM(), "");
    c->Reset();
    EXPECT_EQ(c->GetSDXM(), "");
}

}  // namespace
}  // namespace kv::test
