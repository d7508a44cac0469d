#include "f_FrmReCalcJcfy.h"

#include "f_BusinessIntf.h"
#include "f_KitFont.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

QLabel* Line(const QString& text, QWidget* parent, int x, int y, int width) {
    auto* label = new QLabel(text, parent);
    label->setFont(KitFont());
    label->setGeometry(x, y, width, 24);
    return label;
}

QLabel* Note(const QString& text, QWidget* parent, int y) {
    QLabel* label = Line(text, parent, 64, y, 660);
    label->setStyleSheet("color: #666666;");
    return label;
}

}  // namespace

Tfrm_ReCalcJcfy::Tfrm_ReCalcJcfy(QWidget* parent) : TKitDialog(parent) {
    setObjectName("Tfrm_ReCalcJcfy");
    SetTitle(QStringLiteral("提示信息"));
    resize(760, 350);
    QWidget* c = ClientArea();
    QLabel* opening = Line(QStringLiteral("税款计算时，我选择（如只需对部分人员进行更新，请选择<b>不更新</b>"
                                          "，后续再使用【重新计算】-<br>【选中人员】功能）："),
                           c, 40, 16, 680);
    opening->setTextFormat(Qt::RichText);
    opening->setFixedHeight(52);
    rbUse = new TARURadioButton(QStringLiteral("更新累计扣除的减除费用"), c);
    rbRemain = new TARURadioButton(QStringLiteral("不更新累计扣除的减除费用"), c);
    rbUse->setGeometry(40, 86, 400, 26);
    Note(QStringLiteral("根据人员当前信息（任职受雇从业日期、离职日期、是否扣除减除费用）重新计算累计"), c, 114);
    Note(QStringLiteral("减除费用。"), c, 138);
    rbRemain->setGeometry(40, 172, 400, 26);
    Note(QStringLiteral("使用本次更正前的累计减除费用计算税款，保持不变（如之前已误更新，请撤销更正）。"), c, 200);
    for (TARURadioButton* rb : {rbUse, rbRemain}) {
        rb->setFont(KitFont());
        rb->setChecked(false);
    }
    btnConfirm = NewKitButton(QStringLiteral("确定"), pnl_Bottom, true);
    btnCancel = NewKitButton(QStringLiteral("取消"), pnl_Bottom);
    btnConfirm->move(548, 12);
    btnCancel->move(648, 12);
    connect(btnConfirm, &QPushButton::clicked, this, [this] { btnConfirmClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

void Tfrm_ReCalcJcfy::btnConfirmClick() {
    try {
        if (rbUse->isChecked() || rbRemain->isChecked()) {
            accept();
            return;
        }
        GetUIService()->ShowInfo("请选择是否更新累计扣除的减除费用。");
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_ReCalcJcfy.btnConfirmClick", e);
    }
}

bool ShowReCalcJcfy(QWidget* view, bool& updateJcfy) {
    Tfrm_ReCalcJcfy dialog(view);
    const bool ok = dialog.ShowModal() == QDialog::Accepted;
    updateJcfy = dialog.rbUse->isChecked();
    return ok;
}

}  // namespace kv
