#include "f_FrmJKJLCXView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_FrmScjyPayListView.h"
#include "f_PayTaxViewKit.h"
#include "f_ScjyPayListLogic.h"
#include "f_ScjyPayTaxReceiptsViewManager.h"
#include "f_VstGridView.h"

namespace kv {
namespace {

TkvXPTrellisDateEdit* NewMonthEdit(QWidget* parent) {
    auto* edit = new TkvXPTrellisDateEdit(parent);
    edit->SetCalendarMode(cmMonths);
    edit->SetDateFmt(QStringLiteral("yyyy.m"));
    edit->SetDisplayText(QStringLiteral("请选择日期"));
    edit->setFixedSize(130, 30);
    return edit;
}

TIntelligentSearch* NewSearchBox(QWidget* parent, const QString& emptyText) {
    auto* box = new TIntelligentSearch(parent);
    box->SetDefaultText(emptyText);
    box->SetShowMaxCount(1000);
    box->setFixedSize(200, 30);
    return box;
}

void ShowPeriod(TkvXPTrellisDateEdit* edit, TPeriodEdit& period) {
    if (period.Edit.Text().empty()) edit->SetText({});
    else edit->SetDate(period.Edit.Date());
    edit->SetCustomedHintText(period.Hint.Text());
    edit->SetCustomedHintType(period.Hint.Type());
}

}  // namespace

TfrmJKJLCXView::TfrmJKJLCXView(QWidget* parent) : Tfrm_CustomedViewer(parent) {
    setObjectName("TfrmJKJLCXView");
    SetModuleCode("frmJKJLCXView");
    setStyleSheet("TfrmJKJLCXView { background: white; }");
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 8, 20, 12);
    layout->setSpacing(0);

    auto* row = new QWidget(this);
    row->setFixedHeight(56);
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    btnExport = NewKitButton(QStringLiteral("导出"), row, true, 72);
    btnExport->setObjectName("btnExport");
    btnWSZMKJ = NewKitButton(QStringLiteral("完税证明开具"), row, false, 110);
    btnWSZMKJ->setObjectName("btnWSZMKJ");
    btnSearch = NewKitButton(QStringLiteral("收折查询条件"), row, false, 110);
    btnSearch->setObjectName("btnSearch");
    btnExport->setEnabled(false);
    btnWSZMKJ->setEnabled(false);
    buttons->addWidget(btnExport);
    buttons->addWidget(btnWSZMKJ);
    buttons->addStretch(1);
    buttons->addWidget(btnSearch);
    layout->addWidget(row);

    pnlSearch = new QWidget(this);
    pnlSearch->setFixedHeight(100);
    auto* search = new QGridLayout(pnlSearch);
    search->setContentsMargins(0, 4, 0, 4);
    search->setHorizontalSpacing(8);
    dtSKSSQQ = NewMonthEdit(pnlSearch);
    dtSKSSQZ = NewMonthEdit(pnlSearch);
    cbbBBLB = new QComboBox(pnlSearch);
    cbbBBLB->setFont(KitFont(14));
    cbbBBLB->setFixedSize(160, 30);
    igsName = NewSearchBox(pnlSearch, QStringLiteral("请输入姓名"));
    igsName->setObjectName("igsName");
    igsZJHM = NewSearchBox(pnlSearch, QStringLiteral("请输入证件号码"));
    igsZJHM->setObjectName("igsZJHM");
    btnQuery = NewKitButton(QStringLiteral("查询"), pnlSearch, true, 72);
    btnClear = NewKitButton(QStringLiteral("重置"), pnlSearch, false, 72);
    btnQuery->setObjectName("btnQuery");
    btnClear->setObjectName("btnClear");
    search->addWidget(NewPayLabel(QStringLiteral("税款所属期："), pnlSearch), 0, 0);
    auto* period = new QHBoxLayout;
    period->addWidget(dtSKSSQQ);
    period->addWidget(NewPayLabel(QStringLiteral("至"), pnlSearch));
    period->addWidget(dtSKSSQZ);
    period->addStretch(1);
    search->addLayout(period, 0, 1);
    search->addWidget(NewPayLabel(QStringLiteral("报表类型："), pnlSearch), 0, 2);
    search->addWidget(cbbBBLB, 0, 3);
    search->addWidget(NewPayLabel(QStringLiteral("姓名："), pnlSearch), 1, 0);
    search->addWidget(igsName, 1, 1);
    search->addWidget(NewPayLabel(QStringLiteral("证件号码："), pnlSearch), 1, 2);
    search->addWidget(igsZJHM, 1, 3);
    auto* queryButtons = new QHBoxLayout;
    queryButtons->addWidget(btnQuery);
    queryButtons->addWidget(btnClear);
    search->addLayout(queryButtons, 1, 4);
    search->setColumnStretch(5, 1);
    layout->addWidget(pnlSearch);

