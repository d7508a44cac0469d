// The staff record and the keyed staff list, without an installation.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

#include "NsrTestUtil.h"

namespace kv::test {
namespace {

class NsrItem : public NsrModules {};

TEST_F(NsrItem, NewRecordHasTheDefaults) {
    IPtr<TNsrItem> n = New<TNsrItem>();
    EXPECT_FALSE(n->GetNSRID().empty());
    EXPECT_NE(n->GetNSRID(), New<TNsrItem>()->GetNSRID());
    EXPECT_EQ(n->GetZZLX(), "201");
    EXPECT_EQ(n->GetXB(), -1);
    EXPECT_EQ(n->GetRZSGLX(), 10);
    EXPECT_EQ(n->GetSBFS(), 1);
    EXPECT_EQ(n->GetSFKCJCFY(), 1);
    for (TDate d : {n->GetCSNY(), n->GetRZSGRQ(), n->GetLZRQ(), n->GetWJR_SCRJSJ(), n->GetWJR_YJLJSJ()})
        EXPECT_EQ(d.Value, kEmptyDate);
    EXPECT_EQ(n->GetPropAsTextByName("CSNY"), "0100-01-01");
    EXPECT_TRUE(n->GetTag().empty());
    ASSERT_TRUE(n->GetLastError());
    EXPECT_EQ(n->GetLastError().get(), n->GetLastError().get());
}

// A person's texts are kept in blocks of their own: each reads back as
// set (empty, short, long, with a NUL inside, beyond ASCII), an empty one
// clears it, a copy of a record holds its own texts.
TEST_F(NsrItem, TextsReadBackAsSetAndCopiesKeepTheirOwn) {
    const std::string texts[] = {"", "a", std::string(300, 'x'), std::string("a\0b", 3), "张𠀀三", ""};
    IPtr<TNsrItem> n = New<TNsrItem>();
    for (const std::string& t : texts) {
        n->SetLXDH(t);
        n->SetBZ(t);
        n->SetTag(t);
        EXPECT_EQ(n->GetLXDH(), t);
        EXPECT_EQ(n->GetBZ(), t);
        EXPECT_EQ(n->GetTag(), t);
    }
    n->SetBZ("kept");
    n->SetTagValue("A", "1");
    IPtr<TNsrItem> copy = New<TNsrItem>();
    copy->AssignFrom(n.get());
    n->SetBZ("");
    n->SetTagValue("A", "2");
    EXPECT_EQ(copy->GetBZ(), "kept");
    EXPECT_EQ(copy->GetTagValue("A"), "1");
    EXPECT_EQ(n->GetTagValue("A"), "2");
    EXPECT_TRUE(n->GetBZ().empty());
}

// The name is kept in the record itself up to the length a string holds in
// place and in a block of its own beyond: every length reads back as set,
// by its getter and by name, trimmed, and a copy holds its own.
TEST_F(NsrItem, NamesOfEveryLengthReadBackAsSet) {
    const std::string names[] = {"", "张三", "欧阳娜娜", "爱新觉罗溥", "爱新觉罗溥仪", std::string(15, 'A'),
                                 std::string(16, 'A'), "MARIA JOSE GARCIA LOPEZ DE LA CRUZ", std::string(300, 'x')};
    IPtr<TNsrItem> n = New<TNsrItem>(), copy = New<TNsrItem>();
    for (const std::string& name : names) {
        n->SetXM("  " + name + " ");
        EXPECT_EQ(n->GetXM(), name);
        EXPECT_EQ(n->GetPropAsTextByName("XM"), name);
        copy->AssignFrom(n.get());
        n->SetPropAsTextByName("XM", "王五");
        EXPECT_EQ(n->GetXM(), "王五");
        EXPECT_EQ(copy->GetXM(), name) << "the copy's own";
        EXPECT_EQ(copy->PersonKey().substr(0, name.size() + 1), name + "_");
    }
}

TEST_F(NsrItem, SettersTrimAndDeriveThePinyin) {
    IPtr<TNsrItem> n = New<TNsrItem>();
    n->SetGH("  A 0 1  ");
    EXPECT_EQ(n->GetGH(), "A01");
    n->SetXM("  长城 ");
    EXPECT_EQ(n->GetXM(), "长城");
    EXPECT_EQ(n->GetXM_PY(), "cc,zc");
    n->SetXM("不参");
    EXPECT_EQ(n->GetXM_PY(), "bc,fc,bs,fs");
    n->SetXM("ab");
    EXPECT_EQ(n->GetXM_PY(), "ab");
    n->SetZZHM(" 123 ");
    EXPECT_EQ(n->GetZZHM(), "123");
}

TEST_F(NsrItem, OnlyALaterChangeOfTheAccountResetsSubmissionAndVerification) {
    IPtr<TNsrItem> n = New<TNsrItem>(TNsrItem::TForLoad{});
    n->SetSBZT(2);
    n->SetYHZH_YZZT(2);
    n->SetYHZH_YZXX("一致");
    n->SetYHZH("6222000011112222");  // as loaded
    EXPECT_EQ(n->GetSBZT(), 2);
    n->SetYHZH("6222000011112222");
    EXPECT_EQ(n->GetSBZT(), 2);
    n->SetYHZH("6222000011113333");
    EXPECT_EQ(n->GetSBZT(), 0);
    EXPECT_EQ(n->GetYHZH_YZZT(), 0);
    EXPECT_EQ(n->GetYHZH_YZXX(), "");
}

// The dates most persons leave unset and the amounts most leave at nought
// read back as set, the unset date and nought among them, around writes of
// texts; a loaded row's texts read as their setters would keep them.
TEST_F(NsrItem, RareValuesAndALoadedRowsTextsReadBackAsTheirSettersKeepThem) {
    IPtr<TNsrItem> n = New<TNsrItem>(TNsrItem::TForLoad{});
    for (const double v : {EncodeDate(2024, 3, 31).Value, 0.0, kEmptyDate, -0.5, EncodeDate(1990, 1, 2).Value}) {
        n->SetLZRQ(TDate(v));
        n->SetBZ(std::to_string(v));
        n->SetWJR_SCRJSJ(TDate(v));
        n->SetWJR_YJLJSJ(TDate(v));
        for (TDate d : {n->GetLZRQ(), n->GetWJR_SCRJSJ(), n->GetWJR_YJLJSJ()}) EXPECT_EQ(d.Value, v);
        EXPECT_EQ(n->GetBZ(), std::to_string(v));
    }
    for (const Currency c : {Currency(12), Currency(), Currency(-3), Currency(int64_t(1) << 40)}) {
        n->SetGRTZE(c);
        n->SetGRTZBL(c);
        EXPECT_EQ(n->GetGRTZE(), c);
        EXPECT_EQ(n->GetGRTZBL(), c);
    }

    std::vector<TNsrItem::TLoadedText> row = {{TNsrProp::NSRID, " id1 "}, {TNsrProp::ZZLX, ""},
                                              {TNsrProp::GH, " 0 01 "},   {TNsrProp::XM, " 张三 "},
                                              {TNsrProp::BZ, " kept "},   {TNsrProp::YHZH, "6222"}};
    IPtr<TNsrItem> loaded = New<TNsrItem>(TNsrItem::TForLoad{}), set = New<TNsrItem>(TNsrItem::TForLoad{});
    loaded->LoadTexts(row);
    set->SetNSRID(" id1 ");
    set->SetZZLX("");
    set->SetGH(" 0 01 ");
    set->SetXM(" 张三 ");
    set->SetBZ(" kept ");
    set->SetYHZH("6222");
    EXPECT_TRUE(loaded->IsEqual(set.get()));
    EXPECT_EQ(loaded->GetGH(), "001");
    EXPECT_EQ(loaded->GetBZ(), " kept ");
    EXPECT_EQ(loaded->GetZZLX(), "");
    // The account counts as set: a later change is a change.
    loaded->SetSBZT(2);
    loaded->SetYHZH("7333");
    EXPECT_EQ(loaded->GetSBZT(), 0);
}

TEST_F(NsrItem, A15DigitResidentNumberIsThePersonOfIts18DigitForm) {
    const std::string fifteen = "110105491231002", eighteen = ResidentNumber(fifteen);
    ASSERT_EQ(eighteen.size(), 18u);
    IPtr<TNsrItem> a = New<TNsrItem>(), b = New<TNsrItem>();
    a->SetZZHM(fifteen);
    b->SetZZHM(eighteen);
    EXPECT_EQ(a->GetUniqueID(), b->GetUniqueID());
    EXPECT_EQ(a->GetUniqueID(), "201_" + eighteen);
    a->SetZZLX("208");
    EXPECT_EQ(a->GetUniqueID(), "208_" + fifteen);
}

TEST_F(NsrItem, RefreshDataReadsSexAndBirthFromTheResidentNumber) {
    IPtr<TNsrItem> n = New<TNsrItem>();
    n->SetZZHM(ResidentNumber());  // sequence 002: a woman born 1949-12-31
    ASSERT_EQ(n->RefreshData(""), 0);
    EXPECT_EQ(n->GetXB(), 2);
    EXPECT_EQ(n->GetPropAsTextByName("CSNY"), "1949-12-31");
    n->SetXB(1);
    n->RefreshData("");
    EXPECT_EQ(n->GetXB(), 1) << "a set sex stays unless the user changed the number";
    n->RefreshData("COL_USERCHANGE=ZZHM;");
    EXPECT_EQ(n->GetXB(), 2);
}

TEST_F(NsrItem, ForeignersFieldsAndNonResidentIncomeApplyToOtherIdTypes) {
    IPtr<TNsrItem> n = New<TNsrItem>();
    EXPECT_FALSE(n->NeedWJRInfo());
    EXPECT_FALSE(n->CanHaveFJMIncome());
    const struct {
        const char *ZZLX, *GJ;
        bool NonResident;
    } cases[] = {{"201", "840", false}, {"208", "156", true}, {"299", "156", false}, {"299", "840", true}};
    for (const auto& c : cases) {
        n->SetZZLX(c.ZZLX);
        n->SetGJ(c.GJ);
        EXPECT_EQ(n->NeedWJRInfo(), c.NonResident) << c.ZZLX << " " << c.GJ;
        EXPECT_EQ(n->CanHaveFJMIncome(), c.NonResident) << c.ZZLX << " " << c.GJ;
    }
    EXPECT_TRUE(n->IsNSRJCXXFBProp("WJR_SSSY"));
    EXPECT_FALSE(n->IsNSRJCXXFBProp("WJR"));
    EXPECT_FALSE(n->IsNSRJCXXFBProp("wjr_xm"));
}

TEST_F(NsrItem, ErrorMessagesKeepTheFirstOfEachProperty) {
    IPtr<TNsrItem> n = New<TNsrItem>();
    n->SetItemErrorMsg("first", "XM");
    n->SetItemErrorMsg("second", "XM");
    n->SetItemErrorMsg("other", "GH");
    const auto list = nlohmann::json::parse(n->GetErrorMsg());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["errorMsg"], "first");
    EXPECT_EQ(list[1]["propName"], "GH");
}

TEST_F(NsrItem, EqualRecordsReadTheSameInEveryProperty) {
    IPtr<TNsrItem> a = ValidPerson(), b = New<TNsrItem>();
    b->AssignFrom(a.get());
    EXPECT_TRUE(a->IsEqual(b.get()));
    b->SetTagValue("STATE", "2");
    EXPECT_FALSE(a->IsEqual(b.get()));
    EXPECT_FALSE(a->IsEqual(nullptr));
    EXPECT_EQ(b->GetTagValue("STATE"), "2");
}

class NsrList : public NsrModules {};

TEST_F(NsrList, TheSamePersonInOtherLetterCaseIsAddedOnce) {
    IPtr<TNsrItems> list = New<TNsrItems>();
    IPtr<TNsrItem> a = ValidPerson("张三", "11010519491231x"), b = ValidPerson("张三");
    a->SetZZLX("208");
    a->SetZZHM("p123x");
    b->SetZZLX("208");
    b->SetZZHM("P123X");
    EXPECT_EQ(list->AddNsr(ValidPerson("李四").get()), 0);
    EXPECT_EQ(list->AddNsr(a.get()), 1);
    EXPECT_EQ(list->AddNsr(b.get()), 1);
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->IndexOfZZLXZZHM("208", "p123X"), 1);

