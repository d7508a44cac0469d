#include "f_FrmExportOption.h"

#include <QLabel>

#include "f_BusinessIntf.h"
#include "f_KitFont.h"

namespace kv {

Tfrm_ExportOption::Tfrm_ExportOption(QWidget* parent) : TKitDialog(parent) {
    setObjectName("Tfrm_ExportOption");
    SetTitle(QStringLiteral("导出模版选择"));
    resize(560, 340);
    QWidget* client = ClientArea();
    auto* caption = new QLabel(QStringLiteral("请选择需要导出的模版样式"), client);
    caption->setFont(KitFont());
    caption->setGeometry(40, 16, 300, 28);
    const char* names[3] = {"标准样式", "列表样式", "办税大厅样式"};
    const char* notes[3] = {"即国家税务总局发布的《个人所得稅专项附加扣除信息表》样式，每个人\n一个Excel文件。",
                            "按专项附加扣除项目分Sheet页导出，只导出一个Excel文件。",
                            "办税大厅格式导出，采集来源含“纳税人”的扣除项目不会导出。可在大厅窗口导出报送"};
    int y = 52;
    for (int i = 0; i < 3; ++i) {
        styles_[i] = new QRadioButton(QString::fromUtf8(names[i]), client);
        styles_[i]->setFont(KitFont());
        styles_[i]->setGeometry(40, y, 300, 26);
        auto* note = new QLabel(QString::fromUtf8(notes[i]), client);
        note->setFont(KitFont(12));
        note->setStyleSheet("color: #999999;");
        note->setGeometry(64, y + 26, 470, 36);
        y += 70;
    }
    styles_[0]->setChecked(true);
    btnSave = NewKitButton(QStringLiteral("保存"), pnl_Bottom, true);
    btnCancel = NewKitButton(QStringLiteral("取消"), pnl_Bottom);
    btnSave->move(348, 12);
    btnCancel->move(448, 12);
    connect(btnSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int Tfrm_ExportOption::Style() const {
    for (int i = 0; i < 3; ++i)
        if (styles_[i]->isChecked()) return i;
    return 0;
}

bool ShowExportOptionFrm(int& style, QWidget* parent) {
    TLogScope trace("ShowExportOptionFrm");
    try {
        Tfrm_ExportOption dialog(parent);
        if (dialog.ShowModal() != QDialog::Accepted) return false;
        style = dialog.Style();
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[ShowExportOptionFrm]") + e.what());
        return false;
    }
}

}  // namespace kv
