// The relief schedule view "减免事项附表" (09-02-14-00) of the non-residents'
// return: the month, the tabs of exempt income, tax reductions and treaty
// relief with the totals of the active one, the command strip, the search
// panel, one grid a kind and the step on to the filing, bound to
// TFJMReliefViewLogic.
#pragma once

#include <QImage>
#include <array>

#include "f_FJMReliefViewLogic.h"
#include "f_FrmReliefViewBase.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;
class QTreeView;

namespace kv {

class TCellsModel;

class TfrmFJMJMSXMgr : public TfrmReliefViewBase {
    Q_OBJECT
public:
    TfrmFJMJMSXMgr(QWidget* caller);
    ~TfrmFJMJMSXMgr() override;

    TFJMReliefViewLogic& Logic() { return logic_; }
    QTreeView* Grid(TReliefMode mode) const { return mode == TReliefMode::Treaties ? VSTSSXD : VSTJMSX; }
    QPushButton* Tab(TReliefMode mode) const { return tabs_[size_t(mode)]; }

    void ShowMode(TReliefMode mode);
    // The editor of a row of the active grid.
    void OpenRow(int row);

    // The editors on the first row, for the screenshots; null without rows.
    Q_INVOKABLE QImage EditorPicture();

    // TFJMReliefViewHost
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

    TFJMReliefViewLogic logic_;
    std::array<QPushButton*, 3> tabs_{};
    QStackedWidget* grids_ = nullptr;
    QTreeView *VSTJMSX = nullptr, *VSTSSXD = nullptr;
    TCellsModel *reliefModel_ = nullptr, *treatyModel_ = nullptr;
};

}  // namespace kv
