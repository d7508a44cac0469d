#include "f_FrmFJMListBase.h"

#include <QHBoxLayout>
#include <QHeaderView>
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
#include "f_FrmFJMViewErrorTaxItemList.h"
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
    auto* ops = new QHBoxLayout;
    btnBack = NewKitButton(QStringLiteral("返回"), this);
    btn_Add = NewKitButton(QStringLiteral("添加"), this, true);
    btnImport = NewKitButton(QStringLiteral("导入数据"), this);
    btnImport->setObjectName("M_ImportFile");
    btnDelete = NewKitButton(QStringLiteral("删除"), this);
    btnMonthDelete = NewKitButton(QStringLiteral("整月数据清除"), this);
    btnMonthDelete->setMinimumWidth(120);
    btnExportPage = NewKitButton(QStringLiteral("导出当页"), this);
    btnExportAll = NewKitButton(QStringLiteral("导出全部"), this);
    btnExportPage->setObjectName("M_ExportCurPage");
    btnExportAll->setObjectName("M_ExportAll");
    btnBack->setObjectName("btnBack");
    btn_Add->setObjectName("btn_Add");
    btnDelete->setObjectName("M_Del");
    btnMonthDelete->setObjectName("M_MonthDelete");
    for (QPushButton* b : {btnBack, btn_Add, btnImport, btnDelete, btnMonthDelete}) ops->addWidget(b);
    ops->addStretch(1);
    // The search: work number, name, document number.
    for (auto [edit, caption, name] : {std::tuple{&edtEdtGH, "工号：", "edtEdtGH"}, {&edtEdtXM, "姓名：", "edtEdtXM"},
                                      {&edtEdtZZHM, "证件号码：", "edtEdtZZHM"}}) {
        ops->addWidget(new QLabel(QString::fromUtf8(caption), this));
        *edit = new QLineEdit(this);
        (*edit)->setObjectName(name);
        (*edit)->setMaxLength(40);
        (*edit)->setFixedWidth(110);
        ops->addWidget(*edit);
    }
    btnSearch = NewKitButton(QStringLiteral("查询"), this);
    btnClear = NewKitButton(QStringLiteral("重置"), this);
    btnSearch->setObjectName("btnSearch");
    btnClear->setObjectName("btnClear");
    ops->addWidget(btnSearch);
    ops->addWidget(btnClear);
    connect(btnSearch, &QPushButton::clicked, this, [this] {
        logic_.SetSearch(edtEdtGH->text().toStdString(), edtEdtXM->text().toStdString(),
                         edtEdtZZHM->text().toStdString());
        logic_.LoadData();
    });
    connect(btnClear, &QPushButton::clicked, this, [this] {
        for (QLineEdit* e : {edtEdtGH, edtEdtXM, edtEdtZZHM}) e->clear();
    });
    ops->addWidget(btnExportPage);
    ops->addWidget(btnExportAll);
    layout->addLayout(ops);
    connect(btnBack, &QPushButton::clicked, this, &QWidget::close);
    connect(btn_Add, &QPushButton::clicked, this, [this] { logic_.Add(), ShowAll(); });
    connect(btnImport, &QPushButton::clicked, this, [this] { logic_.Import(), ShowAll(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { logic_.Delete(Selected()), ShowAll(); });
    connect(btnMonthDelete, &QPushButton::clicked, this, [this] { logic_.DeleteMonth(), ShowAll(); });
    connect(btnExportPage, &QPushButton::clicked, this, [this] { logic_.Export(false); });
    connect(btnExportAll, &QPushButton::clicked, this, [this] { logic_.Export(true); });

    grid = NewViewGrid(this, "vstGrid", nullptr, nullptr, 0, this);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    connect(grid, &QTreeView::doubleClicked, this, [this](const QModelIndex& at) {
        logic_.Modify(logic_.PageRow(at.row()).get());
        ShowAll();
    });
    layout->addWidget(grid, 1);

    auto* paging = new QHBoxLayout;
    btnPagePrev = NewKitButton(QStringLiteral("上一页"), this);
    btnPageNext = NewKitButton(QStringLiteral("下一页"), this);
    lblPageInfo = new QLabel("0/0", this);
    lblPageRecCount = new QLabel(QStringLiteral("共0条记录"), this);
    edtPageNum = new QLineEdit(this);
    edtPageNum->setObjectName("edtPageNum");
    edtPageNum->setAlignment(Qt::AlignCenter);
    edtPageNum->setFixedWidth(70);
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
        if (section < int(columns_.size())) logic_.Sort(columns_[size_t(section)].first, ascending = !ascending);
    });
}

