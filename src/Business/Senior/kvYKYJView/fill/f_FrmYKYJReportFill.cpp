#include "f_FrmYKYJReportFill.h"

#include <QComboBox>
#include <algorithm>
#include <QHBoxLayout>
#include <map>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_FrmColumnSet.h"
#include "f_FrmShowExcelContent.h"
#include "f_FrmErrorTaxItemList.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_QtText.h"
#include "f_ShareDataIntf.h"
#include "f_UIIntf.h"
#include "f_VSTPublic.h"
#include "f_VarConstIntf.h"
#include "f_VstGridModel.h"
#include "f_VstGridView.h"
#include "f_YKYJBizHint.h"
#include "f_YKYJMainViewLogic.h"
#include "f_YKYJViewManager.h"
#include "f_YKYJViewPublic.h"

namespace kv {
namespace {

TWindowHandle ShowReportFillExt(QWidget* parent, const std::string&, const std::string& params) {
    TLogScope trace("ShowReportFillExt");
    try {
        auto view = std::make_unique<TFrm_YKYJView_ReportFill>(parent);
        if (!view->Open(params)) return -1;
        view->setAttribute(Qt::WA_DeleteOnClose);
        return HandleOf(view.release());
    } catch (const std::exception& e) {
        LogMethodError("ShowReportFillExt", e);
        return -1;
    }
}

const bool kRegistered = (RegisterEntryRoutine("ShowReportFillExt", &ShowReportFillExt), true);

QLabel* NewLabel(const QString& text, QWidget* parent, int size = 13, bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setFont(KitFont(size, bold));
    return l;
}

void FormatColumn(IColumnInfo* info, TVSTColumn* column, int) {
    if (info && column) column->Editable = info->GetEnable();
    SetYKYJColumnFooter(info, column, false);
}

}  // namespace

TFrm_YKYJView_ReportFill::TFrm_YKYJView_ReportFill(QWidget* parent) : Tfrm_CustomedViewer(parent) {
    setObjectName("TFrm_YKYJView_ReportFill");
    SetModuleCode(TReportFillLogic::kModuleCode);
    ApplyFormLook(this, clWhite);
}

TFrm_YKYJView_ReportFill::~TFrm_YKYJView_ReportFill() = default;

bool TFrm_YKYJView_ReportFill::Open(const std::string& params) {
    if (!logic_.Open(params)) return false;
    BuildHead();
    new TYKYJBizHintWatcher(this, [this] { return lblBBInfo->text().toStdString(); });
    return true;
}

void TFrm_YKYJView_ReportFill::BuildHead() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* pnl_Operater = new QWidget(this);
    auto* ops = new QHBoxLayout(pnl_Operater);
    ops->setContentsMargins(20, 10, 20, 6);
    btn_Add = NewKitButton(QStringLiteral("添加"), pnl_Operater, true);
    btn_Add->setVisible(bool(ReportFillHooks().EditDetail) && !logic_.SummaryOpen());
    connect(btn_Add, &QPushButton::clicked, this, [this] { commands_.DoAddData(false); });
    ops->addWidget(btn_Add);
    pc_Add = NewKitButton(QStringLiteral("添加"), pnl_Operater, true);
    pc_Add->setVisible(logic_.SummaryOpen() && (ReportFillHooks().EditDetail || ReportFillHooks().EditSummary));
    ops->addWidget(pc_Add);
    pc_Import = NewKitButton(QStringLiteral("导入"), pnl_Operater);
    pc_Import->setVisible(bool(ReportFillHooks().Import));
    ops->addWidget(pc_Import);
    btnZXFJKCYT = NewKitButton(QStringLiteral("预填专项附加扣除"), pnl_Operater, false, 140);
    btnZXFJKCYT->setVisible(logic_.ZxfjkcVisible() && ReportFillHooks().Prefill);
    connect(btnZXFJKCYT, &QPushButton::clicked, this, [this] {
        if (ReportFillHooks().Prefill && ReportFillHooks().Prefill(logic_)) logic_.LoadData({}, nullptr);
    });
    ops->addWidget(btnZXFJKCYT);
    pc_Export = NewKitButton(QStringLiteral("导出"), pnl_Operater);
    pc_Advance = NewKitButton(QStringLiteral("更多操作"), pnl_Operater);
    pc_Add->setObjectName("pc_Add");
    pc_Import->setObjectName("pc_Import");
    pc_Export->setObjectName("pc_Export");
    pc_Advance->setObjectName("pc_Advance");
    pc_ZDKC = NewKitButton(QStringLiteral("自动扣除"), pnl_Operater);
    connect(pc_ZDKC, &QPushButton::clicked, this, [this] { commands_.AutoDeduction(); });
    ops->addWidget(pc_ZDKC);
    ops->addWidget(pc_Export);
    ops->addWidget(pc_Advance);
    ops->addStretch(1);
    btnFind = NewKitButton(QStringLiteral("展开查询条件"), pnl_Operater, false, 110);
    btnFind->setCheckable(true);
    connect(btnFind, &QPushButton::clicked, this, &TFrm_YKYJView_ReportFill::ToggleSearch);
    ops->addWidget(btnFind);
    btnBack = NewKitButton(QStringLiteral("返回"), pnl_Operater);
    connect(btnBack, &QPushButton::clicked, this, &QWidget::close);
    ops->addWidget(btnBack);
    layout->addWidget(pnl_Operater);