    list->SetUseHash(false);
    EXPECT_EQ(list->AddNsr(b.get()), 2) << "not keyed: appended";
    EXPECT_EQ(list->IndexOfZZLXZZHM("208", "P123X"), -1);
}

// A cleared list lets each of its persons go once, the last first, and
// tells its listener of each.
TEST_F(NsrList, ClearLetsEveryPersonGoOnceLastFirst) {
    IPtr<TNsrItems> list = New<TNsrItems>();
    std::vector<IPtr<TNsrItem>> persons;
    for (int i = 0; i < 40; ++i) {
        persons.push_back(ValidPerson());
        persons.back()->SetZZLX("208");
        persons.back()->SetZZHM("P" + std::to_string(1000 + i));
        ASSERT_EQ(list->AddNsr(persons.back().get()), i);
        EXPECT_EQ(persons.back()->GetRefCount(), 2);
    }
    struct TSeen {
        std::vector<IInterface*> Gone;
        void OnChange(IInterface* item, TItemsChange change) {
            if (change == TItemsChange::Deleted) Gone.push_back(item);
        }
    } seen;
    list->SetOnNotify(MakeItemsNotify<TSeen, &TSeen::OnChange>(&seen));
    list->Clear();
    EXPECT_EQ(list->GetCount(), 0);
    ASSERT_EQ(seen.Gone.size(), persons.size());
    for (size_t i = 0; i < persons.size(); ++i) {
        EXPECT_EQ(persons[i]->GetRefCount(), 1) << i;
        EXPECT_EQ(seen.Gone[persons.size() - 1 - i], static_cast<INsrItem*>(persons[i].get())) << i;
    }
    EXPECT_EQ(list->IndexOfNSRID(persons[0]->GetNSRID()), -1);
}

