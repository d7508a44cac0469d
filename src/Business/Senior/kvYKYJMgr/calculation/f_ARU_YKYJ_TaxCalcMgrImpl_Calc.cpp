// The calculation run and the calculation of one person: wages cumulatively
// with the split over the income items, labour per row or cumulatively per
// continuous item, the annual bonus per row; then the change flags reset.
#include <algorithm>
#include <chrono>
#include <unordered_map>

#include "f_ARU_YKYJ_TaxCalcMgrImpl.h"
#include "f_ARU_YKYJ_Verify.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {
constexpr const char* kKC6WRemark = "上年各月均有申报且全年收入不超过6万元";

bool IsContinuous(const std::string& code, ISDXMCodeDict& d) {
    return code == d.GetDM0402() || code == d.GetDM0403() || code == d.GetDM0489();
}

IPtr<INsrItem> StaffOf(const std::string& nsrid) {
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    const int index = staff ? staff->IndexOfNSRID(nsrid) : -1;
    return index < 0 ? nullptr : staff->GetNsrItem(index);
}

// A person's rows of labour and of the annual bonus, read by the person or
// for the month's persons at once in the same order; the month's carry the
// person's NSRID last.
constexpr const char* kPersonLabourRows =
    "SELECT SDXM, SRE, MSSD, BQQTKCHJ, JMSE, YKJSE, ZYKCDJZE, FY, GXBZ, WYID, BZ, rowid FROM %s WHERE KJYWRID = %d AND "
    "SDYF = %q AND NSRID = %q %s ORDER BY rowid";
constexpr const char* kMonthLabourRows =
    "SELECT SDXM, SRE, MSSD, BQQTKCHJ, JMSE, YKJSE, ZYKCDJZE, FY, GXBZ, WYID, BZ, rowid, NSRID FROM %s WHERE KJYWRID = "
    "%d AND SDYF = %q ORDER BY NSRID, rowid";
constexpr const char* kPersonBonusRows =
    "SELECT SDXM, SRE, DYGZ, DYGZJCFY, YGZXJSDYJCFYECE, MSSD, BQQTKCHJ, JMSE, YKJSE, ZYKCDJZE FROM %s WHERE KJYWRID = %d "
    "AND SDYF = %q AND NSRID = %q AND GXBZ = %d %s ORDER BY SDXM";
constexpr const char* kMonthBonusRows =
    "SELECT SDXM, SRE, DYGZ, DYGZJCFY, YGZXJSDYJCFYECE, MSSD, BQQTKCHJ, JMSE, YKJSE, ZYKCDJZE, NSRID FROM %s WHERE "
    "KJYWRID = %d AND SDYF = %q AND GXBZ = %d ORDER BY NSRID, SDXM";

std::string ItemCondition(const std::string& sdxm) {
    return sdxm.empty() ? std::string() : FormatSQL(" AND SDXM = %q", {sdxm});
}

void ReadLabourRow(IDBFields& f, TLabourRow& r) {
    r.SDXM = f.GetField(0)->GetAsString();
    r.SRE = f.GetField(1)->AsCurrency();
    r.MSSD = f.GetField(2)->AsCurrency();
    r.BQQTKCHJ = f.GetField(3)->AsCurrency();
    r.JMSE = f.GetField(4)->AsCurrency();
    r.YKJSE = f.GetField(5)->AsCurrency();
    r.ZYKCDJZE = f.GetField(6)->AsCurrency();
    r.FY = f.GetField(7)->AsCurrency();
    r.GXBZ = f.GetField(8)->AsInteger();
    r.WYID = f.GetField(9)->GetAsString();
    r.BZ = f.GetField(10)->GetAsString();
    r.RowId = f.GetField(11)->AsInt64();
}

void ReadBonusRow(IDBFields& f, TBonusRow& r) {
    r.SDXM = f.GetField(0)->GetAsString();
    Currency* amounts[] = {&r.SRE,     &r.DYGZ,  &r.DYGZJCFY, &r.YGZXJSDYJCFYECE, &r.MSSD,
                           &r.BQQTKCHJ, &r.JMSE, &r.YKJSE,    &r.ZYKCDJZE};
    for (int k = 0; k < 9; ++k) *amounts[k] = f.GetField(k + 1)->AsCurrency();
}

// The rows of the open query (the person's NSRID in column nsridColumn) by
// the place of their person in the list; false, with rows empty, when a
// person is listed twice.
template <class Row>
bool RowsByPerson(IStringList& persons, IDBQuery& query, int nsridColumn, void (*read)(IDBFields&, Row&),
                  TPersonRows<Row>& rows) {
    rows.assign(size_t(persons.Count()), {});
    std::unordered_map<std::string, size_t> places;
    places.reserve(rows.size());
    for (int i = 0; i < persons.Count(); ++i)
        if (!places.emplace(persons.Get(i), size_t(i)).second) {
            rows.clear();
            return false;
        }
    IPtr<IDBFields> f = query.GetFields();
    IPtr<IDBValue> nsrid = f->GetField(nsridColumn);
    for (; !query.Eof(); query.Next())
        if (auto it = places.find(nsrid->GetAsString()); it != places.end()) read(*f, rows[it->second].emplace_back());
    return true;
}

