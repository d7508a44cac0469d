// The pre-fill of the cumulative special additional deductions: reading
// the deduction table, counting the months of each deduction, and writing
// the wage rows of the month in one transaction.
#include "f_ARU_YKYJ_AutoCalcZXFJKC.h"

#include <algorithm>

#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {
std::string MonthText(TDateTime d) { return FormatDateTime("yyyymm", d); }
int MonthNumber(TDateTime d) {
    int y, m, day;
    DecodeDate(d, y, m, day);
    return y * 12 + m;
}
bool IsSet(TDateTime d) { return d.Value != kEmptyDate && d.Value != 0; }

bool ParseDate(const std::string& text, TDateTime& out) {
    if (Trim(text).empty()) return false;
    try {
        out = StrToDateEx(Trim(text));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The wage item the rows of the pre-fill belong to.
std::string WageItem() { return GetSDXMCodeDict()->GetDM0101(); }

}  // namespace

bool IsDeductionValid(const TDeductionRow& row, TDateTime rz, TDateTime lz, const std::string& sdyf, int& months) {
    months = 0;
    const std::string year = sdyf.substr(0, 4);
    const std::string qq = MonthText(row.KCYXQQ), qz = MonthText(row.KCYXQZ), employed = MonthText(rz);
    bool valid = employed <= sdyf && qq <= sdyf && qz >= employed && qz.substr(0, 4) >= year;
    const bool left = IsSet(lz);
    if (valid && left) valid = MonthText(lz).substr(0, 4) >= year;
    if (!valid) return false;
    if (row.YDBZ == 0) {
        months = 1;
    } else if (row.YDBZ == 1) {
        const TDateTime first = EncodeDate(StrToIntDef(year, 1), StrToIntDef(sdyf.substr(4, 2), 1), 1);
        const TDateTime january = EncodeDate(StrToIntDef(year, 1), 1, 1);
        const double from = std::max({january.Value, rz.Value, row.KCYXQQ.Value});
        double to = std::min(row.KCYXQZ.Value, first.Value);
        if (left) to = std::min(to, lz.Value);
        months = std::max(0, MonthNumber(TDateTime(to)) - MonthNumber(TDateTime(from)) + 1);
    }
    return true;
}

TAutoCalcZXFJKC::TAutoCalcZXFJKC(const std::string& sdyf, IProgressView* progress, INsrItems* nsrs)
    : FSDYF(sdyf), FYear(sdyf.substr(0, 4)), FProgress(ProgressViewOrDefault(progress)), FNsrs(nsrs),
      FLastError(NewModuleErrorInfo()) {
    if (!FNsrs) FNsrs = GetTaxNsrManager()->NewNsrItems();
    FAgent = CalcAgentID();
    IPtr<IZXFJKCCodeDict> d = GetCodeDictService()->GetZXFJKCCodeDict();
    FKinds = {{d->GetZXFJKCDM_0201(), &TYKYJInfo::ZNJYZC},   {d->GetZXFJKCDM_0202(), &TYKYJInfo::JXJYZC},
              {d->GetZXFJKCDM_0204(), &TYKYJInfo::ZFDKLXZC}, {d->GetZXFJKCDM_0205(), &TYKYJInfo::ZFZJZC},
              {d->GetZXFJKCDM_0206(), &TYKYJInfo::SYLRZC},   {d->GetZXFJKCDM_0207(), &TYKYJInfo::YYZHZC}};
}

TAutoCalcZXFJKC::~TAutoCalcZXFJKC() { FProgress->Finish(); }

int TAutoCalcZXFJKC::Failed(const char* method, const std::exception& e) {
    LogMethodError(method, e);
    FLastError->SetError(1000001, std::string("[") + method + "]" + e.what());
    return -1;
}

IPtr<IDBQuery> TAutoCalcZXFJKC::OpenQuery(const char* method, const std::string& sql) {
    LogDebug(std::string(method) + " SQL:" + sql);
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (query->OpenSQL(sql)) return query;
    FLastError->SetError(1, kDBOperationFailed);
    LogError(Format("%s 执行SQL【%s】异常，原因：%s。", {method, sql, query->GetLastError()}));
    return nullptr;
}

TAutoCalcZXFJKC::TAmount TAutoCalcZXFJKC::AmountOf(const std::string& kind) const {
    for (const auto& [code, amount] : FKinds)
        if (code == kind) return amount;
    return nullptr;
}

size_t TAutoCalcZXFJKC::InfoOf(const std::string& nsrid) {
    auto [it, added] = FInfoIndex.emplace(nsrid, FInfos.size());
    if (added) FInfos.push_back({nsrid, {}, {}, {}, {}, {}, {}});
    return it->second;
}

void TAutoCalcZXFJKC::AddData(size_t info, const std::string& kind, Currency amount) {
    if (const TAmount a = AmountOf(kind)) FInfos[info].*a = FInfos[info].*a + amount;
}

int TAutoCalcZXFJKC::AutoDeduct() {
    try {
        FProgress->Start("正在准备专项附加扣除自动抵扣，请稍候...", 100, "进度");
        if (QueryKCJEB() != 0) return -1;
        FProgress->Start("正在进行专项附加扣除自动抵扣，请稍候...", 100, "进度");
        return UpdateZXFJKC();
    } catch (const std::exception& e) {
        return Failed("TAutoCalcZXFJKC.AutoDeduct", e);
    }
}

int TAutoCalcZXFJKC::AutoDeductNoCover() {
    try {
        FProgress->Start("正在进行专项附加扣除自动抵扣，请稍候...", 100, "进度");
        const int split = std::rand() % 20;
        FProgress->BeginSubRange(0, split);
        const int read = QueryKCJEB();
        FProgress->EndSubRange();
        if (read != 0) return -1;
        FProgress->BeginSubRange(split, 100);
        const int written = UpdateZXFJKCNoCover();
        FProgress->EndSubRange();
        return written;
    } catch (const std::exception& e) {
        return Failed("TAutoCalcZXFJKC.AutoDeductNoCover", e);
    }
}

int TAutoCalcZXFJKC::QueryKCJEB() {
    try {
        std::string codes;
        for (const auto& [code, amount] : FKinds) codes += (codes.empty() ? "" : ",") + QuotedSQL(code);
        const std::string sql = FormatSQL(
            "SELECT b.nsrid, b.kclx, b.kcyxqq, b.kcyxqz, b.kcje, b.ydbz, a.rowid  from ARU_YKYJ_GZXJB A, ARU_ZXFJKC_KCJEB B "
            "where a.KJYWRID = b.kjywrid and a.NSRID=b.nsrid and a.KJYWRID=%d and a.SDXM= %q and a.SDYF=%q and "
            "b.bsnd=%q and b.kclx IN (%s)",
            {FAgent, WageItem(), FSDYF, FYear, codes});
        IPtr<IDBQuery> query = OpenQuery("TAutoCalcZXFJKC.QueryKCJEB", sql);
        if (!query) return -1;
        IPtr<IDBFields> f = query->GetFields();
        FProgress->SetPosition(0);
        // A person's deductions mostly come one after another: the person
        // found for the row before serves again.
        std::string lastId;
        IPtr<INsrItem> nsr;
        // The person's computed amounts, once a valid row of theirs is met.
        size_t info = 0;
        bool counted = false;
        // The persons with deductions are mostly the staff: the index is
        // not grown by rehashing person after person.
        FInfoIndex.reserve(size_t(FNsrs->GetCount()));
        const bool logged = LogTracing();
        for (int row = 0; !query->Eof(); query->Next(), ++row) {
            FProgress->SetPosition(row);
            const std::string nsrid = f->GetField(0)->GetAsString();
            if (row == 0 || nsrid != lastId) {
                const int index = FNsrs->IndexOfNSRID(nsrid);
                nsr = index < 0 ? nullptr : FNsrs->GetNsrItem(index);
                lastId = nsrid;
                counted = false;
            }
            if (!nsr) continue;
            TDeductionRow d;
            d.KCLX = f->GetField(1)->GetAsString();
            d.YDBZ = f->GetField(5)->IsNull() ? -1 : f->GetField(5)->AsInteger();
            int months = 0;
            const bool valid = ParseDate(f->GetField(2)->GetAsString(), d.KCYXQQ) &&
                               ParseDate(f->GetField(3)->GetAsString(), d.KCYXQZ) &&
                               IsDeductionValid(d, nsr->GetRZSGRQ(), nsr->GetLZRQ(), FSDYF, months);
            // The person's name stays out of the log.
            if (logged)
                LogDebugFmt("【%s】kclx:%s，nsrid:%s，入职月份:%s，离职月份:%s，有效月份起:%s，有效月份止:%s，当前月份:%s。",
                            {valid ? "True" : "False", d.KCLX, nsrid, MonthText(nsr->GetRZSGRQ()),
                             IsSet(nsr->GetLZRQ()) ? MonthText(nsr->GetLZRQ()) : std::string(),
                             MonthText(d.KCYXQQ), MonthText(d.KCYXQZ), FSDYF});
            if (!valid) continue;
            if (!counted) info = InfoOf(nsrid), counted = true;
            AddData(info, d.KCLX, f->GetField(4)->AsCurrency() * months);
            // Every deduction row of the person meets each of his wage rows.
            std::vector<int64_t>& rows = FInfos[info].Rows;
            if (const int64_t rowid = f->GetField(6)->AsInt64(); std::find(rows.begin(), rows.end(), rowid) == rows.end())
                rows.push_back(rowid);
        }
        query->Close();
        FProgress->SetPosition(100);
        FProgress->Finish();
        return 0;
    } catch (const std::exception& e) {
        return Failed("TAutoCalcZXFJKC.QueryKCJEB", e);
    }
}

std::string TAutoCalcZXFJKC::ClearedRowsSQL() {
    std::string persons;
    if (!FAllNsr) {
        std::string ids;
        for (int i = 0; i < FNsrs->GetCount(); ++i)
            ids += (ids.empty() ? "" : ",") + QuotedSQL(FNsrs->GetNsrItem(i)->GetNSRID());
        persons = " AND NSRID IN (" + (ids.empty() ? QuotedSQL("") : ids) + ")";
    }
    return FormatSQL("SELECT NSRID FROM ARU_YKYJ_GZXJB WHERE   KJYWRID = %d AND SDYF = %q AND SDXM = %q%s AND "
                     "ZXFJKCHJLJ > 0",
                     {FAgent, FSDYF, WageItem(), persons});
}

// Every computed person was found in the list as their rows were read.
bool TAutoCalcZXFJKC::Written(const std::string& nsrid) const { return FInfoIndex.count(nsrid) > 0; }

// Only the rows no person's write covers: a write sets every column the
// clearing would, and each row is written once.
bool TAutoCalcZXFJKC::ClearUnwrittenRows() {
    const std::string select = ClearedRowsSQL();
    LogDebug("TAutoCalcZXFJKC.UpdateZXFJKC SQL:" + select);
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(select)) {
        FLastError->SetError(1, "清除数据失败:" + query->GetLastError());
        return false;
    }
    std::vector<std::string> cleared;
    for (IPtr<IDBFields> f = query->GetFields(); !query->Eof(); query->Next())
        if (std::string nsrid = f->GetField(0)->GetAsString(); !Written(nsrid)) cleared.push_back(std::move(nsrid));
    query->Close();
    std::string sql, error;
    for (const std::string& nsrid : cleared)
        if (!FSQL.Execute("UPDATE ARU_YKYJ_GZXJB SET ZNJYZCLJ = 0.0,  ZFDKLXZCLJ = 0.0,  ZFZJZCLJ = 0.0,  SYLRZCLJ = 0.0,  "
                          "JXJYZCLJ = 0.0,  YYZHZCLJ = 0.0,  ZXFJKCHJLJ = 0.0,  GXBZ = %d WHERE   KJYWRID = %d AND SDYF = "
                          "%q AND SDXM = %q AND NSRID = %q AND ZXFJKCHJLJ > 0",
                          {1, FAgent, FSDYF, WageItem(), nsrid}, sql, error)) {
            LogError(Format("TAutoCalcZXFJKC.UpdateZXFJKC 执行SQL【%s】异常，原因：%s。", {sql, error}));
            FLastError->SetError(1, "清除数据失败:" + error);
            return false;
        }
    return true;
}

