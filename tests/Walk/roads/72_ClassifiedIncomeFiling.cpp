// The month's classified-income return: 分类所得申报 opens on the demo's
// four kinds, 附表填写 shows the schedules (filled in by the demo),
// 申报表报送 the return unfiled, 发送申报 (no to paying at once) and the
// office's feedback until the return reads 申报成功 with the month's tax.
#include <QAbstractItemView>

#include "ReturnRoadSteps.h"

namespace kvwalk {
namespace {

// Every schedule of the month reads 已填写: the relief line, the equity
// record and both donation schedules the demo filled in.
TCheck SchedulesFilled(TWalk& w, std::string& why) {
    auto* grid = qobject_cast<QAbstractItemView*>(w.Find("VSTFLSDFBGrd", w.CurrentView()));
    QAbstractItemModel* model = grid ? grid->model() : nullptr;
    if (!model || model->rowCount() == 0) return TCheck::Wait;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString state = model->index(row, 1).data().toString();
        if (state != QStringLiteral("已填写")) {
            why = (model->index(row, 0).data().toString() + "：" + state).toStdString();
            return TCheck::Wait;
        }
    }
    return TCheck::Done;
}

}  // namespace

KV_WALK_ROAD(72, "分类所得申报") {
    // The demo month's tax to pay: the interest less its exempt part, the
    // rent, the sale of shares and the prize less the donation it deducts.
    return ReturnFilingRoad({"flsd", QStringLiteral("分类所得申报"), "TFrmFLSDMgr", "mmoJyjg", "12060.00",
                             "附表填写：其他附表均已填写", SchedulesFilled});
}

}  // namespace kvwalk