// The list's business objects are its records in its order after every
// change: appended (keyed or not), set, inserted, exchanged, deleted,
// sorted, cleared and appended again; a part of them is the records of
// that part, cut at the list's ends.
TEST_F(NsrList, ItsObjectsAreItsRecordsAfterEveryChange) {
    IPtr<TNsrItems> list = New<TNsrItems>();
    std::vector<IPtr<TNsrItem>> persons;
    for (int i = 0; i < 6; ++i) {
        persons.push_back(ValidPerson("员工" + std::to_string(5 - i)));
        persons.back()->SetZZLX("208");
        persons.back()->SetZZHM("P" + std::to_string(100 + i));
    }
    const auto expectTheRecords = [&](const char* after) {
        const int n = list->GetCount();
        std::vector<IBusinessObject*> objects{nullptr};
        list->GetObjects(0, n, objects);
        ASSERT_EQ(objects.size(), size_t(n)) << after;
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(objects[size_t(i)], static_cast<IBusinessObject*>(list->GetNsrItem(i).get())) << after << " " << i;
        // Parts: inside, from the start, past the end, before it, empty.
        const std::pair<int, int> parts[] = {{1, 2}, {0, 1}, {n - 1, 5}, {-2, 3}, {n, 1}, {2, 0}, {1, -1}};
        for (const auto& [first, count] : parts) {
            list->GetObjects(first, count, objects);
            const int from = std::clamp(first, 0, n), to = std::clamp(first + std::max(count, 0), from, n);
            ASSERT_EQ(objects.size(), size_t(to - from)) << after << " from " << first << " count " << count;
            for (int i = from; i < to; ++i)
                EXPECT_EQ(objects[size_t(i - from)], static_cast<IBusinessObject*>(list->GetNsrItem(i).get()))
                    << after << " from " << first << " at " << i;
        }
    };
    expectTheRecords("made");
    list->AddNsr(persons[0].get());
    list->AppendUnique(persons[1].get());
    expectTheRecords("appended");
    list->AppendUnique(persons[2].get());
    expectTheRecords("appended again");
    list->SetNsrItem(0, persons[3].get());
    expectTheRecords("set");
    list->Insert(1, persons[4].get());
    expectTheRecords("inserted");
    list->Exchange(0, 2);
    expectTheRecords("exchanged");
    list->AddNsr(persons[5].get());
    expectTheRecords("keyed after a change");
    list->Delete(1);
    expectTheRecords("deleted");
    ASSERT_EQ(list->SortBy("XM", "", true, false), 0);
    expectTheRecords("sorted");
    list->Clear();
    expectTheRecords("cleared");
    list->AppendUnique(persons[0].get());
    expectTheRecords("appended after the clear");
}

