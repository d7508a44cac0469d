// The declaration manager's questions about other months, the normal
// return behind an amendment and the persons of a month.
#include <utility>

#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

constexpr const char* kDBFailure = "执行数据库操作失败，请联系主管税务机关。";

// The tables of the income kinds whose persons make up a month's return.
std::vector<std::string> IncomeTables() {
    IPtr<IARU_YKYJ_CategoryManager> f = GetYKYJCategoryManager();
    if (!f) throw Exception("创建所得项目管理接口失败！");
    const std::vector<IPtr<IARU_YKYJ_TaxItemManager>> managers = {
        f->GetTaxItemManagerGZXJ(),   f->GetTaxItemManagerLWBC(),        f->GetTaxItemManagerQNJ(),
        f->GetTaxItemManagerNJLQ(),   f->GetTaxItemManagerTQTX(),        f->GetTaxItemManagerJCLDHTYCXBC(),
        f->GetTaxItemManagerGQJL(),   f->GetTaxItemManagerYQFZRSR(),     f->GetTaxItemManagerDWDJXZGSF(),
        f->GetTaxItemManagerNTBC(),   f->GetTaxItemManagerSSDYXSYYLJ()};
    std::vector<std::string> tables;
    for (const IPtr<IARU_YKYJ_TaxItemManager>& m : managers) {
        if (!m) throw Exception("创建所得项目管理接口失败！");
        tables.push_back(m->GetTableName());
    }
    return tables;
}

}  // namespace

int TYKYJDeclareManager::IsDeclaredNextSDYF(IARU_DeclareInfo* info) {
    KV_TRACE("TYKYJDeclareManager.IsDeclaredNextSDYF");
    try {
        if (!info) throw Exception("申报记录为空。");
        const std::string sdyf = info->GetSDYF();
        int answer = 0;
        if (sdyf.substr(4, 2) != "12") {
            const std::string next = GetBaseFuncs()->NextPeriod(sdyf);
            if (next.empty()) throw Exception(Format("所得月份[%s]不是有效的年月。", {sdyf}));
            IPtr<IARU_DeclareInfo> later;
            // A month the database cannot read is no month without a return.
            if (FindCurrent(next, later) < 0) return -1;
            answer = later && (later->GetSBBZ() == 2 || later->GetSBLX() == 1) ? 1 : 0;
        }
        FLastError->Clear();
        return answer;
    } catch (const std::exception& e) {
        Failed("IsDeclaredNextSDYF", e);
        return -1;
    }
}

int TYKYJDeclareManager::LoadAllNsridListBySDYF(const std::string& sdyf, IPtr<IStringList>& list) {
    KV_TRACE("TYKYJDeclareManager.LoadAllNsridListBySDYF");
    try {
        if (!list) list = GetListService()->NewStringList();
        const int32_t agent = CurrentAgentID();
        std::string sql;
        for (const std::string& table : IncomeTables())
            sql += (sql.empty() ? " " : " UNION ") +
                   FormatSQL("SELECT NSRID FROM %s WHERE KJYWRID = %d AND SDYF = %q", {table, agent, sdyf});
        sql += " ";
        IPtr<IDBQuery> query = GetGlobalDBQuery();
        if (!query->OpenSQL(sql)) {
            FLastError->SetError(1000002, kDBFailure);
            LogErrorFmt("[TYKYJDeclareManager.LoadAllNsridListBySDYF]出错:%s，SQL:%s", {query->GetLastError(), sql});
            return -1;
        }
        IPtr<IZZLXCodeDict> zzlx = GetCodeDictService()->GetZZLXCodeDict();
        if (!zzlx) throw Exception("创建证件类型代码接口失败！");
        const std::string placeholders[] = {zzlx->GetSSGSGDZKey(), zzlx->GetNCXYSKey(), zzlx->GetHZSBKey()};
        for (; !query->Eof(); query->Next()) {
            const std::string nsrid = query->GetFields()->GetField(0)->GetAsString();
            bool person = true;
            for (const std::string& p : placeholders) person = person && !SameText(nsrid, p);
            if (person) list->Add(nsrid);
        }
        query->Close();
        return 0;
    } catch (const std::exception& e) {
        Failed("LoadAllNsridListBySDYF", e);
        return -1;
    }
}

}  // namespace kv
