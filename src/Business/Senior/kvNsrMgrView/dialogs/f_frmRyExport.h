// "人员导出": the format of a staff export.
#pragma once

#include <QPushButton>
#include <QRadioButton>

#include "f_KitDialog.h"

namespace kv {

class TfrmRyExport : public TKitDialog {
    Q_OBJECT
public:
    explicit TfrmRyExport(QWidget* parent = nullptr);
    QRadioButton *rbPTLB, *rbBSDT, *rbJZSB;
    QPushButton *btnUpload, *ARUSpeedButton1;
    // 1 the client's list, 2 the tax hall's table, 3 the centralised list.
    int Kind() const { return rbBSDT->isChecked() ? 2 : rbJZSB->isChecked() ? 3 : 1; }
};

// 0 with the kind when the dialog closed with OK, -1 when cancelled.
int ExportNsrItems(int& kind);

}  // namespace kv
