#include "f_frmDeclareConfirmation.h"

#include <QFontMetrics>
#include <algorithm>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_DialogInputs.h"
#include "f_KitFont.h"
#include "f_QtText.h"
#include "f_UIIntf.h"
#include "f_VSTPublic.h"
#include "f_VstGridModel.h"
#include "f_VstGridView.h"

namespace kv {
namespace {

constexpr const char* kTip =
    "以下存在异议申诉属实，但仍需为其办理扣缴申报的纳税人，扣缴单位需发起确认邀请，并通知纳税人在PellqorAPP或"
    "MarqueneWEB确认      后方可办理。";
constexpr const char* kBlank = "      ";


// A grid row stands for a record of the notice manager.
class TConfirmationRow : public TBusinessObject {};

IPtr<IProgressView> HostProgress() {
    IPtr<IUIService> ui = GetUIService();
    return ui ? ui->GetProgressView() : nullptr;
}

}  // namespace

TfrmDeclareConfirmation::TfrmDeclareConfirmation(IPtr<INoticeManager> notices, QWidget* parent)
    : TKitDialog(parent), logic_(std::move(notices)) {
    setObjectName("TfrmDeclareConfirmation");
    SetTitle(QStringLiteral("扣缴申报确认"));
    resize(860, 560);
    QWidget* client = ClientArea();
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(20, 10, 20, 10);
    layout->setSpacing(10);
    pnlTip = new QWidget(client);
    pnlTip->setFixedHeight(40);
    lblWXTS = new QLabel(QString::fromUtf8(kTip), pnlTip);
    lblWXTS->setFont(KitFont(12));
    lblWXTS->setWordWrap(true);
    lblWXTS->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblWXTS->setGeometry(0, 0, 820, 40);
    lblTY = new QLabel(QStringLiteral("同意"), pnlTip);
    lblTY->setFont(KitFont(12));
    lblTY->setStyleSheet("color: #FF0000;");
    layout->addWidget(pnlTip);
    auto* search = new QHBoxLayout;
    search->setSpacing(8);
    const auto label = [client, search](const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), client);
        l->setFont(KitFont());
        search->addWidget(l);
    };
    label("状态：");
    cbxYQQRZT = new QComboBox(client);
    cbxYQQRZT->setFixedSize(110, 30);
    for (const std::string& s : TDeclareConfirmationLogic::States()) cbxYQQRZT->addItem(Q(s));
    search->addWidget(cbxYQQRZT);
    label("姓名：");
    edtEdtXM = NewDialogSearch(client, QStringLiteral("请输入姓名"));
    edtEdtXM->setFixedSize(160, 30);
    search->addWidget(edtEdtXM);
    label("证件号码：");
    edtEdtZZHM = NewDialogSearch(client, QStringLiteral("请输入证件号码"));
    edtEdtZZHM->setFixedSize(170, 30);
    search->addWidget(edtEdtZZHM);
    search->addStretch(1);
    btnSearch = NewKitButton(QStringLiteral("查询"), client, true, 72);
    btn6 = NewKitButton(QStringLiteral("重置"), client, false, 72);
    search->addWidget(btnSearch);
    search->addWidget(btn6);
    layout->addLayout(search);
    // The grid fills a panel of its own.
    auto* pnlVST = new QWidget(client);
    layout->addWidget(pnlVST, 1);
    grid_ = std::make_unique<TVSTGridViewer>(pnlVST);
    TVstUtils::InitVst(grid_.get(), true, false);
    grid_->vstFooter()->hide();
    grid_->SetFooterHeight(0);
    const std::pair<const char*, int> columns[] = {{"", 30},          {"姓名", 100},       {"证件类型", 190},
                                                   {"证件号码", 210}, {"国籍(地区)", 130}, {"状态", 100}};
    for (const auto& [caption, width] : columns) {
        TVSTColumn* c = grid_->Columns().Add();
        c->Caption = caption;
        c->Width = width;
        if (!*caption) c->Fixed = true;
        if (std::string(caption) == "状态") c->Alignment = vaRight;
    }
    grid_->BuildColumns();
    grid_->Events().OnGetText = [this](TVSTItem, TVSTItem row, int, int column, std::string& text) {
        text = column == 0 ? std::string() : TDeclareConfirmationLogic::CellText(RecordOf(row), column - 1);
    };
    auto* gridLayout = new QVBoxLayout(pnlVST);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(grid_->Frame());
    btnSend = NewKitButton(QStringLiteral("发起确认邀请"), pnl_Bottom, true, 120);
    btnSend->move(720, 12);
    tmrInit = new QTimer(this);
    tmrInit->setInterval(10);
    tmrInit->setSingleShot(true);
    logic_.OnListChanged = [this] { ShowList(); };
    connect(tmrInit, &QTimer::timeout, this, &TfrmDeclareConfirmation::tmrInitTimer);
    for (TIntelligentSearch* box : {edtEdtXM, edtEdtZZHM})
        connect(box, &TIntelligentSearch::CompleteSelect, this, [this](void* data) {
            logic_.ChooseEntry(static_cast<IDeclareConfirmationItem*>(data));
            edtEdtXM->SetText(Q(logic_.Name));
            edtEdtZZHM->SetText(Q(logic_.Number));
        });
    connect(btnSearch, &QPushButton::clicked, this, [this] {
        TakeInputs();
        logic_.RefreshList(true);
    });
    connect(btn6, &QPushButton::clicked, this, [this] {
        logic_.Reset();
        edtEdtXM->SetText({}), edtEdtZZHM->SetText({});
        cbxYQQRZT->setCurrentIndex(0);
    });
    connect(btnSend, &QPushButton::clicked, this, &TfrmDeclareConfirmation::btnSendClick);
    PlaceAgreeLabel();
}

