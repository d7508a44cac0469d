#include "f_FrmFJMListBase.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "f_QtText.h"
#include "f_TaxCellEditLink.h"
#include "f_FJMViewManager.h"
#include "f_FrmFJMEditBase.h"
#include "f_FrmFJMImportConfig.h"
#include "f_FrmColumnSet.h"
#include "f_FrmEditCol.h"
#include "f_FrmFJMViewErrorTaxItemList.h"
#include "f_IncomeListKit.h"
#include "f_VSTPublic.h"
#include "f_VstGridView.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_ViewGridKit.h"

namespace kv {
namespace {

// The list of a function code, embedded by the host.
TWindowHandle ShowList(const TFJMListKind& kind, QWidget* caller) {
    return OpenIncomeList(
        kind.Form + ".Show", [&] { return new TfrmFJMListBase(kind, caller); },
        [](TfrmFJMListBase& view) { return view.Load(); });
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
    BuildMenus();
    BuildSearch();
    layout->addWidget(pnlSearchPanel);
    connect(btnBack, &QPushButton::clicked, this, &QWidget::close);
    connect(btn_Add, &QPushButton::clicked, this, [this] { logic_.Add(), ShowAll(); });
    connect(btn_Find, &QPushButton::clicked, this, [this] {
        logic_.ToggleSearch();
        ShowAll();
    });

    layout->addWidget(BuildGrid(), 1);

    paging_ = NewIncomeListPaging(this, 1, "btnPagePrev", QString(),
                                  {[this] { logic_.PrevPage(); }, [this] { logic_.NextPage(); },
                                   [this](const std::string& size) { logic_.SetPageSize(size); }});
    layout->addLayout(paging_.Layout);
}

// The kit's grid: check boxes with the select-all box, its footer line,
// header sorts through the logic.
QWidget* TfrmFJMListBase::BuildGrid() {
    auto* panel = new QWidget(this);
    panel->setObjectName("pnlGrid");
    vst_ = std::make_unique<TVSTGridViewer>(panel);
    TVstUtils::InitVst(vst_.get(), true, true);
    vst_->Options().SetSortable(true);
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(vst_->Frame());
    grid = vst_->vstMain();
    grid->setObjectName("vstGrid");
    footer = vst_->vstFooter();
    footer->setObjectName("vstFooter");
    GridEvents();
    return panel;
}

void TfrmFJMListBase::GridEvents() {
    TVSTEvents& events = vst_->Events();
    events.SetOnGetText([this](TVSTItem, TVSTItem item, int, int column, std::string& text) {
        const TFJMListColumn* c = ColumnAt(column);
        auto* row = dynamic_cast<IARU_FJM_TaxItem*>(item);
        text = c && row ? logic_.CellText(row, c->Prop) : std::string();
    });
    events.OnFooterValue = [this](TVSTFooterColumn* f, TVariant& value, bool& handled) {
        const TFJMListColumn* c = f ? ColumnAt(vst_->Columns().IndexOf(f->Column)) : nullptr;
        // Texts stay as they are; a plain number takes the money pattern.
        value.VType = TVariant::Type::Str;
        value.S = c ? logic_.FooterText(*c) : std::string();
        handled = true;
    };
    events.OnSort = [this](TVSTColumn* column, bool ascending) {
        if (const TFJMListColumn* c = column ? ColumnAt(vst_->Columns().IndexOf(column)) : nullptr)
            logic_.Sort(c->Prop, ascending);
    };
    events.SetOnDblClick([this](TVSTItem, int) {
        DoModify();
        ShowAll();
    });
    events.SetOnEditing([this](TVSTItem item, int column, bool& allowed) {
        const TFJMListColumn* c = ColumnAt(column);
        TTaxCellEditLogic::TInput input{};
        bool readOnly = true;
        std::string prop;
        allowed = c && cells_ && logic_.RowEditable(dynamic_cast<IARU_FJM_TaxItem*>(item)) &&
                  cells_->Prepare(c->Caption, input, readOnly, prop) && !readOnly;
    });
    events.SetOnCreateEditor([this](TVSTItem, int, std::unique_ptr<TVSTEditLink>& link) {
        if (cells_) link = std::make_unique<TTaxCellEditLink>(*vst_, *cells_, [this](IBusinessObject*) {
            DoModify();
            ShowAll();
        });
    });
}

const TFJMListColumn* TfrmFJMListBase::ColumnAt(int column) const {
    const std::vector<TFJMListColumn>& columns = logic_.Columns();
    return column >= 1 && column <= int(columns.size()) ? &columns[size_t(column - 1)] : nullptr;
}

void TfrmFJMListBase::BuildMenus() {
    AddIncomeListMenus(this, {pc_Import, pc_Export, pc_Advance},
                       {{"pc_Import", "导入数据", "M_ImportFile"},     {"pc_Import", "模板下载", "M_ModuleDownload"},
                        {"pc_Export", "导出当页", "M_ExportCurPage"},  {"pc_Export", "导出全部", "M_ExportAll"},
                        {"pc_Advance", "修改", "M_Modify"},            {"pc_Advance", "删除", "M_Del"},
                        {"pc_Advance", "自定义显示列", "M_DefCol"},    {"pc_Advance", "批量修改", "M_EditCol"},
                        {"pc_Advance", "整月数据清除", "M_MonthDelete"}},
                       [this](const std::string& name) { RunEntry(name); });
    Entry("M_Modify")->setVisible(false);
}

void TfrmFJMListBase::BuildSearch() {
    search_ = NewIncomeListSearch(this, "pnlSearchPanel", TFJMListLogic::YesNoChoices(),
                                  [this](const std::string& gh, const std::string& xm, const std::string& zzhm,
                                         const std::string& yesNo) {
                                      logic_.SetSearch(gh, xm, zzhm, yesNo);
                                      logic_.LoadData();
                                  });
    pnlSearchPanel = search_.Panel;
    cbxSFJCLSGL_search = search_.SFJCLSGL;
    search_.GH->setAttribute(Qt::WA_InputMethodEnabled, false);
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
    auto* focused = dynamic_cast<IARU_FJM_TaxItem*>(vst_->GetFocusedItem());
    logic_.Modify(focused ? focused : rows.empty() ? nullptr : rows.front().get());
}

QAction* TfrmFJMListBase::Entry(const std::string& name) const {
    return findChild<QAction*>(Q(name));
}

void TfrmFJMListBase::BatchModify() {
    if (logic_.PageRowCount() == 0) return;
    TEditColRequest request;
    const auto values = [this](const std::string& field, std::string& captions, std::string& related, int& index) {
        logic_.BatchValueList(field, captions, related, index);
    };
    if (!ShowEditColDlg(vst_.get(), logic_.Manager()->GetCaption(), request, values)) return;
    logic_.BatchModify(request.ColumnCaption, request.Operator, request.Value, request.Scope, Selected());
    grid->horizontalScrollBar()->setValue(0);
}

void TfrmFJMListBase::ColumnSet() {
    Tfrm_ColumnSet dialog(this);
    IPtr<IColumnInfos> columns = logic_.Manager()->GetColunms();
    if (!dialog.Execute(columns.get(), logic_.LayoutName(), columns.get(), false)) return;
    logic_.InitColumns();
    InitColumns();
    ShowAll();
}

TfrmFJMListBase::~TfrmFJMListBase() = default;

bool TfrmFJMListBase::Load() {
    if (!logic_.Open()) return false;
    // A saved cell changes the row in place: the grid repainted, the sums
    // and totals again.
    cells_ = std::make_unique<TTaxCellEditLogic>(logic_.Manager(), [this] {
        logic_.RowSaved();
        vst_->Refresh();
        ShowTotals();
    });
    InitColumns();
    setWindowTitle(Q(logic_.Caption()));
    lblSDYF->setText(Q(logic_.MonthText()));
    if (lblBBInfo) lblBBInfo->setText(Q(logic_.Caption()));
    ShowAll();
    return true;
}

// The leading check-box column, then the list's columns with their looks;
// every footer cell is the logic's.
void TfrmFJMListBase::InitColumns() {
    TVSTColumns& columns = vst_->Columns();
    columns.Clear();
    TVSTColumn* lead = columns.Add();
    lead->Width = 30;
    lead->Fixed = true;
    lead->SortType = stNone;
    lead->GetFooterColumn()->SumType = smSum;
    const QFontMetrics heads(grid->header()->font());
    for (const TFJMListColumn& c : logic_.Columns()) {
        TVSTColumn* column = columns.Add();
        column->Caption = c.Caption;
        column->FieldName = c.Prop;
        column->Fixed = c.Fixed;
        column->OptionFlag = c.OptionFlag;
        const TColumnTypeLook look = ColumnTypeLook(c.Type);
        column->Alignment = look.Alignment;
        column->SortType = look.SortType;
        column->DataKind = look.DataKind;
        // A click opens the editor of the columns the cell editor takes.
        TTaxCellEditLogic::TInput input{};
        bool readOnly = true;
        std::string prop;
        column->Editable = cells_ && cells_->Prepare(c.Caption, input, readOnly, prop) && !readOnly;
        // No caption cut: the header's text decides the least width.
        column->Width = std::max({c.Width, 80, heads.horizontalAdvance(Q(c.Caption)) + 20});
        TVSTFooterColumn* f = column->GetFooterColumn();
        f->SumType = smSum;
        f->Alignment = look.Alignment;
        f->DisplayFormat = "#,##0.00;-#,##0.00";
    }
    vst_->SetEditable(!logic_.Declared());
    TVstUtils::FixPersonColumns(vst_.get());
    vst_->BuildColumns();
}

void TfrmFJMListBase::ShowAll() {
    // An open cell editor ends first; one whose text is refused keeps the rows.
    if (!vst_->vstMain()->IsEditing() || vst_->EndEdit()) {
        LoadIncomeListPage(*vst_, logic_);
        ShowSortIndicator();
    }
    ShowTotals();
    pnlSearchPanel->setVisible(logic_.SearchOpen());
    btn_Find->setChecked(logic_.SearchOpen());
    btn_Find->setText(Q(logic_.FindCaption()));
}

void TfrmFJMListBase::ShowTotals() {
    const std::vector<std::string> t = logic_.Totals();
    lblTotals->setText(Q("申报总人数：" + t[0] + " 人    " + logic_.Kind().IncomeLabel + t[1] + " 元    应纳税额：" + t[2] +
                         " 元    应补（退）税额：" + t[3] + " 元"));
    paging_.Show(logic_.PageText(), logic_.RecordsText(), logic_.PageSize(), true, logic_.PrevEnabled(),
                 logic_.NextEnabled());
    btn_Add->setEnabled(logic_.AddEnabled());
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

// The checked rows, else the selected ones.
std::vector<IPtr<IARU_FJM_TaxItem>> TfrmFJMListBase::Selected() const {
    std::vector<IPtr<IARU_FJM_TaxItem>> rows;
    const TVSTItemList& checked = vst_->GetCheckedItems();
    for (TVSTItem item : checked.empty() ? vst_->GetSelectedItems() : checked)
        if (auto* row = dynamic_cast<IARU_FJM_TaxItem*>(item)) rows.emplace_back(row);
    return rows;
}

// The header shows the order the logic keeps.
void TfrmFJMListBase::ShowSortIndicator() {
    const std::vector<TFJMListColumn>& columns = logic_.Columns();
    for (size_t c = 0; c < columns.size(); ++c)
        if (!logic_.SortProp().empty() && columns[c].Prop == logic_.SortProp()) {
            grid->header()->setSortIndicatorShown(true);
            grid->header()->setSortIndicator(int(c) + 1, logic_.SortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
            vst_->MainViewer().SortColumn = int(c) + 1;
            vst_->MainViewer().SortField = columns[c].Prop;
            vst_->MainViewer().SortAscending = logic_.SortAscending();
            return;
        }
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
    result_.Show(this,
                 {.File = file, .Ok = ok, .Failed = failed, .Roles = roles, .Rule = note, .Callbacks = std::move(callbacks)},
                 [this] { ShowAll(); });
}

void TfrmFJMListBase::resizeEvent(QResizeEvent* e) {
    Tfrm_CustomedViewer::resizeEvent(e);
    result_.Fit(this);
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
