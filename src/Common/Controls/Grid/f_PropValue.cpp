#include "f_PropValue.h"

#include <cmath>
#include <typeinfo>

#include "f_SysUtils.h"

namespace kv {
namespace {

bool IsBlank(const TVariant& v) { return v.VType == TVariant::Type::Empty || (v.VType == TVariant::Type::Str && v.S.empty()); }

bool Fail(TPropError* error, const TPropInfo& p, const TVariant& v) {
    if (error) {
        error->Kind = TPropErrorKind::Convert;
        error->Message = "\"" + v.ToText() + "\" 不能转换为属性 " + p.Name + " 的值";
    }
    return false;
}

bool ToInt(const TVariant& v, int64_t& out) {
    switch (v.VType) {
        case TVariant::Type::Empty: out = 0; return true;
        case TVariant::Type::Int: out = v.I; return true;
        case TVariant::Type::Bool: out = v.B ? 1 : 0; return true;
        case TVariant::Type::Float:
        case TVariant::Type::Date: out = int64_t(std::llround(v.D)); return true;
        case TVariant::Type::Curr: out = int64_t(std::llround(v.C.ToDouble())); return true;
        case TVariant::Type::Str: return v.S.empty() ? (out = 0, true) : TryStrToInt64(v.S, out);
    }
    return false;
}

bool ToFloat(const TVariant& v, double& out) {
    switch (v.VType) {
        case TVariant::Type::Empty: out = 0; return true;
        case TVariant::Type::Int: out = double(v.I); return true;
        case TVariant::Type::Bool: out = v.B ? 1 : 0; return true;
        case TVariant::Type::Float:
        case TVariant::Type::Date: out = v.D; return true;
        case TVariant::Type::Curr: out = v.C.ToDouble(); return true;
        case TVariant::Type::Str: return TryStrToFloat(v.S, out);
    }
    return false;
}

}  // namespace

TPropPlace& TPropValueObject::PlaceOf(const std::string& name) {
    const size_t n = places_.size();
    if (n > 0 && places_[last_].Name() == name) return places_[last_];
    if (const size_t after = last_ + 1 < n ? last_ + 1 : 0; n > 1 && places_[after].Name() == name)
        return places_[last_ = after];
    for (size_t i = 0; i < n; ++i)
        if (places_[i].Name() == name) return places_[last_ = i];
    if (n < kPlaces) {
        places_.emplace_back(name);
        last_ = n;
    } else {
        places_[next_] = TPropPlace(name);  // the oldest goes
        last_ = next_;
        next_ = (next_ + 1) % kPlaces;
    }
    return places_[last_];
}

const TPropInfo* TPropValueObject::Find(IBusinessObject* item, const std::string& name, TBusinessObject*& object) {
    object = item ? item->GetObject() : nullptr;
    if (!object) return nullptr;
    return PlaceOf(name).In(*object);
}

namespace {

// The value of property p of object o (one of its class's) into out, which
// comes empty.
void ReadProp(const TPropInfo& p, TBusinessObject* o, TVariant& out) {
    if (!p.Access) return;
    switch (p.Kind) {
        case TTypeKind::Integer:
        case TTypeKind::Enumeration:
            out.VType = TVariant::Type::Int;
            out.I = int32_t(p.Access->GetInt(o));
            return;
        case TTypeKind::Char:
        case TTypeKind::WChar:
            out.VType = TVariant::Type::Str;
            out.S = p.Access->GetStr(o).substr(0, 1);
            return;
        case TTypeKind::Float: {
            if (p.IsCurrency) {
                out.VType = TVariant::Type::Curr;
                out.C = p.Access->GetCurr(o);
                return;
            }
            const double d = p.Access->GetFloat(o);
            out.VType = SameText(p.TypeName, "TDATETIME") ? TVariant::Type::Date : TVariant::Type::Float;
            out.D = SameText(p.TypeName, "TDATE") ? std::trunc(d) : d;
            return;
        }
        case TTypeKind::String:
        case TTypeKind::WString:
            out.VType = TVariant::Type::Str;
            out.S = p.Access->GetStr(o);
            return;
        case TTypeKind::Class:
            out.VType = TVariant::Type::Int;
            out.I = int64_t(reinterpret_cast<intptr_t>(p.Access->GetObj(o)));
            return;
        default: break;
    }
    if (!o->GetPropValue(int(&p - o->Props().Props.data()), out)) out = TVariant{};
}

// Empties a value in place, keeping its text's room.
void Empty(TVariant& v) {
    v.VType = TVariant::Type::Empty;
    v.I = 0;
    v.D = 0;
    v.C = Currency();
    v.S.clear();
    v.B = false;
}

// The row reader of TPropValueObject: the names' properties found in the
// table of a class, again only when a row of another class comes.
class TPlacesRowReader final : public TPropRowReader {
public:
    explicit TPlacesRowReader(std::vector<std::string> names)
        : names_(std::move(names)), props_(names_.size(), nullptr) {}
    void Read(IBusinessObject* item, TVariant* values) override {
        TBusinessObject* o = item ? item->GetObject() : nullptr;
        if (o && &o->Props() != table_) Find(o);
        for (size_t i = 0; i < names_.size(); ++i) {
            TVariant& out = values[i];
            Empty(out);
            if (!o || !props_[i]) continue;
            try {
                ReadProp(*props_[i], o, out);
            } catch (const std::exception& e) {
                LogMethodError("TPropValueObject.GetValue", e);
                out = TVariant{};
            }
        }
    }