TfrmDeclareConfirmation::~TfrmDeclareConfirmation() = default;

IDeclareConfirmationItem* TfrmDeclareConfirmation::RecordOf(TVSTItem row) const {
    const auto it = records_.find(row);
    return it == records_.end() ? nullptr : it->second.get();
}

void TfrmDeclareConfirmation::showEvent(QShowEvent* e) {
    TKitDialog::showEvent(e);
    if (shown_) return;
    shown_ = true;
    tmrInit->start();
}

void TfrmDeclareConfirmation::resizeEvent(QResizeEvent* e) {
    TKitDialog::resizeEvent(e);
    PlaceAgreeLabel();
}

// The red word stands on the blank run of the tip, wherever the run wraps to.
void TfrmDeclareConfirmation::PlaceAgreeLabel() {
    const QFontMetrics m(lblWXTS->font());
    const QString text = QString::fromUtf8(kTip);
    const QString before = text.left(text.indexOf(QString::fromUtf8(kBlank)));
    const int width = lblWXTS->width();
    int x = m.horizontalAdvance(before), line = 0;
    // The label wraps at characters here (no spaces before the run).
    while (x > width && width > 0) x -= width, ++line;
    lblTY->setGeometry(x + (m.horizontalAdvance(QString::fromUtf8(kBlank)) - m.horizontalAdvance("同意")) / 2,
                       line * m.lineSpacing(), m.horizontalAdvance("同意") + 2, m.lineSpacing());
}

void TfrmDeclareConfirmation::tmrInitTimer() {
    try {
        logic_.LoadData(HostProgress().get());
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmDeclaraConfirmation.tmrInitTimer]") + e.what());
    }
}

void TfrmDeclareConfirmation::TakeInputs() {
    logic_.State = cbxYQQRZT->currentText().toStdString();
    logic_.Name = DialogSearchText(edtEdtXM);
    logic_.Number = DialogSearchText(edtEdtZZHM);
}

void TfrmDeclareConfirmation::ShowList() {
    grid_->BeginUpdate();
    grid_->Items().clear();
    rows_.clear(), records_.clear();
    for (int i = 0; i < logic_.Count(); ++i) {
        rows_.push_back(IPtr<IBusinessObject>::Adopt(new TConfirmationRow));
        records_[rows_.back().get()] = logic_.Row(i);
        grid_->Items().push_back(rows_.back().get());
    }
    grid_->LoadData();
    grid_->EndUpdate();
    edtEdtXM->ClearItems(), edtEdtZZHM->ClearItems();
    for (const TConfirmationEntry& e : logic_.NameEntries()) edtEdtXM->AddItemWithKey(e.Text, e.Key, e.Item);
    for (const TConfirmationEntry& e : logic_.NumberEntries()) edtEdtZZHM->AddItemWithKey(e.Text, e.Key, e.Item);
    QSignalBlocker quiet(cbxYQQRZT);
    cbxYQQRZT->setCurrentText(Q(logic_.State));
    btnSend->setEnabled(logic_.SendEnabled());
}

std::vector<IDeclareConfirmationItem*> TfrmDeclareConfirmation::ShownRows() const {
    std::vector<IDeclareConfirmationItem*> out;
    for (TVSTItem row : grid_->Items()) out.push_back(RecordOf(row));
    return out;
}

void TfrmDeclareConfirmation::CheckRows(const std::vector<IDeclareConfirmationItem*>& records) {
    TVSTGridModel* model = grid_->Model();
    for (int r = 0; r < int(grid_->Items().size()); ++r) {
        IDeclareConfirmationItem* item = RecordOf(grid_->Items()[size_t(r)]);
        const bool on = std::find(records.begin(), records.end(), item) != records.end();
        model->setData(model->index(r, 0), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
}

void TfrmDeclareConfirmation::btnSendClick() {
    std::vector<IDeclareConfirmationItem*> selected;
    for (TVSTItem row : grid_->GetCheckedItems()) selected.push_back(RecordOf(row));
    logic_.Send(selected, HostProgress().get());
}

bool ShowDeclareConfirmation(QWidget* owner) {
    TLogScope trace("ShowDeclareConfirmation");
    try {
        TfrmDeclareConfirmation dialog(GetNoticeManager(), owner);
        dialog.ShowModal();
    } catch (const std::exception& e) {
        IPtr<IUIService> ui = GetUIService();
        if (ui) ui->ShowInfo(e.what());
        LogError(std::string("[ShowDeclareConfirmation]") + e.what());
    }
    return false;
}

}  // namespace kv
