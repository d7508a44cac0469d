// Storing results: one row of the kind's result table per record, the wage
// split per income item, and the month's totals for the declaration record.
#include "f_ARU_YKYJ_TaxCalcMgrImpl.h"
#include "f_CodeDictIntf.h"
#include "f_PeriodPayment.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {
constexpr const char* kWageResult =
    "INSERT OR REPLACE INTO %s(KJYWRID, SDYF, NSRID, SRE,MSSR, ZXKC, QTKC, ZXFJKC, KCXMHJ, JCFY, YNSSDE, SL, SSKCS, "
    "YNSE, JMSE, YINGKJSE, YKJSE, YBTSE, ZYKCDJZE) VALUES(%d, %q, %q, %f, %f, %f, %f, %f, %f, %f, %f, %f, %f, %f, %f, "
    "%f, %f, %f, %f)";
constexpr const char* kBonusResult =
    "INSERT OR REPLACE INTO %s(KJYWRID, SDYF, NSRID, SDXM,KCXMHJ, JCFY, YNSSDE, SL, SSKCS, YNSE, YINGKJSE, YBTSE, "
    "ZYKCDJZE, DYGZ, DYGZJCFY, YGZXJSDYJCFYECE) VALUES(%d, %q, %q, %q, %f, %f, %f, %f, %f, %f, %f, %f, %f, %f, %f, %f)";
constexpr const char* kSeparateResult =
    "INSERT OR REPLACE INTO %s(KJYWRID, SDYF, NSRID, SDXM,KCXMHJ, JCFY, YNSSDE, SL, SSKCS, YNSE, YINGKJSE, YBTSE, "
    "ZYKCDJZE) VALUES(%d, %q, %q, %q, %f, %f, %f, %f, %f, %f, %f, %f, %f)";
constexpr const char* kEquityResult =
    "INSERT OR REPLACE INTO %s(KJYWRID, SDYF, NSRID, SDXM, YNSSDE, SL, SSKCS, YNSE, YBTSE, YINGKJSE) VALUES(%d, %q, "
    "%q, %q,  %f, %f, %f, %f, %f, %f)";
constexpr const char* kHousingResult =
    "INSERT OR REPLACE INTO %s(KJYWRID, NSRID, SDYF, SDXM, KCXMHJ, ZYKCDJZE, YNSSDE, SL, SSKCS, YNSE,  YINGKJSE, "
    "YBTSE) VALUES(%d, %q, %q, %q, %f, %f, %f, %f, %f, %f,  %f, %f)";
constexpr const char* kInternalRetirementResult =
    "INSERT OR REPLACE INTO %s(KJYWRID, NSRID, SDYF, SDXM, DYGZ,  KCXMHJ, ZYKCDJZE, YNSSDE, SL, SSKCS,  YNSE, "
    "YINGKJSE, YBTSE)  VALUES(%d, %q, %q, %q, %f, %f, %f, %f, %f, %f, %f, %f, %f)";
constexpr const char* kContinuousLabourResult =
    "INSERT OR REPLACE INTO %s(KJYWRID, SDYF, SDXM, NSRID, SRE,MSSR, QTKC, KCXMHJ, JCFY, YNSSDE, SL, SSKCS, YNSE, "
    "JMSE, YINGKJSE, YKJSE, YBTSE, ZYKCDJZE, FY) VALUES(%d, %q, %q, %q, %f, %f, %f, %f, %f, %f, %f, %f, %f, %f, %f, "
    "%f, %f, %f, %f)";
constexpr const char* kOtherResult =
    "INSERT OR REPLACE INTO %s(KJYWRID, SDYF, NSRID, SDXM,KCXMHJ, JCFY, YNSSDE, SL, SSKCS, YNSE, YINGKJSE, YBTSE, "
    "ZYKCDJZE, WYID) VALUES(%d, %q, %q, %q, %f, %f, %f, %f, %f, %f, %f, %f, %f, %q)";
}  // namespace

