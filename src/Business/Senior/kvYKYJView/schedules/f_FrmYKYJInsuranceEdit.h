// The insurance detail editors "商业健康保险明细" and "税延养老保险明细": one
// person's rows in a grid with add and delete pictures, the previous and
// next person, save and cancel, bound to TInsuranceEditLogic. Each twin is
// made on its first opening and kept for the module's life.
#pragma once

#include <QPointer>

#include "f_InsuranceEditLogic.h"
#include "f_KitDialog.h"

class QLabel;
class QPushButton;
class QTreeView;

namespace kv {

class TInsuranceEditModel;

class TFrmInsuranceEdit : public TKitDialog, public TInsuranceEditHost {
    Q_OBJECT
public:
    explicit TFrmInsuranceEdit(TInsuranceKind kind);
    ~TFrmInsuranceEdit() override;

    TInsuranceEditLogic& Logic() { return logic_; }
    QTreeView* Grid() const { return VSTEdit; }
    QPushButton *btnBtnPrev = nullptr, *btnBtnNext = nullptr, *btnSave = nullptr, *btnCancel = nullptr;
    QLabel *xfpXM = nullptr, *xfpZZLX = nullptr, *xfpZZHM = nullptr, *xfpBXZE = nullptr;

    void Open(IInterface* entry, TInsuranceAfterSave afterSave, TInsuranceNavigate navigate);
    // A release of the pointer at a point of the grid's viewport.
    void ClickAt(const QPoint& pos);

    // TInsuranceEditHost
    void RowsChanged() override;
    void EditCell(int row, int column) override;

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ShowPerson();
    void UpdateButtons();

    TInsuranceEditLogic logic_;
    QTreeView* VSTEdit = nullptr;
    TInsuranceEditModel* model_ = nullptr;
};

// Opens the kept editor of a kind on a schedule line's entry; the result is
// always false, the schedule learns of saves through afterSave.
bool ShowSYJKBXEdit(IInterface* entry, TInsuranceAfterSave afterSave, TInsuranceNavigate navigate);
bool ShowSYYLBXEdit(IInterface* entry, TInsuranceAfterSave afterSave, TInsuranceNavigate navigate);
// The kept editor of a kind; nil before its first opening.
TFrmInsuranceEdit* InsuranceEditor(TInsuranceKind kind);

}  // namespace kv
