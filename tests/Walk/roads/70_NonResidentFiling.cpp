// The month's non-resident return: 非居民所得申报 opens on the demo's two
// non-residents, 附表填写 shows the schedules (filled in by the demo),
// 申报表报送 the return unfiled, 发送申报 (no to paying at once) and the
// office's feedback until the return reads 申报成功 with the month's tax.
#include "ReturnRoadSteps.h"

namespace kvwalk {

KV_WALK_ROAD(70, "非居民所得申报") {
    // The demo month's tax to pay: the consultant's fee less its reduction,
    // the dividend at the treaty rate and the sale of shares.
    return ReturnFilingRoad({"fjm", QStringLiteral("非居民所得申报"), "TFrmFJMMgr", "mmoInfo", "9690.00",
                             "附表填写：其他附表"});
}

}  // namespace kvwalk