    pnlSearchPanel = new QWidget(this);
    auto* search = new QHBoxLayout(pnlSearchPanel);
    search->setContentsMargins(20, 0, 20, 6);
    for (auto [label, edit] : {std::pair{"工号", &edtEdtGH}, {"姓名", &edtEdtXM}, {"证件号码", &edtEdtZZHM}}) {
        search->addWidget(NewLabel(QString::fromUtf8(label), pnlSearchPanel));
        *edit = new QLineEdit(pnlSearchPanel);
        (*edit)->setFixedWidth(150);
        search->addWidget(*edit);
    }
    search->addWidget(NewLabel(QStringLiteral("是否残孤烈"), pnlSearchPanel));
    cbxSFJCLSGL_search = new QComboBox(pnlSearchPanel);
    cbxSFJCLSGL_search->setObjectName("cbxSFJCLSGL_search");
    for (const std::string& line : SplitString(GetSIFUCodeDict()->GetPromptNameList(), '\n'))
        if (const std::string text = TrimRight(line); !text.empty()) cbxSFJCLSGL_search->addItem(Q(text));
    search->addWidget(cbxSFJCLSGL_search);
    auto* btnSearch = NewKitButton(QStringLiteral("查询"), pnlSearchPanel, true);
    connect(btnSearch, &QPushButton::clicked, this, [this] {
        Search({edtEdtGH->text().toStdString(), edtEdtXM->text().toStdString(), edtEdtZZHM->text().toStdString(),
                cbxSFJCLSGL_search->currentText().toStdString()});
    });
    auto* btnClear = NewKitButton(QStringLiteral("重置"), pnlSearchPanel);
    connect(btnClear, &QPushButton::clicked, this, [this] {
        for (QLineEdit* e : {edtEdtGH, edtEdtXM, edtEdtZZHM}) e->clear();
        cbxSFJCLSGL_search->setCurrentIndex(0);
    });
    search->addWidget(btnSearch);
    search->addWidget(btnClear);
    search->addStretch(1);
    pnlSearchPanel->hide();
    layout->addWidget(pnlSearchPanel);

    auto* pnlUintInfo = new QWidget(this);
    auto* info = new QHBoxLayout(pnlUintInfo);
    info->setContentsMargins(20, 4, 20, 8);
    lblBBInfo = NewLabel(Q(logic_.Manager()->GetCaption()), pnlUintInfo, 16, true);
    lbl_NY = NewLabel(Q(GetBaseFuncs()->FormatPeriod(logic_.Month(), "yyyy年MM月")), pnlUintInfo, 14);
    info->addWidget(lblBBInfo);
    info->addSpacing(12);
    info->addWidget(lbl_NY);
    info->addStretch(1);
    for (QLabel*& l : totals_) {
        l = NewLabel({}, pnlUintInfo);
        info->addWidget(l);
        info->addSpacing(16);
    }
    layout->addWidget(pnlUintInfo);

