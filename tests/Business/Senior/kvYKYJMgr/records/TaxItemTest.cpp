// The base income record: expense deduction, common rules, staff fallback,
// tags and verify entries; and the keyed record list.
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <iterator>
#include <random>
#include <unordered_map>

#include "YKYJTestEnv.h"

namespace kv::test {
namespace {

using Rec = TARU_YKYJ_TaxItemLWBC;

struct TFYCase {
    const char* Name;
    const char* SDXM;
    Currency SRE, FY;
};

class CalcFY : public YKYJRecordTest, public ::testing::WithParamInterface<TFYCase> {};

TEST_P(CalcFY, IsTheExpenseDeductionOfLabourTypeIncome) {
    IPtr<Rec> item = Make<Rec>(GetParam().SDXM, GetParam().SRE);
    EXPECT_EQ(item->CalcFY(), GetParam().FY);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CalcFY,
    ::testing::Values(TFYCase{"At4000", "0401", Currency(4000), Currency(800)},
                      TFYCase{"OneCentAbove4000", "0401", Currency::FromRaw(40000100), Currency(800)},
                      TFYCase{"At5000", "0401", Currency(5000), Currency(1000)},
                      TFYCase{"InsuranceAgentsAlways20Percent", "0402", Currency(1000), Currency(200)},
                      TFYCase{"ContinuousLabourIgnoresLetterCase", "0489", Currency(1000), Currency(200)},
                      TFYCase{"NoIncome", "0401", Currency(), Currency()},
                      TFYCase{"HalfCentRoundsAway", "0401", Currency::FromRaw(40000250), Currency::FromRaw(8000100)}),
    [](const ::testing::TestParamInfo<TFYCase>& i) { return std::string(i.param.Name); });

TEST_F(YKYJRecordTest, ZeroIncomeIsAllowedOnlyForTheFiveItems) {
    IPtr<TARU_YKYJ_TaxItemGZXJ> wage = Make<TARU_YKYJ_TaxItemGZXJ>("0101");
    wage->Verify("");
    for (const std::string& m : Messages(*wage)) EXPECT_NE(m, "收入不能小于等于零，请检查。");
    IPtr<Rec> labour = Make<Rec>("0401");
    labour->SetFY(labour->CalcFY());
    EXPECT_EQ(labour->Verify(""), -1);
    EXPECT_EQ(Messages(*labour).front(), "收入不能小于等于零，请检查。");
}

TEST_F(YKYJRecordTest, VerifyEntriesCarryTheRowIdAndOnlyTheLastRun) {
    IPtr<TARU_YKYJ_TaxItem> item = New<TARU_YKYJ_TaxItem>();
    item->SetSDXM("0401");
    item->SetMSSD(Currency(10));
    EXPECT_EQ(item->Verify(""), -1);
    const std::vector<TFinding> first = Findings(*item);
    ASSERT_EQ(first.size(), 3u);  // no staff, income <= 0, exempt above income
    EXPECT_EQ(first[0].Prop, "XM");
    EXPECT_EQ(first[0].Msg, "纳税人信息不全，系统不能保存，请检查。");
    for (const TFinding& f : first) {
        EXPECT_EQ(f.RowId, "-1");
        EXPECT_EQ(f.Type, "Error");
    }
    item->SetMSSD(Currency());
    item->Verify("7");
    ASSERT_EQ(Findings(*item).size(), 2u);
    EXPECT_EQ(Findings(*item)[0].RowId, "7");
    EXPECT_TRUE(item->HasVerifyError());
}

TEST_F(YKYJRecordTest, HintsAloneAreNoVerifyError) {
    IPtr<TARU_YKYJ_TaxItem> item = New<TARU_YKYJ_TaxItem>();
    item->AddVerifyInfo("SRE", "提示", "1", true, false);
    item->AddVerifyInfo("MSSD", "确认", "1", true, true);
    EXPECT_FALSE(item->HasVerifyError());
    EXPECT_FALSE(Findings(*item)[0].Confirm);
    EXPECT_TRUE(Findings(*item)[1].Confirm);
    item->AddVerifyInfo("BZ", "错误", "1", false, true);
    EXPECT_TRUE(item->HasVerifyError());
    EXPECT_FALSE(Findings(*item)[2].Confirm) << "only a hint asks for confirmation";
    item->SetErrorMsg("no json");
    item->AddVerifyInfo("SRE", "错误", "1", false, false);
    EXPECT_EQ(Findings(*item).size(), 1u) << "a text that is no array starts a new list";
}

TEST_F(YKYJRecordTest, AmountsAboveTheMaximumAndBelowZeroAreErrors) {
    IPtr<TARU_YKYJ_TaxItem> item = Make<TARU_YKYJ_TaxItem>("0402", Currency(100));
    item->SetJMSE(kMaxAmount + Currency::FromRaw(1));
    item->SetYKJSE(Currency(-1));
    item->SetZYKCDJZE(kMaxAmount);
    EXPECT_EQ(item->Verify(""), -1);
    const std::vector<std::string> m = Messages(*item);
    EXPECT_EQ(m, (std::vector<std::string>{"项目[减免税额]数据超过了最大范围，请检查！", "项目[已缴税额]不能小于零！"}));
}

// ---- staff fallback -----------------------------------------------------------------

int g_loads = 0;
IPtr<INsrItem> g_person;
void Loader(const std::string& nsrid, IPtr<INsrItem>& nsr) {
    ++g_loads;
    nsr = g_person && g_person->GetNSRID() == nsrid ? g_person : nullptr;
}

TEST_F(YKYJRecordTest, TheAttachedStaffRecordWinsAndFollowsTheStaffId) {
    g_loads = 0;
    g_person = New<TNsrItem>();
    g_person->SetNSRID("A1");
    g_person->SetXM("李四");
    IPtr<TARU_YKYJ_TaxItem> item = New<TARU_YKYJ_TaxItem>();
    item->SetOnGetNsr(&Loader);
    item->SetNSRID("A1");
    item->SetXM("别名");
    EXPECT_EQ(item->GetXM(), "李四");
    EXPECT_EQ(item->GetPropAsTextByName("XM"), "李四");
    EXPECT_EQ(g_loads, 1);
    item->SetNSRID("B2");
    EXPECT_EQ(item->GetXM(), "别名") << "another person detaches the staff record";
    EXPECT_EQ(g_loads, 2);
    item->GetXM();
    EXPECT_EQ(g_loads, 2) << "a loader that found nobody is not asked again";
    item->SetNsr(nullptr);
    item->GetXM();
    EXPECT_EQ(g_loads, 3);
    g_person = nullptr;
}

void OtherLoader(const std::string&, IPtr<INsrItem>& nsr) { nsr = nullptr; }

// A record keeps its staff loader by number: each reads back the one given.
TEST_F(YKYJRecordTest, ARecordGivesBackTheStaffLoaderItWasGiven) {
    IPtr<TARU_YKYJ_TaxItem> a = New<TARU_YKYJ_TaxItem>(), b = New<TARU_YKYJ_TaxItem>();
    EXPECT_EQ(a->GetOnGetNsr(), nullptr);
    a->SetOnGetNsr(&Loader);
    b->SetOnGetNsr(&OtherLoader);
    EXPECT_EQ(a->GetOnGetNsr(), &Loader);
    EXPECT_EQ(b->GetOnGetNsr(), &OtherLoader);
    b->SetOnGetNsr(&Loader);
    EXPECT_EQ(b->GetOnGetNsr(), &Loader);
    a->SetOnGetNsr(nullptr);
    EXPECT_EQ(a->GetOnGetNsr(), nullptr);
    b->ClearData();
    EXPECT_EQ(b->GetOnGetNsr(), nullptr);
}

// A record attached to a person of its own id keeps no copy of the id, and
// has it again whenever the person goes: taken away, replaced by another,
// by a copy from another record, or when the record is given another id.
TEST_F(YKYJRecordTest, TheOwnIdComesBackWhenTheAttachedPersonGoes) {
    IPtr<INsrItem> a1 = New<TNsrItem>(), b2 = New<TNsrItem>();
    a1->SetNSRID("N0000000000000000000000000000001");
    b2->SetNSRID("N0000000000000000000000000000002");
    auto attached = [&](INsrItem* person) {
        IPtr<TARU_YKYJ_TaxItem> item = New<TARU_YKYJ_TaxItem>();
        item->SetNSRID("N0000000000000000000000000000001");
        item->SetNsr(person);
        return item;
    };
    IPtr<TARU_YKYJ_TaxItem> item = attached(a1.get());
    EXPECT_EQ(item->GetNSRID(), a1->GetNSRID());
    item->SetNsr(nullptr);
    EXPECT_EQ(item->GetNSRID(), "N0000000000000000000000000000001") << "the person taken away";

    item = attached(a1.get());
    item->SetNsr(b2.get());
    EXPECT_EQ(item->GetNSRID(), b2->GetNSRID()) << "the attached person's id is the record's";
    item->SetNsr(nullptr);
    EXPECT_EQ(item->GetNSRID(), "N0000000000000000000000000000001") << "the person replaced";

    item = attached(a1.get());
    IPtr<TARU_YKYJ_TaxItem> other = attached(nullptr);
    other->SetNSRID("N0000000000000000000000000000002");
    other->SetNsr(b2.get());
    item->Assign(other.get());
    EXPECT_EQ(item->GetNSRID(), b2->GetNSRID());
    item->SetNsr(nullptr);
    EXPECT_EQ(item->GetNSRID(), "N0000000000000000000000000000002") << "copied from another record";

    item = attached(a1.get());
    item->SetNSRID("n0000000000000000000000000000001");
    EXPECT_EQ(item->GetNSRID(), a1->GetNSRID()) << "the same person in other letters stays attached";
    item->SetNsr(nullptr);
    EXPECT_EQ(item->GetNSRID(), "n0000000000000000000000000000001");
    EXPECT_EQ(attached(a1.get())->GetItemKey(), "0_N0000000000000000000000000000001__");
}

// Records given one tag each hold it as their own: a change to one leaves
// the others as they were.
TEST_F(YKYJRecordTest, RecordsTaggedAlikeKeepTheirOwnTags) {
    IPtr<TARU_YKYJ_TaxItem> first = New<TARU_YKYJ_TaxItem>();
    first->SetTagValue("STATE", "1");
    first->SetTagValue("EDITSTATE", "0");
    std::vector<IPtr<TARU_YKYJ_TaxItem>> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(New<TARU_YKYJ_TaxItem>());
        items.back()->SetTag(first->GetTag());
    }
    items[0]->SetTagValue("SAVETYPE", "INSERT");
    items[1]->DeleteTagValue("STATE");
    items[2]->SetPropAsTextByName("Tag", "EDITSTATE=3;");
    EXPECT_EQ(items[0]->GetTagValue("SAVETYPE"), "INSERT");
    EXPECT_EQ(items[0]->GetTagValue("STATE"), "1");
    EXPECT_FALSE(items[1]->TagValueExists("STATE"));
    EXPECT_EQ(items[1]->GetTagValue("EDITSTATE"), "0");
    EXPECT_FALSE(items[1]->TagValueExists("SAVETYPE"));
    EXPECT_EQ(items[2]->GetTag(), "EDITSTATE=3;");
    EXPECT_EQ(items[2]->GetPropAsTextByName("Tag"), "EDITSTATE=3;");
    EXPECT_EQ(items[2]->GetTagValue("EDITSTATE"), "3");
    items[2]->ClearTag();
    EXPECT_EQ(items[2]->GetTag(), "");
    EXPECT_EQ(items[0]->GetTagValue("STATE"), "1");
    EXPECT_EQ(first->GetTagValue("STATE"), "1") << "the record the tag was taken from keeps its own";
    EXPECT_FALSE(first->TagValueExists("SAVETYPE"));
}

TEST_F(YKYJRecordTest, RecordKeyAndTags) {
    IPtr<TARU_YKYJ_TaxItem> item = New<TARU_YKYJ_TaxItem>();
    item->SetKJYWRID(12);
    item->SetNSRID("A1");
    item->SetSDYF("202201");
    item->SetSDXM("0101");
    EXPECT_EQ(item->GetItemKey(), "12_A1_202201_0101");
    item->SetTagValue("SAVETYPE", "INSERT");
    item->SetTagValue("BZ", "a=b;c");
    EXPECT_EQ(item->GetTagValue("SAVETYPE"), "INSERT");
    EXPECT_EQ(item->GetTagValue("BZ"), "a=b;c") << "separators inside a value are escaped";
    item->DeleteTagValue("SAVETYPE");
    EXPECT_FALSE(item->TagValueExists("SAVETYPE"));
    IPtr<Rec> labour = New<Rec>();
    labour->SetWYID("W-1");
    EXPECT_EQ(labour->GetItemKey(), "W-1") << "rows of several per person are keyed by their id";
}

// The texts a record holds apart (identity, remark, findings, row id) read
// back as set, by getter and by property, emptied and copied alike.
TEST_F(YKYJRecordTest, TheTextsHeldApartReadAndCopyAsSet) {
    IPtr<TARU_YKYJ_TaxItem> item = New<TARU_YKYJ_TaxItem>();
    const std::string longText(300, 'x');
    for (const std::string& text : {std::string("110105198001010011"), std::string("中"), longText, std::string()}) {
        item->SetNSRID(text);
        item->SetZZHM(text);
        item->SetGJ(text);
        item->SetBZ(text);
        item->SetErrorMsg(text);
        item->SetWYID(text);
        EXPECT_EQ(item->GetNSRID(), text);
        EXPECT_EQ(item->GetZZHM(), text);
        EXPECT_EQ(item->GetGJ(), text);
        EXPECT_EQ(item->GetBZ(), text);
        EXPECT_EQ(item->GetErrorMsg(), text);
        EXPECT_EQ(item->GetWYID(), text);
        for (const char* prop : {"NSRID", "ZZHM", "GJ", "BZ", "ErrorMsg", "WYID"})
            EXPECT_EQ(item->GetPropAsTextByName(prop), text) << prop;
    }
    for (const char* prop : {"NSRID", "ZZHM", "BZ", "ErrorMsg", "WYID"})
        EXPECT_TRUE(item->TrySetPropAsTextByName(prop, std::string(prop) + "-1", nullptr)) << prop;
    item->SetGJ("156");
    IPtr<TARU_YKYJ_TaxItem> copy = New<TARU_YKYJ_TaxItem>();
    copy->AssignFrom(item.get());
    for (const char* prop : {"NSRID", "ZZHM", "BZ", "ErrorMsg", "WYID"})
        EXPECT_EQ(copy->GetPropAsTextByName(prop), std::string(prop) + "-1") << prop;
    EXPECT_EQ(copy->GetGJ(), "") << "the property copy leaves the nationality";
}

// The texts a record holds together in one block keep each its own value
// as the others are set, changed and cleared around it.
TEST_F(YKYJRecordTest, TheTextsHeldTogetherKeepEachItsOwnValue) {
    IPtr<TARU_YKYJ_TaxItemGZXJ> item = New<TARU_YKYJ_TaxItemGZXJ>();
    using TSet = void (TARU_YKYJ_TaxItemGZXJ::*)(const std::string&);
    using TGet = std::string (TARU_YKYJ_TaxItemGZXJ::*)();
    const struct {
        const char* Name;
        TSet Set;
        TGet Get;
    } texts[] = {
        {"NSRID", &TARU_YKYJ_TaxItemGZXJ::SetNSRID, &TARU_YKYJ_TaxItemGZXJ::GetNSRID},
        {"GH", &TARU_YKYJ_TaxItemGZXJ::SetGH, &TARU_YKYJ_TaxItemGZXJ::GetGH},
        {"XM", &TARU_YKYJ_TaxItemGZXJ::SetXM, &TARU_YKYJ_TaxItemGZXJ::GetXM},
        {"ZZLX", &TARU_YKYJ_TaxItemGZXJ::SetZZLX, &TARU_YKYJ_TaxItemGZXJ::GetZZLX},
        {"ZZHM", &TARU_YKYJ_TaxItemGZXJ::SetZZHM, &TARU_YKYJ_TaxItemGZXJ::GetZZHM},
        {"GJ", &TARU_YKYJ_TaxItemGZXJ::SetGJ, &TARU_YKYJ_TaxItemGZXJ::GetGJ},
        {"BZ", &TARU_YKYJ_TaxItemGZXJ::SetBZ, &TARU_YKYJ_TaxItemGZXJ::GetBZ},
        {"ErrorMsg", &TARU_YKYJ_TaxItemGZXJ::SetErrorMsg, &TARU_YKYJ_TaxItemGZXJ::GetErrorMsg},
        {"WYID", &TARU_YKYJ_TaxItemGZXJ::SetWYID, &TARU_YKYJ_TaxItemGZXJ::GetWYID},
        {"SYGS", &TARU_YKYJ_TaxItemGZXJ::SetSYGS, &TARU_YKYJ_TaxItemGZXJ::GetSYGS},
        {"SDYF", &TARU_YKYJ_TaxItemGZXJ::SetSDYF, &TARU_YKYJ_TaxItemGZXJ::GetSDYF},
        {"KJYF", &TARU_YKYJ_TaxItemGZXJ::SetKJYF, &TARU_YKYJ_TaxItemGZXJ::GetKJYF},
        {"ExcelContent", &TARU_YKYJ_TaxItemGZXJ::SetExcelContent, &TARU_YKYJ_TaxItemGZXJ::GetExcelContent},
    };
    std::vector<std::string> expected(std::size(texts));
    auto check = [&](const std::string& step) {
        for (size_t i = 0; i < std::size(texts); ++i) {
            const TGet get = texts[i].Get;
            EXPECT_EQ(((*item).*get)(), expected[i]) << step << " " << texts[i].Name;
            EXPECT_EQ(item->GetPropAsTextByName(texts[i].Name), expected[i]) << step << " " << texts[i].Name;
        }
    };
    auto set = [&](size_t i, const std::string& text) {
        // Through a copy of the member pointer: called straight from the
        // array, the sanitizer's bounds check reads a wrong index.
        const TSet put = texts[i].Set;
        ((*item).*put)(text);
        expected[i] = text;
    };
    for (size_t i = 0; i < std::size(texts); ++i) set(i, std::string(texts[i].Name) + "-" + std::string(i * 20, 'x'));
    check("all set");
    for (size_t i = 0; i < std::size(texts); i += 2) set(i, "");
    check("every other cleared");
    for (size_t i = std::size(texts); i-- > 0;) set(i, i % 3 ? "中" + std::to_string(i) : std::string());
    check("changed from the last");

    // The donation deduction, held beside them while it is not nought.
    for (const Currency amount : {Currency::FromRaw(1), Currency(-5000), Currency(999999999), Currency()}) {
        item->SetZYKCDJZE(amount);
        EXPECT_EQ(item->GetZYKCDJZE(), amount);
        EXPECT_EQ(item->Props().Props[size_t(item->IndexOfProp("ZYKCDJZE"))].Access->GetCurr(item.get()), amount);
        check("beside the amount " + std::to_string(amount.Raw()));
        for (size_t i = 0; i < std::size(texts); i += 3) set(i, "X" + std::to_string(amount.Raw()));
        EXPECT_EQ(item->GetZYKCDJZE(), amount) << "texts set beside it";
    }
}

// A row id of the managers' form is held as its bytes, any other among the
// texts: each reads back as set, by getter and by property, through a
// change of form either way, a copy and a clear, with the texts beside it
// untouched.
TEST_F(YKYJRecordTest, TheRowIdReadsAsSetInEveryForm) {
    IPtr<TARU_YKYJ_TaxItemGZXJ> item = New<TARU_YKYJ_TaxItemGZXJ>();
    item->SetBZ("备注");
    item->SetSYGS("0");
    for (const std::string& id :
         {std::string("0123ABCD-4567-89EF-FEDC-BA9876543210"), std::string("0123abcd-4567-89ef-fedc-ba9876543210"),
          std::string("00000000-0000-0000-0000-000000000000"), std::string("{0123ABCD-4567-89EF-FEDC-BA9876543210}"),
          std::string("W0000000000000000000000000000001"), std::string("FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF"),
          std::string(), std::string("W-1")}) {
        item->SetWYID(id);
        EXPECT_EQ(item->GetWYID(), id);
        EXPECT_EQ(item->GetPropAsTextByName("WYID"), id);
        EXPECT_EQ(item->GetBZ(), "备注") << id;
        EXPECT_EQ(item->GetSYGS(), "0") << id;
        IPtr<TARU_YKYJ_TaxItemGZXJ> copy = New<TARU_YKYJ_TaxItemGZXJ>();
        copy->SetWYID("89ABCDEF-0123-4567-89AB-CDEF01234567");
        copy->AssignFrom(item.get());
        EXPECT_EQ(copy->GetWYID(), id) << "copied";
        ASSERT_TRUE(copy->TrySetPropAsTextByName("WYID", id + "X", nullptr));
        EXPECT_EQ(copy->GetWYID(), id + "X");
        EXPECT_EQ(item->GetWYID(), id) << "the copy's change is its own";
    }
}

// The period's dates are held as day numbers while whole, any other value
// beside the texts: every value reads back bit for bit, by getter and by
// property, through a copy, with the texts and the work days beside them
// as set; the work days and pay read back as set, nought included.
TEST_F(YKYJRecordTest, TheDatesAndWorkDaysReadAsSetBesideTheTexts) {
    IPtr<TARU_YKYJ_TaxItemGZXJ> item = New<TARU_YKYJ_TaxItemGZXJ>();
    item->SetBZ("备注");
    item->SetWYID("W-1");
    const TPropInfo& qsrqProp = item->Props().Props[size_t(item->IndexOfProp("QSRQ"))];
    const TPropInfo& zzrqProp = item->Props().Props[size_t(item->IndexOfProp("ZZRQ"))];
    auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    const double dates[] = {0.0, 44256.0, 44286.0, kEmptyDate, -1.0, 44256.5, -0.0, 0.25, 2147483647.0,
                            2147483648.0, -2147483647.0, -2147483648.0, 1e300, std::nan(""),
                            std::numeric_limits<double>::infinity()};
    for (const double start : dates) {
        const double end = start + 30;
        item->SetQSRQ(TDate(start));
        item->SetZZRQ(TDate(end));
        item->SetJNTS(Currency(start == 0 ? 0 : 10));
        item->SetJWZF(Currency::FromRaw(12345));
        EXPECT_EQ(bits(item->GetQSRQ().Value), bits(start)) << start;
        EXPECT_EQ(bits(item->GetZZRQ().Value), bits(end)) << start;
        EXPECT_EQ(bits(qsrqProp.Access->GetFloat(item.get())), bits(start)) << start;
        EXPECT_EQ(bits(zzrqProp.Access->GetFloat(item.get())), bits(end)) << start;
        IPtr<TARU_YKYJ_TaxItemGZXJ> copy = New<TARU_YKYJ_TaxItemGZXJ>();
        copy->AssignFrom(item.get());
        EXPECT_EQ(bits(copy->GetQSRQ().Value), bits(start)) << "copied " << start;
        EXPECT_EQ(bits(copy->GetZZRQ().Value), bits(end)) << "copied " << start;
        EXPECT_EQ(item->GetBZ(), "备注") << start;
        EXPECT_EQ(item->GetWYID(), "W-1") << start;
        EXPECT_EQ(item->GetJNTS(), Currency(start == 0 ? 0 : 10)) << start;
        EXPECT_EQ(item->GetJWZF(), Currency::FromRaw(12345)) << start;
        EXPECT_EQ(item->GetGZTS(), Currency(start == 0 ? 0 : 10)) << start;
        EXPECT_EQ(item->GetSRZE(), Currency::FromRaw(12345)) << start;
        EXPECT_EQ(item->GetPropAsTextByName("GZTS"), item->GetPropAsTextByName("JNTS")) << start;
    }
    item->SetQSRQ(TDate(44256.0));
    item->SetJWZF(Currency());
    EXPECT_EQ(item->GetSRZE(), Currency());
    EXPECT_EQ(item->GetQSRQ().Value, 44256.0);
    item->Verify("");
    EXPECT_EQ(item->GetErrorMsg().find("所得起始日期不能大于所得终止日期"), std::string::npos) << "the period runs forwards";
    item->SetZZRQ(TDate(44255.5));
    item->Verify("");
    EXPECT_NE(item->GetErrorMsg().find("所得起始日期不能大于所得终止日期"), std::string::npos) << "and backwards";
}

// The codes and months a record holds in little room (income item and
// document type in the room of a pointer, months as numbers, wage-kind
// code) read back as set at every length and form, by getter and by
// property, copy, and publish as the text properties string fields are.
TEST_F(YKYJRecordTest, TheCodesHeldInPlaceReadAndCopyAsSetAndPublishAsTexts) {
    IPtr<TARU_YKYJ_TaxItemGZXJ> item = New<TARU_YKYJ_TaxItemGZXJ>();
    const char* const props[] = {"SDXM", "SDYF", "KJYF", "ZZLX", "SYGS"};
    auto set = [&](const std::string& text) {
        item->SetSDXM(text);
        item->SetSDYF(text);
        item->SetKJYF(text);
        item->SetZZLX(text);
        item->SetSYGS(text);
    };
    for (const std::string& text : {std::string("0101"), std::string("202103"), std::string("1234567"),
                                    std::string("12345678"), std::string("居民身份证"), std::string(300, 'x'),
                                    std::string("0"), std::string("012345"), std::string("100000"),
                                    std::string("999999"), std::string("20210a"), std::string("２０２１"),
                                    std::string()}) {
        set(text);
        EXPECT_EQ(item->GetSDXM(), text);
        EXPECT_EQ(item->GetSDYF(), text);
        EXPECT_EQ(item->GetKJYF(), text);
        EXPECT_EQ(item->GetZZLX(), text);
        EXPECT_EQ(item->GetSYGS(), text);
        for (const char* prop : props) EXPECT_EQ(item->GetPropAsTextByName(prop), text) << prop;
        IPtr<TARU_YKYJ_TaxItemGZXJ> copy = New<TARU_YKYJ_TaxItemGZXJ>();
        copy->SetSDYF("202212");
        copy->AssignFrom(item.get());
        for (const char* prop : props) EXPECT_EQ(copy->GetPropAsTextByName(prop), text) << prop;
    }
    for (const char* prop : props) {
        EXPECT_TRUE(item->TrySetPropAsTextByName(prop, std::string(prop) + "-12345", nullptr)) << prop;
        EXPECT_EQ(item->GetPropAsTextByName(prop), std::string(prop) + "-12345") << prop;
        const TPropInfo& info = item->Props().Props[size_t(item->IndexOfProp(prop))];
        EXPECT_EQ(info.Kind, TTypeKind::WString) << prop;
        EXPECT_EQ(info.TypeName, "WideString") << prop;
        EXPECT_EQ(info.PropKind, TBusinessPropKind::Text) << prop;
        EXPECT_TRUE(info.Access->CanWrite()) << prop;
    }
    EXPECT_EQ(item->GetItemKey(), Format("%d_%s_%s_%s", {item->GetKJYWRID(), item->GetNSRID(), std::string("SDYF-12345"),
                                                          std::string("SDXM-12345")}));
}

// ---- the list ---------------------------------------------------------------------

IPtr<TARU_YKYJ_TaxItem> Row(const char* nsrid, const char* sdxm, Currency sre = Currency()) {
    IPtr<TARU_YKYJ_TaxItem> item = New<TARU_YKYJ_TaxItem>();
    item->SetKJYWRID(1);
    item->SetNSRID(nsrid);
    item->SetSDYF("202103");
    item->SetSDXM(sdxm);
    item->SetSRE(sre);
    return item;
}

TEST_F(YKYJRecordTest, ListFindsTheLaterOfEqualKeysAndInsertsNoDuplicate) {
    IPtr<TARU_YKYJ_TaxItems> list = NewTaxItemList();
    list->AddTaxItem(Row("A", "0101").get());
    list->AddTaxItem(Row("a", "0101").get());
    EXPECT_EQ(list->IndexOfKey("1_A_202103_0101"), 1);
    list->InsertTaxItem(0, Row("A", "0101").get());
    EXPECT_EQ(list->GetCount(), 2);
    list->InsertTaxItem(0, Row("B", "0101").get());
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetTaxItem(0)->GetNSRID(), "B");
    EXPECT_EQ(list->IndexOfKey("1_a_202103_0101"), 2) << "after a rebuild the highest index wins";
}