TEST_F(NsrList, LookupsFollowTheListAfterADelete) {
    IPtr<TNsrItems> list = New<TNsrItems>();
    IPtr<TNsrItem> a = ValidPerson("张三", "110105491231002"), b = ValidPerson("李四", "110105491231011");
    a->SetZRRDJXH("D1");
    b->SetZRRDJXH("D2");
    b->SetGH("g7");
    list->AddNsr(a.get());
    list->AddNsr(b.get());
    list->Delete(0);
    EXPECT_TRUE(list->GetNeedReHash());
    EXPECT_EQ(list->GetNsrItemByDJXH("d2").get(), static_cast<INsrItem*>(b.get()));
    EXPECT_EQ(list->IndexOfNSRID(b->GetNSRID()), 0);
    EXPECT_EQ(list->GetNsrItemByGH("G7").get(), static_cast<INsrItem*>(b.get()));
    EXPECT_FALSE(list->GetNsrItemByGH(""));
    EXPECT_FALSE(list->GetNsrItemByDJXH("D1"));
}

TEST_F(NsrList, ForeignersAreFoundByTheirPersonalData) {
    IPtr<TNsrItems> list = New<TNsrItems>();
    IPtr<TNsrItem> f = ValidForeigner();
    list->AddNsr(ValidPerson().get());
    list->AddNsr(f.get());
    EXPECT_EQ(list->GetNsrItemByPersonKey("john smith", "840", 1, EncodeDate(1980, 5, 6)).get(),
              static_cast<INsrItem*>(f.get()));
    EXPECT_FALSE(list->GetNsrItemByPersonKey("张三", "156", 1, EncodeDate(1949, 12, 31)))
        << "residents are not in that index";
}

