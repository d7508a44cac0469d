#include "f_ARU_XSGZR_AmendDeclare.h"

#include "f_ARU_XSGZR_DeclareImpl.h"
#include "f_ServiceIntf.h"

namespace kv {

TARU_XSGZR_AmendDeclare::TARU_XSGZR_AmendDeclare() : FBackup("TARU_XSGZR_AmendDeclare", kXSGZRReportName) {
    InitTablelist();
}

void TARU_XSGZR_AmendDeclare::InitTablelist() { FBackup.AddPair("ARU_FLSD_XSGZRSDB", "ARU_FLSD_XSGZRSDBBG"); }

bool TARU_XSGZR_AmendDeclare::Confirm() {
    if (FConfirmed) return true;
    try {
        const std::string skip = GetServiceFactory()->GetSharedValues()->GetValueDef("XSG_AMEND_SKIPTIP", "");
        FConfirmed = SameText(skip, "1") ||
                     GetUIService()->AskYesNo("是否确认要进行更正（更正后，后续所得月份无需逐月更正）？");
        if (!FConfirmed) GetLastError()->Clear();
    } catch (const std::exception& e) {
        LogMethodError("TARU_XSGZR_AmendDeclare.DoStartAmendDeclare", e);
        GetLastError()->SetError(1000001, std::string("[TARU_XSGZR_AmendDeclare.DoStartAmendDeclare]") + e.what());
    }
    return FConfirmed;
}

bool TARU_XSGZR_AmendDeclare::DoStartAmendDeclare(IARU_DeclareInfo* record, IProgressView* progress) {
    return Confirm() && FBackup.Backup(record, progress);
}

bool TARU_XSGZR_AmendDeclare::DoRevokeAmend(IARU_DeclareInfo* record, IProgressView* progress) {
    return FBackup.Restore(record, progress);
}

}  // namespace kv
