// The frame every record editor shares: a scrolling body of panels built
// from data, the bottom bar's buttons "上一条", "下一条", "保存" and "取消"
// closing up as they are shown, and the question about unsaved changes on
// closing.
#pragma once

#include <functional>
#include <vector>

#include "f_EditFormView.h"
#include "f_KitDialog.h"

class QPushButton;
class QScrollArea;

namespace kv {

// The buttons and the scrolling body both editors share.
class TRecordEditDialog : public TKitDialog {
    Q_OBJECT
public:
    explicit TRecordEditDialog(const std::vector<TEditPanelDef>& panels);
    TEditFormView& View() { return *view_; }
    // Shows what the logic holds.
    virtual void Sync() = 0;
    QPushButton *btnBtnPrev, *btnBtnNext, *btnSave, *btnCancel;

protected:
    // The buttons shown, closing up when "上一条" or "保存" is hidden.
    void PlaceButtons(bool prevVisible, bool saveVisible);
    // "保存", "上一条" and "下一条" run these, then the dialog shows the logic again.
    void BindButtons(std::function<void()> save, std::function<void(bool forward)> move, std::function<void()> sync);
    void resizeEvent(QResizeEvent* e) override;
    // Closing asks about unsaved changes first.
    void reject() override;
    virtual bool MayClose() = 0;
    QScrollArea* jspMain;

private:
    TEditFormView* view_;
    bool prevShown_ = false, saveShown_ = true;
};

}  // namespace kv
