// An embedded view with the three buttons at the toolbar's right end:
// maximise (tells the main frame "max"), restore and close (each "reset";
// close only while maximised).
#pragma once

#include <QToolButton>

#include "f_CustomForm.h"

namespace kv::appmain {

class Tfrm_CustomEx : public Tfrm_Custom {
    Q_OBJECT
public:
    enum TWindowState { wsNormal = 1, wsMaximized = 2 };
    explicit Tfrm_CustomEx(QWidget* parent = nullptr);

    int WindowState() const { return state_; }
    void spToolPageMaxClick();
    void spToolPageFormClick();
    void spToolPageCloseClick();

    QWidget* pnlToolResize = nullptr;
    QToolButton* spToolPageForm = nullptr;
    QToolButton* spToolPageMax = nullptr;
    QToolButton* spToolPageClose = nullptr;

protected:
    void ApplySkin() override;
    void FormResize() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The window buttons keep to the tool bar's right end.
    void PlaceToolResize();
    void SetState(TWindowState state);

    int state_ = wsNormal;
};

}  // namespace kv::appmain
