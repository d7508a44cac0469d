#include <gtest/gtest.h>

#include <cmath>

#include "f_BusinessIntf.h"
#include "f_PropText.h"

using namespace kv;

namespace {

enum class TColor { Red, Green, Blue };
const TEnumInfo& ColorInfo() {
    static const TEnumInfo info{"TColor", {"clRed", "clGreen", "clBlue"}};
    return info;
}

int gAlive = 0;  // living TSub objects

class TSub : public TBusinessObject {
    KV_BUSINESS_CLASS(TSub, TBusinessObject)
public:
    TSub() { ++gAlive; }
    ~TSub() override { --gAlive; }
    std::string Name;
};
KV_PUBLISH(TSub) { p.Prop("Name", &TSub::Name); }

class TX : public TBusinessObject {
    KV_BUSINESS_CLASS(TX, TBusinessObject)
public:
    ~TX() override {
        if (Sub) Sub->Release();
    }
    // Takes over the caller's reference.
    void HoldSub(TSub* s) {
        if (Sub) Sub->Release();
        Sub = s;
    }

    int32_t P = 0;
    bool B = false;
    TDate D;
    TDateTime DT;
    TTime T;
    Currency C;
    double F = 0;
    std::string S;
    TColor E = TColor::Red;
    TSetMask Colors;
    TSub* Sub = nullptr;
    IPtr<IBusinessObject> Link;
    int32_t Fixed = 7;
    int64_t Big = 0;

    std::string GetUpper() const { return upper_; }
    void SetUpper(const std::string& v) { upper_ = UpperCase(v); }
    int32_t GetTwice() const { return P * 2; }

private:
    std::string upper_;
};
KV_PUBLISH(TX) {
    p.Prop("P", &TX::P).Range(0, 100);
    p.Prop("B", &TX::B);
    p.Prop("D", &TX::D);
    p.Prop("DT", &TX::DT);
    p.Prop("T", &TX::T);
    p.Prop("C", &TX::C);
    p.Prop("F", &TX::F);
    p.Prop("S", &TX::S);
    p.Prop("E", &TX::E).Enum(ColorInfo());
    p.Prop("Colors", &TX::Colors).Enum(ColorInfo());
    p.Prop("Sub", &TX::Sub);
    p.Prop("Link", &TX::Link);
    p.ReadOnly("Fixed", &TX::Fixed);
    p.Prop("Big", &TX::Big);
    p.Prop("Upper", &TX::GetUpper, &TX::SetUpper);
    p.Prop("Twice", &TX::GetTwice);
}

class TY : public TX {
    KV_BUSINESS_CLASS(TY, TX)
public:
    std::string Extra;
};
KV_PUBLISH(TY) { p.Prop("Extra", &TY::Extra); }

// Shares some names with TX, with other value kinds and letter case.
class TOther : public TBusinessObject {
    KV_BUSINESS_CLASS(TOther, TBusinessObject)
public:
    ~TOther() override {
        if (Sub) Sub->Release();
    }
    int32_t p = 0;
    std::string S;
    std::string E;
    int32_t F = 0;
    std::string B;
    int32_t Fixed = 0;
    std::string OnlyHere;
    TSub* Sub = nullptr;
    std::string Big = "5";
};
KV_PUBLISH(TOther) {
    p.Prop("p", &TOther::p);
    p.Prop("S", &TOther::S);
    p.Prop("E", &TOther::E);
    p.Prop("F", &TOther::F);
    p.Prop("B", &TOther::B);
    p.Prop("Fixed", &TOther::Fixed);
    p.Prop("OnlyHere", &TOther::OnlyHere);
    p.Prop("Sub", &TOther::Sub);
    p.Prop("Big", &TOther::Big);
}

const std::vector<std::string> kTXNames = {"P", "B",    "D",     "DT",    "T",   "C",     "F",    "S",
                                            "E", "Colors", "Sub", "Link", "Fixed", "Big", "Upper", "Twice"};

std::vector<std::string> Names(IBusinessObject* o) {
    std::vector<std::string> r;
    for (int i = 0; i < o->GetPropCount(); ++i) r.push_back(o->GetPropName(i));
    return r;
}

// ---- property list ---------------------------------------------------------

TEST(BusinessObjectProps, DeclarationOrderAncestorsFirst) {
    auto x = New<TX>();
    EXPECT_EQ(Names(x.get()), kTXNames);

    auto y = New<TY>();
    std::vector<std::string> want = kTXNames;
    want.push_back("Extra");
    EXPECT_EQ(Names(y.get()), want);

    auto base = New<TBusinessObject>();
    EXPECT_EQ(base->GetPropCount(), 0);
}

TEST(BusinessObjectProps, IndexOfIgnoresCaseAndTakesPlainNames) {
    auto y = New<TY>();
    EXPECT_EQ(y->IndexOfProp("P"), 0);
    EXPECT_EQ(y->IndexOfProp("colors"), 9);
    EXPECT_EQ(y->IndexOfProp("EXTRA"), 16);
    EXPECT_EQ(y->IndexOfProp("Nope"), -1);
    EXPECT_EQ(y->IndexOfProp(""), -1);
    EXPECT_EQ(y->IndexOfProp("Sub.Name"), -1);
}

TEST(BusinessObjectProps, KindsByIndexAndByName) {
    const struct {
        const char* name;
        TBusinessPropKind kind;
    } cases[] = {
        {"P", TBusinessPropKind::Integer},      {"B", TBusinessPropKind::Enumeration},
        {"D", TBusinessPropKind::Date},         {"DT", TBusinessPropKind::DateTime},
        {"T", TBusinessPropKind::Time},         {"C", TBusinessPropKind::Currency},
        {"F", TBusinessPropKind::Float},        {"S", TBusinessPropKind::Text},
        {"E", TBusinessPropKind::Enumeration},  {"Colors", TBusinessPropKind::Set},
        {"Sub", TBusinessPropKind::Object},     {"Link", TBusinessPropKind::Interface},
        {"Fixed", TBusinessPropKind::Integer},  {"Big", TBusinessPropKind::Int64},
        {"Upper", TBusinessPropKind::Text},     {"Twice", TBusinessPropKind::Integer},
    };
    auto x = New<TX>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(x->GetPropKind(x->IndexOfProp(c.name)), c.kind);
        EXPECT_EQ(x->GetPropKindByName(LowerCase(c.name)), int(c.kind));
    }
    EXPECT_EQ(x->GetPropKindByName("Nope"), -1);
    EXPECT_EQ(x->GetPropKindByName("Sub.Name"), -1);  // Sub holds nothing
    x->HoldSub(new TSub);
    EXPECT_EQ(x->GetPropKindByName("Sub.Name"), int(TBusinessPropKind::Text));
    EXPECT_EQ(x->GetPropKindByName("Sub.Nope"), -1);
    EXPECT_EQ(x->GetPropKindByName("P.Name"), -1);
}

