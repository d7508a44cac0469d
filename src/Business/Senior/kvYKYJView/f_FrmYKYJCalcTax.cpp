#include "f_FrmYKYJCalcTax.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "f_BaseFuncsIntf.h"
#include "f_FrmCalcItemDetail.h"
#include "f_FrmReCalcJcfy.h"
#include "f_KitFont.h"
#include "f_QtText.h"
#include "f_ShareDataIntf.h"
#include "f_VSTPublic.h"
#include "f_VarConstIntf.h"
#include "f_VstGridView.h"
#include "f_YKYJMainViewLogic.h"
#include "f_YKYJViewManager.h"
#include "f_YKYJViewPublic.h"

namespace kv {
namespace {

TReCalcJcfyDialog& ReCalcJcfyDialog() {
    static TReCalcJcfyDialog dialog;
    return dialog;
}

TCalcItemDetailDialog& DetailDialog() {
    static TCalcItemDetailDialog dialog;
    return dialog;
}

QLabel* Label(QWidget* parent, const char* name, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QPushButton* Button(QWidget* parent, const char* name, const char* text) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(name);
    return button;
}

QLineEdit* Edit(QWidget* parent, const char* name, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFixedWidth(width);
    return edit;
}

// A caption and its value label side by side.
void AddPair(QHBoxLayout* row, QWidget* parent, const char* caption, QLabel* value) {
    row->addWidget(new QLabel(QString::fromUtf8(caption), parent));
    value->setFont(KitFont(14, true));
    row->addWidget(value);
    row->addSpacing(24);
}

TWindowHandle ShowCalcTaxInfo(QWidget* hostParent, QWidget* panel, const std::string& params, QWidget*& view) {
    TLogScope trace("ShowCalcTaxInfo");
    (void)hostParent;
    try {
        const bool automatic = GetBaseFuncs()->GetParamValue(params, "Manual") != "1";
        view = new Tfrm_YKYJCalcTax(panel, panel ? panel->parentWidget() : nullptr, automatic);
        return HandleOf(view);
    } catch (const std::exception& e) {
        LogError(std::string("[ShowCalcTaxInfo]") + e.what());
        view = nullptr;
        return -1;
    }
}

const bool kRegistered =
    (RegisterEmbeddedView(TYKYJEmbeddedKind::CalcTax,
                          [](QWidget* hostParent, QWidget* panel, const std::string& params) -> QWidget* {
                              QWidget* view = nullptr;
                              ShowCalcTaxInfo(hostParent, panel, params, view);
                              return view;
                          }),
     true);

}  // namespace

void SetReCalcJcfyDialog(TReCalcJcfyDialog dialog) { ReCalcJcfyDialog() = std::move(dialog); }
void SetCalcItemDetailDialog(TCalcItemDetailDialog dialog) { DetailDialog() = std::move(dialog); }

Tfrm_YKYJCalcTax::Tfrm_YKYJCalcTax(QWidget* parent, QWidget* notify, bool automatic)
    : Tfrm_CustomedViewer(parent), notify_(notify), automatic_(automatic) {
    setObjectName("Tfrm_YKYJCalcTax");
    setWindowTitle(QString::fromUtf8(TCalcTaxViewLogic::kCaption));
    SetModuleCode(TCalcTaxViewLogic::kModuleCode);
    ApplyFormLook(this, clWhite);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    pnl_Operater = new QWidget(this);
    pnl_Operater->setObjectName("pnl_Operater");
    auto* top = new QVBoxLayout(pnl_Operater);
    top->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnl_Operater);
    BuildTop();
    BuildTotals();
    BuildSearch();
    BuildGrid();
    BuildPages();
    logic_.Create();
    lbl_NY->setText(Q(logic_.MonthText()));
}

Tfrm_YKYJCalcTax::~Tfrm_YKYJCalcTax() = default;