TEST_F(YKYJRecordTest, KeysStayAsMadeWhileTheStaffIndexFollowsTheRecords) {
    IPtr<TARU_YKYJ_TaxItems> list = NewTaxItemList();
    IPtr<TARU_YKYJ_TaxItem> row = Row("A", "0101");
    list->AddTaxItem(row.get());
    list->AddTaxItem(Row("B", "0402").get());
    row->SetSDXM("0103");
    row->SetNSRID("C");
    EXPECT_EQ(list->IndexOfKey("1_A_202103_0101"), 0);
    EXPECT_EQ(list->IndexOfNSRID("A"), 0) << "no rebuild yet";
    list->Exchange(0, 1);
    EXPECT_EQ(list->IndexOfNSRID("C"), 1);
    EXPECT_EQ(list->IndexOfKey("1_A_202103_0101"), 1);
    EXPECT_EQ(list->IndexOfSDXM("0103", 0), 1);
    EXPECT_EQ(list->IndexOfNSRIDAndSDXM("b", "0402", 0), 0);
    EXPECT_EQ(list->IndexOfSDXM("0402", 1), -1);
    EXPECT_EQ(list->Remove(row.get()), 1);
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->IndexOfNSRID("C"), -1);
}

TEST_F(YKYJRecordTest, SortByOrdersByTheFirstPropertyAndRefusesWhatItCannot) {
    IPtr<TARU_YKYJ_TaxItems> list = NewTaxItemList();
    EXPECT_EQ(list->SortBy("SRE", "", true, true), -1) << "empty list";
    for (int v : {30, 10, 20}) list->AddTaxItem(Row(std::to_string(v).c_str(), "0101", Currency(v)).get());
    EXPECT_EQ(list->SortBy(" ", "", true, true), -1);
    EXPECT_EQ(list->SortBy("NOSUCH", "", true, true), -1);
    EXPECT_EQ(list->SortBy("SRE", "NOSUCH", true, true), -1);
    EXPECT_EQ(list->GetTaxItem(0)->GetSRE(), Currency(30)) << "a refused sort leaves the order";
    EXPECT_EQ(list->SortBy("SRE", "", false, true), 0);
    EXPECT_EQ(list->GetTaxItem(0)->GetSRE(), Currency(30));
    EXPECT_EQ(list->GetTaxItem(2)->GetSRE(), Currency(10));
    EXPECT_EQ(list->IndexOfNSRID("10"), 2);
    EXPECT_EQ(list->IndexOfKey("1_10_202103_0101"), 2) << "keys travel with their entries";
}

