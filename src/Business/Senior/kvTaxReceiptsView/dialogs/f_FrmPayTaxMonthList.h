// The dialogs listing a month's records from the office (the payment
// orders, the printed vouchers): the bar with "作废", the month and "查询"
// over the list of seven columns, first loaded on the income month 100 ms
// after the dialog shows. A dialog names its logic's load and list.
#pragma once

#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <string>

#include "f_KitDialog.h"

namespace kv {

class TPayTaxMonthListDialog : public TKitDialog {
    Q_OBJECT
public:
    // Runs the first load now instead of waiting for the timer.
    void FireInit();

    QPushButton *btnZF, *btnQuery;
    QDateEdit* dtSkssyf;
    QTreeWidget* VSTJKList;
    QTimer tmInit;

protected:
    // logName heads what a failed load logs; numberCaption is the third
    // column's, the record's number; a leading caption puts a primary
    // button of the dialog's own before "作废".
    TPayTaxMonthListDialog(const char* name, const QString& title, const char* logName, const char* numberCaption,
                           QWidget* parent, const QString& leadingCaption = {});
    // The button before "作废"; nil without a leading caption.
    QPushButton* LeadingButton() const { return leading_; }
    void FormShow() override;
    // The month's records read (a failure logged) and listed.
    void Load(const std::string& month);
    // The row the list's focus is on; -1 none.
    int FocusedRow() const;
    virtual void LoadMonth(const std::string& month) = 0;
    virtual void ShowList() = 0;

private:
    QPushButton* leading_ = nullptr;
    std::string logName_;
};

}  // namespace kv
