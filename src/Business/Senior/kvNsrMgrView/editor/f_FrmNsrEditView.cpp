#include "f_FrmNsrEditView.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QThread>
#include <QGridLayout>
#include <QVBoxLayout>

#include "ARUComboBox.h"
#include "ARUEdit.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_IntelligentSearch.h"
#include "f_KitFont.h"
#include "f_QtText.h"
#include "f_VertListControl.h"
#include "kvXPDateEdit.h"

namespace kv {
namespace {

constexpr int kRowHeight = 30, kLabelWidth = 150, kInputWidth = 240, kDialogWidth = 880;
constexpr const char* kSectionStyle = "color: #2f6bd6; font-weight: bold;";
constexpr const char* kLinkStyle = "color: #2f6bd6; text-decoration: underline;";

struct TSection {
    const char* Caption;
    std::vector<TNsrPanel> Panels;
};

QLabel* NewText(const QString& text, QWidget* parent, int pixels = kDesignFontPixels) {
    auto* label = new QLabel(text, parent);
    label->setFont(KitFont(pixels));
    return label;
}


// A step of the form that must not take the form down: the failure logged.
template <class F>
void Guarded(const char* name, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmNsrEditView.") + name + "]" + e.what());
    }
}

void SetHint(QWidget* w, const QString& text) {
    if (auto* e = qobject_cast<TARUEdit*>(w)) return e->SetCustomedHintText(text);
    if (auto* c = qobject_cast<TARUComboBox*>(w)) return c->SetCustomedHintText(text);
    if (auto* s = qobject_cast<TIntelligentSearch*>(w)) return s->SetCustomedHintText(text);
    if (auto* d = qobject_cast<TkvXPTrellisDateEdit*>(w)) return d->SetCustomedHintText(text);
    if (auto* v = qobject_cast<TVertListControl*>(w)) return v->SetCustomedHintText(text);
}

}  // namespace

TfrmNsrEditView::TfrmNsrEditView(INsrItem* source, int mode, QWidget* parent, IPtr<ITaxNsrManager> manager,
                                 TNsrEditHost host)
    : TKitDialog(parent), logic_(manager ? manager : GetTaxNsrManager(), source, mode, std::move(host)) {
    setObjectName("TfrmNsrEditView");
    SetModuleCode("frmNsrEditView");
    SetTitle(Q(logic_.Title()));
    resize(kDialogWidth, 660);
    QWidget* client = ClientArea();
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    pnlTip = new QWidget(client);
    pnlTip->setObjectName("pnlTip");
    pnlTip->setStyleSheet("background: #fff7e6;");
    auto* tipRow = new QHBoxLayout(pnlTip);
    tipRow->setContentsMargins(16, 4, 16, 4);
    lblTip = NewText(QStringLiteral("温馨提示：如果姓名当中包含生僻字的，您可以安装生僻字补丁包，安装完成后即可支持生僻字的录入和显示。"),
                     pnlTip, 12);
    lblTip->setWordWrap(true);
    Label5 = NewText(QStringLiteral("马上下载"), pnlTip, 12);
    Label5->setObjectName("Label5");
    Label5->setStyleSheet(kLinkStyle);
    Label5->setCursor(Qt::PointingHandCursor);
    Label5->installEventFilter(this);
    tipRow->addWidget(lblTip, 1);
    tipRow->addWidget(Label5);
    column->addWidget(pnlTip);
    scrlbarRYXX = new QScrollArea(client);
    scrlbarRYXX->setObjectName("scrlbarRYXX");
    scrlbarRYXX->setFrameShape(QFrame::NoFrame);
    scrlbarRYXX->setWidgetResizable(true);
    pnlRYXX = new QWidget;
    pnlRYXX->setObjectName("pnlRYXX");
    scrlbarRYXX->setWidget(pnlRYXX);
    column->addWidget(scrlbarRYXX, 1);
    BuildSections();
    BuildReasonPanel();
    BuildBottom();
    logic_.OnChanged = [this] { Sync(); };
    tmrSetData.setInterval(100);
    tmrSetData.setSingleShot(true);
    connect(&tmrSetData, &QTimer::timeout, this, &TfrmNsrEditView::tmrSetDataTimer);
}

TfrmNsrEditView::~TfrmNsrEditView() {
    qApp->removeEventFilter(this);
    logic_.OnChanged = nullptr;
    if (preload_.joinable()) preload_.join();
}

