#include "DeductionStore.h"

#include <chrono>
#include <map>

#include "f_BaseFuncsIntf.h"
#include "f_VarConstIntf.h"

namespace kvhost::deduction {

namespace {

using TValues = TColumnValues;

// The person's records of a year, the key bound by PersonQuery/PersonCommand.
constexpr const char* kPersonWhere = " WHERE KJYWRID = ?1 AND BSND = ?2 AND NSRID = ?3";

// The columns of a class of rows: its properties' (those with a column)
// and those of its loans, by their prefixes. A class's properties and parts
// are the same for every row of it: worked out once a class, not a name
// looked up for every property of every row saved.
struct TRowColumns {
    std::vector<int> Props;                         // the row's, with a column
    std::vector<std::pair<size_t, int>> PartProps;  // a part's (its index) after them
    std::vector<std::string> Columns;               // of both, in that order
    bool Made = false;
};

const TRowColumns& ColumnsOf(TRow& row, const std::vector<std::pair<std::string, IBusinessObject*>>& parts) {
    thread_local std::map<const TPropTable*, TRowColumns> byClass;
    TRowColumns& columns = byClass[&row.GetClassProps()];
    if (columns.Made) return columns;
    columns.Made = true;
    for (int i = 0; i < row.GetPropCount(); ++i)
        if (std::string column = RowColumn(row.GetPropName(i)); !column.empty()) {
            columns.Props.push_back(i);
            columns.Columns.push_back(std::move(column));
        }
    for (size_t k = 0; k < parts.size(); ++k)
        for (int i = 0; i < parts[k].second->GetPropCount(); ++i) {
            columns.PartProps.push_back({k, i});
            columns.Columns.push_back(parts[k].first + parts[k].second->GetPropName(i));
        }
    return columns;
}

// The columns of a row: its properties and those of its loans.
TValues RowValues(TRow& row) {
    std::vector<std::pair<std::string, IBusinessObject*>> parts;
    row.SubObjects(parts);
    const TRowColumns& columns = ColumnsOf(row, parts);
    TValues values;
    values.reserve(columns.Columns.size() + 3);
    size_t c = 0;
    for (int prop : columns.Props) values.push_back({columns.Columns[c++], row.GetPropAsText(prop)});
    for (const auto& [part, prop] : columns.PartProps)
        values.push_back({columns.Columns[c++], parts[part].second->GetPropAsText(prop)});
    return values;
}

bool SameValues(TRow& a, TRow& b) {
    const TValues x = RowValues(a), y = RowValues(b);
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (x[i].Column != "GXSJ" && x[i].Column != "ZTXX" && x[i].Text != y[i].Text) return false;
    return true;
}

// The row's sub-objects (a loan's parts) by their column prefixes.
using TSubObjects = std::vector<std::pair<std::string, IBusinessObject*>>;

// The property a column sets: of the row, or of a sub-object by its prefix
// (Sub its index); Prop -1 where the object has none of that name.
struct TColumnTarget {
    int Sub = -1;
    int Prop = -1;
};

TColumnTarget ColumnTarget(TRow& row, const TSubObjects& subs, const std::string& column) {
    for (size_t k = 0; k < subs.size(); ++k)
        if (column.rfind(subs[k].first, 0) == 0)
            return {int(k), subs[k].second->IndexOfProp(column.substr(subs[k].first.size()))};
    static const std::map<std::string, std::string> props = {{"NSRID", "NsrId"},     {"BSND", "KCND"},
                                                             {"SJLY", "Source"},     {"CZBZ", "OpMark"},
                                                             {"ZTXX", "StateText"}, {"YZZT", "VerifyState"}};
    const auto mapped = props.find(UpperCase(column));
    return {-1, row.IndexOfProp(mapped != props.end() ? mapped->second : column)};
}

// "INSERT INTO table (a,b,...) VALUES (?,?,...)" of the values' columns.
std::string InsertText(const char* table, const TValues& values) {
    std::string sql = "INSERT INTO ";
    sql.reserve(64 + 16 * values.size());
    sql += table;
    sql += " (";
    for (size_t v = 0; v < values.size(); ++v) {
        if (v) sql += ',';
        sql += values[v].Column;
    }
    sql += ") VALUES (";
    for (size_t v = 0; v < values.size(); ++v) sql += v ? ", ?" : "?";
    sql += ')';
    return sql;
}

// A new row's key (MXID): a GUID in the usual form whose first 48 bits are
// the milliseconds since 1970, the rest random (the layout of a version 7
// UUID). The rows saved together take neighbouring places in the key's
// index; random keys spread a commit's rows over nearly every page of it,
// and each commit wrote those pages again.
std::string NewRowKey() {
    TGUID key = TGUID::NewGUID();
    const uint64_t ms = uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count());
    key.D1 = uint32_t(ms >> 16);
    key.D2 = uint16_t(ms & 0xFFFF);
    key.D3 = uint16_t((key.D3 & 0x0FFF) | 0x7000);
    return key.ToString();
}

int SectionOf(const TKindDef& def, int mxlx) {
    for (size_t s = 0; s < def.Sections.size(); ++s)
        if (def.Sections[s].MXLX == mxlx) return int(s);
    return -1;
}

}  // namespace

