// The income item chooser "综合所得预扣预缴表", the first step of the month's
// return embedded in the main view: the fourteen income items with persons,
// income and fill state, each opened or cleared from its row. The tree is
// bound to TSelectSDXMLogic; the main view's refresh reloads it through
// RefreshData.
#pragma once

#include <QPointer>

#include "f_SelectSDXMLogic.h"
#include "f_frmViewBase.h"

class QLabel;
class QTreeView;

namespace kv {

class TSelectSDXMModel;

class Tfrm_SelectSDXM : public Tfrm_CustomedViewer, public TSelectSDXMHost {
    Q_OBJECT
public:
    Tfrm_SelectSDXM(QWidget* hostParent, QWidget* panel);
    ~Tfrm_SelectSDXM() override;

    TSelectSDXMLogic& Logic() { return logic_; }
    QTreeView* Tree() const { return VSTMain; }
    QLabel* MonthLabel() const { return lbl_NY; }

    // The rows again: the main view's refresh.
    Q_INVOKABLE void RefreshData();
    void RefreshUI();
    // The word of the operation cell at x of the tree's viewport.
    std::string GetClickCzText(int x, const std::string& text) const;
    // A release of the pointer at a point of the tree's viewport.
    void ClickAt(const QPoint& pos);

    // TSelectSDXMHost
    void Execute(std::string& params) override;
    TWindowHandle MainFormHandle() override;
    void NotifyMainView() override;
    void RowsChanged() override { RefreshUI(); }

    bool UpdateCurrentModule() override;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TSelectSDXMLogic logic_{*this};
    QPointer<QWidget> hostParent_;
    QLabel* lbl_NY = nullptr;
    QTreeView* VSTMain = nullptr;
    TSelectSDXMModel* model_ = nullptr;
};

}  // namespace kv