void TfrmNsrEditView::BuildSections() {
    const std::vector<TSection> sections = {
        {"基本信息", {TNsrPanel::Basic, TNsrPanel::Foreign, TNsrPanel::Bottom}},
        {"联系方式", {TNsrPanel::Contact, TNsrPanel::Domicile}},
        {"", {TNsrPanel::Job, TNsrPanel::ForeignJob, TNsrPanel::Entry}},
        {"投资信息", {TNsrPanel::Investment}}};
    auto* page = new QVBoxLayout(pnlRYXX);
    page->setContentsMargins(24, 12, 24, 12);
    page->setSpacing(6);
    for (const TSection& s : sections) {
        QLabel* caption = NewText(s.Caption[0] ? QString::fromUtf8(s.Caption) : Q(logic_.JobCaption()), pnlRYXX, 15);
        caption->setStyleSheet(kSectionStyle);
        if (!s.Caption[0]) lblJobSection = caption;
        page->addWidget(caption);
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(8);
        int slot = 0;
        if (s.Panels.front() == TNsrPanel::Basic) {
            // The person's status comes first, as two buttons.
            auto* row = new QWidget(pnlRYXX);
            auto* buttons = new QHBoxLayout(row);
            buttons->setContentsMargins(0, 0, 0, 0);
            btnZC = new QPushButton(QStringLiteral("正常"), row);
            btnFZC = new QPushButton(QStringLiteral("非正常"), row);
            for (QPushButton* b : {btnZC, btnFZC}) {
                b->setCheckable(true);
                b->setFont(KitFont());
                b->setFixedSize(80, 28);
                buttons->addWidget(b);
            }
            buttons->addStretch();
            btnZC->setObjectName("btnZC"), btnFZC->setObjectName("btnFZC");
            connect(btnZC, &QPushButton::clicked, this, [this] { logic_.SetStatus(0); });
            connect(btnFZC, &QPushButton::clicked, this, [this] { logic_.SetStatus(1); });
            QLabel* label = NewText(QStringLiteral("<span style='color:red'>*</span>人员状态："), pnlRYXX);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(label, 0, 0);
            grid->addWidget(row, 0, 1);
            slot = 2;
        }
        QWidget* boxes = nullptr;  // the three situations share one input
        QLabel* boxesLabel = nullptr;
        for (TNsrInput& in : logic_.Inputs()) {
            if (std::find(s.Panels.begin(), s.Panels.end(), in.Def->Panel) == s.Panels.end()) continue;
            const bool box = in.Def->Kind == TNsrInputKind::Check;
            if (box && boxes) {
                QWidget* control = NewControl(in, boxes);
                boxes->layout()->addWidget(control);
                bindings_.push_back({&in, control, boxesLabel});
                HookControl(bindings_.back());
                continue;
            }
            // An address picker and its detail take one row.
            if (in.Def->Kind == TNsrInputKind::Address && in.Def->Levels > 1 && slot % 2) ++slot;
            QWidget* holder = nullptr;
            if (box) {
                holder = boxes = new QWidget(pnlRYXX);
                auto* row = new QHBoxLayout(holder);
                row->setContentsMargins(0, 0, 0, 0);
                row->setSpacing(16);
                row->setAlignment(Qt::AlignLeft);
            }
            QWidget* control = NewControl(in, holder ? holder : pnlRYXX);
            if (holder) holder->layout()->addWidget(control);
            QLabel* label = NewText(box ? QStringLiteral("是否存在以下情形：") : Q(in.Label), pnlRYXX);
            if (box) boxesLabel = label;
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label->setMinimumWidth(kLabelWidth);
            const int row = slot / 2, col = (slot % 2) * 2;
            grid->addWidget(label, row, col);
            grid->addWidget(holder ? holder : control, row, col + 1);
            if (in.Name == "edtEdtYHZH") {
                imgYHZH_YZZT = NewText(QString(), control);
                imgYHZH_YZZT->setObjectName("imgYHZH_YZZT");
                imgYHZH_YZZT->setGeometry(kInputWidth - 26, 6, 20, 18);
            }
            bindings_.push_back({&in, control, label});
            HookControl(bindings_.back());
            ++slot;
        }
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(3, 1);
        page->addLayout(grid);
    }
    page->addStretch();
    // The tab order follows the rows, left before right.
    for (size_t i = 1; i < bindings_.size(); ++i) QWidget::setTabOrder(bindings_[i - 1].Control, bindings_[i].Control);
    labSPZ = NewText(QStringLiteral("生僻字"), Control("edtEdtXM"), 12);
    labSPZ->setObjectName("labSPZ");
    labSPZ->setStyleSheet(kLinkStyle);
    labSPZ->setCursor(Qt::PointingHandCursor);
    labSPZ->setGeometry(kInputWidth - 48, 6, 44, 18);
    labSPZ->hide();
    labSPZ->installEventFilter(this);
}