    pnlVST = new QWidget(this);
    layout->addWidget(pnlVST, 1);
    std::vector<TGridColumn> columns{{"", "", 30}};
    for (const TJKJLCXColumn& c : TJKJLCXLogic::Columns())
        columns.push_back({c.Caption, c.Key, c.Width, uint8_t(c.Right ? vaRight : vaLeft)});
    grid_ = NewListGrid(pnlVST, {}, columns);
    grid_->Options().SetShowSelectAll(true);
    grid_->Options().SetSortable(true);
    for (int i = 1; i < grid_->Columns().Count(); ++i) grid_->Columns().GetItem(i)->SortType = stText;
    grid_->Events().OnGetText = [this](TVSTItem, TVSTItem row, int, int column, std::string& text) {
        text = column == 0 ? std::string() : logic_.CellText(RowOf(row), column - 1);
    };
    grid_->Events().OnSort = [this](TVSTColumn* column, bool ascending) {
        const auto cols = TJKJLCXLogic::Columns();
        for (size_t i = 0; i < cols.size(); ++i)
            if (column->FieldName == cols[i].Key) logic_.Sort(int(i), ascending);
        ShowVSTGrid();
    };
    QWidget* viewport = grid_->vstMain()->viewport();
    viewport->setMouseTracking(true);
    viewport->installEventFilter(this);

    tmrLoadData.setSingleShot(true);
    tmrLoadData.setInterval(10);
    connect(&tmrLoadData, &QTimer::timeout, this, &TfrmJKJLCXView::tmrLoadDataTimer);
    connect(btnQuery, &QPushButton::clicked, this, [this] { Guarded("btnQueryClick", [this] { btnQueryClick(); }); });
    connect(btnClear, &QPushButton::clicked, this, [this] { Guarded("btnClearClick", [this] { InitSearchCondition(); }); });
    connect(btnSearch, &QPushButton::clicked, this, [this] {
        const bool show = !pnlSearch->isVisible();
        pnlSearch->setVisible(show);
        btnSearch->setText(show ? QStringLiteral("收折查询条件") : QStringLiteral("展开查询条件"));
    });
    connect(btnExport, &QPushButton::clicked, this, [this] { Guarded("btnExportClick", [this] { logic_.Export(); }); });
    connect(btnWSZMKJ, &QPushButton::clicked, this,
            [this] { Guarded("btnWSZMKJClick", [this] { logic_.OpenCertificates(TickedRows()); }); });
    connect(igsName, &TIntelligentSearch::CompleteSelect, this, &TfrmJKJLCXView::OnCompleteSelect);
    connect(igsZJHM, &TIntelligentSearch::CompleteSelect, this, &TfrmJKJLCXView::OnCompleteSelect);
}

TfrmJKJLCXView::~TfrmJKJLCXView() {
    HideIDNumberHint();
    // The grid's viewport still sends its last events while it goes.
    if (grid_) grid_->vstMain()->viewport()->removeEventFilter(this);
    grid_.reset();
}

void TfrmJKJLCXView::FormShow() {
    Tfrm_CustomedViewer::FormShow();
    InitSearchCondition();
}

void TfrmJKJLCXView::Guarded(const char* name, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        LogError(std::string("[") + name + "]" + e.what());
    }
}

void TfrmJKJLCXView::InitSearchCondition() {
    cbbBBLB->clear();
    for (const TReportTypeChoice& c : ReportTypeChoices()) cbbBBLB->addItem(QString::fromUtf8(c.Text), c.BBLB);
    logic_.InitSearchCondition();
    cbbBBLB->setCurrentIndex(logic_.ReportType);
    ShowPeriod(dtSKSSQQ, logic_.From);
    ShowPeriod(dtSKSSQZ, logic_.To);
    for (auto [box, entries] : {std::pair{igsName, &logic_.NameEntries()}, std::pair{igsZJHM, &logic_.NumberEntries()}}) {
        box->ClearItems();
        box->SetText({});
        for (const TPersonEntry& e : *entries) box->AddItemWithKey(e.Text, e.Key, e.Person.get());
    }
}