    pnlClientPanel = new QWidget(this);
    layout->addWidget(pnlClientPanel, 1);
    grid_ = std::make_unique<TVSTGridViewer>(pnlClientPanel);
    TVstUtils::InitVst(grid_.get(), true, true);
    auto* gridLayout = new QVBoxLayout(pnlClientPanel);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(grid_->Frame());
    grid_->Events().SetOnGetText([this](TVSTItem, TVSTItem item, int, int column, std::string& text) {
        auto* record = dynamic_cast<IARU_YKYJ_TaxItem*>(item);
        if (!record || column < 0 || column >= int(grid_->Columns().Count())) return;
        const std::string& field = grid_->Columns().GetItem(column)->FieldName;
        if (cellColumns_.size() <= size_t(column)) cellColumns_.resize(size_t(column) + 1);
        TFillCellColumn& cells = cellColumns_[size_t(column)];
        if (cells.Field != field) cells = logic_.CellColumn(field);
        text = logic_.CellText(record, cells);
    });
    grid_->Events().SetOnGetRowTexts([this](TVSTItem, TVSTItem item, int, std::vector<std::string>& texts) {
        if (auto* record = dynamic_cast<IARU_YKYJ_TaxItem*>(item)) logic_.RowTexts(record, RowColumns(), texts);
    });
    grid_->Events().OnSort = [this](TVSTColumn* column, bool ascending) {
        if (column) logic_.Sort(column->FieldName, ascending);
    };
    grid_->Events().SetOnDblClick([this](TVSTItem, int) { commands_.DoModify(ChosenRows()); });
    grid_->Events().SetOnCreateEditor([this](TVSTItem, int, std::unique_ptr<TVSTEditLink>& link) {
        if (!ReportFillHooks().CellEditor) return;
        link = ReportFillHooks().CellEditor(
            logic_, *grid_, [this](IBusinessObject*) { commands_.DoModify(ChosenRows()); },
            [this](int) { logic_.ShowTSLHZInfo(true); });
    });

    auto* bar = new QWidget(this);
    auto* pages = new QHBoxLayout(bar);
    pages->setContentsMargins(20, 6, 20, 6);
    lblPageRecCount = NewLabel(QStringLiteral("共0条记录"), bar);
    pages->addWidget(lblPageRecCount);
    pages->addStretch(1);
    btnPagePre = NewKitButton(QStringLiteral("上一页"), bar);
    lblPageInfo = NewLabel(QStringLiteral("0/0"), bar);
    btnPageNext = NewKitButton(QStringLiteral("下一页"), bar);
    connect(btnPagePre, &QPushButton::clicked, this, [this] { logic_.PriorPage(); });
    connect(btnPageNext, &QPushButton::clicked, this, [this] { logic_.NextPage(); });
    pages->addWidget(btnPagePre);
    pages->addWidget(lblPageInfo);
    pages->addWidget(btnPageNext);
    pages->addWidget(NewLabel(QStringLiteral("每页显示条数"), bar));
    edtPageNum = new QLineEdit(bar);
    edtPageNum->setFixedWidth(70);
    connect(edtPageNum, &QLineEdit::textEdited, this, [this](const QString& t) {
        std::string text = t.toStdString();
        if (TReportFillLogic::LimitPageSizeText(text)) edtPageNum->setText(Q(text));
    });
    connect(edtPageNum, &QLineEdit::editingFinished, this,
            [this] { logic_.SetPageSize(edtPageNum->text().toStdString()); });
    pages->addWidget(edtPageNum);
    layout->addWidget(bar);
}