QWidget* TfrmNsrEditView::NewControl(TNsrInput& in, QWidget* parent) {
    QWidget* control = nullptr;
    switch (in.Def->Kind) {
        case TNsrInputKind::Edit:
        case TNsrInputKind::Reasons: {
            auto* edit = new TARUEdit(parent);
            if (in.Def->MaxLength > 0) edit->setMaxLength(in.Def->MaxLength);
            edit->SetExtraTag(Q(in.Prop));
            control = edit;
            break;
        }
        case TNsrInputKind::Combo:
            control = new TARUComboBox(parent);
            break;
        case TNsrInputKind::Search: {
            auto* search = new TIntelligentSearch(parent);
            search->SetExtraTag(Q(in.Prop));
            search->SetDefaultText(QString::fromUtf8(kPleaseChoose));
            control = search;
            break;
        }
        case TNsrInputKind::Date: {
            auto* date = new TkvXPTrellisDateEdit(parent);
            date->SetDateFmt("yyyy-mm-dd");
            control = date;
            break;
        }
        case TNsrInputKind::Address: {
            auto* picker = new TVertListControl(parent);
            picker->SetExtraTag(Q(in.Prop));
            picker->SetDefaultText(QString::fromUtf8(kPleaseChoose));
            control = picker;
            break;
        }
        case TNsrInputKind::Check:
            control = new QCheckBox(Q(in.Def->Label), parent);
            break;
    }
    control->setObjectName(Q(in.Name));
    control->setFont(KitFont());
    control->setFixedHeight(kRowHeight);
    if (in.Def->Kind != TNsrInputKind::Check) control->setMinimumWidth(kInputWidth);
    return control;
}

// The control's changes go to the logic; leaving it runs its check.
void TfrmNsrEditView::HookControl(TBinding& b) {
    const std::string name = b.Input->Name;
    QWidget* w = b.Control;
    if (auto* edit = qobject_cast<TARUEdit*>(w)) {
        if (b.Input->Def->Kind == TNsrInputKind::Reasons) {
            edit->setReadOnly(true);
            edit->installEventFilter(this);
        } else {
            connect(edit, &QLineEdit::textEdited, this, [this, name](const QString& t) {
                if (!syncing_) logic_.SetText(name, t.toStdString());
            });
            connect(edit, &QLineEdit::editingFinished, this, [this, name] { logic_.LeaveInput(name); });
        }
    } else if (auto* combo = qobject_cast<TARUComboBox*>(w)) {
        connect(combo, &QComboBox::activated, this, [this, name, combo](int) {
            logic_.SetText(name, combo->currentText().toStdString());
            logic_.LeaveInput(name);
        });
    } else if (auto* search = qobject_cast<TIntelligentSearch*>(w)) {
        connect(search, &TIntelligentSearch::CompleteSelect, this, [this, name, search](void*) {
            logic_.SetText(name, search->Text().toStdString());
            logic_.LeaveInput(name);
        });
    } else if (auto* date = qobject_cast<TkvXPTrellisDateEdit*>(w)) {
        connect(date, &TkvXPTrellisDateEdit::Exited, this, [this, name, date] {
            if (syncing_) return;
            logic_.SetText(name, NsrDateText(date->Date()));
            logic_.LeaveInput(name);
        });
    } else if (auto* picker = qobject_cast<TVertListControl*>(w)) {
        TVertListLogic& list = picker->Logic();
        list.OnBlankClick = [this] { return provinces_; };
        if (b.Input->Def->Levels > 1) {
            list.OnListClick1 = [](const std::string& p) { return TNsrEditLogic::Cities(p); };
            list.OnListClick2 = [](const std::string& p, const std::string& c) { return TNsrEditLogic::Counties(p, c); };
            list.OnListClick3 = [](const std::string& p, const std::string& c, const std::string& q) {
                return TNsrEditLogic::Streets(p, c, q);
            };
        }
        connect(picker, &TVertListControl::ChoiceMade, this, [this, name, picker] {
            std::array<std::string, 4> names;
            for (int i = 0; i < 4; ++i) names[size_t(i)] = picker->Logic().Name(i);
            logic_.SetAddress(name, names);
            logic_.LeaveInput(name);
        });
    } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
        connect(box, &QCheckBox::clicked, this, [this, name](bool on) {
            logic_.SetText(name, on ? "1" : "0");
            logic_.LeaveInput(name);
        });
    }
}