std::string NowText() { return FormatDateTime("yyyy-mm-dd hh:nn:ss", Now()); }

std::string RowColumn(const std::string& prop) {
    static const std::map<std::string, std::string> columns = {
        {"NsrId", "NSRID"}, {"KCND", "BSND"},      {"Source", "SJLY"},     {"OpMark", "CZBZ"},
        {"RowState", ""},   {"StateText", "ZTXX"}, {"VerifyState", "YZZT"}};
    const auto found = columns.find(prop);
    return found != columns.end() ? found->second : prop;
}

TDeductionStore::TDeductionStore() : db_(GetGlobalDBMechanism()) {
    if (!db_) throw Exception("取不到本地数据库连接。");
    kept_ = Supports<IDBKeptStatements>(db_);
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("取不到当前扣缴义务人。");
    agent_ = agent->GetKJYWRID();
}

bool TDeductionStore::Exec(IDBCommand& command, std::string& error) {
    if (command.Execute()) return true;
    error = "保存专项附加扣除信息出错：" + command.GetLastError();
    LogError("[TDeductionStore]" + error);
    return false;
}

bool TDeductionStore::ExecSQL(const std::string& sql, std::string& error) {
    IPtr<IDBCommand> command = db_->NewCommand();
    if (command->ExecuteSQL(sql)) return true;
    error = "保存专项附加扣除信息出错：" + command->GetLastError();
    LogSQLError(sql, command->GetLastError());
    return false;
}

IPtr<IDBQuery> TDeductionStore::Query(const std::string& sql) {
    if (kept_)
        if (IPtr<IDBQuery> query = kept_->KeptQuery(sql)) return query;
    IPtr<IDBQuery> query = db_->NewQuery();
    query->SetSQL(sql);
    return query;
}

IPtr<IDBCommand> TDeductionStore::Command(const std::string& sql) {
    if (kept_)
        if (IPtr<IDBCommand> command = kept_->KeptCommand(sql)) return command;
    IPtr<IDBCommand> command = db_->NewCommand();
    command->SetSQL(sql);
    return command;
}

namespace {

void BindPerson(IDBParamList& params, int agent, const std::string& year, const std::string& nsrid) {
    params.SetInt(1, agent);
    params.SetText(2, year);
    params.SetText(3, nsrid);
}

}  // namespace

IPtr<IDBQuery> TDeductionStore::PersonQuery(const std::string& sql, const std::string& year, const std::string& nsrid) {
    IPtr<IDBQuery> query = Query(sql);
    BindPerson(*query->GetParams(), agent_, year, nsrid);
    return query;
}

IPtr<IDBCommand> TDeductionStore::PersonCommand(const std::string& sql, const std::string& year,
                                                const std::string& nsrid) {
    IPtr<IDBCommand> command = Command(sql);
    BindPerson(*command->GetParams(), agent_, year, nsrid);
    return command;
}

bool TDeductionStore::Transaction(const std::function<bool(std::string&)>& body, std::string& error) {
    if (!db_->BeginTrans()) {
        error = "开始数据库事务失败：" + db_->GetLastError();
        return false;
    }
    bool ok = false;
    try {
        ok = body(error);
    } catch (const std::exception& e) {
        error = e.what();
        LogError("[TDeductionStore.Transaction]" + error);
    }
    if (ok && db_->CommitTrans()) return true;
    if (ok) error = "提交数据库事务失败：" + db_->GetLastError();
    db_->RollbackTrans();
    return false;
}

namespace {

// Fills the main records of one query's result (of one kind): the property
// of each column is looked up once. The fields read the current row.
class TMainFiller {
public:
    TMainFiller(IDBFields& fields, int agent)
        : agent_(agent), sbbz_(fields.FieldByName("SBBZ")), gxsj_(fields.FieldByName("GXSJ")) {
        for (int c = 0; c < fields.Count(); ++c) {
            columns_.push_back(fields.FieldName(c));
            values_.push_back(fields.GetField(c));
        }
    }

