#include "f_ARU_FJM_DeclareImpl.h"

#include <algorithm>

#include "f_ARU_FJM_AmendDeclare.h"
#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FJM_DeclareDataChecker.h"
#include "f_ARU_FJM_GenerateDeclareFile.h"
#include "f_ARU_FJM_MgrIntf.h"
#include "f_DeclareStatusBroadcast.h"
#include "f_PeriodPayment.h"
#include "f_ScheduleSQL.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

const TDeclareKind kFJMKind{"TFJMDeclareManager",
                            kFJMDeclareTable,
                            kReportCodeFJM,
                            "A061005020",
                            "综合所得非居民代扣代缴",
                            "参数异常，非非居民代扣代缴报表不可保存。",
                            "AItem非非居民代扣代缴类型。"};

constexpr const char* kOtherKindLog =
    "TFJMDeclareManager.Declare ADeclareInfo ADeclareInfo未实现非居民代扣代缴申报信息类型。";
constexpr const char* kPaymentOtherKindLog =
    "TFJMDeclareManager.GetTaxPaymentResult ADeclareInfo未实现非居民申报信息类型。";

const TDeclareOperationChecks kFJMChecks{
    {daDeclare, "当前申报记录不可执行申报操作。", "TFJMDeclareManager.Declare ADeclareInfo = nil，提示：", true,
     kOtherKindLog, nullptr, true, true},
    {daFeedback, "当前申报记录不能执行获取反馈操作。", "TFJMDeclareManager.FeedBack 参数ADeclareInfo = nil。", false,
     kOtherKindLog},
    {daCancel, "当前申报记录不可执行作废操作。", "TFJMDeclareManager.InvalidDeclare ADeclareInfo = nil，提示：", true,
     kOtherKindLog, "作废申报参数异常。"},
    // A missing record counts as one of another kind.
    {daNull, "", kPaymentOtherKindLog, false, kPaymentOtherKindLog},
    {daStartAmend, "当前申报记录不可执行更正操作。", "TFJMDeclareManager.StartAmend ADeclareInfo = nil，提示：", true,
     kOtherKindLog, "启动更正参数异常，请联系主管税务机关。"},
    {daRevokeAmend, "当前所得月份申报数据不可执行撤销更正操作。",
     "TFJMDeclareManager.RevokeAmend ADeclareInfo = nil，提示：", true, kOtherKindLog,
     "撤销更正参数异常，请联系主管税务机关。", false},
};

constexpr const char* kSummarizeLog = "f_ARU_FJM_DeclareImpl.Summarize";

// The tables of the income kinds the facade lists, each once, in the order
// found.
std::vector<std::string> DetailTables(IARU_FJM_CategoryManager& facade) {
    std::vector<std::string> tables;
    IPtr<IARU_FJM_CategoryItems> categories = facade.GetTaxItemCategories();
    for (int c = 0; categories && c < categories->GetCount(); ++c) {
        IPtr<IARU_FJM_CategoryItem> category = categories->GetCategoryItem(c);
        if (!category || !category->GetEnable()) continue;
        IPtr<IARU_FJM_ReportItems> reports = category->GetReportItems();
        for (int r = 0; r < reports->GetCount(); ++r) {
            IPtr<IARU_FJM_ReportItem> report = reports->GetReportItem(r);
            if (!report || !report->GetEnable()) continue;
            IPtr<IARU_FJM_TaxItemManager> kind = Supports<IARU_FJM_TaxItemManager>(report->GetManager().get());
            if (!kind) continue;
            const std::string table = kind->GetTableName();
            bool known = false;
            for (const std::string& t : tables) known = known || t == table;
            if (!known) tables.push_back(table);
        }
    }
    return tables;
}

// One query per table of the month's rows, joined by the separator.
std::string PerTable(const std::vector<std::string>& tables, const char* format, const char* separator,
                     int32_t agent, const std::string& sdyf) {
    std::string sql;
    for (const std::string& table : tables)
        sql += (sql.empty() ? "" : separator) + FormatSQL(format, {table, agent, sdyf});
    return sql;
}

// True when the month's rows of the tables are the kind's rows alone: none
// in another table, none in the kind's table under another income item (or
// none), each looked for by a seek along the month's index. The return's
// statements then read the kind's rows in the kind's own order.
bool OnlyTheKindsRows(IDBQuery& query, const std::vector<std::string>& tables, const TFJMKindMonth& kind,
                      int32_t agent, const std::string& sdyf) {
    if (kind.Agent != agent || kind.SDYF != sdyf || kind.Items.empty()) return false;
    if (std::find(tables.begin(), tables.end(), kind.Table) == tables.end()) return false;
    std::vector<std::string> items = kind.Items;
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    std::string sql;
    const auto any = [&](const std::string& table, const std::string& clause) {
        sql += (sql.empty() ? "SELECT " : " OR ") +
               FormatSQL("EXISTS (SELECT 1 FROM %s WHERE KJYWRID = %d AND SDYF = %q", {table, agent, sdyf}) + clause +
               ")";
    };
    for (const std::string& table : tables) {
        if (table != kind.Table) {
            any(table, "");
            continue;
        }
        any(table, " AND SDXM IS NULL");
        any(table, " AND SDXM < " + QuotedSQL(items.front()));
        for (size_t i = 1; i < items.size(); ++i)
            any(table, " AND SDXM > " + QuotedSQL(items[i - 1]) + " AND SDXM < " + QuotedSQL(items[i]));
        any(table, " AND SDXM > " + QuotedSQL(items.back()));
    }
    if (!query.OpenSQL(sql)) return false;
    const bool others = query.Eof() || query.GetFields()->GetField(0)->AsInteger() != 0;
    query.Close();
    return !others;
}

