// The classified-income row: its published properties, the staff link,
// the tag, the findings, the reset and the checks of every kind.
#include "FLSDTestEnv.h"
#include "f_ARU_FLSD_Public.h"

namespace kv::test {
namespace {

using FLSDRecord = FLSDTest;

TEST_F(FLSDRecord, PublishesItsThirtyNinePropertiesInOrderAndTheKindsAfterThem) {
    const std::vector<std::string> base = {
        "KJYWRID", "WYID",   "NSRID",    "GH",       "XM",       "ZZLX",      "ZZHM",       "GJ",
        "QSRQ",    "ZZRQ",   "SDXM",     "SDYF",     "KJYF",     "SJLY",      "SRE",        "MSSD",
        "SREHS",   "SJJZE",  "JZLX",     "ZYKCJZE",  "ZYKCJZE_SX", "KCJJCXMHJ", "YNSSDE",    "SQKCXMHJ",
        "MSXMHJ",  "SL",     "YNSE",     "JMSE",     "YINGKJSE", "YKJSE",     "YBTSE",      "BZ",
        "QT",      "QTHJ",   "CanSelectSl", "Tag",   "UniqueID", "ErrorMsg",  "ExcelContent"};
    auto names = [](IBusinessObject& row) {
        std::vector<std::string> out;
        for (int i = 0; i < row.GetPropCount(); ++i) out.push_back(row.GetPropName(i));
        return out;
    };
    ASSERT_EQ(base.size(), 39u);
    EXPECT_EQ(names(*New<TARU_FLSD_TaxItem>()), base);
    const std::pair<IPtr<IBusinessObject>, std::vector<std::string>> kinds[] = {
        {New<TARU_FLSD_TaxItemLGH>(), {"CGYFS", "NCXYS", "JJBL"}},
        {New<TARU_FLSD_TaxItemCCZL>(), {"YXKCSF", "JCFY"}},
        {New<TARU_FLSD_TaxItemCCZRSD>(), {"CCYZ", "YXKCSF", "SFTGCCYZPZ", "TZDK"}},
        {New<TARU_FLSD_TaxItemORSD>(), {}},
    };
    for (const auto& [row, added] : kinds) {
        std::vector<std::string> expected = base;
        expected.insert(expected.end(), added.begin(), added.end());
        EXPECT_EQ(names(*row), expected);
    }
}

// Every kind's row takes a slot of the rows' memory, each slot on a cache
// line of its own, a freed one taken again by the next row made; the row
// made in it is a whole new row.
TEST_F(FLSDRecord, RowsTakeSlotsOfTheirOwnAndAFreedSlotIsTakenAgain) {
    using TMake = IPtr<TARU_FLSD_TaxItem> (*)();
    const TMake kinds[] = {[] { return IPtr<TARU_FLSD_TaxItem>(New<TARU_FLSD_TaxItemLGH>()); },
                           [] { return IPtr<TARU_FLSD_TaxItem>(New<TARU_FLSD_TaxItemCCZL>()); },
                           [] { return IPtr<TARU_FLSD_TaxItem>(New<TARU_FLSD_TaxItemCCZRSD>()); },
                           [] { return IPtr<TARU_FLSD_TaxItem>(New<TARU_FLSD_TaxItemORSD>()); }};
    IPtr<TARU_FLSD_TaxItem> kept = kinds[0]();
    for (TMake make : kinds) {
        IPtr<TARU_FLSD_TaxItem> row = make();
        const auto at = reinterpret_cast<uintptr_t>(row.get());
        EXPECT_EQ(at % 64, 0u);
        // Each row starts a slot of its slab (2 MB, aligned), whole within it.
        constexpr size_t kSlab = size_t(2) << 20;
        EXPECT_EQ(at % kSlab % TARU_FLSD_TaxItem::kRowSlot, 0u);
        EXPECT_LE(at % kSlab + TARU_FLSD_TaxItem::kRowSlot, kSlab);
        EXPECT_NE(at, reinterpret_cast<uintptr_t>(kept.get()));
        row->SetSRE(Money("12.34"));
        const std::string id = row->GetUniqueID();
        row = nullptr;
        for (TMake again : kinds) {
            IPtr<TARU_FLSD_TaxItem> next = again();
            EXPECT_EQ(reinterpret_cast<uintptr_t>(next.get()), at);
            EXPECT_EQ(next->GetSRE(), Money("0"));
            EXPECT_NE(next->GetUniqueID(), id);
        }
    }
}

TEST_F(FLSDRecord, EachRowHasItsOwnIdAsUniqueIDAndAWritableGJOnlyThroughTheInterface) {
    IPtr<TARU_FLSD_TaxItemORSD> a = New<TARU_FLSD_TaxItemORSD>(), b = New<TARU_FLSD_TaxItemORSD>();
    EXPECT_FALSE(a->GetWYID().empty());
    EXPECT_NE(a->GetWYID(), b->GetWYID());
    a->SetPropAsTextByName("WYID", "STORED-1");
    EXPECT_EQ(a->GetPropAsTextByName("UniqueID"), "STORED-1");
    EXPECT_EQ(a->GetUniqueID(), "STORED-1");
    a->SetPropAsTextByName("GJ", "840");
    EXPECT_EQ(a->GetGJ(), "");
    a->SetGJ("840");
    EXPECT_EQ(a->GetPropAsTextByName("GJ"), "840");
}

// ---- staff record -----------------------------------------------------------------------

int g_loads = 0;
void CountingLoader(const std::string& nsrid, IPtr<INsrItem>& nsr) {
    ++g_loads;
    TFLSDPublic::FindNsr(nsrid, nsr);
}

TEST_F(FLSDRecord, TheStaffRecordIsLoadedOnceAndItsPersonFieldsWin) {
    IPtr<TARU_FLSD_TaxItemORSD> row = New<TARU_FLSD_TaxItemORSD>();
    row->SetNSRID("P1");
    row->SetXM("自己的名字");
    row->SetOnGetNsr(&CountingLoader);
    g_loads = 0;
    EXPECT_EQ(row->GetXM(), "张三");
    EXPECT_EQ(row->GetZZHM(), "110101199001011234");
    EXPECT_EQ(row->GetPropAsTextByName("GJ"), "156");
    EXPECT_EQ(g_loads, 1);

    // The same id in other letters keeps the person, another id drops it.
    row->SetNSRID("p1");
    EXPECT_EQ(row->GetXM(), "张三");
    EXPECT_EQ(g_loads, 1);
    row->SetNSRID("P2");
    EXPECT_EQ(row->GetXM(), "李四");
    EXPECT_EQ(g_loads, 2);

    // Nobody found is asked for once; a cleared staff record lets it ask again.
    row->SetNsr(nullptr);
    row->SetNSRID("NOBODY");
    EXPECT_EQ(row->GetXM(), "自己的名字");
    EXPECT_EQ(row->GetXM(), "自己的名字");
    EXPECT_EQ(g_loads, 3);
    row->SetNsr(nullptr);
    row->GetXM();
    EXPECT_EQ(g_loads, 4);
}

TEST_F(FLSDRecord, ACopyTakesTheSourcesStaffRecord) {
    IPtr<TARU_FLSD_TaxItemLGH> source = Row<TARU_FLSD_TaxItemLGH>("0701", "100");
    source->SetNSRID("P2");
    source->SetOnGetNsr(&TFLSDPublic::FindNsr);
    source->SetJJBL(Money("50"));
    IPtr<TARU_FLSD_TaxItemLGH> copy = New<TARU_FLSD_TaxItemLGH>();
    copy->AssignFrom(source.get());
    EXPECT_EQ(copy->GetNsr().get(), source->GetNsr().get());
    EXPECT_EQ(copy->GetXM(), "李四");
    EXPECT_EQ(copy->GetJJBL(), Money("50"));
    EXPECT_EQ(copy->GetSRE(), Money("100"));
}

// ---- tag, findings and reset -------------------------------------------------------------

TEST_F(FLSDRecord, TagValuesAreKeyValuePairs) {
    IPtr<TARU_FLSD_TaxItemCCZL> row = New<TARU_FLSD_TaxItemCCZL>();
    row->SetTagValue("SAVETYPE", "INSERT");
    row->SetTagValue("STATE", "2");
    EXPECT_TRUE(row->TagValueExists("STATE"));
    EXPECT_EQ(row->GetTagValue("SAVETYPE"), "INSERT");
    row->DeleteTagValue("STATE");
    EXPECT_FALSE(row->TagValueExists("STATE"));
    EXPECT_EQ(row->GetTagValue("STATE"), "");
    row->ClearTag();
    EXPECT_EQ(row->GetTag(), "");
}

TEST_F(FLSDRecord, AFindingOfAPropertyIsKeptOnceByTheRulesOfErrorsAndHints) {
    struct Case {
        const char* Name;
        std::vector<std::pair<const char*, bool>> Adds;  // text, is hint
        const char* Type;
        const char* Msg;
        const char* RowId;
    } cases[] = {
        {"error, error", {{"A", false}, {"B", false}}, "Error", "B", "1"},
        {"error, hint", {{"A", false}, {"H", true}}, "Error", "A", "1"},
        {"hint, error", {{"H", true}, {"A", false}}, "Hint", "A", "1"},
        {"hint, hint", {{"H", true}, {"I", true}}, "Hint", "H", "1"},
    };
    for (const Case& c : cases) {
        IPtr<TARU_FLSD_TaxItem> row = New<TARU_FLSD_TaxItem>();
        int n = 0;
        for (auto [text, hint] : c.Adds) row->AddVerifyInfo("SRE", text, hint, std::to_string(++n));
        const std::vector<TFLSDFinding> f = FindingsOf(*row);
        ASSERT_EQ(f.size(), 1u) << c.Name;
        EXPECT_EQ(f[0].Type, c.Type) << c.Name;
        EXPECT_EQ(f[0].Msg, c.Msg) << c.Name;
        EXPECT_EQ(f[0].RowId, c.RowId) << c.Name;
        EXPECT_EQ(row->GetFirstErrorMsg(), c.Msg) << c.Name;
    }
    IPtr<TARU_FLSD_TaxItem> row = New<TARU_FLSD_TaxItem>();
    EXPECT_EQ(row->GetFirstErrorMsg(), "");
    row->AddVerifyInfo("XM", "姓名[O\"Brien]有误", false, "2");
    EXPECT_EQ(row->GetErrorMsg(), R"([{"PropName":"XM","RowId":"2","ErrorMsg":"姓名[O\"Brien]有误","Type":"Error"}])");
}

TEST_F(FLSDRecord, AResetKeepsTheIdentityAndEmptiesTheCalculation) {
    IPtr<TARU_FLSD_TaxItemLGH> row = Row<TARU_FLSD_TaxItemLGH>("0701", "100");
    row->SetNSRID("P1");
    row->SetOnGetNsr(&TFLSDPublic::FindNsr);
    row->SetTagValue("STATE", "2");
    row->SetQT(Money("5"));
    row->SetJJBL(Money("50"));
    row->SetCGYFS(6);
    row->SetNCXYS(true);
    ASSERT_EQ(row->CalcTax(""), 0);
    row->AddVerifyInfo("SRE", "x", false, "1");
    const std::string wyid = row->GetWYID();
    row->ResetValues();
    EXPECT_EQ(row->GetWYID(), wyid);
    EXPECT_EQ(row->GetNSRID(), "P1");
    EXPECT_EQ(row->GetTagValue("STATE"), "2");
    EXPECT_EQ(row->GetQT(), Money("5"));
    EXPECT_EQ(row->GetSDYF(), "202103");
    EXPECT_EQ(row->GetSDXM(), "");
    EXPECT_EQ(row->GetSRE(), Money("0"));
    EXPECT_EQ(row->GetSL(), Money("0"));
    EXPECT_EQ(row->GetYBTSE(), Money("0"));
    EXPECT_EQ(row->GetErrorMsg(), "");
    EXPECT_EQ(row->GetOnGetNsr(), nullptr);
    EXPECT_EQ(row->GetCGYFS(), 0);
    EXPECT_FALSE(row->GetNCXYS());
    EXPECT_EQ(row->GetJJBL(), Money("50"));
}

// Every writable property of every kind gets a value of its own; each then
// reads back as written (no two properties share a field), through the
// interface as through its text, and a copy reads the same.
template <class T>
void ExpectTextOf(const T& value, const std::string& text, const char* name) {
    if constexpr (std::is_same_v<T, Currency>) {
        EXPECT_EQ(value, Money(text)) << name;
    } else if constexpr (std::is_same_v<T, std::string>) {
        EXPECT_EQ(value, text) << name;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        EXPECT_EQ(std::to_string(value), text) << name;
    }
}

std::vector<std::string> CandidateTexts(const TPropInfo& prop, int i) {
    const std::string n = std::to_string(i + 1);
    if (prop.IsCurrency) return {n + "." + (i < 9 ? "0" : "") + n};
    if (prop.TypeName == "Boolean") return {"True", "1"};
    if (prop.TypeName == "TDate") {
        const std::string day = (i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1);
        return {"2021-03-" + day, "2021/03/" + day, "202103" + day};
    }
    if (prop.Kind == TTypeKind::Integer || prop.Kind == TTypeKind::Int64) return {n};
    return {"文本" + n};
}

TEST_F(FLSDRecord, EveryPropertyKeepsItsOwnValueThroughTextTheInterfaceAndACopy) {
    using TMake = IPtr<TARU_FLSD_TaxItem> (*)();
    const TMake kinds[] = {
        [] { return IPtr<TARU_FLSD_TaxItem>(New<TARU_FLSD_TaxItemLGH>()); },
        [] { return IPtr<TARU_FLSD_TaxItem>(New<TARU_FLSD_TaxItemCCZL>()); },
        [] { return IPtr<TARU_FLSD_TaxItem>(New<TARU_FLSD_TaxItemCCZRSD>()); },
        [] { return IPtr<TARU_FLSD_TaxItem>(New<TARU_FLSD_TaxItemORSD>()); },
    };
    for (TMake make : kinds) {
        IPtr<TARU_FLSD_TaxItem> row = make();
        SCOPED_TRACE(row->Props().ClassName);
        const std::vector<TPropInfo>& props = row->Props().Props;
        std::vector<std::string> written(props.size());
        for (size_t i = 0; i < props.size(); ++i) {
            if (!props[i].Access->CanWrite()) continue;
            bool taken = false;
            for (const std::string& text : CandidateTexts(props[i], int(i)))
                if ((taken = row->TrySetPropAsText(int(i), text, nullptr))) break;
            ASSERT_TRUE(taken) << props[i].Name;
            written[i] = row->GetPropAsText(int(i));
        }
        IPtr<TARU_FLSD_TaxItem> copy = make();
        copy->AssignFrom(row.get());
        for (size_t i = 0; i < props.size(); ++i) {
            if (!props[i].Access->CanWrite()) continue;
            EXPECT_EQ(row->GetPropAsText(int(i)), written[i]) << props[i].Name;
            EXPECT_EQ(copy->GetPropAsText(int(i)), written[i]) << props[i].Name;
        }
        // ExtraAmount is the interface's only, not published.
#define KV_EXPECT_FIELD(T, N)                                                              \
    if (row->HasProp(#N)) ExpectTextOf<T>(row->Get##N(), row->GetPropAsTextByName(#N), #N); \
    EXPECT_TRUE(copy->Get##N() == row->Get##N()) << #N;
        KV_FLSD_PLAIN_FIELDS(KV_EXPECT_FIELD)
#undef KV_EXPECT_FIELD
    }
}

// ---- the values held apart ----------------------------------------------------------------

// A row with nothing held apart: every row made holds its id there, so
// only a row that gives its part back is without one.
class TRowNothingApart : public TARU_FLSD_TaxItemORSD {
public:
    TRowNothingApart() { FApart.reset(); }
    bool HoldsApart() const { return FApart != nullptr; }
};

// The published values held apart, and their written texts.
const std::pair<const char*, const char*> kApartValues[] = {
    {"WYID", "W-1"}, {"NSRID", "NOBODY"}, {"GH", "007"},     {"XM", "王五"},    {"ZZLX", "201"},
    {"ZZHM", "X9"},  {"KJYF", "202104"},  {"SJJZE", "12.5"}, {"ZYKCJZE_SX", "30"}, {"Tag", "STATE=2;"},
    {"ExcelContent", "A|B"}};

TEST_F(FLSDRecord, TheValuesHeldApartReadBackAsWrittenByNameAndByTheInterface) {
    for (bool apart : {true, false}) {
        IPtr<TARU_FLSD_TaxItem> byName = apart ? IPtr<TARU_FLSD_TaxItem>(New<TARU_FLSD_TaxItemORSD>())
                                               : IPtr<TARU_FLSD_TaxItem>(New<TRowNothingApart>());
        for (const auto& [name, text] : kApartValues) byName->SetPropAsTextByName(name, text);
        EXPECT_EQ(byName->GetWYID(), "W-1");
        EXPECT_EQ(byName->GetUniqueID(), "W-1");
        EXPECT_EQ(byName->GetPropAsTextByName("UniqueID"), "W-1");
        EXPECT_EQ(byName->GetNSRID(), "NOBODY");
        EXPECT_EQ(byName->GetGH(), "007");
        EXPECT_EQ(byName->GetXM(), "王五");
        EXPECT_EQ(byName->GetZZLX(), "201");
        EXPECT_EQ(byName->GetZZHM(), "X9");
        EXPECT_EQ(byName->GetKJYF(), "202104");
        EXPECT_EQ(byName->GetSJJZE(), Money("12.5"));
        EXPECT_EQ(byName->GetZYKCJZE_SX(), Money("30"));
        EXPECT_EQ(byName->GetTag(), "STATE=2;");
        EXPECT_EQ(byName->GetTagValue("STATE"), "2");
        EXPECT_EQ(byName->GetExcelContent(), "A|B");

        IPtr<TARU_FLSD_TaxItem> byInterface = apart ? IPtr<TARU_FLSD_TaxItem>(New<TARU_FLSD_TaxItemORSD>())
                                                    : IPtr<TARU_FLSD_TaxItem>(New<TRowNothingApart>());
        byInterface->SetWYID("W-1");
        byInterface->SetNSRID("NOBODY");
        byInterface->SetGH("007");
        byInterface->SetXM("王五");
        byInterface->SetZZLX("201");
        byInterface->SetZZHM("X9");
        byInterface->SetKJYF("202104");
        byInterface->SetSJJZE(Money("12.5"));
        byInterface->SetZYKCJZE_SX(Money("30"));
        byInterface->SetTagValue("STATE", "2");
        byInterface->SetExcelContent("A|B");
        byInterface->SetGJ("840");
        byInterface->SetExtraAmount(Money("4.25"));
        for (const auto& [name, text] : kApartValues)
            EXPECT_EQ(byInterface->GetPropAsTextByName(name), byName->GetPropAsTextByName(name)) << name;
        EXPECT_EQ(byInterface->GetPropAsTextByName("GJ"), "840");
        EXPECT_EQ(byInterface->GetGJ(), "840");
        EXPECT_EQ(byInterface->GetExtraAmount(), Money("4.25"));
        // A reset empties the amount apart, keeps the rest.
        byInterface->ResetValues();
        EXPECT_EQ(byInterface->GetExtraAmount(), Money("0"));
        EXPECT_EQ(byInterface->GetSJJZE(), Money("0"));
        EXPECT_EQ(byInterface->GetZYKCJZE_SX(), Money("0"));
        EXPECT_EQ(byInterface->GetWYID(), "W-1");
        EXPECT_EQ(byInterface->GetXM(), "王五");
    }
}

TEST_F(FLSDRecord, ARowWithNothingApartReadsEmptyAndEmptyWritesMakeNothing) {
    IPtr<TRowNothingApart> bare = New<TRowNothingApart>();
    ASSERT_FALSE(bare->HoldsApart());
    // What the same values read once written empty in a row that holds them.
    IPtr<TARU_FLSD_TaxItemORSD> emptied = New<TARU_FLSD_TaxItemORSD>();
    for (const auto& [name, text] : kApartValues) emptied->SetPropAsTextByName(name, "");
    emptied->SetGJ("");
    emptied->SetExtraAmount(Currency());
    for (const auto& [name, text] : kApartValues)
        EXPECT_EQ(bare->GetPropAsTextByName(name), emptied->GetPropAsTextByName(name)) << name;
    for (const char* name : {"UniqueID", "GJ"})
        EXPECT_EQ(bare->GetPropAsTextByName(name), emptied->GetPropAsTextByName(name)) << name;
    EXPECT_EQ(bare->GetPropAsTextByName("SJJZE"), "0.00");
    EXPECT_EQ(bare->GetWYID(), "");
    EXPECT_EQ(bare->GetUniqueID(), "");
    EXPECT_EQ(bare->GetNSRID(), "");
    EXPECT_EQ(bare->GetXM(), "");
    EXPECT_EQ(bare->GetGJ(), "");
    EXPECT_EQ(bare->GetSJJZE(), Currency());
    EXPECT_EQ(bare->GetExtraAmount(), Currency());
    EXPECT_FALSE(bare->TagValueExists("STATE"));
    EXPECT_EQ(bare->GetTagValue("STATE"), "");

    // Empty texts and zeros, a tag cleared or a key deleted, a reset, the
    // generic clearing: none makes the part.
    for (const auto& [name, text] : kApartValues) bare->SetPropAsTextByName(name, "");
    bare->SetNSRID("");
    bare->SetGJ("");
    bare->SetExtraAmount(Currency());
    bare->ClearTag();
    bare->DeleteTagValue("STATE");
    bare->ResetValues();
    bare->ClearValues();
    EXPECT_FALSE(bare->HoldsApart());
    EXPECT_EQ(bare->GetTag(), "");

    // The first value made apart.
    bare->SetTagValue("STATE", "2");
    EXPECT_TRUE(bare->HoldsApart());
    EXPECT_EQ(bare->GetTag(), emptied->GetTag() + "STATE=2;");
    EXPECT_EQ(bare->GetTagValue("STATE"), "2");
    EXPECT_EQ(bare->GetXM(), "");
    for (auto write : std::initializer_list<void (*)(TRowNothingApart&)>{
             [](TRowNothingApart& r) { r.SetXM("王五"); },
             [](TRowNothingApart& r) { r.SetPropAsTextByName("ZYKCJZE_SX", "1"); },
             [](TRowNothingApart& r) { r.SetExtraAmount(Money("0.01")); },
         }) {
        IPtr<TRowNothingApart> row = New<TRowNothingApart>();
        write(*row);
        EXPECT_TRUE(row->HoldsApart());
    }
}

// A copy takes the values apart as they read: a source with nothing apart
// empties them, one with them fills a row with nothing apart.
TEST_F(FLSDRecord, ACopyTakesTheValuesApartWithAndWithoutThePart) {
    IPtr<TARU_FLSD_TaxItemORSD> full = New<TARU_FLSD_TaxItemORSD>();
    for (const auto& [name, text] : kApartValues) full->SetPropAsTextByName(name, text);
    full->SetGJ("840");

    IPtr<TRowNothingApart> filled = New<TRowNothingApart>();
    filled->AssignFrom(full.get());
    EXPECT_TRUE(filled->HoldsApart());
    for (const auto& [name, text] : kApartValues)
        EXPECT_EQ(filled->GetPropAsTextByName(name), full->GetPropAsTextByName(name)) << name;
    EXPECT_EQ(filled->GetUniqueID(), "W-1");
    // Written through the interface only, not copied.
    EXPECT_EQ(filled->GetGJ(), "");

    IPtr<TARU_FLSD_TaxItemORSD> emptied = New<TARU_FLSD_TaxItemORSD>();
    for (const auto& [name, text] : kApartValues) emptied->SetPropAsTextByName(name, text);
    emptied->AssignFrom(New<TRowNothingApart>().get());
    IPtr<TRowNothingApart> bare = New<TRowNothingApart>();
    for (const auto& [name, text] : kApartValues)
        EXPECT_EQ(emptied->GetPropAsTextByName(name), bare->GetPropAsTextByName(name)) << name;
    EXPECT_EQ(emptied->GetWYID(), "");
    EXPECT_EQ(emptied->GetTag(), "");

    IPtr<TRowNothingApart> stillBare = New<TRowNothingApart>();
    stillBare->AssignFrom(New<TRowNothingApart>().get());
    EXPECT_FALSE(stillBare->HoldsApart());
}

// ---- the checks of every kind --------------------------------------------------------------

struct TBaseCase {
    const char* Name;
    const char* Item;
    TValues Values;
    std::vector<std::string> Props;
    const char* FirstMsg;
};

TEST_F(FLSDRecord, TheChecksOfEveryKindFindWhatTheyShould) {
    const TBaseCase cases[] = {
        {"a clean row", "0799", {{"SRE", "100"}}, {}, nullptr},
        {"half a thousandth", "0799", {{"SRE", "0.0005"}}, {"SRE"}, "项目[收入]不能小于等于0！"},
        {"a thousandth", "0799", {{"SRE", "0.001"}}, {"SRE"}, "项目[收入]不能小于等于0！"},
        {"above a thousandth", "0799", {{"SRE", "0.0011"}}, {}, nullptr},
        {"nothing of an equity transfer", "0905", {{"SRE", "0"}}, {}, nullptr},
        // Below the exempt income and the other deductions too.
        {"negative equity transfer", "0905", {{"SRE", "-1"}}, {"SRE", "MSSD", "QT"}, "收入不能小于0，请检查！"},
        {"over the maximum", "0799", {{"SRE", "10000000000000"}}, {"SRE"}, "项目[收入]数据超过了最大范围，请检查！"},
        {"exempt as the income", "0799", {{"SRE", "100"}, {"MSSD", "100"}}, {}, nullptr},
        {"exempt above the income", "0799", {{"SRE", "100"}, {"MSSD", "100.0001"}}, {"MSSD"},
         "免税收入不能大于收入，请修改。"},
        {"other without remark", "0799", {{"SRE", "100"}, {"QT", "50"}}, {"BZ"},
         "根据政策要求，填写【其他】项，需在备注中写明具体扣除项目名称。"},
        {"other with remark", "0799", {{"SRE", "100"}, {"QT", "50"}, {"BZ", "手续费"}}, {}, nullptr},
        {"other above the income", "0799", {{"SRE", "100"}, {"QT", "150"}}, {"QT"}, "其他不能大于收入。"},
        {"negative other", "0799", {{"SRE", "100"}, {"QT", "-1"}}, {"QT"}, "项目[其他]不能小于零！"},
        {"negative donation", "0799", {{"SRE", "100"}, {"ZYKCJZE", "-1"}}, {"ZYKCJZE"},
         "项目[准予扣除捐赠额]不能小于零！"},
        {"negative paid", "0799", {{"SRE", "100"}, {"YKJSE", "-1"}, {"YBTSE", "1"}}, {"YKJSE"},
         "项目[已缴税额]不能小于零！"},
        {"period backwards", "0799", {{"SRE", "100"}, {"QSRQ", "2021-03-31"}, {"ZZRQ", "2021-03-01"}}, {"QSRQ"},
         "所得起始日期不能大于所得终止日期。"},
        {"relief above the tax", "0799", {{"SRE", "100"}, {"YNSE", "10"}, {"JMSE", "20"}, {"YBTSE", "0"}}, {"JMSE"},
         "减免税额不能大于应纳税额。"},
        {"a refund", "0799", {{"SRE", "100"}, {"YNSE", "10"}, {"JMSE", "5"}, {"YKJSE", "10"}, {"YBTSE", "-5"}},
         {"YBTSE"}, "应补退税额不能小于0。"},
        {"negative tax", "0799", {{"SRE", "100"}, {"YNSE", "-1"}}, {"YNSE", "JMSE"}, "应纳税额不能小于0。"},
    };
    for (const TBaseCase& c : cases) {
        IPtr<TARU_FLSD_TaxItem> row = New<TARU_FLSD_TaxItem>();
        row->SetSDXM(c.Item);
        for (auto [prop, text] : c.Values) row->SetPropAsTextByName(prop, text);
        std::string field = "untouched";
        EXPECT_EQ(row->Verify(field, ""), c.Props.empty() ? 0 : -1) << c.Name;
        EXPECT_EQ(PropsOf(*row), c.Props) << c.Name;
        EXPECT_EQ(field, c.Props.empty() ? "untouched" : c.Props.back()) << c.Name;
        if (c.FirstMsg) {
            EXPECT_EQ(row->GetFirstErrorMsg(), c.FirstMsg) << c.Name;
        }
        for (const TFLSDFinding& f : FindingsOf(*row)) EXPECT_EQ(f.RowId, "-1") << c.Name;
    }
}

// Every check runs, the first to the last: a row failing many gets each
// finding, in the checks' order, with its own text.
TEST_F(FLSDRecord, ARowFailingManyChecksGetsEveryFindingInTheChecksOrder) {
    IPtr<TARU_FLSD_TaxItem> row = New<TARU_FLSD_TaxItem>();
    row->SetSDXM("0799");
    for (auto [prop, text] : TValues{{"SRE", "10000000000000"}, {"MSSD", "-1"}, {"YKJSE", "-1"},
                                     {"ZYKCJZE", "10000000000000"}, {"QT", "-1"}, {"YNSE", "-1"},
                                     {"YBTSE", "-1"}, {"KCJJCXMHJ", "10000000000000"}})
        row->SetPropAsTextByName(prop, text);
    std::string field;
    EXPECT_EQ(row->Verify(field, ""), -1);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"SRE", "项目[收入]数据超过了最大范围，请检查！"},
        {"MSSD", "项目[免税收入]不能小于零！"},
        {"YKJSE", "项目[已缴税额]不能小于零！"},
        {"ZYKCJZE", "项目[准予扣除捐赠额]数据超过了最大范围，请检查！"},
        {"QT", "项目[其他]不能小于零！"},
        {"YNSE", "应纳税额不能小于0。"},
        {"JMSE", "减免税额不能大于应纳税额。"},
        {"YBTSE", "应补退税额不能小于0。"},
        {"KCJJCXMHJ", "项目[扣除及减除项目合计]数据超过了最大范围，请检查！"},
    };
    std::vector<std::pair<std::string, std::string>> found;
    for (const TFLSDFinding& f : FindingsOf(*row)) found.emplace_back(f.Prop, f.Msg);
    EXPECT_EQ(found, expected);
    EXPECT_EQ(field, "KCJJCXMHJ");
}

TEST_F(FLSDRecord, TheFindingsOfAnImportedRowNameItsSheetRow) {
    IPtr<TARU_FLSD_TaxItemORSD> row = Row<TARU_FLSD_TaxItemORSD>("1001", "0");
    row->SetSL(Money("20"));
    row->SetYNSE(Money("10"));
    row->SetJMSE(Money("20"));
    std::string field;
    EXPECT_EQ(row->Verify(field, "EXCEL_ROW=7;"), -1);
    EXPECT_EQ(field, "JMSE");
    const std::vector<TFLSDFinding> f = FindingsOf(*row);
    ASSERT_EQ(PropsOf(*row), (std::vector<std::string>{"SRE", "JMSE"}));
    EXPECT_EQ(f[0].RowId, "7");
    EXPECT_EQ(f[1].RowId, "7");
    // The kinds start their findings anew; the base joins them.
    EXPECT_EQ(row->Verify(field, ""), -1);
    EXPECT_EQ(FindingsOf(*row).size(), 2u);
    EXPECT_EQ(FindingsOf(*row)[0].RowId, "-1");
    // Parameters without a sheet row, or with an empty one, name none.
    for (const char* params : {"OTHER=1;", "EXCEL_ROW=;"}) {
        EXPECT_EQ(row->Verify(field, params), -1) << params;
        for (const TFLSDFinding& each : FindingsOf(*row)) EXPECT_EQ(each.RowId, "-1") << params;
    }
    // Mended, the row's findings are gone, and stay gone.
    row->SetSRE(Money("100"));
    row->SetJMSE(Money("0"));
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(row->Verify(field, "EXCEL_ROW=7;"), 0) << pass;
        EXPECT_EQ(row->GetErrorMsg(), "") << pass;
    }
    IPtr<TARU_FLSD_TaxItem> base = New<TARU_FLSD_TaxItem>();
    base->SetSDXM("0799");
    base->AddVerifyInfo("XM", "已有的", false, "3");
    EXPECT_EQ(base->Verify(field, ""), -1);
    EXPECT_EQ(PropsOf(*base), (std::vector<std::string>{"XM", "SRE"}));
}

}  // namespace
}  // namespace kv::test
