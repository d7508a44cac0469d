#include "f_FrmSelectSDXM.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeView>

#include "f_BusinessIntf.h"
#include "f_KitFont.h"
#include "f_QtText.h"
#include "f_ShareDataIntf.h"
#include "f_VSTPublic.h"
#include "f_VarConstIntf.h"
#include "f_YKYJMainViewLogic.h"
#include "f_ViewGridKit.h"
#include "f_YKYJViewManager.h"

namespace kv {

namespace {

constexpr TGridColumnLook kColumns[TSelectSDXMLogic::kColumns] = {
    {"所得项目名称", Qt::AlignLeft, 401}, {"填写人数", Qt::AlignRight, 160}, {"收入合计", Qt::AlignRight, 200},
    {"状态", Qt::AlignLeft, 150},         {"操作", Qt::AlignLeft, 150},
};

}  // namespace

// The logic's rows as the tree reads them; no copies.
class TSelectSDXMModel : public TChooserModel<TSelectSDXMLogic> {
public:
    using TChooserModel::TChooserModel;
};

namespace {

QWidget* ShowSelectReport(QWidget* hostParent, QWidget* panel, const std::string&) {
    TLogScope trace("ShowSelectReport");
    try {
        return new Tfrm_SelectSDXM(hostParent, panel);
    } catch (const std::exception& e) {
        LogMethodError("ShowSelectReport", e);
        return nullptr;
    }
}

const bool kRegistered = (RegisterEmbeddedView(TYKYJEmbeddedKind::SelectSDXM, &ShowSelectReport), true);

}  // namespace

Tfrm_SelectSDXM::Tfrm_SelectSDXM(QWidget* hostParent, QWidget* panel) : Tfrm_CustomedViewer(panel), hostParent_(hostParent) {
    setObjectName("Tfrm_SelectSDXM");
    SetModuleCode(TSelectSDXMLogic::kModuleCode);
    ApplyFormLook(this, clWhite);
    model_ = new TSelectSDXMModel(logic_, kColumns, this);
    VSTMain = BuildChooser(this, QStringLiteral("综合所得预扣预缴表"), Q(logic_.MonthTitle()), model_, kColumns,
                           TSelectSDXMLogic::kColumns, lbl_NY);
}

Tfrm_SelectSDXM::~Tfrm_SelectSDXM() = default;

void Tfrm_SelectSDXM::FormShow() {
    Tfrm_CustomedViewer::FormShow();
    RefreshData();
}

void Tfrm_SelectSDXM::RefreshData() {
    logic_.InitNodeItems();
    RefreshUI();
}

void Tfrm_SelectSDXM::RefreshUI() {
    try {
        model_->Reset();
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_SelectSDXM.RefreshUI", e);
    }
}

std::string Tfrm_SelectSDXM::GetClickCzText(int x, const std::string& text) const {
    const QHeaderView* h = VSTMain->header();
    TCzCellMetrics m;
    m.Left = -h->offset();
    for (int c = 0; c < TSelectSDXMLogic::kOperationColumn; ++c)
        if (!h->isSectionHidden(c)) m.Left += h->sectionSize(c);
    m.Width = h->sectionSize(TSelectSDXMLogic::kOperationColumn);
    const QFontMetrics fm(VSTMain->font());
    const size_t gap = text.find("  ");
    m.TextWidth = fm.horizontalAdvance(Q(text));
    m.FirstWidth = fm.horizontalAdvance(Q(text.substr(0, gap)));
    m.GapWidth = fm.horizontalAdvance(QStringLiteral("  "));
    return TSelectSDXMLogic::GetClickCzText(x, text, m);
}

void Tfrm_SelectSDXM::ClickAt(const QPoint& pos) {
    const QModelIndex index = VSTMain->indexAt(pos);
    if (!index.isValid()) return;
    std::string word;
    if (index.column() == TSelectSDXMLogic::kOperationColumn)
        word = GetClickCzText(pos.x(), logic_.CellText(index.row(), index.column()));
    logic_.Click(index.row(), index.column(), word);
    VSTMain->viewport()->update();
}

bool Tfrm_SelectSDXM::eventFilter(QObject* watched, QEvent* e) {
    auto link = [](const QModelIndex& index, const QPoint&) { return TSelectSDXMLogic::IsLinkColumn(index.column()); };
    WatchGridPointer(VSTMain, watched, e, link, [this](const QPoint& pos) { ClickAt(pos); });
    return Tfrm_CustomedViewer::eventFilter(watched, e);
}

void Tfrm_SelectSDXM::Execute(std::string& params) {
    ExecuteYKYJFunction(hostParent_.data(), parentWidget(), params);
}

TWindowHandle Tfrm_SelectSDXM::MainFormHandle() { return HandleOf(ChooserMainView(this)); }

void Tfrm_SelectSDXM::NotifyMainView() {
    if (QWidget* main = WidgetOf(MainFormHandle())) PostViewMessage(main, kMsgYKYJRefresh);
}

bool Tfrm_SelectSDXM::UpdateCurrentModule() {
    if (Tfrm_CustomedViewer::UpdateCurrentModule()) return true;
    UpdateParentView("Tfrm_YKYJView_Main");
    IPtr<IShareDataInf> share = GetGlobalWorkState();
    if (!share) return false;
    share->WriteTrace("Tfrm_SelectSDXM.UpdateCurrentModule in");
    IPtr<IShareCurrentModule> module = share->GetCurrentModule();
    const int header = VSTMain->header()->height();
    const int rowHeight = VSTMain->sizeHintForRow(0) > 0 ? VSTMain->sizeHintForRow(0) : 40;
    const std::vector<TSDXMNode>& nodes = logic_.Nodes();
    for (size_t i = 0; i < nodes.size(); ++i)
        module->AddModuleControl(nodes[i].Code, VSTMain, 0, nodes[i].Caption, 1, header + int(i) * rowHeight,
                                 VSTMain->columnWidth(0), rowHeight);
    if (!share->CommitModule()) share->WriteTrace("Tfrm_SelectSDXM.UpdateCurrentModule 失败");
    share->WriteTrace("Tfrm_SelectSDXM.UpdateCurrentModule out");
    return false;
}

}  // namespace kv
