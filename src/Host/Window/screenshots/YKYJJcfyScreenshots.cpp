#include "YKYJJcfyScreenshots.h"

#include <QAction>
#include <QTimer>

#include "ScreenshotSteps.h"
#include "UI/HeadlessUI.h"

namespace kvhost {
namespace {

constexpr int kLoaderTicks = 10;  // the list loads 300 ms after it shows
constexpr int kGiveUpTicks = 400;
constexpr int kTriedPersons = 20;

// Whether the last message said the person was added.
bool Added() {
    const std::vector<TUIRecord> records = UIRecords();
    for (auto r = records.rbegin(); r != records.rend(); ++r)
        if (r->Kind == "ShowInfo") return r->Text == "添加成功。";
    return false;
}

QAction* EntryOf(QWidget* view, const char* key) {
    for (QAction* a : view->findChildren<QAction*>())
        if (a->objectName() == key) return a;
    return nullptr;
}

void Click(QWidget* dialog, const char* button) {
    if (QWidget* b = dialog->findChild<QWidget*>(button)) QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
}

}  // namespace

bool WriteYKYJJcfyScreenshots(QWidget* fillView, const std::function<bool(const QImage&, const QString&)>& save) {
    QAction* entry = fillView ? EntryOf(fillView, "M_Jcfykcqr") : nullptr;
    if (!entry || !entry->isEnabled()) return true;
    bool ok = true, addAsked = false, added = false;
    int ticks = 0, waited = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (++waited > kGiveUpTicks) {  // something else came up: leave it unshot
            tick.stop();
            if (QWidget* modal = QApplication::activeModalWidget())
                QMetaObject::invokeMethod(modal, "done", Qt::QueuedConnection, Q_ARG(int, 0));
            return;
        }
        if (QWidget* add = ShownWindow("Tfrm_JcfyAddClerk")) {
            if (added) return;
            added = true;
            bool chosen = false;
            QMetaObject::invokeMethod(add, "SelectEntry", Q_RETURN_ARG(bool, chosen), Q_ARG(int, 0));
            SettleEvents();
            ok = save(add->grab().toImage(), "Tfrm_JcfyAddClerk.png") && ok;
            // The first demo employee the rules let in joins the list.
            for (int i = 0; chosen && i < kTriedPersons && !Added(); ++i) {
                QMetaObject::invokeMethod(add, "SelectEntry", Q_RETURN_ARG(bool, chosen), Q_ARG(int, i));
                if (!chosen) break;
                QueueUIAnswer("yes");  // "是否确认【…】要扣除6万累计减除费用？"
                QMetaObject::invokeMethod(add->findChild<QWidget*>("btnConfirm"), "click");
            }
            QMetaObject::invokeMethod(add, "reject", Qt::QueuedConnection);
            return;
        }
        QWidget* list = ShownWindow("Tfrm_Jcfy6wkcqr");
        if (!list || ++ticks < kLoaderTicks) return;
        if (!addAsked) {
            addAsked = true;
            Click(list, "btnAdd");
            return;
        }
        if (!added) return;
        tick.stop();
        SettleEvents();
        ok = save(list->grab().toImage(), "Tfrm_Jcfy6wkcqr.png") && ok;
        QImage notice;
        QMetaObject::invokeMethod(list, "NoticePicture", Q_RETURN_ARG(QImage, notice), Q_ARG(int, 0));
        if (!notice.isNull()) ok = save(notice, "Tfrm_Jcfy6wTip1.png") && ok;
        QMetaObject::invokeMethod(list, "done", Qt::QueuedConnection, Q_ARG(int, 0));
    });
    tick.start(50);
    entry->trigger();  // the list is modal: its loop runs inside this call until the timer closes it
    tick.stop();
    SettleEvents();
    return ok;
}

}  // namespace kvhost
