// The income-manager steps that need no database: the id blocks of a
// month's deletion, the data-source range, the save filter, and the row
// statements of a column table with their binding and reading.
#include <gtest/gtest.h>

#include <vector>

#include "f_IncomeRowStatements.h"
#include "f_IncomeSave.h"

using namespace kv;

namespace {

TEST(IncomeSteps, AMonthIsDeletedInBlocksCoveringEveryId) {
    using B = TMonthDeletion::TBlock;
    auto blocks = [](int64_t lo, int64_t hi, int64_t size) {
        std::vector<std::pair<int64_t, int64_t>> out;
        for (const B& b : TMonthDeletion::DeleteBlocks(lo, hi, size)) out.emplace_back(b.Lower, b.Upper);
        return out;
    };
    using V = std::vector<std::pair<int64_t, int64_t>>;
    EXPECT_EQ(blocks(1, 4001, 2000), (V{{0, 2001}, {2001, 4001}, {4001, 6001}}));
    EXPECT_EQ(blocks(10, 10, 2000), (V{{9, 2010}}));
    EXPECT_EQ(blocks(5, 8, 2), (V{{4, 7}, {7, 9}}));
    EXPECT_EQ(blocks(1, 2000, 2000), (V{{0, 2001}}));
    EXPECT_TRUE(blocks(5, 4, 2000).empty());
    EXPECT_TRUE(blocks(1, 10, 0).empty());
}

TEST(IncomeSteps, ADataSourceRangeIsTwoIntegers) {
    const struct {
        const char* Range;
        bool Valid;
        const char* Clause;
    } cases[] = {{"", true, ""},          {"  ", true, ""},         {"1,3", true, " and SJLY>=1 AND SJLY<=3"},
                 {" 2 , 2 ", true, " and SJLY>=2 AND SJLY<=2"}, {"1,a", false, ""},
                 {"1", false, ""},        {",3", false, ""},        {"1,2,3", false, ""},
                 {"1' OR 1=1,2", false, ""}};
    for (const auto& c : cases) {
        std::string clause = "old";
        EXPECT_EQ(TMonthDeletion::SourceRangeSQL(c.Range, clause), c.Valid) << c.Range;
        if (c.Valid) {
            EXPECT_EQ(clause, c.Clause) << c.Range;
        }
    }
}

TEST(IncomeSteps, TheSaveFilterUpdatesStoredKeysAndKeysMetBefore) {
    TSaveFilter filter;
    filter.AddStored("7_N1_202103_0114");
    EXPECT_STREQ(filter.Classify("7_n1_202103_0114"), "UPDATE");
    EXPECT_STREQ(filter.Classify("7_N2_202103_0114"), "INSERT");
    EXPECT_STREQ(filter.Classify("7_N2_202103_0114"), "UPDATE");
    EXPECT_STREQ(filter.Classify("7_N3_202103_0114"), "INSERT");
    EXPECT_STREQ(SaveOperationWord("DELETE"), "删除");
    EXPECT_EQ(SaveOperationWord("MOVE"), nullptr);
}

// ---- row statements ---------------------------------------------------------------------

class TPart : public TBusinessObject {
    KV_BUSINESS_CLASS(TPart, TBusinessObject)
public:
    Currency NJ;
};
KV_PUBLISH(TPart) { p.Prop("NJ", &TPart::NJ); }

class TRow : public TBusinessObject {
    KV_BUSINESS_CLASS(TRow, TBusinessObject)
public:
    TRow() : Part(New<TPart>()) {}
    int32_t KJYWRID = 7;
    std::string NSRID = "N1", WYID = "W1";
    TDate QSRQ;
    Currency SRE;
    IPtr<IBusinessObject> Part;
};
KV_PUBLISH(TRow) {
    p.Prop("KJYWRID", &TRow::KJYWRID);
    p.Prop("NSRID", &TRow::NSRID);
    p.Prop("WYID", &TRow::WYID);
    p.Prop("QSRQ", &TRow::QSRQ);
    p.Prop("SRE", &TRow::SRE);
    p.Prop("Part", &TRow::Part);
}

// The bound values as texts: "i:7", "f:1.5", "t:x", "null".
class TParams : public TInterfacedObject, public virtual IDBParamList {
public:
    KV_INTERFACES(TInterfacedObject, IDBParamList)
    int Count() override { return int(Values.size()); }
    void Clear() override { Values.clear(); }
    void SetNull(int i) override { Set(i, "null"); }
    void SetInt(int i, int64_t v) override { Set(i, "i:" + std::to_string(v)); }
    void SetFloat(int i, double v) override { Set(i, "f:" + Currency::FromDouble(v).ToString(2)); }
    void SetText(int i, const std::string& v) override { Set(i, "t:" + v); }
    int IndexOf(const std::string&) override { return 0; }
    std::vector<std::string> Values;

private:
    void Set(int i, const std::string& v) {
        if (int(Values.size()) < i) Values.resize(size_t(i));
        Values[size_t(i - 1)] = v;
    }
};

TIncomeStatementDef RowDef() {
    using K = TIncomeColumnKind;
    return {"T_ROWS",
            {{"KJYWRID", "KJYWRID", K::Int},
             {"NSRID", "NSRID", K::Text},
             {"QSRQ", "QSRQ", K::Date},
             {"SRE", "SRE", K::Money},
             {"NJ", "Part.NJ", K::Money},
             {"GZNX", nullptr, K::Money},
             {"WYID", "WYID", K::Text}},
            {"KJYWRID", "NSRID"},
            {"WYID"},
            TNewRowId::Never};
}

TEST(IncomeSteps, RowStatementsNumberTheirParametersFromTheColumnTable) {
    IPtr<TRow> prototype = New<TRow>();
    TIncomeRowStatements st(RowDef(), *prototype);
    EXPECT_EQ(st.Insert().SQL(), "INSERT INTO T_ROWS (KJYWRID,NSRID,QSRQ,SRE,NJ,GZNX,WYID) VALUES (?1,?2,?3,?4,?5,?6,?7)");
    EXPECT_EQ(st.Update().SQL(), "UPDATE T_ROWS SET QSRQ=?1, SRE=?2, NJ=?3, GZNX=?4 WHERE KJYWRID=?5 AND NSRID=?6");
    EXPECT_EQ(st.Delete().SQL(), "DELETE FROM T_ROWS WHERE WYID=?1");
    EXPECT_EQ(st.ForSaveType("UPDATE"), &st.Update());
    EXPECT_EQ(st.ForSaveType("MERGE"), nullptr);

    IPtr<TRow> row = New<TRow>();
    row->QSRQ = TDate(EncodeDate(2021, 3, 1));
    row->SRE = Currency::FromRaw(12345678);  // 1234.5678
    row->Part->GetObject()->SetPropAsTextByName("NJ", "2.5");
    TParams params;
    st.Insert().Bind(params, *row);
    EXPECT_EQ(params.Values, (std::vector<std::string>{"i:7", "t:N1", "t:2021-03-01", "f:1234.57", "f:2.50", "f:0.00",
                                                       "t:W1"}));
    params.Clear();
    st.Update().Bind(params, *row);
    EXPECT_EQ(params.Values.back(), "t:N1");
    EXPECT_EQ(params.Values.size(), 6u);
}

// A value that only answers its text and number.
class TValue : public TInterfacedObject, public virtual IDBValue {
public:
    KV_INTERFACES(TInterfacedObject, IDBValue)
    explicit TValue(std::string text) : text_(std::move(text)) {}
    bool IsNull() override { return text_ == "NULL"; }
    int AsInteger() override { return int(AsInt64()); }
    int64_t AsInt64() override { return StrToInt64Def(text_, 0); }
    double AsFloat() override { return AsCurrency().ToDouble(); }
    Currency AsCurrency() override {
        Currency c;
        Currency::TryParse(text_, c);
        return c;
    }
    std::string GetAsString() override { return text_; }
    const char* AsPChar() override { return text_.c_str(); }

private:
    std::string text_;
};
TEST(IncomeSteps, AStoredRowIsReadIntoTheColumnsProperties) {
    IPtr<TRow> prototype = New<TRow>();
    TIncomeRowStatements st(RowDef(), *prototype);
    IPtr<TRow> row = New<TRow>();
    auto load = [&](const char* column, const char* text) {
        IPtr<IDBValue> v = IPtr<IDBValue>::Adopt(new TValue(text));
        return st.LoadField(column, v.get(), *row);
    };
    EXPECT_TRUE(load("kjywrid", "12"));
    EXPECT_TRUE(load("SRE", "10.125"));
    EXPECT_TRUE(load("QSRQ", "2021-03-31"));
    EXPECT_TRUE(load("NJ", "3"));
    EXPECT_TRUE(load("NSRID", "NULL"));
    EXPECT_FALSE(load("GZNX", "1"));
    EXPECT_FALSE(load("OTHER", "1"));
    EXPECT_EQ(row->KJYWRID, 12);
    EXPECT_EQ(row->SRE, Currency::FromRaw(101250));
    EXPECT_EQ(IsoDate(row->QSRQ), "2021-03-31");
    EXPECT_EQ(row->Part->GetPropAsTextByName("NJ"), "3.00");
    EXPECT_EQ(row->NSRID, "N1");
}

// A record with a property published read-only.
class TStampedRow : public TBusinessObject {
    KV_BUSINESS_CLASS(TStampedRow, TBusinessObject)
public:
    std::string NSRID = "N1", BZ = "kept";
};
KV_PUBLISH(TStampedRow) {
    p.Prop("NSRID", &TStampedRow::NSRID);
    p.ReadOnly("BZ", &TStampedRow::BZ);
}

TEST(IncomeSteps, AReadOnlyPropertyIsBoundButNeverLoaded) {
    using K = TIncomeColumnKind;
    const TIncomeStatementDef def{
        "T_STAMPED", {{"NSRID", "NSRID", K::Text}, {"BZ", "BZ", K::Text}}, {"NSRID"}, {"NSRID"}, TNewRowId::Never};
    IPtr<TStampedRow> row = New<TStampedRow>();
    TIncomeRowStatements st(def, *row);
    const auto load = [&](const char* column, const char* text) {
        IPtr<IDBValue> v = IPtr<IDBValue>::Adopt(new TValue(text));
        return st.LoadField(column, v.get(), *row);
    };
    EXPECT_FALSE(load("BZ", "stored"));
    EXPECT_FALSE(load("BZ", "NULL")) << "not even a NULL is taken";
    EXPECT_TRUE(load("NSRID", "N2"));
    EXPECT_EQ(row->BZ, "kept");
    EXPECT_EQ(row->NSRID, "N2");
    TParams params;
    st.Insert().Bind(params, *row);
    EXPECT_EQ(params.Values, (std::vector<std::string>{"t:N2", "t:kept"}));
}

}  // namespace