void TfrmNsrEditView::BuildReasonPanel() {
    pnlSSSY = new QWidget(this);
    pnlSSSY->setObjectName("pnlSSSY");
    pnlSSSY->setStyleSheet("#pnlSSSY { background: white; border: 1px solid #c8d2e0; }");
    auto* box = new QVBoxLayout(pnlSSSY);
    box->setContentsMargins(4, 4, 4, 4);
    VSTSSSY = new QListWidget(pnlSSSY);
    VSTSSSY->setObjectName("VSTSSSY");
    VSTSSSY->setFont(KitFont());
    box->addWidget(VSTSSSY);
    auto* close = NewKitButton(QStringLiteral("关闭"), pnlSSSY, false, 64);
    close->setObjectName("btnCloseVst");
    box->addWidget(close, 0, Qt::AlignRight);
    pnlSSSY->hide();
    connect(close, &QPushButton::clicked, this, &TfrmNsrEditView::HideReasons);
    connect(VSTSSSY, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        logic_.ToggleReason(item->text().toStdString());
    });
}

void TfrmNsrEditView::BuildBottom() {
    btnSave = NewKitButton(QStringLiteral("保存"), pnl_Bottom, true);
    btnSave->setObjectName("btnSave");
    btnSave->move(kDialogWidth - 120, 12);
    connect(btnSave, &QPushButton::clicked, this, &TfrmNsrEditView::SaveClick);
}

QWidget* TfrmNsrEditView::Control(const std::string& input) const {
    for (const TBinding& b : bindings_)
        if (b.Input->Name == input) return b.Control;
    return nullptr;
}

QLabel* TfrmNsrEditView::Caption(const std::string& input) const {
    for (const TBinding& b : bindings_)
        if (b.Input->Name == input) return b.Caption;
    return nullptr;
}

void TfrmNsrEditView::Sync() {
    if (syncing_) return;
    syncing_ = true;
    SetTitle(Q(logic_.Title()));
    for (const TBinding& b : bindings_) SyncControl(b);
    btnZC->setChecked(logic_.Status() == 0);
    btnFZC->setChecked(logic_.Status() == 1);
    btnZC->setEnabled(!logic_.ReadOnly());
    btnFZC->setEnabled(!logic_.ReadOnly());
    btnSave->setEnabled(!logic_.ReadOnly());
    btn_Close->setEnabled(logic_.CloseEnabled());
    const TNsrBankIcon icon = logic_.BankIcon();
    static const char* const pictures[] = {"●", "✔", "✖"};
    static const char* const colours[] = {"color:#999999", "color:#2e9d46", "color:#d93025"};
    imgYHZH_YZZT->setVisible(icon.Visible);
    imgYHZH_YZZT->setText(QString::fromUtf8(pictures[icon.Picture]));
    imgYHZH_YZZT->setStyleSheet(colours[icon.Picture]);
    imgYHZH_YZZT->setToolTip(Q(icon.Hint));
    if (pnlSSSY->isVisible()) {
        for (int i = 0; i < VSTSSSY->count(); ++i) {
            QListWidgetItem* item = VSTSSSY->item(i);
            item->setCheckState(logic_.ReasonTicked(item->text().toStdString()) ? Qt::Checked : Qt::Unchecked);
        }
    }
    syncing_ = false;
}

