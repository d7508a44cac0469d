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
#include "f_FrmReliefViewBase.h"

class QLabel;
class QPushButton;
class QTimer;

namespace kv {

class TVSTGridViewer;

class TfrmJMSXMgr : public TfrmReliefViewBase {
    Q_OBJECT
public:
    explicit TfrmJMSXMgr(QWidget* caller);
    ~TfrmJMSXMgr() override;

    TJMSXMgrLogic& Logic() { return logic_; }
    TVSTGridViewer* Grid() const { return grid_.get(); }
    QPushButton* Tab(TJMSXMode mode) const { return mode == TJMSXMode::Exemptions ? btnMS : btnJS; }

    void ShowMode(TJMSXMode mode);
    // The editor of a row.
    void OpenRow(int row);
    // The editor on the first row, for the screenshots; null without rows.
    Q_INVOKABLE QImage EditorPicture();

    // TJMSXMgrHost
    void RowsChanged() override;
    bool ChooseExport(IPtr<IExportInfo>& info) override;

protected:
    void ImportFile() override { logic_.Import(); }
    void DownloadTemplate() override { logic_.DownloadTemplate(); }
    void NextStep() override { logic_.NextStep(); }
    void Search(const TReliefSearch& search) override { logic_.Search(search); }
    void Start() override;
    std::string MonthTitle() const override { return logic_.MonthTitle(); }
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ShowTotals();
    int RowOf(IBusinessObject* item) const;

    TJMSXMgrLogic logic_;
    QWidget* pnlTabs = nullptr;
    QPushButton *btnJS = nullptr, *btnMS = nullptr;
    std::unique_ptr<TVSTGridViewer> grid_;
    std::unordered_map<IBusinessObject*, int> rowOf_;
};

}  // namespace kv