    void Fill(TMainRecord& record) {
        record.SetKJYWRID(agent_);
        record.SetSBBZ(StrToIntDef(sbbz_->GetAsString(), 0));
        record.SetGXSJ(gxsj_->GetAsString());
        if (props_.empty())
            for (const std::string& column : columns_) props_.push_back(record.IndexOfProp(column));
        for (size_t c = 0; c < props_.size(); ++c) {
            if (props_[c] < 0) continue;
            const std::string text = values_[c]->GetAsString();
            if (!text.empty()) record.SetPropAsText(props_[c], text);
        }
    }

private:
    int agent_;
    IPtr<IDBValue> sbbz_, gxsj_;
    std::vector<std::string> columns_;
    std::vector<IPtr<IDBValue>> values_;
    std::vector<int> props_;
};

// Adds the rows of one query's result to their records: which property each
// column sets is worked out once a section (the rows of a section are of one
// class), not looked up by name for every row. The fields read the current row.
class TRowFiller {
public:
    explicit TRowFiller(IDBFields& fields) : mxlx_(fields.FieldByName("MXLX")) {
        for (int c = 0; c < fields.Count(); ++c) {
            columns_.push_back(fields.FieldName(c));
            values_.push_back(fields.GetField(c));
        }
    }

    void Add(TMainRecord& record) {
        const int section = SectionOf(record.Def(), StrToIntDef(mxlx_->GetAsString(), 0));
        if (section < 0) return;
        IPtr<TRow> row = NewSectionRow(record.Kind(), size_t(section));
        TSubObjects subs;
        row->SubObjects(subs);
        const std::vector<TColumnTarget>& plan = Plan(record.Kind(), size_t(section), *row, subs);
        for (size_t c = 0; c < plan.size(); ++c) {
            if (plan[c].Prop < 0) continue;
            const std::string text = values_[c]->GetAsString();
            if (text.empty()) continue;
            IBusinessObject& target = plan[c].Sub < 0 ? *row : *subs[size_t(plan[c].Sub)].second;
            target.SetPropAsText(plan[c].Prop, text);
        }
        record.Section(size_t(section))->Add(static_cast<IARU_ZXFJKC_SBMXB*>(row.get()));
    }

private:
    const std::vector<TColumnTarget>& Plan(TKind kind, size_t section, TRow& row, const TSubObjects& subs) {
        std::vector<TColumnTarget>& plan = plans_[{int(kind), section}];
        if (plan.empty())
            for (const std::string& column : columns_) plan.push_back(ColumnTarget(row, subs, column));
        return plan;
    }

    IPtr<IDBValue> mxlx_;
    std::vector<std::string> columns_;
    std::vector<IPtr<IDBValue>> values_;
    std::map<std::pair<int, size_t>, std::vector<TColumnTarget>> plans_;
};

IPtr<TFamilyMember> MemberOf(IDBFields& fields, const std::string& year, INsrItem* nsr) {
    IPtr<TFamilyMember> member = New<TFamilyMember>();
    member->CYID = fields.FieldByName("CYID")->GetAsString();
    member->SetXM(fields.FieldByName("XM")->GetAsString());
    member->SetZZLX(fields.FieldByName("ZZLX")->GetAsString());
    member->SetZZHM(fields.FieldByName("ZZHM")->GetAsString());
    member->SetGJDQ(fields.FieldByName("GJDQ")->GetAsString());
    member->SetBZ(fields.FieldByName("BZ")->GetAsString());
    member->SetVerifyState(fields.FieldByName("RZZT")->AsInteger());
    member->SetSource(fields.FieldByName("SJLY")->GetAsString());
    member->SetKCND(year);
    member->SetNsrItem(nsr);
    return member;
}

// The year's rows of a few persons are read by their keys; of many, all
// rows of the year are read once and sorted out.
std::string YearOfPersons(int agent, const std::string& year, const std::map<std::string, INsrItem*>& persons) {
    constexpr size_t kByKeys = 500;
    std::string where = FormatSQL(" WHERE KJYWRID = %d AND BSND = %q", {agent, year});
    if (persons.size() > kByKeys) return where;
    std::string keys;
    for (const auto& entry : persons) keys += (keys.empty() ? "" : ", ") + QuotedSQL(entry.first);
    return where + " AND NSRID IN (" + (keys.empty() ? "''" : keys) + ")";
}

}  // namespace

int TDeductionStore::LoadMain(TMainRecord& record) {
    const TKindDef& def = record.Def();
    const std::string year = record.GetKCND(), nsrid = record.GetNsrId();
    const std::string mainSQL = std::string("SELECT * FROM ") + def.MainTable + kPersonWhere;
    IPtr<IDBQuery> query = PersonQuery(mainSQL, year, nsrid);
    if (!query->Open()) {
        LogSQLError(mainSQL, query->GetLastError());
        return record.Fail("读取" + std::string(def.Name) + "信息出错：" + query->GetLastError());
    }
    if (query->Eof()) return 0;
    TMainFiller(*query->GetFields(), agent_).Fill(record);
    query->Close();
    const std::string rowSQL = std::string("SELECT * FROM ") + def.RowTable + kPersonWhere + " ORDER BY MXLX, XH";
    IPtr<IDBQuery> rows = PersonQuery(rowSQL, year, nsrid);
    if (!rows->Open()) {
        LogSQLError(rowSQL, rows->GetLastError());
        return record.Fail("读取" + std::string(def.Name) + "明细出错：" + rows->GetLastError());
    }
    for (size_t s = 0; s < record.SectionCount(); ++s) record.Section(s)->Clear();
    TRowFiller filler(*rows->GetFields());
    for (; !rows->Eof(); rows->Next()) filler.Add(record);
    return 1;
}

