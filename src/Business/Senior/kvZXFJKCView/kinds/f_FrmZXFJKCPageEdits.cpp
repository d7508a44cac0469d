#include "f_FrmZXFJKCPageEdits.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QIntValidator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_QtText.h"
#include "f_VSTPublic.h"
#include "f_VertListControl.h"
#include "f_VstGridView.h"
#include "kvXPDateEdit.h"

namespace kv {
namespace {

QLabel* NewLabel(const QString& text, QWidget* parent, bool bold = false) {
    auto* label = new QLabel(text, parent);
    QFont font = KitFont();
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// A caption with the red "*" of a required input.
QLabel* Required(const QString& caption, QWidget* parent) {
    return NewLabel(QStringLiteral("<span style='color:#FF0000'>*</span>") + caption, parent);
}

// A date edit's date as the record takes it: "yyyy-mm-dd", empty for none.
std::string DateOf(TkvXPTrellisDateEdit* edit) {
    return edit->Text().trimmed().isEmpty() ? std::string() : IsoDate(edit->Date());
}

void ShowDate(TkvXPTrellisDateEdit* edit, const std::string& day) {
    if (day.empty()) edit->SetText(QString());
    else edit->SetDate(StrToDateTimeEx(day));
}

}  // namespace

// ---- the rent grid's address editor -------------------------------------------------------------

TJZDZPropertyEditLink::TJZDZPropertyEditLink(TAddressLevels codes, std::function<void(const TAddressLevels&)> onChosen)
    : TPropertyEditLink(kAddressEditor), codes_(std::move(codes)), onChosen_(std::move(onChosen)) {}

// The list goes before the panel that holds it.
TJZDZPropertyEditLink::~TJZDZPropertyEditLink() { delete list_.data(); }

bool TJZDZPropertyEditLink::PrepareEdit(TVSTTree* tree, const QModelIndex& index) {
    try {
        Bind(tree, index);
        delete list_.data();
        SetControl(nullptr);
        if (IsReadOnly() || !onChosen_) return false;
        auto* panel = new QWidget(tree->viewport());
        panel->setFont(tree->font());
        panel->setAutoFillBackground(true);
        panel->setStyleSheet(QStringLiteral("background: #FFFFFF;"));
        panel->hide();
        list_ = new TVertListControl(panel);
        list_->SetDefaultText(QString::fromStdString(kPleaseChoose));
        BindAddressLists(list_->Logic());
        ShowAddress();
        connect(list_.data(), &TVertListControl::ChoiceMade, this, [this] {
            if (Finish && !Ended()) Finish(true);
        });
        SetControl(panel);
        return true;
    } catch (const std::exception& e) {
        LogError("[TJZDZPropertyEditLink.PrepareEdit]" + std::string(e.what()));
        return false;
    }
}

void TJZDZPropertyEditLink::ShowAddress() {
    const TAddressLevels names = AddressNames(codes_);
    for (int i = 0; i < int(names.size()); ++i) list_->SetListName(i, Q(names[i]));
}

void TJZDZPropertyEditLink::SetBounds(QRect rect) {
    if (!Control() || !Tree()) return;
    const QHeaderView* h = Tree()->header();
    const int left = h->sectionViewportPosition(Index().column());
    const TEditorRect r =
        AddressEditorRect({left, rect.top(), left + h->sectionSize(Index().column()) - 1, rect.bottom()});
    // The columns drop down as the list's own pop-up, so the grid keeps its height.
    Control()->setGeometry(QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)));
}

bool TJZDZPropertyEditLink::BeginEdit() {
    try {
        QWidget* panel = Control();
        if (!panel || !list_) return false;
        panel->show();
        list_->setGeometry(0, 0, panel->width(), panel->height() / 2);
        list_->setFocus();
        return true;
    } catch (const std::exception& e) {
        LogError("[TJZDZPropertyEditLink.BeginEdit]" + std::string(e.what()));
        return false;
    }
}

bool TJZDZPropertyEditLink::EndEdit() {
    try {
        if (!Index().isValid()) return false;
        MarkEnded();
        TAddressLevels names;
        for (int i = 0; list_ && i < int(names.size()); ++i) names[i] = S(list_->ListName(i));
        HideControl();
        if (Tree()) Tree()->setFocus();
        onChosen_(names);
        return true;
    } catch (const std::exception& e) {
        LogError("[TJZDZPropertyEditLink.EndEdit]" + std::string(e.what()));
        return false;
    }
}

// ---- continuing education -------------------------------------------------------------------------