// A list not kept filed answers from the index of its last rebuild only
// while its entries stay where they were filed: a filed position would name
// another entry, or one past the list's end.
TEST_F(YKYJRecordTest, AListNotKeptFiledFindsNobodyOnceItsEntriesMoved) {
    IPtr<TARU_YKYJ_TaxItems> list = NewTaxItemList();
    for (const char* id : {"A", "B", "C"}) list->AddTaxItem(Row(id, "0101").get());
    ASSERT_EQ(list->IndexOfNSRID("C"), 2);
    list->SetIndexed(false);
    list->AddTaxItem(Row("D", "0101").get());
    EXPECT_EQ(list->IndexOfNSRID("c"), 2) << "an append leaves the filed entries where they are";
    EXPECT_EQ(list->IndexOfNSRID("D"), -1) << "added while not kept filed";
    list->Delete(0);
    EXPECT_EQ(list->IndexOfNSRID("C"), -1);
    EXPECT_EQ(list->IndexOfNSRID("B"), -1);
    list->SetIndexed(true);
    EXPECT_EQ(list->IndexOfNSRID("C"), 1);
    EXPECT_EQ(list->IndexOfNSRID("D"), 2);
}

// A range peeked from the list is the records GetTaxItem hands out, through
// inserts, deletes, exchanges, replacements and a sort; the range is cut to
// the list, nothing is written outside it, and no record gains a reference.
TEST_F(YKYJRecordTest, APeekedRangeIsTheListsRecordsWithoutReferences) {
    IPtr<TARU_YKYJ_TaxItems> list = NewTaxItemList();
    IARU_YKYJ_TaxItem* out[12];
    EXPECT_EQ(list->PeekTaxItems(0, 3, out), 0) << "empty list";
    for (int v : {50, 10, 40, 20, 30, 60}) list->AddTaxItem(Row(std::to_string(v).c_str(), "0101", Currency(v)).get());
    list->InsertTaxItem(0, Row("70", "0101", Currency(70)).get());
    list->Delete(3);
    list->Exchange(0, 5);
    list->SetTaxItem(2, Row("80", "0402", Currency(80)).get());
    ASSERT_EQ(list->SortBy("SRE", "", true, true), 0);
    const int n = list->GetCount();
    ASSERT_EQ(n, 6);
    const struct {
        int From, Count, Written;
    } ranges[] = {
        {0, n, n}, {0, 1, 1}, {n - 1, 1, 1}, {n - 2, 5, 2}, {2, 3, 3}, {0, 12, n},
        {0, 0, 0}, {3, 0, 0}, {n, 1, 0},    {-1, 3, 0},    {2, -1, 0},
    };
    for (const auto& r : ranges) {
        SCOPED_TRACE(std::to_string(r.From) + "+" + std::to_string(r.Count));
        std::fill(std::begin(out), std::end(out), nullptr);
        std::vector<int> counts;
        for (int i = 0; i < n; ++i) counts.push_back(list->GetTaxItem(i)->GetObject()->GetRefCount());
        ASSERT_EQ(list->PeekTaxItems(r.From, r.Count, out), r.Written);
        for (int i = 0; i < r.Written; ++i) EXPECT_EQ(out[i], list->GetTaxItem(r.From + i).get()) << i;
        for (int i = r.Written; i < 12; ++i) EXPECT_EQ(out[i], nullptr) << i;
        for (int i = 0; i < n; ++i) EXPECT_EQ(list->GetTaxItem(i)->GetObject()->GetRefCount(), counts[size_t(i)]) << i;
    }
}