// The persons of the open query's rows (ordered by the person's NSRID in
// column nsridColumn) that hold a changed row, in the query's order, each
// with all his rows of the query.
template <class Row>
void ChangedPersonsRows(IDBQuery& query, int nsridColumn, void (*read)(IDBFields&, Row&), bool (*changed)(const Row&),
                        IStringList& persons, TPersonRows<Row>& rows) {
    persons.Clear();
    rows.clear();
    IPtr<IDBFields> f = query.GetFields();
    IPtr<IDBValue> nsrid = f->GetField(nsridColumn);
    std::string last;
    bool lastChanged = false;
    auto close = [&] {
        if (rows.empty()) return;
        if (lastChanged) persons.Add(last);
        else rows.pop_back();
    };
    for (bool first = true; !query.Eof(); query.Next(), first = false) {
        std::string id = nsrid->GetAsString();
        if (first || id != last) {
            close();
            rows.emplace_back();
            last = std::move(id);
            lastChanged = false;
        }
        read(*f, rows.back().emplace_back());
        lastChanged = lastChanged || changed(rows.back().back());
    }
    close();
}

bool LabourRowChanged(const TLabourRow& r) { return r.GXBZ == 1; }
// The month's bonus query reads the changed rows alone.
bool BonusRowChanged(const TBonusRow&) { return true; }

// The record's reason, or the dictionary's when the dictionary refused.
IPtr<IErrorInfo> ReasonOf(IYKYJCalcItem& item) {
    IPtr<IErrorInfo> e = item.GetLastError();
    if (e->GetErrorMsg().empty()) {
        IPtr<IErrorInfo> dict = GetJSGSCodeDict()->GetErrorInfo();
        if (dict && !dict->GetErrorMsg().empty()) return dict;
    }
    return e;
}
}  // namespace

std::string CalcFailureText(IYKYJCalcItem& item) { return ReasonOf(item)->GetErrorMsg(); }

bool TYKYJTaxCalcManager::Begin() { return GetGlobalDBMechanism()->BeginTrans(); }

void TYKYJTaxCalcManager::End(bool keep) {
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    if (keep) db->CommitTrans();
    else db->RollbackTrans();
}

bool TYKYJTaxCalcManager::StoreWhole(int n, const std::function<bool(int)>& store,
                                     const std::function<void(int, bool)>& stored) {
    int i = 0;
    while (i < n && store(i)) ++i;
    if (i == n) {
        for (int k = 0; k < n; ++k) stored(k, true);
        return true;
    }
    End(false);
    if (!Begin()) return false;
    for (int k = 0; k < n; ++k) {
        const bool open = Begin();
        const bool ok = open && store(k);
        if (open) End(ok);
        stored(k, ok);
    }
    return true;
}

bool TYKYJTaxCalcManager::Exec(std::string_view fmt, TVarRecs args, const char* method) {
    std::string sql, error;
    if (FSQL.Execute(fmt, args, sql, error)) return true;
    FLastError->SetError(1, kDBOperationFailed);
    LogErrorFmt("TYKYJTaxCalcManager.%s 执行SQL【%s】异常，原因：%s。", {method, sql, error});
    return false;
}

// ===== The run ==============================================================================

// A formula file that is damaged stops the calculation before anything is
// worked out or stored, with the file named.
bool TYKYJTaxCalcManager::FormulasUsable() {
    const std::string reason = GetJSGSCodeDict()->GetUnusableReason();
    if (reason.empty()) return true;
    FLastError->SetError(1, reason);
    return false;
}

int TYKYJTaxCalcManager::CalcTax(IProgressView* progress) {
    KV_TRACE("TYKYJTaxCalcManager.CalcTax");
    try {
        if (!FormulasUsable()) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        return DoCalcTax("", view.get());
    } catch (const std::exception& e) {
        return Failed("TYKYJTaxCalcManager.CalcTax", e);
    }
}

int TYKYJTaxCalcManager::CalcTax(IStringList* persons, const std::string& sdxm, const std::string& params,
                                 IProgressView* progress) {
    KV_TRACE("TYKYJTaxCalcManager.CalcTax");
    try {
        if (!FormulasUsable()) return -1;
        std::string jcfy = GetBaseFuncs()->GetParamValue(params, "JCFY");
        if (jcfy.empty()) jcfy = "1";
        IPtr<IARU_DeclareManager> declare = CalcDeclareManager();
        IPtr<IARU_DeclareInfo> info = declare->GetDeclareInfo();
        FPastAmend = info && info->GetSBLX() == 1 && declare->IsDeclaredNextSDYF(info.get()) == 1;
        if (!FPastAmend && jcfy == "0") {
            FLastError->SetError(1, "参数传递异常：非往期更正不可选择不计算累计减除费用");
            return -1;
        }
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        if (persons && persons->Count() > 0) return CalcSpecifiedTax(persons, sdxm, params, view.get());
        return DoCalcTax(params, view.get());
    } catch (const std::exception& e) {
        return Failed("TYKYJTaxCalcManager.CalcTax", e);
    }
}

