// The instalment filing detail view "分期备案明细表": the kind, the head
// frame and the grid of detail rows with their commands; it asks the list
// that embeds it to close it when the user leaves.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <memory>

#include "f_FQBAMgrLogic.h"
#include "f_FrameFQBAHead.h"
#include "f_VstGridView.h"
#include "f_YHBAViewKit.h"
#include "f_frmViewBase.h"

namespace kv {

class Tfrm_FQBAMgr : public Tfrm_CustomedViewer {
    Q_OBJECT
public:
    Tfrm_FQBAMgr(const std::string& params, QWidget* parent = nullptr);

    TFQBAMgrLogic& Logic() { return *logic_; }
    Q_INVOKABLE void RunCommand(const QString& name, int rows = 0);

    QLabel *lblSDYF, *lblBBInfo, *lblPageRecCount;
    QComboBox* cbbFQBALB;
    QPushButton *btn_Add, *btn_Modify, *btn_Del, *btnView, *btn_Export, *btnReturn, *btnExit;
    QWidget *morvpnlBAInfo, *pnlClientPanel;

protected:
    bool ViewMessage(TViewMessageEvent& message) override;

private:
    void NewHeadFrame();
    void ShowRows();
    void BuildColumns();
    std::vector<int> Selected();
    void KindSelected(int index);
    void Leave();

    std::unique_ptr<TFQBAMgrLogic> logic_;
    std::unique_ptr<TVSTGridViewer> grid_;
    QPointer<Tframe_FQBAHead> frame_;
    TYHBAShownRows<IARU_YHBA_FQBAItem> rows_;
    bool abnormalShown_ = false;
};

}  // namespace kv