// The list as a plain model: the texts taken at each add, indexes of
// strings filed as the list files them; a list not kept filed finds nobody
// once its entries moved.
struct TListModel {
    struct TEntry {
        IPtr<TARU_YKYJ_TaxItem> Item;
        std::string Key, Person;
    };
    std::vector<TEntry> Entries;
    std::unordered_map<std::string, int> ByKey, ByNSRID;
    size_t Filed = 0;
    bool Dirty = false, Indexed = true;

    void Rebuild() {
        if (!Dirty || !Indexed) return;
        ByKey.clear();
        ByNSRID.clear();
        for (size_t i = 0; i < Entries.size(); ++i) {
            ByKey[UpperCase(Entries[i].Key)] = int(i);
            ByNSRID[UpperCase(Entries[i].Item->GetNSRID())] = int(i);
        }
        Filed = Entries.size();
        Dirty = false;
    }
    void File() {
        if (Dirty) return;
        for (size_t i = Filed; i < Entries.size(); ++i) {
            ByKey[UpperCase(Entries[i].Key)] = int(i);
            ByNSRID[Entries[i].Person] = int(i);
        }
        Filed = Entries.size();
    }
    void Add(IPtr<TARU_YKYJ_TaxItem> item) {
        if (!Indexed) File();
        Entries.push_back({item, Indexed ? item->GetItemKey() : "", Indexed ? UpperCase(item->GetNSRID()) : ""});
        if (!Indexed && !Dirty) Filed = Entries.size();
    }
    int IndexOfKey(const std::string& key) {
        if (!Indexed) return -1;
        Rebuild();
        File();
        auto it = ByKey.find(UpperCase(key));
        return it == ByKey.end() ? -1 : it->second;
    }
    int IndexOfNSRID(const std::string& nsrid) {
        Rebuild();
        if (Dirty) return -1;
        File();
        auto it = ByNSRID.find(UpperCase(nsrid));
        return it == ByNSRID.end() ? -1 : it->second;
    }
    void Insert(int index, IPtr<TARU_YKYJ_TaxItem> item) {
        if (Indexed && IndexOfKey(item->GetItemKey()) >= 0) {
            Dirty = true;
            return;
        }
        Entries.insert(Entries.begin() + index, {item, Indexed ? item->GetItemKey() : "", ""});
        Dirty = true;
    }
};

