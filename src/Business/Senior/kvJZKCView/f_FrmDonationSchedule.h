// The donation schedule's view: the month's donations of the return kind
// in a grid, a line to add one to a person of the staff register, and the
// buttons to remove the chosen one and to save; the window that opened it
// (Handle) learns of a save. Bound to TDonationScheduleLogic.
#pragma once

#include <QPointer>

#include "f_DonationScheduleLogic.h"
#include "f_frmViewBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace kv {

class TCellsModel;

class TFrmDonationSchedule : public Tfrm_CustomedViewer {
    Q_OBJECT
public:
    TFrmDonationSchedule(QWidget* caller, const std::string& params);

    TDonationScheduleLogic& Logic() { return logic_; }
    QTreeView* Grid() const { return grid_; }
    // The editor's line added for the chosen person; the save.
    Q_INVOKABLE void AddClicked();
    Q_INVOKABLE void SaveClicked();

private:
    void ShowAll();

    TDonationScheduleLogic logic_;
    QPointer<QWidget> caller_;
    QLabel* month_ = nullptr;
    QTreeView* grid_ = nullptr;
    TCellsModel* model_ = nullptr;
    QComboBox *person_ = nullptr, *item_ = nullptr, *ratio_ = nullptr;
    QLineEdit *voucher_ = nullptr, *recipient_ = nullptr, *number_ = nullptr, *date_ = nullptr, *amount_ = nullptr,
              *deducted_ = nullptr;
    QPushButton *add_ = nullptr, *remove_ = nullptr, *save_ = nullptr;
};

}  // namespace kv
