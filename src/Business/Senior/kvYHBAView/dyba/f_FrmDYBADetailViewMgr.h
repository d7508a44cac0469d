// The deferred-tax filing detail view "延期备案表": the category, the head
// frame, the rows of the tab's data kind with their commands; it asks the
// declare view that embeds it to close it when the clerk leaves.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <memory>

#include "f_DYBADetailViewLogic.h"
#include "f_FrameDYBAHead.h"
#include "f_VstGridView.h"
#include "f_YHBAViewKit.h"
#include "f_frmViewBase.h"

namespace kv {

class Tfrm_DYBADetailViewMgr : public Tfrm_CustomedViewer {
    Q_OBJECT
public:
    Tfrm_DYBADetailViewMgr(const std::string& params, QWidget* parent = nullptr);

    TDYBADetailViewLogic& Logic() { return *logic_; }
    // A button by name; rows: the first rows instead of the grid's choice.
    Q_INVOKABLE void RunCommand(const QString& name, int rows = 0);
    Q_INVOKABLE void SelectTab(int tab);

    QLabel *lblSDYF, *lblBBInfo, *lblBGSSQ, *lblSDNF;
    QComboBox* cbbDYBALB;
    QPushButton *btnSave, *btn_Export, *btnExit, *btn_Add, *btn_Modify, *btn_Del, *btn_Import;
    QPushButton* tabs[TDYBADetailViewLogic::kTabs];
    QWidget *morvpnlBAInfo, *morvpnlBBLB, *morvpnlDeinfo;

protected:
    bool ViewMessage(TViewMessageEvent& message) override;

private:
    void NewHeadFrame();
    void BuildColumns();
    void ShowRows();
    std::vector<int> Selected();

    std::unique_ptr<TDYBADetailViewLogic> logic_;
    std::unique_ptr<TVSTGridViewer> grid_;
    QPointer<Tframe_DYBAZBXXBase> frame_;
    TYHBAShownRows<IARU_YHBA_DYBAItem> rows_;
};

}  // namespace kv