// Past 65,536 persons each is found by every key, in either letter case,
// before and after the list is keyed again; of two with one staff number
// the later; a person not listed is not.
TEST_F(NsrList, EveryPersonOfALargeListIsFoundByEachOfItsKeys) {
    constexpr int kPersons = 70000, kNumbers = 60000;
    IPtr<TNsrItems> list = New<TNsrItems>();
    std::vector<IPtr<TNsrItem>> persons;
    for (int i = 0; i < kPersons; ++i) {
        IPtr<TNsrItem> p = New<TNsrItem>(TNsrItem::TForLoad{});
        const std::string n = std::to_string(i);
        p->SetNSRID("id" + n);
        p->SetZZLX("208");
        p->SetZZHM("p" + n);
        p->SetXM("n" + n);
        p->SetGH(std::to_string(i % kNumbers));
        p->SetZRRDZDAH("d" + n);
        ASSERT_EQ(list->AddNsr(p.get()), i);
        persons.push_back(p);
    }
    const auto expectFound = [&](const char* when) {
        for (int i = 0; i < kPersons; i += 7) {
            const std::string n = std::to_string(i);
            EXPECT_EQ(list->IndexOfNSRID("ID" + n), i) << when;
            EXPECT_EQ(list->IndexOfZZLXZZHM("208", "P" + n), i) << when;
            EXPECT_EQ(list->IndexOfZZLXZZHM("208", "p" + n), i) << when;
            EXPECT_EQ(list->GetNsrItemByDZDAH("d" + n).get(), persons[size_t(i)].get()) << when;
            EXPECT_EQ(list->GetNsrItemByPersonKey("n" + n, "", -1, TDate(kEmptyDate)).get(), persons[size_t(i)].get())
                << when;
            const int gh = i % kNumbers, later = gh + kNumbers < kPersons ? gh + kNumbers : gh;
            EXPECT_EQ(list->GetNsrItemByGH(std::to_string(gh)).get(), persons[size_t(later)].get()) << when;
        }
        EXPECT_EQ(list->IndexOfNSRID("ID" + std::to_string(kPersons)), -1) << when;
        EXPECT_EQ(list->IndexOfZZLXZZHM("208", "P" + std::to_string(kPersons)), -1) << when;
        EXPECT_EQ(list->IndexOfNSRID(""), -1) << when;
    };
    expectFound("as added");
    list->Exchange(0, 7);
    std::swap(persons[0], persons[7]);
    EXPECT_EQ(list->IndexOfNSRID("ID0"), 7);
    EXPECT_EQ(list->IndexOfNSRID("ID7"), 0);
    std::swap(persons[0], persons[7]);
    list->Exchange(0, 7);
    expectFound("keyed again");
}

