#include "f_ColumnStatements.h"

#include <cctype>

namespace kv {

namespace {

// Field type -> letter; the index is the field type.
constexpr char kLetters[] = {'s', 'i', 'f', 'm', 's', 's', 'd', 't', 'c', 'b', 'a', 'o'};

struct TLetterType {
    char Letter;
    int Kind;
};
constexpr TLetterType kDataTypes[] = {{'i', 2},  {'s', 6},  {'f', 4},  {'m', 5}, {'b', 12}, {'c', 11}, {'a', 16},
                                      {'d', 9},  {'t', 10}, {'e', 13}, {'w', 7}, {'o', 8}};

enum TKind { kInteger = 2, kFloat = 4, kMoney = 5, kDate = 9, kTime = 10, kDateTime = 11, kBoolean = 8, kAuto = 16 };

bool IsOrdinal(const TPropInfo& p) {
    return p.Kind == TTypeKind::Integer || p.Kind == TTypeKind::Int64 || p.Kind == TTypeKind::Enumeration;
}
bool IsDateKind(const TPropInfo& p) {
    return p.PropKind == TBusinessPropKind::Date || p.PropKind == TBusinessPropKind::Time ||
           p.PropKind == TBusinessPropKind::DateTime;
}
bool IsNumber(const TPropInfo& p) { return p.Kind == TTypeKind::Float && !IsDateKind(p); }

std::string DateText(int kind, TDateTime value) {
    return FormatDateTime(kind == kDate ? "yyyy-mm-dd" : kind == kTime ? "hh:nn:ss" : "yyyy-mm-dd hh:nn:ss", value);
}

bool Listed(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names)
        if (SameText(n, name)) return true;
    return false;
}

bool TextIsTrue(const std::string& text) {
    const std::string t = Trim(text);
    return SameText(t, "true") || StrToInt64Def(t, 0) != 0;
}

// The default's text as the letter reads it.
TVariant Converted(int kind, const std::string& text) {
    TVariant v;
    switch (kind) {
        case kInteger:
        case kAuto:
            v.VType = TVariant::Type::Int;
            v.I = StrToInt64Def(Trim(text), 0);
            break;
        case kFloat:
            v.VType = TVariant::Type::Float;
            v.D = StrToFloatDef(Trim(text), 0);
            break;
        case kMoney:
            v.VType = TVariant::Type::Curr;
            if (!Currency::TryParse(Trim(text), v.C)) v.C = Currency();
            break;
        case kDate:
        case kTime:
        case kDateTime:
            v.VType = TVariant::Type::Date;
            v.D = StrToDateTimeDefEx(text, TDateTime(0)).Value;
            break;
        case kBoolean:
            v.VType = TVariant::Type::Bool;
            v.B = TextIsTrue(text);
            break;
        default:
            v.VType = TVariant::Type::Str;
            v.S = text;
    }
    return v;
}

void BindConstant(IDBParamList& params, const TSQLParam& p) {
    const TVariant& v = p.Value;
    switch (v.VType) {
        case TVariant::Type::Empty: params.SetNull(p.Index); break;
        case TVariant::Type::Int: params.SetInt(p.Index, v.I); break;
        case TVariant::Type::Bool: params.SetInt(p.Index, v.B ? 1 : 0); break;
        case TVariant::Type::Float: params.SetFloat(p.Index, v.D); break;
        case TVariant::Type::Curr: params.SetFloat(p.Index, v.C.ToDouble()); break;
        case TVariant::Type::Date: params.SetText(p.Index, DateText(p.Kind, TDateTime(v.D))); break;
        case TVariant::Type::Str: params.SetText(p.Index, v.S); break;
    }
}

// The record's property, read typed where its kind allows and through its
// text otherwise.
void BindProperty(IDBParamList& params, const TSQLParam& p, IBusinessObject& record) {
    TBusinessObject* o = record.GetObject();
    const TPropInfo& info = o->Props().Props[size_t(p.PropIndex)];
    auto text = [&] { return record.GetPropAsText(p.PropIndex); };
    switch (p.Kind) {
        case kInteger:
        case kAuto:
            params.SetInt(p.Index, IsOrdinal(info) ? info.Access->GetInt(o) : StrToInt64Def(Trim(text()), 0));
            break;
        case kFloat:
            params.SetFloat(p.Index, IsNumber(info) ? info.Access->GetFloat(o) : StrToFloatDef(Trim(text()), 0));
            break;
        case kMoney: {
            Currency c;
            if (info.IsCurrency) c = info.Access->GetCurr(o);
            else if (IsNumber(info)) c = Currency::FromDouble(info.Access->GetFloat(o));
            else if (!Currency::TryParse(Trim(text()), c)) c = Currency();
            params.SetFloat(p.Index, c.ToDouble());
            break;
        }
        case kDate:
        case kTime:
        case kDateTime:
            params.SetText(p.Index, DateText(p.Kind, IsDateKind(info) ? TDateTime(info.Access->GetFloat(o))
                                                                     : StrToDateTimeDefEx(text(), TDateTime(0))));
            break;
        case kBoolean:
            params.SetInt(p.Index, (IsOrdinal(info) ? info.Access->GetInt(o) != 0 : TextIsTrue(text())) ? 1 : 0);
            break;
        default:
            params.SetText(p.Index, text());
    }
}

}  // namespace

