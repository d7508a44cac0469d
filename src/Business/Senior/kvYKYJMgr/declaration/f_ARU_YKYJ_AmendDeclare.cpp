#include "f_ARU_YKYJ_AmendDeclare.h"

#include "f_ARU_YKYJ_DeclareExchange.h"
#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_ARU_YKYJ_KindManagers.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

// The tables of the calculation results, the declaration sub-table, the
// summary-declared items and the schedules: fixed pairs, in the list's order
// after the kind manager they follow. Four calculation twins end in "GB".
struct TFixedPair {
    const char* Current;
    const char* Backup;
};

// What the list holds, in order: a kind manager's own pair, or a fixed one.
struct TListEntry {
    TKindManagerOf Manager;
    TFixedPair Fixed;
};

using F = IARU_YKYJ_CategoryManager;
const TListEntry kList[] = {
    {&KindManager<IARU_YKYJ_TaxItemManagerGZXJ, &F::GetTaxItemManagerGZXJ>, {}},
    {&KindManager<IARU_YKYJ_TaxItemManagerLWBC, &F::GetTaxItemManagerLWBC>, {}},
    {nullptr, {"ARU_YKYJ_GZXJJSB", "ARU_YKYJ_GZXJJSBGB"}},
    {nullptr, {"ARU_YKYJ_GZXJFCB", "ARU_YKYJ_GZXJFCBGB"}},
    {nullptr, {"ARU_YKYJ_FGZXJJSB", "ARU_YKYJ_FGZXJJSBGB"}},
    {nullptr, {"ARU_YKYJ_SBCB", "ARU_YKYJ_SBCBBG"}},
    {nullptr, {"ARU_YKYJ_NJLQJSB", "ARU_YKYJ_NJLQJSBBG"}},
    {&KindManager<IARU_YKYJ_TaxItemManagerNJLQ, &F::GetTaxItemManagerNJLQ>, {}},
    {&KindManager<IARU_YKYJ_TaxItemManagerGQJL, &F::GetTaxItemManagerGQJL>, {}},
    {nullptr, {"ARU_YKYJ_GRGQJLSRJSB", "ARU_YKYJ_GRGQJLSRJSBBG"}},
    {&KindManager<IARU_YKYJ_TaxItemManagerTQTX, &F::GetTaxItemManagerTQTX>, {}},
    {nullptr, {"ARU_YKYJ_TQTXJSB", "ARU_YKYJ_TQTXJSBBG"}},
    {&KindManager<IARU_YKYJ_TaxItemManagerJCLDHTYCXBC, &F::GetTaxItemManagerJCLDHTYCXBC>, {}},
    {nullptr, {"ARU_YKYJ_JCLDHTYCXBCJSB", "ARU_YKYJ_JCLDHTYCXBCJSBBG"}},
    {nullptr, {"ARU_YKYJ_FGZXJLJJSB", "ARU_YKYJ_FGZXJLJJSBBG"}},
    {nullptr, {"ARU_YKYJ_HZSJMXB", "ARU_YKYJ_HZSJMXBBG"}},
    {&KindManager<IARU_YKYJ_TaxItemManagerYQFZRSR, &F::GetTaxItemManagerYQFZRSR>, {}},
    {nullptr, {"ARU_YKYJ_YQFZRSRJSB", "ARU_YKYJ_YQFZRSRJSBBG"}},
    {&KindManager<IARU_YKYJ_TaxItemManagerDWDJXZGSF, &F::GetTaxItemManagerDWDJXZGSF>, {}},
    {nullptr, {"ARU_YKYJ_DWDJXZGSFJSB", "ARU_YKYJ_DWDJXZGSFJSBBG"}},
    {&KindManager<IARU_YKYJ_TaxItemManagerNTBC, &F::GetTaxItemManagerNTBC>, {}},
    {nullptr, {"ARU_YKYJ_NTBCJSB", "ARU_YKYJ_NTBCJSBBG"}},
    {&KindManager<IARU_YKYJ_TaxItemManagerQNJ, &F::GetTaxItemManagerQNJ>, {}},
    {nullptr, {"ARU_YKYJ_QNJMXJSB", "ARU_YKYJ_QNJMXJSBGB"}},
    {&KindManager<IARU_YKYJ_TaxItemManagerSSDYXSYYLJ, &F::GetTaxItemManagerSSDYXSYYLJ>, {}},
    {nullptr, {"ARU_YKYJ_SSDYXSYYLJJSB", "ARU_YKYJ_SSDYXSYYLJJSBBG"}},
    {nullptr, {"ARU_YKYJ_JMMXB", "ARU_YKYJ_JMMXBBG"}},
    {nullptr, {"ARU_YKYJ_SYJKBXMXB", "ARU_YKYJ_SYJKBXMXBBG"}},
    {nullptr, {"ARU_YKYJ_SYYLBXMXB", "ARU_YKYJ_SYYLBXMXBBG"}},
};

}  // namespace

TYKYJAmendDeclare::TYKYJAmendDeclare() : TAmendTableBackup("TYKYJAmendDeclare", kYKYJReportName) { InitTablelist(); }

void TYKYJAmendDeclare::InitTablelist() {
    KV_TRACE("TYKYJAmendDeclare.InitTablelist");
    try {
        IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
        if (!facade) throw Exception("创建所得项目管理接口失败！");
        for (const TListEntry& e : kList) {
            if (!e.Manager) {
                AddPair(e.Fixed.Current, e.Fixed.Backup);
                continue;
            }
            IPtr<IARU_YKYJ_TaxItemManager> m = e.Manager(*facade);
            if (!m) throw Exception("创建所得项目管理接口失败！");
            AddPair(m->GetTableName(), m->GetBGTableName());
        }
        // The host keeps the return's donation schedule beside the
        // non-residents' in one table: only this return's rows go.
        AddPair(kDonationTable, kDonationBackupTable, DonationRowsOf(kComprehensiveDonations));
        FListComplete = true;
    } catch (const std::exception& e) {
        LogMethodError("TYKYJAmendDeclare.InitTablelist", e);
        GetLastError()->SetError(1000001, std::string("[TYKYJAmendDeclare.InitTablelist]") + e.what());
    }
}

bool TYKYJAmendDeclare::ListComplete(const char* operation) {
    if (!FListComplete) LogErrorFmt("%s 备份表清单不完整：%s", {operation, GetLastError()->GetErrorMsg()});
    return FListComplete;
}

bool TYKYJAmendDeclare::Backup(IARU_DeclareInfo* record, IProgressView* progress) {
    KV_TRACE("TYKYJAmendDeclare.DoStartAmendDeclare");
    return ListComplete("TYKYJAmendDeclare.DoStartAmendDeclare") && TAmendTableBackup::Backup(record, progress);
}

bool TYKYJAmendDeclare::Restore(IARU_DeclareInfo* record, IProgressView* progress) {
    KV_TRACE("TYKYJAmendDeclare.DoRevokeAmend");
    if (!ListComplete("TYKYJAmendDeclare.DoRevokeAmend") || !TAmendTableBackup::Restore(record, progress)) return false;
    GetGlobalVars()->WriteDKDJLog(Format("所得月份[%s]报表类别[%s]：撤销更正。", {record->GetSDYF(), kYKYJReportName}));
    return true;
}

}  // namespace kv
