// The month's non-resident return: 非居民所得申报 opens on the demo's two
// non-residents, 附表填写 shows the schedules (filled in by the demo),
// 申报表报送 the return unfiled, 发送申报 (no to paying at once) and the
// office's feedback until the return reads 申报成功 with the month's tax.
#include "ReturnRoadSteps.h"

namespace kvwalk {

KV_WALK_ROAD(70, "非居民所得申报") {
    // The demo month's tax to pay: the consultant's fee less its reduction,
    // the dividend at the treaty rate and the sale of shares.
    // The relief schedule's line counts its persons as the schedule's page
    // does: the reduction of one and the treaty relief of the other.
    TReturnRoad road{"fjm", QStringLiteral("非居民所得申报"), "TFrmFJMMgr", "mmoInfo", "9690.00", "附表填写：其他附表"};
    road.Sending = [](TWalk& w, std::string& why) {
        const int persons = returnroad::SendingPersons(w, QStringLiteral("减免事项附表"));
        if (persons < 0) return TCheck::Wait;
        if (persons != 2) {
            why = "申报表报送中减免事项附表的人数为 " + std::to_string(persons) + "，附表页面为 2";
            return TCheck::Failed;
        }
        return TCheck::Done;
    };
    return ReturnFilingRoad(road);
}

}  // namespace kvwalk
