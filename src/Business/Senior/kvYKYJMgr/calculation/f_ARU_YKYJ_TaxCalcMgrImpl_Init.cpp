// The calculation manager's set-up: construction and registration, the
// preparation of a month, the loading of stored results, the selection of
// persons to calculate, the amended basic deductions and the deletion of
// results that lost their person.
#include "f_ARU_YKYJ_TaxCalcMgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {
// Ends a started progress view on every path.
struct TFinish {
    IProgressView* View;
    ~TFinish() { View->Finish(); }
};
}  // namespace

KV_PUBLISH(TYKYJTaxCalcManager) {}

TYKYJTaxCalcManager::TYKYJTaxCalcManager() : FLastError(NewModuleErrorInfo()) {
    IPtr<ISDXMCodeDict> d = GetSDXMCodeDict();
    FSDXMCodes = {d->GetDM0100(), d->GetDM0400(), d->GetDM0500(), d->GetDM0600(), d->GetDM0103(),
                  d->GetDM0110(), d->GetDM0108(), d->GetDM0111(), d->GetDM0109(), d->GetDM0112(),
                  d->GetDM0113(), d->GetDM0107(), d->GetDM0114()};
}

int TYKYJTaxCalcManager::Failed(const char* method, const std::exception& e) {
    LogMethodError(method, e);
    FLastError->SetError(1000001, std::string("[") + method + "]" + e.what());
    return -1;
}

const TCalcTables& TYKYJTaxCalcManager::Tables() {
    if (FTablesRead) return FTables;
    IPtr<IARU_YKYJ_CategoryManager> f = GetYKYJCategoryManager();
    if (!f) throw Exception("创建所得项目管理接口失败！");
    FTables.GZXJ = IncomeTable(f->GetTaxItemManagerGZXJ(), "工资薪金填写");
    FTables.LWBC = IncomeTable(f->GetTaxItemManagerLWBC(), "劳务报酬填写");
    FTables.QNJ = IncomeTable(f->GetTaxItemManagerQNJ(), "全年奖填写");
    FTables.NJLQ = IncomeTable(f->GetTaxItemManagerNJLQ(), "年金领取");
    FTables.JCLDHTYCXBC = IncomeTable(f->GetTaxItemManagerJCLDHTYCXBC(), "解除劳动合同一次性补偿收入");
    FTables.TQTX = IncomeTable(f->GetTaxItemManagerTQTX(), "提前退休一次性补贴");
    FTables.GQJL = IncomeTable(f->GetTaxItemManagerGQJL(), "个人股权激励收入");
    FTables.YQFZRSR = IncomeTable(f->GetTaxItemManagerYQFZRSR(), "央企负责人收入");
    FTables.DWDJXZGSF = IncomeTable(f->GetTaxItemManagerDWDJXZGSF(), "单位低价向职工售房");
    FTables.NTBC = IncomeTable(f->GetTaxItemManagerNTBC(), "内退补偿");
    FTables.SSDYXSYYLJ = IncomeTable(f->GetTaxItemManagerSSDYXSYYLJ(), "税收递延型商业养老金");
    const TCalcTables& t = FTables;
    FDetailTables = {{"ARU_YKYJ_GZXJFCB", t.GZXJ},         {"ARU_YKYJ_GZXJJSB", t.GZXJ},
                     {"ARU_YKYJ_NJLQJSB", t.NJLQ},         {"ARU_YKYJ_JCLDHTYCXBCJSB", t.JCLDHTYCXBC},
                     {"ARU_YKYJ_TQTXJSB", t.TQTX},         {"ARU_YKYJ_QNJMXJSB", t.QNJ},
                     {"ARU_YKYJ_GRGQJLSRJSB", t.GQJL},     {"ARU_YKYJ_FGZXJLJJSB", t.LWBC},
                     {"ARU_YKYJ_FGZXJJSB", t.LWBC},        {"ARU_YKYJ_YQFZRSRJSB", t.YQFZRSR},
                     {"ARU_YKYJ_DWDJXZGSFJSB", t.DWDJXZGSF}, {"ARU_YKYJ_NTBCJSB", t.NTBC},
                     {"ARU_YKYJ_SSDYXSYYLJJSB", t.SSDYXSYYLJ}};
    IPtr<ISDXMCodeDict> d = GetSDXMCodeDict();
    auto code = [](const std::string& c) { return FormatSQL(" AND SDXM = %q", {c}); };
    FResultFilters = {{"ARU_YKYJ_GZXJFCB", ""},
                      {"ARU_YKYJ_GZXJJSB", ""},
                      {"ARU_YKYJ_NJLQJSB", ""},
                      {"ARU_YKYJ_JCLDHTYCXBCJSB", ""},
                      {"ARU_YKYJ_TQTXJSB", ""},
                      {"ARU_YKYJ_QNJMXJSB", ""},
                      {"ARU_YKYJ_GRGQJLSRJSB", ""},
                      {"ARU_YKYJ_YQFZRSRJSB", ""},
                      {"ARU_YKYJ_FGZXJJSB", code(d->GetDM0500())},
                      {"ARU_YKYJ_FGZXJJSB", code(d->GetDM0600())},
                      {"ARU_YKYJ_FGZXJJSB", code(d->GetDM0401())},
                      {"ARU_YKYJ_FGZXJJSB", code(d->GetDM0499())},
                      {"ARU_YKYJ_FGZXJLJJSB", code(d->GetDM0402())},
                      {"ARU_YKYJ_FGZXJLJJSB", code(d->GetDM0403())},
                      {"ARU_YKYJ_FGZXJLJJSB", code(d->GetDM0489())},
                      {"ARU_YKYJ_DWDJXZGSFJSB", ""},
                      {"ARU_YKYJ_NTBCJSB", ""},
                      {"ARU_YKYJ_SSDYXSYYLJJSB", ""}};
    FTablesRead = true;
    return FTables;
}

