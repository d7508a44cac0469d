// The insurance schedule views "商业健康保险税前扣除情况明细表" (06-03-02-00)
// and "税延型商业养老保险税前扣除明细表" (06-03-03-00): the head with the month
// and totals, the command bar and the person grid, bound to
// TInsuranceScheduleLogic. The twins differ only by their kind.
#pragma once

#include <QImage>
#include <QPointer>

#include "f_BusinessIntf.h"
#include "f_InsuranceScheduleLogic.h"
#include "f_ScheduleViewKit.h"
#include "f_YKYJViewManager.h"
#include "f_frmViewBase.h"

class QLabel;
class QPushButton;
class QTimer;
class QTreeView;

namespace kv {

class TInsuranceScheduleModel;

// The main view's handle of a schedule view's opening parameters
// ("FYKYJMainForm"); 0 when missing or not a number.
TWindowHandle MainFormHandleOf(const std::string& params);

// The view entry's routine of a schedule view: the view made with the main
// view's handle, freed when it closes; -1 when it cannot be made.
template <class View>
TEntryRoutine ScheduleViewEntry(const char* trace) {
    return [trace](QWidget* parent, const std::string&, const std::string& params) -> TWindowHandle {
        TLogScope scope(trace);
        try {
            auto* view = new View(parent, MainFormHandleOf(params));
            view->setAttribute(Qt::WA_DeleteOnClose);
            return HandleOf(view);
        } catch (const std::exception& e) {
            LogMethodError(trace, e);
            return -1;
        }
    };
}

// The person editor of a kind, on the line's entry; the editors register
// it. It calls AfterSave of the logic after each save.
using TInsuranceEditorRoutine = std::function<void(TInsuranceKind kind, TInsuranceScheduleLogic& logic, QTreeView* grid,
                                                   int line)>;
TInsuranceEditorRoutine RegisterInsuranceEditor(TInsuranceEditorRoutine routine);

class TFrmInsuranceSchedule : public Tfrm_CustomedViewer, public TInsuranceScheduleHost {
    Q_OBJECT
public:
    TFrmInsuranceSchedule(TInsuranceKind kind, QWidget* parent, TWindowHandle mainForm);
    ~TFrmInsuranceSchedule() override;

    TInsuranceScheduleLogic& Logic() { return logic_; }
    QTreeView* Grid() const { return VSTMain; }
    QLabel* PersonsLabel() const { return lblRS; }
    QLabel* TotalLabel() const { return lblBQKCJE; }
    const TScheduleCommands& Commands() const { return commands_; }
    // A release of the pointer at a point of the grid's viewport.
    void ClickAt(const QPoint& pos);

    // The editor on the first line, for the screenshots; null without lines.
    Q_INVOKABLE QImage EditorPicture();

    // TInsuranceScheduleHost
    void OpenEditor(int line) override;
    bool ChooseExport(const std::string& title, IPtr<IExportInfo>& info) override;
    void NotifyMainView() override;
    void RowsChanged() override;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void EditFocused();

    TInsuranceKind kind_;
    TInsuranceScheduleLogic logic_;
    TWindowHandle mainForm_;
    QLabel *lbl_NY = nullptr, *lblRS = nullptr, *lblBQKCJE = nullptr;
    TScheduleCommands commands_{};
    QTreeView* VSTMain = nullptr;
    TInsuranceScheduleModel* model_ = nullptr;
    QTimer* tmrInit = nullptr;
};

class Tfrm_YKYJFuBFill_SYJKBX : public TFrmInsuranceSchedule {
    Q_OBJECT
public:
    Tfrm_YKYJFuBFill_SYJKBX(QWidget* parent, TWindowHandle mainForm)
        : TFrmInsuranceSchedule(TInsuranceKind::Health, parent, mainForm) {}
};

class Tfrm_YKYJFuBFill_SYYLBX : public TFrmInsuranceSchedule {
    Q_OBJECT
public:
    Tfrm_YKYJFuBFill_SYYLBX(QWidget* parent, TWindowHandle mainForm)
        : TFrmInsuranceSchedule(TInsuranceKind::Pension, parent, mainForm) {}
};

}  // namespace kv