// ---- text of properties ----------------------------------------------------

struct TTextCase {
    const char* prop;
    const char* text;
    const char* reads;
};

void PrintTo(const TTextCase& c, std::ostream* os) { *os << c.prop << " \"" << c.text << "\""; }

class BusinessObjectText : public testing::TestWithParam<TTextCase> {};

TEST_P(BusinessObjectText, SetThenRead) {
    const TTextCase& c = GetParam();
    auto x = New<TX>();
    x->SetPropAsTextByName(c.prop, c.text);
    EXPECT_EQ(x->GetPropAsTextByName(c.prop), c.reads);
    EXPECT_EQ(x->GetPropAsText(x->IndexOfProp(c.prop)), c.reads);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BusinessObjectText,
    testing::Values(
        TTextCase{"B", "1", "1"}, TTextCase{"B", "true", "1"}, TTextCase{"B", "True", "1"},
        TTextCase{"B", "TRUE", "1"}, TTextCase{"B", "0", "0"}, TTextCase{"B", "FALSE", "0"},
        TTextCase{"B", "false", "0"}, TTextCase{"B", "fAlSe", "0"},
        TTextCase{"D", "20190131", "2019-01-31"}, TTextCase{"D", "2019/1/5", "2019-01-05"},
        TTextCase{"DT", "2019-01-31 08:05:09", "2019-01-31 08:05:09"},
        TTextCase{"DT", "2019-01-31", "2019-01-31 00:00:00"}, TTextCase{"T", "8:05:09", "08:05:09"},
        TTextCase{"F", "1,234.5", "1234.50"}, TTextCase{"F", "", "0.00"}, TTextCase{"F", "  ", "0.00"},
        TTextCase{"F", "￥1,234.567", "1234.57"}, TTextCase{"F", " -2.345 ", "-2.35"},
        TTextCase{"F", "0.004", "0.00"}, TTextCase{"C", "1,234.5", "1234.50"}, TTextCase{"C", "0.56789", "0.57"},
        TTextCase{"C", "-0.005", "-0.01"}, TTextCase{"C", "", "0.00"},
        TTextCase{"P", "12.5", "12"}, TTextCase{"P", "13.5", "14"}, TTextCase{"P", " 42 ", "42"},
        TTextCase{"P", "0", "0"}, TTextCase{"P", "100", "100"}, TTextCase{"P", "1e2", "100"},
        TTextCase{"Big", "-9223372036854775808", "-9223372036854775808"},
        TTextCase{"E", "clBlue", "clBlue"}, TTextCase{"E", "CLGREEN", "clGreen"}, TTextCase{"E", "2", "clBlue"},
        TTextCase{"S", "a,b 中文", "a,b 中文"}, TTextCase{"S", "", ""}, TTextCase{"Upper", "abc", "ABC"}));

