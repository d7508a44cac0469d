#include "f_FrmFQBAEdit.h"

#include <QApplication>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_KitFont.h"
#include "f_QtText.h"
#include "f_VSTPublic.h"
#include "f_VstEditor.h"
#include "f_ViewMessages.h"
#include "f_YHBAViewMessages.h"

namespace kv {
namespace {

QLabel* NewLabel(const QString& text, QWidget* parent, const QString& hint = {}) {
    auto* label = new QLabel(text, parent);
    label->setFont(KitFont());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (!hint.isEmpty()) {
        label->setToolTip(hint);
        label->setCursor(Qt::PointingHandCursor);
    }
    return label;
}

QLineEdit* NewEdit(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFont(KitFont());
    e->setFixedHeight(30);
    e->setMinimumWidth(200);
    return e;
}

QLabel* Section(const QString& text, QWidget* parent) {
    auto* title = new QLabel(text, parent);
    title->setFont(KitFont(19, true));
    title->setStyleSheet("color: #9B9B9B;");
    return title;
}

// The three securities fields drop the characters of markup.
bool MarkupKey(const QString& text) {
    return !text.isEmpty() && QStringLiteral("\"&'<>").contains(text.at(0));
}

}  // namespace

Tfrm_FQBAEdit::Tfrm_FQBAEdit(std::unique_ptr<TFQBAEditLogic> logic, QWidget* parent)
    : TKitDialog(parent), logic_(std::move(logic)) {
    setObjectName("Tfrm_FQBAEdit");
    SetTitle(Q(logic_->Title()));
    QWidget* client = ClientArea();
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(24, 12, 24, 12);
    pnlBasicInfo = new QWidget(client);
    pnlBasicInfo->setObjectName("pnlBasicInfo");
    layout->addWidget(pnlBasicInfo);
    pnlData = new QWidget(client);
    pnlData->setObjectName("pnlData");
    layout->addWidget(pnlData, 1);
    BuildPerson();
    BuildFrame();

    btnPrev = NewKitButton(QStringLiteral("上一条"), pnl_Bottom);
    btnNext = NewKitButton(QStringLiteral("下一条"), pnl_Bottom);
    btnSave = NewKitButton(QStringLiteral("保存"), pnl_Bottom, true);
    btnCancel = NewKitButton(QStringLiteral("关闭"), pnl_Bottom);
    auto* bottom = new QHBoxLayout(pnl_Bottom);
    bottom->addStretch();
    for (QPushButton* b : {btnPrev, btnNext, btnSave, btnCancel}) bottom->addWidget(b);
    connect(btnSave, &QPushButton::clicked, this, [this] {
        ReadFrame();
        const bool close = logic_->Save();
        ShowPerson();
        ShowFrame();
        if (close) reject();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        ReadFrame();
        if (logic_->Close()) reject();
    });
    for (auto [button, next] : {std::pair{btnPrev, false}, std::pair{btnNext, true}})
        connect(button, &QPushButton::clicked, this, [this, next = next] {
            ReadFrame();
            logic_->Move(next);
            ShowPerson();
            ShowFrame();
        });
    logic_->OnFocus = [this](const std::string& control) {
        auto it = inputs_.find(control);
        if (it != inputs_.end()) it->second->setFocus();
    };

    logic_->Show();
    ShowPerson();
    ShowFrame();
    resize(820, 300 + logic_->Frame().Height());
    if (logic_->Mode() == emAdd) qApp->installEventFilter(this);
}

Tfrm_FQBAEdit::~Tfrm_FQBAEdit() { qApp->removeEventFilter(this); }

QLineEdit* Tfrm_FQBAEdit::Field(int field) const { return field == pfGH ? edt_GH : field == pfXM ? edt_XM : edt_ZZHM; }

void Tfrm_FQBAEdit::BuildPerson() {
    auto* grid = new QGridLayout(pnlBasicInfo);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(Section(QStringLiteral("基本信息"), pnlBasicInfo), 0, 0, 1, 4);
    edt_GH = NewEdit("edt_GH", pnlBasicInfo);
    edt_XM = NewEdit("edt_XM", pnlBasicInfo);
    edt_ZZLX = NewEdit("edt_ZZLX", pnlBasicInfo);
    edt_ZZHM = NewEdit("edt_ZZHM", pnlBasicInfo);
    dtp_QSRQ = NewEdit("dtp_QSRQ", pnlBasicInfo);
    dtp_ZZRQ = NewEdit("dtp_ZZRQ", pnlBasicInfo);
    edt_ZZLX->setReadOnly(true);
    edt_ZZLX->setFocusPolicy(Qt::NoFocus);
    edt_ZZLX->setMaxLength(80);
    for (QLineEdit* e : {edt_ZZLX, dtp_QSRQ, dtp_ZZRQ}) e->setStyleSheet("background: #F5F2F0;");
    dtp_QSRQ->setEnabled(false);
    dtp_ZZRQ->setEnabled(false);
    const std::tuple<const char*, QLineEdit*, const char*> rows[] = {
        {"工号：", edt_GH, "填写员工在单位的工号或编号。"},
        {"姓名：", edt_XM, "根据有效身份证件上的姓名进行填写，如居民身份证、军官证上的姓名。"},
        {"证件类型：", edt_ZZLX,
         "能识别纳税人唯一身份的有效证件类型：A1、境内个人：选择居民身份证、军官证、士兵证等证件类型。A2、境外个人：选择外国护件、"
         "港澳居民来往内地通行证、台湾居民来往大陆通行证等证件类型。\r\n"},
        {"证件号码：", edt_ZZHM, "填写与证件类型相对应的证件号码。"},
        {"所得期间起：", dtp_QSRQ, "指纳税人该项所得的所得期间的起始日期。"},
        {"所得期间止：", dtp_ZZRQ, "指纳税人该项所得的所得期间的终止日期。"}};
    int i = 0;
    for (const auto& [label, edit, hint] : rows) {
        grid->addWidget(NewLabel(QString::fromUtf8(label), pnlBasicInfo, QString::fromUtf8(hint)), 1 + i / 2,
                        (i % 2) * 2);
        grid->addWidget(edit, 1 + i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    lstNsr = new QListWidget(this);
    lstNsr->setObjectName("lstNsr");
    lstNsr->setFont(KitFont());
    lstNsr->hide();
    for (int f = pfGH; f <= pfZZHM; ++f) {
        QLineEdit* e = Field(f);
        e->installEventFilter(this);
        connect(e, &QLineEdit::textEdited, this, [this, f](const QString& t) {
            logic_->FieldChanged(f, S(t));
            ShowList();
        });
    }
    // One click takes the person, as in every other person list.
    connect(lstNsr, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        logic_->TakeEntry(lstNsr->row(item));
        ShowPerson();
        ShowList();
    });
}

void Tfrm_FQBAEdit::BuildFrame() {
    TFQBAEditFrame& frame = logic_->Frame();
    auto* layout = new QVBoxLayout(pnlData);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->addWidget(Section(QStringLiteral("分期缴税信息"), pnlData));
    auto* fields = new QGridLayout;
    layout->addLayout(fields);
    int i = 0;
    for (const TFQBAEditInput& in : frame.Inputs()) {
        QWidget* input = nullptr;
        if (in.Kind == TFQBAInput::Combo) {
            cbbFQYS_ = new QComboBox(pnlData);
            cbbFQYS_->setObjectName(in.Name);
            cbbFQYS_->setFont(KitFont(13));
            for (int m = 1; m <= 6; ++m) cbbFQYS_->addItem(QString::number(m));
            input = cbbFQYS_;
        } else {
            QLineEdit* e = NewEdit(in.Name, pnlData);
            if (in.MaxLength > 0) e->setMaxLength(in.MaxLength);
            if (in.Kind == TFQBAInput::Number) {
                e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                e->setValidator(new QDoubleValidator(0, 1e15, in.Decimals, e));
            }
            if (in.Kind == TFQBAInput::Date) e->setPlaceholderText(QStringLiteral("请选择日期"));
            if (in.Kind == TFQBAInput::Text) e->installEventFilter(this);
            connect(e, &QLineEdit::textEdited, this, [this, name = std::string(in.Name)](const QString& t) {
                logic_->Frame().SetText(name, S(t));
                ShowFrame();
            });
            input = e;
        }
        inputs_[in.Name] = input;
        fields->addWidget(NewLabel(QString::fromUtf8(in.Label), pnlData, QString::fromUtf8(in.Hint)), i / 2,
                          (i % 2) * 2);
        fields->addWidget(input, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    if (!frame.HasPlan()) return;
    layout->addWidget(Section(QStringLiteral("分期缴税计划"), pnlData));
    auto* host = new QWidget(pnlData);
    host->setObjectName("morvpnlJSJH");
    host->setMinimumHeight(36 + 30 * 6 + 24);
    layout->addWidget(host, 1);
    plan_ = std::make_unique<TVSTGridViewer>(host);
    TVstUtils::InitVst(plan_.get(), false, false);
    plan_->Options().SetSortable(false);
    plan_->vstFooter()->hide();
    plan_->SetFooterHeight(0);
    plan_->SetHeaderHeight(36);
    plan_->SetRowHeight(30);
    plan_->SetEditable(!frame.ReadOnly());
    auto* hostLayout = new QVBoxLayout(host);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    hostLayout->addWidget(plan_->Frame());
    // The date and the amount are typed in place; the year is fixed.
    const std::tuple<const char*, int, uint8_t, bool> columns[] = {
        {"分期", 120, 2, false}, {"计划缴税时间", 260, 0, true}, {"计划缴税金额", 260, 1, true}};
    for (const auto& [caption, width, align, editable] : columns) {
        TVSTColumn* c = plan_->Columns().Add();
        c->SetCaption(caption);
        c->SetWidth(width);
        c->SetAlignment(align);
        c->Editable = editable;
    }
    plan_->BuildColumns();
    TVSTEvents& events = plan_->Events();
    events.OnGetText = [this](TVSTItem, TVSTItem item, int, int column, std::string& text) {
        auto it = planRow_.find(item);
        text = it == planRow_.end() ? std::string() : logic_->Frame().PlanCell(it->second, column);
    };
    events.OnEditing = [this](TVSTItem item, int column, bool& allowed) {
        auto it = planRow_.find(item);
        allowed = it != planRow_.end() && logic_->Frame().PlanEditable(it->second, column);
    };
    // The payment date in the kit's date editor, the amount as text.
    events.OnCreateEditor = [](TVSTItem, int column, std::unique_ptr<TVSTEditLink>& link) {
        if (column == 1) link = std::make_unique<TPropertyEditLink>(ekDate);
        else if (column == 2) link = std::make_unique<TPropertyEditLink>(ekText);
    };
    events.OnNewText = [this](TVSTItem item, int column, const std::string& text) {
        auto it = planRow_.find(item);
        if (it != planRow_.end()) logic_->Frame().PlanNewText(it->second, column, text);
        QMetaObject::invokeMethod(this, [this] { plan_->Refresh(); }, Qt::QueuedConnection);
    };
}

void Tfrm_FQBAEdit::ShowPerson() {
    for (int f = pfGH; f <= pfZZHM; ++f) {
        QLineEdit* e = Field(f);
        if (S(e->text()) != logic_->FieldText(f)) e->setText(Q(logic_->FieldText(f)));
        e->setStyleSheet(logic_->ShowsPlaceholder(f) ? "color: #C9C8C8;" : "color: #333333;");
        e->setEnabled(logic_->PersonEditable());
    }
    edt_ZZLX->setText(Q(logic_->IdentityTypeText()));
    dtp_QSRQ->setText(Q(logic_->PeriodStart()));
    dtp_ZZRQ->setText(Q(logic_->PeriodEnd()));
    btnPrev->setVisible(logic_->MoveShown());
    btnNext->setVisible(logic_->MoveShown());
    btnPrev->setEnabled(logic_->PrevEnabled());
    btnNext->setEnabled(logic_->NextEnabled());
    btnSave->setEnabled(logic_->SaveEnabled());
    SetTitle(Q(logic_->Title()));
}

void Tfrm_FQBAEdit::ShowFrame() {
    TFQBAEditFrame& frame = logic_->Frame();
    for (const auto& [name, input] : inputs_) {
        if (auto* e = qobject_cast<QLineEdit*>(input)) {
            if (S(e->text()) != frame.Text(name)) e->setText(Q(frame.Text(name)));
            e->setReadOnly(frame.ReadOnly());
        }
    }
    if (cbbFQYS_) {
        cbbFQYS_->setCurrentIndex(frame.ComboIndex());
        cbbFQYS_->setEnabled(!frame.ReadOnly());
    }
    if (!plan_) return;
    planRow_.clear();
    while (planItems_.size() < frame.Plan().size()) planItems_.push_back(New<TBusinessObject>());
    plan_->BeginUpdate();
    plan_->Items().clear();
    for (size_t i = 0; i < frame.Plan().size(); ++i) {
        plan_->Items().push_back(planItems_[i].get());
        planRow_[planItems_[i].get()] = int(i);
    }
    plan_->LoadData();
    plan_->EndUpdate();
    plan_->vstMain()->setEnabled(!frame.ReadOnly());
}

// The controls' values into the frame (the combo has no change rule).
void Tfrm_FQBAEdit::ReadFrame() {
    if (plan_) plan_->EndEdit();
    if (cbbFQYS_) logic_->Frame().SetComboIndex(cbbFQYS_->currentIndex());
}

void Tfrm_FQBAEdit::ShowList() {
    lstNsr->clear();
    for (const TFQBAPersonEntry& entry : logic_->Entries()) lstNsr->addItem(Q(entry.Text));
    QLineEdit* field = Field(logic_->ActiveField());
    if (!logic_->ListVisible() || !field->isVisible()) {
        lstNsr->hide();
        return;
    }
    const QPoint at = field->mapTo(this, QPoint(0, field->height() - 2));
    lstNsr->setGeometry(at.x(), at.y(), field->width() + 40, 120);
    lstNsr->setCurrentRow(logic_->SelectedEntry());
    lstNsr->show();
    lstNsr->raise();
}

bool Tfrm_FQBAEdit::eventFilter(QObject* watched, QEvent* e) {
    // A press outside the person fields and the list, while adding.
    if (e->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        const bool inside = w == lstNsr || lstNsr->isAncestorOf(w) || w == edt_GH || w == edt_XM || w == edt_ZZHM;
        if (!inside && isAncestorOf(w) && logic_->ListVisible()) {
            logic_->ClickOutside();
            ShowPerson();
            ShowList();
        }
        return false;
    }
    if (watched == edt_GH || watched == edt_XM || watched == edt_ZZHM) {
        const int field = watched == edt_GH ? pfGH : watched == edt_XM ? pfXM : pfZZHM;
        if (e->type() == QEvent::FocusIn && logic_->PersonEditable()) {
            logic_->EnterField(field);
            ShowPerson();
            ShowList();
        } else if (e->type() == QEvent::FocusOut && !lstNsr->hasFocus()) {
            logic_->LeaveField();
            ShowPerson();
        } else if (e->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(e);
            switch (key->key()) {
                case Qt::Key_Down: logic_->SelectNext(); break;
                case Qt::Key_Up: logic_->SelectPrevious(); break;
                case Qt::Key_Escape: logic_->HideList(); break;
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    logic_->TakeSelected();
                    ShowPerson();
                    break;
                default: return false;
            }
            ShowList();
            return true;
        }
        return false;
    }
    if (e->type() == QEvent::KeyPress && inputs_.count(S(watched->objectName())))
        return MarkupKey(static_cast<QKeyEvent*>(e)->text());
    return TKitDialog::eventFilter(watched, e);
}

bool Tfrm_FQBAEdit::event(QEvent* e) {
    if (auto* m = TViewMessageEvent::Of(e); m && m->Msg == kMsgFQBAFocusPerson) {
        Field(logic_->ActiveField())->setFocus();
        return true;
    }
    return TKitDialog::event(e);
}

bool ShowFQBAEdit(IPtr<IARU_YHBA_FQBAItem> row, int mode, bool readOnly, const std::string& params,
                  TFQBASaveDetail save, TFQBANavigate navigate, QWidget* owner) {
    try {
        auto logic = std::make_unique<TFQBAEditLogic>(row, mode, readOnly, params, std::move(save), std::move(navigate));
        Tfrm_FQBAEdit dialog(std::move(logic), owner);
        return dialog.ShowModal() == QDialog::Rejected;
    } catch (const std::exception& e) {
        LogMethodError("ShowFQBAEdit", e);
        return false;
    }
}

}  // namespace kv
