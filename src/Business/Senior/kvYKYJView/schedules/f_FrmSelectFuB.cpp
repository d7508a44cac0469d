#include "f_FrmSelectFuB.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTreeView>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_KitFont.h"
#include "f_VSTPublic.h"
#include "f_ScheduleViewKit.h"
#include "f_YKYJViewManager.h"

namespace kv {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

struct TColumnLook {
    const char* Caption;
    Qt::Alignment Align;
    int Width;
};

constexpr TColumnLook kColumns[TSelectFuBLogic::kColumns] = {
    {"附表名称", Qt::AlignLeft, 329}, {"填写人数", Qt::AlignRight, 130}, {"金额合计", Qt::AlignRight, 130},
    {"填写状态", Qt::AlignLeft, 130}, {"操作", Qt::AlignLeft, 130},
};

}  // namespace

// The logic's rows as the tree reads them; no copies.
class TSelectFuBModel : public QAbstractTableModel {
public:
    TSelectFuBModel(const TSelectFuBLogic& logic, QObject* parent) : QAbstractTableModel(parent), logic_(logic) {}
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : int(logic_.Nodes().size());
    }
    int columnCount(const QModelIndex&) const override { return TSelectFuBLogic::kColumns; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        switch (role) {
            case Qt::DisplayRole: return Q(logic_.CellText(index.row(), index.column()));
            case Qt::ForegroundRole: {
                const TColor c = logic_.CellColor(index.row(), index.column());
                return c == clNone ? QVariant() : QVariant(ToQColor(c));
            }
            case Qt::TextAlignmentRole:
                return QVariant::fromValue(kColumns[index.column()].Align | Qt::AlignVCenter);
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || section < 0 || section >= TSelectFuBLogic::kColumns) return {};
        if (role == Qt::DisplayRole) return QString::fromUtf8(kColumns[section].Caption);
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(kColumns[section].Align | Qt::AlignVCenter);
        return {};
    }
    void Reset() {
        beginResetModel();
        endResetModel();
    }

private:
    const TSelectFuBLogic& logic_;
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
    QWidget* pnlHead = NewScheduleHead(this, QStringLiteral("其他附表"), lbl_NY);
    lbl_NY->setText(Q(logic_.MonthTitle()));

    model_ = new TSelectFuBModel(logic_, this);
    int widths[TSelectFuBLogic::kColumns];
    for (int c = 0; c < TSelectFuBLogic::kColumns; ++c) widths[c] = kColumns[c].Width;
    VSTMain = NewScheduleGrid(this, "VSTMain", model_, widths, TSelectFuBLogic::kColumns, this);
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
    if (watched == VSTMain->viewport()) {
        if (e->type() == QEvent::MouseButtonRelease) {
            ClickAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        } else if (e->type() == QEvent::MouseMove) {
            const QModelIndex index = VSTMain->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
            const bool link = index.isValid() && TSelectFuBLogic::IsLinkColumn(index.column());
            VSTMain->viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
    }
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