// ===== Preparing a month ===========================================================

bool TYKYJTaxCalcManager::Init(IProgressView* progress) {
    KV_TRACE("TYKYJTaxCalcManager.Init");
    IPtr<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        view->Start("正在初始化数据...", 100, "进度");
        TFinish finish{view.get()};
        return DoInit(view.get());
    } catch (const std::exception& e) {
        Failed("TYKYJTaxCalcManager.Init", e);
        return false;
    }
}

bool TYKYJTaxCalcManager::DoInit(IProgressView* progress) {
    return CleanDirtyData(CalcSDYF(), progress) && SyncGXZJAndNTBC();
}

bool TYKYJTaxCalcManager::CleanDirtyData(const std::string& sdyf, IProgressView* progress) {
    KV_TRACE("TYKYJTaxCalcManager.CleanDirtyData");
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    bool open = false;
    try {
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        Tables();
        const int32_t agent = CalcAgentID();
        IPtr<IDBCommand> command = db->NewCommand();
        open = db->BeginTrans();
        auto run = [&](const std::string& sql, const char* message) {
            if (command->ExecuteSQL(sql)) return true;
            FLastError->SetError(1, message);
            LogErrorFmt("TYKYJTaxCalcManager.CleanDirtyData 执行SQL【%s】异常，原因：%s。", {sql, command->GetLastError()});
            db->RollbackTrans();
            open = false;
            return false;
        };
        const int n = int(FResultFilters.size());
        for (int i = 0; i < n; ++i) {
            const auto& [result, condition] = FResultFilters[size_t(i)];
            std::string detail;
            for (const auto& [r, d] : FDetailTables)
                if (r == result) detail = d;
            if (detail.empty()) continue;
            if (!run(FormatSQL("DELETE FROM %s WHERE KJYWRID = %d AND SDYF = %q %s AND  NSRID NOT IN (SELECT NSRID FROM "
                               "%s WHERE KJYWRID = %d AND SDYF = %q %s)",
                               {result, agent, sdyf, condition, detail, agent, sdyf, condition}),
                     "初始化数据失败。"))
                return false;
            const int position = (i + 1) * 100 / n;
            if (position != view->GetPosition()) {
                view->SetPosition(position);
                view->ProcessMessages();
            }
        }
        const std::string month = CalcSDYF();
        if (!run(FormatSQL(" DELETE FROM %s WHERE KJYWRID = %d AND SDYF = %q  AND WYID NOT IN (SELECT WYID FROM %s WHERE "
                           "KJYWRID = %d AND SDYF = %q)",
                           {"ARU_YKYJ_FGZXJJSB", agent, month, Tables().LWBC, agent, month}),
                 kDBOperationFailed))
            return false;
        db->CommitTrans();
        return true;
    } catch (const std::exception& e) {
        if (open) db->RollbackTrans();
        Failed("TYKYJTaxCalcManager.CleanDirtyData", e);
        return false;
    }
}