namespace {

// The NSRIDs of the persons with rows of the month in any income table.
bool DeclaredPersons(const TCalcTables& t, int32_t agent, const std::string& month, std::vector<std::string>& out,
                     std::string& error) {
    std::string sql;
    for (const std::string& table :
         {t.GZXJ, t.LWBC, t.QNJ, t.NJLQ, t.TQTX, t.JCLDHTYCXBC, t.YQFZRSR, t.GQJL, t.DWDJXZGSF, t.NTBC, t.SSDYXSYYLJ}) {
        if (!sql.empty()) sql += " UNION ";
        sql += FormatSQL("SELECT DISTINCT NSRID FROM %s WHERE KJYWRID = %d AND SDYF = %q", {table, agent, month});
    }
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query || !query->OpenSQL(sql)) {
        error = query ? query->GetLastError() : std::string();
        LogErrorFmt("TYKYJTaxCalcManager.DoCalcTax 执行SQL【%s】异常，原因：%s。", {sql, error});
        return false;
    }
    IPtr<IDBValue> nsrid = query->GetFields()->GetField(0);
    for (; !query->Eof(); query->Next()) out.push_back(nsrid->GetAsString());
    return true;
}

}  // namespace

int TYKYJTaxCalcManager::DoCalcTax(const std::string& params, IProgressView* progress) {
    const auto started = std::chrono::steady_clock::now();
    int result = -1;
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    progress->Start("正在计算税款，请稍候...", 100, "进度");
    const bool open = db->BeginTrans();
    try {
        FRunSDYF = CalcSDYF();
        FRunAgent = CalcAgentID();
        [&] {
            IPtr<IYKYJPreviousTaxManager> previous = YKYJPreviousTaxManager();
            if (!previous) throw Exception("创建预扣预缴往月累计数据下载管理接口失败！");
            if (previous->GetTaxBaseSource() == TTaxBaseSource::tbsOnline) {
                std::vector<std::string> declared;
                std::string error;
                if (!DeclaredPersons(Tables(), FRunAgent, GetGlobalSystemBusinessInfo()->GetSDYF(), declared, error)) {
                    FLastError->SetError(1, kDBOperationFailed);
                    return;
                }
                // The staff service answers for every listed person, one
                // deleted meanwhile counting as not submitted.
                IPtr<IStringList> persons = GetListService()->NewStringList();
                for (const std::string& nsrid : declared) persons->Add(nsrid);
                if (GetTaxNsrManager()->HasDeclareFailData(persons.get(), progress)) {
                    FLastError->SetError(1, "当前申报表中，存在人员报送状态不是【报送成功】的人员，请先通过【人员信息采集】功能报送成功后，再进行税款计算或切换为离线算税方式。");
                    return;
                }
                // The check ended its own progress; the run's shows again.
                progress->Start("正在计算税款，请稍候...", 100, "进度");
            }
            IPtr<IARU_YKYJ_Jcfy6wManager> kc6w = ARU_YKYJ_Jcfy6wManager();
            if (!kc6w) throw Exception("创建预扣预缴扣除6W管理接口失败！");
            IPtr<IARU_YKYJ_Jcfy6wItems> confirmations;
            if (kc6w->LoadData(confirmations, progress) != 0) {
                FLastError->Assign(kc6w->GetLastError().get());
                return;
            }
            if (!confirmations) confirmations = kc6w->NewJcfy6wItems();
            FCalculating = true;
            TWageRun wage;
            int changed = 0;
            if (!LoadWageRun(wage, changed)) return;
            progress->SetMax(changed);
            std::string failures;
            int failedTotal = 0;
            bool stopped = false;
            int handled = 0, failed = 0;
            auto count = [&](int r) {
                if (r != 0) failures += FLastError->GetErrorMsg();
                if (r != 0 && !failures.empty() && failures.substr(failures.size() - std::min<size_t>(2, failures.size())) != "\r\n")
                    failures += "\r\n";
                failedTotal += failed;
                if (r == -1 && failed == 0) stopped = true;
            };
            count(AccumulateWage(nullptr, params, handled, failed, progress, confirmations.get(), &wage));
            count(AccumulateNonWage(nullptr, params, handled, failed, progress, confirmations.get()));
            count(AccumulateQNJ(handled, failed, progress));
            count(AccumulateNJLQ(handled, failed, progress));
            count(AccumulateTQTX(handled, failed, progress));
            count(AccumulateJCHT(handled, failed, progress));
            count(AccumulateGQJL(handled, failed, progress));
            count(AccumulateYQFZESR(handled, failed, progress));
            count(AccumulateDWDJXZGSF(handled, failed, progress));
            count(AccumulateNTBC(handled, failed, progress));
            count(AccumulateSSDYXSYYLJ(handled, failed, progress));
            if (stopped) {
                // A pass that could not run leaves the month half calculated.
                FLastError->SetError(1, failures);
                return;
            }
            if (failedTotal >= 1) {
                SetMessageFileError(*FLastError, failures);
                result = 1;
            } else {
                result = 0;
            }
        }();
    } catch (const std::exception& e) {
        result = Failed("TYKYJTaxCalcManager.DoCalcTax", e);
    }
    result = EndRun(open, result, progress);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    LogErrorFmt("TYKYJTaxCalcManager.DoCalcTax 计税耗时：%d毫秒。", {int64_t(ms)});
    return result;
}