void Tfrm_YKYJCalcTax::BuildTop() {
    auto* row = new QHBoxLayout;
    lbl_NY = Label(pnl_Operater, "lbl_NY");
    lbl_NY->setFont(KitFont(16, true));
    lbl_JJFS = Label(pnl_Operater, "lbl_JJFS");
    cbxSDXM = new QComboBox(pnl_Operater);
    cbxSDXM->setObjectName("cbxSDXM");
    cbxSDXM->setMinimumWidth(320);
    connect(cbxSDXM, &QComboBox::activated, this, [this](int index) {
        logic_.ChooseEntry(index);
        ShowTotals();
    });
    btnFind = Button(pnl_Operater, "btnFind", "展开查询条件");
    btnFind->setCheckable(true);
    connect(btnFind, &QPushButton::clicked, this, [this] { ToggleSearch(); });
    btnReCalc = Button(pnl_Operater, "btnReCalc", "重新计算");
    btnReCalc->hide();
    connect(btnReCalc, &QPushButton::clicked, this, [this] { logic_.FaceClick(); ShowTotals(); });
    pcntrl_ReCalc = new QToolButton(pnl_Operater);
    pcntrl_ReCalc->setObjectName("pcntrl_ReCalc");
    pcntrl_ReCalc->setText(QString::fromUtf8("重新计算"));
    pcntrl_ReCalc->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(pcntrl_ReCalc);
    menu->addAction(QString::fromUtf8("选中人员"), this, [this] { logic_.ReCalcPersons(true); ShowTotals(); })
        ->setObjectName("M_SELECTED");
    menu->addAction(QString::fromUtf8("全部人员"), this, [this] { logic_.ReCalcPersons(false); ShowTotals(); })
        ->setObjectName("M_WHOLE");
    pcntrl_ReCalc->setMenu(menu);
    connect(pcntrl_ReCalc, &QToolButton::clicked, this, [this] { logic_.FaceClick(); ShowTotals(); });
    btnExport = Button(pnl_Operater, "btnExport", "导出");
    connect(btnExport, &QPushButton::clicked, this, [this] { logic_.Export(); });
    row->addWidget(lbl_NY);
    row->addSpacing(12);
    row->addWidget(lbl_JJFS);
    row->addSpacing(24);
    row->addWidget(new QLabel(QString::fromUtf8("所得项目："), pnl_Operater));
    row->addWidget(cbxSDXM);
    row->addStretch(1);
    row->addWidget(btnFind);
    row->addWidget(pcntrl_ReCalc);
    row->addWidget(btnExport);
    static_cast<QVBoxLayout*>(pnl_Operater->layout())->addLayout(row);
}

void Tfrm_YKYJCalcTax::BuildTotals() {
    auto* pnlUintInfo = new QWidget(pnl_Operater);
    pnlUintInfo->setObjectName("pnlUintInfo");
    auto* rows = new QVBoxLayout(pnlUintInfo);
    rows->setContentsMargins(0, 4, 0, 4);
    const auto totalsRow = [&](std::initializer_list<std::pair<const char*, QLabel*>> pairs) {
        auto* row = new QHBoxLayout;
        for (const auto& [caption, value] : pairs) AddPair(row, pnlUintInfo, caption, value);
        row->addStretch(1);
        rows->addLayout(row);
    };
    totalsRow({{"申报总人数：", lblRS = Label(pnlUintInfo, "lblRS")},
               {"收入总额：", lblSRZE = Label(pnlUintInfo, "lblSRZE")},
               {"应补(退)税额：", lblYBTSE = Label(pnlUintInfo, "lblYBTSE")}});
    totalsRow({{"本项目人数：", lblSDXMRS = Label(pnlUintInfo, "lblSDXMRS")},
               {"本项目收入额：", lblSDXMSRE = Label(pnlUintInfo, "lblSDXMSRE")},
               {"本项目应补(退)税额：", lblSDXMYKJSE = Label(pnlUintInfo, "lblSDXMYKJSE")}});
    lblHZSBHint = Label(pnlUintInfo, "lblHZSBHint", QString::fromUtf8("提示：汇总申报信息无需算税，当前列表暂不显示。"));
    lblHZSBHint->setStyleSheet("color:#F2BB00");
    lblHZSBHint->hide();
    rows->addWidget(lblHZSBHint);
    pnl_Operater->layout()->addWidget(pnlUintInfo);
}

void Tfrm_YKYJCalcTax::BuildSearch() {
    pnlSearchPanel = new QWidget(pnl_Operater);
    pnlSearchPanel->setObjectName("pnlSearchPanel");
    auto* row = new QHBoxLayout(pnlSearchPanel);
    row->setContentsMargins(0, 0, 0, 0);
    edtEdtGH = Edit(pnlSearchPanel, "edtEdtGH", 120);
    edtEdtXM = Edit(pnlSearchPanel, "edtEdtXM", 120);
    edtEdtZZHM = Edit(pnlSearchPanel, "edtEdtZZHM", 200);
    row->addWidget(new QLabel(QString::fromUtf8("工号"), pnlSearchPanel));
    row->addWidget(edtEdtGH);
    row->addWidget(new QLabel(QString::fromUtf8("姓名"), pnlSearchPanel));
    row->addWidget(edtEdtXM);
    row->addWidget(new QLabel(QString::fromUtf8("证件号码"), pnlSearchPanel));
    row->addWidget(edtEdtZZHM);
    QPushButton* btnSearch = Button(pnlSearchPanel, "btnSearch", "查询");
    QPushButton* btnClear = Button(pnlSearchPanel, "btnClear", "重置");
    connect(btnSearch, &QPushButton::clicked, this, [this] {
        logic_.FilterGH = S(edtEdtGH->text());
        logic_.FilterXM = S(edtEdtXM->text());
        logic_.FilterZZHM = S(edtEdtZZHM->text());
        logic_.Search();
    });
    connect(btnClear, &QPushButton::clicked, this, [this] {
        edtEdtGH->clear();
        edtEdtXM->clear();
        edtEdtZZHM->clear();
    });
    row->addWidget(btnSearch);
    row->addWidget(btnClear);
    row->addStretch(1);
    pnlSearchPanel->hide();
    pnl_Operater->layout()->addWidget(pnlSearchPanel);
}