void TfrmJKJLCXView::OnCompleteSelect(void* data) {
    Guarded("OnCompleteSelect", [this, data] {
        auto* person = static_cast<INsrItem*>(data);
        logic_.CompleteSelect(person);
        if (!person) return;
        igsName->SetText(Q(person->GetXM()));
        igsZJHM->SetText(Q(person->GetZZHM()));
    });
}

void TfrmJKJLCXView::btnQueryClick() {
    logic_.From.Edit = dtSKSSQQ->Logic();
    logic_.To.Edit = dtSKSSQZ->Logic();
    logic_.ReportType = std::max(0, cbbBBLB->currentIndex());
    const bool passed = logic_.CheckQuery();
    ShowPeriod(dtSKSSQQ, logic_.From);
    ShowPeriod(dtSKSSQZ, logic_.To);
    if (passed) tmrLoadData.start();
}

void TfrmJKJLCXView::FireLoad() {
    if (!tmrLoadData.isActive()) return;
    tmrLoadData.stop();
    tmrLoadDataTimer();
}

void TfrmJKJLCXView::tmrLoadDataTimer() {
    tmrLoadData.stop();
    Guarded("tmrLoadDataTimer", [this] {
        logic_.Load();
        btnExport->setEnabled(logic_.ButtonsEnabled());
        btnWSZMKJ->setEnabled(logic_.ButtonsEnabled());
        ShowVSTGrid();
    });
}

void TfrmJKJLCXView::ShowVSTGrid() {
    std::vector<IBusinessObject*> rows;
    rows.reserve(size_t(logic_.Count()));
    rows_.clear();
    for (int i = 0; i < logic_.Count(); ++i) {
        IBusinessObject* item = logic_.Row(i).get();
        rows.push_back(item);
        rows_.emplace(item, i);
    }
    ShowRows(*grid_, rows);
    FitColumns();
}

void TfrmJKJLCXView::resizeEvent(QResizeEvent* event) {
    Tfrm_CustomedViewer::resizeEvent(event);
    // Once the grid inside has taken its new size.
    QMetaObject::invokeMethod(this, [this] { FitColumns(); }, Qt::QueuedConnection);
}

// The columns within the grid's width where their texts allow; what still
// does not fit scrolls.
void TfrmJKJLCXView::FitColumns() {
    if (!grid_) return;
    std::vector<int> widths;
    for (const TJKJLCXColumn& c : TJKJLCXLogic::Columns()) widths.push_back(c.Width);
    FitGridColumns(*grid_, widths, std::vector<int>(widths.size(), 0));
}

int TfrmJKJLCXView::RowOf(IBusinessObject* item) const {
    const auto it = rows_.find(item);
    return it == rows_.end() ? -1 : it->second;
}

std::vector<int> TfrmJKJLCXView::TickedRows() {
    std::vector<int> rows;
    for (TVSTItem item : grid_->GetCheckedItems())
        if (const int row = RowOf(item); row >= 0) rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool TfrmJKJLCXView::eventFilter(QObject* watched, QEvent* event) {
    if (grid_ && watched == grid_->vstMain()->viewport()) {
        if (event->type() == QEvent::MouseMove) ShowIDNumberHint(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::Leave) HideIDNumberHint();
    }
    return Tfrm_CustomedViewer::eventFilter(watched, event);
}

void TfrmJKJLCXView::ShowIDNumberHint(const QPoint& at) {
    QTreeView* tree = grid_->vstMain();
    const QModelIndex index = tree->indexAt(at);
    const int row = index.isValid() ? RowOf(grid_->ItemOf(index)) : -1;
    const std::string text = row < 0 ? std::string() : logic_.IdNumberHint(row, index.column() - 1);
    if (text.empty()) {
        HideIDNumberHint();
        return;
    }
    const QRect cell = tree->visualRect(index);
    if (hint_ && cell == hintRect_) return;
    HideIDNumberHint();
    hintRect_ = cell;
    hint_ = new TControlMsgHint(this);
    const QPoint topLeft = tree->viewport()->mapToGlobal(cell.topLeft());
    hint_->ShowHintAt(QRect(topLeft + QPoint(0, cell.height() - 8), cell.size()), Q(text), 0, adDefault);
}

void TfrmJKJLCXView::HideIDNumberHint() {
    if (hint_) hint_->deleteLater();
    hint_ = nullptr;
    hintRect_ = QRect();
}

namespace {
const bool kRegistered = (ScjyPayViews().Register("ShowLSCX", [] { return new TfrmJKJLCXView; }), true);
}  // namespace

}  // namespace kv