void TFrm_YKYJView_ReportFill::BuildMenus() {
    logic_.BuildMenus();
    // The commands whose units are not built yet stay hidden.
    const TReportFillHooks& hooks = ReportFillHooks();
    const std::pair<const char*, bool> hooked[] = {
        {"M_Add", bool(hooks.EditDetail)},   {"M_AddHZ", bool(hooks.EditSummary)},
        {"M_ImportFile", bool(hooks.Import)}, {"M_BatchDelete", bool(hooks.BatchDelete)},
        {"M_Jcfykcqr", bool(hooks.BasicDeductionList)}};
    for (const auto& [key, present] : hooked) logic_.SetEntryVisible(key, present);
    std::map<std::string, QMenu*> menus;
    for (QPushButton* b : {pc_Add, pc_Import, pc_Export, pc_Advance}) {
        menus[b->objectName().toStdString()] = new QMenu(b);
        b->setMenu(menus[b->objectName().toStdString()]);
    }
    for (const TFillMenuEntry& e : logic_.Menus()) {
        QMenu* menu = menus[e.Menu];
        if (!menu) continue;
        QAction* a = menu->addAction(Q(e.Caption));
        a->setObjectName(Q(e.Key));
        const std::string key = e.Key;
        connect(a, &QAction::triggered, this, [this, key] { RunMenu(key); });
    }
}

void TFrm_YKYJView_ReportFill::RunMenu(const std::string& key) {
    const TFillMenuEntry* e = logic_.Entry(key);
    if (!e || !e->Enabled) return;
    if (key == "M_ExportCurPage" || key == "M_ExportAll") commands_.DoExport(key == "M_ExportAll");
    else if (key == "M_Del") commands_.DoDelete(ChosenRows());
    else if (key == "M_MonthDelete") commands_.MonthDelete();
    else if (key == "M_SYJKBX" || key == "M_SYYLBX") commands_.AutoDeduction();
    else if (key == "M_ModuleDownload") logic_.Manager()->DownLoadTemplet();
    else if (key == "M_EditCol") BatchEdit();
    else if (key == "M_Add" || key == "M_AddHZ") commands_.DoAddData(key == "M_AddHZ");
    else if (key == "M_ImportFile") RunHook(ReportFillHooks().Import);
    else if (key == "M_BatchDelete") RunHook(ReportFillHooks().BatchDelete);
    else if (key == "M_Jcfykcqr") RunHook(ReportFillHooks().BasicDeductionList);
    else if (key == "M_DefCol") ColumnSet();
}

void TFrm_YKYJView_ReportFill::RunHook(const std::function<bool(TReportFillLogic&)>& hook) {
    if (hook && hook(logic_)) {
        logic_.ShowGridData(false, false);
        logic_.ShowTSLHZInfo(true);
    }
}

void TFrm_YKYJView_ReportFill::BatchEdit() {
    if (grid_->Items().empty()) return;
    TEditColRequest request;
    if (!ShowEditColDlg(grid_.get(), logic_.Manager()->GetCaption(), request, {}, logic_.Kind() == TSDXMKind::GZXJ))
        return;
    commands_.BatchEdit(request, ChosenRows());
}

void TFrm_YKYJView_ReportFill::ColumnSet() {
    Tfrm_ColumnSet dialog(this);
    IPtr<IColumnInfos> columns = logic_.Manager()->GetColunms();
    if (!dialog.Execute(columns.get(), logic_.Manager()->GetCaption(), columns.get(), true)) return;
    InitColumns();
    GridChanged();
}

void TFrm_YKYJView_ReportFill::FormShow() {
    Tfrm_CustomedViewer::FormShow();
    if (QWidget* chooser = EmbeddedView(TYKYJEmbeddedKind::SelectSDXM); chooser && chooser->isVisible())
        SetOwnerView(chooser);
    if (!loaded_) QTimer::singleShot(0, this, &TFrm_YKYJView_ReportFill::LoadDataOnTimer);
}

