#include "f_FrmFJMListBase.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <tuple>

#include "f_FJMViewManager.h"
#include "f_FrmFJMEditBase.h"
#include "f_FrmFJMImportConfig.h"
#include "f_FrmColumnSet.h"
#include "f_FrmEditCol.h"
#include "f_FrmFJMViewErrorTaxItemList.h"
#include "f_FrmShowExcelContent.h"
#include "f_VSTPublic.h"
#include "f_VstGridView.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_ViewGridKit.h"

namespace kv {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The list of a function code, embedded by the host.
TWindowHandle ShowList(const TFJMListKind& kind, QWidget* caller) {
    TLogScope trace(kind.Form + ".Show");
    try {
        auto* view = new TfrmFJMListBase(kind, caller);
        if (!view->Load()) {
            delete view;
            return -1;
        }
        return HandleOf(view);
    } catch (const std::exception& e) {
        LogError("[" + kind.Form + ".Show]:" + e.what());
        return -1;
    }
}

const bool kRegistered = [] {
    for (const TFJMListKind& kind : FJMListKinds())
        RegisterFJMEntryRoutine("Show" + kind.Kind + "List",
                                [&kind](QWidget* caller, const std::string&) { return ShowList(kind, caller); });
    return true;
}();

}  // namespace

TfrmFJMListBase::TfrmFJMListBase(const TFJMListKind& kind, QWidget* caller)
    : logic_(*this, kind), caller_(caller) {
    setObjectName("TfrmFJMListBase");
    SetModuleCode(kind.Form);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(8);
    layout->addWidget(NewViewHead(this, QString(), lblSDYF));
    lblBBInfo = findChild<QLabel*>("lblBBInfo");
    lblTotals = new QLabel(this);
    lblTotals->setObjectName("pnlRight");
    lblTotals->setFont(KitFont(13, true));
    layout->addWidget(lblTotals);
    auto* pnl_Operater = new QWidget(this);
    pnl_Operater->setObjectName("pnl_Operater");
    auto* ops = new QHBoxLayout(pnl_Operater);
    ops->setContentsMargins(0, 0, 0, 0);
    btnBack = NewKitButton(QStringLiteral("返回"), pnl_Operater);
    btn_Add = NewKitButton(QStringLiteral("添加"), pnl_Operater, true);
    pc_Import = NewKitButton(QStringLiteral("导入"), pnl_Operater);
    pc_Export = NewKitButton(QStringLiteral("导出"), pnl_Operater);
    btn_Find = NewKitButton(QStringLiteral("展开查询条件"), pnl_Operater, false, 120);
    btn_Find->setCheckable(true);
    pc_Advance = NewKitButton(QStringLiteral("更多操作"), pnl_Operater);
    for (auto [b, name] : {std::pair{btnBack, "btnBack"}, {btn_Add, "btn_Add"}, {pc_Import, "pc_Import"},
                           {pc_Export, "pc_Export"}, {btn_Find, "btn_Find"}, {pc_Advance, "pc_Advance"}})
        b->setObjectName(name);
    for (QPushButton* b : {btnBack, btn_Add, pc_Import}) ops->addWidget(b);
    ops->addStretch(1);
    for (QPushButton* b : {pc_Export, btn_Find, pc_Advance}) ops->addWidget(b);
    layout->addWidget(pnl_Operater);
    BuildMenus(pnl_Operater);
    BuildSearch();
    layout->addWidget(pnlSearchPanel);
    connect(btnBack, &QPushButton::clicked, this, &QWidget::close);
    connect(btn_Add, &QPushButton::clicked, this, [this] { logic_.Add(), ShowAll(); });
    connect(btn_Find, &QPushButton::clicked, this, [this] {
        logic_.ToggleSearch();
        ShowAll();
    });

    grid = NewViewGrid(this, "vstGrid", nullptr, nullptr, 0, this);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    connect(grid, &QTreeView::doubleClicked, this, [this](const QModelIndex& at) {
        grid->setCurrentIndex(at);
        DoModify();
        ShowAll();
    });
    layout->addWidget(grid, 1);
    // The footer: one line of sums under the grid's columns.
    footer = NewViewGrid(this, "vstFooter", nullptr, nullptr, 0, this);
    footer->setHeaderHidden(true);
    footer->setFixedHeight(30);
    footer->setFocusPolicy(Qt::NoFocus);
    footer->setSelectionMode(QAbstractItemView::NoSelection);
    footer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    footer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(grid->header(), &QHeaderView::sectionResized, footer,
            [this](int section, int, int size) { footer->setColumnWidth(section, size); });
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, footer->horizontalScrollBar(), &QScrollBar::setValue);
    layout->addWidget(footer);

    auto* paging = new QHBoxLayout;
    btnPagePrev = NewKitButton(QStringLiteral("上一页"), this);
    btnPageNext = NewKitButton(QStringLiteral("下一页"), this);
    lblPageInfo = new QLabel("0/0", this);
    lblPageRecCount = new QLabel(QStringLiteral("共0条记录"), this);
    edtPageNum = new QLineEdit(this);
    edtPageNum->setObjectName("edtPageNum");
    edtPageNum->setAlignment(Qt::AlignCenter);
    edtPageNum->setFixedWidth(70);
    edtPageNum->setValidator(new QIntValidator(1, 99999, edtPageNum));
    paging->addStretch(1);
    paging->addWidget(btnPagePrev);
    paging->addWidget(lblPageInfo);
    paging->addWidget(btnPageNext);
    paging->addWidget(lblPageRecCount);
    paging->addWidget(new QLabel(QStringLiteral("  每页显示条数"), this));
    paging->addWidget(edtPageNum);
    layout->addLayout(paging);
    connect(btnPagePrev, &QPushButton::clicked, this, [this] { logic_.PrevPage(); });
    connect(btnPageNext, &QPushButton::clicked, this, [this] { logic_.NextPage(); });
    connect(edtPageNum, &QLineEdit::editingFinished, this, [this] { logic_.SetPageSize(edtPageNum->text().toStdString()); });
    connect(grid->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        static bool ascending = false;
        if (section < int(logic_.Columns().size())) logic_.Sort(logic_.Columns()[size_t(section)].Prop, ascending = !ascending);
    });
}

