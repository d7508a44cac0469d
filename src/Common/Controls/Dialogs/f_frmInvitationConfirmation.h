// "提示" before a return is filed: the persons who must first accept a
// confirmation invitation, and sending the invitations through the host's
// notice manager. TInvitationLogic orders the persons, gives the cell
// texts and sends; the dialog binds a grid and two buttons to it.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <memory>

#include "f_KitDialog.h"
#include "f_NoticeManagerIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VstColumns.h"

namespace kv {

class TVSTGridViewer;

class TInvitationLogic {
public:
    TInvitationLogic(std::string reportCode, INsrItems* staff, std::string time);
    // Over records read by property name (XM, ZZLX, ZZHM, GJ, YQQRZT, NSRID).
    TInvitationLogic(std::string reportCode, TVSTItemList staff, std::string time);

    std::string NoticeText() const;
    // By invitation status, then name.
    const TVSTItemList& Rows() const { return rows_; }
    // Columns 1 name, 2 document type, 3 number, 4 country, 5 status.
    std::string CellText(TVSTItem item, int column) const;
    // Sends to the selected persons not already waiting for their answer;
    // the outcome is shown. False when nothing was selected.
    bool Send(const TVSTItemList& selected, INoticeManager* notices);

private:
    std::string reportCode_, time_;
    IPtr<INsrItems> staff_;
    TVSTItemList rows_;
};

class TfrmInvitationConfirmation : public TKitDialog {
    Q_OBJECT
public:
    TfrmInvitationConfirmation(const std::string& reportCode, INsrItems* staff, const std::string& time,
                               QWidget* parent = nullptr);
    // Over records read by property name, as TInvitationLogic's second form.
    TfrmInvitationConfirmation(const std::string& reportCode, TVSTItemList staff, const std::string& time,
                               QWidget* parent = nullptr);
    ~TfrmInvitationConfirmation() override;

    TInvitationLogic& Logic() { return logic_; }
    TVSTGridViewer* Grid() const { return grid_.get(); }
    QLabel* lblWXTS;
    QWidget* pnlVST;
    QPushButton *btnSend, *btnCancel;
    void SendClick();
    void ShowGridData();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Build();
    void InitVSTColumns();

    TInvitationLogic logic_;
    std::unique_ptr<TVSTGridViewer> grid_;
};

// The YKYJ return passes "A061005019"; time: now, or for an amendment the
// date of the normal filing it corrects.
void ShowInvitationConfirmation(const std::string& reportCode, INsrItems* staff, const std::string& time);
// The persons of a return's invitation list (records with XM, ZZLX, ZZHM,
// GJ, YQQRZT and NSRID).
void ShowInvitationConfirmation(const std::string& reportCode, TVSTItemList staff, const std::string& time);

}  // namespace kv
