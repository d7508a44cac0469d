// The per-kind passes of a run: the per-person passes of wages, labour and
// the annual bonus, and the per-row passes of the separately taxed kinds.
#include <algorithm>
#include <unordered_set>

#include "f_ARU_YKYJ_TaxCalcMgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {
Currency Max0(Currency v) { return Max(v, Currency()); }

__int128 RoundDiv128(__int128 q, __int128 d) {
    const __int128 r = ((q < 0 ? -q : q) + d / 2) / d;
    return q < 0 ? -r : r;
}

void Step(IProgressView* progress) {
    progress->SetPosition(progress->GetPosition() + 1);
    progress->ProcessMessages();
}

// Sets the host's work state for the life of a pass.
struct TWorkState {
    explicit TWorkState(int running) {
        if ((state_ = GetGlobalWorkState())) state_->SetWorkState(running);
    }
    ~TWorkState() {
        if (state_) state_->SetWorkState(kWorkIdle);
    }
    IPtr<IShareDataInf> state_;
};
}  // namespace

// ===== Per-person passes =========================================================

void TYKYJTaxCalcManager::PersonsInGroups(int n, const std::function<int(int)>& person, const TPersonTally& tally,
                                          IProgressView* progress) {
    std::vector<std::pair<int, std::string>> results;
    for (int first = 0; first < n; first += kPersonGroup) {
        const int last = std::min(n, first + kPersonGroup);
        if (GroupedPersons(first, last, person, results)) {
            for (int i = first; i < last; ++i) {
                tally(i, results[size_t(i - first)].first, results[size_t(i - first)].second);
                Step(progress);
            }
            continue;
        }
        for (int i = first; i < last; ++i) {
            const int r = person(i);
            tally(i, r, r == 0 ? std::string() : FLastError->GetErrorMsg());
            Step(progress);
        }
    }
}

// The persons [first, last) under one savepoint, each written without one
// of its own: false, with the group undone, when a person's writes failed
// halfway or the savepoint could not be opened or kept.
bool TYKYJTaxCalcManager::GroupedPersons(int first, int last, const std::function<int(int)>& person,
                                         std::vector<std::pair<int, std::string>>& results) {
    results.clear();
    if (!Begin()) return false;
    FGroupWrites = true;
    FGroupPending.clear();
    FGroupFlags.clear();
    FGroupRows.clear();
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    bool whole = true;
    try {
        for (int i = first; i < last && whole; ++i) {
            const int r = person(i);
            if (r == kWritesFailed) whole = false;
            else results.emplace_back(r, r == 0 ? std::string() : FLastError->GetErrorMsg());
        }
        whole = whole && WriteGroup();
    } catch (...) {
        // The run's own transaction must stay the innermost one open.
        FGroupWrites = false;
        FGroupPending.clear();
        FGroupFlags.clear();
        FGroupRows.clear();
        db->RollbackTrans();
        throw;
    }
    FGroupWrites = false;
    FGroupPending.clear();
    FGroupFlags.clear();
    FGroupRows.clear();
    if (whole && db->CommitTrans()) return true;
    db->RollbackTrans();
    return false;
}

// The group's calculated persons written: their old split rows removed by
// one statement, their result and split rows inserted; then the change
// flags its stored records reset, a statement per list of persons, and
// its labour rows by their rowids.
bool TYKYJTaxCalcManager::WriteGroup() {
    std::vector<std::string> written;
    written.reserve(FGroupPending.size());
    for (const TPendingWage& p : FGroupPending) written.push_back(p.Result->GetNSRID());
    if (!FNoSplitRows && !ExecForPersons("DELETE FROM ARU_YKYJ_GZXJFCB WHERE KJYWRID = ? AND SDYF = ?", written, ""))
        return false;
    for (const TPendingWage& p : FGroupPending)
        if (SaveCalcTax(p.Result.get()) != 0 || InsertSplitRows(p.Splits.get()) != 0) return false;
    for (const TGroupFlags& f : FGroupFlags)
        if (!ExecForPersons(f.Sql, f.Persons, f.Tail)) return false;
    return SetRowFlags(Tables().LWBC, 0, FGroupRows);
}

void TYKYJTaxCalcManager::DeferFlags(const std::string& sql, const std::string& tail, const std::string& nsrid) {
    auto it = std::find_if(FGroupFlags.begin(), FGroupFlags.end(),
                           [&](const TGroupFlags& f) { return f.Sql == sql && f.Tail == tail; });
    if (it == FGroupFlags.end()) it = FGroupFlags.insert(FGroupFlags.end(), {sql, tail, {}});
    it->Persons.push_back(nsrid);
}

