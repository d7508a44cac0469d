// The month's deferred-tax filing: 递延纳税备案 lists the demo's stock-option
// filing unfiled; the clerk looks at its persons, sends it and fetches the
// office's feedback until it reads 申报成功.
#include "FilingListSteps.h"

namespace kvwalk {

KV_WALK_ROAD(65, "递延纳税备案") {
    return FileFromList("deferral", {"递延纳税备案", "Tfrm_DYBADeclareViewMgr", "Tfrm_DYBADetailViewMgr",
                                     "非上市公司递延纳税备案表"});
}

}  // namespace kvwalk