// A person whose document or staff number changed after it was listed is
// found by the keys it was listed under, as copies of the keys found it,
// until the list is keyed again; then by its new ones. A list that took it
// after the change knows only the new ones.
TEST_F(NsrList, AChangedKeyFindsThePersonByTheKeyItWasListedUnderUntilTheListIsKeyedAgain) {
    IPtr<TNsrItems> list = New<TNsrItems>(), later = New<TNsrItems>();
    IPtr<TNsrItem> a = ValidPerson(), b = ValidPerson();
    for (auto [p, n] : {std::pair{a.get(), "1"}, {b.get(), "2"}}) {
        p->SetZZLX("208");
        p->SetZZHM(std::string("P") + n);
        p->SetGH(std::string("G") + n);
        ASSERT_GE(list->AddNsr(p), 0);
    }
    a->SetZZHM("P9");
    a->SetGH("G9");
    a->SetZZHM("P8");
    ASSERT_EQ(later->AddNsr(a.get()), 0);
    EXPECT_EQ(list->IndexOfZZLXZZHM("208", "P1"), 0);
    EXPECT_EQ(list->GetNsrItemByGH("G1").get(), a.get());
    EXPECT_EQ(list->IndexOfZZLXZZHM("208", "P8"), -1);
    EXPECT_EQ(list->GetNsrItemByGH("G9"), nullptr);
    EXPECT_EQ(later->IndexOfZZLXZZHM("208", "P8"), 0);
    EXPECT_EQ(later->IndexOfZZLXZZHM("208", "P1"), -1);
    EXPECT_EQ(later->GetNsrItemByGH("G9").get(), a.get());
    list->Exchange(0, 1);
    EXPECT_EQ(list->IndexOfZZLXZZHM("208", "P8"), 1);
    EXPECT_EQ(list->IndexOfZZLXZZHM("208", "P1"), -1);
    EXPECT_EQ(list->GetNsrItemByGH("G9").get(), a.get());
    EXPECT_EQ(list->IndexOfZZLXZZHM("208", "P2"), 0);
}

TEST_F(NsrList, LinearSearchesTellNoneOneOrSeveral) {
    IPtr<TNsrItems> list = New<TNsrItems>();
    list->AddNsr(ValidPerson("张三", "110105491231002").get());
    list->AddNsr(ValidPerson("张三", "110105491231011").get());
    list->AddNsr(ValidPerson("Li", "110105491231020").get());
    EXPECT_EQ(list->IndexOfXM("张三"), -2);
    EXPECT_EQ(list->IndexOfXM("LI"), 2);
    EXPECT_EQ(list->IndexOfXM("王五"), -1);
    EXPECT_EQ(list->IndexOfZZHM(ResidentNumber("110105491231011")), 1);
}

TEST_F(NsrList, SortingByStaffNumberComparesAsNumbers) {
    IPtr<TNsrItems> list = New<TNsrItems>();
    EXPECT_EQ(list->SortBy("GH", "", true, true), -1) << "empty list";
    const char* numbers[] = {"10", "9", "100", "2"};
    const char* fifteen[] = {"110105491231002", "110105491231011", "110105491231020", "110105491231039"};
    for (int i = 0; i < 4; ++i) {
        IPtr<TNsrItem> n = ValidPerson("张三", fifteen[i]);
        n->SetGH(numbers[i]);
        list->AddNsr(n.get());
    }
    EXPECT_EQ(list->SortBy(" ", "", true, true), -1);
    EXPECT_EQ(list->SortBy("NOSUCH", "", true, true), -1);
    EXPECT_EQ(list->GetNsrItem(0)->GetGH(), "10") << "unsorted list unchanged";
    ASSERT_EQ(list->SortBy("GH", "", true, false), 0);
    std::string order;
    for (int i = 0; i < 4; ++i) order += list->GetNsrItem(i)->GetGH() + ",";
    EXPECT_EQ(order, "2,9,10,100,");
    ASSERT_EQ(list->SortBy("GH", "", false, false), 0);
    EXPECT_EQ(list->GetNsrItem(0)->GetGH(), "100");
    EXPECT_EQ(list->IndexOfNSRID(list->GetNsrItem(3)->GetNSRID()), 3) << "indexes follow the new order";
}