bool TYKYJTaxCalcManager::ClearWageFlags(bool everyChanged, IStringList& persons,
                                         const std::vector<size_t>& failedPlaces) {
    std::vector<std::string> failed;
    failed.reserve(failedPlaces.size());
    for (const size_t place : failedPlaces) failed.push_back(persons.Get(int(place)));
    const std::string statements[][2] = {
        {"UPDATE " + Tables().GZXJ + " SET GXBZ = 0 WHERE KJYWRID = ? AND SDYF = ?", ""},
        {"UPDATE ARU_YKYJ_WYLJB SET GXBZ = 0 WHERE KJYWRID = ? AND SDYF = ?",
         FormatSQL(" AND SDXM = %q", {GetSDXMCodeDict()->GetDM0101()})}};
    // Every flagged row is then one of a person of the pass.
    if (everyChanged && failed.size() <= size_t(kWriteGroup)) {
        for (const auto& [sql, tail] : statements)
            if (!ExecForPersons(sql + " AND GXBZ = 1", failed, tail, true)) return false;
        return true;
    }
    const std::unordered_set<std::string> refused(failed.begin(), failed.end());
    std::vector<std::string> calculated;
    for (int i = 0; i < persons.Count(); ++i)
        if (std::string nsrid = persons.Get(i); !refused.count(nsrid)) calculated.push_back(std::move(nsrid));
    // A row already cleared is not rewritten.
    for (const auto& [sql, tail] : statements)
        if (!ExecForPersons(sql + " AND GXBZ IS NOT 0", calculated, tail)) return false;
    return true;
}

bool TYKYJTaxCalcManager::FlagFailedAgain(const TWageRun& run, const std::vector<size_t>& failed) {
    const std::unordered_set<size_t> refused(failed.begin(), failed.end());
    const std::pair<std::string, const std::vector<std::pair<size_t, int64_t>>*> tables[] = {
        {Tables().GZXJ, &run.ClearedWages}, {"ARU_YKYJ_WYLJB", &run.ClearedBases}};
    for (const auto& [table, cleared] : tables) {
        std::vector<int64_t> rowids;
        for (const auto& [person, rowid] : *cleared)
            if (refused.count(person)) rowids.push_back(rowid);
        if (!SetRowFlags(table, 1, rowids)) return false;
    }
    return true;
}

// Rowids that follow one another are set by a range, which the engine walks
// instead of seeking each row of a list; the rest go a list at a time.
bool TYKYJTaxCalcManager::SetRowFlags(const std::string& table, int flag, const std::vector<int64_t>& rowids) {
    if (rowids.empty()) return true;
    std::vector<int64_t> sorted(rowids);
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<int64_t> single;
    const std::string rangeSql = Format("UPDATE %s SET GXBZ = %d WHERE rowid BETWEEN ? AND ?", {table, flag});
    for (size_t first = 0, last; first < sorted.size(); first = last + 1) {
        for (last = first; last + 1 < sorted.size() && sorted[last + 1] == sorted[last] + 1;) ++last;
        if (last - first + 1 < kRangeRows) {
            single.insert(single.end(), sorted.begin() + long(first), sorted.begin() + long(last) + 1);
            continue;
        }
        IDBCommand& range = KeptStatement(rangeSql);
        IDBParamList& params = *range.GetParams();
        params.SetInt(1, sorted[first]);
        params.SetInt(2, sorted[last]);
        if (!range.Execute()) return StatementFailed("SetRowFlags", rangeSql, range);
    }
    if (single.empty()) return true;
    std::string sql = Format("UPDATE %s SET GXBZ = %d WHERE rowid IN (?", {table, flag});
    for (int i = 1; i < kWriteGroup; ++i) sql += ",?";
    sql += ")";
    IDBCommand& list = KeptStatement(sql);
    IDBParamList& params = *list.GetParams();
    for (size_t first = 0; first < single.size(); first += kWriteGroup) {
        // A short last part repeats its first rowid.
        for (size_t k = 0; k < size_t(kWriteGroup); ++k)
            params.SetInt(int(k) + 1, single[first + k < single.size() ? first + k : first]);
        if (!list.Execute()) return StatementFailed("SetRowFlags", sql, list);
    }
    return true;
}

