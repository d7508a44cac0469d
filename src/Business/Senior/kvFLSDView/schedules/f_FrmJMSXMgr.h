// The relief schedule view "减免事项附表" (05-03-01-00) of the classified-
// income return: the month, the tabs of tax reductions and exempt income
// with the active tab's totals, the command strip, the search panel, the
// grid and the step on to the sending, bound to TJMSXMgrLogic.
#pragma once

#include <QImage>
#include <QPointer>
#include <memory>
#include <unordered_map>

#include "f_JMSXMgrLogic.h"
#include "f_ReliefViewParts.h"
#include "f_frmViewBase.h"

class QLabel;
class QPushButton;
class QTimer;

namespace kv {

class TVSTGridViewer;

class TfrmJMSXMgr : public Tfrm_CustomedViewer, public TJMSXMgrHost {
    Q_OBJECT
public:
    explicit TfrmJMSXMgr(QWidget* caller);
    ~TfrmJMSXMgr() override;

    TJMSXMgrLogic& Logic() { return logic_; }
    TVSTGridViewer* Grid() const { return grid_.get(); }
    QPushButton* Tab(TJMSXMode mode) const { return mode == TJMSXMode::Exemptions ? btnMS : btnJS; }
    QPushButton *btnImport = nullptr, *btnExport = nullptr, *btnFind = nullptr, *btnNext = nullptr;

    void ShowMode(TJMSXMode mode);
    // The editor of a row.
    void OpenRow(int row);
    // The editor on the first row, for the screenshots; null without rows.
    Q_INVOKABLE QImage EditorPicture();

    // TJMSXMgrHost
    void RowsChanged() override;
    bool ChooseExport(IPtr<IExportInfo>& info) override;
    void SendToCaller(uint32_t message, intptr_t wparam) override;
    void PostToCaller(uint32_t message, intptr_t wparam) override;
    void CloseView() override { close(); }

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Search();
    void ShowTotals();
    int RowOf(IBusinessObject* item) const;

    TJMSXMgrLogic logic_;
    QPointer<QWidget> caller_;
    QLabel* lblSDYF = nullptr;
    TReliefTotalsPanel totals_;
    TReliefSearchPanel search_;
    QWidget* pnlTabs = nullptr;
    QPushButton *btnJS = nullptr, *btnMS = nullptr;
    std::unique_ptr<TVSTGridViewer> grid_;
    std::unordered_map<IBusinessObject*, int> rowOf_;
    QTimer* tmrInit = nullptr;
    bool started_ = false;
};

}  // namespace kv
