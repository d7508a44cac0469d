// "扣缴申报确认": the persons whose objection to being declared was found
// true, with the state of their confirmation, and the invitation to
// confirm; the widgets bind TDeclareConfirmationLogic.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <unordered_map>
#include <vector>

#include "f_DeclareConfirmationLogic.h"
#include "f_IntelligentSearch.h"
#include "f_KitDialog.h"

namespace kv {

class TVSTGridViewer;

class TfrmDeclareConfirmation : public TKitDialog {
    Q_OBJECT
public:
    explicit TfrmDeclareConfirmation(IPtr<INoticeManager> notices, QWidget* parent = nullptr);
    ~TfrmDeclareConfirmation() override;
    QWidget* pnlTip;
    QLabel *lblWXTS, *lblTY;
    QComboBox* cbxYQQRZT;
    TIntelligentSearch *edtEdtXM, *edtEdtZZHM;
    QPushButton *btnSearch, *btn6, *btnSend;
    QTimer* tmrInit;
    TVSTGridViewer* VST() const { return grid_.get(); }
    TDeclareConfirmationLogic& Logic() { return logic_; }
    // The rows shown now, in grid order.
    std::vector<IDeclareConfirmationItem*> ShownRows() const;
    // Ticks the rows of the records given.
    void CheckRows(const std::vector<IDeclareConfirmationItem*>& records);

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void tmrInitTimer();
    void TakeInputs();
    void ShowList();
    void btnSendClick();
    void PlaceAgreeLabel();
    IDeclareConfirmationItem* RecordOf(IBusinessObject* row) const;

    TDeclareConfirmationLogic logic_;
    std::unique_ptr<TVSTGridViewer> grid_;
    std::vector<IPtr<IBusinessObject>> rows_;
    std::unordered_map<IBusinessObject*, IPtr<IDeclareConfirmationItem>> records_;
    bool shown_ = false;
};

// Shows the dialog modally; always false.
bool ShowDeclareConfirmation(QWidget* owner);

}  // namespace kv