const TFillRowColumns& TFrm_YKYJView_ReportFill::RowColumns() {
    const TVSTColumns& columns = grid_->Columns();
    bool same = rowColumns_.Cells.size() == size_t(columns.Count());
    for (int c = 0; same && c < columns.Count(); ++c) same = rowColumns_.Cells[size_t(c)].Field == columns.GetItem(c)->FieldName;
    if (!same) {
        std::vector<std::string> fields;
        for (int c = 0; c < columns.Count(); ++c) fields.push_back(columns.GetItem(c)->FieldName);
        rowColumns_ = logic_.RowColumns(fields);
    }
    return rowColumns_;
}

void TFrm_YKYJView_ReportFill::InitColumns() {
    TLogScope trace("TFrm_YKYJView_ReportFill.InitColumns");
    try {
        grid_->Columns().Clear();
        cellColumns_.clear();
        rowColumns_ = {};
        logic_.ApplyColumnSettings();
        TVstUtils::InitVstHeader(grid_.get(), logic_.Manager()->GetColunms().get(), &FormatColumn);
        TVstUtils::FixPersonColumns(grid_.get());
        grid_->SetEditable(bool(ReportFillHooks().CellEditor) && !logic_.Filed());
        grid_->BuildColumns();
    } catch (const std::exception& e) {
        LogMethodError("TFrm_YKYJView_ReportFill.InitColumns", e);
    }
}

void TFrm_YKYJView_ReportFill::LoadDataOnTimer() {
    if (loaded_ || !logic_.Manager()) return;
    loaded_ = true;
    TLogScope trace("TFrm_YKYJView_ReportFill.LoadDataOnTimer");
    try {
        setEnabled(false);
        BuildMenus();
        if (logic_.Manager()->Init() != 0) {
            GetUIService()->ShowInfo(logic_.Manager()->GetLastError()->GetErrorText());
            setEnabled(true);
            close();
            return;
        }
        edtPageNum->setText(QString::number(logic_.PageSize()));
        InitColumns();
        logic_.FilledMonthLock();
        IPtr<IARU_YKYJ_TaxItems> failed = logic_.Manager()->NewTaxItems();
        logic_.LoadData({}, failed.get());
        logic_.ShowTSLHZInfo(true);
        setEnabled(true);
        logic_.FiledMonthNotice();
        if (ReportFillHooks().AfterLoad) ReportFillHooks().AfterLoad(logic_);
        if (!logic_.Filed())
            ShowErrorTaxItemList(TErrorTaxItemListLogic::ListCaption(logic_.Manager()), logic_.Manager(), failed.get(), this);
        if (ReportFillHooks().StartNotices) ReportFillHooks().StartNotices(logic_, this);
    } catch (const std::exception& e) {
        setEnabled(true);
        LogMethodError("TFrm_YKYJView_ReportFill.LoadDataOnTimer", e);
    }
}

void TFrm_YKYJView_ReportFill::Search(const TFillQuery& query) { logic_.LoadData(query, nullptr); }

std::vector<IARU_YKYJ_TaxItem*> TFrm_YKYJView_ReportFill::ChosenRows() {
    std::vector<IARU_YKYJ_TaxItem*> rows;
    const TVSTItemList& checked = grid_->GetCheckedItems();
    for (TVSTItem item : checked.empty() ? grid_->GetSelectedItems() : checked)
        if (auto* record = dynamic_cast<IARU_YKYJ_TaxItem*>(item)) rows.push_back(record);
    return rows;
}

void TFrm_YKYJView_ReportFill::ShowRow(IARU_YKYJ_TaxItem* row) {
    const TVSTItemList& items = grid_->Items();
    const auto at = std::find(items.begin(), items.end(), static_cast<TVSTItem>(row));
    if (at == items.end()) return;
    const QModelIndex index = grid_->Model()->RootIndex(int(at - items.begin()));
    grid_->vstMain()->setCurrentIndex(index);
    grid_->vstMain()->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid_->vstMain()->scrollTo(index);
}

void TFrm_YKYJView_ReportFill::ToggleSearch() {
    const bool open = pnlSearchPanel->isHidden();
    pnlSearchPanel->setVisible(open);
    btnFind->setChecked(open);
    btnFind->setText(open ? QStringLiteral("收折查询条件") : QStringLiteral("展开查询条件"));
}