bool TAutoCalcZXFJKC::WritePerson(const TYKYJInfo& a) {
    const Currency total = a.ZNJYZC + a.ZFDKLXZC + a.ZFZJZC + a.SYLRZC + a.JXJYZC + a.YYZHZC;
    std::string sql, error;
    bool written = true;
    if (a.Rows.empty())
        written = FSQL.Execute("UPDATE ARU_YKYJ_GZXJB SET ZNJYZCLJ = %.2f, ZFDKLXZCLJ = %.2f, ZFZJZCLJ = %.2f, SYLRZCLJ = "
                               "%.2f, JXJYZCLJ = %.2f, YYZHZCLJ = %.2f, ZXFJKCHJLJ = %.2f, GXBZ = %d WHERE KJYWRID = %d "
                               "AND SDYF = %q AND NSRID = %q AND SDXM = %q",
                               {a.ZNJYZC, a.ZFDKLXZC, a.ZFZJZC, a.SYLRZC, a.JXJYZC, a.YYZHZC, total, 1, FAgent, FSDYF,
                                a.NSRID, WageItem()},
                               sql, error);
    for (size_t i = 0; written && i < a.Rows.size(); ++i)
        written = FSQL.Execute("UPDATE ARU_YKYJ_GZXJB SET ZNJYZCLJ = %.2f, ZFDKLXZCLJ = %.2f, ZFZJZCLJ = %.2f, SYLRZCLJ = "
                               "%.2f, JXJYZCLJ = %.2f, YYZHZCLJ = %.2f, ZXFJKCHJLJ = %.2f, GXBZ = %d WHERE rowid = %d",
                               {a.ZNJYZC, a.ZFDKLXZC, a.ZFZJZC, a.SYLRZC, a.JXJYZC, a.YYZHZC, total, 1, a.Rows[i]}, sql,
                               error);
    if (written) return true;
    LogError(Format("TAutoCalcZXFJKC.UpdateZXFJKC 执行SQL【%s】异常，原因：%s。", {sql, error}));
    FLastError->SetError(1, Format("纳税人ID【%s】的专项附加扣除预填失败，原因：%s", {a.NSRID, error}));
    return false;
}

