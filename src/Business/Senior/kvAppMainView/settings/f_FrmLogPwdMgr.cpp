#include "f_FrmLogPwdMgr.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QKeyEvent>

#include "f_KitFont.h"

namespace kv::appmain {
namespace {

constexpr const char* kRule = "（密码8-20位，由字母、数字和符号中的至少两种组成。）";

QLabel* Label(const QString& text, QWidget* parent, TColor color = kKitTextGrey) {
    auto* l = new QLabel(text, parent);
    l->setFont(KitFont(14));
    l->setStyleSheet("color:" + ToQColor(color).name());
    return l;
}

}  // namespace

TPasswordEdit::TPasswordEdit(QWidget* parent, bool refusesPaste) : QLineEdit(parent), refusesPaste_(refusesPaste) {
    setEchoMode(Password);
    setMaxLength(20);
    setFont(KitFont(14));
    setMinimumSize(240, 30);
}

void TPasswordEdit::keyPressEvent(QKeyEvent* e) {
    if (refusesPaste_ && (e->matches(QKeySequence::Paste) ||
                          (e->key() == Qt::Key_Insert && e->modifiers() & Qt::ShiftModifier)))
        return e->ignore();
    QLineEdit::keyPressEvent(e);
}

void TPasswordEdit::contextMenuEvent(QContextMenuEvent* e) {
    if (refusesPaste_) return e->ignore();
    QLineEdit::contextMenuEvent(e);
}

void TPasswordEdit::mouseReleaseEvent(QMouseEvent* e) {
    if (refusesPaste_ && e->button() == Qt::MiddleButton) return e->ignore();  // the selection's paste
    QLineEdit::mouseReleaseEvent(e);
}

Tfrm_LogPwdMgr::Tfrm_LogPwdMgr(QWidget* parent, IPtr<ICZYManager> op)
    : TSettingsPage(parent), logic_(SettingsServices(), op) {
    setObjectName("Tfrm_LogPwdMgr");
    setWindowTitle("登录密码设置");
    btnSave = AddToolAction("保存");
    chkLogPwd = new QCheckBox("启用登录密码", Body());
    chkLogPwd->setFont(KitFont(15, true));
    BodyLayout()->addWidget(chkLogPwd);
    frame = new QFrame(Body());
    frame->setObjectName("frame");
    frame->setStyleSheet("#frame{border:1px solid " + ToQColor(kKitBorderGrey).name() + ";border-radius:4px}");
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(20, 14, 20, 14);
    grid->setHorizontalSpacing(10);
    lblYMM = Label("请输入原密码：", frame);
    lblXMM = Label("", frame);
    lblQRMM = Label("", frame);
    edtYMM = new TPasswordEdit(frame);
    edtXMM = new TPasswordEdit(frame);
    edtQRMM = new TPasswordEdit(frame, true);
    lblYMMRule = Label(kRule, frame, 0x999999);
    lblXMMRule = Label(kRule, frame, 0x999999);
    lblQRMMRule = Label(kRule, frame, 0x999999);
    QLabel* labels[] = {lblYMM, lblXMM, lblQRMM};
    TPasswordEdit* edits[] = {edtYMM, edtXMM, edtQRMM};
    QLabel* rules[] = {lblYMMRule, lblXMMRule, lblQRMMRule};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(labels[i], i, 0, Qt::AlignRight);
        grid->addWidget(edits[i], i, 1);
        grid->addWidget(rules[i], i, 2);
    }
    chkShow = new QCheckBox("显示密码", frame);
    chkShow->setFont(KitFont(14));
    grid->addWidget(chkShow, 3, 1);
    grid->setColumnStretch(3, 1);
    BodyLayout()->addWidget(frame);
    BodyLayout()->addStretch();
    logic_.ConfirmCancel = [op] { return ConfirmCancelLoginPassword(op); };
    connect(chkLogPwd, &QCheckBox::clicked, this, [this](bool checked) {
        logic_.ClickLogPwd(checked);
        ShowState();
    });
    connect(chkShow, &QCheckBox::toggled, this, [this](bool shown) {
        for (TPasswordEdit* e : {edtYMM, edtXMM, edtQRMM}) e->SetShown(shown);
    });
    connect(btnSave, &QAction::triggered, this, &Tfrm_LogPwdMgr::DoSave);
    ShowState();
}

void Tfrm_LogPwdMgr::ShowState() {
    const bool change = logic_.Layout() == plChange;
    for (QWidget* w : {static_cast<QWidget*>(lblYMM), static_cast<QWidget*>(edtYMM), static_cast<QWidget*>(lblYMMRule)})
        w->setVisible(change);
    lblXMM->setText(QString::fromStdString(logic_.NewCaption()));
    lblQRMM->setText(QString::fromStdString(logic_.ConfirmCaption()));
    const bool on = logic_.NewRowsEnabled();
    for (QWidget* w : {static_cast<QWidget*>(lblXMM), static_cast<QWidget*>(edtXMM), static_cast<QWidget*>(lblXMMRule),
                       static_cast<QWidget*>(lblQRMM), static_cast<QWidget*>(edtQRMM), static_cast<QWidget*>(lblQRMMRule)})
        w->setEnabled(on);
    btnSave->setEnabled(on);
    {
        const QSignalBlocker quiet(chkLogPwd);  // shown, not clicked
        chkLogPwd->setChecked(logic_.Checked());
    }
    if (logic_.TakeClearEdits())
        for (TPasswordEdit* e : {edtYMM, edtXMM, edtQRMM}) e->clear();
}

void Tfrm_LogPwdMgr::DoSave() {
    TLogPwdField focus = pfNone;
    const bool wasChange = logic_.Layout() == plChange;
    if (logic_.Save(edtYMM->text().toStdString(), edtXMM->text().toStdString(), edtQRMM->text().toStdString(), focus)) {
        chkLogPwd->setEnabled(true);
        chkShow->setChecked(false);
    }
    ShowState();
    if (focus == pfOld && wasChange) edtYMM->setFocus();
    if (focus == pfNew) edtXMM->setFocus();
}

Tfrm_CancelLogSet::Tfrm_CancelLogSet(IPtr<ICZYManager> op, QWidget* parent)
    : Tfrm_CustomDlgNew(parent), logic_(SettingsServices(), std::move(op)) {
    setObjectName("Tfrm_CancelLogSet");
    resize(439, 222);
    SetTitle("取消登录密码");
    auto* row = new QHBoxLayout(pnl_client);
    row->setContentsMargins(40, 20, 40, 10);
    auto* star = Label("*", pnl_client, 0x4155FC);
    row->addWidget(star);
    row->addWidget(Label("登录密码：", pnl_client));
    edtPwd = new TPasswordEdit(pnl_client);
    row->addWidget(edtPwd, 1);
    btnSave = KitButton("保存", pnl_bottom);
    btnSave->setGeometry(width() - 220, 10, 88, 30);
    btnCancel = KitButton("关闭", pnl_bottom);
    btnCancel->setGeometry(width() - 120, 10, 88, 30);
    connect(btnSave, &QPushButton::clicked, this, [this] {
        if (logic_.Save(edtPwd->text().toStdString())) done(1);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        logic_.Close(edtPwd->text().toStdString());
        done(2);
    });
}

bool ConfirmCancelLoginPassword(IPtr<ICZYManager> op) {
    Tfrm_CancelLogSet dialog(std::move(op));
    dialog.ShowModal();
    return dialog.Logic().Confirmed();
}

}  // namespace kv::appmain
