// The deferred-tax filing list "递延纳税备案": the month's heads in a grid
// with the commands above it; the detail view takes the list's place while
// a filing is worked on and gives it back on 0x8309.
#pragma once

#include <memory>

#include "f_DYBADeclareLogic.h"
#include "f_FrmYHBAFilingList.h"
#include "f_YHBAViewKit.h"

namespace kv {

class Tfrm_DYBADetailViewMgr;

class Tfrm_DYBADeclareViewMgr : public Tfrm_YHBAFilingList {
    Q_OBJECT
public:
    explicit Tfrm_DYBADeclareViewMgr(QWidget* parent = nullptr);
    ~Tfrm_DYBADeclareViewMgr() override;

    TDYBADeclareLogic& Logic() { return *logic_; }
    Tfrm_DYBADetailViewMgr* Detail() const;
    // The detail view for the action (添加 0, 修改 1, 查看 2) on the checked row.
    Q_INVOKABLE void ChangeForm(int action);
    // The row alone checked, then the action; for scripts.
    Q_INVOKABLE void OpenRow(int row, int action);
    Q_INVOKABLE void RunCommand(const QString& name);
    void ShowList() override;

private:
    void ShowRows();
    void SyncChecks();

    std::unique_ptr<TDYBADeclareLogic> logic_;
    TYHBAShownRows<IARU_YHBA_DYBADeclareItem> rows_;
};

}  // namespace kv