// The month's persons (a person with rows in several tables once), rows and
// sums over the tables into the record; false when a statement fails.
template <typename Open>
bool ReadTotals(TFJMDeclareInfo& total, const std::vector<std::string>& tables, int32_t kjywrid,
                const std::string& sdyf, const Open& open, IDBQuery& query) {
    const std::string persons =
        "SELECT COUNT(NSRID) FROM (" +
        PerTable(tables, "SELECT DISTINCT NSRID FROM %s WHERE KJYWRID = %d AND SDYF = %q", " UNION ", kjywrid, sdyf) +
        ")";
    if (!open(persons)) return false;
    total.SetSBRS(query.Eof() ? 0 : query.GetFields()->GetField(0)->AsInteger());
    query.Close();

    const std::string sums = PerTable(
        tables,
        "SELECT COUNT(NSRID) AS SBRC, SUM(SRE) + 0.0 AS SRE, SUM(YNSE) + 0.0 AS YNSE,SUM(YINGKJSE) + 0.0 AS "
        "YINGKJSE, SUM(YKJSE) + 0.0 AS YKJSE, SUM(YBTSE) + 0.0 AS YBTSE FROM %s WHERE KJYWRID = %d AND SDYF = %q",
        " UNION ALL ", kjywrid, sdyf);
    if (!open(sums)) return false;
    int32_t sbrc = 0;
    Currency sre, ynse, yingkjse, ykjse, ybtse;
    for (IPtr<IDBFields> f = query.GetFields(); !query.Eof(); query.Next()) {
        sbrc += f->FieldByName("SBRC")->AsInteger();
        sre += FieldMoney(*f, "SRE");
        ynse += FieldMoney(*f, "YNSE");
        yingkjse += FieldMoney(*f, "YINGKJSE");
        ykjse += FieldMoney(*f, "YKJSE");
        ybtse += FieldMoney(*f, "YBTSE");
    }
    query.Close();
    total.SetSBRC(sbrc);
    total.SetSRE(sre);
    total.SetYNSE(ynse);
    total.SetYINGKJSE(yingkjse);
    total.SetYKJSE(ykjse);
    total.SetYBTSE(ybtse);
    return true;
}

}  // namespace

// ===== The record ======================================================================

TFJMDeclareInfo::TFJMDeclareInfo() { SetReportCode(kReportCodeFJM); }

TFJMDeclareInfo::TFJMDeclareInfo(const std::string& sdyf) : TFJMDeclareInfo() { FillFirst(sdyf); }

TFJMDeclareInfo::TFJMDeclareInfo(const std::string& sdyf, int32_t sblx, int32_t sbcs) : TFJMDeclareInfo() {
    FillFurther(sdyf, sblx, sbcs);
}

KV_PUBLISH(TFJMDeclareInfo) {}

// ===== The manager =====================================================================

KV_PUBLISH(TFJMDeclareManager) {}

TFJMDeclareManager::TFJMDeclareManager() : TDeclareOperationsCore(kFJMKind, kFJMChecks) {}

bool TFJMDeclareManager::IsOwnRecord(IARU_DeclareInfo* info) { return bool(Supports<IFJMDeclareInfo>(info)); }

std::vector<IPtr<IARU_DeclareInfo>> TFJMDeclareManager::ReadRecords(IDBQuery& query) {
    return ReadDeclareInfos<TFJMDeclareInfo>(query);
}

IPtr<IARU_DeclareInfo> TFJMDeclareManager::NewMonthRecord(const std::string& sdyf) {
    return IPtr<IARU_DeclareInfo>(New<TFJMDeclareInfo>(sdyf));
}

IPtr<IARU_DeclareInfo> TFJMDeclareManager::NewFurtherRecord(const std::string& sdyf, int32_t sblx, int32_t sbcs) {
    return IPtr<IARU_DeclareInfo>(New<TFJMDeclareInfo>(sdyf, sblx, sbcs));
}

std::vector<std::string> TFJMDeclareManager::PersonTables() { return {"ARU_FJM_LDSDB", "ARU_FJM_FLDSDB"}; }