int TYKYJTaxCalcManager::CalcSpecifiedTax(IStringList* persons, const std::string& sdxm, const std::string& params,
                                          IProgressView* progress) {
    int result = -1;
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    const bool open = db->BeginTrans();
    FCalculating = true;
    progress->Start("正在计算税款，请稍候...", 100, "进度");
    try {
        FRunSDYF = CalcSDYF();
        FRunAgent = CalcAgentID();
        IPtr<IARU_YKYJ_Jcfy6wManager> kc6w = ARU_YKYJ_Jcfy6wManager();
        IPtr<IARU_YKYJ_Jcfy6wItems> confirmations;
        if (!kc6w) throw Exception("创建预扣预缴扣除6W管理接口失败！");
        if (kc6w->LoadData(confirmations, progress) != 0) {
            FLastError->Assign(kc6w->GetLastError().get());
        } else {
            IPtr<ISDXMCodeDict> d = GetSDXMCodeDict();
            int handled = 0, failed = 0;
            if (sdxm == d->GetDM0100())
                result = AccumulateWage(persons, params, handled, failed, progress, confirmations.get());
            else if (sdxm == d->GetDM0400())
                result = AccumulateNonWage(persons, params, handled, failed, progress, confirmations.get());
            else
                FLastError->SetError(1, Format("仅支持对%s和%s所得进行选中人员税款计算",
                                               {d->GetMC0101(), "劳务报酬(保险营销员、证券经纪人)"}));
        }
    } catch (const std::exception& e) {
        result = Failed("TYKYJTaxCalcManager.CalcSpecifiedTax", e);
    }
    return EndRun(open, result, progress);
}

// The end of every run: its statements and earlier months let go, and its
// transaction committed, or rolled back when the run failed. A commit that
// fails fails the run.
int TYKYJTaxCalcManager::EndRun(bool open, int result, IProgressView* progress) {
    FCalculating = false;
    FSQL.Clear();
    FPersonStatements.clear();
    FPrevious = nullptr;
    FBaseChanged = true;
    FNoSplitRows = false;
    FBaseCleared = false;
    if (open) {
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        if (result == -1 || !db->CommitTrans()) {
            if (result != -1) FLastError->SetError(1000002, db->GetLastError());
            db->RollbackTrans();
            result = -1;
        }
    }
    progress->Finish();
    return result;
}

// ===== Wages ===================================================================================

// The person of a single calculation, with the month and agent of the run
// taken now when no run is under way; nil with the reason when unknown.
IPtr<INsrItem> TYKYJTaxCalcManager::BeginPerson(const std::string& nsrid, const char* method) {
    IPtr<INsrItem> nsr = StaffOf(nsrid);
    if (!nsr) {
        FLastError->SetError(1, Format("NSRID：%s无对应人员。", {nsrid}));
        LogError(std::string(method) + " " + FLastError->GetErrorMsg());
        return nullptr;
    }
    if (!FCalculating) {
        FRunSDYF = CalcSDYF();
        FRunAgent = CalcAgentID();
    }
    return nsr;
}

