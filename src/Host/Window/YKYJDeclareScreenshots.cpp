#include "YKYJDeclareScreenshots.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <map>

#include "MainWindow.h"
#include "ScreenshotSteps.h"
#include "UI/HeadlessUI.h"

namespace kvhost {
namespace {

void Wait(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        QThread::msleep(60);
        SettleEvents();
    }
}

// The shown top-level window of an object or class name.
QWidget* Shown(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->objectName() == name || QString(w->metaObject()->className()).endsWith("::" + name)))
            return w;
    return nullptr;
}

void Reject(QWidget* dialog) { QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection); }

void Click(QWidget* dialog, const char* caption) {
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == QString::fromUtf8(caption)) QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
}


// Acts on the modal dialogs of the names while a step runs: each is shot
// once, then its action (a click, a closing) is run on it.
class TModalActions {
public:
    using TAction = std::function<void(QWidget*)>;
    TModalActions(const TSaveYKYJShot& save, std::map<QString, TAction> actions)
        : save_(save), actions_(std::move(actions)) {
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            for (auto& [name, action] : actions_) {
                QWidget* dialog = Shown(name);
                if (!dialog || done_.count(name)) continue;
                done_[name] = true;
                ok_ = save_(dialog->grab().toImage(), name + ".png") && ok_;
                action(dialog);
            }
        });
        tick_.start(80);
    }
    bool Ok() const { return ok_; }

private:
    TSaveYKYJShot save_;
    std::map<QString, TAction> actions_;
    std::map<QString, bool> done_;
    QTimer tick_;
    bool ok_ = true;
};

}  // namespace

bool WriteYKYJEditScreenshots(QWidget* fillView, const TSaveYKYJShot& save) {
    if (!fillView || fillView->objectName() != "TFrm_YKYJView_ReportFill") return true;
    // The grid's main tree: the one with the most rows (the footer has one).
    QTreeView* tree = nullptr;
    for (QTreeView* t : fillView->findChildren<QTreeView*>())
        if (t->isVisible() && t->model() && t->objectName() != "vstFixed" &&
            (!tree || t->model()->rowCount() > tree->model()->rowCount()))
            tree = t;
    if (!tree || tree->model()->rowCount() < 2) return true;
    // The editor of the first row; its formula help opens the wizard.
    // The editor's lower panels are shot too, scrolled to its end.
    bool lower = true;
    TModalActions actions(save, {{"TFrm_YJYKReportEdit",
                                  [&save, &lower](QWidget* editor) {
                                      if (auto* area = editor->findChild<QScrollArea*>()) {
                                          area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
                                          SettleEvents();
                                          lower = save(editor->grab().toImage(), "TFrm_YJYKReportEdit_Lower.png");
                                          area->verticalScrollBar()->setValue(0);
                                      }
                                      QTimer::singleShot(200, editor, [editor] {
                                          if (auto* help = editor->findChild<QLabel*>("Label29"))
                                              QMetaObject::invokeMethod(help, "linkActivated", Qt::QueuedConnection,
                                                                        Q_ARG(QString, "help"));
                                          QTimer::singleShot(1500, editor, [editor] { Reject(editor); });
                                      });
                                  }},
                                 {"TfrmFormulaWizard", [](QWidget* wizard) {
                                      QTimer::singleShot(300, wizard, [wizard] { Reject(wizard); });
                                  }}});
    const QModelIndex first = tree->model()->index(0, 1);
    tree->setCurrentIndex(first);
    QMetaObject::invokeMethod(tree, "doubleClicked", Q_ARG(QModelIndex, first));
    Wait(4);
    return actions.Ok() && lower;
}

bool WriteYKYJDeclareScreenshots(TMainWindow& window, const TSaveYKYJShot& save) {
    TMenuItemView item;
    if (!window.Model().FindFunction("M9300-06-01-00-00", item) || !window.Open(item)) return true;
    Wait(6);
    QWidget* main = window.Area()->CurrentView();
    if (!main || main->objectName() != "Tfrm_YKYJView_Main") return true;
    QWidget* step = main->findChild<QWidget*>("btnSBBBS");
    if (!step) return true;
    QMetaObject::invokeMethod(step, "clicked");
    Wait(25);  // the view fetches a sent return's feedback after a second
    QWidget* view = main->findChild<QWidget*>("Tfrm_YKYJReportDeclare");
    if (!view) return true;
    if (!save(window.grab().toImage(), "Tfrm_YKYJReportDeclare.png")) return false;
    auto* send = view->findChild<QPushButton*>("Declare");
    if (!send || !send->isEnabled()) return true;
    // As the clerk files: the lists shown go on ("继续申报"), the usage
    // report is declined, the feedback is fetched at once.
    TModalActions actions(save, {{"Tfrm_FeedbackWaiting", [](QWidget* d) { Click(d, "立即获取"); }}});
    SetDefaultUIAnswer("2");
    send->click();
    SetDefaultUIAnswer("");
    Wait(6);
    return save(window.grab().toImage(), "Tfrm_YKYJReportDeclare_Filed.png") && actions.Ok();
}

}  // namespace kvhost