IDBCommand& TYKYJTaxCalcManager::KeptStatement(const std::string& sql) {
    IPtr<IDBCommand>& command = FPersonStatements[sql];
    if (!command) {
        command = GetGlobalDBMechanism()->NewCommand();
        command->SetSQL(sql);
    }
    return *command;
}

bool TYKYJTaxCalcManager::StatementFailed(const char* method, const std::string& sql, IDBCommand& command) {
    FLastError->SetError(1, kDBOperationFailed);
    LogErrorFmt("TYKYJTaxCalcManager.%s 执行SQL【%s】异常，原因：%s。", {method, sql, command.GetLastError()});
    return false;
}

// True too when it cannot be told.
bool TYKYJTaxCalcManager::HasSplitRows() {
    std::string sql, error;
    IPtr<IDBQuery> query =
        FSQL.Open("SELECT 1 FROM ARU_YKYJ_GZXJFCB WHERE KJYWRID = %d AND SDYF = %q LIMIT 1", {FRunAgent, FRunSDYF}, sql, error);
    if (!query) return true;
    const bool rows = !query->Eof();
    query->Close();
    return rows;
}

// True too when it cannot be told.
bool TYKYJTaxCalcManager::HasBaseFlags() {
    std::string sql, error;
    IPtr<IDBQuery> query = FSQL.Open("SELECT 1 FROM ARU_YKYJ_WYLJB WHERE KJYWRID = %d AND SDYF = %q AND GXBZ IS NOT 0 LIMIT 1",
                                     {FRunAgent, FRunSDYF}, sql, error);
    if (!query) return true;
    const bool rows = !query->Eof();
    query->Close();
    return rows;
}

bool TYKYJTaxCalcManager::ExecForPersons(const std::string& sql, const std::vector<std::string>& persons,
                                         const std::string& tail, bool exclude) {
    if (persons.empty() && !exclude) return true;
    // A list longer than a statement takes goes in parts; an exclusion
    // must name everyone at once.
    const size_t part = exclude ? std::max<size_t>(persons.size(), 1) : size_t(kWriteGroup);
    for (size_t first = 0; first < std::max<size_t>(persons.size(), 1); first += part) {
        const size_t count = std::min(part, persons.size() - first);
        std::string statement = sql;
        if (count > 0) {
            statement += exclude ? " AND NSRID NOT IN (?" : " AND NSRID IN (?";
            for (size_t i = 1; i < count; ++i) statement += ",?";
            statement += ")";
        }
        statement += tail;
        IDBCommand& command = KeptStatement(statement);
        IDBParamList& params = *command.GetParams();
        params.SetInt(1, FRunAgent);
        params.SetText(2, FRunSDYF);
        for (size_t i = 0; i < count; ++i) params.SetText(int(i) + 3, persons[first + i]);
        if (!command.Execute()) return StatementFailed("ExecForPersons", statement, command);
    }
    return true;
}

// The earlier months' base, read once per run: the passes read rows of
// different income items from it, and none of them changes another's.
IPtr<IYKYJPreviousTaxItems> TYKYJTaxCalcManager::RunPrevious() {
    if (FCalculating && FPrevious) return FPrevious;
    IPtr<IYKYJPreviousTaxManager> manager = YKYJPreviousTaxManager();
    if (!manager) throw Exception("创建预扣预缴往月累计数据下载管理接口失败！");
    IPtr<IYKYJPreviousTaxItems> previous;
    if (manager->LoadData(previous, nullptr) != 0) {
        FLastError->Assign(manager->GetLastError().get());
        return nullptr;
    }
    if (FCalculating) FPrevious = previous;
    return previous;
}