TEST(BusinessObjectText, FloatsKeepFourDecimals) {
    auto x = New<TX>();
    x->SetPropAsTextByName("F", "0.56789");
    EXPECT_DOUBLE_EQ(x->F, 0.5679);
    x->SetPropAsTextByName("C", "0.56785");
    EXPECT_EQ(x->C.Raw(), 5679);
    x->SetPropAsTextByName("C", "-0.56785");
    EXPECT_EQ(x->C.Raw(), -5679);
}

TEST(BusinessObjectText, DatePropertiesKeepTheWholeValue) {
    auto x = New<TX>();
    x->SetPropAsTextByName("D", "2019-01-31 12:00:00");
    EXPECT_DOUBLE_EQ(x->D.Value, EncodeDate(2019, 1, 31).Value + 0.5);
    EXPECT_EQ(x->GetPropAsTextByName("D"), "2019-01-31");
    x->SetPropAsTextByName("T", "2019-01-31 12:00:00");
    EXPECT_DOUBLE_EQ(x->T.Value, EncodeDate(2019, 1, 31).Value + 0.5);
    EXPECT_EQ(x->GetPropAsTextByName("T"), "12:00:00");
}

TEST(BusinessObjectText, SetReadsMemberNames) {
    auto x = New<TX>();
    EXPECT_EQ(x->GetPropAsTextByName("Colors"), "");
    x->Colors.Bits = 0b101;
    EXPECT_EQ(x->GetPropAsTextByName("Colors"), "clRed,clBlue");
}

TEST(BusinessObjectText, KindsNotSetFromTextIgnoreTheText) {
    auto x = New<TX>();
    x->Colors.Bits = 0b010;
    auto* sub = new TSub;
    x->HoldSub(sub);
    for (const char* name : {"Colors", "Sub", "Link"}) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(x->SetPropAsTextByName(name, "clRed"));
        EXPECT_NO_THROW(x->SetPropAsTextByName(name, "junk"));
    }
    EXPECT_EQ(x->Colors.Bits, 0b010u);
    EXPECT_EQ(x->Sub, sub);
    EXPECT_FALSE(x->Link);
    EXPECT_EQ(x->GetPropAsTextByName("Sub"), "");
    EXPECT_EQ(x->GetPropAsTextByName("Link"), "");
}

TEST(BusinessObjectText, PropertiesWithoutSetterStayUnchanged) {
    auto x = New<TX>();
    x->P = 21;
    EXPECT_NO_THROW(x->SetPropAsTextByName("Fixed", "9"));
    EXPECT_NO_THROW(x->SetPropAsTextByName("Twice", "abc"));
    EXPECT_EQ(x->Fixed, 7);
    EXPECT_EQ(x->GetPropAsTextByName("Fixed"), "7");
    EXPECT_EQ(x->GetPropAsTextByName("Twice"), "42");
}

TEST(BusinessObjectText, UnknownNamesReadEmptyAndIgnoreWrites) {
    auto x = New<TX>();
    EXPECT_EQ(x->GetPropAsTextByName("Nope"), "");
    EXPECT_NO_THROW(x->SetPropAsTextByName("Nope", "1"));
    EXPECT_EQ(x->GetPropAsTextByName(""), "");
}

// ---- conversion failures ---------------------------------------------------

enum class TFail { Range, Convert };
struct TFailCase {
    const char* prop;
    const char* text;
    TFail kind;
    const char* message;
};

void PrintTo(const TFailCase& c, std::ostream* os) { *os << c.prop << " \"" << c.text << "\""; }

class BusinessObjectSetFails : public testing::TestWithParam<TFailCase> {};