bool TYKYJTaxCalcManager::SyncGXZJAndNTBC() {
    KV_TRACE("TYKYJTaxCalcManager.SyncGXZJAndNTBC");
    try {
        const int32_t agent = CalcAgentID();
        const std::string month = CalcSDYF();
        const std::string inner = FormatSQL(
            "SELECT A.NSRID FROM (SELECT NSRID, SRE FROM %s WHERE KJYWRID =%d AND SDYF =%q AND SDXM =%q) A, (SELECT "
            "NSRID, DYGZ FROM %s WHERE KJYWRID =%d AND SDYF =%q) B  WHERE A.NSRID = B.NSRID AND A.SRE <> B.DYGZ ",
            {Tables().GZXJ, agent, month, GetSDXMCodeDict()->GetDM0101(), "ARU_YKYJ_NTBCJSB", agent, month});
        const std::string sql = FormatSQL("UPDATE %s SET GXBZ =%d WHERE KJYWRID =%d AND SDYF =%q AND NSRID IN (%s)",
                                          {Tables().NTBC, 1, agent, month, inner});
        IPtr<IDBCommand> command = GetGlobalDBMechanism()->NewCommand();
        if (!command->ExecuteSQL(sql)) {
            FLastError->SetError(1, "初始化数据失败。");
            LogErrorFmt("TYKYJTaxCalcManager.SyncGXZJAndNTBC 执行SQL【%s】异常，原因：%s。", {sql, command->GetLastError()});
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        LogMethodError("TYKYJTaxCalcManager.SyncGXZJAndNTBC", e);
        return false;
    }
}

// ===== Loading stored results =========================================================

int TYKYJTaxCalcManager::LoadData(const std::string& sdxm, IPtr<IYKYJCalcItems>& items,
                                  IPtr<IYKYJCalcItems>& unmatched, IProgressView* progress) {
    IPtr<IProgressView> view = ProgressViewOrDefault(progress);
    const int r = LoadData(sdxm, items, unmatched, view.get(), std::string());
    view->Finish();
    return r;
}

int TYKYJTaxCalcManager::LoadData(const std::string& sdxm, IPtr<IYKYJCalcItems>& items,
                                  IPtr<IYKYJCalcItems>& unmatched, IProgressView* progress,
                                  const std::string& params) {
    KV_TRACE("TYKYJTaxCalcManager.LoadData");
    try {
        bool known = false;
        for (const std::string& c : FSDXMCodes) known = known || c == sdxm;
        if (!known) {
            FLastError->SetError(1, Format("加载税款数据失败，%s不是有效的所得项目代码。", {sdxm}));
            LogErrorFmt("TYKYJTaxCalcManager.LoadData 不支持所得项目代码：%s。", {sdxm});
            return -1;
        }
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        view->Start("正在加载数据...", 100, "进度");
        if (!items) items = NewCalcItems();
        else items->Clear();
        if (!unmatched) unmatched = NewCalcItems();
        else unmatched->Clear();
        return DoLoadData(sdxm, items.get(), unmatched.get(), params, view.get());
    } catch (const std::exception& e) {
        return Failed("TYKYJTaxCalcManager.LoadData", e);
    }
}

int TYKYJTaxCalcManager::DoLoadData(const std::string& sdxm, IYKYJCalcItems* items, IYKYJCalcItems* unmatched,
                                    const std::string& params, IProgressView*) {
    IPtr<ISDXMCodeDict> d = GetSDXMCodeDict();
    const int32_t agent = CalcAgentID();
    const std::string month = CalcSDYF();
    const TCalcTables& t = Tables();
    auto individual = [&](const std::string& condition) {
        return FormatSQL(
            "SELECT A.KJYWRID, A.SDYF, A.NSRID, B.SRE, MSSD AS MSSR, 0.0 AS ZXKC, BQQTKCHJ AS QTKC, 0.0 AS ZXFJKC, KCXMHJ, "
            "B.JCFY, YNSSDE, SL, SSKCS, YNSE, JMSE, YINGKJSE, B.YKJSE, YBTSE, B.FY,B.ZYKCDJZE, B.SDXM AS SDZM, A.WYID FROM %s "
            "A, %s B WHERE A.KJYWRID  = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = B.SDXM AND "
            "A.KJYWRID = %d AND A.SDYF = %q AND A.WYID = B.WYID AND A.SDXM %s",
            {"ARU_YKYJ_FGZXJJSB", t.LWBC, agent, month, condition});
    };
    auto joined = [&](const char* fmt, const char* result, const std::string& income) {
        return FormatSQL(fmt, {result, income, agent, month, sdxm});
    };
    constexpr const char* separate =
        "SELECT A.KJYWRID, A.SDYF, A.NSRID, SRE, MSSD AS MSSR, 0.0 AS ZXKC, BQQTKCHJ AS QTKC, 0.0 AS ZXFJKC, KCXMHJ, "
        "B.JCFY, YNSSDE, SL, SSKCS, YNSE, JMSE, YINGKJSE, YKJSE, YBTSE, B.ZYKCDJZE FROM %s A, %s B ON A.KJYWRID  = "
        "B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = B.SDXM WHERE A.KJYWRID = %d AND A.SDYF = %q "
        "AND A.SDXM = %q";
    constexpr const char* housing =
        "SELECT A.KJYWRID, A.SDYF, A.NSRID, SRE, MSSD AS MSSR, 0.0 AS ZXKC, BQQTKCHJ AS QTKC, 0.0 AS ZXFJKC, KCXMHJ, 0 "
        "AS JCFY, YNSSDE, SL, SSKCS, YNSE, JMSE, YINGKJSE, YKJSE, YBTSE, B.ZYKCDJZE FROM %s A, %s B  WHERE A.KJYWRID = "
        "B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = B.SDXM  AND A.KJYWRID = %d AND A.SDYF = %q AND "
        "A.SDXM = %q";
    std::string sql, extra;
    if (sdxm == d->GetDM0100()) {
        sql = FormatSQL("SELECT KJYWRID, SDYF, NSRID, SRE, MSSR, ZXKC, QTKC, ZXFJKC, KCXMHJ, JCFY, YNSSDE, SL, SSKCS, "
                        "YNSE, JMSE, YINGKJSE, YKJSE, YBTSE,ZYKCDJZE FROM %s WHERE KJYWRID = %d AND SDYF = %q",
                        {"ARU_YKYJ_GZXJJSB", agent, month});
    } else if (sdxm == d->GetDM0103()) {
        sql = joined("SELECT A.KJYWRID, A.SDYF, A.NSRID, SRE, MSSD AS MSSR, 0.0 AS ZXKC, BQQTKCHJ AS QTKC, 0.0 AS ZXFJKC, "
                     "KCXMHJ, B.JCFY, YNSSDE, SL, SSKCS, YNSE, JMSE, YINGKJSE, YKJSE, YBTSE, B.DYGZ, B.DYGZJCFY, "
                     "B.YGZXJSDYJCFYECE, A.ZYKCDJZE FROM %s A, %s B WHERE A.KJYWRID  = B.KJYWRID AND A.SDYF = B.SDYF AND "
                     "A.NSRID = B.NSRID AND A.SDXM = B.SDXM AND A.KJYWRID = %d AND A.SDYF = %q AND A.SDXM = %q",
                     "ARU_YKYJ_QNJMXJSB", t.QNJ);
    } else if (sdxm == d->GetDM0110()) {
        sql = joined(separate, "ARU_YKYJ_NJLQJSB", t.NJLQ);
    } else if (sdxm == d->GetDM0108()) {
        sql = joined(separate, "ARU_YKYJ_JCLDHTYCXBCJSB", t.JCLDHTYCXBC);
    } else if (sdxm == d->GetDM0112()) {
        sql = joined(separate, "ARU_YKYJ_YQFZRSRJSB", t.YQFZRSR);
    } else if (sdxm == d->GetDM0111()) {
        sql = joined(separate, "ARU_YKYJ_TQTXJSB", t.TQTX);
    } else if (sdxm == d->GetDM0109()) {
        sql = joined("SELECT A.KJYWRID, A.SDYF, A.NSRID, B.SRE, B.LJSRE,  (B.SRE + B.LJSRE + 0.00) as SREHJ, B.MSSD AS "
                     "MSSR, B.QT AS KCXMHJ, B.ZYKCDJZE, B.JMSE, B.YKJSE,  A.YNSSDE, A.SL, A.SSKCS, A.YNSE, A.YBTSE, "
                     "A.YINGKJSE FROM %s A, %s B ON A.KJYWRID  = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID "
                     "AND A.SDXM = B.SDXM  WHERE A.KJYWRID = %d AND A.SDYF = %q AND A.SDXM = %q ",
                     "ARU_YKYJ_GRGQJLSRJSB", t.GQJL);
    } else if (sdxm == d->GetDM0400()) {
        const std::string lwbc = GetBaseFuncs()->GetParamValue(params, "LWBC");
        std::string accumulate, other;
        if (lwbc == "ACCUMULATE" || lwbc.empty())
            accumulate = FormatSQL(
                "SELECT KJYWRID, SDYF, NSRID, SRE, FY, MSSR, 0.0 AS ZXKC, QTKC, 0.0 AS ZXFJKC, KCXMHJ, JCFY, YNSSDE, SL, "
                "SSKCS, YNSE, JMSE, YINGKJSE, YKJSE, YBTSE, ZYKCDJZE, SDXM AS SDZM FROM %s WHERE KJYWRID = %d AND SDYF = "
                "%q AND SDXM %s",
                {"ARU_YKYJ_FGZXJLJJSB", agent, month,
                 FormatSQL(" IN (%q,%q,%q)", {d->GetDM0402(), d->GetDM0403(), d->GetDM0489()})});
        if (lwbc == "INDIVIDUAL" || lwbc.empty())
            other = individual(FormatSQL(" IN (%q,%q)", {d->GetDM0401(), d->GetDM0499()}));
        // Read one after the other: the two selections' columns do not line
        // up for a UNION ALL.
        sql = accumulate;
        extra = other;
    } else if (sdxm == d->GetDM0113()) {
        sql = joined(housing, "ARU_YKYJ_DWDJXZGSFJSB", t.DWDJXZGSF);
    } else if (sdxm == d->GetDM0114()) {
        sql = joined(housing, "ARU_YKYJ_SSDYXSYYLJJSB", t.SSDYXSYYLJ);
    } else if (sdxm == d->GetDM0107()) {
        sql = joined("SELECT A.KJYWRID, A.SDYF, A.NSRID, SRE, MSSD AS MSSR, DYGZ, 0.0 AS ZXKC, BQQTKCHJ AS QTKC, 0.0 AS "
                     "ZXFJKC, KCXMHJ, B.JCFY AS JCFY, YNSSDE, SL, SSKCS, YNSE, JMSE, YINGKJSE, YKJSE, YBTSE, B.ZYKCDJZE "
                     "FROM %s A, %s B  WHERE A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = "
                     "B.SDXM  AND A.KJYWRID = %d AND A.SDYF = %q AND A.SDXM = %q",
                     "ARU_YKYJ_NTBCJSB", t.NTBC);
    } else {
        sql = individual(FormatSQL(" = %q", {sdxm}));
    }
    IPtr<TYKYJCalcItem> sample = NewCalculator(sdxm);
    for (const std::string& statement : {sql, extra}) {
        if (statement.empty()) continue;
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query || !query->OpenSQL(statement)) {
            FLastError->SetError(1, kDBOperationFailed);
            LogErrorFmt("TYKYJTaxCalcManager.DoLoadData 执行SQL【%s】失败，原因：%s。",
                        {statement, query ? query->GetLastError() : std::string()});
            return -1;
        }
        const TRowReader reader(sample->GetClassProps(), *query);
        for (; !query->Eof(); query->Next()) {
            IPtr<IYKYJCalcItem> item = NewCalcItem(sdxm);
            reader.Read(*item->GetObject());
            (item->GetNsrItem() ? items : unmatched)->Add(item.get());
        }
        query->Close();
    }
    return 0;
}

