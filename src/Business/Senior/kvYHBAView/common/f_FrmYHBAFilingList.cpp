#include "f_FrmYHBAFilingList.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_VSTPublic.h"
#include "f_YHBAViewKit.h"
#include "f_YHBAViewMessages.h"

namespace kv {

Tfrm_YHBAFilingList::Tfrm_YHBAFilingList(QWidget* parent, const QString& title,
                                         const std::vector<std::pair<TButtonSlot, const char*>>& buttons,
                                         const std::vector<TListColumn>& columns)
    : Tfrm_CustomedViewer(parent) {
    PaintWhite(this);
    pnlMain = new QWidget(this);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(pnlMain);
    auto* inner = new QVBoxLayout(pnlMain);
    inner->setContentsMargins(20, 12, 20, 0);

    pnlHead = new QWidget(pnlMain);
    auto* head = new QHBoxLayout(pnlHead);
    head->setContentsMargins(0, 0, 0, 8);
    lblSDYF = new QLabel(pnlHead);
    lblSDYF->setFont(KitFont(16, true));
    Label1 = new QLabel(title, pnlHead);
    Label1->setFont(KitFont(kDesignFontPixels, true));
    head->addWidget(lblSDYF);
    head->addSpacing(12);
    head->addWidget(Label1);
    head->addStretch();
    for (const auto& [slot, caption] : buttons) {
        this->*slot = NewKitButton(QString::fromUtf8(caption), pnlHead, false, 96);
        head->addWidget(this->*slot);
    }
    inner->addWidget(pnlHead);

    pnlClientPanel = new QWidget(pnlMain);
    inner->addWidget(pnlClientPanel, 1);
    grid_ = NewListGrid(pnlClientPanel, YHBAGridLook(false));
    grid_->SetHeaderHeight(44);
    grid_->SetRowHeight(40);
    TVSTColumn* check = grid_->Columns().Add();
    check->SetWidth(30);
    check->SetFixed(true);
    for (const TListColumn& c : columns) {
        TVSTColumn* col = grid_->Columns().Add();
        col->SetCaption(c.Caption);
        col->SetWidth(c.Width);
        col->SetSortType(1);
    }
    grid_->BuildColumns();
}

Tfrm_YHBAFilingList::~Tfrm_YHBAFilingList() { DeleteDetail(); }

void Tfrm_YHBAFilingList::EmbedDetail(QWidget* detail) {
    CloseDetail();
    detail_ = detail;
    pnlHead->hide();
    pnlClientPanel->hide();
    pnlMain->layout()->addWidget(detail);
    detail->show();
}

void Tfrm_YHBAFilingList::CloseDetail() {
    if (!detail_) return;
    detail_->hide();
    detail_->deleteLater();
    detail_ = nullptr;
}

void Tfrm_YHBAFilingList::ShowPanels() {
    CloseDetail();
    pnlHead->show();
    pnlClientPanel->show();
}

bool Tfrm_YHBAFilingList::ViewMessage(TViewMessageEvent& message) {
    if (message.Msg != kMsgFQBADetailLeft) return Tfrm_CustomedViewer::ViewMessage(message);
    if (message.WParam == 1) ShowList();
    return true;
}

void Tfrm_YHBAFilingList::FormClose(TCloseAction& action) {
    Tfrm_CustomedViewer::FormClose(action);
    DeleteDetail();
}

}  // namespace kv