bool TFJMDeclareManager::GenerateReportFile(IARU_DeclareInfo* record, IStringList* files, IProgressView* progress) {
    TReportFileGenerator generator;
    if (generator.GenerateReportFile(Supports<IFJMDeclareInfo>(record).get(), files, progress)) return true;
    FLastError->Assign(generator.GetLastError().get());
    return false;
}

bool TFJMDeclareManager::GenerateQueryFile(IARU_DeclareInfo* record, std::string& fileName, int) {
    KV_TRACE("TFJMDeclareManager.GenerateQueryFile");
    IPtr<IFJMDeclareInfo> fjm = Supports<IFJMDeclareInfo>(record);
    if (!fjm) return false;
    TReportFileGenerator generator;
    if (generator.GenerateQueryFile(fjm.get(), fileName)) return true;
    FLastError->Assign(generator.GetLastError().get());
    return false;
}

std::unique_ptr<TAmendTableBackup> TFJMDeclareManager::NewAmendBackup() { return std::make_unique<TFJMAmendDeclare>(); }

int TFJMDeclareManager::RevokeAmend(IARU_DeclareInfo* record, IProgressView* progress) {
    const int result = TDeclareOperationsCore::RevokeAmend(record, progress);
    if (result == 0)
        if (IPtr<IARU_FJM_CategoryManager> facade = GetFJMCategoryManager()) facade->ReSet();
    return result;
}

bool TFJMDeclareManager::CanDeclare() {
    KV_TRACE("TFJMDeclareManager.CanDeclare");
    TFJMDeclareDataChecker checker;
    if (!checker.DOcheckNSRDjxh(GetSDYF())) {
        FLastError->Assign(checker.GetLastError().get());
        return false;
    }
    FLastError->SetError(1, "{}");
    return true;
}

void TFJMDeclareManager::DoSaveDeclareInfoToFile(IARU_DeclareInfo* record) {
    BroadcastDeclareStatus(*record, {kFJMDeclareTable, "3", "TFJMDeclareManager.DoSaveDeclareInfoToFile"}, *FLastError);
}

// ===== The summary =====================================================================

bool Summarize(IARU_DeclareInfo* declare, IErrorInfo* error, const TFJMKindMonth* kind) {
    KV_TRACE("TFJMDeclareManager.Summarize");
    const auto fail = [error](int code, const std::string& text, const std::string& log) {
        if (error) error->SetError(code, text);
        LogError(log);
        return false;
    };
    try {
        if (!declare) return fail(1, "未指定申报信息。", std::string(kSummarizeLog) + " ADeclare = nil");
        if (!Supports<IFJMDeclareInfo>(declare))
            return fail(1, "参数异常，不是有效的非居民申报信息。",
                        std::string(kSummarizeLog) + " not Supports(ADeclare, IFJMDeclareInfo, LDeclare)");
        IPtr<IARU_FJM_CategoryManager> facade = GetFJMCategoryManager();
        if (!facade) throw Exception("创建填写报表模式管理接口失败！");
        const std::vector<std::string> tables = DetailTables(*facade);
        if (tables.empty()) return false;
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
        const int32_t kjywrid = agent->GetKJYWRID();
        const std::string sdyf = declare->GetSDYF();
        IPtr<IDBQuery> query = GetGlobalDBQuery();
        const auto open = [&](const std::string& sql) {
            if (query->OpenSQL(sql)) return true;
            fail(1, kDBOperationFailed,
                 Format("%s 执行SQL【%s】异常，原因：%s。", {kSummarizeLog, sql, query->GetLastError()}));
            return false;
        };

        IPtr<TFJMDeclareInfo> total = New<TFJMDeclareInfo>();
        total->AssignFrom(declare);
        if (kind && OnlyTheKindsRows(*query, tables, *kind, kjywrid, sdyf)) {
            total->SetSBRS(kind->Persons);
            total->SetSBRC(kind->Rows);
            total->SetSRE(kind->SRE);
            total->SetYNSE(kind->YNSE);
            total->SetYINGKJSE(kind->YINGKJSE);
            total->SetYKJSE(kind->YKJSE);
            total->SetYBTSE(kind->YBTSE);
        } else if (!ReadTotals(*total, tables, kjywrid, sdyf, open, *query)) {
            return false;
        }
        // An amendment owes only what the month has not paid yet.
        std::string why;
        if (!ChargeOnlyTheDifference(*total, why)) return fail(1, why, kSummarizeLog + (" " + why));

        IPtr<IARU_DeclareManager> manager = facade->GetDeclareManager();
        if (!manager) throw Exception("创建非居民申报管理接口失败！");
        if (manager->SaveDeclareInfo(total.get()) != 0) {
            if (error) error->Assign(manager->GetLastError().get());
            return false;
        }
        declare->AssignFrom(total.get());
        return true;
    } catch (const std::exception& e) {
        const std::string text = std::string("[") + kSummarizeLog + "]" + e.what();
        return fail(1000001, text, text);
    }
}

}  // namespace kv
