#include "YKYJDeclareScreenshots.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <map>

#include "MainWindow.h"
#include "ScreenshotSteps.h"
#include "UI/HeadlessUI.h"
#include "f_ARU_YKYJ_TaxCalcJcfy6wIntf.h"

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

// The basic-deduction shots confirm the whole year's deduction for a demo
// employee whose earlier month did not take it, which the calculation then
// refuses; as the clerk would in that list, the confirmation is withdrawn.
void WithdrawWholeYearDeductions() {
    kv::IPtr<kv::IARU_YKYJ_Jcfy6wManager> manager = kv::ARU_YKYJ_Jcfy6wManager();
    kv::IPtr<kv::IARU_YKYJ_Jcfy6wItems> stored;
    if (!manager || manager->LoadData(stored, nullptr) != 0 || !stored) return;
    kv::IPtr<kv::IARU_YKYJ_Jcfy6wItems> withdrawn = manager->NewJcfy6wItems(), refused;
    for (int i = 0; i < stored->GetCount(); ++i) {
        kv::IPtr<kv::IARU_YKYJ_Jcfy6wItem> item = stored->GetJcfy6wItem(i);
        if (item->GetSFKC() != 1) continue;
        kv::IPtr<kv::IARU_YKYJ_Jcfy6wItem> no = item->Clone();
        no->SetSFKC(0);
        withdrawn->Add(no.get());
    }
    if (withdrawn->GetCount() > 0) manager->SaveDatas(withdrawn.get(), refused, nullptr);
}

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
                                      // The income details of the row, as a foreigner's would open.
                                      QImage details;
                                      QMetaObject::invokeMethod(editor, "IncomeDetailsPicture",
                                                                Q_RETURN_ARG(QImage, details));
                                      if (!details.isNull())
                                          lower = save(details, "TfrmYKYJSREDetailsEdit.png") && lower;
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
    // As the clerk goes: the month calculated afresh (the schedules shot
    // before changed it), then its return.
    QWidget* calc = main->findChild<QWidget*>("btnSKJS");
    QWidget* step = main->findChild<QWidget*>("btnSBBBS");
    if (!calc || !step) return true;
    WithdrawWholeYearDeductions();
    QMetaObject::invokeMethod(calc, "clicked");
    Wait(10);
    QMetaObject::invokeMethod(step, "clicked");
    Wait(25);  // the view fetches a sent return's feedback after a second
    QWidget* view = main->findChild<QWidget*>("Tfrm_YKYJReportDeclare");
    if (!view) return true;
    if (!save(window.grab().toImage(), "Tfrm_YKYJReportDeclare.png")) return false;
    auto* send = view->findChild<QPushButton*>("Declare");
    if (!send || !send->isEnabled()) {
        std::fprintf(stderr, "申报表报送：本月不能发送申报，没有申报后的截图。\n");
        return true;
    }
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
