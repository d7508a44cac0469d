#include "f_FrmZXFJKCEditView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ARUTabControl.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_FrmZXFJKCKindEdits.h"
#include "f_IntelligentSearch.h"
#include "f_KitFont.h"
#include "f_QtText.h"
#include "f_SystemBusinessInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr TColor kActiveTab = 0x00F48542;


QLabel* Caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("<span style='color:#FF0000'>*</span>") + text, parent);
    label->setFont(KitFont());
    return label;
}

// The box's hint names what is missing: it shows (red frame and balloon)
// only while the box is empty.
constexpr const char* kHintProperty = "kvRequiredHint";

TIntelligentSearch* NewSearch(QWidget* parent, const char* hint) {
    auto* box = new TIntelligentSearch(parent);
    box->setFont(KitFont());
    box->setFixedSize(220, 30);
    box->setProperty(kHintProperty, QString::fromUtf8(hint));
    box->SetCustomedHintText(QString::fromUtf8(hint));
    return box;
}

void ShowRequired(TIntelligentSearch* box, const QString& text) {
    box->SetText(text);
    box->SetCustomedHintText(text.isEmpty() ? box->property(kHintProperty).toString() : QString());
}

void Fill(TIntelligentSearch* box, const std::vector<TStaffChoice>& choices) {
    box->ClearItems();
    for (const TStaffChoice& c : choices) box->AddItemWithKey(c.Text, c.Key, c.Item.get());
}

QLineEdit* NewReadOnly(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setFont(KitFont());
    e->setReadOnly(true);
    e->setFixedSize(180, 30);
    return e;
}

std::string IncomeYear() {
    IPtr<ISystemBusinessInfo> calendar = GetGlobalSystemBusinessInfo();
    return calendar ? calendar->GetSDNF() : std::string();
}

std::string ZZLXName(INsrItem* nsr) {
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    return nsr && dicts ? dicts->GetZZLXCodeDict()->GetNameByCode(nsr->GetZZLX()).Text() : std::string();
}

}  // namespace

