// Cell values by property name over the property table of a record.
#include <gtest/gtest.h>

#include <vector>

#include "f_PropValue.h"

namespace kv::test {
namespace {

class TRow : public TBusinessObject {
    KV_BUSINESS_CLASS(TRow, TBusinessObject)
public:
    int32_t Count = 5;
    bool Flag = false;
    double Rate = 0;
    Currency Amount;
    std::string Name;
    TDate Day;
    TDateTime Stamp;
    int32_t Fixed = 7;
};
KV_PUBLISH(TRow) {
    p.Prop("Count", &TRow::Count);
    p.Prop("Flag", &TRow::Flag);
    p.Prop("Rate", &TRow::Rate);
    p.Prop("Amount", &TRow::Amount);
    p.Prop("Name", &TRow::Name);
    p.Prop("Day", &TRow::Day);
    p.Prop("Stamp", &TRow::Stamp);
    p.ReadOnly("Fixed", &TRow::Fixed);
}

// Another class whose properties of the same names stand at other places.
class TPropValueOtherRow : public TBusinessObject {
    KV_BUSINESS_CLASS(TPropValueOtherRow, TBusinessObject)
public:
    std::string Name = "其他";
    Currency Amount = Currency(3);
    int32_t Count = 9;
};
KV_PUBLISH(TPropValueOtherRow) {
    p.Prop("Name", &TPropValueOtherRow::Name);
    p.Prop("Amount", &TPropValueOtherRow::Amount);
    p.Prop("Count", &TPropValueOtherRow::Count);
}

TVariant Text(const std::string& s) {
    TVariant v;
    v.VType = TVariant::Type::Str;
    v.S = s;
    return v;
}

class PropValue : public ::testing::Test {
protected:
    IPtr<IPropValueObject> values = New<TPropValueObject>();
    IPtr<TRow> row = New<TRow>();