void TfrmFJMListBase::BuildMenus(QWidget* parent) {
    static const struct {
        const char *Button, *Caption, *Name;
    } kEntries[] = {{"pc_Import", "导入数据", "M_ImportFile"},     {"pc_Import", "模板下载", "M_ModuleDownload"},
                    {"pc_Export", "导出当页", "M_ExportCurPage"},  {"pc_Export", "导出全部", "M_ExportAll"},
                    {"pc_Advance", "修改", "M_Modify"},            {"pc_Advance", "删除", "M_Del"},
                    {"pc_Advance", "自定义显示列", "M_DefCol"},    {"pc_Advance", "批量修改", "M_EditCol"},
                    {"pc_Advance", "整月数据清除", "M_MonthDelete"}};
    for (QPushButton* b : {pc_Import, pc_Export, pc_Advance}) b->setMenu(new QMenu(b));
    for (const auto& e : kEntries) {
        auto* button = parent->findChild<QPushButton*>(e.Button);
        QAction* action = button->menu()->addAction(QString::fromUtf8(e.Caption));
        action->setObjectName(e.Name);
        action->setVisible(std::string(e.Name) != "M_Modify");
        const std::string name = e.Name;
        connect(action, &QAction::triggered, this, [this, name] { RunEntry(name); });
    }
}

