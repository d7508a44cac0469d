#include "f_FrmSelectFuB.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_ChooserKit.h"
#include "f_KitFont.h"
#include "f_VSTPublic.h"
#include "f_ScheduleViewKit.h"
#include "f_YKYJViewManager.h"

namespace kv {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

const std::vector<TChooserColumn> kColumns = {
    {"附表名称", Qt::AlignLeft, 329}, {"填写人数", Qt::AlignRight, 130}, {"金额合计", Qt::AlignRight, 130},
    {"填写状态", Qt::AlignLeft, 130}, {"操作", Qt::AlignLeft, 130},
};

QWidget* ShowSelectReport(QWidget* hostParent, QWidget* panel, const std::string& params) {
    TLogScope trace("ShowSelectReport");
    try {
        return new Tfrm_SelectFuB(hostParent, panel, params);
    } catch (const std::exception& e) {
        LogMethodError("ShowSelectReport", e);
        return nullptr;
    }
}

const bool kRegistered = (RegisterEmbeddedView(TYKYJEmbeddedKind::SelectFuB, &ShowSelectReport), true);

}  // namespace

Tfrm_SelectFuB::Tfrm_SelectFuB(QWidget* hostParent, QWidget* panel, const std::string& params)
    : Tfrm_CustomedViewer(panel), logic_(*this, params), hostParent_(hostParent) {
    setObjectName("Tfrm_SelectFuB");
    ApplyFormLook(this, clWhite);
    QWidget* pnlHead = NewScheduleHead(this, QStringLiteral("其他附表"), lbl_NY);
    lbl_NY->setText(Q(logic_.MonthTitle()));

    model_ = new TChooserModel(kColumns,
                               {[this] { return int(logic_.Nodes().size()); },
                                [this](int row, int column) { return logic_.CellText(row, column); },
                                [this](int row, int column) { return logic_.CellColor(row, column); }},
                               this);
    VSTMain = NewScheduleGrid(this, "VSTMain", model_, model_->Widths().data(), TSelectFuBLogic::kColumns, this);
    VSTMain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    VSTMain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlHead);
    layout->addWidget(VSTMain, 1);
}

Tfrm_SelectFuB::~Tfrm_SelectFuB() = default;

void Tfrm_SelectFuB::FormShow() {
    Tfrm_CustomedViewer::FormShow();
    RefreshData();
}

void Tfrm_SelectFuB::RefreshData() {
    logic_.InitNodeItems();
    RefreshUI();
}

void Tfrm_SelectFuB::RefreshUI() {
    TLogScope trace("Tfrm_SelectFuB.RefreshUI");
    try {
        model_->Reset();
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_SelectFuB.RefreshUI", e);
    }
}

void Tfrm_SelectFuB::ClickAt(const QPoint& pos) {
    const QModelIndex index = VSTMain->indexAt(pos);
    if (!index.isValid()) return;
    logic_.Click(index.row(), index.column());
    VSTMain->viewport()->update();
}

bool Tfrm_SelectFuB::eventFilter(QObject* watched, QEvent* e) {
    if (watched == VSTMain->viewport())
        WatchChooserPointer(VSTMain, e, &TSelectFuBLogic::IsLinkColumn, [this](const QPoint& p) { ClickAt(p); });
    return Tfrm_CustomedViewer::eventFilter(watched, e);
}

void Tfrm_SelectFuB::Execute(std::string& params) {
    ExecuteYKYJFunction(hostParent_.data(), parentWidget(), params);
}

TWindowHandle Tfrm_SelectFuB::MainFormHandle() {
    QWidget* panel = parentWidget();
    return HandleOf(panel ? panel->parentWidget() : nullptr);
}

}  // namespace kv