void Tfrm_YKYJCalcTax::BuildGrid() {
    pnlClient = new QWidget(this);
    pnlClient->setObjectName("pnlClient");
    auto* box = new QVBoxLayout(pnlClient);
    box->setContentsMargins(0, 0, 0, 0);
    grid_ = std::make_unique<TVSTGridViewer>(pnlClient);
    TVstUtils::InitVst(grid_.get(), false, true);
    grid_->SetPropValueObject(IPtr<IPropValueObject>::Adopt(new TTaxCalcItemValueObject).get());
    grid_->Options().SetSortable(true);
    grid_->vstMain()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    box->addWidget(grid_->Frame());
    TVSTEvents& events = grid_->Events();
    events.OnCompare = [](const TVariant& a, const TVariant& b, const std::string& field, int& result) {
        result = TCalcTaxViewLogic::CompareCells(field, a.ToText(), b.ToText());
    };
    events.OnSort = [this](TVSTColumn* column, bool ascending) { logic_.Sort(column->FieldName, ascending); };
    events.OnDblClick = [this](TVSTItem item, int) { OpenDetail(item); };
    static_cast<QVBoxLayout*>(layout())->addWidget(pnlClient, 1);
}

void Tfrm_YKYJCalcTax::BuildPages() {
    auto* pages = new QWidget(this);
    pages->setObjectName("pnlPageBtn");
    auto* row = new QHBoxLayout(pages);
    row->setContentsMargins(0, 4, 0, 0);
    lblPageRecCount = Label(pages, "lblPageRecCount");
    lblPageInfo = Label(pages, "lblPageInfo");
    btnPagePre = Button(pages, "btnPagePre", "上一页");
    btnPageNext = Button(pages, "btnPageNext", "下一页");
    edtPageNum = Edit(pages, "edtPageNum", 80);
    connect(btnPagePre, &QPushButton::clicked, this, [this] { logic_.PriorPage(); });
    connect(btnPageNext, &QPushButton::clicked, this, [this] { logic_.NextPage(); });
    connect(edtPageNum, &QLineEdit::textEdited, this, [this](const QString& text) {
        std::string typed = S(text);
        logic_.PageSizeTyped(typed);
        if (Q(typed) != text) edtPageNum->setText(Q(typed));
    });
    connect(edtPageNum, &QLineEdit::editingFinished, this, [this] { logic_.SetNewPageSize(S(edtPageNum->text())); });
    row->addStretch(1);
    row->addWidget(lblPageRecCount);
    row->addWidget(new QLabel(QString::fromUtf8("每页"), pages));
    row->addWidget(edtPageNum);
    row->addWidget(new QLabel(QString::fromUtf8("条"), pages));
    row->addWidget(btnPagePre);
    row->addWidget(lblPageInfo);
    row->addWidget(btnPageNext);
    static_cast<QVBoxLayout*>(layout())->addWidget(pages);
}

void Tfrm_YKYJCalcTax::FormShow() {
    Tfrm_CustomedViewer::FormShow();
    // The mode the settings hold now, also when it changed since the last showing.
    lbl_JJFS->setText(Q(logic_.ModeText()));
    if (shown_) return;
    shown_ = true;
    edtPageNum->setText(QString::number(CalcTaxServices().WagePageSize()));
    logic_.Show(automatic_);
    pcntrl_ReCalc->setEnabled(logic_.ReCalcEnabled());
    lblHZSBHint->setVisible(logic_.SummaryHintVisible());
    lbl_JJFS->setText(Q(logic_.ModeText()));
    ShowEntries();
    ShowTotals();
    hints_.ExchangeForm(TCalcTaxViewLogic::kCaption, this);
}

