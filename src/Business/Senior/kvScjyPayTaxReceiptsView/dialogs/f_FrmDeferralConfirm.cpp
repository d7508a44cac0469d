#include "f_FrmDeferralConfirm.h"

#include <QSignalBlocker>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_KitFont.h"
#include "f_QtText.h"
#include "f_ScjyPayTaxReceiptsViewManager.h"

namespace kv {
namespace {

constexpr int kWidth = 640;
constexpr const char* kDisabledColour = "#F0F1F5";


// The design's texts break lines with CR LF.
QString Lines(const std::string& s) { return Q(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

QLabel* NewLabel(const QString& text, QWidget* parent, int x, int y, bool red = false) {
    auto* label = new QLabel(text, parent);
    label->setFont(KitFont(14));
    if (red) label->setStyleSheet("color: #E02020;");
    label->move(x, y);
    label->adjustSize();
    return label;
}

QRadioButton* NewRadio(const QString& caption, QWidget* parent, int x, int y) {
    auto* radio = new QRadioButton(caption, parent);
    radio->setFont(KitFont(14));
    radio->setAutoExclusive(false);
    radio->move(x, y);
    radio->adjustSize();
    return radio;
}

QPlainTextEdit* NewMemo(QWidget* parent, QRect r) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setFont(KitFont(14));
    memo->setGeometry(r);
    return memo;
}

void PlaceButtons(QPushButton* ok, QPushButton* cancel) {
    ok->move(kWidth - 220, 12);
    cancel->move(kWidth - 108, 12);
}

}  // namespace

Tfrm_DelayPayConfirm::Tfrm_DelayPayConfirm(const std::string& sizeCode, int months, QWidget* parent)
    : TKitDialog(parent), logic_(sizeCode, months) {
    setObjectName("Tfrm_DelayPayConfirm");
    SetModuleCode("frmDelayPayConfirm");
    SetTitle(QStringLiteral("延期缴税提示"));
    resize(kWidth, 436);
    QWidget* client = ClientArea();
    pnlHint = new QWidget(client);
    pnlHint->setGeometry(20, 10, kWidth - 40, 136);
    lblHint = new QLabel(pnlHint);
    lblHint->setFont(KitFont(14));
    lblHint->setWordWrap(true);
    lblHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    rbYes = NewRadio(QStringLiteral("符合并享受该政策"), client, 40, 0);
    rbNo = NewRadio(QStringLiteral("确认不享受该政策"), client, 260, 0);
    NewLabel(QStringLiteral("不享受原因"), client, 40, 0)->setObjectName("lblReason");
    lblReasonStar = NewLabel(QStringLiteral("*"), client, 30, 0, true);
    cbbReason = new QComboBox(client);
    cbbReason->setFont(KitFont(14));
    NewLabel(QStringLiteral("备注"), client, 40, 0)->setObjectName("lblMemo");
    lblMemoStar = NewLabel(QStringLiteral("*"), client, 30, 0, true);
    mmoRemark = NewMemo(client, {});
    btnOK = NewKitButton(QStringLiteral("确定"), pnl_Bottom, true);
    btnCancel = NewKitButton(QStringLiteral("取消"), pnl_Bottom);
    PlaceButtons(btnOK, btnCancel);
    connect(rbYes, &QRadioButton::clicked, this, [this] {
        logic_.Choose(TDelayPayConfirmLogic::dcEnjoy);
        ShowState();
    });
    connect(rbNo, &QRadioButton::clicked, this, [this] {
        logic_.Choose(TDelayPayConfirmLogic::dcDecline);
        ShowState();
    });
    connect(cbbReason, &QComboBox::currentIndexChanged, this, [this](int index) {
        logic_.ChooseReason(index);
        ShowState();
    });
    connect(mmoRemark, &QPlainTextEdit::textChanged, this,
            [this] { logic_.SetMemo(mmoRemark->toPlainText().toStdString()); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (logic_.Confirm()) done(QDialog::Accepted);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void Tfrm_DelayPayConfirm::FormShow() {
    TKitDialog::FormShow();
    lblHint->setText(Lines(logic_.HintText()));
    const int hintHeight = logic_.HintPanelHeight();
    pnlHint->setFixedHeight(hintHeight);
    lblHint->setGeometry(0, 0, pnlHint->width(), hintHeight);
    int y = 10 + hintHeight + 16;
    rbYes->move(40, y);
    rbNo->move(260, y);
    y += 44;
    findChild<QLabel*>("lblReason")->move(40, y + 5);
    lblReasonStar->move(30, y + 5);
    cbbReason->setGeometry(130, y, 300, 30);
    y += 46;
    findChild<QLabel*>("lblMemo")->move(40, y + 5);
    lblMemoStar->move(30, y + 5);
    mmoRemark->setGeometry(130, y, kWidth - 170, 70);
    resize(kWidth, logic_.ClientHeight());
    {
        const QSignalBlocker block(cbbReason);
        cbbReason->clear();
        for (const TDeferralReason& r : logic_.Reasons()) cbbReason->addItem(Q(r.Name), Q(r.Code));
    }
    ShowState();
}

void Tfrm_DelayPayConfirm::ShowState() {
    const QSignalBlocker blockCombo(cbbReason), blockMemo(mmoRemark);
    rbYes->setChecked(logic_.Choice() == TDelayPayConfirmLogic::dcEnjoy);
    rbNo->setChecked(logic_.Choice() == TDelayPayConfirmLogic::dcDecline);
    cbbReason->setEnabled(logic_.ReasonEnabled());
    cbbReason->setCurrentIndex(logic_.ReasonIndex());
    lblReasonStar->setVisible(logic_.ReasonStarVisible());
    mmoRemark->setEnabled(logic_.MemoEnabled());
    if (mmoRemark->toPlainText().toStdString() != logic_.Memo()) mmoRemark->setPlainText(Q(logic_.Memo()));
    mmoRemark->setStyleSheet(logic_.MemoEnabled() ? QString() : QString("background: %1;").arg(kDisabledColour));
    lblMemoStar->setVisible(logic_.MemoStarVisible());
}

Tfrm_AdvancePayConfirm::Tfrm_AdvancePayConfirm(bool hasEarlierDeadline, QWidget* parent)
    : TKitDialog(parent), logic_(hasEarlierDeadline) {
    setObjectName("Tfrm_AdvancePayConfirm");
    SetModuleCode("frmAdvancePayConfirm");
    SetTitle(QStringLiteral("请确认"));
    resize(kWidth, 311);
    QWidget* client = ClientArea();
    lblHint = new QLabel(client);
    lblHint->setFont(KitFont(14));
    lblHint->setWordWrap(true);
    lblHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    rbYes = NewRadio(QStringLiteral("是"), client, 60, 120);
    rbNo = NewRadio(QStringLiteral("否"), client, 200, 120);
    pnlReason = new QWidget(client);
    pnlReason->setGeometry(20, 160, kWidth - 40, 90);
    NewLabel(QStringLiteral("*"), pnlReason, 0, 4, true);
    NewLabel(QStringLiteral("请说明提前缴纳的原因"), pnlReason, 12, 2);
    mmoReason = NewMemo(pnlReason, {12, 28, kWidth - 72, 60});
    btnOK = NewKitButton(QStringLiteral("确定"), pnl_Bottom, true);
    btnCancel = NewKitButton(QStringLiteral("取消"), pnl_Bottom);
    PlaceButtons(btnOK, btnCancel);
    connect(rbYes, &QRadioButton::clicked, this, [this] {
        logic_.Choose(TAdvancePayConfirmLogic::acYes);
        ShowState();
    });
    connect(rbNo, &QRadioButton::clicked, this, [this] {
        logic_.Choose(TAdvancePayConfirmLogic::acNo);
        ShowState();
    });
    connect(mmoReason, &QPlainTextEdit::textChanged, this,
            [this] { logic_.SetMemo(mmoReason->toPlainText().toStdString()); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (logic_.Confirm()) done(QDialog::Accepted);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void Tfrm_AdvancePayConfirm::FormShow() {
    TKitDialog::FormShow();
    lblHint->setText(Q(logic_.HintText()));
    lblHint->setGeometry(30, logic_.HintTop(), kWidth - 60, 80);
    logic_.Choose(TAdvancePayConfirmLogic::acNone);
    ShowState();
}

void Tfrm_AdvancePayConfirm::ShowState() {
    const QSignalBlocker block(mmoReason);
    rbYes->setChecked(logic_.Choice() == TAdvancePayConfirmLogic::acYes);
    rbNo->setChecked(logic_.Choice() == TAdvancePayConfirmLogic::acNo);
    pnlReason->setVisible(logic_.ReasonVisible());
    if (mmoReason->toPlainText().toStdString() != logic_.Memo()) mmoReason->setPlainText(Q(logic_.Memo()));
    resize(kWidth, logic_.ClientHeight());
}

bool ShowDelayPayCOnfirm(std::string& params) {
    TLogScope trace("ShowDelayPayCOnfirm");
    try {
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        const int months = StrToIntDef(funcs->GetParamValue(params, "months"), 9);
        Tfrm_DelayPayConfirm dialog(funcs->GetParamValue(params, "qyhxlxDm"), months, ScjyPayViews().AppWindow());
        const int result = dialog.ShowModal();
        dialog.Logic().WriteParams(params);
        return result == QDialog::Accepted;
    } catch (const std::exception& e) {
        LogError(std::string("[ShowDelayPayCOnfirm]") + e.what());
        return false;
    }
}

bool ShowAdvancePayConfirm(std::string& params, bool hasEarlierDeadline) {
    TLogScope trace("ShowAdvancePayConfirm");
    try {
        Tfrm_AdvancePayConfirm dialog(hasEarlierDeadline, ScjyPayViews().AppWindow());
        const int result = dialog.ShowModal();
        dialog.Logic().WriteParams(params);
        return result == QDialog::Accepted;
    } catch (const std::exception& e) {
        LogError(std::string("[ShowAdvancePayConfirm]") + e.what());
        return false;
    }
}

}  // namespace kv