bool TDeductionStore::LoadMainsOfYear(TKind kind, const std::string& year, const std::map<std::string, INsrItem*>& persons,
                                      std::map<std::string, IPtr<TMainRecord>>& records, std::string& error) {
    const TKindDef& def = KindDef(kind);
    const std::string where = YearOfPersons(agent_, year, persons);
    IPtr<IDBQuery> query = db_->NewQuery();
    if (!query->OpenSQL(std::string("SELECT * FROM ") + def.MainTable + where)) {
        error = "读取" + std::string(def.Name) + "信息出错：" + query->GetLastError();
        return false;
    }
    TMainFiller mains(*query->GetFields(), agent_);
    const IPtr<IDBValue> person = query->GetFields()->FieldByName("NSRID");
    TKeyWalker ofPerson(persons);
    for (; !query->Eof(); query->Next()) {
        const auto found = ofPerson.Find(person->GetAsString());
        if (found == persons.end()) continue;
        IPtr<TMainRecord> record = NewMainRecord(kind);
        record->SetNsrItem(found->second);
        record->SetKCND(year);
        mains.Fill(*record);
        // The rows come in the key's order: the end is the place.
        records.insert_or_assign(records.end(), found->first, record);
    }
    query->Close();
    if (!query->OpenSQL(std::string("SELECT * FROM ") + def.RowTable + where + " ORDER BY NSRID, MXLX, XH")) {
        error = "读取" + std::string(def.Name) + "明细出错：" + query->GetLastError();
        return false;
    }
    TRowFiller filler(*query->GetFields());
    const IPtr<IDBValue> nsrid = query->GetFields()->FieldByName("NSRID");
    // A person's rows follow one another: the record is looked up once.
    std::string last;
    TMainRecord* record = nullptr;
    TKeyWalker ofRecord(records);
    for (bool first = true; !query->Eof(); query->Next(), first = false) {
        if (std::string id = nsrid->GetAsString(); first || id != last) {
            const auto found = ofRecord.Find(id);
            record = found == records.end() ? nullptr : found->second.get();
            last = std::move(id);
        }
        if (record) filler.Add(*record);
    }
    return true;
}

bool TDeductionStore::LoadFamiliesOfYear(const std::string& year, const std::map<std::string, INsrItem*>& persons,
                                         std::map<std::string, IPtr<TFamilyRecord>>& families, std::string& error) {
    const std::string where = YearOfPersons(agent_, year, persons);
    const auto familyOf = [&](const std::string& nsrid) -> TFamilyRecord* {
        const auto person = persons.find(nsrid);
        if (person == persons.end()) return nullptr;
        IPtr<TFamilyRecord>& family = families[nsrid];
        if (!family) {
            family = New<TFamilyRecord>();
            family->SetNsrItem(person->second);
            family->SetKCND(year);
        }
        return family.get();
    };
    IPtr<IDBQuery> query = db_->NewQuery();
    if (!query->OpenSQL("SELECT NSRID, YWPO FROM ARU_ZXFJKC_JTXXB" + where)) {
        error = "读取家庭成员信息出错：" + query->GetLastError();
        return false;
    }
    for (IPtr<IDBFields> fields = query->GetFields(); !query->Eof(); query->Next())
        if (TFamilyRecord* family = familyOf(fields->FieldByName("NSRID")->GetAsString()))
            family->SetHasSpouse(fields->FieldByName("YWPO")->AsInteger() == 1);
    query->Close();
    if (!query->OpenSQL("SELECT * FROM ARU_ZXFJKC_JTCYB" + where + " ORDER BY NSRID, CYXH")) {
        error = "读取家庭成员信息出错：" + query->GetLastError();
        return false;
    }
    for (IPtr<IDBFields> fields = query->GetFields(); !query->Eof(); query->Next())
        if (TFamilyRecord* family = familyOf(fields->FieldByName("NSRID")->GetAsString()))
            family->GetMembers()->Add(static_cast<IARU_ZXFJKC_JTCYItem*>(
                MemberOf(*fields, year, family->GetNsrItem().get()).get()));
    return true;
}