int TYKYJTaxCalcManager::SaveCalcTax(IYKYJCalcItem* record) {
    try {
        const TYKYJCalcItem& r = *static_cast<TYKYJCalcItem*>(record->GetObject());
        IPtr<ISDXMCodeDict> d = GetSDXMCodeDict();
        const std::string& code = r.FSDXM;
        const int32_t agent = r.FKJYWRID;
        const std::string nsrid = r.FNsr ? r.FNsr->GetNSRID() : std::string();
        auto separate = [&](const char* table) {
            return Exec(kSeparateResult,
                        {table, agent, r.FSDYF, nsrid, code, r.FKCXMHJ, r.FJCFY, r.FYNSSDE, r.FSL, r.FSSKCS, r.FYNSE,
                         r.FYINGKJSE, r.FYBTSE, r.FZYKCDJZE},
                        "SaveCalcTax");
        };
        auto housing = [&](const char* table) {
            return Exec(kHousingResult,
                        {table, agent, nsrid, r.FSDYF, code, r.FKCXMHJ, r.FZYKCDJZE, r.FYNSSDE, r.FSL, r.FSSKCS, r.FYNSE,
                         r.FYINGKJSE, r.FYBTSE},
                        "SaveCalcTax");
        };
        bool done;
        if (code == d->GetDM0100())
            done = Exec(kWageResult,
                        {"ARU_YKYJ_GZXJJSB", agent, r.FSDYF, nsrid, r.FSRE, r.FMSSR, r.FZXKC, r.FQTKC, r.FZXFJKC,
                         r.FKCXMHJ, r.FJCFY, r.FYNSSDE, r.FSL, r.FSSKCS, r.FYNSE, r.FJMSE, r.FYINGKJSE, r.FYKJSE, r.FYBTSE,
                         r.FZYKCDJZE},
                        "SaveCalcTax");
        else if (code == d->GetDM0103())
            done = Exec(kBonusResult,
                        {"ARU_YKYJ_QNJMXJSB", agent, r.FSDYF, nsrid, code, r.FKCXMHJ, r.FJCFY, r.FYNSSDE, r.FSL,
                         r.FSSKCS, r.FYNSE, r.FYINGKJSE, r.FYBTSE, r.FZYKCDJZE, r.FDYGZ, r.FDYGZJCFY,
                         r.FYGZXJSDYJCFYECE},
                        "SaveCalcTax");
        else if (code == d->GetDM0110()) done = separate("ARU_YKYJ_NJLQJSB");
        else if (code == d->GetDM0108()) done = separate("ARU_YKYJ_JCLDHTYCXBCJSB");
        else if (code == d->GetDM0112()) done = separate("ARU_YKYJ_YQFZRSRJSB");
        else if (code == d->GetDM0111()) done = separate("ARU_YKYJ_TQTXJSB");
        else if (code == d->GetDM0109())
            done = Exec(kEquityResult,
                        {"ARU_YKYJ_GRGQJLSRJSB", agent, r.FSDYF, nsrid, code, r.FYNSSDE, r.FSL, r.FSSKCS, r.FYNSE,
                         r.FYBTSE, r.FYINGKJSE},
                        "SaveCalcTax");
        else if (code == d->GetDM0113()) done = housing("ARU_YKYJ_DWDJXZGSFJSB");
        else if (code == d->GetDM0107())
            done = Exec(kInternalRetirementResult,
                        {"ARU_YKYJ_NTBCJSB", agent, nsrid, r.FSDYF, code, r.FDYGZ, r.FKCXMHJ, r.FZYKCDJZE, r.FYNSSDE,
                         r.FSL, r.FSSKCS, r.FYNSE, r.FYINGKJSE, r.FYBTSE},
                        "SaveCalcTax");
        else if (code == d->GetDM0400() &&
                 (r.FSDZM == d->GetDM0402() || r.FSDZM == d->GetDM0403() || r.FSDZM == d->GetDM0489()))
            done = Exec(kContinuousLabourResult,
                        {"ARU_YKYJ_FGZXJLJJSB", agent, r.FSDYF, r.FSDZM, nsrid, r.FSRE, r.FMSSR, r.FQTKC, r.FKCXMHJ,
                         r.FJCFY, r.FYNSSDE, r.FSL, r.FSSKCS, r.FYNSE, r.FJMSE, r.FYINGKJSE, r.FYKJSE, r.FYBTSE,
                         r.FZYKCDJZE, r.FFY},
                        "SaveCalcTax");
        else if (code == d->GetDM0114()) done = housing("ARU_YKYJ_SSDYXSYYLJJSB");
        else
            done = Exec(kOtherResult,
                        {"ARU_YKYJ_FGZXJJSB", agent, r.FSDYF, nsrid, r.FSDZM.empty() ? code : r.FSDZM, r.FKCXMHJ,
                         r.FJCFY, r.FYNSSDE, r.FSL, r.FSSKCS, r.FYNSE, r.FYINGKJSE, r.FYBTSE, r.FZYKCDJZE, r.FWYID},
                        "SaveCalcTax");
        return done ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("TYKYJTaxCalcManager.SaveCalcTax", e);
    }
}

