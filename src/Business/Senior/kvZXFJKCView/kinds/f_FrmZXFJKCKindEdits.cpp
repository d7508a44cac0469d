#include "f_FrmZXFJKCKindEdits.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_IntelligentSearch.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_QtText.h"
#include "f_VSTPublic.h"
#include "f_VstEditor.h"
#include "f_VstGridView.h"
#include "f_FrmZXFJKCPageEdits.h"
#include "f_ZXFJKCZFZJEditLogic.h"

namespace kv {
namespace {

QLabel* NewLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(KitFont());
    return label;
}

// A caption with the red "*" of a required field.
QLabel* Required(const QString& caption, QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("<span style='color:#FF0000'>*</span>") + caption, parent);
    label->setFont(KitFont());
    return label;
}

void FillSearch(TIntelligentSearch* box, const TGJDQMgr::TBoxState& state, const char* hint) {
    if (state.ChoicesChanged) {
        box->ClearItems();
        for (const std::string& name : state.Choices) box->AddItem(Q(name), nullptr);
    }
    box->SetText(Q(state.Text));
    box->SetCustomedHintText(QString::fromUtf8(hint));
}

}  // namespace

// ---- a kind shown as one grid -----------------------------------------------------------------

TfrmZXFJKCGridKindEdit::TfrmZXFJKCGridKindEdit(TZXFJKCGridKindLogic& logic, const char* name, QWidget* parent,
                                               const QString& title)
    : TZXFJKCKindWidget(parent), logic_(logic) {
    setObjectName(name);
    auto* bar = new QHBoxLayout;
    if (!title.isEmpty()) {
        QLabel* caption = NewLabel(title, this);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        bar->addWidget(caption);
        bar->addSpacing(16);
    }
    btnAdd = NewKitButton(QStringLiteral("新增"), this, true, 72);
    btnDelete = NewKitButton(QStringLiteral("删除"), this, false, 72);
    btnAdd->setObjectName("btnAdd");
    btnDelete->setObjectName("btnDelete");
    bar->addWidget(btnAdd);
    bar->addWidget(btnDelete);
    bar->addStretch();
    auto* host = new QWidget(this);
    grid_ = std::make_unique<TVSTGridViewer>(host);
    TVstUtils::InitVst(grid_.get(), false, false);
    grid_->SetFooterHeight(0);
    grid_->vstFooter()->hide();
    grid_->Options().SetSortable(false);
    grid_->SetEditable(true);
    grid_->Columns().Clear();
    for (const TKindColumn& c : logic_.Columns()) {
        TVSTColumn* column = grid_->Columns().Add();
        column->Caption = c.Required ? std::string("*") + c.Caption : c.Caption;
        column->FieldName = c.Prop;
        column->Width = c.Width;
        column->SortType = stNone;
        // A click opens the cell's editor; OnEditing still asks the row.
        column->Editable = c.Editor != kNoEditor;
    }
    grid_->BuildColumns();
    auto* hostLayout = new QVBoxLayout(host);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    hostLayout->addWidget(grid_->Frame());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->addLayout(bar);
    layout->addWidget(host, 1);

    TVSTEvents& events = grid_->Events();
    events.OnGetText = [this](TVSTItem, TVSTItem item, int, int column, std::string& text) {
        text = logic_.CellText(RowOf(item), column);
    };
    // The edited text reaches the row only through the logic's checked end
    // of the edit, never written into the row by the grid itself: a refused
    // value would stay, and a value already in the row would look unchanged
    // to the logic (the birth date a resident card's number gives not taken).
    events.OnNewText = [](TVSTItem, int, const std::string&) {};
    events.OnEditing = [this](TVSTItem item, int column, bool& allowed) {
        allowed = logic_.EditorOf(RowOf(item), column) != kNoEditor;
    };
    events.OnCreateEditor = [this](TVSTItem item, int column, std::unique_ptr<TVSTEditLink>& link) {
        const int row = RowOf(item);
        const uint8_t kind = logic_.EditorOf(row, column);
        if (kind == kNoEditor) return;
        if (kind == kAddressEditor) {
            if (MakeOwnEditor) link = MakeOwnEditor(row, column);
            return;
        }
        auto edit = std::make_unique<TPropertyEditLink>(kind);
        TPropertyEditLink* raw = edit.get();
        edit->SetOnInitComboBox([this, row, column](QWidget* control, TVSTTree*, const QModelIndex&) {
            auto* combo = qobject_cast<QComboBox*>(control);
            if (!combo) return;
            const TZXFJKCChoices choices = logic_.ComboChoices(row, column);
            combo->clear();
            for (const std::string& name : choices.Names) combo->addItem(Q(name));
            combo->setCurrentIndex(choices.Selected);
        });
        edit->SetOnInitSearch([this, row, column](QWidget* control, TVSTTree*, const QModelIndex&) {
            if (auto* box = qobject_cast<TIntelligentSearch*>(control))
                FillSearch(box, logic_.SearchState(row, column),
                           logic_.Columns()[column].Show == TCellShow::Nationality ? TGJDQMgr::kHint : "");
        });
        edit->SetOnEndEdit([this, raw, row, column](QWidget*, TVSTTree*, const QModelIndex&) {
            const std::string text = S(raw->EditedText());
            // After the link is done with its control.
            QMetaObject::invokeMethod(this, [this, row, column, text] {
                logic_.EndEdit(row, column, text);
                grid_->Refresh();
            }, Qt::QueuedConnection);
        });
        link = std::move(edit);
    };
    connect(btnAdd, &QPushButton::clicked, this, [this] { logic_.Add(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { logic_.Delete(FocusedRow()); });
    logic_.OnRowsChanged = [this] { Refresh(); };
}

TfrmZXFJKCGridKindEdit::~TfrmZXFJKCGridKindEdit() { logic_.OnRowsChanged = nullptr; }

int TfrmZXFJKCGridKindEdit::RowOf(IBusinessObject* item) const {
    const auto& rows = logic_.Rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (static_cast<IBusinessObject*>(rows[i]) == item) return int(i);
    return -1;
}

int TfrmZXFJKCGridKindEdit::FocusedRow() const {
    const QModelIndex at = grid_->vstMain()->currentIndex();
    return at.isValid() ? RowOf(grid_->ItemOf(at)) : -1;
}

void TfrmZXFJKCGridKindEdit::Refresh() {
    grid_->BeginUpdate();
    grid_->Items().clear();
    for (IARU_ZXFJKC_SBMXB* row : logic_.Rows()) grid_->Items().push_back(row);
    grid_->LoadData();
    grid_->EndUpdate();
    btnAdd->setEnabled(logic_.AddEnabled());
    btnDelete->setEnabled(logic_.DeleteEnabled());
}

void TfrmZXFJKCGridKindEdit::EndEdits() { grid_->EndEdit(); }

QWidget* TfrmZXFJKCGridKindEdit::FocusTarget() { return grid_->vstMain(); }

// ---- the spouse form ----------------------------------------------------------------------------

TfrmZXFJKCJTCYEdit::TfrmZXFJKCJTCYEdit(TZXFJKCJTCYEditLogic& logic, QWidget* parent)
    : TZXFJKCKindWidget(parent), logic_(logic) {
    setObjectName("Tfrm_ZXFJKCJTCYEdit");
    RBtnHas = new QRadioButton(QStringLiteral("有配偶"), this);
    RBtnNo = new QRadioButton(QStringLiteral("无配偶"), this);
    edtPOXM = new QLineEdit(this);
    cbxPOZZLX = new QComboBox(this);
    edtPOZZHM = new QLineEdit(this);
    cbxPOGJ = new TIntelligentSearch(this);
    lblYZZT = NewLabel(QStringLiteral("待验证"), this);
    edtPOBZ = new QLineEdit(this);
    lblBz = new QLabel(QStringLiteral("<span style='color:#FF0000'>*</span>"), this);
    const std::pair<QWidget*, const char*> names[] = {
        {RBtnHas, "RBtnHas"},     {RBtnNo, "RBtnNo"},   {edtPOXM, "edtPOXM"}, {cbxPOZZLX, "cbxPOZZLX"},
        {edtPOZZHM, "edtPOZZHM"}, {cbxPOGJ, "cbxPOGJ"}, {lblYZZT, "lblYZZT"}, {edtPOBZ, "edtPOBZ"}, {lblBz, "lblBz"}};
    for (const auto& [w, name] : names) {
        w->setObjectName(name);
        w->setFont(KitFont());
    }
    for (QWidget* w : std::initializer_list<QWidget*>{edtPOXM, cbxPOZZLX, edtPOZZHM, cbxPOGJ, edtPOBZ}) {
        w->setFixedWidth(260);
        w->setFixedHeight(30);
    }
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(60, 30, 60, 30);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(16);
    auto* radios = new QHBoxLayout;
    radios->addWidget(RBtnHas);
    radios->addWidget(RBtnNo);
    radios->addStretch();
    int row = 0;
    grid->addWidget(Required(QStringLiteral("配偶情况："), this), row, 0, Qt::AlignRight);
    grid->addLayout(radios, row++, 1);
    const std::pair<const char*, QWidget*> fields[] = {
        {"姓名：", edtPOXM}, {"证件类型：", cbxPOZZLX}, {"证件号码：", edtPOZZHM}, {"国籍(地区)：", cbxPOGJ}};
    for (const auto& [caption, w] : fields) {
        grid->addWidget(Required(QString::fromUtf8(caption), this), row, 0, Qt::AlignRight);
        grid->addWidget(w, row++, 1);
    }
    grid->addWidget(Required(QStringLiteral("身份验证状态："), this), row, 0, Qt::AlignRight);
    grid->addWidget(lblYZZT, row++, 1);
    auto* remark = new QHBoxLayout;
    remark->addStretch();
    remark->addWidget(lblBz);
    remark->addWidget(NewLabel(QStringLiteral("备注："), this));
    grid->addLayout(remark, row, 0);
    grid->addWidget(edtPOBZ, row++, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(row, 1);

    connect(RBtnHas, &QRadioButton::clicked, this, [this] { logic_.HasSpouseClicked(true); });
    connect(RBtnNo, &QRadioButton::clicked, this, [this] { logic_.HasSpouseClicked(false); });
    connect(edtPOXM, &QLineEdit::editingFinished, this, [this] { logic_.NameLeft(S(edtPOXM->text())); });
    connect(edtPOZZHM, &QLineEdit::editingFinished, this, [this] { logic_.IDNumberLeft(S(edtPOZZHM->text())); });
    connect(edtPOBZ, &QLineEdit::editingFinished, this, [this] { logic_.RemarkLeft(S(edtPOBZ->text())); });
    for (QLineEdit* e : {edtPOXM, edtPOZZHM, edtPOBZ})
        connect(e, &QLineEdit::textEdited, this, [this] { logic_.Typed(); });
    connect(cbxPOZZLX, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!filling_) logic_.IDTypeChosen(S(text));
    });
    connect(cbxPOGJ, &TIntelligentSearch::CompleteSelect, this, [this] { logic_.NationalityChosen(S(cbxPOGJ->Text())); });
    logic_.OnFormChanged = [this] { Refresh(); };
}

void TfrmZXFJKCJTCYEdit::Hint(QWidget* field, const std::string& prop) {
    const auto it = logic_.Form().Hints.find(prop);
    field->setToolTip(it == logic_.Form().Hints.end() ? QString() : Q(it->second));
    field->setStyleSheet(it == logic_.Form().Hints.end() ? QString() : QStringLiteral("border: 1px solid #FF0000;"));
}

void TfrmZXFJKCJTCYEdit::Refresh() {
    const TSpouseForm& f = logic_.Form();
    filling_ = true;
    RBtnHas->setChecked(f.HasSpouse);
    RBtnNo->setChecked(!f.HasSpouse);
    RBtnHas->setEnabled(f.RadiosEnabled);
    RBtnNo->setEnabled(f.RadiosEnabled);
    edtPOXM->setText(Q(f.XM));
    cbxPOZZLX->clear();
    for (const std::string& name : f.ZZLXNames) cbxPOZZLX->addItem(Q(name));
    cbxPOZZLX->setCurrentIndex(f.ZZLXName.empty() ? -1 : std::max(0, cbxPOZZLX->findText(Q(f.ZZLXName))));
    edtPOZZHM->setText(Q(f.ZZHM));
    cbxPOGJ->ClearItems();
    for (const std::string& name : f.GJDQChoices) cbxPOGJ->AddItem(Q(name), nullptr);
    cbxPOGJ->SetText(Q(f.GJDQ));
    cbxPOGJ->SetCustomedHintText(QString::fromUtf8(TGJDQMgr::kHint));
    edtPOBZ->setText(Q(f.BZ));
    lblYZZT->setText(Q(f.YZZT));
    lblBz->setVisible(f.RemarkRequired);
    for (QWidget* w : std::initializer_list<QWidget*>{edtPOXM, cbxPOZZLX, edtPOZZHM}) w->setEnabled(f.FieldsEnabled);
    cbxPOGJ->setEnabled(f.GJDQEnabled);
    edtPOBZ->setEnabled(f.RemarkEnabled);
    Hint(edtPOXM, "XM");
    Hint(cbxPOZZLX, "ZZLX");
    Hint(edtPOZZHM, "ZZHM");
    Hint(edtPOBZ, "BZ");
    filling_ = false;
}

TZXFJKCKindWidget* NewZXFJKCKindWidget(const std::string& button, TZXFJKCKindEditLogic* logic, QWidget* parent) {
    if (!logic) return nullptr;
    if (button == "btnPOXX") return new TfrmZXFJKCJTCYEdit(*static_cast<TZXFJKCJTCYEditLogic*>(logic), parent);
    if (button == "btnZNJY")
        return new TfrmZXFJKCGridKindEdit(*static_cast<TZXFJKCGridKindLogic*>(logic), "Tfrm_ZXFJKCZNJYEdit", parent);
    if (button == "btnJXJY") return new TfrmZXFJKCJXJYEdit(*static_cast<TZXFJKCJXJYEditLogic*>(logic), parent);
    if (button == "btnSYLR") return new TfrmZXFJKCSYLREdit(*static_cast<TZXFJKCSYLREditLogic*>(logic), parent);
    if (button == "btnZFDK") return new TfrmZXFJKCZFDKEdit(*static_cast<TZXFJKCZFDKEditLogic*>(logic), parent);
    if (button == "btnZFZJ") {
        auto& rent = *static_cast<TZXFJKCZFZJEditLogic*>(logic);
        auto* page = new TfrmZXFJKCGridKindEdit(rent, "Tfrm_ZXFJKCZFZJEdit", parent);
        page->MakeOwnEditor = [&rent, page](int row, int) -> std::unique_ptr<TVSTEditLink> {
            return std::make_unique<TJZDZPropertyEditLink>(rent.AddressOf(row), [&rent, page, row](const TAddressLevels& names) {
                // After the link is done with its panel.
                QMetaObject::invokeMethod(page, [&rent, page, row, names] {
                    rent.EndAddressEdit(row, names);
                    page->Grid()->Refresh();
                }, Qt::QueuedConnection);
            });
        };
        return page;
    }
    if (button == "btnYYZH")
        return new TfrmZXFJKCGridKindEdit(*static_cast<TZXFJKCGridKindLogic*>(logic), "Tfrm_ZXFJKCYYZHEdit", parent);
    return nullptr;
}

}  // namespace kv