int TYKYJTaxCalcManager::DoCalcSingleNsrForWage(const std::string& nsrid, const TWageBase* previous,
                                                const std::string& params, IARU_YKYJ_Jcfy6wItem* confirmation,
                                                const std::vector<TWageRow>* rows, INsrItem* found) {
    constexpr const char* method = "TYKYJTaxCalcManager.DoCalcSingleNsrForWage";
    IPtr<INsrItem> nsr = found ? IPtr<INsrItem>(found) : BeginPerson(nsrid, method);
    if (!nsr) return -1;
    // The person's rows: from the run's bulk load, or read now.
    TWageRows own;
    if (!rows) {
        IPtr<IStringList> one = GetListService()->NewStringList();
        one->Add(nsrid);
        if (!LoadWageRows(one.get(), own)) return -1;
        rows = &own[0];
    }
    IPtr<ISDXMCodeDict> d = GetSDXMCodeDict();
    const std::string wage = d->GetDM0100();
    if (!rows || rows->empty()) return WageRelativeAction(nsr.get(), false, "");

    IPtr<IYKYJCalcItem> r = NewCalcItemFor(wage, nsr.get());
    TYKYJCalcItem& R = *static_cast<TYKYJCalcItem*>(r->GetObject());
    IPtr<TYKYJSplitItems> splits = New<TYKYJSplitItems>();
    auto newSplit = [&](const std::string& sdxm, uint32_t status) {
        IPtr<TYKYJSplitItem> p = New<TYKYJSplitItem>();
        p->FKJYWRID = FRunAgent;
        p->FNsr = nsr;
        p->FSDYF = FRunSDYF;
        p->FSDXM = sdxm;
        p->FStatus = status;
        splits->Add(p.get());
        return p;
    };
    auto splitOf = [&](const std::string& sdxm, uint32_t status) -> TYKYJSplitItem& {
        if (IPtr<IYKYJSplitItem> p = splits->FindBySDXM(sdxm)) return *static_cast<TYKYJSplitItem*>(p->GetObject());
        return *newSplit(sdxm, status);
    };
    std::string remark;
    Currency total;
    // The person's result and the split record of the item both add up
    // the month's rows and the base.
    auto addRow = [](auto& to, const TWageRow& row) {
        to.FSRE += row.SRE;
        to.FMSSR += row.MSSD;
        to.FZXKC += row.BQZXKCHJ;
        to.FQTKC += row.BQQTKCHJ;
        to.FJMSE += row.JMSE;
        to.FYKJSE += row.YKJSE;
        to.FZYKCDJZE += row.ZYKCDJZE;
        to.FZXFJKC += row.ZXFJKCHJLJ;
    };
    auto addBase = [](auto& to, const TWageBase& e) {
        to.FSRE += e.SRE;
        to.FMSSR += e.MSSR;
        to.FZXKC += e.ZXKC;
        to.FQTKC += e.QTKC;
        to.FJMSE += e.JMSE;
        to.FYKJSE += e.YKJSE;
        to.FZYKCDJZE += e.ZYKCDJZE;
    };
    for (const TWageRow& row : *rows) {
        // Rows of one item share its split record: the split table holds
        // one row per item.
        addRow(splitOf(row.SDXM, 0), row);
        addRow(R, row);
        remark = row.BZ;
        total += row.SRE;
    }
    if (previous) {
        const TWageBase& e = *previous;
        addBase(R, e);
        R.FKCXMHJ += e.ZXKC + e.ZXFJKC + e.QTKC;
        R.FJCFY = e.JCFY;
        addBase(splitOf(e.SDXM, 1), e);
        total += e.SRE;
    }
    std::string personParams = params;
    PrepareCalcParams(r.get(), personParams, confirmation);
    if (r->CalcTax(personParams) != 0) {
        FLastError->Assign(ReasonOf(*r).get());
        return -1;
    }
    std::string minimum;
    if (!FilteMinSDXM(splits.get(), minimum) || minimum.empty()) return -1;
    // Shares by income, in cents; the last of several takes what the others
    // left, so the split adds up to the person's result exactly.
    const int n = splits->GetCount();
    Currency given[4];
    for (int i = 0; i < n; ++i) {
        TYKYJSplitItem& p = *static_cast<TYKYJSplitItem*>(splits->GetSplitItem(i)->GetObject());
        if (SameText(p.FSDXM, minimum)) {
            p.FJCFY = R.FJCFY;
            p.FSSKCS = R.FSSKCS;
        }
        p.FSL = R.FSL;
        Currency* fields[4] = {&p.FYNSSDE, &p.FYNSE, &p.FYINGKJSE, &p.FYBTSE};
        const Currency whole[4] = {R.FYNSSDE, R.FYNSE, R.FYINGKJSE, R.FYBTSE};
        for (int k = 0; k < 4; ++k) {
            if (i > 0 && i == n - 1) {
                *fields[k] = whole[k] - given[k];
            } else {
                *fields[k] = total.IsZero() ? Currency() : MulDivRound2(whole[k], p.FSRE, total);
                given[k] += *fields[k];
            }
        }
    }
    const bool kc6w = confirmation && confirmation->GetSFKC() == 1;
    auto write = [&] {
        try {
            return SaveCalcTax(r.get()) == 0 && SaveSplitTax(splits.get()) == 0 &&
                   WageRelativeAction(nsr.get(), kc6w, remark) == 0;
        } catch (const std::exception& e) {
            Failed(method, e);
            return false;
        }
    };
    if (FGroupWrites) {
        if (WageRelativeAction(nsr.get(), kc6w, remark) != 0) return kWritesFailed;
        FGroupPending.push_back({r, splits});
        return 0;
    }
    if (!Begin()) {
        FLastError->SetError(1000002, GetGlobalDBMechanism()->GetLastError());
        return -1;
    }
    const int result = write() ? 0 : -1;
    End(result == 0);
    return result;
}

// ===== Labour, author's remuneration, royalties ======================================================

int TYKYJTaxCalcManager::DoCalcSingleNsrForNonWage(const std::string& nsrid, const std::string& params, int& count,
                                                   int& failed, const std::string& sdxmFilter,
                                                   IYKYJPreviousTaxItems* previous,
                                                   IARU_YKYJ_Jcfy6wItem* confirmation,
                                                   const std::vector<TLabourRow>* rows) {
    constexpr const char* method = "TYKYJTaxCalcManager.DoCalcSingleNsrForNonWage";
    IPtr<INsrItem> nsr = BeginPerson(nsrid, method);
    if (!nsr) return -1;
    IPtr<ISDXMCodeDict> d = GetSDXMCodeDict();
    std::vector<TLabourRow> own;
    if (!rows) {
        IPtr<IDBQuery> query =
            OpenRows(kPersonLabourRows, {Tables().LWBC, FRunAgent, FRunSDYF, nsrid, ItemCondition(sdxmFilter)}, method);
        if (!query) return -1;
        for (IPtr<IDBFields> f = query->GetFields(); !query->Eof(); query->Next()) ReadLabourRow(*f, own.emplace_back());
        query->Close();
        rows = &own;
    }
    std::vector<IPtr<IYKYJCalcItem>> list;
    // The rowid of each record's row, in the list's order.
    std::vector<int64_t> rowids;
    std::string personParams = params, remark;
    for (const TLabourRow& row : *rows) {
        const std::string& sdzm = row.SDXM;
        IPtr<IYKYJCalcItem> r = NewCalcItemFor(sdzm, nsr.get());
        if (!r) continue;
        TYKYJCalcItem& R = *static_cast<TYKYJCalcItem*>(r->GetObject());
        R.FSDZM = sdzm;
        R.FSRE = row.SRE;
        R.FMSSR = row.MSSD;
        R.FQTKC = row.BQQTKCHJ;
        R.FJMSE = row.JMSE;
        R.FYKJSE = row.YKJSE;
        R.FZYKCDJZE = row.ZYKCDJZE;
        R.FFY = row.FY;
        R.FStatus = uint32_t(row.GXBZ);
        R.FWYID = row.WYID;
        remark = row.BZ;
        bool previousChanged = false;
        if (IsContinuous(sdzm, *d) && previous) {
            if (IPtr<IYKYJPreviousTaxItem> e = previous->Find(nsrid, sdzm)) {
                R.FSRE += e->GetSRE();
                R.FFY += e->GetFY();
                R.FMSSR += e->GetMSSR();
                R.FZXKC += e->GetZXKC();
                R.FQTKC += e->GetQTKC();
                R.FJMSE += e->GetJMSE();
                R.FZYKCDJZE += e->GetZYKCDJZE();
                R.FYKJSE += e->GetYKJSE();
                R.FJCFY = e->GetJCFY();
                previousChanged = e->GetGXBZ() == 1;
            }
            PrepareCalcParams(r.get(), personParams, confirmation);
            R.FStatus = 1;
        }
        if (R.FStatus == 1 || previousChanged) {
            list.push_back(r);
            rowids.push_back(row.RowId);
        }
    }
    if (list.empty()) {
        const int r = DoRelativeAction(nsrid, d->GetDM0400(), "", "", false, "");
        return FGroupWrites && r != 0 ? kWritesFailed : r;
    }
    failed = 0;
    count = int(list.size());
    std::string failures;
    const bool kc6w = confirmation && confirmation->GetSFKC() == 1;
    auto write = [&](IYKYJCalcItem& r) {
        size_t place = 0;
        while (list[place].get() != &r) ++place;
        return SaveCalcTax(&r) == 0 &&
               DoRelativeAction(nsrid, r.GetSDXM(), r.GetSDZM(), r.GetWYID(), kc6w, remark, nsr.get(), rowids[place]) ==
                   0;
    };
    if (const int r = StorePersonRecords(list, personParams, write, failed, failures); r != 0) return r;
    if (failures.size() >= 2) failures.resize(failures.size() - 2);
    if (failed == 0) return 0;
    FLastError->SetError(1, failures);
    return 1;
}