void TAutoCalcZXFJKC::Succeeded(int count) {
    FLastError->SetError(
        1, Format("专项附加扣除自动预填成功【%d】位人员，预填人员仅供参考，请自行确认无误后再申报。", {count}));
}

int TAutoCalcZXFJKC::UpdateZXFJKC() {
    try {
        LogDebug("性能问题：TAutoCalcZXFJKC.UpdateZXFJKC begin");
        TDBTransaction transaction(GetGlobalDBMechanism().get());
        FProgress->SetPosition(0);
        if (!transaction.Began()) {
            FLastError->SetError(1, "清除数据失败:" + GetGlobalDBMechanism()->GetLastError());
            return -1;
        }
        if (!ClearUnwrittenRows()) return -1;
        FProgress->SetMax(int(FInfos.size()));
        int count = 0;
        for (size_t i = 0; i < FInfos.size(); ++i) {
            TYKYJInfo a = FInfos[i];
            // Loan interest and rent exclude each other: neither is taken.
            if (a.ZFDKLXZC > Currency() && a.ZFZJZC > Currency()) a.ZFDKLXZC = a.ZFZJZC = Currency();
            // One person's write failing would lose the others' cleared amounts.
            if (!WritePerson(a)) return -1;
            ++count;
            FProgress->SetPosition(int(i));
        }
        if (!transaction.Commit()) {
            FLastError->SetError(1000002, GetGlobalDBMechanism()->GetLastError());
            return -1;
        }
        Succeeded(count);
        FProgress->SetPosition(100);
        FProgress->Finish();
        LogDebug("性能问题：TAutoCalcZXFJKC.UpdateZXFJKC end");
        return 0;
    } catch (const std::exception& e) {
        return Failed("TAutoCalcZXFJKC.UpdateZXFJKC", e);
    }
}

