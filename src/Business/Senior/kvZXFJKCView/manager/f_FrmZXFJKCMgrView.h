// The deduction list "专项附加扣除信息采集": the head bar with the deduction
// year, the command bar, the filter panel, the grid over the current page
// and the paging bar, bound to TZXFJKCMgrLogic. Message 0x046F (the batch
// import's end) reloads through the load timer; 0x0470 runs the import's
// steps waiting for this thread.
#pragma once

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "f_ZXFJKCMgrLogic.h"
#include "f_frmViewBase.h"

namespace kv {

class TVSTGridViewer;

class TfrmZXFJKCMgrView : public Tfrm_CustomedViewer {
    Q_OBJECT
public:
    static constexpr uint32_t kReloadMessage = 0x046F;

    explicit TfrmZXFJKCMgrView(QWidget* parent = nullptr, TZXFJKCMgrHost host = TZXFJKCMgrHost::Default());
    ~TfrmZXFJKCMgrView() override;

    TZXFJKCMgrLogic& Logic() { return logic_; }
    TVSTGridViewer* Grid() const { return grid_.get(); }
    QTimer& LoadTimer() { return tmrInit; }
    // The per-taxpayer editor over the first person shown, on a tab
    // ("btnPOXX", "btnZNJY" …), for the screenshots.
    Q_INVOKABLE QImage EditorPicture(const QString& tab);
    // The same with the editor of the first row's cell under that column
    // caption open, its list dropped down.
    Q_INVOKABLE QImage EditorCellPicture(const QString& tab, const QString& caption);
    // The listed persons' workbooks written into the folder in the standard
    // style, then that folder imported as "导入文件" does, for the
    // screenshots of the import's windows; false when nothing started.
    Q_INVOKABLE bool ImportListedWorkbooks(const QString& folder);

protected:
    void FormShow() override;
    bool ViewMessage(TViewMessageEvent& message) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildTop();
    void BuildSearch();
    void BuildGrid();
    void BuildBottom();
    void NameControls();
    void PlaceButtons();
    void ShowPage();
    void ReadSearch();
    void WriteStates();
    void SearchToggled();
    QPushButton* PopButton(const QString& caption, const std::vector<std::pair<QString, std::function<void()>>>& entries,
                           int width);
    void FillImportMenu();
    std::vector<IARU_ZXFJKC_ZRRXXItem*> Selected();

    TZXFJKCMgrLogic logic_;
    std::unique_ptr<TVSTGridViewer> grid_;
    bool onStatusText_ = false;

    QWidget *pnlTop = nullptr, *pnlHead = nullptr, *pnlCommand = nullptr, *pnlSearch = nullptr;
    QWidget *pnlGrid = nullptr, *pnlBottom = nullptr;
    QLabel *lblYear = nullptr, *lblPageInfo = nullptr, *lblCount = nullptr;
    QPushButton *btnAdd = nullptr, *btn_Delete = nullptr, *btnBS = nullptr, *btn_HQFK = nullptr,
                *btnDownLoad = nullptr, *btnQRSNSJ = nullptr, *btnImport = nullptr, *btnExport = nullptr,
                *btnSearch = nullptr, *btnQuery = nullptr, *btnClear = nullptr, *btnPrior = nullptr,
                *btnNext = nullptr;
    QLineEdit *edtEdtGH = nullptr, *edtEdtXM = nullptr, *edtEdtZZHM = nullptr, *edtPageNum = nullptr;
    QCheckBox *chkAll = nullptr, *chkStates[5] = {};
    QTimer tmrInit;
};

}  // namespace kv