namespace {

bool SaveEachMainIn(TDeductionStore& store, const std::vector<TMainRecord*>& records, const TSaveKnown& known,
                    std::string& e) {
    const TKnownStored stored = known.NoMainStored ? TKnownStored::NoMain : TKnownStored::Unknown;
    for (TMainRecord* record : records)
        if (!store.SaveMainIn(*record, e, stored) ||
            (!known.RentAndLoanLater && !store.CheckRentAndLoanIn(record->GetKCND(), record->GetNsrId(), e)) ||
            (!known.PersonStateSet && !store.SetPersonStateIn(record->GetKCND(), record->GetNsrId(), 0, e)))
            return false;
    return true;
}

}  // namespace

bool TDeductionStore::SaveMains(const std::vector<TMainRecord*>& records, IErrorInfo& error, const TSaveKnown& known) {
    std::string text;
    // Its own transaction: no save before it in one, no check after it.
    TSaveKnown own = known;
    own.PersonStateSet = false;
    own.RentAndLoanLater = false;
    const bool ok = Transaction([&](std::string& e) { return SaveEachMainIn(*this, records, own, e); }, text);
    if (!ok) error.SetError(-1, text);
    return ok;
}

bool TDeductionStore::SaveMainsIn(const std::vector<TMainRecord*>& records, IErrorInfo& error,
                                  const TSaveKnown& known) {
    std::string text;
    bool ok = false;
    try {
        ok = SaveEachMainIn(*this, records, known, text);
    } catch (const std::exception& e) {
        text = e.what();
        LogError("[TDeductionStore.SaveMainsIn]" + text);
    }
    if (!ok) error.SetError(-1, text);
    return ok;
}

bool TDeductionStore::SaveMainIn(TMainRecord& record, std::string& error, TKnownStored known) {
    if (record.Kind() == TKind::DBYL) {
        error = kSeriousIllnessText;
        return false;
    }
    const TKindDef& def = record.Def();
    const std::string year = record.GetKCND(), nsrid = record.GetNsrId();
    if (nsrid.empty() || year.empty()) {
        error = "纳税人信息不完整，不能保存" + std::string(def.Name) + "信息。";
        return false;
    }
    // What is stored, to keep the taxpayer's rows and mark changed submitted
    // ones: with no main row, nothing (as a load finds).
    const bool hasMain = known == TKnownStored::Unknown, hasRows = known != TKnownStored::Nothing;
    IPtr<TMainRecord> stored = NewMainRecord(record.Kind());
    stored->SetNsrItem(record.GetNsrItem().get());
    stored->SetKCND(year);
    if (hasMain && LoadMain(*stored) < 0) {
        error = stored->GetLastError()->GetErrorMsg();
        return false;
    }
    std::map<std::string, TRow*> mine;
    const std::vector<IPtr<TRow>> rows = record.Rows();
    for (const IPtr<TRow>& row : rows)
        if (!row->MXID.empty()) mine[row->MXID] = row.get();
    const std::vector<IPtr<TRow>> storedRows = stored->Rows();
    std::map<std::string, TRow*> before;
    for (const IPtr<TRow>& old : storedRows) {
        before[old->MXID] = old.get();
        if (!old->IsTaxpayerCollected()) continue;
        const auto kept = mine.find(old->MXID);
        if (kept == mine.end() || kept->second->GetOpMark() != 0 || !SameValues(*kept->second, *old)) {
            error = kTaxpayerRowText;
            return false;
        }
    }
    for (const IPtr<TRow>& row : rows)
        if (row->IsTaxpayerCollected() && !before.count(row->MXID)) {
            error = kTaxpayerRowText;
            return false;
        }

    if (hasRows && !Exec(*PersonCommand(std::string("DELETE FROM ") + def.RowTable + kPersonWhere +
                                           " AND IFNULL(SJLY, '') <> '0'",
                                       year, nsrid),
                        error))
        return false;
    const std::string now = NowText();
    int kept = 0;  // rows the kind keeps, the taxpayer's included
    int order = 0;
    for (size_t s = 0; s < record.SectionCount(); ++s) {
        IPtr<TRowItems> section = record.Section(s);
        for (int i = 0; i < section->GetCount(); ++i) {
            TRow* row = RowOf(section->GetMXB(i).get());
            if (!row) continue;
            ++order;
            if (row->IsTaxpayerCollected()) {
                ++kept;
                continue;
            }
            if (row->GetOpMark() == 2 && row->GetSBXH().empty()) continue;  // never submitted: gone
            if (row->MXID.empty()) row->MXID = NewRowKey();
            row->SetNsrId(nsrid);
            row->SetKCND(year);
            if (row->GetSource().empty()) row->SetSource("1");
            const auto old = before.find(row->MXID);
            const bool changed = old == before.end() || !SameValues(*row, *old->second);
            if (changed && !row->GetSBXH().empty() && row->GetOpMark() == 0) row->SetOpMark(1);
            if (changed) row->SetGXSJ(now);
            TValues values = RowValues(*row);
            values.push_back({"KJYWRID", IntToStr(agent_)});
            values.push_back({"MXLX", IntToStr(def.Sections[s].MXLX)});
            values.push_back({"XH", IntToStr(order)});
            if (!Insert(def.RowTable, values, error)) return false;
            ++kept;
        }
    }
    if (hasMain && !Exec(*PersonCommand(std::string("DELETE FROM ") + def.MainTable + kPersonWhere, year, nsrid), error))
        return false;
    if (kept == 0) return true;  // nothing left of the kind
    record.SetKJYWRID(agent_);
    record.SetGXSJ(now);
    TValues head = {{"KJYWRID", IntToStr(agent_)}, {"BSND", year}, {"NSRID", nsrid},
                    {"SBBZ", IntToStr(record.GetSBBZ())}, {"SJLY", record.IsTaxpayerCollected() ? "0" : "1"},
                    {"GXSJ", now}};
    for (int i = 0; i < record.GetPropCount(); ++i) head.push_back({record.GetPropName(i), record.GetPropAsText(i)});
    return Insert(def.MainTable, head, error);
}

