// The FJM main window "非居民代扣代缴申报": the return views' main window
// over TFJMMainLogic with the filing step (3) over TFJMFilingLogic.
#pragma once

#include <QTimer>

#include "f_FJMFilingLogic.h"
#include "f_FJMMainLogic.h"
#include "f_FrmReturnMgr.h"

class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QTreeView;
class QHBoxLayout;

namespace kv {

class TCellsModel;
class TPopControl;

class TFrmFJMMgr : public TFrmReturnMgr, public TFJMMainHost, public TFJMFilingHost {
    Q_OBJECT
public:
    TFrmFJMMgr();

    TFJMMainLogic& Logic() { return logic_; }
    TFJMFilingLogic& Filing() { return filing_; }
    QTreeView* EntryGrid() const { return entryGrid_; }

    // TFJMMainHost
    void EnterFilingStep() override;
    void RebuildFilingStep() override;
    // TFJMFilingHost
    void ShowInvitations(IInvitationList* list, const std::string& time) override;
    int WaitForFeedback(const std::string& serialNumber) override;
    void PostRebuild() override { PostViewMessage(this, kMsgFJMRebuildFiling); }

protected:
    TReturnMainLogic& MainLogic() override { return logic_; }
    void LogicShown() override { filing_.Reset(); }
    void ShowFilingPage() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* BuildFilingStep();
    void ShowFilingStep();

    TFJMMainLogic logic_{*this};
    TFJMFilingLogic filing_{*this};
    QTreeView* entryGrid_ = nullptr;
    TCellsModel* entryModel_ = nullptr;
    QLabel *lbl_NY = nullptr, *lblSBLX = nullptr, *lblStatus = nullptr, *lblUpdate = nullptr;
    QWidget* pnlOperaterRight = nullptr;
    QHBoxLayout* operations_ = nullptr;
    QPlainTextEdit* mmoInfo = nullptr;
    QTimer tmrFK;
};

}  // namespace kv