TEST_F(YKYJRecordTest, TheListFindsWhatItsModelFindsThroughEditsPersonChangesAndLongTexts) {
    IPtr<TARU_YKYJ_TaxItems> list = NewTaxItemList();
    TListModel model;
    std::mt19937 random(7);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    // Ids long enough that the texts pass many of the list's blocks, one
    // longer than a block, letters of both cases.
    auto nsrid = [&](int n) {
        std::string id = std::string(size_t(150 + n % 7), n % 2 ? 'p' : 'P') + std::to_string(n % 40);
        return n == 13 ? id + std::string(70000, 'x') : id;
    };
    auto check = [&](const std::string& step) {
        ASSERT_EQ(list->GetCount(), int(model.Entries.size())) << step;
        for (int n = 0; n < 42; ++n) {
            for (const char* sdxm : {"0101", "0402"}) {
                const std::string key = "1_" + nsrid(n) + "_202103_" + sdxm;
                ASSERT_EQ(list->IndexOfKey(key), model.IndexOfKey(key)) << step << " key of " << n;
            }
            ASSERT_EQ(list->IndexOfNSRID(nsrid(n)), model.IndexOfNSRID(nsrid(n))) << step << " person " << n;
        }
    };
    for (int step = 0; step < 1500; ++step) {
        const int count = int(model.Entries.size());
        const int what = pick(count > 0 ? 9 : 2);
        std::string done = std::to_string(step) + ":" + std::to_string(what);
        if (what <= 1) {
            IPtr<TARU_YKYJ_TaxItem> item = Row(nsrid(pick(40)).c_str(), pick(2) ? "0101" : "0402");
            if (what == 0) {
                list->AddTaxItem(item.get());
                model.Add(item);
            } else {
                const int at = pick(count + 1);
                list->InsertTaxItem(at, item.get());
                model.Insert(at, item);
            }
        } else if (what == 2) {
            const int at = pick(count);
            list->Delete(at);
            model.Entries.erase(model.Entries.begin() + at);
            model.Dirty = true;
        } else if (what == 3) {
            const int a = pick(count), b = pick(count);
            list->Exchange(a, b);
            std::swap(model.Entries[size_t(a)], model.Entries[size_t(b)]);
            model.Dirty = true;
        } else if (what == 4) {
            model.Entries[size_t(pick(count))].Item->SetNSRID(nsrid(pick(42)));
        } else if (what == 5 && pick(8) == 0) {
            model.Indexed = !model.Indexed;
            list->SetIndexed(model.Indexed);
        } else if (what == 6 && pick(40) == 0) {
            list->Clear();
            model = TListModel{{}, {}, {}, 0, true, model.Indexed};
        } else if (what >= 7) {
            check(done);
        }
        if (HasFatalFailure()) return;
    }
    model.Indexed = true;
    list->SetIndexed(true);
    check("the end");
}

}  // namespace
}  // namespace kv::test
