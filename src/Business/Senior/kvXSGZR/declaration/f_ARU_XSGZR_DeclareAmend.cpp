// What the XSGZR return adds to the shared amendment: the backup of the
// month's income rows, and the user's yes before it starts.

#include "f_ARU_XSGZR_AmendDeclare.h"
#include "f_ARU_XSGZR_DeclareImpl.h"
#include "f_ServiceIntf.h"

namespace kv {

std::unique_ptr<TAmendTableBackup> TARU_XSGZR_DeclareManager::NewAmendBackup() {
    return std::make_unique<TARU_XSGZR_AmendDeclare>();
}

// Unless the shared value "XSG_AMEND_SKIPTIP" is "1"; a "no" clears the error.
bool TARU_XSGZR_DeclareManager::BeforeStartAmend(IARU_DeclareInfo*, IProgressView*) {
    const std::string skip = GetServiceFactory()->GetSharedValues()->GetValueDef("XSG_AMEND_SKIPTIP", "");
    if (SameText(skip, "1") || GetUIService()->AskYesNo("是否确认要进行更正（更正后，后续所得月份无需逐月更正）？"))
        return true;
    FLastError->Clear();
    return false;
}

}  // namespace kv
