// The instalment filing list "分期备案申报": the month's heads in a grid
// with the commands above it; the detail view takes the list's place
// while a filing is worked on.
#pragma once

#include <QLabel>
#include <memory>

#include "f_FQBADeclareLogic.h"
#include "f_FrmYHBAFilingList.h"
#include "f_YHBAViewKit.h"

namespace kv {

class Tfrm_FQBAMgr;

class Tfrm_FQBADeclare : public Tfrm_YHBAFilingList {
    Q_OBJECT
public:
    explicit Tfrm_FQBADeclare(QWidget* parent = nullptr);
    ~Tfrm_FQBADeclare() override;

    TFQBADeclareLogic& Logic() { return *logic_; }
    Tfrm_FQBAMgr* Detail() const;
    // Opens the detail view for the action, as the buttons do.
    Q_INVOKABLE void ChangeForm(int action);
    Q_INVOKABLE void RunCommand(const QString& name);
    // The row alone checked, then the action; for scripts.
    Q_INVOKABLE void OpenRow(int row, int action);
    void ShowList() override;

    QLabel* lblPageRecCount;

protected:
    void FormShow() override;

private:
    void Reload();
    void ShowRows();
    void UpdateButtons();
    void SyncChecks();

    std::unique_ptr<TFQBADeclareLogic> logic_;
    TYHBAShownRows<IARU_YHBA_FQBADeclareInfo> rows_;
};

}  // namespace kv