void TFrm_YKYJView_ReportFill::GridChanged() {
    if (!grid_) return;
    grid_->BeginUpdate();
    grid_->Items().clear();
    for (int i = 0; i < logic_.PageRowCount(); ++i) grid_->Items().push_back(logic_.PageRow(i));
    grid_->LoadData();
    grid_->EndUpdate();
    lblPageInfo->setText(Q(logic_.PageInfoText()));
    lblPageRecCount->setText(Q(logic_.RecordCountText()));
    btnPageNext->setEnabled(logic_.CanNextPage());
    btnPagePre->setEnabled(logic_.CanPriorPage());
    btn_Add->setEnabled(logic_.AddEnabled());
    for (QPushButton* b : {pc_Import, btnZXFJKCYT, pc_ZDKC}) b->setEnabled(logic_.ChangesEnabled());
    btnZXFJKCYT->setEnabled(logic_.ChangesEnabled() && logic_.ZxfjkcEnabled());
    for (QPushButton* b : {pc_Add, pc_Import, pc_Export, pc_Advance})
        if (QMenu* m = b->menu())
            for (QAction* a : m->actions())
                if (const TFillMenuEntry* e = logic_.Entry(a->objectName().toStdString())) {
                    a->setEnabled(e->Enabled);
                    a->setVisible(e->Visible);
                }
    const TFillMenuEntry* exportAll = logic_.Entry("M_ExportAll");
    pc_Export->setEnabled(exportAll && exportAll->Enabled);
}

void TFrm_YKYJView_ReportFill::TotalsChanged() {
    const TFillTotals& t = logic_.Totals();
    totals_[0]->setText(QStringLiteral("申报总人数：%1").arg(t.Persons));
    totals_[1]->setText((t.Equity ? QStringLiteral("本月收入总额：") : QStringLiteral("收入总额：")) + Q(t.Income.ToString(2)));
    totals_[2]->setText(QStringLiteral("免税收入合计：") + Q(t.Exempt.ToString(2)));
    totals_[3]->setText(t.Equity ? QStringLiteral("本年累计收入总额（不含本月）：") + Q(t.PriorIncome.ToString(2)) : QString());
    totals_[3]->setVisible(t.Equity);
}

void TFrm_YKYJView_ReportFill::NotifyMainView() {
    if (QWidget* main = WidgetOf(logic_.MainView())) PostViewMessage(main, kMsgYKYJRefresh);
}

bool TFrm_YKYJView_ReportFill::UpdateCurrentModule() {
    // An import's result view over this view is the current module then.
    for (const QWidget* result : findChildren<TfrmShowExcelContent*>(QString(), Qt::FindDirectChildrenOnly))
        if (!result->isHidden()) return true;
    if (Tfrm_CustomedViewer::UpdateCurrentModule()) return true;
    UpdateParentView("Tfrm_YKYJView_Main");
    IPtr<IShareDataInf> share = GetGlobalWorkState();
    if (!share) return false;
    IPtr<IShareCurrentModule> module = share->GetCurrentModule();
    module->SetCaption("正常工资薪金所得");
    const auto place = [&](const char* key, QWidget* w, int kind, const char* caption) {
        const QRect r = w->geometry();
        module->AddModuleControl(key, w, kind, caption, r.left(), r.top(), r.width(), r.height());
    };
    place("back", btnBack, 0, "返回");
    place("SJDR", pc_Import, 3, "导入");
    place("SJDC", pc_Export, 0, "导出");
    // The equity kind shows its persons in the same label as the others.
    const bool equity = logic_.Totals().Equity;
    module->SetControlText(equity ? "lblRS_GQJL" : "lblRS", totals_[0]->text().toStdString());
    module->SetControlText("lblSRZE", totals_[1]->text().toStdString());
    if (!share->CommitModule()) LogError("TFrm_YKYJView_ReportFill.UpdateCurrentModule 失败");
    return false;
}

}  // namespace kv
