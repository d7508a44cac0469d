#include "f_ARU_YKYJ_TaxCalcEnv.h"

#include "f_ARU_YKYJ_CategoryMgrImpl.h"
#include "f_VarConstIntf.h"

namespace kv {

IPtr<IARU_DeclareManager> CalcDeclareManager() { return FacadeDeclareManager(); }

std::string CalcSDYF() { return CalcDeclareManager()->GetSDYF(); }

int32_t CalcAgentID() { return GetGlobalKjywrInfo()->GetKJYWRID(); }

std::string IncomeTable(IPtr<IARU_YKYJ_TaxItemManager> manager, const char* kind) {
    if (!manager) throw Exception(Format("调用%s管理类失败。", {kind}));
    return manager->GetTableName();
}

TRowReader::TRowReader(const TPropTable& props, IDBQuery& query) {
    IPtr<IDBFields> fields = query.GetFields();
    for (const TPropInfo& p : props.Props) {
        if (!p.Access->CanWrite()) continue;
        if (IPtr<IDBValue> v = fields->FieldByName(p.Name)) columns_.push_back({&p, v});
    }
}

void TRowReader::Read(TBusinessObject& record) const {
    for (const TColumn& c : columns_) {
        const TPropInfo& p = *c.Prop;
        if (p.IsCurrency)
            p.Access->SetCurr(&record, c.Value->AsCurrency());
        else if (p.Kind == TTypeKind::Integer || p.Kind == TTypeKind::Int64)
            p.Access->SetInt(&record, c.Value->AsInt64());
        else
            p.Access->SetStr(&record, c.Value->GetAsString());
    }
}

}  // namespace kv

namespace kv {

namespace {

// Whether each argument of the format is inserted as text (%s) or bound
// (%d, %q, %f); raises when the format is invalid or has too few arguments.
std::vector<bool> ReadFormat(std::string_view fmt, size_t argc) {
    std::vector<bool> inserted;
    for (size_t i = fmt.find('%'); i != std::string_view::npos; i = fmt.find('%', i + 1)) {
        size_t j = i + 1;
        while (j < fmt.size() && (fmt[j] == '.' || (fmt[j] >= '0' && fmt[j] <= '9'))) ++j;
        if (j >= fmt.size() || inserted.size() == argc) throw EFormatError("Format '" + std::string(fmt) + "' invalid");
        const char c = char(fmt[j] | 0x20);
        if (c != 's' && c != 'd' && c != 'q' && c != 'f') throw EFormatError("Format '" + std::string(fmt) + "' invalid");
        inserted.push_back(c == 's');
        i = j;
    }
    return inserted;
}

// The statement with "?" for every bound placeholder.
std::string StatementText(std::string_view fmt, TVarRecs args) {
    std::string text;
    text.reserve(fmt.size() + 32);
    const TVarRec* arg = args.begin();
    size_t from = 0;
    for (size_t i = fmt.find('%'); i != std::string_view::npos; i = fmt.find('%', from)) {
        text.append(fmt.substr(from, i - from));
        size_t j = i + 1;
        while (fmt[j] == '.' || (fmt[j] >= '0' && fmt[j] <= '9')) ++j;
        if (char(fmt[j] | 0x20) == 's') text += arg->s();
        else text += '?';
        ++arg;
        from = j + 1;
    }
    text.append(fmt.substr(std::min(from, fmt.size())));
    return text;
}

void Bind(IDBParamList& params, const std::vector<bool>& inserted, TVarRecs args) {
    int index = 0;
    const TVarRec* v = args.begin();
    for (size_t k = 0; k < inserted.size(); ++k, ++v) {
        if (inserted[k]) continue;
        ++index;
        switch (v->kind()) {
            case TVarRec::Kind::Int: params.SetInt(index, v->i()); break;
            case TVarRec::Kind::Curr: params.SetFloat(index, v->c().Round(2).ToDouble()); break;
            case TVarRec::Kind::Float: params.SetFloat(index, Currency::FromDouble(v->d()).Round(2).ToDouble()); break;
            default: params.SetText(index, std::string(v->s())); break;
        }
    }
}

// The inserted texts of a call, apart from one another.
std::string InsertedKey(const std::vector<bool>& inserted, TVarRecs args) {
    std::string key;
    const TVarRec* v = args.begin();
    for (size_t k = 0; k < inserted.size(); ++k, ++v)
        if (inserted[k]) key.append(v->s()).push_back('\x1f');
    return key;
}

// Whether key is the one InsertedKey makes of the call, told without
// making it.
bool IsInsertedKey(std::string_view key, const std::vector<bool>& inserted, TVarRecs args) {
    const TVarRec* v = args.begin();
    for (size_t k = 0; k < inserted.size(); ++k, ++v) {
        if (!inserted[k]) continue;
        const std::string_view text = v->s();
        if (key.size() <= text.size() || key.compare(0, text.size(), text) != 0 || key[text.size()] != '\x1f')
            return false;
        key.remove_prefix(text.size() + 1);
    }
    return key.empty();
}

}  // namespace

// Plans are found by the format's address (the callers' formats are
// literals) and checked against its text, so a format at a reused address
// is read anew.
template <class T>
IPtr<T> TPreparedSQL::Prepare(TPlans<T>& plans, std::string_view fmt, TVarRecs args) {
    TPlan<T>& plan = plans[fmt.data()];
    if (plan.Fmt != fmt) {
        plan.Inserted = ReadFormat(fmt, args.size());
        plan.Fmt = fmt;
        plan.Statements.clear();
        plan.Last = nullptr;
    }
    if (args.size() < plan.Inserted.size()) throw EFormatError("Format '" + std::string(fmt) + "' invalid");
    if (!plan.Last || !IsInsertedKey(plan.Last->first, plan.Inserted, args)) {
        std::string key = InsertedKey(plan.Inserted, args);
        auto it = plan.Statements.find(key);
        if (it == plan.Statements.end()) {
            IPtr<IDBMechanism> db = GetGlobalDBMechanism();
            IPtr<T> made;
            if constexpr (std::is_same_v<T, IDBCommand>) made = db->NewCommand();
            else made = db->NewQuery();
            if (!made) return nullptr;
            made->SetSQL(StatementText(fmt, args));
            it = plan.Statements.emplace(std::move(key), made).first;
        }
        plan.Last = &*it;
    }
    Bind(*plan.Last->second->GetParams(), plan.Inserted, args);
    return plan.Last->second;
}

bool TPreparedSQL::Execute(std::string_view fmt, TVarRecs args, std::string& sql, std::string& error) {
    IPtr<IDBCommand> command = Prepare(commands_, fmt, args);
    if (command && command->Execute()) return true;
    sql = FormatSQL(fmt, args);
    error = command ? command->GetLastError() : GetGlobalDBMechanism()->GetLastError();
    return false;
}

IPtr<IDBQuery> TPreparedSQL::Open(std::string_view fmt, TVarRecs args, std::string& sql, std::string& error) {
    IPtr<IDBQuery> query = Prepare(queries_, fmt, args);
    if (query && query->Open()) return query;
    sql = FormatSQL(fmt, args);
    error = query ? query->GetLastError() : GetGlobalDBMechanism()->GetLastError();
    return nullptr;
}

void TPreparedSQL::Clear() {
    commands_.clear();
    queries_.clear();
}

}  // namespace kv
