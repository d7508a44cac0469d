#include "f_FrmJMSXMgr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_FLSDViewManager.h"
#include "f_FrmExportFBInfo.h"
#include "f_FrmFLSDJMSXEdit.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_QtText.h"
#include "f_ReliefViewParts.h"
#include "f_VSTPublic.h"
#include "f_ViewGridKit.h"
#include "f_VstGridModel.h"
#include "f_VstGridView.h"

namespace kv {
namespace {

struct TColumnLook {
    const char* Caption;
    const char* Field;
    int Width;
    uint8_t Alignment;
};
constexpr TColumnLook kColumns[TJMSXMgrLogic::kColumns] = {
    {"工号", "GH", 90, vaLeft},         {"姓名", "XM", 110, vaLeft},       {"证件类型", "ZZLX", 130, vaLeft},
    {"证件号码", "ZZHM", 180, vaLeft},  {"所得项目", "SDXM", 170, vaLeft}, {"减免税额", "JMJE", 120, vaRight},
    {"填写状态", "TXZT", 100, vaCenter}, {"操作", "CZ", 80, vaCenter},
};

TWindowHandle ShowJMXXList(QWidget* caller, const std::string&) {
    TLogScope trace("ShowJMXXList");
    try {
        return HandleOf(new TfrmJMSXMgr(caller));
    } catch (const std::exception& e) {
        LogError(std::string("[ShowJMXXList]:") + e.what());
        return -1;
    }
}

const bool kRegistered = (RegisterFLSDEntryRoutine("ShowJMXXList", &ShowJMXXList), true);

}  // namespace

TfrmJMSXMgr::TfrmJMSXMgr(QWidget* caller) : TfrmReliefViewBase(caller, "TfrmJMSXMgr", "frmJMSXMgr"), logic_(*this) {
    connect(btnExport, &QPushButton::clicked, this, [this] { logic_.Export(); });

    auto* tabLine = new QWidget(this);
    auto* tabLayout = new QHBoxLayout(tabLine);
    tabLayout->setContentsMargins(20, 0, 20, 0);
    tabLayout->setSpacing(4);
    pnlTabs = new QWidget(tabLine);
    pnlTabs->setObjectName("pnlTabs");
    auto* tabs = new QHBoxLayout(pnlTabs);
    tabs->setContentsMargins(0, 0, 0, 0);
    btnMS = NewReliefTab(QStringLiteral("免税收入"), pnlTabs, "btnMSSX");
    btnJS = NewReliefTab(QStringLiteral("减免税额"), pnlTabs, "btnJSSX");
    tabs->addWidget(btnMS);
    tabs->addWidget(btnJS);
    connect(btnJS, &QPushButton::clicked, this, [this] { ShowMode(TJMSXMode::Reductions); });
    connect(btnMS, &QPushButton::clicked, this, [this] { ShowMode(TJMSXMode::Exemptions); });
    tabLayout->addWidget(pnlTabs);
    tabLayout->addSpacing(24);
    totals_ = NewReliefTotalsPanel(tabLine, 6);
    tabLayout->addWidget(totals_.Panel);
    tabLayout->addStretch(1);

    auto* pnlGrid = new QWidget(this);
    pnlGrid->setObjectName("pnlMainGrd");
    auto* gridLayout = new QVBoxLayout(pnlGrid);
    gridLayout->setContentsMargins(20, 4, 20, 0);
    grid_ = std::make_unique<TVSTGridViewer>(pnlGrid);
    gridLayout->addWidget(grid_->Frame());
    TVstUtils::InitVst(grid_.get(), false, false);
    for (const TColumnLook& look : kColumns) {
        TVSTColumn* c = grid_->Columns().Add();
        c->Caption = look.Caption;
        c->FieldName = look.Field;
        c->Width = look.Width;
        c->Alignment = look.Alignment;
        c->SortType = stCallback;
    }
    grid_->BuildColumns();
    grid_->Options().SetSortable(true);
    TVSTEvents& ev = grid_->Events();
    ev.OnGetText = [this](TVSTItem, TVSTItem item, int, int column, std::string& text) {
        text = logic_.Cell(RowOf(item), column);
    };
    ev.OnPaintText = [this](TVSTItem item, int column, QStyleOptionViewItem& option) {
        if (!item) return;
        if (const TColor c = logic_.CellColor(RowOf(item), column)) option.palette.setColor(QPalette::Text, ToQColor(c));
    };
    ev.OnSort = [this](TVSTColumn* column, bool) {
        for (int i = 0; i < grid_->Columns().Count(); ++i)
            if (grid_->Columns().GetItem(i) == column) logic_.SortBy(i);
    };
    ev.OnDblClick = [this](TVSTItem item, int) { OpenRow(RowOf(item)); };
    grid_->vstMain()->viewport()->installEventFilter(this);
    grid_->vstMain()->viewport()->setMouseTracking(true);

    Assemble(tabLine, pnlGrid);
}

TfrmJMSXMgr::~TfrmJMSXMgr() {
    try {
        grid_->vstMain()->viewport()->removeEventFilter(this);
        logic_.Destroyed();
    } catch (const std::exception& e) {
        LogMethodError("TfrmJMSXMgr.FormDestroy", e);
    }
}

void TfrmJMSXMgr::FormShow() {
    TfrmReliefViewBase::FormShow();
    pnlTabs->setVisible(logic_.TabsShown());
    btnImport->setEnabled(!logic_.Declared());
    ShowTotals();
}

void TfrmJMSXMgr::Start() {
    logic_.Start();
    ShowMode(logic_.Mode());
}

void TfrmJMSXMgr::ShowMode(TJMSXMode mode) {
    if (logic_.Mode() != mode) logic_.SelectMode(mode);
    btnJS->setChecked(logic_.Mode() == TJMSXMode::Reductions);
    btnMS->setChecked(logic_.Mode() == TJMSXMode::Exemptions);
    RowsChanged();
}

int TfrmJMSXMgr::RowOf(IBusinessObject* item) const {
    auto it = rowOf_.find(item);
    return it == rowOf_.end() ? -1 : it->second;
}

void TfrmJMSXMgr::RowsChanged() {
    if (TVSTColumn* amount = grid_->Columns().GetItem(TJMSXMgrLogic::kAmountColumn)) {
        amount->Caption = logic_.AmountCaption();
        emit grid_->Model()->headerDataChanged(Qt::Horizontal, TJMSXMgrLogic::kAmountColumn, TJMSXMgrLogic::kAmountColumn);
    }
    grid_->BeginUpdate();
    grid_->Items().clear();
    grid_->HeldItems().clear();
    rowOf_.clear();
    const int n = logic_.RowCount();
    grid_->Items().reserve(size_t(n));
    grid_->HeldItems().reserve(size_t(n));
    rowOf_.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        IPtr<IARU_FLSD_JMSummary> s = logic_.SummaryAt(i);
        IBusinessObject* item = s.get();
        grid_->Items().push_back(item);
        grid_->HeldItems().push_back(s);
        rowOf_.emplace(item, i);
    }
    grid_->LoadData();
    grid_->EndUpdate();
    ShowTotals();
}