bool TYKYJTaxCalcManager::DoExecuteQuery(const std::string& sql, IPtr<IDBQuery>& query) {
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    query = db->NewQuery();
    if (!query) {
        FLastError->SetError(1, "创建数据库查询接口失败，请联系主管税务机关。");
        LogErrorFmt("TYKYJTaxCalcManager.DoExecuteQuery DKDJMechanism.CreateQuery() = nil：%s，提示：%s。",
                    {db->GetLastError(), FLastError->GetErrorMsg()});
        return false;
    }
    if (!query->OpenSQL(sql)) {
        FLastError->SetError(1, "数据库查询失败，请联系主管税务机关。");
        LogErrorFmt("TYKYJTaxCalcManager.DoExecuteQuery 执行SQL：%s失败，原因：%s，提示：%s。",
                    {sql, query->GetLastError(), FLastError->GetErrorMsg()});
        return false;
    }
    return true;
}

bool TYKYJTaxCalcManager::QueryNsrNeedCalcTax(const std::string& table, IPtr<IStringList>& persons) {
    const std::string condition =
        SameText(table, Tables().GZXJ) ? FormatSQL(" AND SDXM = %q", {GetSDXMCodeDict()->GetDM0101()}) : std::string();
    const int32_t agent = CalcAgentID();
    const std::string month = CalcSDYF();
    IPtr<IDBQuery> query;
    // In NSRID order either way, as the union gives them.
    const std::string sql =
        FCalculating && !FBaseChanged
            ? FormatSQL("SELECT DISTINCT NSRID FROM %s WHERE KJYWRID = %d AND  SDYF = %q AND GXBZ = %d ORDER BY NSRID",
                        {table, agent, month, 1})
            : FormatSQL("SELECT DISTINCT NSRID FROM %s WHERE KJYWRID = %d AND  SDYF = %q AND GXBZ = %d UNION "
                        "SELECT NSRID FROM %s WHERE KJYWRID = %d  AND SDYF = %q AND GXBZ = %d %s",
                        {table, agent, month, 1, "ARU_YKYJ_WYLJB", agent, month, 1, condition});
    if (!DoExecuteQuery(sql, query)) return false;
    if (!persons) persons = GetListService()->NewStringList();
    persons->Clear();
    IPtr<IDBValue> nsrid = query->GetFields()->GetField(0);
    for (; !query->Eof(); query->Next()) persons->Add(nsrid->GetAsString());
    query->Close();
    return true;
}

