#include "f_ARU_SCJY_Records.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "f_SysUtils.h"
#include "f_VarConstIntf.h"

namespace kv::scjy {

bool SameProps(IBusinessObject& a, IBusinessObject& b) {
    if (a.GetPropCount() != b.GetPropCount()) return false;
    for (int i = 0; i < a.GetPropCount(); ++i) {
        if (a.GetPropKind(i) == TBusinessPropKind::Currency) {
            TVariant mine, theirs;
            a.GetPropValue(i, mine);
            b.GetPropValue(i, theirs);
            if (mine.C != theirs.C) return false;
        } else if (!SameText(a.GetPropAsText(i), b.GetPropAsText(i))) {
            return false;
        }
    }
    return true;
}

void TColumns::Add(const char* name, const std::string& sqlValue) {
    columns.push_back(name);
    if (namesText) {
        if (!names.empty()) names += ", ";
        names += name;
    }
    if (!literals) return;
    if (!values.empty()) values += ", ";
    values += sqlValue;
}

bool TColumns::SameColumns(const std::vector<const char*>& other) const {
    if (other.size() != columns.size()) return false;
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i] != other[i] && std::strcmp(columns[i], other[i]) != 0) return false;
    return true;
}

void TColumns::Money(const char* name, Currency v, int decimals) {
    // As "%16.2f" (or "%16.4f") writes it: rounded, right-aligned in 16.
    const int places = decimals == 4 ? 4 : 2;
    const Currency rounded = v.Round(places);
    const auto written = [&] {
        std::string text = rounded.ToString(places);
        if (text.size() < 16) text.insert(0, 16 - text.size(), ' ');
        return text;
    };
    Add(name, literals ? written() : std::string());
    // The number of the written text: below 2^53 the quotient of two exact
    // doubles, rounded once, is the double nearest the text, as strtod reads it.
    constexpr int64_t kExact = int64_t(1) << 53;
    const int64_t raw = rounded.Raw();
    const double number = raw > -kExact && raw < kExact ? double(raw) / double(Currency::Scale)
                                                         : std::strtod(written().c_str(), nullptr);
    bound.push_back({TBound::Real, {}, 0, number});
}

std::string TColumns::InsertWithParameters(const char* table) const {
    std::string sql = std::string("INSERT INTO ") + table + " (";
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) sql += ", ";
        sql += columns[i];
    }
    return sql + ") VALUES (" + SQLParamMarks(bound.size()) + ")";
}

void TColumns::Bind(IDBParamList& params) const {
    for (size_t i = 0; i < bound.size(); ++i) {
        const TBound& b = bound[i];
        const int at = int(i) + 1;
        if (b.Kind == TBound::Text) params.SetText(at, b.T);
        else if (b.Kind == TBound::Int) params.SetInt(at, b.I);
        else params.SetFloat(at, b.R);
    }
}

std::string CheckDonations(IARU_ZYKCDJZZCSummaryItem* summary, const std::string& SKSSQQ, Currency base,
                           Currency amount, const char* caption, bool shortLimit) {
    IPtr<IARU_ZYKCDJZZCItems> entries = summary ? summary->GetItems() : nullptr;
    if (!entries) return {};
    const auto overLimit = [&](Currency limit) {
        return std::string(" [") + caption + "]不能超过上限【" + (shortLimit ? limit.ToShortString() : limit.ToString(2)) +
               "】！";
    };
    if (SKSSQQ.substr(0, 4) < "2021") return amount > base ? overLimit(base) : std::string();
    summary->SetDeductionBase(base);
    if (const Currency total = summary->GetDeductionLimit(); amount > total) return overLimit(total);
    for (int i = 0; i < entries->GetCount(); ++i) {
        IPtr<IARU_ZYKCDJZZCItem> entry = entries->GetDonation(i);
        const Currency limit = summary->GetEntryLimit(i);
        if (entry && entry->GetKCJE() > limit)
            return Format("【捐赠扣除附表】第%d行：[实际扣除金额]不能超过上限【%.2f】！", {i + 1, limit});
    }
    return {};
}

bool CopyError(IErrorInfo* to, IErrorInfo* from) {
    if (to && from) to->Assign(from);
    return false;
}

int32_t CurrentAgentId() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("取不到当前扣缴义务人。");
    return agent->GetKJYWRID();
}

std::string PeriodFilter(const std::string& skssqq, const std::string& skssqz, int bblb) {
    return FormatSQL("KJYWRID=%d AND SKSSQQ=%q AND SKSSQZ=%q AND BBLB=%d", {CurrentAgentId(), skssqq, skssqz, bblb});
}

bool OpenQuery(IDBMechanism* db, const std::string& sql, IPtr<IDBQuery>& query) {
    query = db->NewQuery();
    if (query && query->OpenSQL(sql)) return true;
    LogSQLError(sql, query ? query->GetLastError() : std::string("no query"));
    return false;
}

