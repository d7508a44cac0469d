// The filing list both kinds of preferential filing share: the month and
// the form's title over the commands, the grid of the month's heads under
// them, and the detail view that takes the list's place while a filing is
// worked on and gives it back on 0x8309 with WParam 1.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "f_VstGridView.h"
#include "f_frmViewBase.h"

namespace kv {

class Tfrm_YHBAFilingList : public Tfrm_CustomedViewer {
    Q_OBJECT
public:
    struct TListColumn {
        std::string Caption;
        int Width;
    };

    ~Tfrm_YHBAFilingList() override;

    // Back to the list, as the detail view's leaving does.
    Q_INVOKABLE virtual void ShowList() = 0;

    QWidget *pnlMain, *pnlHead, *pnlClientPanel;
    QLabel *lblSDYF, *Label1;
    QPushButton *btn_Add, *btn_Modify, *btnView, *btn_Del, *btnFSSB, *btnHQFK;

protected:
    using TButtonSlot = QPushButton* Tfrm_YHBAFilingList::*;
    // title beside the month; the six commands in their order; the columns
    // after the check column.
    Tfrm_YHBAFilingList(QWidget* parent, const QString& title,
                        const std::vector<std::pair<TButtonSlot, const char*>>& buttons,
                        const std::vector<TListColumn>& columns);

    // The detail view in the list's place (the one before closed).
    void EmbedDetail(QWidget* detail);
    void CloseDetail();
    // The detail view gone now, while the list's own parts still stand.
    void DeleteDetail() { delete detail_.data(); }
    // The list's panels back in place of the detail view.
    void ShowPanels();
    QWidget* DetailWidget() const { return detail_; }

    bool ViewMessage(TViewMessageEvent& message) override;
    void FormClose(TCloseAction& action) override;

    std::unique_ptr<TVSTGridViewer> grid_;

private:
    QPointer<QWidget> detail_;
};

}  // namespace kv
