// TBusinessObject: reference counting and generic access to the published
// properties by index and by dotted name.
#include <cmath>
#include <mutex>

#include "f_BusinessIntf.h"
#include "f_PropText.h"

namespace kv {

const TEnumInfo& BooleanEnumInfo() {
    static const TEnumInfo info{"Boolean", {"False", "True"}};
    return info;
}

void RaisePropError(const TPropError& e) {
    switch (e.Kind) {
        case TPropErrorKind::Range:
            throw ERangeError(e.Message);
        case TPropErrorKind::Convert:
            throw EConvertError(e.Message);
        default:
            throw Exception(e.Message);
    }
}

std::string TVariant::ToText() const {
    switch (VType) {
        case Type::Int:
            return IntToStr(I);
        case Type::Float:
            return Format("%g", {D});
        case Type::Curr:
            return C.ToShortString();
        case Type::Date: {
            const TDateTime dt(D);
            return FormatDateTime(dt.Value == std::trunc(dt.Value) ? "yyyy-mm-dd" : "yyyy-mm-dd hh:nn:ss", dt);
        }
        case Type::Str:
            return S;
        case Type::Bool:
            return B ? "True" : "False";
        default:
            return {};
    }
}

// ---- property table -------------------------------------------------------

int TPropTable::IndexOf(const std::string& name) const {
    // Every read of a property by name passes here: the key is upper-cased
    // into a kept buffer rather than a new string a look-up.
    thread_local std::string upper;
    upper.assign(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    auto it = byUpperName_.find(upper);
    return it == byUpperName_.end() ? -1 : it->second;
}

void TPropTable::Finish() {
    byUpperName_.clear();
    for (size_t i = 0; i < Props.size(); ++i) byUpperName_.emplace(UpperCase(Props[i].Name), int(i));
}

namespace detail {

TBusinessPropKind CoarseKind(const TPropInfo& p) {
    switch (p.Kind) {
        case TTypeKind::Integer:
            return TBusinessPropKind::Integer;
        case TTypeKind::Int64:
            return TBusinessPropKind::Int64;
        case TTypeKind::Char:
        case TTypeKind::String:
        case TTypeKind::WChar:
        case TTypeKind::WString:
            return TBusinessPropKind::Text;
        case TTypeKind::Float:
            if (SameText(p.TypeName, "Currency")) return TBusinessPropKind::Currency;
            if (SameText(p.TypeName, "TDate")) return TBusinessPropKind::Date;
            if (SameText(p.TypeName, "TTime")) return TBusinessPropKind::Time;
            if (SameText(p.TypeName, "TDateTime")) return TBusinessPropKind::DateTime;
            return TBusinessPropKind::Float;
        case TTypeKind::Enumeration:
            return TBusinessPropKind::Enumeration;
        case TTypeKind::Set:
            return TBusinessPropKind::Set;
        case TTypeKind::Class:
            return TBusinessPropKind::Object;
        case TTypeKind::Method:
            return TBusinessPropKind::Method;
        case TTypeKind::Array:
            return TBusinessPropKind::Array;
        case TTypeKind::Variant:
            return TBusinessPropKind::Variant;
        case TTypeKind::Record:
            return TBusinessPropKind::Record;
        case TTypeKind::Interface:
            return TBusinessPropKind::Interface;
        case TTypeKind::DynArray:
            return TBusinessPropKind::DynArray;
        default:
            return TBusinessPropKind::Unknown;
    }
}

}  // namespace detail

// ---- reference counting ---------------------------------------------------

namespace {

// The tags of the objects that carry one, by object.
struct TObjectTags {
    std::mutex Lock;
    std::unordered_map<const TBusinessObject*, std::string> Tags;
};
TObjectTags& ObjectTags() {
    // Kept past the objects of the last statics.
    static auto* tags = new TObjectTags();
    return *tags;
}

}  // namespace

TBusinessObject::TBusinessObject() = default;
TBusinessObject::~TBusinessObject() {
    if (!tagged_) return;
    TObjectTags& tags = ObjectTags();
    std::lock_guard<std::mutex> hold(tags.Lock);
    tags.Tags.erase(this);
}

std::string TBusinessObject::GetObjectTag() {
    if (!tagged_) return {};
    TObjectTags& tags = ObjectTags();
    std::lock_guard<std::mutex> hold(tags.Lock);
    const auto found = tags.Tags.find(this);
    return found != tags.Tags.end() ? found->second : std::string();
}

void TBusinessObject::SetObjectTag(const std::string& tag) {
    if (tag.empty() && !tagged_) return;
    TObjectTags& tags = ObjectTags();
    std::lock_guard<std::mutex> hold(tags.Lock);
    if (tag.empty()) tags.Tags.erase(this);
    else tags.Tags[this] = tag;
    tagged_ = !tag.empty();
}

int TBusinessObject::QueryInterface(const TGUID& iid, void** out) {
    if (iid == IBusinessObject::IID) {
        *out = static_cast<IBusinessObject*>(this);
    } else if (iid == IInterface::IID) {
        *out = static_cast<IInterface*>(this);
    } else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

int TBusinessObject::AddRef() {
    const int n = ++refCount_;
    if (traceRefCount_)
        LogDebugFmt("对象[%s]的引用计数[%d]加1，现在为[%d]", {GetClassProps().ClassName, n - 1, n});
    return n;
}

int TBusinessObject::Release() {
    const int n = --refCount_;
    if (traceRefCount_)
        LogDebugFmt("对象[%s]的引用计数[%d]减1，现在为[%d]", {GetClassProps().ClassName, n + 1, n});
    if (n == 0) delete this;
    return n;
}

const TPropTable& TBusinessObject::ClassProps() {
    static const TPropTable table = [] {
        TPropTable t;
        t.ClassName = "TBusinessObject";
        t.Finish();
        return t;
    }();
    return table;
}

// ---- reading --------------------------------------------------------------
namespace {

bool IsBoolean(const TPropInfo& p) { return SameText(p.TypeName, "Boolean"); }

std::string SetText(const TPropInfo& p, uint32_t bits) {
    std::string r;
    if (!p.Enum) return r;
    for (size_t i = 0; i < p.Enum->Names.size() && i < 32; ++i) {
        if (bits & (1u << i)) {
            if (!r.empty()) r += ',';
            r += p.Enum->Names[i];
        }
    }
    return r;
}

std::string IntText(const TBusinessObject& o, const TPropInfo& p) { return IntToStr(p.Access->GetInt(&o)); }
std::string StrText(const TBusinessObject& o, const TPropInfo& p) { return p.Access->GetStr(&o); }
std::string BoolText(const TBusinessObject& o, const TPropInfo& p) { return p.Access->GetInt(&o) ? "1" : "0"; }
std::string EnumText(const TBusinessObject& o, const TPropInfo& p) {
    const int64_t v = p.Access->GetInt(&o);
    if (p.Enum && v >= 0 && v < int64_t(p.Enum->Names.size())) return p.Enum->Names[size_t(v)];
    return IntToStr(v);
}
std::string DateTimeText(const TBusinessObject& o, const TPropInfo& p) {
    return FormatDateTime("yyyy-mm-dd hh:nn:ss", TDateTime(p.Access->GetFloat(&o)));
}
std::string DateText(const TBusinessObject& o, const TPropInfo& p) {
    return FormatDateTime("yyyy-mm-dd", TDateTime(p.Access->GetFloat(&o)));
}
std::string TimeText(const TBusinessObject& o, const TPropInfo& p) {
    return FormatDateTime("hh:nn:ss", TDateTime(p.Access->GetFloat(&o)));
}
std::string CurrencyText(const TBusinessObject& o, const TPropInfo& p) { return p.Access->GetCurr(&o).ToString(2); }
std::string DoubleText(const TBusinessObject& o, const TPropInfo& p) {
    return Format("%.2f", {p.Access->GetFloat(&o)});
}
std::string SetValueText(const TBusinessObject& o, const TPropInfo& p) {
    return SetText(p, uint32_t(p.Access->GetInt(&o)));
}
std::string NoText(const TBusinessObject&, const TPropInfo&) { return {}; }

TPropTextOf FloatTextOf(const TPropInfo& p) {
    switch (p.PropKind) {
        case TBusinessPropKind::DateTime:
            return &DateTimeText;
        case TBusinessPropKind::Date:
            return &DateText;
        case TBusinessPropKind::Time:
            return &TimeText;
        default:
            return p.IsCurrency ? &CurrencyText : &DoubleText;
    }
}

std::string PropText(const TBusinessObject* o, const TPropInfo& p) { return PropTextOf(p)(*o, p); }

// Splits "Head.Rest" and resolves Head to the business object it holds;
// for a read, a part kept in a field as it is (one not made yet as the
// empty part it stands for), else as the property gives it.
IPtr<IBusinessObject> SubObject(TBusinessObject* self, const std::string& name, std::string& rest,
                                bool read = false) {
    const size_t dot = name.find('.');
    const TPropTable& t = self->Props();
    const int i = t.IndexOf(name.substr(0, dot));
    rest = name.substr(dot + 1);
    if (i < 0) return nullptr;
    const TPropInfo& p = t.Props[size_t(i)];
    if (p.Kind == TTypeKind::Class) {
        TBusinessObject* o = p.Access->GetObj(self);
        return o ? IPtr<IBusinessObject>(static_cast<IBusinessObject*>(o)) : nullptr;
    }
    if (p.Kind != TTypeKind::Interface) return nullptr;
    if (read)
        if (TBusinessObject* kept = p.Access->PeekObj(self)) return IPtr<IBusinessObject>(static_cast<IBusinessObject*>(kept));
    return p.Access->GetIntf(self);
}

}  // namespace

TBusinessPropKind TBusinessObject::GetPropKind(int index) { return Props().Props.at(size_t(index)).PropKind; }

int TBusinessObject::GetPropKindByName(const std::string& name) {
    if (name.find('.') != std::string::npos) {
        std::string rest;
        auto sub = SubObject(this, name, rest, true);
        return sub ? sub->GetPropKindByName(rest) : -1;
    }
    const int i = Props().IndexOf(name);
    return i < 0 ? -1 : int(Props().Props[size_t(i)].PropKind);
}

int TBusinessObject::GetPropCount() { return int(Props().Props.size()); }

std::string TBusinessObject::GetPropName(int index) { return Props().Props.at(size_t(index)).Name; }

std::string PropValueText(const TBusinessObject& object, const TPropInfo& prop) { return PropText(&object, prop); }

TPropTextOf PropTextOf(const TPropInfo& p) {
    switch (p.Kind) {
        case TTypeKind::Integer:
        case TTypeKind::Int64:
            return &IntText;
        case TTypeKind::Char:
        case TTypeKind::String:
        case TTypeKind::WChar:
        case TTypeKind::WString:
            return &StrText;
        case TTypeKind::Enumeration:
            return IsBoolean(p) ? &BoolText : &EnumText;
        case TTypeKind::Float:
            return FloatTextOf(p);
        case TTypeKind::Set:
            return &SetValueText;
        default:
            return &NoText;
    }
}

std::string TBusinessObject::GetPropAsText(int index) { return PropText(this, Props().Props.at(size_t(index))); }

std::string TBusinessObject::GetPropAsTextByName(const std::string& name) {
    if (name.find('.') != std::string::npos) {
        std::string rest;
        auto sub = SubObject(this, name, rest, true);
        return sub ? sub->GetPropAsTextByName(rest) : std::string();
    }
    const int i = Props().IndexOf(name);
    return i < 0 ? std::string() : PropText(this, Props().Props[size_t(i)]);
}

bool TBusinessObject::HasProp(const std::string& name) {
    if (name.empty()) return false;
    if (name.find('.') != std::string::npos) {
        std::string rest;
        auto sub = SubObject(this, name, rest, true);
        return sub && sub->HasProp(rest);
    }
    return Props().IndexOf(name) >= 0;
}

int TBusinessObject::IndexOfProp(const std::string& name) { return Props().IndexOf(name); }

bool TBusinessObject::GetPropValue(int index, TVariant& v) {
    const TPropInfo& p = Props().Props.at(size_t(index));
    v = TVariant();
    switch (p.Kind) {
        case TTypeKind::Integer:
        case TTypeKind::Int64:
            v.VType = TVariant::Type::Int;
            v.I = p.Access->GetInt(this);
            return true;
        case TTypeKind::Char:
        case TTypeKind::String:
        case TTypeKind::WChar:
        case TTypeKind::WString:
            v.VType = TVariant::Type::Str;
            v.S = p.Access->GetStr(this);
            return true;
        case TTypeKind::Enumeration: {
            // Enumerations travel by their value names.
            const int64_t o = p.Access->GetInt(this);
            v.VType = TVariant::Type::Str;
            v.S = p.Enum && o >= 0 && o < int64_t(p.Enum->Names.size()) ? p.Enum->Names[size_t(o)] : IntToStr(o);
            return true;
        }
        case TTypeKind::Set:
            v.VType = TVariant::Type::Str;
            v.S = SetText(p, uint32_t(p.Access->GetInt(this)));
            return true;
        case TTypeKind::Float:
            if (p.IsCurrency) {
                v.VType = TVariant::Type::Curr;
                v.C = p.Access->GetCurr(this);
            } else {
                const bool date = p.PropKind == TBusinessPropKind::Date || p.PropKind == TBusinessPropKind::Time ||
                                  p.PropKind == TBusinessPropKind::DateTime;
                v.VType = date ? TVariant::Type::Date : TVariant::Type::Float;
                v.D = p.Access->GetFloat(this);
            }
            return true;
        default:
            return false;
    }
}

// ---- writing --------------------------------------------------------------
namespace {

const char* KindName(const TPropInfo& p) {
    switch (p.Kind) {
        case TTypeKind::Integer:
        case TTypeKind::Int64:
            return "整型";
        case TTypeKind::Char:
        case TTypeKind::String:
        case TTypeKind::WChar:
        case TTypeKind::WString:
            return "文本";
        case TTypeKind::Enumeration:
            return IsBoolean(p) ? "布尔" : "枚举";
        case TTypeKind::Float:
            switch (p.PropKind) {
                case TBusinessPropKind::DateTime:
                    return "日期/时间";
                case TBusinessPropKind::Date:
                    return "日期";
                case TBusinessPropKind::Time:
                    return "时间";
                default:
                    return "金额";
            }
        default:
            return "";
    }
}

struct TRangeFail {};
struct TFormatFail {};

// A decimal number rounded to the nearest integer, halves to even.
int64_t ReadOrdinal(const std::string& text) {
    int64_t v;
    if (TryStrToInt64(text, v)) return v;
    double d;
    if (!TryStrToFloat(text, d)) throw TFormatFail{};
    const double r = std::nearbyint(d);  // default rounding mode: halves to even
    if (!(r >= -9.2233720368547758e18 && r < 9.2233720368547758e18)) throw TRangeFail{};
    return int64_t(r);
}

int64_t CheckRange(const TPropInfo& p, int64_t v) {
    if (v < p.MinValue || v > p.MaxValue) throw TRangeFail{};
    return v;
}

int64_t ReadEnum(const TPropInfo& p, const std::string& text) {
    if (IsBoolean(p)) {
        if (text == "1" || SameText(text, "TRUE")) return 1;
        if (text == "0" || SameText(text, "FALSE")) return 0;
        return CheckRange(p, ReadOrdinal(text));
    }
    try {
        return CheckRange(p, ReadOrdinal(text));
    } catch (const TFormatFail&) {
    }
    if (p.Enum)
        for (size_t i = 0; i < p.Enum->Names.size(); ++i)
            if (SameText(p.Enum->Names[i], Trim(text))) return int64_t(i);
    throw TRangeFail{};
}

uint32_t ReadSet(const TPropInfo& p, const std::string& text) {
    uint32_t bits = 0;
    std::string t = Trim(text);
    if (!t.empty() && t.front() == '[' && t.back() == ']') t = t.substr(1, t.size() - 2);
    if (Trim(t).empty()) return 0;
    for (const std::string& part : SplitString(t, ',')) {
        bool found = false;
        for (size_t i = 0; p.Enum && i < p.Enum->Names.size() && i < 32; ++i)
            if (SameText(p.Enum->Names[i], Trim(part))) {
                bits |= 1u << i;
                found = true;
            }
        if (!found) throw TFormatFail{};
    }
    return bits;
}

// A number as a clerk may write it: thousands separators and the yuan sign
// dropped, blanks trimmed, nothing at all read as zero.
std::string NumberTextOf(const std::string& text) {
    std::string t = Trim(StringReplace(StringReplace(text, ",", ""), "￥", ""));
    return t.empty() ? "0.0" : t;
}

// Stored numbers hold none of that and are read as they stand.
bool IsPlainNumberText(const std::string& text) {
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    return !text.empty() && !blank(text.front()) && !blank(text.back()) && text.find(',') == std::string::npos &&
           text.find("￥") == std::string::npos;
}

void SetFloatFromText(TBusinessObject* o, const TPropInfo& p, const std::string& text) {
    switch (p.PropKind) {
        case TBusinessPropKind::DateTime:
            p.Access->SetFloat(o, StrToDateTimeEx(text).Value);
            return;
        case TBusinessPropKind::Date:
            p.Access->SetFloat(o, StrToDateEx(text).Value);
            return;
        case TBusinessPropKind::Time:
            p.Access->SetFloat(o, StrToTimeEx(text).Value);
            return;
        default:
            break;
    }
    Currency c;
    const bool read = IsPlainNumberText(text) ? Currency::TryParse(text, c) : Currency::TryParse(NumberTextOf(text), c);
    if (!read) throw TFormatFail{};
    if (p.IsCurrency)
        p.Access->SetCurr(o, c);
    else
        p.Access->SetFloat(o, c.ToDouble());
}

}  // namespace

void TBusinessObject::SetPropInfoAsText(const TPropInfo& p, const std::string& text) {
    if (!p.Access->CanWrite()) return;
    const auto who = [&] { return Props().ClassName + "." + p.Name; };
    try {
        switch (p.Kind) {
            case TTypeKind::Integer:
            case TTypeKind::Int64:
                p.Access->SetInt(this, CheckRange(p, ReadOrdinal(text)));
                break;
            case TTypeKind::Char:
            case TTypeKind::String:
            case TTypeKind::WChar:
            case TTypeKind::WString:
                p.Access->SetStr(this, text);
                break;
            case TTypeKind::Enumeration:
                p.Access->SetInt(this, ReadEnum(p, text));
                break;
            case TTypeKind::Float:
                SetFloatFromText(this, p, text);
                break;
            default:
                break;  // sets and the remaining kinds are not set from text
        }
    } catch (const TRangeFail&) {
        throw ERangeError(Format("给[%s]属性赋值异常，[%s]数据过大或者过小。", {who(), text}));
    } catch (const ERangeError&) {
        throw ERangeError(Format("给[%s]属性赋值异常，[%s]数据过大或者过小。", {who(), text}));
    } catch (const TFormatFail&) {
        throw EConvertError(Format("给[%s]属性赋值异常，[%s]不是正确的%s数据格式。", {who(), text, KindName(p)}));
    } catch (const EConvertError&) {
        throw EConvertError(Format("给[%s]属性赋值异常，[%s]不是正确的%s数据格式。", {who(), text, KindName(p)}));
    } catch (const std::exception&) {
        throw Exception(Format("给[%s]属性赋值异常，[%s]不是正确的%s数据格式。", {who(), text, KindName(p)}));
    }
}

namespace {

bool Report(TPropError* error, TPropErrorKind kind, const std::string& msg) {
    if (error) {
        error->Kind = kind;
        error->Message = msg;
    }
    return false;
}

template <class F>
bool Guarded(TPropError* error, F&& f) {
    try {
        f();
        return true;
    } catch (const ERangeError& e) {
        return Report(error, TPropErrorKind::Range, e.what());
    } catch (const EConvertError& e) {
        return Report(error, TPropErrorKind::Convert, e.what());
    } catch (const std::exception& e) {
        return Report(error, TPropErrorKind::Other, e.what());
    }
}

}  // namespace

bool TBusinessObject::TrySetPropAsText(int index, const std::string& text, TPropError* error) {
    return Guarded(error, [&] { SetPropInfoAsText(Props().Props.at(size_t(index)), text); });
}

bool TBusinessObject::TrySetPropAsTextByName(const std::string& name, const std::string& text, TPropError* error) {
    if (name.find('.') != std::string::npos) {
        std::string rest;
        auto sub = SubObject(this, name, rest);
        return sub ? sub->TrySetPropAsTextByName(rest, text, error) : true;
    }
    const int i = Props().IndexOf(name);
    if (i < 0) return true;  // unknown names are ignored
    return Guarded(error, [&] { SetPropInfoAsText(Props().Props[size_t(i)], text); });
}

void TBusinessObject::ClearValues() {
    for (const TPropInfo& p : Props().Props) {
        if (!p.Access->CanWrite()) continue;
        switch (p.Kind) {
            case TTypeKind::Integer:
            case TTypeKind::Int64:
            case TTypeKind::Set:
                p.Access->SetInt(this, 0);
                break;
            case TTypeKind::Char:
            case TTypeKind::String:
            case TTypeKind::WChar:
            case TTypeKind::WString:
                p.Access->SetStr(this, std::string());
                break;
            case TTypeKind::Enumeration:
                if (IsBoolean(p)) p.Access->SetInt(this, 0);
                break;
            case TTypeKind::Float:
                if (p.PropKind == TBusinessPropKind::Date || p.PropKind == TBusinessPropKind::Time ||
                    p.PropKind == TBusinessPropKind::DateTime)
                    p.Access->SetFloat(this, kEmptyDate);
                else if (p.IsCurrency)
                    p.Access->SetCurr(this, Currency());
                else
                    p.Access->SetFloat(this, 0);
                break;
            default:
                break;
        }
    }
}

namespace {

[[noreturn]] void CastFail(const TVariant& v, const char* to) {
    throw Exception(Format("Could not convert variant [%s] into type (%s)", {v.ToText(), to}));
}

int64_t VariantToInt(const TVariant& v) {
    switch (v.VType) {
        case TVariant::Type::Int:
            return v.I;
        case TVariant::Type::Float:
        case TVariant::Type::Date:
            return int64_t(std::nearbyint(v.D));
        case TVariant::Type::Curr:
            return int64_t(std::nearbyint(v.C.ToDouble()));
        case TVariant::Type::Bool:
            return v.B ? 1 : 0;
        case TVariant::Type::Str: {
            try {
                return ReadOrdinal(v.S);
            } catch (...) {
                CastFail(v, "Integer");
            }
        }
        default:
            return 0;
    }
}

void AssignVariant(TBusinessObject* o, const TPropInfo& p, const TVariant& v) {
    switch (p.Kind) {
        case TTypeKind::Integer:
        case TTypeKind::Int64:
            p.Access->SetInt(o, VariantToInt(v));
            return;
        case TTypeKind::Char:
        case TTypeKind::String:
        case TTypeKind::WChar:
        case TTypeKind::WString:
            p.Access->SetStr(o, v.ToText());
            return;
        case TTypeKind::Enumeration:
            if (v.VType == TVariant::Type::Str) {
                try {
                    p.Access->SetInt(o, ReadEnum(p, v.S));
                } catch (...) {
                    CastFail(v, p.TypeName.c_str());
                }
            } else {
                p.Access->SetInt(o, VariantToInt(v));
            }
            return;
        case TTypeKind::Set:
            try {
                p.Access->SetInt(o, v.VType == TVariant::Type::Str ? ReadSet(p, v.S) : VariantToInt(v));
            } catch (...) {
                CastFail(v, "Set");
            }
            return;
        case TTypeKind::Float: {
            Currency c;
            double d = 0;
            switch (v.VType) {
                case TVariant::Type::Curr:
                    c = v.C;
                    d = c.ToDouble();
                    break;
                case TVariant::Type::Int:
                    d = double(v.I);
                    c = Currency(v.I);
                    break;
                case TVariant::Type::Float:
                case TVariant::Type::Date:
                    d = v.D;
                    c = Currency::FromDouble(d);
                    break;
                case TVariant::Type::Bool:
                    d = v.B ? 1 : 0;
                    c = Currency(v.B ? 1 : 0);
                    break;
                case TVariant::Type::Str:
                    if (!Currency::TryParse(Trim(v.S), c)) CastFail(v, "Double");
                    if (!TryStrToFloat(v.S, d)) d = c.ToDouble();
                    break;
                default:
                    break;
            }
            if (p.IsCurrency)
                p.Access->SetCurr(o, c);
            else
                p.Access->SetFloat(o, d);
            return;
        }
        default:
            return;
    }
}

}  // namespace

bool TBusinessObject::TryAssignFrom(IBusinessObject* source, TPropError* error) {
    if (!source) return true;
    return Guarded(error, [&] {
        for (const TPropInfo& p : Props().Props) {
            if (!p.Access->CanWrite()) continue;
            const int si = source->IndexOfProp(p.Name);
            if (si < 0) continue;
            const TBusinessPropKind sk = source->GetPropKind(si);
            if (sk == TBusinessPropKind::Object || sk == TBusinessPropKind::Interface) continue;
            TVariant v;
            if (!source->GetPropValue(si, v)) continue;
            AssignVariant(this, p, v);
        }
    });
}

}  // namespace kv