void Tfrm_YKYJCalcTax::ShowEntries() {
    cbxSDXM->clear();
    for (const TCalcTaxEntry& entry : logic_.Entries()) cbxSDXM->addItem(Q(entry.Text), Q(entry.Code));
    cbxSDXM->setCurrentIndex(logic_.CurrentEntry());
}

void Tfrm_YKYJCalcTax::ShowTotals() {
    const TCalcTaxItemTotals item = logic_.ItemTotals();
    lblSDXMRS->setText(QString::number(item.Persons));
    lblSDXMSRE->setText(Q(item.Income.ToString(2)));
    lblSDXMYKJSE->setText(Q(item.Tax.ToString(2)));
    lblRS->setText(QString::number(logic_.TotalPersons()));
    lblSRZE->setText(Q(logic_.TotalIncome().ToString(2)));
    lblYBTSE->setText(Q(logic_.TotalTax().ToString(2)));
}

void Tfrm_YKYJCalcTax::ToggleSearch() {
    const bool open = pnlSearchPanel->isHidden();
    pnlSearchPanel->setVisible(open);
    btnFind->setChecked(open);
    btnFind->setText(QString::fromUtf8(open ? "收折查询条件" : "展开查询条件"));
}

QString Tfrm_YKYJCalcTax::LabelText(const char* name) const {
    if (auto* label = findChild<QLabel*>(name)) return label->text();
    return {};
}

bool Tfrm_YKYJCalcTax::AskReCalcJcfy(bool& updateJcfy) {
    updateJcfy = true;
    return ReCalcJcfyDialog() ? ReCalcJcfyDialog()(updateJcfy) : ShowReCalcJcfy(this, updateJcfy);
}

std::vector<std::string> Tfrm_YKYJCalcTax::SelectedPersons() {
    std::vector<std::string> persons;
    for (TVSTItem item : grid_->GetSelectedItems())
        if (IPtr<IYKYJCalcItem> calc = Supports<IYKYJCalcItem>(item)) persons.push_back(calc->GetNSRID());
    return persons;
}

void Tfrm_YKYJCalcTax::PostRefresh() {
    if (notify_) PostViewMessage(notify_, kMsgYKYJRefresh, 0, 0);
}

void Tfrm_YKYJCalcTax::ColumnsChanged() {
    TVstUtils::InitVstHeader(grid_.get(), logic_.Columns(), [](IColumnInfo* info, TVSTColumn* column, int) {
        if (column->FieldName == "GH") column->SetSortType(stCallback);
        SetYKYJColumnFooter(info, column, true);
    });
    grid_->BuildColumns();
}

void Tfrm_YKYJCalcTax::RowsChanged() {
    grid_->BeginUpdate();
    TVSTItemList& rows = grid_->Items();
    rows.clear();
    if (IYKYJCalcItems* page = logic_.PageItems())
        for (int i = 0; i < page->GetCount(); ++i) rows.push_back(page->GetCalcItem(i).get());
    grid_->LoadData();
    grid_->EndUpdate();
    lblPageInfo->setText(Q(logic_.PageInfoText()));
    lblPageRecCount->setText(Q(logic_.RecordCountText()));
    btnPageNext->setEnabled(logic_.CanNext());
    btnPagePre->setEnabled(logic_.CanPrior());
}

void Tfrm_YKYJCalcTax::OpenDetail(IBusinessObject* row) {
    try {
        IPtr<IYKYJCalcItem> item = Supports<IYKYJCalcItem>(row);
        if (!item) throw Exception("表格数据的关联对象为NIL！");
        if (!logic_.CurrentKind()) return;
        if (DetailDialog()) DetailDialog()(logic_.CurrentKind()->Kind, item.get());
        else ShowCalcItemDetail(logic_.CurrentKind()->Kind, item.get());
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJCalcTax.VSTDblClickEvent", e);
    }
}

bool Tfrm_YKYJCalcTax::UpdateCurrentModule() {
    if (Tfrm_CustomedViewer::UpdateCurrentModule()) return true;
    IPtr<IShareDataInf> share = GetGlobalWorkState();
    if (!share) return false;
    IPtr<IShareCurrentModule> module = share->GetCurrentModule();
    module->SetCaption("综合所得工资计算");
    UpdateParentView("Tfrm_YKYJView_Main");
    const QRect r = pcntrl_ReCalc->geometry(), e = btnExport->geometry();
    module->AddModuleControl("CXJX", btnReCalc, 0, "重新计算", r.left(), r.top(), r.width(), r.height());
    module->AddModuleControl("SJDC", btnExport, 0, "导出", e.left(), e.top(), e.width(), e.height());
    if (!share->CommitModule()) LogError("Tfrm_YKYJCalcTax.UpdateCurrentModule 失败");
    return false;
}

}  // namespace kv