IPtr<INsrItems> TYKYJTaxCalcManager::UnCalcClerkList() {
    KV_TRACE("TYKYJTaxCalcManager.UnCalcClerkList");
    try {
        const TCalcTables& t = Tables();
        const int32_t agent = CalcAgentID();
        const std::string month = CalcSDYF();
        std::string sql;
        for (const std::string& table : {t.GZXJ, t.LWBC, std::string("ARU_YKYJ_WYLJB"), t.QNJ, t.NJLQ, t.YQFZRSR,
                                         t.JCLDHTYCXBC, t.GQJL, t.TQTX, t.DWDJXZGSF, t.NTBC, t.SSDYXSYYLJ}) {
            if (!sql.empty()) sql += " UNION ";
            sql += FormatSQL("SELECT DISTINCT NSRID FROM %s WHERE KJYWRID = %d AND SDYF = %q AND GXBZ = %d",
                             {table, agent, month, 1});
        }
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query || !query->OpenSQL(sql)) {
            FLastError->SetError(1, kDBOperationFailed);
            LogErrorFmt("TYKYJTaxCalcManager.UnCalcClerkList 执行SQL异常【%s】，原因：%s。",
                        {sql, query ? query->GetLastError() : std::string()});
            return nullptr;
        }
        IPtr<ITaxNsrManager> nsrManager = GetTaxNsrManager();
        IPtr<INsrItems> staff = nsrManager->GetNsrItems();
        IPtr<INsrItems> result = nsrManager->NewNsrItems();
        IPtr<IDBValue> nsrid = query->GetFields()->GetField(0);
        for (; !query->Eof(); query->Next()) {
            const int index = staff->IndexOfNSRID(nsrid->GetAsString());
            if (index >= 0) result->Add(staff->GetNsrItem(index).get());
        }
        query->Close();
        return result;
    } catch (const std::exception& e) {
        Failed("TYKYJTaxCalcManager.UnCalcClerkList", e);
        return nullptr;
    }
}