int TYKYJTaxCalcManager::AccumulatePersons(const char* method, IStringList* persons, const std::string& table,
                                           const char* word, bool wage, const std::string& params, int& handled,
                                           int& failed, IProgressView* progress,
                                           IARU_YKYJ_Jcfy6wItems* confirmations, const TWageRun* run) {
    IPtr<ISDXMCodeDict> d = GetSDXMCodeDict();
    std::unique_ptr<TWorkState> state;
    if (wage) {
        state = std::make_unique<TWorkState>(kWorkBusy);
        progress->SetText("正在查询工资薪金所得待计税人员，请稍候...");
    }
    IPtr<IStringList> list(run ? run->NSRIDs.get() : persons);
    // The persons queried here, like the run's, are every changed person.
    const bool everyChanged = run || !list || list->Count() == 0;
    // The queried persons' labour rows read at once: each is listed once,
    // and no person's writes change another's rows.
    TPersonRows<TLabourRow> labour;
    TPersonRows<TBonusRow> noBonus;
    bool bulk = false;
    if (!run && (!list || list->Count() == 0)) {
        list = nullptr;
        if (!wage && ChangedRowsGivePersons()) {
            if (!LoadChangedRows(true, list, labour, noBonus)) return -1;
            bulk = true;
        } else if (!QueryNsrNeedCalcTax(table, list)) {
            return -1;
        }
    }
    handled = failed = 0;
    if (list->Count() == 0) {
        // With no person of its own the wage pass leaves the base as read:
        // changed there are the other items' rows alone.
        if (run) FBaseChanged = run->OtherBaseChanged;
        return 0;
    }
    if (!LoadAmendJcfy(wage ? d->GetDM0100() : d->GetDM0402())) return -1;
    // The wage pass reads its persons' ordinary base and wage rows alone;
    // labour reads the whole base.
    IPtr<IYKYJPreviousTaxItems> previous;
    TWageBases ownBases;
    TWageRows ownRows;
    if (wage && !run) {
        progress->SetText("正在加载往月累计数据，请稍候...");
        if (!LoadWageBases(list.get(), ownBases)) return -1;
        if (!LoadWageRows(list.get(), ownRows)) return -1;
    } else if (!wage && !(previous = RunPrevious())) {
        return -1;
    }
    if (!wage && everyChanged && !bulk && !LoadLabourRows(*list, labour, bulk)) return -1;
    if (wage) progress->SetText("正在计算工资薪金所得税款，请稍候...");
    // The run's persons are each listed once, so a first calculation of
    // the month has no split row to remove.
    FNoSplitRows = run && !HasSplitRows();
    // Clearing a flag already 0 writes nothing new.
    FBaseCleared = FCalculating && !wage && !HasBaseFlags();
    const TWageBases& bases = run ? run->Bases : ownBases;
    const TWageRows& rows = run ? run->Rows : ownRows;
    handled = list->Count();
    failed = 0;
    std::string failures;
    std::vector<size_t> failedPlaces;
    auto person = [&](int i) {
        const std::string nsrid = list->Get(i);
        IPtr<IARU_YKYJ_Jcfy6wItem> confirmation = confirmations ? confirmations->FindByNSRID(nsrid) : nullptr;
        if (wage)
            return DoCalcSingleNsrForWage(nsrid, bases[size_t(i)].get(), params, confirmation.get(), &rows[size_t(i)],
                                          run ? run->Staff[size_t(i)].get() : nullptr);
        int count = 0, personFailed = 0;
        return DoCalcSingleNsrForNonWage(nsrid, params, count, personFailed, "", previous.get(), confirmation.get(),
                                         bulk ? &labour[size_t(i)] : nullptr);
    };
    auto tally = [&](int i, int r, const std::string& reason) {
        if (r == 0) return;
        ++failed;
        failures += reason + "\r\n";
        if (wage) failedPlaces.push_back(size_t(i));
    };
    PersonsInGroups(handled, person, tally, progress);
    FNoSplitRows = FBaseCleared = false;
    if (wage && !(run ? FlagFailedAgain(*run, failedPlaces) : ClearWageFlags(everyChanged, *list, failedPlaces))) {
        // The pass could not end: the run may keep nothing of it.
        failed = 0;
        return -1;
    }
    if (run) FBaseChanged = run->OtherBaseChanged || failed > 0;
    (void)method;
    if (failed == 0) return 0;
    FLastError->SetError(1, failures);
    return wage || handled - failed > 0 ? 1 : -1;
}

int TYKYJTaxCalcManager::AccumulateWage(IStringList* persons, const std::string& params, int& handled, int& failed,
                                        IProgressView* progress, IARU_YKYJ_Jcfy6wItems* confirmations,
                                        const TWageRun* run) {
    constexpr const char* method = "TYKYJTaxCalcManager.AccumulateWage";
    KV_TRACE(method);
    handled = failed = 0;
    try {
        FLastError->Clear();
        IPtr<IARU_YKYJ_CategoryManager> f = GetYKYJCategoryManager();
        IPtr<IARU_YKYJ_TaxItemManagerGZXJ> m = f ? f->GetTaxItemManagerGZXJ() : nullptr;
        if (!m) {
            FLastError->SetError(1, "创建工资薪金填写管理类失败。");
            LogError(std::string(method) + " 调用工资薪金填写管理类失败：" + FLastError->GetErrorMsg());
            return -1;
        }
        return AccumulatePersons(method, persons, m->GetTableName(), "工资薪金填写", true, params, handled, failed,
                                 progress, confirmations, run);
    } catch (const std::exception& e) {
        return Failed(method, e);
    }
}