char ParamTypeLetter(int fieldType) {
    return fieldType >= 0 && fieldType < int(sizeof(kLetters)) ? kLetters[fieldType] : '\0';
}

int ParamDataType(char letter) {
    const char l = char(std::tolower(static_cast<unsigned char>(letter)));
    for (const TLetterType& t : kDataTypes)
        if (t.Letter == l) return t.Kind;
    return 0;
}

std::string ExpandDefaultValue(const std::string& value, const TDefaultMacros& macros) {
    if (value.empty() || value[0] != '%') return value;
    std::string out = StringReplace(value, "%KJYWRID%", IntToStr(macros.KJYWRID));
    out = StringReplace(out, "%KJYWRBM%", macros.KJYWRBM);
    out = StringReplace(out, "%SDYF%", macros.SDYF);
    out = StringReplace(out, "%ZCYF%", macros.SDYF);
    return StringReplace(out, "%KJYF%", macros.KJYF);
}

// ===== The statements ==================================================================

TColumnStatements::TColumnStatements(IColumnInfos* columns, std::string table, bool withBG,
                                     const std::vector<std::string>& indexed) {
    std::string fields, values, assignments, keys, sparedAssignments, sparedChecks;
    std::vector<TStatementParam> keyParams, sparedParams, checkParams;
    for (int i = 0; columns && i < columns->Count(); ++i) {
        IPtr<IColumnInfo> c = columns->GetItem(i);
        const std::string field = c->GetFieldName();
        if (field.empty() || (!withBG && c->GetTag() == "BG")) continue;
        const TStatementParam param{c->GetPropName().empty() ? field : c->GetPropName(),
                                    ParamTypeLetter(c->GetFieldType())};
        const bool autoNumber = c->GetFieldType() == 10;
        if (!autoNumber) {
            fields += field + ", ";
            values += param.Name() + ", ";
            insert_.Params.push_back(param);
        }
        if (c->GetFieldKey()) {
            keys += "and " + field + "=" + param.Name() + " ";
            keyParams.push_back(param);
        } else if (!autoNumber) {
            assignments += field + "=" + param.Name() + ", ";
            updateAssignments_.push_back(param);
            if (Listed(indexed, field)) {
                sparedChecks += "and " + field + " IS " + param.Name() + " ";
                checkParams.push_back(param);
            } else {
                sparedAssignments += field + "=" + param.Name() + ", ";
                sparedParams.push_back(param);
            }
        }
    }
    auto cut = [](std::string& list) {
        if (list.size() >= 2) list.resize(list.size() - 2);
    };
    cut(fields);
    cut(values);
    cut(assignments);
    cut(sparedAssignments);
    insert_.SQL = Format("INSERT INTO %s(%s) VALUES(%s)", {table, fields, values});
    update_.SQL = Format("UPDATE %s SET %s WHERE 1=1 %s", {table, assignments, keys});
    update_.Params = updateAssignments_;
    update_.Params.insert(update_.Params.end(), keyParams.begin(), keyParams.end());
    delete_.SQL = Format("DELETE FROM %s WHERE 1=1 %s", {table, keys});
    delete_.Params = keyParams;
    // Without a key no row could be told apart.
    if (!keyParams.empty() && !checkParams.empty() && !sparedParams.empty()) {
        inPlace_.SQL = Format("UPDATE %s SET %s WHERE rowid=%s %s%s",
                              {table, sparedAssignments, std::string(kRowIdParam), keys, sparedChecks});
        inPlace_.Params = sparedParams;
        inPlace_.Params.insert(inPlace_.Params.end(), keyParams.begin(), keyParams.end());
        inPlace_.Params.insert(inPlace_.Params.end(), checkParams.begin(), checkParams.end());
        rowIdOfKey_.SQL = Format("SELECT rowid FROM %s WHERE 1=1 %s", {table, keys});
        rowIdOfKey_.Params = keyParams;
    }
}

