// The input-method switcher of a form. The design remembers, per edit
// control, the input method the user last typed with and switches back to it
// on entry; Qt offers no call that picks an input method for one control
// (the desktop's input method framework decides), so the switcher keeps its
// place on every base form and does nothing. No settings file is read or
// written.
#pragma once

class QWidget;

namespace kv {

class TIMEAutoSet {
public:
    explicit TIMEAutoSet(QWidget* form) : form_(form) {}
    // Called when the form is shown.
    void ScanControls() {}
    QWidget* Form() const { return form_; }

private:
    QWidget* form_;
};

}  // namespace kv