int TYKYJTaxCalcManager::AccumulateNonWage(IStringList* persons, const std::string& params, int& handled,
                                           int& failed, IProgressView* progress,
                                           IARU_YKYJ_Jcfy6wItems* confirmations) {
    constexpr const char* method = "TYKYJTaxCalcManager.AccumulateNonWage";
    KV_TRACE(method);
    handled = failed = 0;
    try {
        FLastError->Clear();
        IPtr<IARU_YKYJ_CategoryManager> f = GetYKYJCategoryManager();
        IPtr<IARU_YKYJ_TaxItemManagerLWBC> m = f ? f->GetTaxItemManagerLWBC() : nullptr;
        if (!m) {
            FLastError->SetError(1, "创建劳务报酬填写管理类失败。");
            LogError(std::string(method) + " 调用劳务报酬填写管理类失败：" + FLastError->GetErrorMsg());
            return -1;
        }
        return AccumulatePersons(method, persons, m->GetTableName(), "劳务报酬填写", false, params, handled, failed,
                                 progress, confirmations, nullptr);
    } catch (const std::exception& e) {
        return Failed(method, e);
    }
}

int TYKYJTaxCalcManager::AccumulateQNJ(int& handled, int& failed, IProgressView* progress) {
    constexpr const char* method = "TYKYJTaxCalcManager.AccumulateQNJ";
    KV_TRACE(method);
    handled = failed = 0;
    try {
        FLastError->Clear();
        IPtr<IStringList> persons;
        // The persons' changed rows read at once, as for labour.
        TPersonRows<TBonusRow> rows;
        TPersonRows<TLabourRow> noLabour;
        bool bulk = ChangedRowsGivePersons();
        if (bulk ? !LoadChangedRows(false, persons, noLabour, rows) : !QueryNsrNeedCalcTax(Tables().QNJ, persons))
            return -1;
        handled = persons->Count();
        if (handled > 0 && !bulk && !LoadBonusRows(*persons, rows, bulk)) return -1;
        std::string failures;
        auto person = [&](int i) {
            int count = 0, rowsFailed = 0;
            return DoCalcSingleNsrForQNJ(persons->Get(i), count, rowsFailed, "", bulk ? &rows[size_t(i)] : nullptr);
        };
        auto tally = [&](int, int r, const std::string& reason) {
            if (r != 0) ++failed, failures += reason + "\r\n";
        };
        // Clearing a flag already 0 writes nothing new.
        FBaseCleared = FCalculating && !HasBaseFlags();
        PersonsInGroups(handled, person, tally, progress);
        FBaseCleared = false;
        if (failed == 0) return 0;
        FLastError->SetError(1, failures);
        return handled - failed > 0 ? 1 : -1;
    } catch (const std::exception& e) {
        return Failed(method, e);
    }
}

// ===== Per-row passes ===============================================================

struct TYKYJTaxCalcManager::TRowPass {
    const char* Method;
    const char* Word;  // nullptr: the log names no manager
    IPtr<IARU_YKYJ_TaxItemManager> (*Manager)(IARU_YKYJ_CategoryManager&);
    // The query with its table and the month's conditions.
    std::string (*Query)(const std::string& table, int32_t agent, const std::string& month);
    // Fills the record from the row; false with a failure line when the row
    // cannot be calculated.
    bool (*Fill)(TYKYJCalcItem& record, IDBFields& row, INsrItem& nsr, std::string& failure);
    std::string (ISDXMCodeDict::*CodeOf)();  // the kind's code
    int AllFailed;
};