    // The fields' places in the last class read stand for the item's: a
    // row of another class is only loaded in vain.
    void Prefetch(IBusinessObject* item) override {
        const char* o = item ? reinterpret_cast<const char*>(item->GetObject()) : nullptr;
        if (!o) return;
        __builtin_prefetch(o);  // its class's table is asked first
        for (ptrdiff_t field : fields_) __builtin_prefetch(o + field);
    }

private:
    void Find(TBusinessObject* o) {
        const TPropTable& table = o->Props();
        table_ = &table;
        fields_.clear();
        for (size_t i = 0; i < names_.size(); ++i) {
            const int at = table.IndexOf(names_[i]);
            props_[i] = at < 0 ? nullptr : &table.Props[size_t(at)];
            if (props_[i] && props_[i]->Access)
                if (const void* field = props_[i]->Access->FieldAddress(o))
                    fields_.push_back(static_cast<const char*>(field) - reinterpret_cast<const char*>(o));
        }
    }

    std::vector<std::string> names_;
    std::vector<const TPropInfo*> props_;
    std::vector<ptrdiff_t> fields_;
    const TPropTable* table_ = nullptr;
};

}  // namespace

TVariant TPropValueObject::GetValue(IBusinessObject* item, const std::string& name) {
    TVariant out;
    try {
        TBusinessObject* o = nullptr;
        if (const TPropInfo* p = Find(item, name, o)) ReadProp(*p, o, out);
    } catch (const std::exception& e) {
        LogMethodError("TPropValueObject.GetValue", e);
        out = TVariant{};
    }
    return out;
}

std::unique_ptr<TPropRowReader> TPropValueObject::RowReader(std::vector<std::string> names) {
    if (typeid(*this) != typeid(TPropValueObject)) return IPropValueObject::RowReader(std::move(names));
    return std::make_unique<TPlacesRowReader>(std::move(names));
}

bool TPropValueObject::TrySetValue(IBusinessObject* item, const std::string& name, const TVariant& value,
                                   TPropError* error) {
    try {
        TBusinessObject* o = nullptr;
        const TPropInfo* p = Find(item, name, o);
        if (!p || !p->Access || !p->Access->CanWrite()) return true;
        switch (p->Kind) {
            case TTypeKind::Integer:
            case TTypeKind::Int64:
            case TTypeKind::Enumeration: {
                int64_t v = 0;
                if (!IsBlank(value) && !ToInt(value, v)) return Fail(error, *p, value);
                p->Access->SetInt(o, v);
                return true;
            }
            case TTypeKind::Char:
            case TTypeKind::WChar: {
                const std::string text = value.ToText();
                p->Access->SetStr(o, text.empty() ? std::string(1, '\0') : text.substr(0, 1));
                return true;
            }
            case TTypeKind::Float: {
                double v = 0;
                if (p->IsCurrency && value.VType == TVariant::Type::Curr) {
                    p->Access->SetCurr(o, value.C);
                    return true;
                }
                if (value.VType != TVariant::Type::Empty && !ToFloat(value, v)) return Fail(error, *p, value);
                if (p->IsCurrency) p->Access->SetCurr(o, Currency::FromDouble(v));
                else p->Access->SetFloat(o, v);
                return true;
            }
            case TTypeKind::String:
            case TTypeKind::WString: p->Access->SetStr(o, value.ToText()); return true;
            default: return true;  // sets, methods, interfaces, arrays, records stay
        }
    } catch (const std::exception& e) {
        LogMethodError("TPropValueObject.SetValue", e);
        if (error) {
            error->Kind = TPropErrorKind::Other;
            error->Message = e.what();
        }
        return false;
    }
}

TVariant TBusinessValueObject::GetValue(IBusinessObject* item, const std::string& name) {
    TVariant out;
    if (!item) return out;
    out.VType = TVariant::Type::Str;
    out.S = item->GetPropAsTextByName(name);
    return out;
}

bool TBusinessValueObject::TrySetValue(IBusinessObject* item, const std::string& name, const TVariant& value,
                                       TPropError* error) {
    return !item || item->TrySetPropAsTextByName(name, value.ToText(), error);
}

}  // namespace kv
