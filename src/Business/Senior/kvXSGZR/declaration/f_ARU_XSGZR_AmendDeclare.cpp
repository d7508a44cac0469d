#include "f_ARU_XSGZR_AmendDeclare.h"

#include "f_ARU_XSGZR_DeclareImpl.h"

namespace kv {

TARU_XSGZR_AmendDeclare::TARU_XSGZR_AmendDeclare() : TAmendTableBackup("TARU_XSGZR_AmendDeclare", kXSGZRReportName) {
    AddPair("ARU_FLSD_XSGZRSDB", "ARU_FLSD_XSGZRSDBBG");
}

}  // namespace kv
