// The export style chooser "导出模版选择" of the deduction list: the
// standard form (one workbook a person), the list (one workbook, a sheet a
// kind) or the tax hall's layout.
#pragma once

#include <QPushButton>
#include <QRadioButton>

#include "f_KitDialog.h"

namespace kv {

class Tfrm_ExportOption : public TKitDialog {
    Q_OBJECT
public:
    explicit Tfrm_ExportOption(QWidget* parent = nullptr);
    // 0 标准样式, 1 列表样式, 2 办税大厅样式.
    int Style() const;

private:
    QRadioButton* styles_[3] = {};
    QPushButton *btnSave = nullptr, *btnCancel = nullptr;
};

// Modal; true with the style when it closed with "保存".
bool ShowExportOptionFrm(int& style, QWidget* parent = nullptr);

}  // namespace kv