void TfrmFJMListBase::BuildSearch() {
    pnlSearchPanel = new QWidget(this);
    pnlSearchPanel->setObjectName("pnlSearchPanel");
    pnlSearchPanel->setAutoFillBackground(true);
    pnlSearchPanel->setStyleSheet("#pnlSearchPanel { background: #F9FAFD; }");
    auto* search = new QHBoxLayout(pnlSearchPanel);
    search->setContentsMargins(12, 8, 12, 8);
    for (auto [edit, caption, name] : {std::tuple{&edtEdtGH, "工号：", "edtEdtGH"}, {&edtEdtXM, "姓名：", "edtEdtXM"},
                                      {&edtEdtZZHM, "证件号码：", "edtEdtZZHM"}}) {
        search->addWidget(new QLabel(QString::fromUtf8(caption), pnlSearchPanel));
        *edit = new QLineEdit(pnlSearchPanel);
        (*edit)->setObjectName(name);
        (*edit)->setMaxLength(40);
        (*edit)->setFixedWidth(130);
        search->addWidget(*edit);
    }
    edtEdtGH->setAttribute(Qt::WA_InputMethodEnabled, false);
    search->addWidget(new QLabel(QStringLiteral("是否残孤烈:"), pnlSearchPanel));
    cbxSFJCLSGL_search = new QComboBox(pnlSearchPanel);
    cbxSFJCLSGL_search->setObjectName("cbxSFJCLSGL_search");
    for (const std::string& choice : TFJMListLogic::YesNoChoices()) cbxSFJCLSGL_search->addItem(Q(choice));
    search->addWidget(cbxSFJCLSGL_search);
    btnSearch = NewKitButton(QStringLiteral("查询"), pnlSearchPanel, true);
    btnClear = NewKitButton(QStringLiteral("重置"), pnlSearchPanel);
    btnSearch->setObjectName("btnSearch");
    btnClear->setObjectName("btnClear");
    search->addWidget(btnSearch);
    search->addWidget(btnClear);
    search->addStretch(1);
    pnlSearchPanel->hide();
    connect(btnSearch, &QPushButton::clicked, this, [this] {
        logic_.SetSearch(edtEdtGH->text().toStdString(), edtEdtXM->text().toStdString(),
                         edtEdtZZHM->text().toStdString(), cbxSFJCLSGL_search->currentText().toStdString());
        logic_.LoadData();
    });
    connect(btnClear, &QPushButton::clicked, this, [this] {
        for (QLineEdit* e : {edtEdtGH, edtEdtXM, edtEdtZZHM}) e->clear();
        cbxSFJCLSGL_search->setCurrentIndex(0);
    });
}

void TfrmFJMListBase::RunEntry(const std::string& name) {
    // "修改" is a hidden entry (Qt never enables one): the double click's.
    if (QAction* a = Entry(name); !a || (!a->isEnabled() && name != "M_Modify")) return;
    if (name == "M_ImportFile") logic_.Import();
    else if (name == "M_ModuleDownload") logic_.DownloadTemplate();
    else if (name == "M_ExportCurPage" || name == "M_ExportAll") logic_.Export(name == "M_ExportAll");
    else if (name == "M_Modify") DoModify();
    else if (name == "M_Del") logic_.Delete(Selected());
    else if (name == "M_DefCol") ColumnSet();
    else if (name == "M_EditCol") BatchModify();
    else if (name == "M_MonthDelete") logic_.DeleteMonth();
    ShowAll();
}

// Several rows chosen: the batch change; one: its record, the focused row.
void TfrmFJMListBase::DoModify() {
    TLogScope trace("TfrmFJMListBase.DoModify");
    const std::vector<IPtr<IARU_FJM_TaxItem>> rows = Selected();
    if (rows.size() > 1 && logic_.BatchEnabled()) return BatchModify();
    const QModelIndex focused = grid->currentIndex();
    IPtr<IARU_FJM_TaxItem> row = focused.isValid() ? logic_.PageRow(focused.row()) : nullptr;
    logic_.Modify(row ? row.get() : rows.empty() ? nullptr : rows.front().get());
}

QAction* TfrmFJMListBase::Entry(const std::string& name) const {
    return findChild<QAction*>(Q(name));
}

void TfrmFJMListBase::FillBatchColumns(TVSTGridViewer& columns) const {
    for (const TFJMListColumn& c : logic_.Columns()) {
        TVSTColumn* column = columns.Columns().Add();
        column->Caption = c.Caption;
        column->FieldName = c.Prop;
        column->Fixed = c.Fixed;
        column->OptionFlag = c.OptionFlag;
        column->DataKind = ColumnTypeLook(c.Type).DataKind;
    }
}

// The batch change's dialog lists the grid's columns as the kit's grid
// describes them.
void TfrmFJMListBase::BatchModify() {
    if (logic_.PageRowCount() == 0) return;
    TVSTGridViewer columns(this);
    columns.Frame()->hide();
    FillBatchColumns(columns);
    TEditColRequest request;
    const auto values = [this](const std::string& field, std::string& captions, std::string& related, int& index) {
        logic_.BatchValueList(field, captions, related, index);
    };
    if (!ShowEditColDlg(&columns, logic_.Manager()->GetCaption(), request, values)) return;
    logic_.BatchModify(request.ColumnCaption, request.Operator, request.Value, request.Scope, Selected());
    grid->horizontalScrollBar()->setValue(0);
}