bool TYKYJTaxCalcManager::LoadAmendJcfy(const std::string& sdxm) {
    FAmendJcfy.clear();
    if (!FPastAmend) return true;
    IPtr<ISDXMCodeDict> d = GetSDXMCodeDict();
    IPtr<IARU_DeclareInfo> info = CalcDeclareManager()->GetDeclareInfo();
    const int32_t agent = info ? info->GetKJYWRID() : CalcAgentID();
    const std::string month = CalcSDYF();
    std::string sql;
    if (sdxm == d->GetDM0100())
        sql = FormatSQL("SELECT NSRID, %q AS SDXM, JCFY FROM %s WHERE KJYWRID = %d AND SDYF = %q",
                        {d->GetDM0100(), "ARU_YKYJ_GZXJJSB", agent, month});
    else if (sdxm == d->GetDM0402())
        sql = FormatSQL("SELECT NSRID, SDXM, JCFY FROM %s WHERE KJYWRID = %d AND SDYF = %q",
                        {"ARU_YKYJ_FGZXJLJJSB", agent, month});
    else
        return true;
    IPtr<IDBQuery> query = GetGlobalDBQuery();
    if (!query || !query->OpenSQL(sql)) {
        FLastError->SetError(1, kDBOperationFailed);
        LogErrorFmt("TYKYJTaxCalcManager.LoadAmendJcfy 执行SQL[%s]异常,原因：%s",
                    {sql, query ? query->GetLastError() : std::string()});
        return false;
    }
    IPtr<IDBFields> f = query->GetFields();
    for (; !query->Eof(); query->Next())
        FAmendJcfy[f->GetField(0)->GetAsString() + f->GetField(1)->GetAsString()] = f->GetField(2)->AsCurrency();
    query->Close();
    return true;
}