namespace {

Currency Money(IDBFields& row, const char* name) { return row.FieldByName(name)->AsCurrency(); }

std::string PlainQuery(const std::string& table, int32_t agent, const std::string& month) {
    return FormatSQL("SELECT NSRID, SRE, MSSD, BQQTKCHJ, ZYKCDJZE, JMSE, YKJSE FROM %s WHERE KJYWRID = %d AND SDYF = "
                     "%q AND GXBZ = %d %s",
                     {table, agent, month, 1, ""});
}

bool PlainFill(TYKYJCalcItem& r, IDBFields& row, INsrItem&, std::string&) {
    r.FSRE = Money(row, "SRE");
    r.FMSSR = Money(row, "MSSD");
    r.FQTKC = Money(row, "BQQTKCHJ");
    r.FZYKCDJZE = Money(row, "ZYKCDJZE");
    r.FJMSE = Money(row, "JMSE");
    r.FYKJSE = Money(row, "YKJSE");
    return true;
}

std::string PersonText(const char* fmt, INsrItem& nsr) {
    return Format(fmt, {nsr.GetXM(), GetZZLXCodeDict()->GetNameByCode(nsr.GetZZLX()).Text(), nsr.GetZZHM()});
}

bool AnnuityFill(TYKYJCalcItem& r, IDBFields& row, INsrItem& nsr, std::string& failure) {
    const bool lumpSum = row.FieldByName("SFYCXLQ")->AsInteger() == 1;
    const std::string reason = row.FieldByName("LQYY")->GetAsString(), method = row.FieldByName("LQFS")->GetAsString();
    if (lumpSum && reason.empty()) {
        failure = PersonText("姓名【%s】证件类型【%s】证件号码【%s】请选择[领取原因]。", nsr);
        return false;
    }
    if (!lumpSum && method.empty()) {
        failure = PersonText("姓名【%s】证件类型【%s】证件号码【%s】请选择[领取方式]。", nsr);
        return false;
    }
    PlainFill(r, row, nsr, failure);
    const Currency taxed = Money(row, "YWSJFE"), all = Money(row, "QBJFE");
    const Currency deductions = r.FMSSR + r.FQTKC + r.FZYKCDJZE;
    if (lumpSum) {
        r.FFTYFS = SameText(reason, GetNJLQYYCodeDict()->GetEmigrationOrDeathCode()) ? 12 : 1;
        r.FYNSSDE = Max0(r.FSRE - taxed - deductions);
        return true;
    }
    IPtr<INJLQFSCodeDict> methods = GetNJLQFSCodeDict();
    if (SameText(method, methods->GetMonthlyCode())) r.FFTYFS = 1;
    else if (SameText(method, methods->GetQuarterlyCode())) r.FFTYFS = 3;
    else if (SameText(method, methods->GetYearlyCode())) r.FFTYFS = 12;
    // The share already taxed, SRE × YWSJFE / QBJFE, kept to six decimals
    // before the taxable amount is rounded to cents.
    if (all > Currency()) {
        const __int128 taxedShare = RoundDiv128(__int128(r.FSRE.Raw()) * taxed.Raw() * 100, all.Raw());
        const __int128 rest = __int128((r.FSRE - deductions).Raw()) * 100 - taxedShare;
        r.FYNSSDE = rest <= 0 ? Currency() : Currency::FromRaw(int64_t(RoundDiv128(rest, 10000) * 100));
    } else {
        r.FYNSSDE = Currency();
    }
    return true;
}

}  // namespace

