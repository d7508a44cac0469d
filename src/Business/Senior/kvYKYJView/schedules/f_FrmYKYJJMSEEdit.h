// The reduction detail editor "减免税额明细编辑" / "免税收入明细编辑": the
// matters of one summary in a grid with add and delete pictures and choice
// cells, the previous and next line, save and cancel, bound to
// TReductionEditLogic. Made on its first opening and kept for the module's life.
#pragma once

#include "f_KitDialog.h"
#include "f_ReductionEditLogic.h"

class QLabel;
class QPushButton;
class QTreeView;

namespace kv {

class TReductionEditModel;

class Tfrm_YKYJJMSEEdit : public TKitDialog, public TReductionEditHost {
    Q_OBJECT
public:
    Tfrm_YKYJJMSEEdit();
    ~Tfrm_YKYJJMSEEdit() override;

    TReductionEditLogic& Logic() { return logic_; }
    QTreeView* Grid() const { return VSTEdit; }
    QPushButton *btnBtnPrev = nullptr, *btnBtnNext = nullptr, *btnSave = nullptr, *btnCancel = nullptr;
    QLabel *lblValueXM = nullptr, *lblValueZZLX = nullptr, *lblValueZZHM = nullptr, *lblValueSDXM = nullptr,
           *lblZJMSE = nullptr, *lblValueJMSE = nullptr;

    void Open(IInterface* summary, bool editable, bool noNext, bool noPrev, TReductionAfterSave afterSave,
              TReductionNavigate navigate);
    void ClickAt(const QPoint& pos);

    void RowsChanged() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ShowSummary();

    TReductionEditLogic logic_;
    QTreeView* VSTEdit = nullptr;
    TReductionEditModel* model_ = nullptr;
};

bool ShowJMSEEdit(IInterface* summary, bool editable, bool noNext, bool noPrev, TReductionAfterSave afterSave,
                  TReductionNavigate navigate);
// The kept editor; nil before its first opening.
Tfrm_YKYJJMSEEdit* ReductionEditor();

}  // namespace kv