int TYKYJTaxCalcManager::StorePersonRecords(const std::vector<IPtr<IYKYJCalcItem>>& list, const std::string& params,
                                            const std::function<bool(IYKYJCalcItem&)>& write, int& failed,
                                            std::string& failures) {
    if (!FGroupWrites && !Begin()) {
        FLastError->SetError(1000002, GetGlobalDBMechanism()->GetLastError());
        return -1;
    }
    std::vector<std::string> reasons(list.size());
    std::vector<IYKYJCalcItem*> calculated;
    std::vector<size_t> places;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->CalcTax(params) == 0) {
            calculated.push_back(list[i].get());
            places.push_back(i);
        } else {
            reasons[i] = CalcFailureText(*list[i]) + "\r\n";
        }
    }
    auto store = [&](int k) { return write(*calculated[size_t(k)]); };
    auto stored = [&](int k, bool ok) {
        if (!ok) reasons[places[size_t(k)]] = FLastError->GetErrorMsg() + "\r\n";
    };
    if (FGroupWrites) {
        for (size_t k = 0; k < calculated.size(); ++k)
            if (!store(int(k))) return kWritesFailed;
    } else if (!StoreWhole(int(calculated.size()), store, stored)) {
        FLastError->SetError(1000002, GetGlobalDBMechanism()->GetLastError());
        return -1;
    }
    for (const std::string& reason : reasons)
        if (!reason.empty()) ++failed, failures += reason;
    if (!FGroupWrites) End(failed != int(list.size()));
    return 0;
}

IPtr<IDBQuery> TYKYJTaxCalcManager::OpenRows(std::string_view fmt, TVarRecs args, const char* method) {
    std::string sql, error;
    IPtr<IDBQuery> query = FSQL.Open(fmt, args, sql, error);
    if (query) return query;
    FLastError->SetError(1, kDBOperationFailed);
    LogErrorFmt("%s 执行SQL【%s】异常，原因：%s。", {method, sql, error});
    return nullptr;
}

bool TYKYJTaxCalcManager::LoadLabourRows(IStringList& persons, TPersonRows<TLabourRow>& rows, bool& distinct) {
    IPtr<IDBQuery> query =
        OpenRows(kMonthLabourRows, {Tables().LWBC, FRunAgent, FRunSDYF}, "TYKYJTaxCalcManager.LoadLabourRows");
    if (!query) return false;
    distinct = RowsByPerson(persons, *query, 12, &ReadLabourRow, rows);
    query->Close();
    return true;
}

bool TYKYJTaxCalcManager::LoadChangedRows(bool labour, IPtr<IStringList>& persons, TPersonRows<TLabourRow>& labourRows,
                                          TPersonRows<TBonusRow>& bonusRows) {
    IPtr<IDBQuery> query =
        labour ? OpenRows(kMonthLabourRows, {Tables().LWBC, FRunAgent, FRunSDYF}, "TYKYJTaxCalcManager.LoadChangedRows")
               : OpenRows(kMonthBonusRows, {Tables().QNJ, FRunAgent, FRunSDYF, 1}, "TYKYJTaxCalcManager.LoadChangedRows");
    if (!query) {
        // The text of the persons' query this read stands for.
        FLastError->SetError(1, "数据库查询失败，请联系主管税务机关。");
        return false;
    }
    if (!persons) persons = GetListService()->NewStringList();
    if (labour) ChangedPersonsRows(*query, 12, &ReadLabourRow, &LabourRowChanged, *persons, labourRows);
    else ChangedPersonsRows(*query, 10, &ReadBonusRow, &BonusRowChanged, *persons, bonusRows);
    query->Close();
    return true;
}

