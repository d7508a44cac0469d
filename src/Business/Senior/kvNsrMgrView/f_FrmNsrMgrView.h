// The staff list view "人员信息采集": the tip bar, the counters, the command
// bar, the search panel, the two tabs, the grid over the current page and
// the paging bar, bound to TNsrMgrViewLogic.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "f_NsrMgrViewLogic.h"
#include "f_frmViewBase.h"

namespace kv {

class TARUTabControl;
class TVSTGridViewer;

class TfrmNsrMgrView : public Tfrm_CustomedViewer {
    Q_OBJECT
public:
    explicit TfrmNsrMgrView(QWidget* parent = nullptr, TNsrViewHost host = TNsrViewHost::Default());
    ~TfrmNsrMgrView() override;

    TNsrMgrViewLogic& Logic() { return logic_; }
    TVSTGridViewer* Grid() const { return grid_.get(); }
    // Runs the first load now instead of waiting for the timer.
    Q_INVOKABLE void FireFormInit();
    // The person editor over the first person shown (foreign: a sample
    // foreigner), for the screenshots.
    Q_INVOKABLE QImage EditorPicture(bool foreign);
    // Runs a command of the pop-up lists over the first rows, selected (the
    // screenshots of the staff dialogs).
    Q_INVOKABLE void RunCommand(const QString& name, int rows);

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool UpdateCurrentModule() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void BuildTop();
    void BuildSearch();
    void BuildBottom();
    void BindGrid();
    void NameControls();
    void Arrange();
    void ReadSearch();
    void WriteSearch();
    void ShowPage();
    void BuildColumns();
    void ShowCounts();
    void SearchToggled();
    void SwitchTab(bool foreign);
    void FillPopMenu(class QMenu* menu, const std::string& button);
    void PopSelect(const std::string& name);
    std::vector<INsrItem*> Selected();
    void CustomShowCol();
    void DoImportExcel();
    QString PropOfColumn(int column) const;

    TNsrMgrViewLogic logic_;
    std::unique_ptr<TVSTGridViewer> grid_;
    bool shown_ = false;
    QPointer<QWidget> importWindow_;  // the last import's result window

    QWidget *pnlTips = nullptr, *pnlCount = nullptr, *pnlCommand = nullptr, *morvpnlSearch = nullptr;
    QWidget *pnlTabs = nullptr, *morvpnlVitualTreeGrid = nullptr, *pnlBottom = nullptr;
    QLabel *lblTips1 = nullptr, *lblWBSCount = nullptr, *lblTips2 = nullptr;
    QLabel *lblZRS = nullptr, *lblBYRZ = nullptr, *lblBYLZ = nullptr;
    QPushButton *btnAdd = nullptr, *btnImport = nullptr, *btnBSDJ = nullptr, *btnExport = nullptr;
    QPushButton *btnSearch = nullptr, *btnTopAdvance = nullptr, *btn1 = nullptr, *btn6 = nullptr;
    QLineEdit *edtXM_search = nullptr, *edtZZHM_search = nullptr, *edtNSRSBH_search = nullptr,
              *edtGH_search = nullptr;
    QComboBox *cbxRZZT_search = nullptr, *cbbBSZT_Search = nullptr, *cbxSFJCLSGL_search = nullptr,
              *cbxSFGY_search = nullptr;
    QDateEdit *dtRZYF = nullptr, *dtLZYF = nullptr, *dtGXSJ_Q = nullptr, *dtGXSJ_Z = nullptr;
    QCheckBox *chbBYWSR = nullptr, *chbBYWSK = nullptr, *chbSYWSR = nullptr, *chbSYWSK = nullptr;
    TARUTabControl *btnChinese = nullptr, *btnForeigner = nullptr;
    QPushButton *btnPagePre = nullptr, *btnPageNext = nullptr, *btnSBBBS = nullptr;
    QLabel *lblPageInfo = nullptr, *lblPageRecCount = nullptr;
    QLineEdit* edtPageNum = nullptr;
    QTimer tmFormInit;
};

}  // namespace kv
