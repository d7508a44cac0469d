#include "f_FrmScjyPayListView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_FrmPayTaxOrderView.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_PayTaxViewKit.h"
#include "f_VstGridView.h"

namespace kv {
namespace {

constexpr int kButtonRowHeight = 56;
constexpr int kSearchHeight = 120;

TkvXPTrellisDateEdit* NewMonthEdit(QWidget* parent) {
    auto* edit = new TkvXPTrellisDateEdit(parent);
    edit->SetCalendarMode(cmMonths);
    edit->SetDateFmt(QStringLiteral("yyyy.m"));
    edit->SetDisplayText(QStringLiteral("请选择日期"));
    edit->setFixedSize(130, 30);
    return edit;
}

QLineEdit* NewSearchEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(40);
    edit->setFont(KitFont(14));
    edit->setFixedSize(160, 30);
    return edit;
}

void ApplyHint(TkvXPTrellisDateEdit* edit, const TPeriodEdit& period) {
    edit->SetCustomedHintText(period.Hint.Text());
    edit->SetCustomedHintType(period.Hint.Type());
}

void ShowPeriod(TkvXPTrellisDateEdit* edit, TPeriodEdit& period) {
    if (period.Edit.Text().empty()) edit->SetText({});
    else edit->SetDate(period.Edit.Date());
    ApplyHint(edit, period);
}

}  // namespace

TfrmScjyPayListView::TfrmScjyPayListView(std::unique_ptr<TScjyPayListLogic> logic, const QString& payCaption,
                                         QWidget* parent)
    : Tfrm_CustomedViewer(parent), logic_(std::move(logic)) {
    setStyleSheet("TfrmScjyPayListView { background: white; }");
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 8, 20, 12);
    layout->setSpacing(0);

    pnlTop = new QWidget(this);
    auto* top = new QVBoxLayout(pnlTop);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    auto* row = new QWidget(pnlTop);
    row->setFixedHeight(kButtonRowHeight);
    buttonRow = new QHBoxLayout(row);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    btnPay = NewKitButton(payCaption, row, true, 100);
    btnPay->setObjectName("btnPay");
    btnOrde = NewKitButton(QStringLiteral("订单管理"), row, false, 100);
    btnOrde->setObjectName("btnOrde");
    btnSearch = NewKitButton(QStringLiteral("展开查询条件"), row, false, 110);
    btnSearch->setObjectName("btnSearch");
    btnSearch->setCheckable(true);
    buttonRow->addWidget(btnPay);
    buttonRow->addWidget(btnOrde);
    buttonRow->addStretch(1);
    buttonRow->addWidget(btnSearch);
    top->addWidget(row);

    pnlSearch = new QWidget(pnlTop);
    pnlSearch->setFixedHeight(kSearchHeight - 20);
    auto* search = new QGridLayout(pnlSearch);
    search->setContentsMargins(0, 4, 0, 4);
    search->setHorizontalSpacing(8);
    cbbBBLB = new QComboBox(pnlSearch);
    cbbBBLB->setFont(KitFont(14));
    cbbBBLB->setFixedSize(160, 30);
    edtEdtXM = NewSearchEdit(pnlSearch);
    edtEdtZZHM = NewSearchEdit(pnlSearch);
    dtSKSSQQ = NewMonthEdit(pnlSearch);
    dtSKSSQZ = NewMonthEdit(pnlSearch);
    btnQuery = NewKitButton(QStringLiteral("查询"), pnlSearch, true, 72);
    btnClear = NewKitButton(QStringLiteral("重置"), pnlSearch, false, 72);
    search->addWidget(NewPayLabel(QStringLiteral("报表类型："), pnlSearch), 0, 0);
    search->addWidget(cbbBBLB, 0, 1);
    search->addWidget(NewPayLabel(QStringLiteral("姓名："), pnlSearch), 0, 2);
    search->addWidget(edtEdtXM, 0, 3);
    search->addWidget(NewPayLabel(QStringLiteral("证件号码："), pnlSearch), 0, 4);
    search->addWidget(edtEdtZZHM, 0, 5);
    search->addWidget(NewPayLabel(QStringLiteral("税款所属期："), pnlSearch), 1, 0);
    auto* period = new QHBoxLayout;
    period->addWidget(dtSKSSQQ);
    period->addWidget(NewPayLabel(QStringLiteral("至"), pnlSearch));
    period->addWidget(dtSKSSQZ);
    period->addStretch(1);
    search->addLayout(period, 1, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnQuery);
    buttons->addWidget(btnClear);
    search->addLayout(buttons, 1, 4, 1, 2);
    search->setColumnStretch(6, 1);
    pnlSearch->hide();
    top->addWidget(pnlSearch);
    layout->addWidget(pnlTop);

    pnlVST = new QWidget(this);
    layout->addWidget(pnlVST, 1);
    std::vector<TGridColumn> columns{{"", "", 30}};
    for (const TScjyPayColumn& c : logic_->Columns())
        columns.push_back({c.Caption, c.Key, c.Width, uint8_t(c.Right ? vaRight : vaLeft)});
    grid_ = NewListGrid(pnlVST, {}, columns);
    grid_->Options().SetShowSelectAll(true);
    // A long text narrowed to fit keeps its start and its end.
    grid_->vstMain()->setTextElideMode(Qt::ElideMiddle);
    grid_->Events().OnGetText = [this](TVSTItem, TVSTItem row, int, int column, std::string& text) {
        text = column == 0 ? std::string() : logic_->CellText(RowOf(row), column - 1);
    };

    tmrLoadData.setSingleShot(true);
    tmrLoadData.setInterval(10);
    connect(&tmrLoadData, &QTimer::timeout, this, &TfrmScjyPayListView::tmrLoadDataTimer);
    connect(btnPay, &QPushButton::clicked, this, [this] { Guarded("btnTaxPayClick", [this] { PayClick(); }); });
    connect(btnOrde, &QPushButton::clicked, this, [this] { Guarded("btnOrdeClick", [this] { btnOrdeClick(); }); });
    connect(btnSearch, &QPushButton::clicked, this, [this] { Guarded("btnSearchClick", [this] { btnSearchClick(); }); });
    connect(btnQuery, &QPushButton::clicked, this, [this] { StartLoad(); });
    connect(btnClear, &QPushButton::clicked, this, [this] { Guarded("btnClearClick", [this] { InitSearchCondition(); }); });
}