int TYKYJTaxCalcManager::RunRowPass(const TRowPass& pass, int& handled, int& failed, IProgressView* progress) {
    KV_TRACE(pass.Method);
    handled = failed = 0;
    try {
        FLastError->Clear();
        IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
        IPtr<IARU_YKYJ_TaxItemManager> manager = facade ? pass.Manager(*facade) : nullptr;
        if (!manager) {
            FLastError->SetError(1, "创建所得项目管理类失败。");
            LogError(std::string(pass.Method) + (pass.Word ? std::string(" 调用") + pass.Word + "管理类失败：" : " ") +
                     FLastError->GetErrorMsg());
            return -1;
        }
        const std::string sql = pass.Query(manager->GetTableName(), FRunAgent, FRunSDYF);
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query || !query->OpenSQL(sql)) {
            FLastError->SetError(1, kDBOperationFailed);
            LogErrorFmt("%s 执行SQL【%s】异常，原因：%s。", {pass.Method, sql, query ? query->GetLastError() : std::string()});
            return -1;
        }
        std::vector<std::pair<IPtr<INsrItem>, IPtr<IYKYJCalcItem>>> ready;
        std::string failures;
        IPtr<IDBFields> row = query->GetFields();
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        const std::string code = (*GetSDXMCodeDict().*pass.CodeOf)();
        for (; !query->Eof(); query->Next()) {
            ++handled;
            const int index = staff->IndexOfNSRID(row->GetField(0)->GetAsString());
            IPtr<INsrItem> nsr = index < 0 ? nullptr : staff->GetNsrItem(index);
            std::string failure;
            IPtr<IYKYJCalcItem> r = nsr ? NewCalcItemFor(code, nsr.get()) : nullptr;
            if (!nsr || !r || !pass.Fill(*static_cast<TYKYJCalcItem*>(r->GetObject()), *row, *nsr, failure)) {
                failures += failure + "\r\n";
                ++failed;
                Step(progress);
                continue;
            }
            ready.push_back({nsr, r});
        }
        query->Close();
        // The rows are stored in groups under one savepoint, each row whole
        // or not at all; the reasons go in the rows' order.
        for (size_t first = 0; first < ready.size(); first += kWriteGroup) {
            const size_t last = std::min(ready.size(), first + kWriteGroup);
            std::vector<std::string> reasons(last - first);
            std::vector<size_t> calculated;
            for (size_t i = first; i < last; ++i) {
                if (ready[i].second->CalcTax("") == 0) calculated.push_back(i);
                else reasons[i - first] = CalcFailureText(*ready[i].second) + "\r\n";
            }
            auto store = [&](int k) {
                IYKYJCalcItem& r = *ready[calculated[size_t(k)]].second;
                return SaveCalcTax(&r) == 0 && DoRelativeAction(r.GetNSRID(), r.GetSDXM(), "", "", false, "") == 0;
            };
            auto stored = [&](int k, bool ok) {
                if (!ok) reasons[calculated[size_t(k)] - first] = FLastError->GetErrorMsg() + "\r\n";
            };
            const bool open = Begin();
            if (open && !StoreWhole(int(calculated.size()), store, stored)) {
                // The group was undone and cannot be stored: the run stops.
                FLastError->SetError(1000002, GetGlobalDBMechanism()->GetLastError());
                failed = 0;
                return -1;
            }
            if (open) End(true);
            else
                for (size_t k = 0; k < calculated.size(); ++k) stored(int(k), false);
            for (const std::string& reason : reasons) {
                if (!reason.empty()) ++failed, failures += reason;
                Step(progress);
            }
        }
        if (failed == 0) return 0;
        FLastError->SetError(1, failures);
        return failed == handled ? pass.AllFailed : 1;
    } catch (const std::exception& e) {
        return Failed(pass.Method, e);
    }
}

