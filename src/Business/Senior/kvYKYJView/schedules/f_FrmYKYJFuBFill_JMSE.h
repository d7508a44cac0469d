// The reduction schedule view "个人所得税减免事项报告表" (06-03-01-00): the
// head with the month, the tabs of reductions and exempt income with their
// totals, the command strip, the search panel and one grid a tab, bound to
// TReductionScheduleLogic.
#pragma once

#include <QImage>
#include <QPointer>
#include <array>

#include "f_ReductionScheduleLogic.h"
#include "f_ScheduleViewKit.h"
#include "f_frmViewBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeView;

namespace kv {

class TReductionModel;

// The detail editor on a line's summary; the editor registers it.
using TReductionEditorRoutine = std::function<void(TReductionScheduleLogic& logic, TReductionTab tab, QTreeView* grid,
                                                   int line)>;
TReductionEditorRoutine RegisterReductionEditor(TReductionEditorRoutine routine);

class Tfrm_YKYJFuBFill_JMSE : public Tfrm_CustomedViewer, public TReductionScheduleHost {
    Q_OBJECT
public:
    Tfrm_YKYJFuBFill_JMSE(QWidget* parent, TWindowHandle mainForm);
    ~Tfrm_YKYJFuBFill_JMSE() override;

    TReductionScheduleLogic& Logic() { return logic_; }
    QTreeView* Grid(TReductionTab tab) const { return grids_[size_t(tab)]; }
    QWidget* TabStrip() const { return pnlSDXM; }
    const TScheduleCommands& Commands() const { return commands_; }
    QPushButton* btnFind = nullptr;
    QPushButton *btnJS = nullptr, *btnMS = nullptr;
    QLabel *lbJSRS = nullptr, *lbJSJE = nullptr, *lbMSRS = nullptr, *lbMSJE = nullptr;
    QLineEdit *edtGH = nullptr, *edtXM = nullptr, *edtZZHM = nullptr;
    QComboBox* cbxTXZT = nullptr;
    QWidget* pnlSearchPanel = nullptr;

    void ShowTab(TReductionTab tab);
    void ClickAt(TReductionTab tab, const QPoint& pos);

    // The editor on the first line, for the screenshots; null without lines.
    Q_INVOKABLE QImage EditorPicture();

    // TReductionScheduleHost
    void OpenEditor(TReductionTab tab, int line) override;
    bool ChooseExport(IPtr<IExportInfo>& info) override;
    void NotifyMainView() override;
    void RowsChanged() override;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void EditFocused();
    void Search();

    TReductionScheduleLogic logic_;
    TWindowHandle mainForm_;
    QLabel* lbl_NY = nullptr;
    QWidget *pnlSDXM = nullptr, *pnlJSTotal = nullptr, *pnlMSTotal = nullptr;
    TScheduleCommands commands_{};
    std::array<QTreeView*, 2> grids_{};
    std::array<TReductionModel*, 2> models_{};
    QTimer* tmrInit = nullptr;
};

}  // namespace kv