bool TYKYJTaxCalcManager::LoadBonusRows(IStringList& persons, TPersonRows<TBonusRow>& rows, bool& distinct) {
    IPtr<IDBQuery> query =
        OpenRows(kMonthBonusRows, {Tables().QNJ, FRunAgent, FRunSDYF, 1}, "TYKYJTaxCalcManager.LoadBonusRows");
    if (!query) return false;
    distinct = RowsByPerson(persons, *query, 10, &ReadBonusRow, rows);
    query->Close();
    return true;
}

// ===== Annual bonus ===========================================================================

int TYKYJTaxCalcManager::DoCalcSingleNsrForQNJ(const std::string& nsrid, int& count, int& failed,
                                               const std::string& sdxmFilter, const std::vector<TBonusRow>* rows) {
    constexpr const char* method = "TYKYJTaxCalcManager.DoCalcSingleNsrForQNJ";
    IPtr<INsrItem> nsr = BeginPerson(nsrid, method);
    if (!nsr) return -1;
    std::vector<TBonusRow> own;
    if (!rows) {
        IPtr<IDBQuery> query =
            OpenRows(kPersonBonusRows, {Tables().QNJ, FRunAgent, FRunSDYF, nsrid, 1, ItemCondition(sdxmFilter)}, method);
        if (!query) return -1;
        for (IPtr<IDBFields> f = query->GetFields(); !query->Eof(); query->Next()) ReadBonusRow(*f, own.emplace_back());
        query->Close();
        rows = &own;
    }
    std::vector<IPtr<IYKYJCalcItem>> list;
    for (const TBonusRow& row : *rows) {
        IPtr<IYKYJCalcItem> r = NewCalcItemFor(row.SDXM, nsr.get());
        if (!r) continue;
        TYKYJCalcItem& R = *static_cast<TYKYJCalcItem*>(r->GetObject());
        R.FSRE = row.SRE;
        R.FDYGZ = row.DYGZ;
        R.FDYGZJCFY = row.DYGZJCFY;
        R.FYGZXJSDYJCFYECE = row.YGZXJSDYJCFYECE;
        R.FMSSR = row.MSSD;
        R.FKCXMHJ = row.BQQTKCHJ;
        R.FJMSE = row.JMSE;
        R.FYKJSE = row.YKJSE;
        R.FZYKCDJZE = row.ZYKCDJZE;
        list.push_back(r);
    }
    failed = 0;
    count = int(list.size());
    std::string failures;
    auto write = [&](IYKYJCalcItem& r) {
        return SaveCalcTax(&r) == 0 && DoRelativeAction(nsrid, r.GetSDXM(), "", "", false, "") == 0;
    };
    if (const int r = StorePersonRecords(list, "", write, failed, failures); r != 0) return r;
    if (failed == 0) return 0;
    FLastError->SetError(1, failures);
    return 1;
}

// ===== Helpers of the persons ===================================================================

void TYKYJTaxCalcManager::PrepareCalcParams(IYKYJCalcItem* item, std::string& params,
                                            IARU_YKYJ_Jcfy6wItem* confirmation) {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    if (FPastAmend) {
        const std::string key = item->GetNSRID() + (item->GetSDZM().empty() ? item->GetSDXM() : item->GetSDZM());
        const auto it = FAmendJcfy.find(key);
        if (it == FAmendJcfy.end()) funcs->SetParamValue(params, "JCFY", "1");
        else if (funcs->GetParamValue(params, "JCFY") == "0") item->SetJCFY(it->second);
    }
    if (confirmation && confirmation->GetSFKC() == 1) funcs->SetParamValue(params, "SFKC6W", "1");
}

int TYKYJTaxCalcManager::WageRelativeAction(INsrItem* nsr, bool kc6w, const std::string& remark) {
    const std::string wage = GetSDXMCodeDict()->GetDM0100();
    if (!FGroupWrites || MakeKC6WRemark(nsr->GetNSRID(), wage, "", kc6w, remark, nsr) != remark)
        return DoRelativeAction(nsr->GetNSRID(), wage, "", "", kc6w, remark, nsr);
    return 0;
}

