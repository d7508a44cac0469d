// The instalment filing list "分期备案申报": the month's heads in a grid
// with the commands above it; the detail view takes the list's place
// while a filing is worked on.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <unordered_map>

#include "f_FQBADeclareLogic.h"
#include "f_VstGridView.h"
#include "f_frmViewBase.h"

namespace kv {

class Tfrm_FQBAMgr;

class Tfrm_FQBADeclare : public Tfrm_CustomedViewer {
    Q_OBJECT
public:
    explicit Tfrm_FQBADeclare(QWidget* parent = nullptr);
    ~Tfrm_FQBADeclare() override;

    TFQBADeclareLogic& Logic() { return *logic_; }
    Tfrm_FQBAMgr* Detail() const { return detail_; }
    // Opens the detail view for the action, as the buttons do.
    Q_INVOKABLE void ChangeForm(int action);
    Q_INVOKABLE void RunCommand(const QString& name);
    // The row alone checked, then the action; for scripts.
    Q_INVOKABLE void OpenRow(int row, int action);
    // Back to the list, as the detail view's leaving does.
    Q_INVOKABLE void ShowList();

    QWidget *pnlMain, *pnlHead, *pnlClientPanel;
    QLabel *lblSDYF, *Label1, *lblPageRecCount;
    QPushButton *btn_Add, *btn_Modify, *btn_Del, *btnView, *btnFSSB, *btnHQFK;

protected:
    bool ViewMessage(TViewMessageEvent& message) override;
    void FormClose(TCloseAction& action) override;
    void FormShow() override;

private:
    void Reload();
    void ShowRows();
    void UpdateButtons();
    void SyncChecks();
    void CloseDetail();

    std::unique_ptr<TFQBADeclareLogic> logic_;
    std::unique_ptr<TVSTGridViewer> grid_;
    std::vector<IPtr<IARU_YHBA_FQBADeclareInfo>> shown_;
    std::unordered_map<TVSTItem, int> rowOf_;
    QPointer<Tfrm_FQBAMgr> detail_;
};

}  // namespace kv