// ===== Deleting results that lost their person =========================================

int TYKYJTaxCalcManager::DeleteInvalidItems(IYKYJCalcItems* items) {
    KV_TRACE("TYKYJTaxCalcManager.DeleteInvalidItems");
    try {
        if (!items || items->GetCount() == 0) {
            FLastError->SetError(1, "未指定待删除数据。");
            LogErrorFmt("TYKYJTaxCalcManager.DeleteInvalidItems 参数AItems = nil【%s】", {items ? "True" : "False"});
            return -1;
        }
        std::string messages;
        for (int i = 0; i < items->GetCount(); ++i) {
            std::string message;
            if (IPtr<IYKYJCalcItem> item = items->GetCalcItem(i); item && !DoDeleteInvalidItem(item.get(), message))
                messages += (messages.empty() ? "" : "\r\n") + message;
        }
        if (messages.empty()) return 0;
        FLastError->SetError(1, messages);
        return 1;
    } catch (const std::exception& e) {
        return Failed("TYKYJTaxCalcManager.DeleteInvalidItems", e);
    }
}

bool TYKYJTaxCalcManager::DoDeleteInvalidItem(IYKYJCalcItem* item, std::string& message) {
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    bool open = false;
    try {
        IPtr<INsrItem> nsr = item->GetNsrItem();
        if (nsr && nsr->GetNSRZT() == 0) {
            message = Format("姓名【%s】证件类型【%s】证件号码【%s】税款数据有效，不可删除。",
                             {nsr->GetXM(), GetZZLXCodeDict()->GetNameByCode(nsr->GetZZLX()).Text(), nsr->GetZZHM()});
            return false;
        }
        IPtr<ISDXMCodeDict> d = GetSDXMCodeDict();
        const std::string sdxm = item->GetSDXM(), sdzm = item->GetSDZM(), code = sdzm.empty() ? sdxm : sdzm;
        constexpr const char* del = "DELETE FROM %s WHERE KJYWRID = %d AND SDYF = %q AND NSRID = %q %s";
        const TVarRec agent = item->GetKJYWRID();
        const std::string sdyf = item->GetSDYF(), nsrid = item->GetNSRID();
        auto one = [&](const char* table, const std::string& condition) {
            return FormatSQL(del, {table, agent.i(), sdyf, nsrid, condition});
        };
        // Each result lies in its kind's own table: wages with their split,
        // labour under its detailed code, the separately taxed kinds alone.
        const std::pair<std::string, const char*> own[] = {
            {d->GetDM0103(), "ARU_YKYJ_QNJMXJSB"},   {d->GetDM0110(), "ARU_YKYJ_NJLQJSB"},
            {d->GetDM0108(), "ARU_YKYJ_JCLDHTYCXBCJSB"}, {d->GetDM0112(), "ARU_YKYJ_YQFZRSRJSB"},
            {d->GetDM0111(), "ARU_YKYJ_TQTXJSB"},    {d->GetDM0109(), "ARU_YKYJ_GRGQJLSRJSB"},
            {d->GetDM0113(), "ARU_YKYJ_DWDJXZGSFJSB"}, {d->GetDM0107(), "ARU_YKYJ_NTBCJSB"},
            {d->GetDM0114(), "ARU_YKYJ_SSDYXSYYLJJSB"}};
        std::string sql;
        if (sdxm == d->GetDM0100()) {
            sql = one("ARU_YKYJ_GZXJFCB", "") + ";" + one("ARU_YKYJ_GZXJJSB", "");
        } else {
            const char* table = "ARU_YKYJ_FGZXJJSB";
            for (const auto& [c, t] : own)
                if (c == sdxm) table = t;
            if (code == d->GetDM0402() || code == d->GetDM0403() || code == d->GetDM0489()) table = "ARU_YKYJ_FGZXJLJJSB";
            std::string condition = FormatSQL(" AND SDXM = %q", {code});
            if (SameText(table, "ARU_YKYJ_FGZXJJSB") && !item->GetWYID().empty())
                condition += FormatSQL(" AND WYID = %q", {item->GetWYID()});
            sql = one(table, condition);
        }
        open = db->BeginTrans();
        IPtr<IDBCommand> command = db->NewCommand();
        if (!command->ExecuteSQL(sql)) {
            message = kDBOperationFailed;
            LogErrorFmt("TYKYJTaxCalcManager.DoDeleteInvalidItem 执行SQL【%s】异常，原因：%s。", {sql, command->GetLastError()});
            db->RollbackTrans();
            return false;
        }
        const int64_t deleted = command->RowsAffected();
        db->CommitTrans();
        if (deleted == 0) {
            // Nothing of the record was stored: say so rather than report a deletion.
            message = Format("姓名【%s】证件类型【%s】证件号码【%s】没有可删除的税款数据。",
                             {item->GetXM(), nsr ? GetZZLXCodeDict()->GetNameByCode(nsr->GetZZLX()).Text() : std::string(),
                              item->GetZZHM()});
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        if (open) db->RollbackTrans();
        Failed("TYKYJTaxCalcManager.DoDeleteInvalidItem", e);
        message = FLastError->GetErrorMsg();
        return false;
    }
}

// ===== Factories ==========================================================================

IPtr<IYKYJCalcItem> TYKYJTaxCalcManager::NewCalcItem(const std::string& sdxm) {
    try {
        IPtr<TYKYJCalcItem> item = NewCalculator(sdxm);
        if (item) item->SetSDYF(FCalculating && !FRunSDYF.empty() ? FRunSDYF : CalcSDYF());
        return item;
    } catch (const std::exception& e) {
        Failed("TYKYJTaxCalcManager.NewCalcItem", e);
        return nullptr;
    }
}

IPtr<IYKYJCalcItem> TYKYJTaxCalcManager::NewCalcItemFor(const std::string& sdxm, INsrItem* nsr) {
    IPtr<IYKYJCalcItem> item = NewCalcItem(sdxm);
    if (item) {
        item->SetNsrItem(nsr);
        if (FCalculating) item->SetKJYWRID(FRunAgent);
    }
    return item;
}

IPtr<IYKYJCalcItems> TYKYJTaxCalcManager::NewCalcItems() { return New<TYKYJCalcItems>(); }
IPtr<IYKYJCalcFilter> TYKYJTaxCalcManager::NewCalcFilter() { return New<TYKYJCalcFilter>(); }

namespace {
void RegisterCalcManager() { RegisterServiceClass(IYKYJTaxCalcManager::IID, TYKYJTaxCalcManager::ClassRef()); }
void UnregisterCalcManager() { UnregisterServiceClass(IYKYJTaxCalcManager::IID); }
const TServiceUnit g_calcManagerUnit(&RegisterCalcManager, &UnregisterCalcManager);
}  // namespace

}  // namespace kv
