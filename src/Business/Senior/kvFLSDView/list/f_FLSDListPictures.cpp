#include "f_FLSDListPictures.h"

#include <QCoreApplication>

#include "f_FrmFLSDEditBase.h"
#include "f_FrmFLSDListBase.h"

namespace kv {
namespace {

QImage Grab(QWidget& w) {
    w.show();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    const QImage picture = w.grab().toImage();
    w.hide();
    return picture;
}

const TFLSDListKind* KindNamed(const QString& name) {
    static const std::pair<const char*, TFLSDKindId> kinds[] = {
        {"LGH", TFLSDKindId::LGH}, {"CCZL", TFLSDKindId::CCZL}, {"CCZRSD", TFLSDKindId::CCZRSD}, {"ORSD", TFLSDKindId::ORSD}};
    for (const auto& [n, id] : kinds)
        if (name.endsWith(QString("_") + n)) return FLSDListKindOf(id);
    return nullptr;
}

QImage ListPicture(const TFLSDListKind& kind) {
    TfrmFLSDListBase view(kind, nullptr);
    if (!view.Logic().Create() || !view.Load()) return {};
    view.resize(1280, 640);
    return Grab(view);
}

// The month's first row of the kind in its editor, in edit mode.
QImage EditorPicture(const TFLSDListKind& kind) {
    IPtr<IARU_FLSD_TaxItemManager> manager = kind.Manager();
    IPtr<IARU_FLSD_TaxItems> rows = manager ? manager->NewTaxItems() : nullptr;
    if (!manager || manager->Init() != 0 ||
        manager->LoadObjects(rows, true, nullptr, nullptr, manager->GetQueryCondition().get(), false) != 0 ||
        rows->GetCount() == 0)
        return {};
    TfrmFLSDEditBase dialog(kind.Id, manager.get(), rows->GetTaxItem(0).get());
    if (!dialog.Prepare(1)) return {};
    return Grab(dialog);
}

}  // namespace

TFLSDListPictures::TFLSDListPictures(QObject* view) : QObject(view) { setObjectName("FLSDListPictures"); }

QImage TFLSDListPictures::Picture(const QString& name) {
    try {
        const TFLSDListKind* kind = KindNamed(name);
        if (!kind) return {};
        if (name.startsWith("TfrmFLSDListBase_")) return ListPicture(*kind);
        if (name.startsWith("TfrmFLSDEditBase_")) return EditorPicture(*kind);
    } catch (const std::exception& e) {
        LogError(std::string("[TFLSDListPictures.Picture]") + e.what());
    }
    return {};
}

}  // namespace kv