void SetFromRow(IDBQuery* query, IBusinessObject* record) {
    IPtr<IDBFields> fields = query->GetFields();
    for (int c = 0; c < fields->Count(); ++c) {
        const std::string name = fields->FieldName(c);
        if (!record->HasProp(name)) continue;
        IPtr<IDBValue> value = fields->GetField(c);
        record->SetPropAsTextByName(name, value->IsNull() ? std::string() : value->GetAsString());
    }
}

bool Execute(IDBMechanism* db, const std::string& sql) {
    IPtr<IDBCommand> command = db->NewCommand();
    if (command && command->ExecuteSQL(sql)) return true;
    LogSQLError(sql, command ? command->GetLastError() : std::string("no command"));
    return false;
}

std::string InsertSQL(const char* table, int32_t agent, IBusinessObject& row) {
    std::string columns = "KJYWRID", values = IntToStr(agent);
    for (int i = 0; i < row.GetPropCount(); ++i) {
        columns += ", " + row.GetPropName(i);
        TVariant value;
        row.GetPropValue(i, value);
        switch (row.GetPropKind(i)) {
            case TBusinessPropKind::Currency: values += Format(", %16.2f", {value.C}); break;
            case TBusinessPropKind::Integer: values += ", " + IntToStr(value.I); break;
            default: values += ", " + QuotedSQL(row.GetPropAsText(i)); break;
        }
    }
    return std::string("INSERT INTO ") + table + " (" + columns + ") VALUES (" + values + ")";
}

int SaveRows(IDBMechanism* db, IErrorInfo* error, const char* table, IItems* items, const char* failText) {
    if (!items || items->GetCount() == 0) return 0;
    TTransaction transaction(db);
    if (!transaction.Started()) return Fail(error, failText);
    const int32_t agent = CurrentAgentId();
    for (int i = 0; i < items->GetCount(); ++i) {
        IPtr<IBusinessObject> row = Supports<IBusinessObject>(items->GetItem(i));
        if (row && !Execute(db, InsertSQL(table, agent, *row))) return Fail(error, failText);
    }
    if (!transaction.Commit()) return Fail(error, failText);
    return 0;
}

int DeleteRows(IDBMechanism* db, IErrorInfo* error, const char* table, const std::string& skssqq,
               const std::string& skssqz, int bblb, const std::string& nsrid, const char* failText) {
    const std::string sql = std::string("DELETE FROM ") + table + " WHERE " + PeriodFilter(skssqq, skssqz, bblb) +
                            FormatSQL(" AND NSRID=%q", {nsrid});
    return Execute(db, sql) ? 0 : Fail(error, failText);
}

int DeleteRowsOf(IDBMechanism* db, IErrorInfo* error, const char* table, const std::string& skssqq,
                 const std::string& skssqz, int bblb, const std::vector<std::string>& nsrids, const char* failText) {
    // The NSRIDs bound, in statements of up to this many: each prepared
    // once for the call (the last, shorter one again), well inside the
    // engine's limit of parameters.
    constexpr size_t kPerStatement = 500;
    const std::string head = std::string("DELETE FROM ") + table + " WHERE " +
                             (bblb == kNoBBLB ? FormatSQL("KJYWRID=%d AND SKSSQQ=%q AND SKSSQZ=%q",
                                                          {CurrentAgentId(), skssqq, skssqz})
                                              : PeriodFilter(skssqq, skssqz, bblb)) +
                             " AND NSRID IN (";
    IPtr<IDBCommand> command;
    std::string sql;
    size_t prepared = 0;
    for (size_t from = 0; from < nsrids.size(); from += kPerStatement) {
        const size_t count = std::min(kPerStatement, nsrids.size() - from);
        if (!command || count != prepared) {
            sql = head + SQLParamMarks(count) + ")";
            command = db->NewCommand();
            command->SetSQL(sql);
            prepared = count;
        }
        IPtr<IDBParamList> params = command->GetParams();
        for (size_t i = 0; i < count; ++i) params->SetText(int(i) + 1, nsrids[from + i]);
        if (!command->Execute()) {
            LogSQLError(sql, command->GetLastError());
            return Fail(error, failText);
        }
    }
    return 0;
}

int Fail(IErrorInfo* error, const std::string& text) {
    error->SetError(1, text);
    LogError(text);
    return -1;
}

TTransaction::TTransaction(IDBMechanism* db) : db_(db) { open_ = db_ && db_->BeginTrans(); }

TTransaction::~TTransaction() {
    if (open_) db_->RollbackTrans();
}

bool TTransaction::Commit() {
    if (!open_) return false;
    open_ = false;
    if (db_->CommitTrans()) return true;
    db_->RollbackTrans();
    return false;
}

TProgressPhase::TProgressPhase(IProgressView* view, const char* text) : view_(ProgressViewOrDefault(view)) {
    view_->Start(text, 100, "进度");
}

TProgressPhase::~TProgressPhase() {
    MoveTo(100);
    view_->Finish();
}

void TProgressPhase::MoveTo(int position) {
    view_->SetPosition(position_ = position);
    view_->ProcessMessages();
}

}  // namespace kv::scjy