void TfrmFJMListBase::ColumnSet() {
    Tfrm_ColumnSet dialog(this);
    IPtr<IColumnInfos> columns = logic_.Manager()->GetColunms();
    if (!dialog.Execute(columns.get(), logic_.LayoutName(), columns.get(), false)) return;
    logic_.InitColumns();
    BuildModel();
}

TfrmFJMListBase::~TfrmFJMListBase() = default;

bool TfrmFJMListBase::Load() {
    if (!logic_.Open()) return false;
    cells_ = std::make_unique<TTaxCellEditLogic>(logic_.Manager(), [this] { ShowAll(); });
    BuildModel();
    setWindowTitle(Q(logic_.Caption()));
    lblSDYF->setText(Q(logic_.MonthText()));
    if (lblBBInfo) lblBBInfo->setText(Q(logic_.Caption()));
    ShowAll();
    return true;
}

// The grid's cells read from the logic's page, edited through the cell
// editor; the footer's from the logic's sums.
void TfrmFJMListBase::BuildModel() {
    const auto columns = [this] { return int(logic_.Columns().size()); };
    const auto column = [this](int c) -> const TFJMListColumn& { return logic_.Columns()[size_t(c)]; };
    const auto align = [column](int c) {
        const int type = column(c).Type;
        return (type >= 1 && type <= 3) || (type >= 6 && type <= 8) || type == 10 ? Qt::AlignRight | Qt::AlignVCenter
                                                                                 : Qt::AlignLeft | Qt::AlignVCenter;
    };
    TCellsModel::TCells cells;
    cells.Rows = [this] { return logic_.PageRowCount(); };
    cells.Text = [this, columns, column](int r, int c) {
        IPtr<IARU_FJM_TaxItem> row = logic_.PageRow(r);
        return c < columns() ? logic_.CellText(row.get(), column(c).Prop) : std::string();
    };
    cells.Header = [columns, column](int section) { return section < columns() ? Q(column(section).Caption) : QString(); };
    cells.Align = align;
    cells.Editable = [this, columns, column](int r, int c) {
        TTaxCellEditLogic::TInput input{};
        bool readOnly = true;
        std::string prop;
        return logic_.RowEditable(logic_.PageRow(r).get()) && cells_ && c < columns() &&
               cells_->Prepare(column(c).Caption, input, readOnly, prop) && !readOnly;
    };
    cells.Write = [this](int r, int c, const std::string& text) { WriteCell(r, c, text); };
    cells.Columns = columns();
    TCellsModel* old = model_;
    model_ = new TCellsModel(std::move(cells), this);
    grid->setModel(model_);
    TCellsModel::TCells sums;
    sums.Columns = columns();
    sums.Rows = [] { return 1; };
    sums.Text = [this, columns, column](int, int c) { return c < columns() ? logic_.FooterText(column(c)) : std::string(); };
    sums.Align = align;
    TCellsModel* oldSums = footerModel_;
    footerModel_ = new TCellsModel(std::move(sums), this);
    footer->setModel(footerModel_);
    delete old;
    delete oldSums;
    const QFontMetrics heads(grid->header()->font());
    for (int c = 0; c < columns(); ++c) {
        // No caption cut: the header's text decides the least width.
        grid->setColumnWidth(c, std::max({column(c).Width, 80, heads.horizontalAdvance(Q(column(c).Caption)) + 20}));
        footer->setColumnWidth(c, grid->columnWidth(c));
    }
}