void TfrmNsrEditView::SyncControl(const TBinding& b) {
    const TNsrInput& in = *b.Input;
    QWidget* w = b.Control;
    w->setVisible(in.Visible);
    b.Caption->setVisible(in.Visible);
    w->setEnabled(in.Enabled);
    if (in.Def->Kind != TNsrInputKind::Check)
        b.Caption->setText(in.Mark ? "<span style='color:red'>*</span>" + Q(in.Label).toHtmlEscaped() : Q(in.Label));
    w->setToolTip(Q(in.Tip));
    SetHint(w, Q(in.Hint));
    const QString text = Q(in.Text);
    if (auto* edit = qobject_cast<TARUEdit*>(w)) {
        if (edit->text() != text) edit->setText(text);
    } else if (auto* combo = qobject_cast<TARUComboBox*>(w)) {
        QStringList items;
        for (const std::string& item : in.Items) items << Q(item);
        QStringList now;
        for (int i = 0; i < combo->count(); ++i) now << combo->itemText(i);
        if (now != items) combo->clear(), combo->addItems(items);
        combo->setCurrentIndex(combo->findText(text));
    } else if (auto* search = qobject_cast<TIntelligentSearch*>(w)) {
        if (search->Items().Count() + 1 != int(in.Items.size())) {
            search->ClearItems();
            for (size_t i = 1; i < in.Items.size(); ++i) search->AddItem(Q(in.Items[i]), nullptr);
        }
        search->SetText(text);
    } else if (auto* date = qobject_cast<TkvXPTrellisDateEdit*>(w)) {
        date->SetText(text);
    } else if (auto* picker = qobject_cast<TVertListControl*>(w)) {
        for (int i = 0; i < 4; ++i) picker->SetListName(i, Q(in.Names[size_t(i)]));
    } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
        box->setChecked(in.Text == "1");
    }
}

void TfrmNsrEditView::FormShow() {
    TKitDialog::FormShow();
    Guarded("FormShow", [this] {
        logic_.InitView();
        logic_.DoFormControlsInit();
    });
    labSPZ->setVisible(spz_.SpzFontExists());
    hints_.ExchangeForm("NSGLRY", pnlRYXX);
    for (const std::string& name : logic_.ReasonNames()) {
        auto* item = new QListWidgetItem(Q(name), VSTSSSY);
        item->setSizeHint(QSize(200, 25));
        item->setCheckState(Qt::Unchecked);
    }
    spz_.LoadSpzFont();
    QFont nameFont = Control("edtEdtXM")->font();
    nameFont.setFamilies({QString::fromUtf8(TNsrSpzSupport::kFontName), KitFontFamily()});
    Control("edtEdtXM")->setFont(nameFont);
    // Filled before the clerk can type: a fill after the first keys would
    // take them for the person's stored data and lose them.
    FillNow();
}

void TfrmNsrEditView::FillNow() {
    tmrSetData.stop();
    tmrSetDataTimer();
}

void TfrmNsrEditView::tmrSetDataTimer() {
    if (filled_) return;
    filled_ = true;
    logic_.SetCloseEnabled(false);
    Guarded("tmrSetDataTimer", [this] { logic_.SetDataToView(); });
    PreloadAddressLists();
}

// The first level of the address pickers is read on a worker and handed to
// the form on its own thread; the close button waits for it.
void TfrmNsrEditView::PreloadAddressLists() {
    Sync();
    IPtr<IJZDZCodeDict> addresses = GetCodeDictService()->GetJZDZCodeDict();
    preload_ = std::thread([this, addresses] {
        TNsrAddressLists lists;
        try {
            lists.Provinces = addresses->GetProvincesNameList();
        } catch (const std::exception& e) {
            LogError(std::string("[TfrmNsrEditView.PreloadAddressLists]") + e.what());
        }
        QMetaObject::invokeMethod(this, [this, lists] { AddressesIn(lists); }, Qt::QueuedConnection);
    });
}

void TfrmNsrEditView::AddressesIn(const TNsrAddressLists& lists) {
    provinces_ = lists.Provinces;
    for (const TBinding& b : bindings_)
        if (auto* picker = qobject_cast<TVertListControl*>(b.Control)) picker->DoBlankClick();
    addressesLoaded_ = true;
    logic_.SetCloseEnabled(true);
    Sync();
}

void TfrmNsrEditView::SaveClick() {
    if (logic_.SaveClick()) done(logic_.ModalResult());
}

void TfrmNsrEditView::ShowReasons() {
    logic_.OpenReasons();
    if (!logic_.ReasonsOpen()) return;
    QWidget* edit = Control("edtEdtWJR_SSSY");
    const QPoint at = edit->mapTo(this, QPoint(0, edit->height()));
    pnlSSSY->setGeometry(at.x(), at.y(), edit->width(), 25 * int(logic_.ReasonNames().size()) + 56);
    pnlSSSY->show();
    pnlSSSY->raise();
    qApp->installEventFilter(this);
    Sync();
}