bool TDeductionStore::Insert(const char* table, const TValues& values, std::string& error) {
    IPtr<IDBCommand> insert = Command(InsertText(table, values));
    IPtr<IDBParamList> params = insert->GetParams();
    for (size_t v = 0; v < values.size(); ++v) params->SetText(int(v) + 1, values[v].Text);
    return Exec(*insert, error);
}

bool TDeductionStore::ReplaceTaxpayerRowsIn(TKind kind, const std::string& year, const std::string& nsrid,
                                            const std::vector<std::pair<size_t, IPtr<TRow>>>& rows,
                                            std::string& error) {
    const TKindDef& def = KindDef(kind);
    const std::string where = FormatSQL(" WHERE KJYWRID = %d AND BSND = %q AND NSRID = %q", {agent_, year, nsrid});
    if (!ExecSQL(std::string("DELETE FROM ") + def.RowTable + where + " AND SJLY = '0'", error)) return false;
    const std::string now = NowText();
    int order = 0;
    for (const auto& [section, row] : rows) {
        row->MXID = NewRowKey();
        row->SetNsrId(nsrid);
        row->SetKCND(year);
        row->SetSource("0");
        row->SetGXSJ(now);
        TValues values = RowValues(*row);
        values.push_back({"KJYWRID", IntToStr(agent_)});
        values.push_back({"MXLX", IntToStr(def.Sections[section].MXLX)});
        values.push_back({"XH", IntToStr(1000 + ++order)});  // after the agent's rows
        if (!Insert(def.RowTable, values, error)) return false;
    }
    IPtr<IDBQuery> query = db_->NewQuery();
    const std::string sql = std::string("SELECT (SELECT COUNT(*) FROM ") + def.MainTable + where + ") AS M, " +
                            "(SELECT COUNT(*) FROM " + def.RowTable + where + ") AS R";
    if (!query->OpenSQL(sql)) {
        error = "查询专项附加扣除信息出错：" + query->GetLastError();
        return false;
    }
    const bool hasMain = query->GetFields()->FieldByName("M")->AsInteger() > 0;
    const bool hasRows = query->GetFields()->FieldByName("R")->AsInteger() > 0;
    query->Close();
    if (hasMain && !hasRows) return ExecSQL(std::string("DELETE FROM ") + def.MainTable + where, error);
    if (hasMain || !hasRows) return true;
    // The office holds the taxpayer's own items: submitted.
    return ExecSQL(FormatSQL(std::string("INSERT INTO ") + def.MainTable +
                                 " (KJYWRID, BSND, NSRID, SBBZ, SJLY, GXSJ) VALUES (%d, %q, %q, 2, '0', %q)",
                             {agent_, year, nsrid, now}),
                   error);
}

bool TDeductionStore::CheckRentAndLoanIn(const std::string& year, const std::string& nsrid, std::string& error) {
    // Built once: every saved record runs it.
    static const std::string sql = [] {
        const std::string where = std::string(kPersonWhere) + " AND IFNULL(CZBZ, 0) <> 2";
        return "SELECT (SELECT COUNT(*) FROM ARU_ZXFJKC_ZFZJZCMXB" + where +
               ") AS RENT, (SELECT COUNT(*) FROM ARU_ZXFJKC_ZFDKZCMXB" + where + ") AS LOAN";
    }();
    IPtr<IDBQuery> query = PersonQuery(sql, year, nsrid);
    if (!query->Open()) {
        LogSQLError(sql, query->GetLastError());
        error = "查询住房租金和住房贷款信息出错：" + query->GetLastError();
        return false;
    }
    IPtr<IDBFields> fields = query->GetFields();
    const bool both = fields->FieldByName("RENT")->AsInteger() > 0 && fields->FieldByName("LOAN")->AsInteger() > 0;
    query->Close();
    if (both) {
        error = kRentBesideLoanText;
        return false;
    }
    return true;
}

