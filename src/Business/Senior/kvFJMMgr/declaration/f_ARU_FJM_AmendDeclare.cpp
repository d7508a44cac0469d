#include "f_ARU_FJM_AmendDeclare.h"

#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FJM_DeclareImpl.h"
#include "f_ARU_FJM_MgrIntf.h"
#include "f_ARU_ScheduleIntf.h"

namespace kv {

TFJMAmendDeclare::TFJMAmendDeclare() : TAmendTableBackup("TFJMAmendDeclare", "综合所得非居民代扣代缴") {
    InitTablelist();
}

void TFJMAmendDeclare::InitTablelist() {
    IPtr<IARU_FJM_CategoryManager> facade = GetFJMCategoryManager();
    if (!facade) throw Exception("[TFJMAmendDeclare.InitTablelist]创建填写报表模式管理接口失败！");
    IPtr<IARU_FJM_CategoryItems> categories = facade->GetTaxItemCategories();
    for (int c = 0; categories && c < categories->GetCount(); ++c) {
        IPtr<IARU_FJM_ReportItems> reports = categories->GetCategoryItem(c)->GetReportItems();
        for (int r = 0; reports && r < reports->GetCount(); ++r) {
            IPtr<IARU_FJM_TaxItemManager> kind =
                Supports<IARU_FJM_TaxItemManager>(reports->GetReportItem(r)->GetManager().get());
            if (!kind) continue;
            AddOnce(kind->GetTableName(), kind->GetBGTableName());
        }
    }
    // The return files the rows of both income tables, whichever kinds the
    // facade can hand out.
    AddOnce("ARU_FJM_LDSDB", "ARU_FJM_LDSDBBG");
    AddOnce("ARU_FJM_FLDSDB", "ARU_FJM_FLDSDBBG");
    // The relief, treaty and equity-transfer schedules explain those rows:
    // a revoked amendment puts them back with them.
    for (const char* schedule : {"ARU_FJM_JMMXB", "ARU_FJM_SSXDSXB", "ARU_FJM_GQZRFB", "ARU_FJM_GQZR_MXB"})
        AddOnce(schedule, std::string(schedule) + "BG");
    // The host keeps the return's donation schedule beside the
    // comprehensive income's in one table: only this return's rows go.
    AddPair(kDonationTable, kDonationBackupTable, DonationRowsOf(kNonResidentDonations));
    AddPair("ARU_FJM_SBCB", "ARU_FJM_SBCBBG");
}

void TFJMAmendDeclare::AddOnce(const std::string& table, const std::string& backup) {
    for (const TBackupTablePair& p : Pairs())
        if (p.Table == table) return;
    AddPair(table, backup);
}

}  // namespace kv
