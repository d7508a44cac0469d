#include "f_ModalLoopGuard.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QVariant>
#include <vector>

namespace kv {
namespace {

// How many modal loops the dialog runs now (they may nest).
constexpr const char* kLoopDepth = "kvModalLoopDepth";
// The form's deferred delete was dropped and waits for a loop.
constexpr const char* kWaitingToGo = "kvWaitingForModalLoop";

// A fresh deferred delete rather than deleteLater(): a Qt that ignores a
// second deleteLater() once the first was delivered would keep the form.
void AskToGoAgain(QObject* form) {
    if (!form || !form->property(kWaitingToGo).toBool()) return;
    form->setProperty(kWaitingToGo, QVariant());
    QCoreApplication::postEvent(form, new QDeferredDeleteEvent());
}

// A dialog of another kind carries no mark: a visible modal one is taken for
// running its loop.
bool RunsModalLoop(const QDialog* dialog) {
    return dialog->property(kLoopDepth).toInt() > 0 || (dialog->isVisible() && dialog->isModal());
}

}  // namespace

struct TModalLoopMark::TState {
    QPointer<QDialog> dialog;
    std::vector<QPointer<QObject>> ancestors;  // taken at the start: the dialog may go inside its loop
};

TModalLoopMark::TModalLoopMark(QDialog* dialog) : state_(new TState{dialog, {}}) {
    for (QObject* a = dialog->parent(); a; a = a->parent()) state_->ancestors.emplace_back(a);
    dialog->setProperty(kLoopDepth, dialog->property(kLoopDepth).toInt() + 1);
}

TModalLoopMark::~TModalLoopMark() {
    const TState* state = state_;
    int left = 0;
    if (state->dialog) {
        left = state->dialog->property(kLoopDepth).toInt() - 1;
        state->dialog->setProperty(kLoopDepth, left > 0 ? QVariant(left) : QVariant());
    }
    if (left <= 0)
        for (const QPointer<QObject>& a : state->ancestors) AskToGoAgain(a);
    delete state;
}

QDialog* DialogInModalLoop(QWidget* form) {
    for (QDialog* dialog : form->findChildren<QDialog*>())
        if (RunsModalLoop(dialog)) return dialog;
    return nullptr;
}

bool PostponeFreeForModalLoop(QWidget* form) {
    QDialog* dialog = DialogInModalLoop(form);
    if (!dialog) return false;
    form->setProperty(kWaitingToGo, true);
    QObject::connect(dialog, &QObject::destroyed, form, [form] { AskToGoAgain(form); });
    return true;
}

}  // namespace kv
