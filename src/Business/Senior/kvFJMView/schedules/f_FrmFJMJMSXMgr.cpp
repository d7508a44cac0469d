#include "f_FrmFJMJMSXMgr.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_FJMPublic.h"
#include "f_FJMReliefDialogs.h"
#include "f_FJMViewManager.h"
#include "f_FrmExportFBInfo.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_QtText.h"
#include "f_ReliefViewParts.h"
#include "f_ViewGridKit.h"

namespace kv {
namespace {

constexpr int kReliefWidths[TFJMReliefViewLogic::kReliefColumns] = {80, 110, 110, 170, 150, 120, 100, 80};
constexpr int kTreatyWidths[TFJMReliefViewLogic::kTreatyColumns] = {80, 110, 100, 150, 130, 130, 120, 220, 150, 90};
const char* const kReliefCaptions[] = {"工号", "姓名", "证件类型", "证件号码", "所得项目", "", "填写状态", "操作"};
const char* const kTreatyCaptions[] = {"工号",     "姓名", "证件类型", "证件号码", "所得项目", "适用协定条款名称",
                                       "居民国（地区）", "享受协定名称", "享受协定待遇减免税额", "填写状态"};

TWindowHandle ShowFJMJMXXList(QWidget* caller, const std::string&) {
    TLogScope trace("ShowFJMJMXXList");
    try {
        return HandleOf(new TfrmFJMJMSXMgr(caller));
    } catch (const std::exception& e) {
        LogError(std::string("[ShowFJMJMXXList]:") + e.what());
        return -1;
    }
}

const bool kRegistered = (RegisterFJMEntryRoutine("ShowFJMJMXXList", &ShowFJMJMXXList), true);

}  // namespace

TfrmFJMJMSXMgr::TfrmFJMJMSXMgr(QWidget* caller)
    : TfrmReliefViewBase(caller, "TfrmFJMJMSXMgr", "frmFJMJMSXMgr"), logic_(*this) {
    auto* exportMenu = new QMenu(btnExport);
    exportMenu->addAction(QStringLiteral("减免附表"), this, [this] { logic_.ExportSchedule(); })->setObjectName("N_ExportJmsx");
    exportMenu->addAction(QStringLiteral("税收协定报告表"), this, [this] { logic_.ExportTreatyReport(); })
        ->setObjectName("N_ExportSsxd");
    btnExport->setMenu(exportMenu);

    auto* tabStrip = new QWidget(this);
    tabStrip->setObjectName("pnlTabs");
    auto* tabLayout = new QHBoxLayout(tabStrip);
    tabLayout->setContentsMargins(4, 0, 20, 0);
    tabLayout->setSpacing(4);
    const char* const tabCaptions[] = {"减免税额", "免税收入", "税收协定"};
    const char* const tabNames[] = {"btnJSSX", "btnMSSX", "btnSSXD"};
    for (int m = 0; m < 3; ++m) {
        QPushButton* b = NewReliefTab(QString::fromUtf8(tabCaptions[m]), tabStrip, tabNames[m]);
        connect(b, &QPushButton::clicked, this, [this, m] { ShowMode(TReliefMode(m)); });
        tabs_[size_t(m)] = b;
    }
    // The exempt income leads when it is offered.
    tabLayout->addWidget(tabs_[1]);
    tabLayout->addWidget(tabs_[0]);
    tabLayout->addWidget(tabs_[2]);
    tabLayout->addSpacing(24);
    totals_ = NewReliefTotalsPanel(tabStrip, 0);
    tabLayout->addWidget(totals_.Panel);
    tabLayout->addStretch(1);

    TCellsModel::TCells relief;
    relief.Columns = TFJMReliefViewLogic::kReliefColumns;
    relief.Rows = [this] { return logic_.Mode() == TReliefMode::Treaties ? 0 : logic_.RowCount(); };
    relief.Text = [this](int r, int c) { return logic_.Cell(r, c); };
    relief.Foreground = [this](int r, int c) {
        const TColor color = logic_.CellColor(r, c);
        return color ? color : clNone;
    };
    relief.Align = [](int c) {
        return c == TFJMReliefViewLogic::kReliefAmountColumn ? Qt::AlignRight | Qt::AlignVCenter
                                                             : Qt::AlignLeft | Qt::AlignVCenter;
    };
    relief.Header = [this](int s) {
        return s == TFJMReliefViewLogic::kReliefAmountColumn ? Q(logic_.AmountCaption())
                                                             : QString::fromUtf8(kReliefCaptions[s]);
    };
    reliefModel_ = new TCellsModel(relief, this);
    TCellsModel::TCells treaty = relief;
    treaty.Columns = TFJMReliefViewLogic::kTreatyColumns;
    treaty.Rows = [this] { return logic_.Mode() == TReliefMode::Treaties ? logic_.RowCount() : 0; };
    treaty.Align = [](int c) {
        return c == TFJMReliefViewLogic::kTreatyAmountColumn ? Qt::AlignRight | Qt::AlignVCenter
                                                             : Qt::AlignLeft | Qt::AlignVCenter;
    };
    treaty.Header = [](int s) { return QString::fromUtf8(kTreatyCaptions[s]); };
    treatyModel_ = new TCellsModel(treaty, this);

    grids_ = new QStackedWidget(this);
    VSTJMSX = NewViewGrid(grids_, "VSTJMSX", reliefModel_, kReliefWidths, TFJMReliefViewLogic::kReliefColumns, this);
    VSTSSXD = NewViewGrid(grids_, "VSTSSXD", treatyModel_, kTreatyWidths, TFJMReliefViewLogic::kTreatyColumns, this);
    for (QTreeView* grid : {VSTJMSX, VSTSSXD}) {
        grid->header()->setSectionsClickable(true);
        connect(grid->header(), &QHeaderView::sectionClicked, this, [this](int section) { logic_.SortBy(section); });
        connect(grid, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) { OpenRow(index.row()); });
        grids_->addWidget(grid);
    }