TfrmZXFJKCJXJYEdit::TfrmZXFJKCJXJYEdit(TZXFJKCJXJYEditLogic& logic, QWidget* parent) : TZXFJKCKindWidget(parent) {
    setObjectName("Tfrm_ZXFJKCJXJYEdit");
    degree_ = new TfrmZXFJKCGridKindEdit(logic.Degree(), "XLVSTEdit", this, QStringLiteral("学历(学位)继续教育情况"));
    vocational_ =
        new TfrmZXFJKCGridKindEdit(logic.Vocational(), "FXLVSTEdit", this, QStringLiteral("职业资格继续教育情况"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(degree_, 1);
    layout->addWidget(vocational_, 1);
}

void TfrmZXFJKCJXJYEdit::Refresh() {
    degree_->Refresh();
    vocational_->Refresh();
}

void TfrmZXFJKCJXJYEdit::EndEdits() {
    degree_->EndEdits();
    vocational_->EndEdits();
}

// ---- support of the elderly -----------------------------------------------------------------------

TfrmZXFJKCSYLREdit::TfrmZXFJKCSYLREdit(TZXFJKCSYLREditLogic& logic, QWidget* parent)
    : TZXFJKCKindWidget(parent), logic_(logic) {
    setObjectName("Tfrm_ZXFJKCSYLREdit");
    RBtnYes = new QRadioButton(QStringLiteral("是"), this);
    RBtnNo = new QRadioButton(QStringLiteral("否"), this);
    lbl_FTFS = NewLabel(QStringLiteral("<span style='color:#FF0000'>*</span>"), this);
    cbxFTFS = new QComboBox(this);
    edtBNDYKCJE = new QLineEdit(QStringLiteral("0.00"), this);
    edtBNDYKCJE->setMaxLength(40);
    const std::pair<QWidget*, const char*> names[] = {
        {RBtnYes, "RBtnYes"}, {RBtnNo, "RBtnNo"}, {lbl_FTFS, "lbl_FTFS"}, {cbxFTFS, "cbxFTFS"}, {edtBNDYKCJE, "edtBNDYKCJE"}};
    for (const auto& [w, name] : names) {
        w->setObjectName(name);
        w->setFont(KitFont());
    }
    cbxFTFS->setFixedWidth(160);
    edtBNDYKCJE->setFixedWidth(120);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(10, 6, 10, 0);
    header->addWidget(Required(QStringLiteral("是否独生子女"), this));
    header->addSpacing(8);
    header->addWidget(RBtnYes);
    header->addWidget(RBtnNo);
    header->addSpacing(30);
    header->addWidget(lbl_FTFS);
    header->addWidget(NewLabel(QStringLiteral("分摊方式："), this));
    header->addWidget(cbxFTFS);
    header->addSpacing(30);
    header->addWidget(Required(QStringLiteral("本年度月扣除金额："), this));
    header->addWidget(edtBNDYKCJE);
    header->addStretch();
    persons_ = new TfrmZXFJKCGridKindEdit(logic.Persons(), "VSTEdit", this, QStringLiteral("被赡养人信息"));
    cosupporters_ = new TfrmZXFJKCGridKindEdit(logic.CoSupporters(), "VSTGTSYR", this, QStringLiteral("共同赡养人信息"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addWidget(persons_, 3);
    layout->addWidget(cosupporters_, 2);

    connect(RBtnYes, &QRadioButton::clicked, this, [this] { if (!filling_) logic_.OnlyChildClicked(true); });
    connect(RBtnNo, &QRadioButton::clicked, this, [this] { if (!filling_) logic_.OnlyChildClicked(false); });
    connect(cbxFTFS, qOverload<int>(&QComboBox::activated), this, [this](int i) { logic_.SharingChosen(i); });
    connect(edtBNDYKCJE, &QLineEdit::textEdited, this, [this](const QString& t) { logic_.AmountChanged(S(t)); });
    logic_.OnHeaderChanged = [this] { ShowHeader(); };
}

TfrmZXFJKCSYLREdit::~TfrmZXFJKCSYLREdit() { logic_.OnHeaderChanged = nullptr; }

void TfrmZXFJKCSYLREdit::ShowHeader() {
    const TSYLRHeader& h = logic_.Header();
    filling_ = true;
    RBtnYes->setChecked(h.OnlyChild);
    RBtnNo->setChecked(h.NotOnlyChild);
    RBtnYes->setEnabled(h.RadiosEnabled);
    RBtnNo->setEnabled(h.RadiosEnabled);
    lbl_FTFS->setVisible(h.SharingStar);
    {
        QSignalBlocker block(cbxFTFS);
        cbxFTFS->clear();
        for (const std::string& name : h.SharingNames) cbxFTFS->addItem(Q(name));
        cbxFTFS->setCurrentIndex(h.Sharing);
    }
    cbxFTFS->setEnabled(h.SharingEnabled);
    if (edtBNDYKCJE->text() != Q(h.Amount)) edtBNDYKCJE->setText(Q(h.Amount));
    edtBNDYKCJE->setEnabled(h.AmountEnabled);
    filling_ = false;
}

void TfrmZXFJKCSYLREdit::Refresh() {
    ShowHeader();
    persons_->Refresh();
    cosupporters_->Refresh();
}

void TfrmZXFJKCSYLREdit::EndEdits() {
    persons_->EndEdits();
    cosupporters_->EndEdits();
}

// ---- housing loan -------------------------------------------------------------------------------------

QWidget* TfrmZXFJKCZFDKEdit::MakeInput(const TLoanField& f) {
    QWidget* w = nullptr;
    const std::string tag = f.Tag;
    switch (f.Input) {
        case TLoanInput::Edit: {
            auto* edit = new QLineEdit(this);
            if (f.Copy == TLoanCopy::Term) {
                edit->setMaxLength(3);
                edit->setAlignment(Qt::AlignRight);
                edit->setValidator(new QIntValidator(0, 999, edit));
            }
            edit->setReadOnly(f.ReadOnly);
            if (f.ReadOnly) edit->setStyleSheet(QStringLiteral("background: #F0F0F0;"));
            connect(edit, &QLineEdit::editingFinished, this, [this, edit, tag] {
                if (!filling_) logic_.Left(tag, S(edit->text()));
            });
            w = edit;
            break;
        }
        case TLoanInput::DateEdit: {
            auto* date = new TkvXPTrellisDateEdit(this);
            const bool month = tag.find("KCYXQ") != std::string::npos;
            date->SetDateFmt(month ? QStringLiteral("yyyy.m") : QStringLiteral("yyyy.m.d"));
            date->SetDisplayText(QStringLiteral("请选择日期"));
            date->setEnabled(!f.ReadOnly);
            connect(date, &TkvXPTrellisDateEdit::Exited, this, [this, date, tag] {
                if (!filling_) logic_.Left(tag, DateOf(date));
            });
            w = date;
            break;
        }
        case TLoanInput::Combo: {
            auto* combo = new QComboBox(this);
            connect(combo, &QComboBox::textActivated, this, [this, tag](const QString& text) {
                if (!filling_) logic_.Left(tag, S(text));
            });
            w = combo;
            break;
        }
        case TLoanInput::VertList: {
            auto* list = new TVertListControl(this);
            list->SetDefaultText(QString::fromStdString(kPleaseChoose));
            list->SetExtraTag(Q(tag));
            BindAddressLists(list->Logic());
            connect(list, &TVertListControl::ChoiceMade, this, [this, list] {
                TAddressLevels names;
                for (int i = 0; i < int(names.size()); ++i) names[i] = S(list->ListName(i));
                logic_.AddressLeft(names);
            });
            list->setFixedSize(340, 25);
            w = list;
            break;
        }
    }
    w->setObjectName(f.Control);
    w->setFont(KitFont());
    // A certificate number runs longer than the other texts.
    if (f.Input != TLoanInput::VertList) w->setFixedSize(tag == "FWZSBH" ? 260 : 180, 28);
    inputs_[tag] = w;
    return w;
}

TfrmZXFJKCZFDKEdit::TfrmZXFJKCZFDKEdit(TZXFJKCZFDKEditLogic& logic, QWidget* parent)
    : TZXFJKCKindWidget(parent), logic_(logic) {
    setObjectName("Tfrm_ZXFJKCZFDKEdit");
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QWidget#Tfrm_ZXFJKCZFDKEdit { background: #FFFFFF; }"));
    for (const TLoanField& f : ZFDKFields()) MakeInput(f);
    lblBSZT = NewLabel(QStringLiteral("待报送"), this);
    lblBSZT->setObjectName("lblBSZT");
    lblTitle = NewLabel(QStringLiteral("住房信息"), this, true);
    rbJKR = new QRadioButton(QStringLiteral("是"), this);
    rbNotJKR = new QRadioButton(QStringLiteral("否"), this);
    rbHQST = new QRadioButton(QStringLiteral("是"), this);
    rbNotHQST = new QRadioButton(QStringLiteral("否"), this);
    for (auto [b, name] : {std::pair{rbJKR, "rbJKR"}, {rbNotJKR, "rbNotJKR"}, {rbHQST, "rbHQST"}, {rbNotHQST, "rbNotHQST"}}) {
        b->setObjectName(name);
        b->setFont(KitFont());
    }
    for (auto [yes, no] : {std::pair{rbJKR, rbNotJKR}, {rbHQST, rbNotHQST}}) {
        auto* group = new QButtonGroup(this);
        group->addButton(yes);
        group->addButton(no);
    }
    dtpGXSJ = new TkvXPTrellisDateEdit(this);
    dtpGXSJ->setObjectName("dtpGXSJ");
    dtpGXSJ->SetExtraTag(QStringLiteral("CJSJ"));
    dtpGXSJ->SetDateFmt(QStringLiteral("yyyy.m.d"));
    dtpGXSJ->setEnabled(false);
    dtpGXSJ->setFixedSize(180, 28);
    edtCJLY = new QLineEdit(this);
    edtCJLY->setObjectName("edtCJLY");
    edtCJLY->setReadOnly(true);
    edtCJLY->setStyleSheet(QStringLiteral("background: #F0F0F0;"));
    edtCJLY->setFixedSize(180, 28);
    btnClear = NewKitButton(QStringLiteral("删除贷款信息"), this, false, 109);
    btnClear->setObjectName("btnClear");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 10, 20, 10);
    layout->setSpacing(6);
    auto* state = new QHBoxLayout;
    state->addWidget(NewLabel(QStringLiteral("报送状态："), this));
    state->addWidget(lblBSZT);
    state->addStretch();
    state->addWidget(btnClear);
    layout->addLayout(state);
    layout->addWidget(lblTitle);
    auto* house = new QGridLayout;
    house->setHorizontalSpacing(8);
    house->setVerticalSpacing(6);
    auto at = [this](const char* tag) { return inputs_.at(tag); };
    house->addWidget(NewLabel(QStringLiteral("房屋坐落地址："), this), 0, 0, Qt::AlignRight);
    house->addWidget(at("FWZLDZ_SHENG"), 0, 1, 1, 3);
    house->addWidget(Required(QStringLiteral("房屋楼牌号："), this), 0, 4, Qt::AlignRight);
    house->addWidget(at("FWZLDZ_XXDZ"), 0, 5);
    house->addWidget(Required(QStringLiteral("证书类型："), this), 1, 0, Qt::AlignRight);
    house->addWidget(at("FWZSLX"), 1, 1);
    house->addWidget(Required(QStringLiteral("房屋证书号："), this), 1, 2, Qt::AlignRight);
    house->addWidget(at("FWZSBH"), 1, 3);
    auto* borrower = new QHBoxLayout;
    borrower->addWidget(rbJKR);
    borrower->addWidget(rbNotJKR);
    borrower->addStretch();
    house->addWidget(Required(QStringLiteral("本人是否借款人："), this), 2, 0, Qt::AlignRight);
    house->addLayout(borrower, 2, 1);
    house->addWidget(NewLabel(QStringLiteral("更新日期："), this), 2, 4, Qt::AlignRight);
    house->addWidget(dtpGXSJ, 2, 5);
    auto* premarital = new QHBoxLayout;
    premarital->addWidget(Required(QStringLiteral("是否婚前各自首套贷款，且婚后分别扣除50%"), this));
    premarital->addSpacing(8);
    premarital->addWidget(rbHQST);
    premarital->addWidget(rbNotHQST);
    premarital->addStretch();
    house->addLayout(premarital, 3, 0, 1, 4);
    house->addWidget(NewLabel(QStringLiteral("采集来源："), this), 3, 4, Qt::AlignRight);
    house->addWidget(edtCJLY, 3, 5);
    house->setColumnStretch(6, 1);
    layout->addLayout(house);
    for (const char* loan : {"GJJ_", "SYD_"}) {
        const std::string p = loan;
        layout->addWidget(NewLabel(p == "GJJ_" ? QStringLiteral("公积金贷款信息") : QStringLiteral("商业贷款信息"), this, true));
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(6);
        const std::pair<const char*, const char*> cells[] = {{"DKHTBH", "贷款合同编号："}, {"SCHKRQ", "首次还款日期："},
                                                             {"DKQX", "贷款期限(月数)："}, {"JRJGMC", "贷款银行："},
                                                             {"KCYXQQ", "扣除有效期起："}, {"KCYXQZ", "扣除有效期止："}};
        for (int i = 0; i < 6; ++i) {
            const QString caption = QString::fromUtf8(cells[i].second);
            const bool required = !(p == "GJJ_" && std::string(cells[i].first) == "JRJGMC");
            grid->addWidget(required ? Required(caption, this) : NewLabel(caption, this), i / 3, (i % 3) * 2, Qt::AlignRight);
            grid->addWidget(at((p + cells[i].first).c_str()), i / 3, (i % 3) * 2 + 1);
        }
        grid->setColumnStretch(6, 1);
        layout->addLayout(grid);
    }
    layout->addStretch();

    connect(rbJKR, &QRadioButton::clicked, this, [this] { if (!filling_) logic_.BorrowerClicked(true); });
    connect(rbNotJKR, &QRadioButton::clicked, this, [this] { if (!filling_) logic_.BorrowerClicked(false); });
    connect(rbHQST, &QRadioButton::clicked, this, [this] { if (!filling_) logic_.PremaritalClicked(true); });
    connect(rbNotHQST, &QRadioButton::clicked, this, [this] { if (!filling_) logic_.PremaritalClicked(false); });
    connect(btnClear, &QPushButton::clicked, this, [this] { logic_.ClearClicked(); });
    logic_.OnFormChanged = [this] { ShowForm(); };
}

TfrmZXFJKCZFDKEdit::~TfrmZXFJKCZFDKEdit() { logic_.OnFormChanged = nullptr; }

void TfrmZXFJKCZFDKEdit::Hint(QWidget* input, const std::string& tag) {
    const auto it = logic_.Form().Hints.find(tag);
    const QString text = it == logic_.Form().Hints.end() ? QString() : Q(it->second);
    input->setToolTip(text);
    if (auto* date = qobject_cast<TkvXPTrellisDateEdit*>(input)) return date->SetCustomedHintText(text);
    if (auto* list = qobject_cast<TVertListControl*>(input)) return list->SetCustomedHintText(text);
    if (qobject_cast<QLineEdit*>(input) && static_cast<QLineEdit*>(input)->isReadOnly()) return;
    input->setStyleSheet(text.isEmpty() ? QString() : QStringLiteral("border: 1px solid #FF0000;"));
}

void TfrmZXFJKCZFDKEdit::ShowForm() {
    const TLoanForm& f = logic_.Form();
    filling_ = true;
    lblBSZT->setText(Q(f.State));
    for (const TLoanField& field : ZFDKFields()) {
        QWidget* w = inputs_.at(field.Tag);
        const auto v = f.Values.find(field.Tag);
        const std::string value = v == f.Values.end() ? std::string() : v->second;
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            if (edit->text() != Q(value)) edit->setText(Q(value));
        } else if (auto* date = qobject_cast<TkvXPTrellisDateEdit*>(w)) {
            if (DateOf(date) != value) ShowDate(date, value);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QSignalBlocker block(combo);
            if (combo->count() != int(f.CertificateNames.size())) {
                combo->clear();
                for (const std::string& name : f.CertificateNames) combo->addItem(Q(name));
            }
            combo->setCurrentIndex(f.Certificate);
        } else if (auto* list = qobject_cast<TVertListControl*>(w)) {
            for (int i = 0; i < int(f.Address.size()); ++i)
                if (list->ListName(i) != Q(f.Address[i])) list->SetListName(i, Q(f.Address[i]));
        }
        if (!field.ReadOnly) w->setEnabled(!f.ReadOnly);
        Hint(w, field.Tag);
    }
    rbJKR->setChecked(f.Borrower);
    rbNotJKR->setChecked(!f.Borrower);
    rbHQST->setChecked(f.Premarital);
    rbNotHQST->setChecked(!f.Premarital);
    for (QRadioButton* b : {rbJKR, rbNotJKR, rbNotHQST}) b->setEnabled(!f.ReadOnly);
    rbHQST->setEnabled(!f.ReadOnly && f.PremaritalYesEnabled);
    btnClear->setEnabled(!f.ReadOnly);
    ShowDate(dtpGXSJ, f.Updated);
    edtCJLY->setText(Q(f.Source));
    filling_ = false;
}

void TfrmZXFJKCZFDKEdit::Refresh() {
    ShowForm();
    if (logic_.FillPending() && !timerSet_) {
        timerSet_ = true;
        QTimer::singleShot(100, this, [this] {
            timerSet_ = false;
            logic_.FillTimerFired();
        });
    }
}

}  // namespace kv
