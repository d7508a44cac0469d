#include "StaffDialogScreenshots.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <utility>
#include <vector>

#include "ScreenshotSteps.h"

namespace kvhost {
namespace {

// What is set on the open dialog before a picture of it.
using TPage = std::pair<std::function<void(QWidget*)>, QString>;

// Runs the view's command; once its dialog shows (and its first load had
// time), each page is set and grabbed, then the dialog is rejected.
bool ShootCommand(QWidget* view, const char* command, int rows, const char* dialogName,
                  const std::vector<TPage>& pages, const TSave& save) {
    bool ok = true, done = false;
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        QWidget* dialog = ShownWindow(dialogName);
        if (done || !dialog || ++ticks < 6) return;
        done = true;
        for (const auto& [set, file] : pages) {
            if (set) set(dialog);
            SettleEvents();
            ok = save(dialog->grab().toImage(), file) && ok;
        }
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    tick.start(50);
    QMetaObject::invokeMethod(view, "RunCommand", Q_ARG(QString, QString::fromUtf8(command)), Q_ARG(int, rows));
    tick.stop();
    SettleEvents();
    return ok && done;
}

template <class W>
W* Child(QWidget* dialog, const char* name) {
    return dialog->findChild<W*>(QString::fromUtf8(name));
}

}  // namespace

bool WriteStaffDialogScreenshots(QWidget* view, const TSave& save) {
    bool ok = ShootCommand(view, "miPLXG", 3, "TfrmNsrPlxg",
                           {{[](QWidget* d) {
                                 if (auto* box = Child<QComboBox>(d, "cbxEditProp")) box->setCurrentIndex(0);
                             },
                             "TfrmNsrPlxg.png"}},
                           save);
    const auto page = [](int index) {
        return [index](QWidget* d) {
            if (auto* tabs = d->findChild<QTabWidget*>()) tabs->setCurrentIndex(index);
        };
    };
    ok = ShootCommand(view, "miNYCSFZ", 0, "TfrmAddSFZYCRYView",
                      {{page(0), "TfrmAddSFZYCRYView_Case1.png"},
                       {[](QWidget* d) {
                            const auto boxes = d->findChildren<QRadioButton*>();
                            if (boxes.size() > 1) boxes[1]->click();
                        },
                        "TfrmAddSFZYCRYView_Case2.png"},
                       {page(1), "TfrmAddSFZYCRYView_Update.png"},
                       {page(2), "TfrmAddSFZYCRYView_Delete.png"}},
                      save) && ok;
    ok = ShootCommand(view, "miKJSBQR", 0, "TfrmDeclareConfirmation", {{nullptr, "TfrmDeclareConfirmation.png"}}, save) &&
         ok;
    return ok;
}

}  // namespace kvhost