    Assemble(tabStrip, grids_);
}

TfrmFJMJMSXMgr::~TfrmFJMJMSXMgr() {
    // Hidden while the logic lives: the base's close would lay the grids out
    // again over models that read the logic, after the members have gone.
    hide();
    try {
        logic_.Destroyed();
    } catch (const std::exception& e) {
        LogMethodError("TfrmFJMJMSXMgr.FormDestroy", e);
    }
}

void TfrmFJMJMSXMgr::FormShow() {
    TfrmReliefViewBase::FormShow();
    tabs_[1]->setVisible(logic_.ExemptionsOffered());
}

void TfrmFJMJMSXMgr::Start() {
    logic_.Start();
    ShowMode(logic_.Mode());
}

void TfrmFJMJMSXMgr::ShowMode(TReliefMode mode) {
    if (logic_.Mode() != mode) logic_.SelectMode(mode);
    const TReliefMode shown = logic_.Mode();
    for (int m = 0; m < 3; ++m) tabs_[size_t(m)]->setChecked(TReliefMode(m) == shown);
    btnImport->setVisible(shown != TReliefMode::Treaties);
    btnImport->setEnabled(logic_.ImportEnabled());
    grids_->setCurrentWidget(Grid(shown));
    RowsChanged();
}

void TfrmFJMJMSXMgr::RowsChanged() {
    reliefModel_->Reset();
    treatyModel_->Reset();
    ShowTotals();
}

void TfrmFJMJMSXMgr::ShowTotals() {
    totals_.Persons->setText(Q(logic_.PersonsText()));
    totals_.AmountCaption->setText(Q(logic_.AmountLabel()));
    totals_.Amount->setText(Q(logic_.AmountText()));
}

void TfrmFJMJMSXMgr::OpenRow(int row) {
    if (row < 0 || row >= logic_.RowCount()) return;
    const auto recount = [this] {
        logic_.Recount();
        ShowTotals();
    };
    if (logic_.Mode() == TReliefMode::Treaties) {
        if (IPtr<IARU_FJM_SSXDItem> t = logic_.TreatyAt(row)) ShowSSXDMXEdit(t.get(), recount, this);
    } else {
        ShowJMSXEdit(int(logic_.Mode()), logic_.Summarys(), logic_.SummaryIndex(row), recount, this);
    }
    RowsChanged();
}

bool TfrmFJMJMSXMgr::eventFilter(QObject* watched, QEvent* e) {
    WatchGridPointer(
        VSTJMSX, watched, e,
        [](const QModelIndex& index, const QPoint&) { return index.column() == TFJMReliefViewLogic::kReliefOperationColumn; },
        [this](const QPoint& pos) {
            const QModelIndex index = VSTJMSX->indexAt(pos);
            if (index.isValid() && index.column() == TFJMReliefViewLogic::kReliefOperationColumn) OpenRow(index.row());
        });
    return Tfrm_CustomedViewer::eventFilter(watched, e);
}

QImage TfrmFJMJMSXMgr::EditorPicture() {
    if (logic_.Mode() == TReliefMode::Treaties) {
        if (logic_.RowCount() > 0) return SSXDMXEditPicture(logic_.TreatyAt(0).get());
        // Without a treaty record: the editor as it opens for the first person
        // of the relief lists, nothing stored.
        IPtr<IARU_FJM_JMXXManager> manager = GetJMXXManager();
        IPtr<IARU_FJM_JMSummarys> persons = manager ? manager->GetJSSummarys() : nullptr;
        if (!persons || persons->GetCount() == 0) return {};
        IPtr<IARU_FJM_SSXDItem> record = manager->NewSSXDItem();
        record->SetNsr(persons->GetSummary(0)->GetNsr().get());
        record->SetNSRID(persons->GetSummary(0)->GetNSRID());
        record->SetSDXM(persons->GetSummary(0)->GetSDXM());
        return SSXDMXEditPicture(record.get());
    }
    if (logic_.RowCount() == 0) return {};
    return JMSXEditPicture(int(logic_.Mode()), logic_.Summarys(), 0);
}

bool TfrmFJMJMSXMgr::ChooseExport(IPtr<IExportInfo>& info) {
    return ShowExportFBOption("非居民减免事项附表导出", info, "导出EXCEL文件（*.xlsx）|*.xlsx") == 0;
}

}  // namespace kv
