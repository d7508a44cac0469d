#include "f_FrmFLSDListBase.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <tuple>

#include "f_FLSDPublic.h"
#include "f_FLSDViewManager.h"
#include "f_FrmFLSDEditBase.h"
#include "f_FrmFLSDErrorTaxItemList.h"
#include "f_IncomeListKit.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_QtText.h"
#include "f_TaxCellEditLink.h"
#include "f_VSTPublic.h"
#include "f_VstGridView.h"
#include "f_ViewGridKit.h"

namespace kv {
namespace {

TWindowHandle ShowList(const TFLSDListKind& kind, QWidget* caller) {
    return OpenIncomeList(
        kind.Routine, [&] { return new TfrmFLSDListBase(kind, caller); },
        [](TfrmFLSDListBase& view) { return view.Logic().Create(); });
}

const bool kRegistered = [] {
    for (const TFLSDListKind& kind : FLSDListKinds())
        RegisterFLSDEntryRoutine(kind.Routine, [&kind](QWidget* caller, const std::string&) { return ShowList(kind, caller); });
    return true;
}();

QLabel* HeadLabel(QWidget* parent, const char* name, const QString& text, bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(KitFont(13, bold));
    return l;
}

}  // namespace

TfrmFLSDListBase::TfrmFLSDListBase(const TFLSDListKind& kind, QWidget* caller) : logic_(*this, kind), caller_(caller) {
    setObjectName("TfrmFLSDListBase");
    setWindowTitle(QString::fromUtf8(kind.Form));
    SetModuleCode(kind.Form);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(8);

    auto* pnlUintInfo = new QWidget(this);
    pnlUintInfo->setObjectName("pnlUintInfo");
    auto* head = new QHBoxLayout(pnlUintInfo);
    head->setContentsMargins(0, 0, 0, 0);
    lblSDYF = HeadLabel(pnlUintInfo, "lblSDYF", QStringLiteral("2018年07月"), true);
    lblBBInfo = HeadLabel(pnlUintInfo, "lblBBInfo", QStringLiteral("所得项目类型"), true);
    lblRS = HeadLabel(pnlUintInfo, "lblRS", "0", true);
    lblSRZE = HeadLabel(pnlUintInfo, "lblSRZE", "0.00", true);
    lblYNSE = HeadLabel(pnlUintInfo, "lblYNSE", "0.00", true);
    lblYBTSE = HeadLabel(pnlUintInfo, "lblYBTSE", "0.00", true);
    head->addWidget(lblSDYF);
    head->addWidget(lblBBInfo);
    head->addSpacing(24);
    for (auto [caption, value, unit] :
         {std::tuple{"申报总人数：", lblRS, " 人"}, {"收入总额：", lblSRZE, " 元"}, {"应纳税额：", lblYNSE, " 元"},
          {"应扣缴税额：", lblYBTSE, " 元"}}) {
        head->addWidget(HeadLabel(pnlUintInfo, "", QString::fromUtf8(caption)));
        head->addWidget(value);
        head->addWidget(HeadLabel(pnlUintInfo, "", QString::fromUtf8(unit)));
        head->addSpacing(16);
    }
    head->addStretch(1);
    layout->addWidget(pnlUintInfo);

    auto* pnl5 = new QWidget(this);
    pnl5->setObjectName("pnl5");
    auto* ops = new QHBoxLayout(pnl5);
    ops->setContentsMargins(0, 0, 0, 0);
    btnBack = NewKitButton(QStringLiteral("返回"), pnl5);
    btn_Add = NewKitButton(QStringLiteral("添加"), pnl5, true);
    btn_Modify = NewKitButton(QStringLiteral("修改"), pnl5);
    btn_Del = NewKitButton(QStringLiteral("删除"), pnl5);
    pc_Import = NewKitButton(QStringLiteral("导入"), pnl5);
    pc_Export = NewKitButton(QStringLiteral("导出"), pnl5);
    btn_Find = NewKitButton(QStringLiteral("展开查询条件"), pnl5, false, 120);
    btn_Find->setCheckable(true);
    for (auto [b, name] : {std::pair{btnBack, "btnBack"}, {btn_Add, "btn_Add"}, {btn_Modify, "btn_Modify"},
                           {btn_Del, "btn_Del"}, {pc_Import, "pc_Import"}, {pc_Export, "pc_Export"},
                           {btn_Find, "btn_Find"}})
        b->setObjectName(name);
    for (QPushButton* b : {btnBack, btn_Add, btn_Modify, btn_Del, pc_Import}) ops->addWidget(b);
    ops->addStretch(1);
    for (QPushButton* b : {pc_Export, btn_Find}) ops->addWidget(b);
    layout->addWidget(pnl5);
    BuildMenus();
    BuildSearch();
    layout->addWidget(search_.Panel);
    connect(btnBack, &QPushButton::clicked, this, &QWidget::close);
    connect(btn_Add, &QPushButton::clicked, this, [this] { logic_.Add(), ShowAll(); });
    connect(btn_Modify, &QPushButton::clicked, this, [this] { DoModify(); });
    connect(btn_Del, &QPushButton::clicked, this, [this] { logic_.Delete(Selected()), ShowAll(); });
    connect(btn_Find, &QPushButton::clicked, this, [this] {
        logic_.ToggleSearch();
        ShowAll();
    });

    pnlMainGrd = new QWidget(this);
    pnlMainGrd->setObjectName("pnlMainGrd");
    layout->addWidget(pnlMainGrd, 1);

    paging_ = NewIncomeListPaging(this, 0, "btnPagePre", "1000",
                                  {[this] { logic_.PrevPage(); }, [this] { logic_.NextPage(); },
                                   [this](const std::string& size) { logic_.SetPageSize(size); }});
    layout->addLayout(paging_.Layout);

    tmrLoad = new QTimer(this);
    tmrLoad->setObjectName("tmrLoad");
    tmrLoad->setSingleShot(true);
    tmrLoad->setInterval(1);
    connect(tmrLoad, &QTimer::timeout, this, [this] {
        if (!Load()) close();
    });
    InitGrid();
}

TfrmFLSDListBase::~TfrmFLSDListBase() {
    // The grid's editors hold the cell logic.
    grid_.reset();
}

void TfrmFLSDListBase::BuildMenus() {
    AddIncomeListMenus(this, {pc_Import, pc_Export},
                       {{"pc_Import", "导入数据", "N_ImportFile"},
                        {"pc_Import", "模板下载", "N_ModuleDownload"},
                        {"pc_Export", "导出当页", "miExportCurPage"},
                        {"pc_Export", "导出全部", "miExportAll"}},
                       [this](const std::string& name) { RunEntry(name); });
}

void TfrmFLSDListBase::BuildSearch() {
    search_ = NewIncomeListSearch(this, "pnlSearch", TFLSDListLogic::YesNoChoices(),
                                  [this](const std::string& gh, const std::string& xm, const std::string& zzhm,
                                         const std::string& yesNo) {
                                      logic_.SetSearch(gh, xm, zzhm, yesNo);
                                      logic_.Search();
                                      ShowAll();
                                  });
}

void TfrmFLSDListBase::InitGrid() {
    grid_ = std::make_unique<TVSTGridViewer>(pnlMainGrd);
    TVstUtils::InitVst(grid_.get(), false, true);
    auto* gridLayout = new QVBoxLayout(pnlMainGrd);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(grid_->Frame());
    grid_->SetEditable(true);
    grid_->Events().SetOnDblClick([this](TVSTItem, int) { DoModify(); });
    grid_->Events().SetOnCreateEditor([this](TVSTItem item, int column, std::unique_ptr<TVSTEditLink>& link) {
        IPtr<IARU_FLSD_TaxItem> row = item ? Supports<IARU_FLSD_TaxItem>(item) : nullptr;
        TVSTColumn* c = grid_->Columns().GetItem(column);
        if (!row || !c || !cells_ || !logic_.CellEditable(row.get(), c->FieldName)) return;
        link = std::make_unique<TTaxCellEditLink>(*grid_, *cells_, [this](IBusinessObject*) { DoModify(); });
    });
    grid_->Events().OnSort = [this](TVSTColumn* column, bool ascending) {
        logic_.Sort(column ? column->FieldName : std::string(), ascending);
        ShowAll();
    };
}

void TfrmFLSDListBase::BuildColumns() {
    grid_->Columns().Clear();
    TVSTColumn* number = grid_->Columns().Add();
    number->Width = 30;
    number->Fixed = true;
    for (const TFLSDListColumn& info : logic_.Columns()) {
        TVSTColumn* c = grid_->Columns().Add();
        c->Key = info.Key;
        c->Caption = info.Caption;
        c->FieldName = info.Prop;
        c->Fixed = info.Fixed;
        c->Width = info.Width;
        c->Editable = !info.ReadOnly;
        c->Alignment = info.Alignment;
        c->SortType = info.SortType;
        c->DataKind = info.DataKind;
        TVSTFooterColumn* f = c->GetFooterColumn();
        switch (info.FooterKind) {
            case TFLSDListColumn::Text: f->SetSumType(smCount), f->SetDisplayFormat(info.Footer); break;
            case TFLSDListColumn::Count: f->SetSumType(smCount), f->SetDisplayFormat(info.Footer); break;
            case TFLSDListColumn::Sum: f->SetSumType(smSum), f->SetDisplayFormat(info.Footer), f->SetAlignment(vaRight); break;
            default: break;
        }
        if (info.Prop == "SL") f->SetAlignment(vaRight);
    }
    grid_->BuildColumns();
}

bool TfrmFLSDListBase::Load() {
    setEnabled(false);
    const bool ok = logic_.FirstLoad();
    setEnabled(true);
    if (!ok) return false;
    loaded_ = true;
    values_ = New<TARU_FLSD_TaxItemValueObject>(logic_.Manager());
    grid_->SetPropValueObject(values_.get());
    cells_ = std::make_unique<TTaxCellEditLogic>(logic_.Manager(), [this] { GridChanged(false); });
    grid_->SetEditable(!logic_.Declared());
    BuildColumns();
    lblSDYF->setText(Q(logic_.MonthText()));
    lblBBInfo->setText(Q(logic_.Heading()));
    GridChanged(true);
    return true;
}

void TfrmFLSDListBase::GridChanged(bool rows) {
    if (!loaded_) return;
    if (rows) {
        LoadIncomeListPage(*grid_, logic_);
    } else {
        grid_->Refresh();
    }
    ShowAll();
}

void TfrmFLSDListBase::ShowAll() {
    const std::vector<std::string> t = logic_.Totals();
    for (auto [label, text] : {std::pair{lblRS, t[0]}, {lblSRZE, t[1]}, {lblYNSE, t[2]}, {lblYBTSE, t[3]}})
        label->setText(Q(text));
    paging_.Show(logic_.PageText(), logic_.RecordsText(), logic_.PageSize(), loaded_, logic_.PrevEnabled(),
                 logic_.NextEnabled());
    btn_Add->setEnabled(logic_.AddEnabled());
    pc_Import->setEnabled(logic_.ImportEnabled());
    btn_Del->setEnabled(logic_.DeleteEnabled());
    btn_Modify->setEnabled(logic_.ModifyEnabled());
    pc_Export->setEnabled(logic_.ExportEnabled());
    search_.Panel->setVisible(logic_.SearchOpen());
    btn_Find->setChecked(logic_.SearchOpen());
    btn_Find->setText(Q(logic_.FindCaption()));
}

void TfrmFLSDListBase::RunEntry(const std::string& name) {
    QAction* a = Entry(name);
    if (!a || !a->isEnabled()) return;
    if (name == "N_ImportFile") logic_.Import();
    else if (name == "N_ModuleDownload") logic_.DownloadTemplate();
    else if (name == "miExportCurPage" || name == "miExportAll") logic_.Export(name == "miExportAll");
    ShowAll();
}

QAction* TfrmFLSDListBase::Entry(const std::string& name) const { return findChild<QAction*>(Q(name)); }

std::vector<IPtr<IARU_FLSD_TaxItem>> TfrmFLSDListBase::Selected() const {
    std::vector<IPtr<IARU_FLSD_TaxItem>> rows;
    for (TVSTItem item : grid_->GetSelectedItems())
        if (IPtr<IARU_FLSD_TaxItem> row = Supports<IARU_FLSD_TaxItem>(item)) rows.push_back(row);
    if (rows.empty())
        if (IPtr<IARU_FLSD_TaxItem> row = Supports<IARU_FLSD_TaxItem>(grid_->GetFocusedItem())) rows.push_back(row);
    return rows;
}

void TfrmFLSDListBase::DoModify() {
    grid_->GetBookmark();  // the grid keeps it for GotoBookmark
    logic_.Modify(Selected());
    grid_->GotoBookmark();
    ShowAll();
}

bool TfrmFLSDListBase::EditRecord(IARU_FLSD_TaxItemManager* manager, IARU_FLSD_TaxItem* row, int mode,
                                  const std::function<void(int)>& refresh) {
    return ShowFLSDEditor(logic_.Kind().Id, manager, row, mode, refresh);
}

void TfrmFLSDListBase::PostToCaller(uint32_t message, intptr_t wParam) {
    if (caller_) PostViewMessage(caller_, message, wParam);
}

int TfrmFLSDListBase::ShowErrorRows(const std::string& caption, IARU_FLSD_TaxItemManager* manager,
                                    IARU_FLSD_TaxItems* rows) {
    return ShowErrorTaxItems(caption, manager, rows);
}

void TfrmFLSDListBase::ShowImportResult(const std::string& file, IBaseVSTMgr* ok, IBaseVSTMgr* failed,
                                        IExcelColumnInfoRecs* roles, const std::string& rule,
                                        TImportResultCallbacks callbacks) {
    result_.Show(this,
                 {.File = file, .Ok = ok, .Failed = failed, .Roles = roles, .Rule = rule, .Callbacks = std::move(callbacks)},
                 [this] { ShowAll(); });
}

void TfrmFLSDListBase::resizeEvent(QResizeEvent* e) {
    Tfrm_CustomedViewer::resizeEvent(e);
    result_.Fit(this);
}

void TfrmFLSDListBase::FormShow() {
    Tfrm_CustomedViewer::FormShow();
    if (!loaded_) tmrLoad->start();
}

void TfrmFLSDListBase::FormClose(TCloseAction& action) {
    logic_.Closing();
    Tfrm_CustomedViewer::FormClose(action);
}

}  // namespace kv