// Records of equal values keep the places the list's sort has always given
// them (it is not a stable sort: a clerk sees the same order as before).
TEST_F(NsrList, SortingKeepsTheOrderOfEqualValuesItAlwaysGave) {
    const char* names[] = {"王五", "张三", "李四", "张三", "Li", "王五", "张三", "li", "李四", "张三", "王五", "Li"};
    const int states[] = {2, 0, 1, 2, 0, 3, 1, 0, 2, 1, 0, 3};
    IPtr<TNsrItems> list = New<TNsrItems>();
    for (int i = 0; i < 12; ++i) {
        IPtr<TNsrItem> n = ValidPerson(names[i], "1101054912310" + std::string(i < 10 ? "0" : "") + std::to_string(i));
        n->SetGH(std::to_string(i));
        n->SetSBZT(states[i]);
        list->AddNsr(n.get());
    }
    const auto order = [&] {
        std::string o;
        for (int i = 0; i < list->GetCount(); ++i) o += list->GetNsrItem(i)->GetGH() + ",";
        return o;
    };
    const struct {
        const char* Prop;
        bool Ascending;
        const char* Order;
    } cases[] = {{"XM", true, "4,11,7,9,6,3,1,8,2,10,0,5,"}, {"XM", false, "10,0,5,8,2,1,9,6,3,7,4,11,"}, {"SBZT", true, "1,7,4,10,9,6,2,0,8,3,11,5,"}, {"SBZT", false, "11,5,0,8,3,2,9,6,7,1,10,4,"}};
    for (const auto& c : cases) {
        ASSERT_EQ(list->SortBy(c.Prop, "", c.Ascending, false), 0) << c.Prop;
        EXPECT_EQ(order(), c.Order) << c.Prop << (c.Ascending ? " ascending" : " descending");
    }
    EXPECT_EQ(list->IndexOfNSRID(list->GetNsrItem(5)->GetNSRID()), 5) << "indexes follow the new order";
}

TEST_F(NsrList, TheNamesInitialsFollowTheName) {
    IPtr<TNsrItem> n = ValidPerson("张三");
    const std::string first = n->GetXM_PY();
    EXPECT_FALSE(first.empty());
    n->SetXM("李四");
    EXPECT_NE(n->GetXM_PY(), first);
    EXPECT_EQ(n->GetPropAsTextByName("XM_PY"), n->GetXM_PY());
}

TEST_F(NsrList, DeleteMarksAreRemovedOrCleared) {
    IPtr<TNsrItems> list = New<TNsrItems>();
    list->ClearDeleteMarks();
    IPtr<TNsrItem> a = ValidPerson("张三", "110105491231002"), b = ValidPerson("李四", "110105491231011");
    list->AddNsr(a.get());
    list->AddNsr(b.get());
    a->SetTagValue("STATE", "1");
    b->SetTagValue("STATE", "1");
    list->ClearDeleteMarks();
    EXPECT_EQ(a->GetTagValue("STATE"), "0");
    EXPECT_EQ(b->GetTagValue("STATE"), "0");
    b->SetTagValue("STATE", "1");
    list->RemoveDeleted();
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetNsrItem(0).get(), static_cast<INsrItem*>(a.get()));
}

TEST_F(NsrList, IntersectionKeepsTheOtherListsOrder) {
    IPtr<TNsrItems> mine = New<TNsrItems>(), other = New<TNsrItems>();
    IPtr<TNsrItem> a = ValidPerson("甲乙", "110105491231002"), b = ValidPerson("丙丁", "110105491231011"),
                   c = ValidPerson("戊己", "110105491231020");
    mine->AddNsr(a.get());
    mine->AddNsr(b.get());
    other->AddNsr(c.get());
    other->AddNsr(b.get());
    other->AddNsr(a.get());
    ASSERT_EQ(mine->GetIntersection(other.get()), 0);
    ASSERT_EQ(mine->GetCount(), 2);
    EXPECT_EQ(mine->GetNsrItem(0).get(), static_cast<INsrItem*>(b.get()));
    EXPECT_EQ(mine->GetNsrItem(1).get(), static_cast<INsrItem*>(a.get()));
}

}  // namespace
}  // namespace kv::test