    // A value of every kind the reader converts.
    void FillRow() {
        row->Flag = true;
        row->Rate = 0.25;
        row->Amount = Currency::FromDouble(12.34);
        row->Name = "张三";
        row->Day = TDate(TDateTime(45000.75));
        row->Stamp = TDateTime(45000.75);
    }
};

TEST_F(PropValue, TheValueOfEachKind) {
    FillRow();
    EXPECT_EQ(values->GetValue(row.get(), "count").VType, TVariant::Type::Int) << "letter case ignored";
    EXPECT_EQ(values->GetValue(row.get(), "Count").I, 5);
    EXPECT_EQ(values->GetValue(row.get(), "Flag").I, 1);
    EXPECT_DOUBLE_EQ(values->GetValue(row.get(), "Rate").D, 0.25);
    const TVariant amount = values->GetValue(row.get(), "Amount");
    EXPECT_EQ(amount.VType, TVariant::Type::Curr);
    EXPECT_EQ(amount.C, Currency::FromDouble(12.34));
    EXPECT_EQ(values->GetValue(row.get(), "Name").S, "张三");
    const TVariant day = values->GetValue(row.get(), "Day");
    EXPECT_EQ(day.VType, TVariant::Type::Float) << "a date gives a number";
    EXPECT_DOUBLE_EQ(day.D, 45000) << "without its time";
    const TVariant stamp = values->GetValue(row.get(), "Stamp");
    EXPECT_EQ(stamp.VType, TVariant::Type::Date);
    EXPECT_DOUBLE_EQ(stamp.D, 45000.75);
}

TEST_F(PropValue, AnUnknownNameOrItemIsNull) {
    EXPECT_EQ(values->GetValue(row.get(), "Missing").VType, TVariant::Type::Empty);
    EXPECT_EQ(values->GetValue(nullptr, "Count").VType, TVariant::Type::Empty);
}

TEST_F(PropValue, ReadsInTurnFromRowsOfTwoClassesFindEachClasssProperty) {
    // The reader keeps the property it last found: rows of another class,
    // another name or another case must not take it.
    IPtr<TPropValueOtherRow> other = New<TPropValueOtherRow>();
    row->Name = "张三";
    row->Amount = Currency(1);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(values->GetValue(row.get(), "Count").I, 5);
        EXPECT_EQ(values->GetValue(other.get(), "Count").I, 9);
        EXPECT_EQ(values->GetValue(other.get(), "COUNT").I, 9);
        EXPECT_EQ(values->GetValue(other.get(), "Name").S, "其他");
        EXPECT_EQ(values->GetValue(row.get(), "Name").S, "张三");
        EXPECT_EQ(values->GetValue(row.get(), "Amount").C, Currency(1));
        EXPECT_EQ(values->GetValue(other.get(), "Amount").C, Currency(3));
        EXPECT_EQ(values->GetValue(other.get(), "Rate").VType, TVariant::Type::Empty) << "a name only the first has";
        EXPECT_DOUBLE_EQ(values->GetValue(row.get(), "Rate").D, 0);
        values->SetValue(other.get(), "Count", Text("11"));
        values->SetValue(row.get(), "Count", Text("6"));
        EXPECT_EQ(other->Count, 11);
        EXPECT_EQ(row->Count, 6);
        other->Count = 9;
        row->Count = 5;
    }
}

TEST_F(PropValue, ManyNamesReadInTurnAndOutOfTurnEachGiveTheirOwnProperty) {
    // More names than the reader keeps places for, in every letter case and
    // some that the class lacks, read in a cycle and then scattered, each
    // against what a fresh reader (no place kept) gives.
    row->Rate = 0.5;
    row->Amount = Currency::FromDouble(4.25);
    row->Name = "李四";
    const std::vector<std::string> names = {"Count", "COUNT", "count", "Rate",  "RATE",  "rate",  "Amount",
                                            "AMOUNT", "amount", "Name",  "NAME",  "name",  "Fixed", "FIXED",
                                            "Flag",  "FLAG",  "None1", "None2", "None3", "None4"};
    const auto expected = [&](size_t i) { return New<TPropValueObject>()->GetValue(row.get(), names[i]).ToText(); };
    EXPECT_EQ(expected(0), "5");
    EXPECT_EQ(expected(9), "李四");
    EXPECT_EQ(expected(16), "");
    const auto read = [&](size_t i) { return values->GetValue(row.get(), names[i]).ToText(); };
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(read(i), expected(i)) << names[i];
    for (size_t k = 0; k < 5 * names.size(); ++k) {
        const size_t i = (k * 7 + k / 3) % names.size();
        EXPECT_EQ(read(i), expected(i)) << names[i] << " at " << k;
    }
}

// Every field of a value, so that a row reader's value is GetValue's whole.
std::string Whole(const TVariant& v) {
    return std::to_string(int(v.VType)) + "|" + std::to_string(v.I) + "|" + std::to_string(v.D) + "|" +
           std::to_string(v.C.Raw()) + "|" + v.S + "|" + std::to_string(v.B);
}

TEST_F(PropValue, ARowReaderGivesWhatGetValueGivesForRowsOfTwoClassesNoneAndMissingNames) {
    // A footer's walk reads the same names of row after row: the reader
    // finds them once a class, so rows of another class in between, a nil
    // row and names a class lacks must each still read as GetValue reads.
    IPtr<TPropValueOtherRow> other = New<TPropValueOtherRow>();
    FillRow();
    const std::vector<std::string> names = {"Count", "flag", "Rate", "AMOUNT", "Name", "Day",
                                            "Stamp", "Fixed", "Missing", "Amount", "Name"};
    const std::vector<IBusinessObject*> items = {row.get(), row.get(), other.get(), nullptr, row.get(),
                                                 other.get(), other.get(), row.get()};
    std::unique_ptr<TPropRowReader> reader = values->RowReader(names);
    std::vector<TVariant> read(names.size());
    for (size_t r = 0; r < items.size(); ++r) {
        for (TVariant& v : read) v = Text("left from the row before");
        reader->Read(items[r], read.data());
        for (size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(Whole(read[i]), Whole(New<TPropValueObject>()->GetValue(items[r], names[i])))
                << names[i] << " of row " << r;
    }
    EXPECT_EQ(read[3].C, Currency::FromDouble(12.34));
    EXPECT_EQ(read[4].S, "张三");
}

// A reader of its own (here one that counts) is asked value by value.
class TCountingValues : public TPropValueObject {
public:
    std::vector<std::string> Asked;
    TVariant GetValue(IBusinessObject* item, const std::string& name) override {
        Asked.push_back(name);
        return TPropValueObject::GetValue(item, name);
    }
};

TEST_F(PropValue, ARowReaderOfAReaderWithItsOwnGetValueAsksItForEachValue) {
    auto counting = IPtr<TCountingValues>::Adopt(new TCountingValues);
    row->Count = 8;
    std::vector<TVariant> read(2);
    counting->RowReader({"Count", "Name"})->Read(row.get(), read.data());
    EXPECT_EQ(counting->Asked, (std::vector<std::string>{"Count", "Name"}));
    EXPECT_EQ(read[0].I, 8);
}

TEST_F(PropValue, SetValueConverts) {
    values->SetValue(row.get(), "Count", Text(""));
    EXPECT_EQ(row->Count, 0) << "an empty text on an integer stores 0";
    values->SetValue(row.get(), "Count", Text("42"));
    EXPECT_EQ(row->Count, 42);
    values->SetValue(row.get(), "Rate", TVariant{});
    EXPECT_EQ(row->Rate, 0);
    values->SetValue(row.get(), "Rate", Text("1.5"));
    EXPECT_DOUBLE_EQ(row->Rate, 1.5);
    values->SetValue(row.get(), "Amount", Text("99.995"));
    EXPECT_EQ(row->Amount, Currency::FromDouble(99.995));
    values->SetValue(row.get(), "Name", Text("李四"));
    EXPECT_EQ(row->Name, "李四");
    TVariant yes;
    yes.VType = TVariant::Type::Bool;
    yes.B = true;
    values->SetValue(row.get(), "Flag", yes);
    EXPECT_TRUE(row->Flag);
}

TEST_F(PropValue, MissingAndReadOnlyPropertiesAreLeft) {
    values->SetValue(row.get(), "Missing", Text("1"));
    values->SetValue(row.get(), "Fixed", Text("1"));
    EXPECT_EQ(row->Fixed, 7);
}

TEST_F(PropValue, AValueThatDoesNotConvertIsRaised) {
    TPropError error;
    EXPECT_FALSE(values->TrySetValue(row.get(), "Count", Text("abc"), &error));
    EXPECT_EQ(error.Kind, TPropErrorKind::Convert);
    EXPECT_EQ(row->Count, 5);
    EXPECT_ANY_THROW(values->SetValue(row.get(), "Rate", Text("x")));
}

}  // namespace
}  // namespace kv::test
