// The schedule chooser "其他附表", the third step of the month's return
// embedded in the main view: the four schedules with persons, amounts and
// fill state, each opened from its row. The tree is bound to
// TSelectFuBLogic; the main view's refresh reloads it through RefreshData.
#pragma once

#include <QPointer>

#include "f_SelectFuBLogic.h"
#include "f_frmViewBase.h"

class QLabel;
class QTreeView;

namespace kv {

class TSelectFuBModel;

class Tfrm_SelectFuB : public Tfrm_CustomedViewer, public TSelectFuBHost {
    Q_OBJECT
public:
    Tfrm_SelectFuB(QWidget* hostParent, QWidget* panel, const std::string& params);
    ~Tfrm_SelectFuB() override;

    TSelectFuBLogic& Logic() { return logic_; }
    QTreeView* Tree() const { return VSTMain; }
    QLabel* MonthLabel() const { return lbl_NY; }

    // The rows again: the main view's refresh.
    Q_INVOKABLE void RefreshData();
    void RefreshUI();
    // A release of the pointer at a point of the tree's viewport.
    void ClickAt(const QPoint& pos);

    // TSelectFuBHost
    void Execute(std::string& params) override;
    TWindowHandle MainFormHandle() override;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TSelectFuBLogic logic_;
    QPointer<QWidget> hostParent_;
    QLabel* lbl_NY = nullptr;
    QTreeView* VSTMain = nullptr;
    TSelectFuBModel* model_ = nullptr;
};

}  // namespace kv
