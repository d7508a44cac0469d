// A form never goes while a dialog of its own runs a modal loop: freeing the
// form would free the dialog under its own exec() (a dialog on the stack of
// the handler that runs it, or one the handler still reads after the loop).
// Such a form is closed from inside the loop (the host shows another view
// while a notice of this one is up); its deferred delete then waits and is
// asked again once the loop has ended or the dialog has gone.
#pragma once

class QDialog;
class QWidget;

namespace kv {

// Marks the dialog as running its modal loop while the mark lives; when the
// last mark of the dialog ends, the forms that waited for it are asked to go
// again. Safe when the dialog is deleted inside the loop.
class TModalLoopMark {
public:
    explicit TModalLoopMark(QDialog* dialog);
    ~TModalLoopMark();
    TModalLoopMark(const TModalLoopMark&) = delete;
    TModalLoopMark& operator=(const TModalLoopMark&) = delete;

private:
    struct TState;
    TState* state_;
};

// The first dialog inside the form (the form itself excluded) that runs a
// modal loop now; nil for none.
QDialog* DialogInModalLoop(QWidget* form);

// For the form's deferred delete: true when a dialog of the form runs a
// modal loop, so the delete is to be dropped now; the form is asked to go
// again when that loop ends or that dialog goes.
bool PostponeFreeForModalLoop(QWidget* form);

}  // namespace kv