void TfrmJMSXMgr::ShowTotals() {
    const TJMSXTotals t = logic_.Totals(logic_.Mode());
    totals_.Persons->setText(QStringLiteral("填写人数：%1 人").arg(t.Persons));
    totals_.AmountCaption->setText(Q(logic_.AmountCaption() + "："));
    totals_.Amount->setText(Q(t.Amount.ToString(2)) + QStringLiteral(" 元"));
}

void TfrmJMSXMgr::OpenRow(int row) {
    if (row < 0 || row >= logic_.RowCount()) return;
    if (ShowFLSDJMSXEdit(int(logic_.Mode()), logic_.Summarys(), row, [this] { logic_.EditorSaved(); }, this))
        logic_.EditorSaved();
    RowsChanged();
}

bool TfrmJMSXMgr::eventFilter(QObject* watched, QEvent* e) {
    if (grid_ && watched == grid_->vstMain()->viewport()) {
        const bool release = e->type() == QEvent::MouseButtonRelease, move = e->type() == QEvent::MouseMove;
        if (release || move) {
            const QPoint pos = static_cast<QMouseEvent*>(e)->pos();
            const QModelIndex index = grid_->vstMain()->indexAt(pos);
            const bool link = index.isValid() && index.column() == TJMSXMgrLogic::kOperationColumn;
            if (move) {
                if (link) grid_->vstMain()->viewport()->setCursor(Qt::PointingHandCursor);
                else grid_->vstMain()->viewport()->unsetCursor();
            } else if (link && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
                const int row = RowOf(grid_->ItemOf(index));
                QTimer::singleShot(0, this, [this, row] { OpenRow(row); });
            }
        }
    }
    return Tfrm_CustomedViewer::eventFilter(watched, e);
}

QImage TfrmJMSXMgr::EditorPicture() {
    if (logic_.RowCount() == 0) return {};
    return FLSDJMSXEditPicture(int(logic_.Mode()), logic_.Summarys(), 0);
}

bool TfrmJMSXMgr::ChooseExport(IPtr<IExportInfo>& info) {
    return ShowExportFBOption("分类所得减免事项附表导出", info, "导出EXCEL文件（*.xlsx）|*.xlsx") == 0;
}

}  // namespace kv