int TAutoCalcZXFJKC::GetCurYKYJData() {
    const std::string sql =
        FormatSQL("SELECT NSRID, ZNJYZCLJ, SYLRZCLJ, ZFZJZCLJ, ZFDKLXZCLJ, JXJYZCLJ, YYZHZCLJ from ARU_YKYJ_GZXJB "
                  "where KJYWRID=%d and SDXM=%q and SDYF=%q",
                  {FAgent, WageItem(), FSDYF});
    IPtr<IDBQuery> query = OpenQuery("TAutoCalcZXFJKC.GetCurYKYJData", sql);
    if (!query) return -1;
    IPtr<IDBFields> f = query->GetFields();
    FExisting.clear();
    for (; !query->Eof(); query->Next()) {
        TYKYJInfo a{f->GetField(0)->GetAsString(), f->GetField(1)->AsCurrency(), f->GetField(2)->AsCurrency(),
                    f->GetField(3)->AsCurrency(),  f->GetField(4)->AsCurrency(), f->GetField(5)->AsCurrency(),
                    f->GetField(6)->AsCurrency()};
        FExisting[a.NSRID] = a;
    }
    query->Close();
    return 0;
}

int TAutoCalcZXFJKC::UpdateZXFJKCNoCover() {
    try {
        TDBTransaction transaction(GetGlobalDBMechanism().get());
        if (!transaction.Began()) {
            FLastError->SetError(1000002, GetGlobalDBMechanism()->GetLastError());
            return -1;
        }
        if (GetCurYKYJData() != 0) {
            FLastError->SetError(1, "获取当前预扣预缴数据失败");
            return -1;
        }
        const size_t entries = FInfos.size();
        int count = 0;
        for (size_t i = 0; i < entries; ++i) {
            const TYKYJInfo& computed = FInfos[i];
            auto existing = FExisting.find(computed.NSRID);
            if (existing == FExisting.end() || FNsrs->IndexOfNSRID(computed.NSRID) < 0) continue;
            const TYKYJInfo& e = existing->second;
            TYKYJInfo a = computed;
            for (TAmount amount : {&TYKYJInfo::ZNJYZC, &TYKYJInfo::SYLRZC, &TYKYJInfo::JXJYZC, &TYKYJInfo::YYZHZC})
                if (e.*amount > Currency()) a.*amount = e.*amount;
            // An entered loan interest or rent stays and excludes the other;
            // computed ones that exclude each other are both left out, as
            // when overwriting.
            if (e.ZFDKLXZC > Currency()) {
                a.ZFDKLXZC = e.ZFDKLXZC;
                a.ZFZJZC = Currency();
            } else if (e.ZFZJZC > Currency()) {
                a.ZFZJZC = e.ZFZJZC;
                a.ZFDKLXZC = Currency();
            } else if (a.ZFDKLXZC > Currency() && a.ZFZJZC > Currency()) {
                a.ZFDKLXZC = a.ZFZJZC = Currency();
            }
            if (!WritePerson(a)) return -1;
            ++count;
            FProgress->SetPosition(int(i * 100 / entries));
        }
        if (!transaction.Commit()) {
            FLastError->SetError(1000002, GetGlobalDBMechanism()->GetLastError());
            return -1;
        }
        Succeeded(count);
        return 0;
    } catch (const std::exception& e) {
        return Failed("TAutoCalcZXFJKC.UpdateZXFJKCNoCover", e);
    }
}

}  // namespace kv