std::vector<std::string> IndexedColumns(IDBMechanism& db, const std::string& table) {
    // The pragmas take names, not parameters: quoted as identifiers.
    const auto quoted = [](const std::string& name) { return "\"" + StringReplace(name, "\"", "\"\"") + "\""; };
    const auto read = [&](const std::string& sql, const char* column) {
        std::vector<std::string> values;
        IPtr<IDBQuery> query = db.NewQuery();
        if (!query->OpenSQL(sql)) return values;
        for (IPtr<IDBFields> f = query->GetFields(); !query->Eof(); query->Next())
            if (IPtr<IDBValue> v = f->FieldByName(column); v && !v->IsNull()) values.push_back(v->GetAsString());
        query->Close();
        return values;
    };
    std::vector<std::string> names;
    for (const std::string& index : read("PRAGMA index_list(" + quoted(table) + ")", "name"))
        for (const std::string& name : read("PRAGMA index_info(" + quoted(index) + ")", "name"))
            if (!Listed(names, name)) names.push_back(name);
    return names;
}

// ===== The parameter layouts ===========================================================

void TSaveParams::Clear() {
    for (TSQLParams& layout : layouts_) layout.clear();
    inPlace_.clear();
    rowIdOfKey_.clear();
}

TVariant TSaveParams::DefaultOf(const std::string& prop, char letter) {
    int at = columns_ ? columns_->IndexOfPropName(prop) : -1;
    if (at < 0 && columns_) at = columns_->IndexOfFieldName(prop);
    if (at < 0) return TVariant();
    return Converted(ParamDataType(letter), ExpandDefaultValue(columns_->GetItem(at)->GetFieldDef().ToText(), macros_));
}

void TSaveParams::Build(TSQLParams& layout, const TColumnStatement& statement, IBusinessObject& record,
                        IDBParamList& params) {
    layout.clear();
    for (const TStatementParam& s : statement.Params) {
        TSQLParam p;
        p.Index = params.IndexOf(s.Name());
        if (p.Index <= 0) continue;  // not a parameter of the command's statement
        p.Name = s.Prop;
        p.Kind = ParamDataType(s.Letter);
        p.PropIndex = record.IndexOfProp(s.Prop);
        if (p.PropIndex < 0) p.Value = DefaultOf(s.Prop, s.Letter);
        layout.push_back(std::move(p));
    }
}

void TSaveParams::Bind(TSaveKind kind, const TColumnStatement& statement, IBusinessObject& record,
                       IDBParamList& params) {
    BindLayout(layouts_[size_t(kind)], statement, record, params);
}

void TSaveParams::BindUpdateInPlace(const TColumnStatement& statement, IBusinessObject& record,
                                    IDBParamList& params) {
    BindLayout(inPlace_, statement, record, params);
}

void TSaveParams::BindRowIdOfKey(const TColumnStatement& statement, IBusinessObject& record, IDBParamList& params) {
    BindLayout(rowIdOfKey_, statement, record, params);
}

void TSaveParams::BindLayout(TSQLParams& layout, const TColumnStatement& statement, IBusinessObject& record,
                             IDBParamList& params) {
    if (layout.empty()) Build(layout, statement, record, params);
    for (const TSQLParam& p : layout) {
        if (p.PropIndex >= 0) {
            BindProperty(params, p, record);
        } else {
            BindConstant(params, p);
        }
    }
}

}  // namespace kv
