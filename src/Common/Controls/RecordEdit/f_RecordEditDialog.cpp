#include "f_RecordEditDialog.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv {

TRecordEditDialog::TRecordEditDialog(const std::vector<TEditPanelDef>& panels) {
    resize(900, 680);
    jspMain = new QScrollArea(ClientArea());
    jspMain->setObjectName("jspMain");
    jspMain->setWidgetResizable(true);
    jspMain->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    body->setObjectName("pnlClientPanel");
    view_ = new TEditFormView(body, panels);
    jspMain->setWidget(body);
    auto* client = new QVBoxLayout(ClientArea());
    client->setContentsMargins(0, 0, 0, 0);
    client->addWidget(jspMain);
    btnBtnPrev = NewKitButton(QString::fromUtf8("上一条"), pnl_Bottom);
    btnBtnNext = NewKitButton(QString::fromUtf8("下一条"), pnl_Bottom);
    btnSave = NewKitButton(QString::fromUtf8("保存"), pnl_Bottom, true);
    btnCancel = NewKitButton(QString::fromUtf8("取消"), pnl_Bottom);
    btnBtnPrev->setObjectName("btnBtnPrev");
    btnBtnNext->setObjectName("btnBtnNext");
    btnSave->setObjectName("btnSave");
    btnCancel->setObjectName("btnCancel");
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void TRecordEditDialog::PlaceButtons(bool prevVisible, bool saveVisible) {
    prevShown_ = prevVisible, saveShown_ = saveVisible;
    btnBtnPrev->setVisible(prevVisible);
    btnBtnNext->setVisible(prevVisible);
    btnSave->setVisible(saveVisible);
    std::vector<QPushButton*> order;
    if (prevVisible) order = {btnBtnPrev, btnBtnNext};
    if (saveVisible) order.push_back(btnSave);
    order.push_back(btnCancel);
    // The buttons shown close up in the middle of the bar.
    const int width = int(order.size()) * 88 + (int(order.size()) - 1) * 12;
    int x = (pnl_Bottom->width() - width) / 2;
    const int y = (pnl_Bottom->height() - 32) / 2;
    for (QPushButton* b : order) {
        b->move(x, y);
        x += 88 + 12;
    }
}

void TRecordEditDialog::BindButtons(std::function<void()> save, std::function<void(bool)> move,
                                    std::function<void()> sync) {
    connect(btnSave, &QPushButton::clicked, this, [save, sync] { save(), sync(); });
    connect(btnBtnPrev, &QPushButton::clicked, this, [move, sync] { move(false), sync(); });
    connect(btnBtnNext, &QPushButton::clicked, this, [move, sync] { move(true), sync(); });
}

void TRecordEditDialog::reject() {
    if (!MayClose()) {
        Sync();
        return;
    }
    TKitDialog::reject();
}

void TRecordEditDialog::resizeEvent(QResizeEvent* e) {
    TKitDialog::resizeEvent(e);
    PlaceButtons(prevShown_, saveShown_);
}

}  // namespace kv
