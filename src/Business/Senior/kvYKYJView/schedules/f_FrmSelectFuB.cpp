#include "f_FrmSelectFuB.h"

#include <QLabel>
#include <QTreeView>

#include "f_BusinessIntf.h"
#include "f_KitFont.h"
#include "f_QtText.h"
#include "f_ViewGridKit.h"
#include "f_YKYJViewManager.h"

namespace kv {

namespace {

constexpr TGridColumnLook kColumns[TSelectFuBLogic::kColumns] = {
    {"附表名称", Qt::AlignLeft, 329}, {"填写人数", Qt::AlignRight, 130}, {"金额合计", Qt::AlignRight, 130},
    {"填写状态", Qt::AlignLeft, 130}, {"操作", Qt::AlignLeft, 130},
};

}  // namespace

// The logic's rows as the tree reads them; no copies.
class TSelectFuBModel : public TChooserModel<TSelectFuBLogic> {
public:
    using TChooserModel::TChooserModel;
};

namespace {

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
    model_ = new TSelectFuBModel(logic_, kColumns, this);
    VSTMain = BuildChooser(this, QStringLiteral("其他附表"), Q(logic_.MonthTitle()), model_, kColumns,
                           TSelectFuBLogic::kColumns, lbl_NY);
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
    auto link = [](const QModelIndex& index, const QPoint&) { return TSelectFuBLogic::IsLinkColumn(index.column()); };
    WatchGridPointer(VSTMain, watched, e, link, [this](const QPoint& pos) { ClickAt(pos); });
    return Tfrm_CustomedViewer::eventFilter(watched, e);
}

void Tfrm_SelectFuB::Execute(std::string& params) {
    ExecuteYKYJFunction(hostParent_.data(), parentWidget(), params);
}

TWindowHandle Tfrm_SelectFuB::MainFormHandle() { return HandleOf(ChooserMainView(this)); }

}  // namespace kv