int TYKYJTaxCalcManager::SaveSplitTax(TYKYJSplitItems* items) {
    KV_TRACE("TYKYJTaxCalcManager.SaveSplitTax");
    try {
        if (!items || items->GetCount() == 0) return -1;
        const TYKYJSplitItem& first = *static_cast<TYKYJSplitItem*>(items->GetSplitItem(0)->GetObject());
        auto nsridOf = [](const TYKYJSplitItem& p) { return p.FNsr ? p.FNsr->GetNSRID() : std::string(); };
        // The person's rows of the month are replaced as a whole.
        if (!Exec("DELETE FROM %s WHERE KJYWRID = %d AND SDYF = %q AND NSRID = %q",
                  {"ARU_YKYJ_GZXJFCB", first.FKJYWRID, first.FSDYF, nsridOf(first)}, "SaveSplitTax"))
            return -1;
        return InsertSplitRows(items);
    } catch (const std::exception& e) {
        return Failed("TYKYJTaxCalcManager.SaveSplitTax", e);
    }
}

int TYKYJTaxCalcManager::InsertSplitRows(TYKYJSplitItems* items) {
    try {
        auto nsridOf = [](const TYKYJSplitItem& p) { return p.FNsr ? p.FNsr->GetNSRID() : std::string(); };
        for (int i = 0; i < items->GetCount(); ++i) {
            const TYKYJSplitItem& p = *static_cast<TYKYJSplitItem*>(items->GetSplitItem(i)->GetObject());
            if (!Exec("INSERT INTO %s(KJYWRID, SDYF, NSRID, SDXM, SRE, MSSR, ZXKC, ZXFJKC, QTKC, JCFY, YNSSDE, SL, SSKCS, "
                      "YNSE, JMSE, YINGKJSE, YKJSE, YBTSE, SBSJBZ, ZYKCDJZE) VALUES(%d, %q, %q, %q, %f, %f, %f, %f, %f, "
                      "%f, %f, %f, %f, %f, %f, %f, %f, %f, %d, %f)",
                      {"ARU_YKYJ_GZXJFCB", p.FKJYWRID, p.FSDYF, nsridOf(p), p.FSDXM, p.FSRE, p.FMSSR, p.FZXKC, p.FZXFJKC,
                       p.FQTKC, p.FJCFY, p.FYNSSDE, p.FSL, p.FSSKCS, p.FYNSE, p.FJMSE, p.FYINGKJSE, p.FYKJSE, p.FYBTSE,
                       int(p.FStatus), p.FZYKCDJZE},
                      "SaveSplitTax"))
                return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("TYKYJTaxCalcManager.InsertSplitRows", e);
    }
}

// ===== The month's totals =================================================================

bool TYKYJTaxCalcManager::Summarize(IProgressView* progress) {
    KV_TRACE("TYKYJTaxCalcManager.Summarize");
    try {
        IPtr<IARU_DeclareManager> declare = CalcDeclareManager();
        IPtr<IARU_DeclareInfo> copy = declare->NewDeclareInfo();
        IPtr<IARU_DeclareInfo> current = copy ? declare->GetDeclareInfo() : nullptr;
        if (!current) {
            FLastError->Assign(declare->GetLastError().get());
            return false;
        }
        copy->AssignFrom(current.get());
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        if (!DoInit(view.get())) return false;
        if (!DoSummarize(copy.get(), view.get())) return false;
        current->AssignFrom(copy.get());
        return true;
    } catch (const std::exception& e) {
        Failed("TYKYJTaxCalcManager.Summarize", e);
        return false;
    }
}

bool TYKYJTaxCalcManager::DoSummarize(IARU_DeclareInfo* info, IProgressView*) {
    KV_TRACE("TYKYJTaxCalcManager.DoSummarize");
    try {
        const TCalcTables& t = Tables();
        const int32_t agent = CalcAgentID();
        const std::string month = CalcSDYF();
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        auto open = [&](const std::string& sql) {
            if (query->OpenSQL(sql)) return true;
            FLastError->SetError(1, kDBOperationFailed);
            LogErrorFmt("TYKYJTaxCalcManager.DoSummarize 执行SQL【%s】异常，原因：%s。", {sql, query->GetLastError()});
            return false;
        };
        std::string persons;
        for (const std::string& table :
             {t.GZXJ, t.LWBC, t.QNJ, t.NJLQ, t.TQTX, t.JCLDHTYCXBC, t.YQFZRSR, t.GQJL, t.DWDJXZGSF, t.NTBC, t.SSDYXSYYLJ}) {
            if (!persons.empty()) persons += " UNION ";
            persons += FormatSQL("SELECT DISTINCT NSRID FROM %s WHERE KJYWRID = %d AND SDYF = %q", {table, agent, month});
        }
        if (!open("SELECT COUNT(1) AS COUNT FROM (" + persons + ")")) return false;
        info->SetSBRS(query->GetFields()->GetField(0)->AsInteger());
        query->Close();

        // Person-times of every kind the persons and amounts count, the
        // annuity and continuous labour included.
        IPtr<IARU_YKYJ_CategoryManager> f = GetYKYJCategoryManager();
        int sbrc = 0;
        for (IPtr<IARU_YKYJ_TaxItemManager> m :
             {IPtr<IARU_YKYJ_TaxItemManager>(f->GetTaxItemManagerGZXJ()), IPtr<IARU_YKYJ_TaxItemManager>(f->GetTaxItemManagerLWBC()),
              IPtr<IARU_YKYJ_TaxItemManager>(f->GetTaxItemManagerAccumulateLWBC()),
              IPtr<IARU_YKYJ_TaxItemManager>(f->GetTaxItemManagerGCSD()), IPtr<IARU_YKYJ_TaxItemManager>(f->GetTaxItemManagerTXQSYFSD()),
              IPtr<IARU_YKYJ_TaxItemManager>(f->GetTaxItemManagerQNJ()), IPtr<IARU_YKYJ_TaxItemManager>(f->GetTaxItemManagerNJLQ()),
              IPtr<IARU_YKYJ_TaxItemManager>(f->GetTaxItemManagerJCLDHTYCXBC()),
              IPtr<IARU_YKYJ_TaxItemManager>(f->GetTaxItemManagerYQFZRSR()), IPtr<IARU_YKYJ_TaxItemManager>(f->GetTaxItemManagerTQTX()),
              IPtr<IARU_YKYJ_TaxItemManager>(f->GetTaxItemManagerGQJL()), IPtr<IARU_YKYJ_TaxItemManager>(f->GetTaxItemManagerDWDJXZGSF()),
              IPtr<IARU_YKYJ_TaxItemManager>(f->GetTaxItemManagerNTBC()),
              IPtr<IARU_YKYJ_TaxItemManager>(f->GetTaxItemManagerSSDYXSYYLJ())})
            if (m) sbrc += m->GetSBRC();
        info->SetSBRC(sbrc);

        const int32_t infoAgent = info->GetKJYWRID();
        const std::string infoMonth = info->GetSDYF();
        auto in = [&](const std::string& table) {
            return FormatSQL("FROM %s WHERE KJYWRID = %d AND SDYF = %q", {table, infoAgent, infoMonth});
        };
        auto whole = [&](const std::string& table) {
            return Format(" SELECT SUM(SRE) + 0.0 AS SRE, SUM(YNSE) + 0.0 AS YNSE, SUM(YINGKJSE) + 0.0 AS YINGKJSE,  "
                          "SUM(YKJSE) + 0.0 AS YKJSE, SUM(YBTSE) + 0.0 AS YBTSE %s ",
                          {in(table)});
        };
        auto five = [&](const std::string& income, const std::string& result, const char* sre = "SUM(SRE) + 0.0") {
            return Format("SELECT SRE, YNSE, YINGKJSE, YKJSE, YBTSE FROM ( (SELECT %s AS SRE %s),  (SELECT SUM(YNSE) + 0.0 "
                          "AS YNSE %s),  (SELECT SUM(YINGKJSE) + 0.0 AS YINGKJSE %s),  (SELECT SUM(YKJSE) + 0.0 AS YKJSE "
                          "%s),  (SELECT SUM(YBTSE) + 0.0 AS YBTSE %s))",
                          {sre, in(income), in(result), in(result), in(income), in(result)});
        };
        auto results = [&](const std::string& table) {
            return Format("SELECT 0.0 AS SRE, SUM(YNSE) + 0.0 AS YNSE, SUM(YINGKJSE) + 0.0 AS YINGKJSE, 0.0 AS YKJSE, "
                          "SUM(YBTSE) + 0.0 AS YBTSE %s ",
                          {in(table)});
        };
        const std::string first = JoinStrings(
            {whole("ARU_YKYJ_GZXJJSB"), five(t.LWBC, "ARU_YKYJ_FGZXJJSB"), five(t.QNJ, "ARU_YKYJ_QNJMXJSB"),
             five(t.NJLQ, "ARU_YKYJ_NJLQJSB"), five(t.JCLDHTYCXBC, "ARU_YKYJ_JCLDHTYCXBCJSB"),
             five(t.YQFZRSR, "ARU_YKYJ_YQFZRSRJSB"), five(t.TQTX, "ARU_YKYJ_TQTXJSB"),
             five(t.GQJL, "ARU_YKYJ_GRGQJLSRJSB", "SUM(SRE + LJSRE) + 0.0"), results("ARU_YKYJ_FGZXJLJJSB")},
            " UNION ALL ");
        const std::string second =
            JoinStrings({five(t.DWDJXZGSF, "ARU_YKYJ_DWDJXZGSFJSB"), five(t.NTBC, "ARU_YKYJ_NTBCJSB"),
                         five(t.SSDYXSYYLJ, "ARU_YKYJ_SSDYXSYYLJJSB")},
                        " UNION ALL ");
        Currency sre, ynse, yingkjse, ykjse, ybtse;
        for (const std::string& sql : {first, second}) {
            if (!open(sql)) return false;
            IPtr<IDBFields> fields = query->GetFields();
            for (; !query->Eof(); query->Next()) {
                sre += fields->GetField(0)->AsCurrency();
                ynse += fields->GetField(1)->AsCurrency();
                yingkjse += fields->GetField(2)->AsCurrency();
                ykjse += fields->GetField(3)->AsCurrency();
                ybtse += fields->GetField(4)->AsCurrency();
            }
            query->Close();
        }
        info->SetSRE(sre);
        info->SetYNSE(ynse);
        info->SetYINGKJSE(yingkjse);
        info->SetYKJSE(ykjse);
        info->SetYBTSE(ybtse);
        // An amendment owes only what the month has not paid yet.
        std::string why;
        if (!ChargeOnlyTheDifference(*info, why)) {
            FLastError->SetError(1, why);
            return false;
        }
        IPtr<IARU_DeclareManager> declare = CalcDeclareManager();
        if (declare->SaveDeclareInfo(info) == 0) return true;
        FLastError->Assign(declare->GetLastError().get());
        return false;
    } catch (const std::exception& e) {
        Failed("TYKYJTaxCalcManager.DoSummarize", e);
        return false;
    }
}

}  // namespace kv