TfrmScjyPayListView::~TfrmScjyPayListView() = default;

void TfrmScjyPayListView::FormShow() {
    Tfrm_CustomedViewer::FormShow();
    InitSearchCondition();
    StartLoad();
}

void TfrmScjyPayListView::FireLoad() {
    if (!tmrLoadData.isActive()) return;
    tmrLoadData.stop();
    tmrLoadDataTimer();
}

void TfrmScjyPayListView::Guarded(const char* name, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        LogError(std::string("[") + name + "]" + e.what());
    }
}

void TfrmScjyPayListView::InitSearchCondition() {
    cbbBBLB->clear();
    for (const TReportTypeChoice& c : ReportTypeChoices()) cbbBBLB->addItem(QString::fromUtf8(c.Text), c.BBLB);
    logic_->InitSearchCondition();
    cbbBBLB->setCurrentIndex(logic_->ReportType);
    edtEdtXM->clear();
    edtEdtZZHM->clear();
    ShowPeriod(dtSKSSQQ, logic_->From);
    ShowPeriod(dtSKSSQZ, logic_->To);
}

void TfrmScjyPayListView::TakeConditions() {
    logic_->ReportType = std::max(0, cbbBBLB->currentIndex());
    logic_->XM = edtEdtXM->text().toStdString();
    logic_->ZZHM = edtEdtZZHM->text().toStdString();
    logic_->From.Edit = dtSKSSQQ->Logic();
    logic_->To.Edit = dtSKSSQZ->Logic();
}

void TfrmScjyPayListView::ShowHints() {
    ApplyHint(dtSKSSQQ, logic_->From);
    ApplyHint(dtSKSSQZ, logic_->To);
}

void TfrmScjyPayListView::tmrLoadDataTimer() {
    tmrLoadData.stop();
    Guarded("tmrLoadDataTimer", [this] {
        TakeConditions();
        rows_.clear();
        ShowRows(*grid_, {});
        const bool loaded = logic_->Reload();
        ShowHints();
        if (loaded) ShowVSTGrid();
    });
}