TEST_P(BusinessObjectSetFails, RaisesNamingClassAndPropertyAndKeepsValue) {
    const TFailCase& c = GetParam();
    auto x = New<TX>();
    const std::string prop = c.prop;
    x->SetPropAsTextByName(prop, prop == "E" ? "clGreen" : prop == "T" ? "08:05:09" : prop[0] == 'D' ? "2019-01-31" : "1");
    const std::string before = x->GetPropAsTextByName(c.prop);

    try {
        x->SetPropAsTextByName(c.prop, c.text);
        FAIL() << "no error";
    } catch (const ERangeError& e) {
        EXPECT_EQ(c.kind, TFail::Range);
        EXPECT_EQ(e.Message(), c.message);
    } catch (const EConvertError& e) {
        EXPECT_EQ(c.kind, TFail::Convert);
        EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(x->GetPropAsTextByName(c.prop), before);

    // By index the same failure comes back as a value.
    TPropError err;
    EXPECT_FALSE(x->TrySetPropAsText(x->IndexOfProp(c.prop), c.text, &err));
    EXPECT_EQ(err.Kind, c.kind == TFail::Range ? TPropErrorKind::Range : TPropErrorKind::Convert);
    EXPECT_EQ(err.Message, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BusinessObjectSetFails,
    testing::Values(
        TFailCase{"P", "101", TFail::Range, "给[TX.P]属性赋值异常，[101]数据过大或者过小。"},
        TFailCase{"P", "-1", TFail::Range, "给[TX.P]属性赋值异常，[-1]数据过大或者过小。"},
        TFailCase{"P", "100.6", TFail::Range, "给[TX.P]属性赋值异常，[100.6]数据过大或者过小。"},
        TFailCase{"P", "abc", TFail::Convert, "给[TX.P]属性赋值异常，[abc]不是正确的整型数据格式。"},
        TFailCase{"P", "", TFail::Convert, "给[TX.P]属性赋值异常，[]不是正确的整型数据格式。"},
        TFailCase{"P", "1,000", TFail::Convert, "给[TX.P]属性赋值异常，[1,000]不是正确的整型数据格式。"},
        TFailCase{"Big", "1e30", TFail::Range, "给[TX.Big]属性赋值异常，[1e30]数据过大或者过小。"},
        TFailCase{"Big", "12x", TFail::Convert, "给[TX.Big]属性赋值异常，[12x]不是正确的整型数据格式。"},
        TFailCase{"B", "2", TFail::Range, "给[TX.B]属性赋值异常，[2]数据过大或者过小。"},
        TFailCase{"B", "yes", TFail::Convert, "给[TX.B]属性赋值异常，[yes]不是正确的布尔数据格式。"},
        TFailCase{"E", "clPink", TFail::Range, "给[TX.E]属性赋值异常，[clPink]数据过大或者过小。"},
        TFailCase{"E", "3", TFail::Range, "给[TX.E]属性赋值异常，[3]数据过大或者过小。"},
        TFailCase{"F", "12a", TFail::Convert, "给[TX.F]属性赋值异常，[12a]不是正确的金额数据格式。"},
        TFailCase{"C", "1.2.3", TFail::Convert, "给[TX.C]属性赋值异常，[1.2.3]不是正确的金额数据格式。"},
        TFailCase{"D", "2019-13-01", TFail::Convert, "给[TX.D]属性赋值异常，[2019-13-01]不是正确的日期数据格式。"},
        TFailCase{"DT", "abc", TFail::Convert, "给[TX.DT]属性赋值异常，[abc]不是正确的日期/时间数据格式。"},
        TFailCase{"T", "25:00", TFail::Convert, "给[TX.T]属性赋值异常，[25:00]不是正确的时间数据格式。"}));

TEST(BusinessObjectSetFails, MessageNamesTheObjectsOwnClass) {
    auto y = New<TY>();
    try {
        y->SetPropAsTextByName("P", "101");
        FAIL() << "no error";
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.Message(), "给[TY.P]属性赋值异常，[101]数据过大或者过小。");
    }
}

// ---- dotted paths ----------------------------------------------------------

TEST(BusinessObjectPath, SubNameReadsAndWritesTheHeldRecord) {
    auto x = New<TX>();
    auto* sub = new TSub;
    x->HoldSub(sub);
    x->SetPropAsTextByName("Sub.Name", "张三");
    EXPECT_EQ(sub->Name, "张三");
    EXPECT_EQ(x->GetPropAsTextByName("sub.NAME"), "张三");
    EXPECT_TRUE(x->HasProp("Sub.Name"));
    EXPECT_EQ(sub->GetRefCount(), 1);  // the lookups keep no reference
}

TEST(BusinessObjectPath, HeadHoldingNothingReadsEmptyAndIgnoresWrites) {
    auto x = New<TX>();
    EXPECT_EQ(x->GetPropAsTextByName("Sub.Name"), "");
    EXPECT_NO_THROW(x->SetPropAsTextByName("Sub.Name", "x"));
    EXPECT_EQ(x->GetPropAsTextByName("Link.Name"), "");
    EXPECT_FALSE(x->HasProp("Sub.Name"));
}

TEST(BusinessObjectPath, InterfaceHeadAndLongerPaths) {
    auto outer = New<TX>();
    auto inner = New<TX>();
    inner->HoldSub(new TSub);
    outer->Link = inner.get();

    outer->SetPropAsTextByName("Link.Sub.Name", "李四");
    outer->SetPropAsTextByName("Link.P", "55");
    EXPECT_EQ(inner->Sub->Name, "李四");
    EXPECT_EQ(inner->P, 55);
    EXPECT_EQ(outer->GetPropAsTextByName("Link.Sub.Name"), "李四");
    EXPECT_EQ(outer->GetPropKindByName("Link.Sub.Name"), int(TBusinessPropKind::Text));
    EXPECT_THROW(outer->SetPropAsTextByName("Link.P", "101"), ERangeError);
}

TEST(BusinessObjectPath, HasProp) {
    auto x = New<TX>();
    x->HoldSub(new TSub);
    const struct {
        const char* name;
        bool has;
    } cases[] = {
        {"P", true},          {"p", true},        {"", false},         {"Nope", false},
        {"Sub.Name", true},   {"Sub.Nope", false}, {"Sub.", false},    {"P.Name", false},
        {"Nope.Name", false}, {"Link.Name", false},
    };
    for (const auto& c : cases) EXPECT_EQ(x->HasProp(c.name), c.has) << c.name;
}

// Parts held three ways: a field of a counted reference to a record of this
// module's own class, the same field read-only, and one made on request.
class TParts : public TBusinessObject {
    KV_BUSINESS_CLASS(TParts, TBusinessObject)
public:
    IPtr<TSub> Kept = New<TSub>();
    IPtr<TSub> Fixed = New<TSub>();
    IPtr<TSub> Made() const { return Kept; }
};
KV_PUBLISH(TParts) {
    p.Prop("Kept", &TParts::Kept);
    p.ReadOnly("Fixed", &TParts::Fixed);
    p.Prop("Made", &TParts::Made);
}
class TMoreParts : public TParts {
    KV_BUSINESS_CLASS(TMoreParts, TParts)
};
KV_PUBLISH(TMoreParts) {}

// A part kept in a field is the object GetIntf gives, read without a
// reference of its own (an inherited property too); one made on request, a
// foreign interface or no part at all is not looked into.
TEST(BusinessObjectPath, APartAFieldKeepsIsReadWithoutAReference) {
    auto parts = New<TMoreParts>();
    const TPropTable& table = parts->Props();
    auto peek = [&](const char* name) { return table.Props[size_t(table.IndexOf(name))].Access->PeekObj(parts.get()); };
    const int kept = parts->Kept->GetRefCount();
    EXPECT_EQ(peek("Kept"), parts->Kept.get());
    EXPECT_EQ(peek("Fixed"), parts->Fixed.get());
    EXPECT_EQ(parts->Kept->GetRefCount(), kept);
    EXPECT_EQ(table.Props[size_t(table.IndexOf("Kept"))].Access->GetIntf(parts.get())->GetObject(), peek("Kept"));
    EXPECT_EQ(peek("Made"), nullptr) << "made on request: the caller takes GetIntf";
    parts->Kept = nullptr;
    EXPECT_EQ(peek("Kept"), nullptr);

    auto x = New<TX>();
    x->Link = New<TSub>().get();
    x->HoldSub(new TSub);
    for (const char* name : {"Link", "Sub", "S"})
        EXPECT_EQ(x->Props().Props[size_t(x->IndexOfProp(name))].Access->PeekObj(x.get()), nullptr) << name;
}

// A part made when first asked for, beside one kept in a plain field; its
// class counts its own objects (its empty part lives as long as the process).
int gPartsAlive = 0;
class TLazySub : public TBusinessObject {
    KV_BUSINESS_CLASS(TLazySub, TBusinessObject)
public:
    TLazySub() { ++gPartsAlive; }
    ~TLazySub() override { --gPartsAlive; }
    std::string Name;
};
KV_PUBLISH(TLazySub) { p.Prop("Name", &TLazySub::Name); }
class TLazyParts : public TBusinessObject {
    KV_BUSINESS_CLASS(TLazyParts, TBusinessObject)
public:
    TPartField<TLazySub> Lazy;
    IPtr<TSub> Kept = New<TSub>();
};
KV_PUBLISH(TLazyParts) {
    p.ReadOnly("Lazy", &TLazyParts::Lazy);
    p.Prop("Kept", &TLazyParts::Kept);
}
class TMoreLazyParts : public TLazyParts {
    KV_BUSINESS_CLASS(TMoreLazyParts, TLazyParts)
};
KV_PUBLISH(TMoreLazyParts) {}

// Until it is asked for by reference or written, a part not made reads as
// the empty part everywhere a reader looks (in place, by name, its kind)
// and nothing is made; the property is of kind Interface like a kept one,
// read-only, and an inherited table answers the same. Made, the part is
// the owner's for good and the empty part stays empty.
TEST(BusinessObjectPath, APartNotMadeReadsAsTheEmptyPartUntilItIsAskedFor) {
    TNewPart<TLazySub>::Part();  // made once for the process
    auto parts = New<TMoreLazyParts>();
    const int alive = gPartsAlive;
    const TPropTable& table = parts->Props();
    const TPropInfo& lazy = table.Props[size_t(table.IndexOf("Lazy"))];
    const TPropInfo& kept = table.Props[size_t(table.IndexOf("Kept"))];
    EXPECT_EQ(parts->GetPropKind(table.IndexOf("Lazy")), TBusinessPropKind::Interface);
    EXPECT_EQ(lazy.Kind, kept.Kind);
    EXPECT_EQ(lazy.TypeName, kept.TypeName);
    EXPECT_FALSE(lazy.Access->CanWrite());
    EXPECT_FALSE(kept.Access->Absent(parts.get()));

    EXPECT_TRUE(lazy.Access->Absent(parts.get()));
    EXPECT_EQ(lazy.Access->PeekObj(parts.get()), &TNewPart<TLazySub>::Part());
    EXPECT_EQ(parts->GetPropAsTextByName("Lazy.Name"), "");
    EXPECT_TRUE(parts->HasProp("Lazy.Name"));
    EXPECT_FALSE(parts->HasProp("Lazy.Nope"));
    EXPECT_EQ(parts->GetPropKindByName("Lazy.Name"), int(TBusinessPropKind::Text));
    EXPECT_EQ(&parts->Lazy.Read(), &TNewPart<TLazySub>::Part());
    EXPECT_FALSE(parts->Lazy.Made());
    EXPECT_EQ(gPartsAlive, alive) << "no reader made the part";

    parts->SetPropAsTextByName("Lazy.Name", "张三");
    ASSERT_TRUE(parts->Lazy.Made());
    EXPECT_EQ(gPartsAlive, alive + 1);
    EXPECT_FALSE(lazy.Access->Absent(parts.get()));
    EXPECT_EQ(lazy.Access->PeekObj(parts.get()), parts->Lazy.Get().get());
    EXPECT_EQ(lazy.Access->GetIntf(parts.get())->GetObject(), parts->Lazy.Get().get());
    EXPECT_EQ(parts->GetPropAsTextByName("Lazy.Name"), "张三");
    EXPECT_EQ(TNewPart<TLazySub>::Part().Name, "");

    auto other = New<TLazyParts>();
    IPtr<IBusinessObject> asked = other->Props().Props[0].Access->GetIntf(other.get());
    ASSERT_TRUE(asked);
    EXPECT_TRUE(other->Lazy.Made()) << "a reference may write: the part is made";
    EXPECT_EQ(asked->GetObject(), &other->Lazy.Edit());
    EXPECT_NE(asked->GetObject(), &TNewPart<TLazySub>::Part());
    other.reset();
    EXPECT_EQ(asked->GetPropAsTextByName("Name"), "") << "the reference outlives the owner";
}

// A property found once for its class gives the text GetPropAsText gives,
// fields read in place and getters alike, after the values change.
TEST(BusinessObjectText, ThePropertysTextFoundOnceIsGetPropAsText) {
    auto y = New<TY>();
    auto same = [&](const char* when) {
        for (int i = 0; i < y->GetPropCount(); ++i)
            EXPECT_EQ(PropValueText(*y, y->Props().Props[size_t(i)]), y->GetPropAsText(i))
                << when << " " << y->GetPropName(i);
    };
    same("new");
    y->P = 42, y->B = true, y->D = TDate(44256.0), y->DT = TDateTime(44256.5), y->T = TTime(0.25);
    y->C = Currency::FromRaw(-123456789), y->F = 2.5, y->S = "一段较长的文字，超过短串", y->E = TColor::Blue;
    y->Colors.Bits = 5, y->Big = -9000000000LL, y->Extra = "x";
    y->SetUpper("abc");
    same("changed");
    EXPECT_EQ(PropValueText(*y, y->Props().Props[size_t(y->IndexOfProp("C"))]), "-12345.68");
    EXPECT_EQ(PropValueText(*y, y->Props().Props[size_t(y->IndexOfProp("Twice"))]), "84");
}

// The writer chosen once for a property writes each kind's own text: the
// inherited properties (the derived class borrows their accessors) and its
// own, fields and getters, edge values of every kind.
TEST(BusinessObjectText, EachKindsWriterChosenOnceWritesItsText) {
    auto y = New<TY>();
    y->P = 42, y->B = true, y->D = TDate(44256.0), y->DT = TDateTime(44256.5), y->T = TTime(0.25);
    y->C = Currency::FromRaw(-49), y->F = -2.5, y->E = TColor(7), y->Colors.Bits = 5;
    y->Big = INT64_MIN, y->Extra = "一段较长的文字，超过短串";
    y->SetUpper("abc");
    const struct {
        const char* prop;
        const char* text;
    } cases[] = {
        {"P", "42"},          {"B", "1"},      {"D", "2021-03-01"},
        {"DT", "2021-03-01 12:00:00"}, {"T", "06:00:00"}, {"C", "0.00"},
        {"F", "-2.50"},       {"S", ""},       {"E", "7"},
        {"Colors", "clRed,clBlue"}, {"Sub", ""}, {"Link", ""},
        {"Fixed", "7"},       {"Big", "-9223372036854775808"}, {"Upper", "ABC"},
        {"Twice", "84"},      {"Extra", "一段较长的文字，超过短串"},
    };
    for (const auto& c : cases) {
        const TPropInfo& prop = y->Props().Props[size_t(y->IndexOfProp(c.prop))];
        EXPECT_EQ(PropTextOf(prop)(*y, prop), c.text) << c.prop;
        EXPECT_EQ(y->GetPropAsTextByName(c.prop), c.text) << c.prop;
    }
    y->B = false, y->E = TColor::Blue, y->C = Currency::FromRaw(-50);
    y->D = TDate(-700000.0), y->DT = TDateTime(3000000.0);
    const struct {
        const char* prop;
        const char* text;
    } changed[] = {{"B", "0"}, {"E", "clBlue"}, {"C", "-0.01"}, {"D", "-017-06-18"}, {"DT", "10113-09-19 00:00:00"}};
    for (const auto& c : changed) {
        const TPropInfo& prop = y->Props().Props[size_t(y->IndexOfProp(c.prop))];
        EXPECT_EQ(PropTextOf(prop)(*y, prop), c.text) << c.prop;
        EXPECT_EQ(y->GetPropAsTextByName(c.prop), c.text) << c.prop;
    }
}

// ---- clearing and copying --------------------------------------------------

TEST(BusinessObjectClear, NewObjectHoldsTheZeroDate) {
    auto x = New<TX>();
    EXPECT_EQ(x->GetPropAsTextByName("DT"), "1899-12-30 00:00:00");
}

TEST(BusinessObjectClear, ResetsWritablePropertiesByKind) {
    auto x = New<TX>();
    auto* sub = new TSub;
    x->HoldSub(sub);
    const struct {
        const char* prop;
        const char* text;
    } set[] = {
        {"P", "5"},   {"B", "1"}, {"D", "2019-01-31"}, {"DT", "2019-01-31 08:05:09"}, {"T", "08:05:09"},
        {"C", "1.5"}, {"F", "2.5"}, {"S", "x"},        {"E", "clBlue"},             {"Big", "9"},
        {"Upper", "u"},
    };
    for (const auto& s : set) x->SetPropAsTextByName(s.prop, s.text);
    x->Colors.Bits = 0b11;

    x->ClearValues();

    const struct {
        const char* prop;
        const char* reads;
    } want[] = {
        {"P", "0"},       {"B", "0"},        {"D", "0100-01-01"}, {"DT", "0100-01-01 00:00:00"},
        {"T", "00:00:00"}, {"C", "0.00"},    {"F", "0.00"},       {"S", ""},
        {"E", "clBlue"},  {"Colors", ""},    {"Fixed", "7"},      {"Big", "0"},
        {"Upper", ""},
    };
    for (const auto& w : want) EXPECT_EQ(x->GetPropAsTextByName(w.prop), w.reads) << w.prop;
    EXPECT_DOUBLE_EQ(x->DT.Value, -657434.0);
    EXPECT_EQ(x->Sub, sub);
}

TEST(BusinessObjectAssign, CopiesOnlyPropertiesBothPublish) {
    auto src = New<TOther>();
    src->p = 42;
    src->S = "text";
    src->E = "clBlue";
    src->F = 3;
    src->B = "TRUE";
    src->Fixed = 99;
    src->OnlyHere = "x";
    src->Big = "123";
    src->Sub = new TSub;
    src->Sub->Name = "from other";

    auto dst = New<TX>();
    dst->SetPropAsTextByName("DT", "2019-01-31 08:05:09");
    dst->C = Currency(8);
    auto* keep = new TSub;
    dst->HoldSub(keep);

    dst->AssignFrom(src.get());

    EXPECT_EQ(dst->P, 42);
    EXPECT_EQ(dst->S, "text");
    EXPECT_EQ(dst->E, TColor::Blue);
    EXPECT_DOUBLE_EQ(dst->F, 3.0);
    EXPECT_TRUE(dst->B);
    EXPECT_EQ(dst->Big, 123);
    EXPECT_EQ(dst->Fixed, 7);  // read-only here
    EXPECT_EQ(dst->Sub, keep);  // object properties are not copied
    EXPECT_EQ(dst->GetPropAsTextByName("DT"), "2019-01-31 08:05:09");
    EXPECT_EQ(dst->C, Currency(8));
}

TEST(BusinessObjectAssign, EnumerationsAndDatesTravelAsText) {
    auto src = New<TX>();
    src->SetPropAsTextByName("E", "clGreen");
    src->SetPropAsTextByName("B", "1");
    src->SetPropAsTextByName("F", "2.5");
    auto dst = New<TOther>();
    dst->AssignFrom(src.get());
    EXPECT_EQ(dst->E, "clGreen");
    EXPECT_EQ(dst->B, "True");
    EXPECT_EQ(dst->F, 2);  // 2.5 rounds to the even neighbour
}

TEST(BusinessObjectAssign, SameClassCopiesEveryWritableValue) {
    auto src = New<TY>();
    src->SetPropAsTextByName("P", "9");
    src->SetPropAsTextByName("C", "12.3456");
    src->SetPropAsTextByName("D", "2019-01-31");
    src->SetPropAsTextByName("T", "08:05:09");
    src->Colors.Bits = 0b110;
    src->SetPropAsTextByName("Upper", "abc");
    src->Extra = "e";
    auto dst = New<TY>();
    dst->AssignFrom(src.get());
    for (int i = 0; i < src->GetPropCount(); ++i)
        EXPECT_EQ(dst->GetPropAsText(i), src->GetPropAsText(i)) << src->GetPropName(i);
    EXPECT_EQ(dst->C.Raw(), 123456);
}

TEST(BusinessObjectAssign, ConversionFailurePropagates) {
    auto src = New<TOther>();
    src->Big = "abc";
    auto dst = New<TX>();
    EXPECT_THROW(dst->AssignFrom(src.get()), Exception);
}

// ---- reference counting ----------------------------------------------------

TEST(BusinessObjectRefCount, LastReleaseDestroys) {
    ASSERT_EQ(gAlive, 0);
    IPtr<TSub> a = New<TSub>();
    EXPECT_EQ(a->GetRefCount(), 1);
    IPtr<IBusinessObject> b = Supports<IBusinessObject>(a);
    EXPECT_EQ(a->GetRefCount(), 2);
    EXPECT_EQ(b->GetObject(), a.get());
    a.reset();
    EXPECT_EQ(gAlive, 1);
    EXPECT_EQ(b->AddRef(), 2);
    EXPECT_EQ(b->Release(), 1);
    b.reset();
    EXPECT_EQ(gAlive, 0);
}

TEST(BusinessObjectRefCount, TracingDoesNotChangeCounting) {
    auto* s = new TSub;
    s->SetRefCountTrace(true);
    EXPECT_EQ(s->AddRef(), 2);
    EXPECT_EQ(s->Release(), 1);
    EXPECT_EQ(s->Release(), 0);
    EXPECT_EQ(gAlive, 0);
}

TEST(BusinessObjectRefCount, QueryInterface) {
    auto x = New<TX>();
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(x->QueryInterface(TGUID("{01234567-89AB-CDEF-0123-456789ABCDEF}"), &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(x->QueryInterface(IInterface::IID, &out), S_OK);
    EXPECT_EQ(out, static_cast<IInterface*>(x.get()));
    EXPECT_EQ(x->GetRefCount(), 2);
    static_cast<IInterface*>(out)->Release();
}

TEST(BusinessObjectRefCount, ObjectTagIsKept) {
    auto x = New<TX>();
    EXPECT_EQ(x->GetObjectTag(), "");
    x->SetObjectTag("行1");
    EXPECT_EQ(x->GetObjectTag(), "行1");
    x->SetObjectTag("行2");
    EXPECT_EQ(x->GetObjectTag(), "行2");
    x->SetObjectTag("");
    EXPECT_EQ(x->GetObjectTag(), "");
    x->SetObjectTag("行3");
    EXPECT_EQ(x->GetObjectTag(), "行3");
}

// Tags are held apart from the objects: each object reads its own, and an
// object made where a tagged one was freed carries none.
TEST(BusinessObjectRefCount, ObjectTagsAreEachObjectsOwnAndGoWithIt) {
    auto a = New<TX>(), b = New<TX>();
    a->SetObjectTag("甲");
    b->SetObjectTag("乙");
    EXPECT_EQ(a->GetObjectTag(), "甲");
    EXPECT_EQ(b->GetObjectTag(), "乙");
    b->SetObjectTag("");
    EXPECT_EQ(a->GetObjectTag(), "甲");
    for (int i = 0; i < 100; ++i) {
        auto tagged = New<TX>();
        tagged->SetObjectTag("行" + std::to_string(i));
        tagged = nullptr;
        EXPECT_EQ(New<TX>()->GetObjectTag(), "") << i;
    }
    EXPECT_EQ(a->GetObjectTag(), "甲");
}

}  // namespace
