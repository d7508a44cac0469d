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

// The statement with "?" for every bound placeholder, and the values bound.
struct TParsed {
    std::string Text;
    std::vector<const TVarRec*> Bound;
};

TParsed Parse(std::string_view fmt, TVarRecs args) {
    TParsed p;
    p.Text.reserve(fmt.size() + 32);
    const TVarRec* arg = args.begin();
    for (size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] != '%') {
            p.Text += fmt[i];
            continue;
        }
        size_t j = i + 1;
        while (j < fmt.size() && (fmt[j] == '.' || (fmt[j] >= '0' && fmt[j] <= '9'))) ++j;
        if (j >= fmt.size() || arg == args.end()) throw EFormatError("Format '" + std::string(fmt) + "' invalid");
        const char c = char(fmt[j] | 0x20);
        if (c == 's') p.Text += arg->s();
        else if (c == 'd' || c == 'q' || c == 'f') {
            p.Text += '?';
            p.Bound.push_back(arg);
        } else
            throw EFormatError("Format '" + std::string(fmt) + "' invalid");
        ++arg;
        i = j;
    }
    return p;
}

void Bind(IDBParamList& params, const std::vector<const TVarRec*>& values) {
    for (size_t k = 0; k < values.size(); ++k) {
        const int index = int(k) + 1;
        const TVarRec& v = *values[k];
        switch (v.kind()) {
            case TVarRec::Kind::Int: params.SetInt(index, v.i()); break;
            case TVarRec::Kind::Curr: params.SetFloat(index, v.c().Round(2).ToDouble()); break;
            case TVarRec::Kind::Float: params.SetFloat(index, Currency::FromDouble(v.d()).Round(2).ToDouble()); break;
            default: params.SetText(index, std::string(v.s())); break;
        }
    }
}

}  // namespace

template <class T>
IPtr<T> TPreparedSQL::Prepare(std::unordered_map<std::string, IPtr<T>>& cache, std::string_view fmt, TVarRecs args) {
    TParsed p = Parse(fmt, args);
    IPtr<T>& slot = cache[p.Text];
    if (!slot) {
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        if constexpr (std::is_same_v<T, IDBCommand>) slot = db->NewCommand();
        else slot = db->NewQuery();
        if (!slot) return nullptr;
        slot->SetSQL(p.Text);
    }
    Bind(*slot->GetParams(), p.Bound);
    return slot;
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
