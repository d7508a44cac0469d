// The month's instalment filing: 分期备案申报 lists the demo's equity-award
// filing unfiled; the clerk looks at its persons and plan, sends it and
// fetches the office's feedback until it reads 申报成功.
#include "FilingListSteps.h"

namespace kvwalk {

KV_WALK_ROAD(75, "分期备案申报") {
    return FileFromList("instalment", {"分期备案申报", "Tfrm_FQBADeclare", "Tfrm_FQBAMgr",
                                       "股权奖励个人所得税分期缴纳备案"});
}

}  // namespace kvwalk
