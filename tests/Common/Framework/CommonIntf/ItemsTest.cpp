// Record lists: the change notification and sorting by one or two properties.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "HostApi.h"
#include "f_CommonIntf.h"

using namespace kv;

namespace {

int gAlive = 0;

class TStaff : public TBusinessObject {
    KV_BUSINESS_CLASS(TStaff, TBusinessObject)
public:
    TStaff(std::string gh = "", std::string xm = "", int32_t nl = 0, Currency sre = {}, TDate rq = {})
        : GH(std::move(gh)), XM(std::move(xm)), NL(nl), SRE(sre), RQ(rq) {
        ++gAlive;
    }
    ~TStaff() override { --gAlive; }
    std::string GH, XM;
    int32_t NL;
    Currency SRE;
    TDate RQ;
    bool SFGY = false;
};
KV_PUBLISH(TStaff) {
    p.Prop("GH", &TStaff::GH);
    p.Prop("XM", &TStaff::XM);
    p.Prop("NL", &TStaff::NL);
    p.Prop("SRE", &TStaff::SRE);
    p.Prop("RQ", &TStaff::RQ);
    p.Prop("SFGY", &TStaff::SFGY);
}

class TPlain : public TInterfacedObject {};

IPtr<IBusinessObject> Staff(std::string gh, std::string xm = "", int32_t nl = 0, Currency sre = {}, TDate rq = {}) {
    return IPtr<IBusinessObject>::Adopt(new TStaff(std::move(gh), std::move(xm), nl, sre, rq));
}

TStaff& At(IItems& items, int i) {
    return *static_cast<TStaff*>(Supports<IBusinessObject>(items.GetItem(i))->GetObject());
}

std::string Column(IItems& items, const char* prop) {
    std::string r;
    for (int i = 0; i < items.GetCount(); ++i) {
        if (i) r += ",";
        r += Supports<IBusinessObject>(items.GetItem(i))->GetPropAsTextByName(prop);
    }
    return r;
}

bool LogHas(const std::string& text) {
    const auto lines = kvhost::RecentLogLines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// What a subscriber sees: the change, the item, whether the item is still
// in the list, and the name it carries.
struct TWatcher {
    IItems* list = nullptr;
    std::vector<std::string> seen;
    void OnNotify(IInterface* item, TItemsChange change) {
        auto obj = Supports<IBusinessObject>(item);
        seen.push_back(std::string(change == TItemsChange::Added ? "+" : "-") +
                       (obj ? obj->GetPropAsTextByName("GH") : "?") + "/" + std::to_string(list->GetCount()));
    }
};

class Items : public ::testing::Test {
protected:
    void SetUp() override {
        kvhost::ServiceFactory();
        kvhost::ClearRecentLogLines();
        gAlive = 0;
    }
};

TEST_F(Items, AddAndRemovalsAreReportedWithTheEntry) {
    {
        auto items = New<TItems>();
        TWatcher w;
        w.list = items.get();
        items->SetOnNotify(MakeItemsNotify<TWatcher, &TWatcher::OnNotify>(&w));
        for (const char* gh : {"1", "2", "3", "4"}) items->Add(Staff(gh).get());
        EXPECT_EQ(w.seen, (std::vector<std::string>{"+1/1", "+2/2", "+3/3", "+4/4"}));
        EXPECT_FALSE(items->GetObject()->Changed()) << "Add does not mark the list changed";

        w.seen.clear();
        items->Delete(1);
        // The handler ran after the entry had left the list, with the entry still readable.
        EXPECT_EQ(w.seen, (std::vector<std::string>{"-2/3"}));
        EXPECT_EQ(gAlive, 3) << "released once the handler is done";
        EXPECT_TRUE(items->GetObject()->Changed());

        w.seen.clear();
        items->Exchange(0, 1);
        items->SetItem(0, Staff("9").get());
        EXPECT_TRUE(w.seen.empty()) << "Exchange and SetItem do not report";
        EXPECT_EQ(Column(*items, "GH"), "9,1,4");

        items->Clear();
        EXPECT_EQ(w.seen, (std::vector<std::string>{"-4/2", "-1/1", "-9/0"})) << "last to first";
        EXPECT_EQ(gAlive, 0);
        items->SetOnNotify({});
        EXPECT_EQ(items->Add(Staff("5").get()), 0);
    }
    EXPECT_EQ(gAlive, 0) << "the list releases its entries";
}

TEST_F(Items, OutOfRangeIndexesChangeNothing) {
    auto items = New<TItems>();
    items->Add(Staff("1").get());
    EXPECT_FALSE(items->GetItem(-1));
    EXPECT_FALSE(items->GetItem(1));
    items->Delete(1);
    items->Exchange(0, 1);
    items->SetItem(1, Staff("2").get());
    EXPECT_EQ(items->GetCount(), 1);
    EXPECT_FALSE(items->GetObject()->Changed());
}

// Every change reads the same at every length, from the empty list to one
// that has grown many times: short lists and long ones alike.
TEST_F(Items, EveryChangeReadsTheSameAtEveryLength) {
    for (int n : {0, 1, 2, 3, 4, 5, 8, 9, 33}) {
        SCOPED_TRACE(n);
        {
            auto items = New<TSortItems>();
            std::vector<int> model;
            const auto expected = [&] {
                std::string r;
                for (size_t i = 0; i < model.size(); ++i) r += (i ? "," : "") + std::to_string(model[i]);
                return r;
            };
            for (int i = 0; i < n; ++i) {
                EXPECT_EQ(items->Add(Staff(std::to_string(100 + i)).get()), i);
                model.push_back(100 + i);
            }
            EXPECT_EQ(Column(*items, "GH"), expected());
            if (n > 0) {
                items->Delete(0);
                model.erase(model.begin());
            }
            items->Add(Staff("300").get());
            model.push_back(300);
            const int last = items->GetCount() - 1;
            items->Exchange(0, last);
            std::swap(model.front(), model.back());
            items->SetItem(last, Staff("200").get());
            model.back() = 200;
            EXPECT_EQ(Column(*items, "GH"), expected());
            EXPECT_EQ(gAlive, int(model.size())) << "a replaced or deleted entry is released";
            ASSERT_EQ(items->SortBy("GH", "", false, true), 0);
            std::sort(model.begin(), model.end(), std::greater<int>());
            EXPECT_EQ(Column(*items, "GH"), expected());
            items->Delete(items->GetCount() - 1);
            model.pop_back();
            EXPECT_EQ(Column(*items, "GH"), expected());

            items->Clear();
            EXPECT_EQ(items->GetCount(), 0);
            EXPECT_EQ(gAlive, 0);
            model.clear();
            for (int i = 0; i <= n; ++i) {
                items->Add(Staff(std::to_string(i)).get());
                model.push_back(i);
            }
            EXPECT_EQ(Column(*items, "GH"), expected()) << "refilled after Clear";
            EXPECT_EQ(gAlive, n + 1);
        }
        EXPECT_EQ(gAlive, 0) << "the list releases what it held when it goes";
    }
}

// A handler reads the list as it stands after each removal, short or long.
TEST_F(Items, ARemovalsHandlerReadsTheEntriesLeft) {
    struct TReader {
        IItems* list = nullptr;
        std::vector<std::string> seen;
        void OnNotify(IInterface* item, TItemsChange change) {
            if (change == TItemsChange::Deleted)
                seen.push_back(Supports<IBusinessObject>(item)->GetPropAsTextByName("GH") + ":" + Column(*list, "GH"));
        }
    };
    for (int n : {2, 3, 5}) {
        auto items = New<TItems>();
        for (int i = 1; i <= n; ++i) items->Add(Staff(std::to_string(i)).get());
        TReader r;
        r.list = items.get();
        items->SetOnNotify(MakeItemsNotify<TReader, &TReader::OnNotify>(&r));
        items->Delete(0);
        items->Clear();
        // "from,...,to", empty when to < from.
        const auto numbers = [](int from, int to) {
            std::string r;
            for (int i = from; i <= to; ++i) r += (i > from ? "," : "") + std::to_string(i);
            return r;
        };
        std::vector<std::string> expected{"1:" + numbers(2, n)};
        for (int last = n; last >= 2; --last) expected.push_back(std::to_string(last) + ":" + numbers(2, last - 1));
        EXPECT_EQ(r.seen, expected) << n;
        items->SetOnNotify({});
    }
}

// ---- SortBy -------------------------------------------------------------------

IPtr<TSortItems> StaffList() {
    auto items = New<TSortItems>();
    items->Add(Staff("10", "王五", 30, Currency::FromRaw(95000), EncodeDate(2019, 3, 1)).get());
    items->Add(Staff("2", "李四", 25, Currency(100), EncodeDate(2018, 12, 31)).get());
    items->Add(Staff("A1", "王五", 41, Currency(-5), EncodeDate(2019, 1, 15)).get());
    items->Add(Staff("1", "李四", 25, Currency(20), EncodeDate(2020, 1, 1)).get());
    return items;
}

TEST_F(Items, SortByOrdersEachKindOfProperty) {
    struct Case {
        const char* first;
        const char* second;
        bool firstAsc, secondAsc;
        const char* ghOrder;
    };
    const Case cases[] = {
        {"GH", "", true, true, "1,2,10,A1"},        // the host's staff-number order
        {"GH", "", false, true, "A1,10,2,1"},
        {"NL", "", false, true, "A1,10,2,1"},       // 41 30 25 25: equal ages keep their order
        {"SRE", "", true, true, "A1,10,1,2"},       // -5 9.5 20 100, not as texts
        {"RQ", "", true, true, "2,A1,10,1"},        // dates in time order
        {" XM ", "NL", true, false, "2,1,A1,10"},   // names, then the elder first
        {"XM", "GH", false, true, "10,A1,1,2"},
        {"NL", "GH", true, false, "2,1,10,A1"},
    };
    for (const Case& c : cases) {
        auto items = StaffList();
        EXPECT_EQ(items->SortBy(c.first, c.second, c.firstAsc, c.secondAsc), 0) << c.first << "/" << c.second;
        EXPECT_EQ(Column(*items, "GH"), c.ghOrder) << c.first << "/" << c.second;
    }
}

TEST_F(Items, SortByIsStableForEqualKeys) {
    auto items = New<TSortItems>();
    for (int i = 0; i < 40; ++i) items->Add(Staff(std::to_string(i), i % 3 ? "甲" : "乙", i % 2).get());
    ASSERT_EQ(items->SortBy("XM", "NL", true, true), 0);
    for (int i = 1; i < items->GetCount(); ++i) {
        const TStaff &a = At(*items, i - 1), &b = At(*items, i);
        if (a.XM == b.XM && a.NL == b.NL) {
            EXPECT_LT(std::stoi(a.GH), std::stoi(b.GH)) << "position " << i;
        }
    }
}

TEST_F(Items, SortByRefusesWhatItCannotSort) {
    auto empty = New<TSortItems>();
    EXPECT_EQ(empty->SortBy("GH", "", true, true), -1);

    auto items = StaffList();
    EXPECT_EQ(items->SortBy("  ", "", true, true), -1);
    EXPECT_EQ(items->SortBy("BMBH", "", true, true), -1);
    EXPECT_TRUE(LogHas("要排序的属性不存在"));
    kvhost::ClearRecentLogLines();
    EXPECT_EQ(items->SortBy("GH", "BMBH", true, true), -1);
    EXPECT_TRUE(LogHas("要排序的属性不存在"));
    EXPECT_EQ(Column(*items, "GH"), "10,2,A1,1") << "a refused sort leaves the list";

    auto plain = New<TSortItems>();
    plain->Add(IPtr<IInterface>::Adopt(new TPlain).get());
    plain->Add(Staff("1").get());
    EXPECT_EQ(plain->SortBy("GH", "", true, true), -1);
    EXPECT_TRUE(LogHas("[TSortItems.SortBy]出现异常：列表中第1个元素不能被转变为可排序的对象"));
}

TEST_F(Items, CompareItemAnswersMinusTwoForKindsWithoutOrder) {
    auto a = Staff("1"), b = Staff("2");
    EXPECT_EQ(CompareItem(a.get(), b.get(), "SFGY"), -2);
    EXPECT_EQ(CompareItem(a.get(), b.get(), "GH"), -1);
    EXPECT_EQ(CompareItem(b.get(), a.get(), "NL"), 0);
}

// ---- TSortImpl ---------------------------------------------------------------

TEST_F(Items, SortImplSortsByPropertyOrByTheValueCallback) {
    auto items = StaffList();
    auto sorter = New<TSortImpl>(items.get());
    sorter->Sort("SRE", false);
    EXPECT_EQ(Column(*items, "GH"), "2,1,10,A1") << "descending: the greatest first";
    sorter->Sort("GH", true);
    EXPECT_EQ(Column(*items, "GH"), "1,2,10,A1");

    // The callback answers the length of the name as an integer.
    struct TLength {
        static void Get(void*, IInterface* item, const std::string&, TVariant& v, TBusinessPropKind& kind) {
            v.VType = TVariant::Type::Int;
            v.I = int64_t(Supports<IBusinessObject>(item)->GetPropAsTextByName("GH").size());
            kind = TBusinessPropKind::Integer;
        }
    };
    auto byLength = New<TSortItems>();
    for (const char* gh : {"333", "1", "22", "4444", "5"}) byLength->Add(Staff(gh).get());
    auto lengthSorter = New<TSortImpl>(byLength.get());
    lengthSorter->SetOnGetValue({&TLength::Get, nullptr});
    lengthSorter->Sort("ignored", true);
    EXPECT_EQ(Column(*byLength, "GH").substr(4), "22,333,4444");
}

TEST_F(Items, SortImplEndsOnValuesThatCannotBeOrdered) {
    auto items = New<TItems>();
    for (int i = 0; i < 25; ++i) items->Add(IPtr<IInterface>::Adopt(new TPlain).get());
    New<TSortImpl>(items.get())->Sort("GH", true);
    EXPECT_EQ(items->GetCount(), 25);

    auto flags = StaffList();
    New<TSortImpl>(flags.get())->Sort("SFGY", false);
    EXPECT_EQ(flags->GetCount(), 4);
}

TEST_F(Items, SortImplOrdersLargeListsLikeSortBy) {
    auto a = New<TSortItems>(), b = New<TSortItems>();
    uint32_t x = 12345;
    for (int i = 0; i < 500; ++i) {
        x = x * 1103515245u + 12345u;
        const std::string gh = std::to_string((x >> 8) % 300);
        a->Add(Staff(gh).get());
        b->Add(Staff(gh).get());
    }
    ASSERT_EQ(a->SortBy("GH", "", true, true), 0);
    New<TSortImpl>(b.get())->Sort("GH", true);
    EXPECT_EQ(Column(*a, "GH"), Column(*b, "GH"));
}

}  // namespace