void TfrmScjyPayListView::ShowVSTGrid() {
    std::vector<IBusinessObject*> rows;
    rows.reserve(size_t(logic_->Count()));
    rows_.clear();
    ISCJYTaxPayItems* items = logic_->Items();
    for (int i = 0; i < logic_->Count(); ++i) {
        IBusinessObject* item = items->GetItems(i).get();
        rows.push_back(item);
        rows_.emplace(item, i);
    }
    ShowRows(*grid_, rows);
    FitColumns();
}

void TfrmScjyPayListView::resizeEvent(QResizeEvent* event) {
    Tfrm_CustomedViewer::resizeEvent(event);
    // Once the grid inside has taken its new size.
    QMetaObject::invokeMethod(this, [this] { FitColumns(); }, Qt::QueuedConnection);
}

void TfrmScjyPayListView::FitColumns() {
    if (!grid_) return;
    std::vector<int> widths, floors;
    for (const TScjyPayColumn& c : logic_->Columns()) {
        widths.push_back(c.Width);
        floors.push_back(c.Floor);
    }
    FitGridColumns(*grid_, widths, floors);
}

void FitGridColumns(TVSTGridViewer& grid, const std::vector<int>& widths, const std::vector<int>& floors) {
    QHeaderView* h = grid.vstMain()->header();
    const int room = grid.vstMain()->viewport()->width();
    if (room <= 0 || h->count() != int(widths.size()) + 1 || floors.size() != widths.size()) return;
    // What the texts need: the columns fitted from nothing (the check-box
    // column stays as it is).
    for (size_t i = 0; i < widths.size(); ++i) h->resizeSection(int(i) + 1, 0);
    grid.FitColumnsToTexts();
    std::vector<int> wanted{h->sectionSize(0)}, texts{h->sectionSize(0)}, least{h->sectionSize(0)};
    for (size_t i = 0; i < widths.size(); ++i) {
        const int text = h->sectionSize(int(i) + 1);
        wanted.push_back(std::max(widths[i], text));
        texts.push_back(text);
        least.push_back(floors[i] > 0 ? std::min(floors[i], text) : text);
    }
    const std::vector<int> fitted = FitColumnWidths(wanted, texts, least, room);
    for (size_t i = 1; i < fitted.size(); ++i) h->resizeSection(int(i), fitted[i]);
}

void TfrmScjyPayListView::AddTipsPanel(std::initializer_list<std::initializer_list<TTipPart>> lines) {
    auto* tips = new QWidget(this);
    tips->setObjectName("pnlTips");
    auto* column = new QVBoxLayout(tips);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(4);
    column->addWidget(NewPayLabel(QStringLiteral("温馨提示："), tips, 13, true));
    for (const auto& line : lines) {
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        for (const TTipPart& part : line) {
            QLabel* label = NewPayLabel(QString::fromUtf8(part.Text), tips, 13);
            label->setStyleSheet(part.Red ? "color: #F04134;" : "color: #666666;");
            row->addWidget(label);
        }
        row->addStretch(1);
        column->addLayout(row);
    }
    static_cast<QVBoxLayout*>(layout())->addWidget(tips);
}

int TfrmScjyPayListView::RowOf(IBusinessObject* item) const {
    const auto it = rows_.find(item);
    return it == rows_.end() ? -1 : it->second;
}

std::vector<int> TfrmScjyPayListView::TickedRows() {
    std::vector<int> rows;
    for (TVSTItem item : grid_->GetCheckedItems())
        if (const int row = RowOf(item); row >= 0) rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TfrmScjyPayListView::btnSearchClick() {
    const bool show = !pnlSearch->isVisible();
    pnlSearch->setVisible(show);
    btnSearch->setChecked(show);
    btnSearch->setText(show ? QStringLiteral("收折查询条件") : QStringLiteral("展开查询条件"));
}

void TfrmScjyPayListView::btnOrdeClick() {
    if (ShowPayTaxOrderView()) StartLoad();
}

}  // namespace kv
