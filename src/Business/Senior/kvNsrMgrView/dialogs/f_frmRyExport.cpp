#include "f_frmRyExport.h"

#include <QLabel>

#include "f_BusinessIntf.h"
#include "f_KitFont.h"

namespace kv {

TfrmRyExport::TfrmRyExport(QWidget* parent) : TKitDialog(parent) {
    setObjectName("TfrmRyExport");
    SetTitle(QStringLiteral("人员导出"));
    resize(520, 340);
    QWidget* client = ClientArea();
    auto* caption = new QLabel(QStringLiteral("请选择导出的模板格式"), client);
    caption->setFont(KitFont());
    caption->setGeometry(40, 16, 300, 28);
    rbPTLB = new QRadioButton(QStringLiteral("客户端普通列表"), client);
    rbBSDT = new QRadioButton(QStringLiteral("办税大厅采集表"), client);
    rbJZSB = new QRadioButton(QStringLiteral("集中申报自动计算名单表"), client);
    const char* notes[] = {"普通Excel列表格式，可在客户端中导入。", "办税大厅Excel导入格式，可在大厅窗口进行导入报送。",
                           "用于扣缴单位通过MarqueneWeb端为纳税人进行集中申报的报表自动计算。"};
    int y = 52, i = 0;
    for (QRadioButton* r : {rbPTLB, rbBSDT, rbJZSB}) {
        r->setFont(KitFont());
        r->setGeometry(40, y, 300, 26);
        auto* note = new QLabel(QString::fromUtf8(notes[i++]), client);
        note->setFont(KitFont(12));
        note->setStyleSheet("color: #999999;");
        note->setGeometry(64, y + 26, 440, 22);
        y += 60;
    }
    rbPTLB->setChecked(true);
    btnUpload = NewKitButton(QStringLiteral("确定"), pnl_Bottom, true);
    ARUSpeedButton1 = NewKitButton(QStringLiteral("取消"), pnl_Bottom);
    btnUpload->move(308, 12);
    ARUSpeedButton1->move(408, 12);
    connect(btnUpload, &QPushButton::clicked, this, &QDialog::accept);
    connect(ARUSpeedButton1, &QPushButton::clicked, this, &QDialog::reject);
}

int ExportNsrItems(int& kind) {
    TLogScope trace("ExportNsrItems");
    try {
        TfrmRyExport dialog;
        if (dialog.ShowModal() != QDialog::Accepted) return -1;
        kind = dialog.Kind();
        return 0;
    } catch (const std::exception& e) {
        LogError(std::string("[ExportNsrItems]") + e.what());
        return -1;
    }
}

}  // namespace kv