TfrmFJMListBase::~TfrmFJMListBase() = default;

bool TfrmFJMListBase::Load() {
    if (!logic_.Open()) return false;
    cells_ = std::make_unique<TFJMCellEditLogic>(logic_.Manager(), [this] { ShowAll(); });
    IPtr<IColumnInfos> columns = logic_.Manager()->GetColunms();
    for (int c = 0; columns && c < columns->Count(); ++c)
        if (IPtr<IColumnInfo> info = columns->GetItem(c); info && info->GetVisible())
            columns_.emplace_back(info->GetPropName().empty() ? info->GetFieldName() : info->GetPropName(),
                                  info->GetCaption());
    BuildModel();
    setWindowTitle(Q(logic_.Caption()));
    lblSDYF->setText(Q(logic_.MonthText()));
    if (lblBBInfo) lblBBInfo->setText(Q(logic_.Caption()));
    ShowAll();
    return true;
}

// The grid's cells read from the logic's page, edited through the cell editor.
void TfrmFJMListBase::BuildModel() {
    TCellsModel::TCells cells;
    cells.Rows = [this] { return logic_.PageRowCount(); };
    cells.Text = [this](int r, int c) {
        IPtr<IARU_FJM_TaxItem> row = logic_.PageRow(r);
        return c < int(columns_.size()) ? logic_.CellText(row.get(), columns_[size_t(c)].first) : std::string();
    };
    cells.Header = [this](int section) {
        return section < int(columns_.size()) ? Q(columns_[size_t(section)].second) : QString();
    };
    cells.Editable = [this](int r, int c) {
        TFJMCellEditLogic::TInput input{};
        bool readOnly = true;
        std::string prop;
        return logic_.RowEditable(logic_.PageRow(r).get()) && cells_ && c < int(columns_.size()) &&
               cells_->Prepare(columns_[size_t(c)].second, input, readOnly, prop) && !readOnly;
    };
    cells.Write = [this](int r, int c, const std::string& text) { WriteCell(r, c, text); };
    cells.Columns = int(columns_.size());
    model_ = new TCellsModel(std::move(cells), this);
    grid->setModel(model_);
    for (int c = 0; c < int(columns_.size()); ++c) grid->setColumnWidth(c, 110);
}

void TfrmFJMListBase::ShowAll() {
    if (model_) model_->Reset();
    const std::vector<std::string> t = logic_.Totals();
    lblTotals->setText(Q("申报总人数：" + t[0] + " 人    " + logic_.Kind().IncomeLabel + t[1] + " 元    应纳税额：" + t[2] +
                         " 元    应补（退）税额：" + t[3] + " 元"));
    lblPageInfo->setText(Q(logic_.PageText()));
    lblPageRecCount->setText(Q(logic_.RecordsText()));
    if (!edtPageNum->hasFocus()) edtPageNum->setText(QString::number(logic_.PageSize()));
    btnPagePrev->setEnabled(logic_.PrevEnabled());
    btnPageNext->setEnabled(logic_.NextEnabled());
    btn_Add->setEnabled(logic_.AddEnabled());
    btnImport->setEnabled(logic_.ImportEnabled());
    btnDelete->setEnabled(logic_.DeleteEnabled());
    btnMonthDelete->setEnabled(logic_.DeleteEnabled());
    btnExportPage->setEnabled(logic_.ExportEnabled());
    btnExportAll->setEnabled(logic_.ExportEnabled());
}

std::vector<IPtr<IARU_FJM_TaxItem>> TfrmFJMListBase::Selected() const {
    std::vector<IPtr<IARU_FJM_TaxItem>> rows;
    for (const QModelIndex& at : grid->selectionModel()->selectedRows())
        if (IPtr<IARU_FJM_TaxItem> row = logic_.PageRow(at.row())) rows.push_back(row);
    return rows;
}

void TfrmFJMListBase::WriteCell(int row, int column, const std::string& text) {
    IPtr<IARU_FJM_TaxItem> record = logic_.PageRow(row);
    if (!record || column >= int(columns_.size())) return;
    const std::string old = logic_.CellText(record.get(), columns_[size_t(column)].first);
    cells_->End(record.get(), columns_[size_t(column)].second, old, text);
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

void TfrmFJMListBase::FormClose(TCloseAction& action) {
    logic_.Closing();
    Tfrm_CustomedViewer::FormClose(action);
}

}  // namespace kv