int TYKYJTaxCalcManager::DoRelativeAction(const std::string& nsrid, const std::string& sdxm, const std::string& sdzm,
                                          const std::string& wyid, bool kc6w, const std::string& remark,
                                          INsrItem* nsr, int64_t rowid) {
    IPtr<ISDXMCodeDict> d = GetSDXMCodeDict();
    const TCalcTables& t = Tables();
    const std::pair<std::string, const std::string*> own[] = {
        {d->GetDM0103(), &t.QNJ},  {d->GetDM0110(), &t.NJLQ},    {d->GetDM0108(), &t.JCLDHTYCXBC},
        {d->GetDM0112(), &t.YQFZRSR}, {d->GetDM0111(), &t.TQTX}, {d->GetDM0109(), &t.GQJL},
        {d->GetDM0113(), &t.DWDJXZGSF}, {d->GetDM0107(), &t.NTBC}, {d->GetDM0114(), &t.SSDYXSYYLJ}};
    std::string table, c1, c2;
    bool byWYID = false;  // the row found by its item and WYID
    if (sdxm == d->GetDM0100()) {
        table = t.GZXJ;
        c2 = FormatSQL(" AND SDXM = %q", {d->GetDM0101()});
    } else {
        for (const auto& [code, tab] : own)
            if (code == sdxm) table = *tab;
        if (table.empty()) {
            // Labour, author's remuneration, royalties: the calculated row
            // alone, so a failed row of the person is offered again.
            table = t.LWBC;
            if (!sdzm.empty()) {
                byWYID = !wyid.empty();
                if (!byWYID) c1 = FormatSQL(" AND SDXM = %q", {sdzm});
                c2 = FormatSQL(" AND SDXM = %q", {sdzm});
            } else {
                c2 = FormatSQL(" AND SDXM IN (%q,%q,%q)", {d->GetDM0402(), d->GetDM0403(), d->GetDM0489()});
            }
        }
    }
    const std::string newRemark = MakeKC6WRemark(nsrid, sdxm, sdzm, kc6w, remark, nsr);
    if (FGroupWrites && (!byWYID || rowid > 0) && newRemark == remark) {
        // Written with the group, for all its persons at once; the row of
        // the WYID (unique) is the one the caller read.
        if (byWYID) FGroupRows.push_back(rowid);
        else DeferFlags("UPDATE " + table + " SET GXBZ = 0 WHERE KJYWRID = ? AND SDYF = ?", c1, nsrid);
        if (!FBaseCleared) DeferFlags("UPDATE ARU_YKYJ_WYLJB SET GXBZ = 0 WHERE KJYWRID = ? AND SDYF = ?", c2, nsrid);
        return 0;
    }
    constexpr const char* method = "DoRelativeAction";
    // The WYID is bound, not written into the statement: a statement of
    // each row would be prepared and kept for the run.
    bool reset;
    if (byWYID)
        reset = newRemark != remark
                    ? Exec("UPDATE %s SET GXBZ = %d ,BZ = %q WHERE KJYWRID = %d AND SDYF = %q AND NSRID = %q AND "
                           "SDXM = %q AND WYID = %q",
                           {table, 0, newRemark, FRunAgent, FRunSDYF, nsrid, sdzm, wyid}, method)
                    : Exec("UPDATE %s SET GXBZ = %d WHERE KJYWRID = %d AND SDYF = %q AND NSRID = %q AND SDXM = %q "
                           "AND WYID = %q",
                           {table, 0, FRunAgent, FRunSDYF, nsrid, sdzm, wyid}, method);
    else
        reset = newRemark != remark
                    ? Exec("UPDATE %s SET GXBZ = %d ,BZ = %q WHERE KJYWRID = %d AND SDYF = %q AND NSRID = %q %s",
                           {table, 0, newRemark, FRunAgent, FRunSDYF, nsrid, c1}, method)
                    : Exec("UPDATE %s SET GXBZ = %d WHERE KJYWRID = %d AND SDYF = %q AND NSRID = %q %s",
                           {table, 0, FRunAgent, FRunSDYF, nsrid, c1}, method);
    if (!reset) return -1;
    return Exec("UPDATE %s SET GXBZ = %d WHERE KJYWRID = %d AND SDYF = %q AND NSRID = %q %s",
                {"ARU_YKYJ_WYLJB", 0, FRunAgent, FRunSDYF, nsrid, c2}, method)
               ? 0
               : -1;
}

std::string TYKYJTaxCalcManager::MakeKC6WRemark(const std::string& nsrid, const std::string& sdxm,
                                                const std::string& sdzm, bool kc6w, const std::string& remark,
                                                INsrItem* person) {
    IPtr<ISDXMCodeDict> d = GetSDXMCodeDict();
    std::string out = remark;
    if (!(sdxm == d->GetDM0100() || (sdxm == d->GetDM0400() && IsContinuous(sdzm, *d)))) return out;
    IPtr<INsrItem> nsr = person ? IPtr<INsrItem>(person) : StaffOf(nsrid);
    if (!nsr) return out;
    IPtr<ISIFUCodeDict> yesNo = GetSIFUCodeDict();
    if (nsr->GetSFKCJCFY() == yesNo->ParseYesNo(yesNo->GetYesText()) && kc6w) {
        const std::string january = GetGlobalSystemBusinessInfo()->GetSDYF().substr(0, 4) + "01";
        if (FormatDateTime("yyyymm", nsr->GetRZSGRQ()) <= january &&
            (nsr->GetLZRQ().Value <= 0 || FormatDateTime("yyyymm", nsr->GetLZRQ()) >= january)) {
            if (out.find(kKC6WRemark) == std::string::npos) out += kKC6WRemark;
            return out;
        }
    }
    return StringReplace(out, kKC6WRemark, "");
}

bool TYKYJTaxCalcManager::FilteMinSDXM(TYKYJSplitItems* items, std::string& sdxm) {
    if (!items || items->GetCount() == 0) {
        LogError("TYKYJTaxCalcManager.FilteMinSDXM 查询最小所得项目代码时参数异常。");
        return false;
    }
    sdxm = items->GetSplitItem(0)->GetSDXM();
    for (int i = 1; i < items->GetCount(); ++i)
        if (IPtr<IYKYJSplitItem> p = items->GetSplitItem(i); p && p->GetSDXM() < sdxm) sdxm = p->GetSDXM();
    return true;
}

}  // namespace kv