void TfrmNsrEditView::HideReasons() {
    qApp->removeEventFilter(this);
    if (!pnlSSSY->isVisible()) return;
    pnlSSSY->hide();
    logic_.CloseReasons();
}

// A press outside the list and its edit, or the application left, closes the list.
bool TfrmNsrEditView::ClosesReasons(QObject* watched, QEvent* e) const {
    if (!pnlSSSY->isVisible()) return false;
    if (e->type() == QEvent::ApplicationDeactivate) return true;
    if (e->type() != QEvent::MouseButtonPress) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    QWidget* edit = Control("edtEdtWJR_SSSY");
    return w && w != edit && w != pnlSSSY && !pnlSSSY->isAncestorOf(w);
}

bool TfrmNsrEditView::eventFilter(QObject* watched, QEvent* e) {
    if (ClosesReasons(watched, e)) HideReasons();
    if (e->type() == QEvent::MouseButtonRelease) {
        if (watched == labSPZ) return spz_.labSPZClick(), true;
        if (watched == Label5) return spz_.Label5Click(), true;
        if (watched == Control("edtEdtWJR_SSSY")) return ShowReasons(), true;
    }
    // Keys typed into the tax reasons are discarded.
    if (watched == Control("edtEdtWJR_SSSY") && e->type() == QEvent::KeyPress) return true;
    return TKitDialog::eventFilter(watched, e);
}

void TfrmNsrEditView::reject() { close(); }

void TfrmNsrEditView::closeEvent(QCloseEvent* e) {
    if (!logic_.CloseEnabled() || !logic_.CloseQuery()) return e->ignore();
    e->accept();
    done(logic_.ModalResult());
}

namespace {

// A foreign employee for the foreign layout's picture.
IPtr<INsrItem> SampleForeigner(ITaxNsrManager& manager) {
    IPtr<INsrItem> p = manager.NewNsrItem();
    p->SetZZLX("208");
    p->SetZZHM("E12345678");
    p->SetXM("JOHN SMITH");
    p->SetWJR_XM("约翰");
    p->SetGJ("840");
    p->SetWJR_CSGJ("840");
    p->SetXB(1);
    p->SetCSNY(TDate(EncodeDate(1985, 5, 6)));
    p->SetRZSGLX(10);
    p->SetRZSGRQ(TDate(EncodeDate(2023, 3, 1)));
    p->SetWJR_SCRJSJ(TDate(EncodeDate(2023, 2, 15)));
    p->SetWJR_YJLJSJ(TDate(EncodeDate(2027, 2, 14)));
    p->SetWJR_SSSY("10");
    p->SetLXDH("13900000000");
    p->SetRZZT(4);
    p->SetSBZT(2);
    return p;
}

}  // namespace

QImage NsrEditViewPicture(INsrItem* person, bool foreign, QWidget* owner) {
    IPtr<ITaxNsrManager> manager = GetTaxNsrManager();
    IPtr<INsrQueryCondition> condition = manager->GetQueryCondition();
    const int tab = condition->GetSFWJR();
    condition->SetSFWJR(foreign ? 1 : 0);
    IPtr<INsrItem> source = foreign ? SampleForeigner(*manager) : IPtr<INsrItem>(person);
    QImage picture;
    {
        TfrmNsrEditView dialog(source.get(), source ? 1 : 0, owner, manager);
        dialog.show();
        dialog.FillNow();
        for (int i = 0; i < 50 && !dialog.AddressesLoaded(); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(10);
        }
        // Tall enough that the picture shows every section.
        dialog.resize(dialog.width(), dialog.pnlRYXX->sizeHint().height() + dialog.pnlTip->sizeHint().height() + 110);
        QCoreApplication::processEvents();
        picture = dialog.grab().toImage();
        dialog.Logic().SetCloseEnabled(true);
        dialog.close();
    }
    condition->SetSFWJR(tab);
    return picture;
}

int ShowNsrEditView(INsrItem* source, int mode, QWidget* owner) {
    try {
        TfrmNsrEditView dialog(mode == 0 ? nullptr : source, mode, owner);
        const int shown = dialog.ShowModal();
        return dialog.Logic().ModalResult() == 1 ? 1 : shown;
    } catch (const std::exception& e) {
        LogError(std::string("[ShowNsrEditView]") + e.what());
        return 0;
    }
}

}  // namespace kv