int TDeductionStore::LoadFamily(const std::string& year, const std::string& nsrid, TFamilyRecord& family,
                                std::string& error) {
    IPtr<IDBQuery> query = PersonQuery(std::string("SELECT YWPO FROM ARU_ZXFJKC_JTXXB") + kPersonWhere, year, nsrid);
    if (!query->Open()) {
        error = "读取家庭成员信息出错：" + query->GetLastError();
        return -1;
    }
    const bool found = !query->Eof();
    if (found) family.SetHasSpouse(query->GetFields()->FieldByName("YWPO")->AsInteger() == 1);
    query->Close();
    IPtr<IDBQuery> rows =
        PersonQuery(std::string("SELECT * FROM ARU_ZXFJKC_JTCYB") + kPersonWhere + " ORDER BY CYXH", year, nsrid);
    if (!rows->Open()) {
        error = "读取家庭成员信息出错：" + rows->GetLastError();
        return -1;
    }
    family.GetMembers()->Clear();
    for (IPtr<IDBFields> fields = rows->GetFields(); !rows->Eof(); rows->Next())
        family.GetMembers()->Add(
            static_cast<IARU_ZXFJKC_JTCYItem*>(MemberOf(*fields, year, family.GetNsrItem().get()).get()));
    return found || family.GetMembers()->GetCount() > 0 ? 1 : 0;
}

bool TDeductionStore::SaveFamilyIn(TFamilyRecord& family, std::string& error, bool fresh) {
    IPtr<INsrItem> nsr = family.GetNsrItem();
    if (!nsr) {
        error = "纳税人信息不完整，不能保存家庭成员信息。";
        return false;
    }
    const std::string year = family.GetKCND(), nsrid = nsr->GetNSRID();
    IPtr<IARU_ZXFJKC_JTCYItems> members = family.GetMembers();
    if (members->GetCount() > 1 || (family.GetHasSpouse() && members->GetCount() != 1)) {
        error = "纳税人只能有一位配偶，请检查配偶信息。";
        return false;
    }
    for (int i = 0; i < members->GetCount(); ++i)
        if (IPtr<IARU_ZXFJKC_JTCYItem> m = members->GetJTCY(i);
            !fresh && m && m->GetSource() != "0" && m->Verify("") != 0) {
            error = "纳税人配偶的信息错误，请检查：" + m->GetLastError()->GetErrorMsg();
            return false;
        }
    TFamilyRecord stored;
    stored.SetNsrItem(nsr.get());
    if (!fresh && LoadFamily(year, nsrid, stored, error) < 0) return false;
    for (int i = 0; i < stored.GetMembers()->GetCount(); ++i) {
        IPtr<IARU_ZXFJKC_JTCYItem> old = stored.GetMembers()->GetJTCY(i);
        if (old->GetSource() != "0") continue;
        IPtr<IARU_ZXFJKC_JTCYItem> kept = members->FindByZZ(old->GetZZLX(), old->GetZZHM());
        if (!kept || kept->GetXM() != old->GetXM() || kept->GetGJDQ() != old->GetGJDQ()) {
            error = "配偶信息由纳税人自行采集，只能由其本人修改。";
            return false;
        }
    }
    if (!fresh && (!Exec(*PersonCommand(std::string("DELETE FROM ARU_ZXFJKC_JTCYB") + kPersonWhere, year, nsrid), error) ||
                   !Exec(*PersonCommand(std::string("DELETE FROM ARU_ZXFJKC_JTXXB") + kPersonWhere, year, nsrid), error)))
        return false;
    IPtr<IDBCommand> head =
        PersonCommand("INSERT INTO ARU_ZXFJKC_JTXXB (KJYWRID, BSND, NSRID, YWPO, GXSJ) VALUES (?1, ?2, ?3, ?4, ?5)", year, nsrid);
    head->GetParams()->SetInt(4, family.GetHasSpouse() ? 1 : 0);
    head->GetParams()->SetText(5, NowText());
    if (!Exec(*head, error)) return false;
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    // Bound, not written into the statement: a failed one is logged, the
    // spouse's name and ID number must not be.
    IPtr<IDBCommand> insert = Command("INSERT INTO ARU_ZXFJKC_JTCYB (KJYWRID, NSRID, BSND, CYID, CYGX, XM, ZZLX, ZZHM, GJDQ, "
                                  "BZ, RZZT, SJLY, CYXH) VALUES (?, ?, ?, ?, '01', ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < members->GetCount(); ++i) {
        IPtr<IARU_ZXFJKC_JTCYItem> m = members->GetJTCY(i);
        auto* impl = HostObjectOf<TFamilyMember>(m.get());
        std::string cyid = impl ? impl->CYID : std::string();
        if (cyid.empty()) cyid = funcs ? funcs->NewGuidText() : nsrid + "-PO";
        if (impl) impl->CYID = cyid;
        const std::string values[] = {IntToStr(agent_), nsrid,         year,          cyid,
                                      m->GetXM(),       m->GetZZLX(),  m->GetZZHM(),  m->GetGJDQ(),
                                      m->GetBZ(),       IntToStr(m->GetVerifyState()),
                                      m->GetSource().empty() ? std::string("1") : m->GetSource(), IntToStr(i + 1)};
        for (size_t v = 0; v < std::size(values); ++v) insert->GetParams()->SetText(int(v) + 1, values[v]);
        if (!Exec(*insert, error)) return false;
    }
    return true;
}