void TfrmFJMListBase::ShowAll() {
    if (model_) model_->Reset();
    if (footerModel_) footerModel_->Reset();
    const std::vector<std::string> t = logic_.Totals();
    lblTotals->setText(Q("申报总人数：" + t[0] + " 人    " + logic_.Kind().IncomeLabel + t[1] + " 元    应纳税额：" + t[2] +
                         " 元    应补（退）税额：" + t[3] + " 元"));
    lblPageInfo->setText(Q(logic_.PageText()));
    lblPageRecCount->setText(Q(logic_.RecordsText()));
    if (!edtPageNum->hasFocus()) edtPageNum->setText(QString::number(logic_.PageSize()));
    btnPagePrev->setEnabled(logic_.PrevEnabled());
    btnPageNext->setEnabled(logic_.NextEnabled());
    btn_Add->setEnabled(logic_.AddEnabled());
    pnlSearchPanel->setVisible(logic_.SearchOpen());
    btn_Find->setChecked(logic_.SearchOpen());
    btn_Find->setText(Q(logic_.FindCaption()));
    pc_Import->setEnabled(logic_.ImportEnabled());
    pc_Export->setEnabled(logic_.ExportEnabled());
    const std::pair<const char*, bool> enabled[] = {
        {"M_ImportFile", logic_.ImportEnabled()},  {"M_ModuleDownload", logic_.ImportEnabled()},
        {"M_ExportCurPage", logic_.ExportEnabled()}, {"M_ExportAll", logic_.ExportEnabled()},
        {"M_Modify", logic_.DeleteEnabled()},       {"M_Del", logic_.DeleteEnabled()},
        {"M_EditCol", logic_.BatchEnabled()},       {"M_MonthDelete", logic_.DeleteEnabled()}};
    for (const auto& [name, on] : enabled)
        if (QAction* a = Entry(name)) a->setEnabled(on);
}

std::vector<IPtr<IARU_FJM_TaxItem>> TfrmFJMListBase::Selected() const {
    std::vector<IPtr<IARU_FJM_TaxItem>> rows;
    for (const QModelIndex& at : grid->selectionModel()->selectedRows())
        if (IPtr<IARU_FJM_TaxItem> row = logic_.PageRow(at.row())) rows.push_back(row);
    return rows;
}

void TfrmFJMListBase::WriteCell(int row, int column, const std::string& text) {
    IPtr<IARU_FJM_TaxItem> record = logic_.PageRow(row);
    if (!record || column >= int(logic_.Columns().size())) return;
    const TFJMListColumn& c = logic_.Columns()[size_t(column)];
    cells_->End(record.get(), c.Caption, logic_.CellText(record.get(), c.Prop), text);
}

bool TfrmFJMListBase::EditRecord(IARU_FJM_TaxItemManager* manager, IARU_FJM_TaxItem* row, int mode,
                                 const std::function<void(bool)>& onSaved) {
    return ShowFJMEditDialog(manager, row, mode, onSaved);
}

void TfrmFJMListBase::PostToCaller(uint32_t message, intptr_t wParam) {
    if (caller_) PostViewMessage(caller_, message, wParam);
}

int TfrmFJMListBase::ShowCheckResult(const std::string& title, IARU_FJM_TaxItemManager* manager,
                                     IARU_FJM_TaxItems* rows) {
    return ShowErrorTaxItemList(title, manager, rows);
}

int TfrmFJMListBase::ImportMode(IARU_FJM_TaxItemManager* manager, const std::string& period) {
    std::string month = period;
    int mode = 0;
    return ShowPromtImp(month, mode, manager) ? mode : 0;
}

void TfrmFJMListBase::ShowImportResult(const std::string& file, IBaseVSTMgr* ok, IBaseVSTMgr* failed,
                                       IExcelColumnInfoRecs* roles, const std::string& note,
                                       TImportResultCallbacks callbacks) {
    delete result_.data();
    // The viewer calls back into the list after each submit.
    const auto save = callbacks.OnSave;
    callbacks.OnSave = [this, save](IItems* rows) {
        const int result = save ? save(rows) : -1;
        ShowAll();
        return result;
    };
    result_ = ShowImportExcelResult(this, file, ok, failed, roles, note, std::move(callbacks));
}

void TfrmFJMListBase::resizeEvent(QResizeEvent* e) {
    Tfrm_CustomedViewer::resizeEvent(e);
    if (result_) result_->setGeometry(rect());
}

void TfrmFJMListBase::FormShow() {
    Tfrm_CustomedViewer::FormShow();
    QTimer::singleShot(0, this, [this] {
        logic_.AfterShow();
        ShowAll();
    });
}

void TfrmFJMListBase::FormClose(TCloseAction& action) {
    logic_.Closing();
    Tfrm_CustomedViewer::FormClose(action);
}

}  // namespace kv
