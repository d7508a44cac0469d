// The deferred-tax filing list "递延纳税备案": the month's heads in a grid
// with the commands above it; the detail view takes the list's place while
// a filing is worked on and gives it back on 0x8309.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <unordered_map>

#include "f_DYBADeclareLogic.h"
#include "f_VstGridView.h"
#include "f_frmViewBase.h"

namespace kv {

class Tfrm_DYBADetailViewMgr;

class Tfrm_DYBADeclareViewMgr : public Tfrm_CustomedViewer {
    Q_OBJECT
public:
    explicit Tfrm_DYBADeclareViewMgr(QWidget* parent = nullptr);
    ~Tfrm_DYBADeclareViewMgr() override;

    TDYBADeclareLogic& Logic() { return *logic_; }
    Tfrm_DYBADetailViewMgr* Detail() const { return detail_; }
    // The detail view for the action (添加 0, 修改 1, 查看 2) on the checked row.
    Q_INVOKABLE void ChangeForm(int action);
    // The row alone checked, then the action; for scripts.
    Q_INVOKABLE void OpenRow(int row, int action);
    Q_INVOKABLE void RunCommand(const QString& name);
    Q_INVOKABLE void ShowList();

    QWidget *pnlMain, *pnlHead, *pnlClientPanel;
    QLabel *lblSDYF, *Label1;
    QPushButton *btn_Add, *btn_Modify, *btnView, *btn_Del, *btnFSSB, *btnHQFK;

protected:
    bool ViewMessage(TViewMessageEvent& message) override;
    void FormClose(TCloseAction& action) override;

private:
    void ShowRows();
    void SyncChecks();
    void CloseDetail();

    std::unique_ptr<TDYBADeclareLogic> logic_;
    std::unique_ptr<TVSTGridViewer> grid_;
    std::vector<IPtr<IARU_YHBA_DYBADeclareItem>> shown_;
    std::unordered_map<TVSTItem, int> rowOf_;
    QPointer<Tfrm_DYBADetailViewMgr> detail_;
};

}  // namespace kv
