#include "f_frmNsrPlxg.h"

#include "f_BusinessIntf.h"
#include "f_DialogInputs.h"
#include "f_KitFont.h"
#include "f_QtText.h"

namespace kv {

TfrmNsrPlxg::TfrmNsrPlxg(IPtr<ITaxNsrManager> manager, IPtr<INsrItems> selected, QWidget* parent)
    : TKitDialog(parent), logic_(std::move(manager), std::move(selected)) {
    setObjectName("TfrmNsrPlxg");
    SetTitle(QStringLiteral("人员批量修改"));
    resize(480, 330);
    QWidget* client = ClientArea();
    const auto label = [client](const QString& text, int x, int y, int w) {
        auto* l = new QLabel(text, client);
        l->setFont(KitFont());
        l->setGeometry(x, y, w, 28);
        return l;
    };
    lblSelectNsr = label(Q(logic_.SelectedText()), 40, 16, 380);
    lblEditProp = label(QStringLiteral("待修改属性"), 40, 60, 90);
    cbxEditProp = new TARUComboBox(client);
    cbxEditProp->setGeometry(140, 60, 240, 28);
    for (const TPlxgProp& p : logic_.Props()) cbxEditProp->addItem(Q(p.Caption));
    cbxEditProp->setCurrentIndex(-1);
    lblProp = label(QStringLiteral("部门"), 40, 104, 90);
    cbxProp = new TARUComboBox(client);
    cbxProp->setGeometry(140, 104, 240, 28);
    edtProp = new QLineEdit(client);
    edtProp->setGeometry(140, 104, 104, 28);
    lblProp2 = label(QStringLiteral("顺序号"), 256, 104, 56);
    edtProp2 = new QLineEdit(client);
    edtProp2->setMaxLength(10);
    edtProp2->setGeometry(314, 104, 104, 28);
    lblNote = label(QStringLiteral("如上分别输入RD，0001，则从RD0001开始给所选人员自动生成工号！"), 40, 144, 420);
    lblNote->setFont(KitFont(12));
    lblNote->setStyleSheet("color: #999999;");
    lblNote->setWordWrap(true);
    lblNote->setGeometry(40, 140, 400, 40);
    dtpEdtProp = NewDialogDateEdit(client);
    dtpEdtProp->setGeometry(140, 106, 240, 28);
    chkClearLZRQ = new QCheckBox(QStringLiteral("同时清空离职日期"), client);
    chkClearLZRQ->setFont(KitFont());
    chkClearLZRQ->setGeometry(140, 146, 240, 28);
    lblLZRQ = label(QStringLiteral("离职日期"), 40, 148, 90);
    dtpEdtLZRQ = NewDialogDateEdit(client);
    dtpEdtLZRQ->setGeometry(140, 148, 240, 28);
    btnOK = NewKitButton(QStringLiteral("修改"), pnl_Bottom, true);
    btnCancel = NewKitButton(QStringLiteral("取消"), pnl_Bottom);
    btnOK->move(268, 12);
    btnCancel->move(368, 12);
    const std::pair<QWidget*, const char*> named[] = {{cbxEditProp, "cbxEditProp"}, {cbxProp, "cbxProp"},
                                                     {edtProp2, "edtProp2"},       {dtpEdtProp, "dtpEdtProp"},
                                                     {dtpEdtLZRQ, "dtpEdtLZRQ"}};
    for (const auto& [w, name] : named) w->setObjectName(name);
    connect(cbxEditProp, &QComboBox::currentIndexChanged, this, &TfrmNsrPlxg::cbxEditPropChange);
    connect(cbxProp, &QComboBox::currentIndexChanged, this, &TfrmNsrPlxg::cbxPropChange);
    connect(btnOK, &QPushButton::clicked, this, &TfrmNsrPlxg::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ShowInputs();
}

void TfrmNsrPlxg::ShowInputs() {
    lblProp->setText(Q(logic_.PropLabel()));
    const bool gh = logic_.ShowsJobNumber();
    for (QWidget* w : std::initializer_list<QWidget*>{lblProp2, edtProp, edtProp2, lblNote}) w->setVisible(gh);
    cbxProp->setVisible(logic_.ShowsChoice());
    dtpEdtProp->setVisible(logic_.ShowsDate());
    chkClearLZRQ->setVisible(logic_.ShowsClearLZRQ());
    lblLZRQ->setVisible(logic_.ShowsLZRQ());
    dtpEdtLZRQ->setVisible(logic_.ShowsLZRQ());
}

void TfrmNsrPlxg::cbxEditPropChange(int index) {
    logic_.ChooseProp(index);
    edtProp->clear(), edtProp2->clear();
    chkClearLZRQ->setChecked(false);
    dtpEdtProp->SetText({}), dtpEdtLZRQ->SetText({});
    QSignalBlocker quiet(cbxProp);
    cbxProp->clear();
    for (const std::string& name : logic_.Choices()) cbxProp->addItem(Q(name));
    cbxProp->setCurrentIndex(-1);
    ShowInputs();
}

void TfrmNsrPlxg::cbxPropChange(int index) {
    logic_.ChooseValue(index);
    ShowInputs();
}

void TfrmNsrPlxg::TakeInputs() {
    logic_.Prefix = edtProp->text().toStdString();
    logic_.StartNumber = edtProp2->text().toStdString();
    logic_.Date = DialogDate(dtpEdtProp);
    logic_.LeavingDate = DialogDate(dtpEdtLZRQ);
    logic_.ClearLZRQ = chkClearLZRQ->isChecked();
}

void TfrmNsrPlxg::btnOKClick() {
    TakeInputs();
    if (logic_.Confirm()) return accept();
    if (QWidget* focus = findChild<QWidget*>(Q(logic_.FocusName()))) focus->setFocus();
}

bool TfrmNsrPlxg::Execute() { return ShowModal() == QDialog::Accepted; }

bool ExecuteNsrPlxg(QWidget* owner, ITaxNsrManager* manager, INsrItems* items, std::string& prop, std::string& value, std::string& format,
                    std::optional<TDateTime>& lzrq) {
    prop.clear(), value.clear(), format.clear(), lzrq.reset();
    try {
        TfrmNsrPlxg dialog(IPtr<ITaxNsrManager>(manager), IPtr<INsrItems>(items), owner);
        if (!dialog.Execute()) return false;
        const TNsrBatchValue& r = dialog.Logic().Result();
        prop = r.PropName, value = r.Value, format = r.Format, lzrq = r.LZRQ;
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmNsrPlxg.Execute]") + e.what());
        return false;
    }
}

}  // namespace kv
