// The declaration manager's questions about other months, the normal
// return behind an amendment and the persons of a month.
#include <utility>

#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

std::vector<std::string> TYKYJDeclareManager::PersonTables() {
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

}  // namespace kv
