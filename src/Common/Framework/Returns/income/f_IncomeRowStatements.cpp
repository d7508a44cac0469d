#include "f_IncomeRowStatements.h"

#include "f_BaseFuncsIntf.h"

namespace kv {

namespace {

bool Listed(const std::vector<const char*>& names, const char* name) {
    for (const char* n : names)
        if (SameText(n, name)) return true;
    return false;
}

std::string Mark(size_t number) { return "?" + IntToStr(int64_t(number)); }

// The property of a name, dotted for a property of one of the record's
// parts (whose part property is set); nil when there is none.
const TPropInfo* FindProp(const std::string& name, TBusinessObject& prototype, const TPropInfo*& part) {
    const TPropTable& props = prototype.Props();
    const size_t dot = name.find('.');
    if (dot == std::string::npos) {
        const int i = props.IndexOf(name);
        return i >= 0 ? &props.Props[size_t(i)] : nullptr;
    }
    const int h = props.IndexOf(name.substr(0, dot));
    if (h < 0) return nullptr;
    part = &props.Props[size_t(h)];
    IPtr<IBusinessObject> holder = part->Access->GetIntf(&prototype);
    if (!holder) return nullptr;
    const TPropTable& partProps = holder->GetObject()->Props();
    const int t = partProps.IndexOf(name.substr(dot + 1));
    return t >= 0 ? &partProps.Props[size_t(t)] : nullptr;
}

}  // namespace

TIncomeRowStatements::TIncomeRowStatements(const TIncomeStatementDef& def, TBusinessObject& prototype)
    : columns_(def.Columns) {
    for (const TIncomeColumn& c : columns_) {
        TAccess a;
        a.Column = &c;
        if (c.Prop) a.Prop = FindProp(c.Prop, prototype, a.Part);
        if (c.Prop && !a.Prop)
            LogError(Format("[TIncomeRowStatements]表[%s]的列[%s]没有对应的属性[%s]", {def.Table, c.Name, c.Prop}));
        a.Writable = a.Prop && a.Prop->Access->CanWrite();
        a.RowId = SameText(c.Name, "WYID");
        byName_.emplace(UpperCase(c.Name), int(access_.size()));
        access_.push_back(a);
    }

    std::string names, marks;
    for (size_t i = 0; i < access_.size(); ++i) {
        names += (i ? "," : "") + std::string(access_[i].Column->Name);
        insert_.columns_.push_back(int(i));
        marks += (i ? "," : "") + Mark(insert_.columns_.size());
    }
    insert_.sql_ = "INSERT INTO " + def.Table + " (" + names + ") VALUES (" + marks + ")";
    insert_.newRowId_ = def.NewRowId;

    std::string set;
    for (size_t i = 0; i < access_.size(); ++i) {
        const char* name = access_[i].Column->Name;
        if (Listed(def.UpdateKey, name) || SameText(name, "WYID")) continue;
        update_.columns_.push_back(int(i));
        set += (set.empty() ? "" : ", ") + std::string(name) + "=" + Mark(update_.columns_.size());
    }
    update_.sql_ = "UPDATE " + def.Table + " SET " + set + " WHERE " + KeyClause(def.UpdateKey, update_);
    delete_.sql_ = "DELETE FROM " + def.Table + " WHERE " + KeyClause(def.DeleteKey, delete_);
    for (TIncomeRowStatement* st : {&insert_, &update_, &delete_}) st->owner_ = this;
}

int TIncomeRowStatements::IndexOf(const char* name) const {
    auto it = byName_.find(UpperCase(name));
    return it == byName_.end() ? -1 : it->second;
}

std::string TIncomeRowStatements::KeyClause(const std::vector<const char*>& key, TIncomeRowStatement& st) const {
    std::string where;
    for (const char* name : key) {
        const int i = IndexOf(name);
        if (i < 0) throw Exception(Format("行语句的键列[%s]不是表的列。", {name}));
        st.columns_.push_back(i);
        where += (where.empty() ? "" : " AND ") + std::string(name) + "=" + Mark(st.columns_.size());
    }
    return where;
}

const TIncomeRowStatement* TIncomeRowStatements::ForSaveType(const std::string& saveType) const {
    if (saveType == "INSERT") return &insert_;
    if (saveType == "UPDATE") return &update_;
    if (saveType == "DELETE") return &delete_;
    return nullptr;
}

TBusinessObject* TIncomeRowStatements::Holder(const TAccess& a, TBusinessObject& record, IPtr<IBusinessObject>& hold) {
    if (!a.Part) return &record;
    hold = a.Part->Access->GetIntf(&record);
    return hold ? hold->GetObject() : nullptr;
}

void TIncomeRowStatements::BindColumn(IDBParamList& params, int index, const TAccess& a, TBusinessObject& record,
                                      TNewRowId newRowId) const {
    IPtr<IBusinessObject> hold;
    TBusinessObject* target = a.Prop ? Holder(a, record, hold) : nullptr;
    const TPropAccessor* get = target ? a.Prop->Access.get() : nullptr;
    switch (a.Column->Kind) {
        case TIncomeColumnKind::Int: params.SetInt(index, get ? get->GetInt(target) : 0); break;
        case TIncomeColumnKind::Money:
            params.SetFloat(index, get ? get->GetCurr(target).Round(2).ToDouble() : 0.0);
            break;
        case TIncomeColumnKind::Date:
            if (get) params.SetText(index, IsoDate(TDateTime(get->GetFloat(target))));
            else params.SetNull(index);
            break;
        case TIncomeColumnKind::Text: {
            std::string text = get ? get->GetStr(target) : std::string();
            // A stored row always has its own id, also where a record keeps none.
            if (a.RowId &&
                (newRowId == TNewRowId::Always || (newRowId == TNewRowId::WhenEmpty && text.empty())))
                text = GetBaseFuncs()->NewUniqueID();
            params.SetText(index, text);
            break;
        }
    }
}

void TIncomeRowStatement::Bind(IDBParamList& params, TBusinessObject& record) const {
    for (size_t i = 0; i < columns_.size(); ++i) {
        const auto& a = owner_->access_[size_t(columns_[i])];
        owner_->BindColumn(params, int(i) + 1, a, record, newRowId_);
    }
}

bool TIncomeRowStatements::LoadField(const std::string& column, IDBValue* value, TBusinessObject& record) const {
    return LoadField(FieldOf(column), value, record);
}

int TIncomeRowStatements::FieldOf(const std::string& column) const {
    auto it = byName_.find(UpperCase(column));
    return it == byName_.end() ? -1 : it->second;
}

bool TIncomeRowStatements::LoadField(int field, IDBValue* value, TBusinessObject& record) const {
    if (field < 0 || size_t(field) >= access_.size()) return false;
    const TAccess& a = access_[size_t(field)];
    if (!a.Writable) return false;
    if (!value || value->IsNull()) return true;
    IPtr<IBusinessObject> hold;
    TBusinessObject* target = Holder(a, record, hold);
    if (!target) return false;
    const TPropAccessor& set = *a.Prop->Access;
    switch (a.Column->Kind) {
        case TIncomeColumnKind::Int: set.SetInt(target, value->AsInt64()); break;
        case TIncomeColumnKind::Money: set.SetCurr(target, value->AsCurrency()); break;
        case TIncomeColumnKind::Text: set.SetStr(target, value->GetAsString()); break;
        case TIncomeColumnKind::Date:
            if (const std::string text = value->GetAsString(); !text.empty())
                set.SetFloat(target, StrToDateEx(text).Value);
            break;
    }
    return true;
}

}  // namespace kv