namespace {

std::string EquityQuery(const std::string& table, int32_t agent, const std::string& month) {
    return FormatSQL("SELECT NSRID, SRE, LJSRE, MSSD, QT, ZYKCDJZE, JMSE, YKJSE FROM %s WHERE KJYWRID = %d AND SDYF = %q "
                     "AND GXBZ = %d %s",
                     {table, agent, month, 1, ""});
}
bool EquityFill(TYKYJCalcItem& r, IDBFields& row, INsrItem&, std::string&) {
    r.FSRE = Money(row, "SRE");
    r.FLJSRE = Money(row, "LJSRE");
    r.FMSSR = Money(row, "MSSD");
    r.FKCXMHJ = Money(row, "QT");
    r.FZYKCDJZE = Money(row, "ZYKCDJZE");
    r.FJMSE = Money(row, "JMSE");
    r.FYKJSE = Money(row, "YKJSE");
    return true;
}

std::string EarlyRetirementQuery(const std::string& table, int32_t agent, const std::string& month) {
    return FormatSQL("SELECT NSRID,SRE,YearNum,MSSD,JCFY, ZYKCDJZE, JMSE, YKJSE, QT FROM %s WHERE KJYWRID = %d AND SDYF "
                     "= %q AND GXBZ = %d %s",
                     {table, agent, month, 1, ""});
}
bool EarlyRetirementFill(TYKYJCalcItem& r, IDBFields& row, INsrItem&, std::string&) {
    r.FSRE = Money(row, "SRE");
    r.FFTYFS = uint32_t(std::max(0, row.FieldByName("YearNum")->AsInteger()));
    r.FMSSR = Money(row, "MSSD");
    r.FJCFY = Money(row, "JCFY");
    r.FZYKCDJZE = Money(row, "ZYKCDJZE");
    r.FJMSE = Money(row, "JMSE");
    r.FYKJSE = Money(row, "YKJSE");
    r.FQTKC = Money(row, "QT");
    r.FYNSSDE = Max0(r.FSRE - r.FMSSR - r.FJCFY - r.FZYKCDJZE - r.FQTKC);
    return true;
}

std::string AnnuityQuery(const std::string& table, int32_t agent, const std::string& month) {
    return FormatSQL("SELECT NSRID, SRE, YWSJFE, QBJFE, FTYFS, SFYCXLQ, MSSD, BQQTKCHJ, ZYKCDJZE, JMSE, YKJSE, LQFS, "
                     "LQYY FROM %s WHERE KJYWRID = %d AND SDYF = %q AND GXBZ = %d %s",
                     {table, agent, month, 1, ""});
}

// The month's ordinary wage of the person joined by its index, not read
// whole for the few rows of this kind.
std::string InternalRetirementQuery(const std::string& table, int32_t agent, const std::string& month) {
    IPtr<IARU_YKYJ_CategoryManager> f = GetYKYJCategoryManager();
    const std::string wage = IncomeTable(f->GetTaxItemManagerGZXJ(), "工资薪金填写");
    return FormatSQL("SELECT A.NSRID, A.SRE, ifnull(B.SRE, 0.00) AS DYGZ, A.FTYFS, A.MSSD, A.BQQTKCHJ, A.ZYKCDJZE, "
                     "A.JMSE, A.YKJSE FROM %s A LEFT JOIN %s B ON B.KJYWRID = A.KJYWRID AND B.NSRID = A.NSRID AND "
                     "B.SDYF = %q AND B.SDXM = %q WHERE A.KJYWRID = %d AND A.SDYF = %q AND A.GXBZ = %d %s",
                     {table, wage, month, GetSDXMCodeDict()->GetDM0101(), agent, month, 1, ""});
}
bool InternalRetirementFill(TYKYJCalcItem& r, IDBFields& row, INsrItem& nsr, std::string& failure) {
    PlainFill(r, row, nsr, failure);
    r.FDYGZ = Money(row, "DYGZ");
    r.FFTYFS = uint32_t(std::max(0, row.FieldByName("FTYFS")->AsInteger()));
    return true;
}

template <class M, IPtr<M> (IARU_YKYJ_CategoryManager::*Getter)()>
IPtr<IARU_YKYJ_TaxItemManager> ManagerOf(IARU_YKYJ_CategoryManager& f) {
    return (f.*Getter)();
}

}  // namespace

#define KV_ROW_PASS(Method, Word, Kind, Query, Fill, Code, AllFailed)                                          \
    int TYKYJTaxCalcManager::Method(int& handled, int& failed, IProgressView* progress) {                     \
        static const TRowPass pass{"TYKYJTaxCalcManager." #Method, Word,                                       \
                                   &ManagerOf<IARU_YKYJ_TaxItemManager##Kind,                                \
                                              &IARU_YKYJ_CategoryManager::GetTaxItemManager##Kind>,          \
                                   &Query, &Fill, &ISDXMCodeDict::GetDM##Code, AllFailed};                     \
        return RunRowPass(pass, handled, failed, progress);                                                   \
    }

KV_ROW_PASS(AccumulateNJLQ, nullptr, NJLQ, AnnuityQuery, AnnuityFill, 0110, -1)
KV_ROW_PASS(AccumulateTQTX, nullptr, TQTX, EarlyRetirementQuery, EarlyRetirementFill, 0111, 1)
KV_ROW_PASS(AccumulateJCHT, "解除劳动合同一次性补偿收入", JCLDHTYCXBC, PlainQuery, PlainFill, 0108, 1)
KV_ROW_PASS(AccumulateGQJL, "个人股权激励收入", GQJL, EquityQuery, EquityFill, 0109, 1)
KV_ROW_PASS(AccumulateYQFZESR, "央企负责人收入", YQFZRSR, PlainQuery, PlainFill, 0112, 1)
KV_ROW_PASS(AccumulateDWDJXZGSF, "单位低价向职工售房", DWDJXZGSF, PlainQuery, PlainFill, 0113, 1)
KV_ROW_PASS(AccumulateNTBC, "内退补偿", NTBC, InternalRetirementQuery, InternalRetirementFill, 0107, 1)
KV_ROW_PASS(AccumulateSSDYXSYYLJ, "税收递延型商业养老金", SSDYXSYYLJ, PlainQuery, PlainFill, 0114, 1)
#undef KV_ROW_PASS

}  // namespace kv