TfrmZXFJKCEditView::TfrmZXFJKCEditView(IARU_ZXFJKC_ZRRXXItem* given, const std::string& year, QWidget* parent)
    : TKitDialog(parent), logic_(std::make_unique<TZXFJKCEditLogic>(GetZXFJKCZrrXXManager(), given, year, IncomeYear())) {
    setObjectName("TfrmZXFJKCEditView");
    resize(1100, 640);
    QWidget* client = ClientArea();
    auto* bar = new QHBoxLayout;
    edtXM = NewSearch(client, "请输入姓名");
    edtZZLX = NewReadOnly(client);
    edtZZHM = NewSearch(client, "请输入证件号码");
    edtXM->setObjectName("edtXM");
    edtZZLX->setObjectName("edtZZLX");
    edtZZHM->setObjectName("edtZZHM");
    bar->addWidget(Caption(QStringLiteral("姓名："), client));
    bar->addWidget(edtXM);
    bar->addSpacing(16);
    bar->addWidget(Caption(QStringLiteral("证件类型："), client));
    bar->addWidget(edtZZLX);
    bar->addSpacing(16);
    bar->addWidget(Caption(QStringLiteral("证件号码："), client));
    bar->addWidget(edtZZHM);
    bar->addStretch();
    auto* strip = new QHBoxLayout;
    strip->setSpacing(0);
    for (const TZXFJKCTab& tab : ZXFJKCTabs()) {
        auto* t = new TARUTabControl(client);
        t->SetCaption(QString::fromUtf8(tab.Caption));
        t->SetActiveColor(kActiveTab);
        t->SetGroup(1);
        t->setFixedSize(tab.Caption == std::string("婴幼儿照护费用") ? 140 : 110, 36);
        t->setObjectName(tab.Button);
        const std::string button = tab.Button;
        connect(t, &TARUTabControl::Click, this, [this, button] { logic_->TabClicked(button); });
        tabs_[button] = t;
        strip->addWidget(t);
    }
    strip->addStretch();
    pnlClient = new QScrollArea(client);
    pnlClient->setObjectName("pnlClient");
    pnlClient->setWidgetResizable(true);
    pnlClient->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(20, 12, 20, 0);
    layout->addLayout(bar);
    layout->addSpacing(8);
    layout->addLayout(strip);
    layout->addWidget(pnlClient, 1);
    btnSave = NewKitButton(QStringLiteral("保存"), pnl_Bottom, true);
    btnCancel = NewKitButton(QStringLiteral("取消"), pnl_Bottom);
    btnSave->setObjectName("btnSave");
    btnCancel->setObjectName("btnCancel");
    auto* buttons = new QHBoxLayout(pnl_Bottom);
    buttons->setContentsMargins(20, 8, 20, 8);
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    connect(btnSave, &QPushButton::clicked, this, [this] { logic_->DoSave(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (TIntelligentSearch* box : {edtXM, edtZZHM})
        connect(box, &TIntelligentSearch::CompleteSelect, this,
                [this](void* data) { logic_->ChoosePerson(static_cast<INsrItem*>(data)); });

    logic_->OnFormChanged = [this] { ShowBar(); };
    logic_->OnEndEdits = [this](const std::string& button) {
        if (TZXFJKCKindWidget* w = KindWidget(button)) w->EndEdits();
    };
    logic_->OnTabShown = [this](const std::string& button) { ShowTab(button); };
}

TfrmZXFJKCEditView::~TfrmZXFJKCEditView() {
    logic_->OnFormChanged = nullptr;
    logic_->OnEndEdits = nullptr;
    logic_->OnTabShown = nullptr;
    // The widgets go before the logic they are bound to.
    for (auto& [button, w] : widgets_) delete w;
    widgets_.clear();
}

TZXFJKCKindWidget* TfrmZXFJKCEditView::KindWidget(const std::string& button) const {
    const auto it = widgets_.find(button);
    return it == widgets_.end() ? nullptr : it->second;
}

void TfrmZXFJKCEditView::FormShow() {
    TKitDialog::FormShow();
    try {
        FillPersons();
        logic_->FormShow();
        for (auto& [button, tab] : tabs_) tab->setVisible(logic_->TabVisible(button));
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmZXFJKCEditView.FormShow]") + e.what());
    }
}

void TfrmZXFJKCEditView::FillPersons() {
    if (!logic_->PersonFieldsEnabled()) return;
    StaffChoices(true, byName_, byNumber_);
    Fill(edtXM, byName_);
    Fill(edtZZHM, byNumber_);
}

void TfrmZXFJKCEditView::ShowBar() {
    SetTitle(Q(logic_->Title()));
    ShowRequired(edtXM, Q(logic_->BarXM()));
    edtZZLX->setText(Q(logic_->BarZZLX()));
    ShowRequired(edtZZHM, Q(logic_->BarZZHM()));
    for (QWidget* w : std::initializer_list<QWidget*>{edtXM, edtZZLX, edtZZHM}) w->setEnabled(logic_->PersonFieldsEnabled());
    btnSave->setEnabled(logic_->SaveEnabled());
}

void TfrmZXFJKCEditView::ShowTab(const std::string& button) {
    for (auto& [name, tab] : tabs_) tab->SetActive(name == button);
    TZXFJKCKindWidget* widget = KindWidget(button);
    if (!widget) {
        widget = NewZXFJKCKindWidget(button, logic_->Editor(button), nullptr);
        if (widget) widgets_[button] = widget;
    }
    // The page shown again after an edit stays; a page that goes leaves the
    // focus with the dialog: hidden with it, it would hand the focus on to
    // the first control, the name search, whose drop-down would open.
    for (auto& [name, w] : widgets_) {
        if (w == widget) continue;
        if (QWidget* focus = QApplication::focusWidget(); focus && w->isAncestorOf(focus)) {
            setFocus();
            if (QApplication::focusWidget() == focus) focus->clearFocus();
        }
        w->hide();
    }
    if (!widget) return;
    if (pnlClient->widget() != widget) {
        pnlClient->takeWidget();
        pnlClient->setWidget(widget);
    }
    widget->Refresh();
    widget->show();
    widget->raise();
    if (QWidget* focus = widget->FocusTarget()) focus->setFocus();
}

void TfrmZXFJKCEditView::done(int result) {
    if (result != QDialog::Accepted && !closing_) {
        closing_ = true;
        const bool close = logic_->CloseQuery();
        closing_ = false;
        if (!close) return;
    }
    // The scroll area does not own the kind widgets: they stay with the dialog.
    pnlClient->takeWidget();
    TKitDialog::done(logic_->Saved() ? QDialog::Accepted : result);
}

bool ShowZXFJKCEditView(IARU_ZXFJKC_ZRRXXItem* item, const std::string& year, QWidget* parent) {
    TLogScope trace("ShowZXFJKCEditView");
    try {
        TfrmZXFJKCEditView dialog(item, year, parent);
        dialog.ShowModal();
        return dialog.Logic().Saved();
    } catch (const std::exception& e) {
        LogError(std::string("[ShowZXFJKCEditView]") + e.what());
        return false;
    }
}

// ---- "下载更新---指定人员" ----------------------------------------------------------------------

TFrm_XiazZdNsrItem::TFrm_XiazZdNsrItem(QWidget* parent) : TKitDialog(parent), logic_(GetZXFJKCZrrXXManager()) {
    setObjectName("TFrm_XiazZdNsrItem");
    SetTitle(QStringLiteral("下载更新---指定人员"));
    resize(560, 360);
    QWidget* client = ClientArea();
    auto* notice = new QLabel(QStringLiteral("温馨提示\n1：只能对【人员信息采集】中报送成功过的人员进行下载更新。\n"
                                             "2：下载成功后，将替换该人员系统中已有的信息，如不想被替换，可先\n报送成功再进行下载更新。"),
                              client);
    notice->setFont(KitFont(13));
    notice->setStyleSheet("color: #666666; background: #FFF8E6; padding: 8px;");
    edtXM = NewSearch(client, "请输入姓名");
    edtZZLX = NewReadOnly(client);
    edtZZLX->setFixedWidth(220);
    edtZZHM = NewSearch(client, "请输入证件号码");
    auto* grid = new QVBoxLayout(client);
    grid->setContentsMargins(30, 12, 30, 0);
    grid->addWidget(notice);
    for (const auto& [caption, w] : {std::pair<const char*, QWidget*>{"姓名：", edtXM}, {"证件类型：", edtZZLX},
                                     {"证件号码：", edtZZHM}}) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(QString::fromUtf8(caption), client);
        label->setFont(KitFont());
        label->setFixedWidth(90);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(label);
        row->addWidget(w);
        row->addStretch();
        grid->addLayout(row);
    }
    grid->addStretch();
    auto* ok = NewKitButton(QStringLiteral("确定"), pnl_Bottom, true);
    auto* cancel = NewKitButton(QStringLiteral("取消"), pnl_Bottom);
    ok->move(348, 12);
    cancel->move(448, 12);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (logic_.Confirm()) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (TIntelligentSearch* box : {edtXM, edtZZHM})
        connect(box, &TIntelligentSearch::CompleteSelect, this, [this](void* data) { Show(static_cast<INsrItem*>(data)); });
}

void TFrm_XiazZdNsrItem::FormShow() {
    TKitDialog::FormShow();
    logic_.Choose(nullptr);
    StaffChoices(false, byName_, byNumber_);
    Fill(edtXM, byName_);
    Fill(edtZZHM, byNumber_);
}

void TFrm_XiazZdNsrItem::Show(INsrItem* nsr) {
    logic_.Choose(nsr);
    const bool named = nsr && !nsr->GetXM().empty();
    ShowRequired(edtXM, named ? Q(nsr->GetXM()) : QString());
    edtZZLX->setText(named ? Q(ZZLXName(nsr)) : QString());
    ShowRequired(edtZZHM, named ? Q(nsr->GetZZHM()) : QString());
}

bool ShowZdXiazNsrItemInfo(QWidget* parent) {
    try {
        TFrm_XiazZdNsrItem dialog(parent);
        return dialog.ShowModal() == QDialog::Accepted;
    } catch (const std::exception& e) {
        LogError(std::string("[ShowZdXiazNsrItemInfo]") + e.what());
        return false;
    }
}

}  // namespace kv