bool TDeductionStore::SetPersonStateIn(const std::string& year, const std::string& nsrid, int sbbz,
                                       std::string& error) {
    // A stored state is changed in place: replaced, the row moved to a new
    // rowid, which wrote its old and new pages and both of its indexes (a
    // tenth of the pages an import's data file commits).
    const std::string now = NowText();
    IPtr<IDBCommand> update = PersonCommand(
        std::string("UPDATE ARU_ZXFJKC_ZRRXXB SET SBBZ = ?4, GXSJ = ?5, FKXX = ''") + kPersonWhere, year, nsrid);
    update->GetParams()->SetInt(4, sbbz);
    update->GetParams()->SetText(5, now);
    if (!Exec(*update, error)) return false;
    if (update->RowsAffected() > 0) return true;
    IPtr<IDBCommand> insert = PersonCommand(
        "INSERT OR REPLACE INTO ARU_ZXFJKC_ZRRXXB (KJYWRID, BSND, NSRID, SBBZ, GXSJ, FKXX) VALUES (?1, ?2, ?3, ?4, ?5, '')",
        year, nsrid);
    insert->GetParams()->SetInt(4, sbbz);
    insert->GetParams()->SetText(5, now);
    return Exec(*insert, error);
}

bool TDeductionStore::DeletePersonIn(const std::string& year, const std::string& nsrid, std::string& error) {
    const std::string where = FormatSQL(" WHERE KJYWRID = %d AND BSND = %q AND NSRID = %q", {agent_, year, nsrid});
    for (TKind kind : AllKinds()) {
        const std::string sql = std::string("SELECT COUNT(*) AS N FROM ") + KindDef(kind).RowTable + where +
                                " AND SJLY = '0'";
        IPtr<IDBQuery> query = db_->NewQuery();
        if (!query->OpenSQL(sql)) {
            error = "查询专项附加扣除信息出错：" + query->GetLastError();
            return false;
        }
        if (query->GetFields()->FieldByName("N")->AsInteger() > 0) {
            error = "该纳税人的" + std::string(KindDef(kind).Name) + "信息由纳税人自行采集，只能由纳税人自行删除。";
            return false;
        }
    }
    bool submitted = false;
    for (TKind kind : AllKinds()) {
        const TKindDef& def = KindDef(kind);
        if (!ExecSQL(std::string("DELETE FROM ") + def.RowTable + where + " AND IFNULL(SBXH, '') = ''", error) ||
            !ExecSQL(std::string("UPDATE ") + def.RowTable + " SET CZBZ = 2, GXSJ = '" + NowText() + "'" + where, error))
            return false;
        IPtr<IDBQuery> query = db_->NewQuery();
        if (!query->OpenSQL(std::string("SELECT COUNT(*) AS N FROM ") + def.RowTable + where)) {
            error = "查询专项附加扣除信息出错：" + query->GetLastError();
            return false;
        }
        const bool left = query->GetFields()->FieldByName("N")->AsInteger() > 0;
        submitted = submitted || left;
        const std::string main = left ? std::string("UPDATE ") + def.MainTable + " SET SBBZ = 0" + where
                                      : std::string("DELETE FROM ") + def.MainTable + where;
        if (!ExecSQL(main, error)) return false;
    }
    if (!ExecSQL("DELETE FROM ARU_ZXFJKC_JTCYB" + where + " AND IFNULL(SJLY, '') <> '0'", error) ||
        !ExecSQL("DELETE FROM ARU_ZXFJKC_JTXXB" + where, error))
        return false;
    // A person whose submitted rows wait for the deletion to be submitted stays listed.
    if (submitted) return SetPersonStateIn(year, nsrid, 0, error);
    return ExecSQL("DELETE FROM ARU_ZXFJKC_ZRRXXB" + where, error);
}

}  // namespace kvhost::deduction
