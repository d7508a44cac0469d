#include "f_FrmFQBAMgr.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_FrmFQBAEdit.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_QtText.h"
#include "f_VSTPublic.h"
#include "f_YHBAViewMessages.h"

namespace kv {

Tfrm_FQBAMgr::Tfrm_FQBAMgr(const std::string& params, QWidget* parent) : Tfrm_CustomedViewer(parent) {
    setObjectName("Tfrm_FQBAMgr");
    setWindowTitle(QStringLiteral("分期备案明细表"));
    SetModuleCode("frmFQBAMgr");
    PaintWhite(this);
    logic_ = std::make_unique<TFQBAMgrLogic>(ARU_YHBA_FQBADeclareInfoMgr(), ARU_YHBA_FQBAManager(), params);
    logic_->OpenEditor = [this](IPtr<IARU_YHBA_FQBAItem> row, int mode, bool readOnly, const std::string& p,
                                TFQBASaveDetail save, TFQBANavigate navigate) {
        ShowFQBAEdit(row, mode, readOnly, p, std::move(save), std::move(navigate), this);
        ShowRows();
    };
    logic_->OnFocusHead = [this](const std::string& prop) {
        if (frame_)
            if (QLineEdit* e = frame_->FindEditByProp(prop)) e->setFocus();
    };

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    lblSDYF = new QLabel(this);
    lblSDYF->setFont(KitFont(16, true));
    lblBBInfo = new QLabel(this);
    lblBBInfo->setFont(KitFont(16, true));
    top->addWidget(lblSDYF);
    top->addSpacing(12);
    top->addWidget(lblBBInfo);
    top->addStretch();
    const std::pair<QPushButton**, const char*> buttons[] = {
        {&btn_Add, "添加"},    {&btn_Modify, "修改"}, {&btn_Del, "删除"}, {&btnView, "查看"},
        {&btn_Export, "导出"}, {&btnReturn, "保存"},  {&btnExit, "退出"}};
    for (const auto& [button, caption] : buttons) {
        *button = NewKitButton(QString::fromUtf8(caption), this, false, 80);
        top->addWidget(*button);
    }
    main->addLayout(top);
    auto* kindLine = new QHBoxLayout;
    auto* lbl11 = new QLabel(QStringLiteral("分期备案类别："), this);
    lbl11->setFont(KitFont());
    cbbFQBALB = new QComboBox(this);
    cbbFQBALB->setObjectName("cbbFQBALB");
    cbbFQBALB->setFont(KitFont());
    cbbFQBALB->setMinimumWidth(320);
    kindLine->addWidget(lbl11);
    kindLine->addWidget(cbbFQBALB);
    kindLine->addStretch();
    main->addLayout(kindLine);
    morvpnlBAInfo = new QWidget(this);
    morvpnlBAInfo->setObjectName("morvpnlBAInfo");
    new QVBoxLayout(morvpnlBAInfo);
    morvpnlBAInfo->layout()->setContentsMargins(0, 0, 0, 0);
    main->addWidget(morvpnlBAInfo);
    pnlClientPanel = new QWidget(this);
    main->addWidget(pnlClientPanel, 1);
    lblPageRecCount = new QLabel(this);
    lblPageRecCount->setFont(KitFont());
    main->addWidget(lblPageRecCount);

    grid_ = NewListGrid(pnlClientPanel, YHBAGridLook(false));
    grid_->Events().OnGetText = [this](TVSTItem, TVSTItem item, int, int column, std::string& text) {
        const int row = rows_.RowOf(item);
        text = row < 0 ? std::string() : logic_->CellText(row, column);
    };
    grid_->Events().OnDblClick = [this](TVSTItem item, int) {
        if (const int row = rows_.RowOf(item); row >= 0) logic_->Open(row);
        ShowRows();
    };

    logic_->Show();
    cbbFQBALB->blockSignals(true);
    for (const TFQBAKindEntry& k : logic_->Kinds()) cbbFQBALB->addItem(Q(k.Name), k.Code);
    cbbFQBALB->setCurrentIndex(std::max(0, logic_->KindIndex()));
    cbbFQBALB->blockSignals(false);
    NewHeadFrame();
    BuildColumns();
    ShowRows();

    connect(cbbFQBALB, qOverload<int>(&QComboBox::activated), this, [this](int i) { KindSelected(i); });
    connect(btn_Add, &QPushButton::clicked, this, [this] { RunCommand("btn_Add"); });
    connect(btn_Modify, &QPushButton::clicked, this, [this] { RunCommand("btn_Modify"); });
    connect(btn_Del, &QPushButton::clicked, this, [this] { RunCommand("btn_Del"); });
    connect(btnView, &QPushButton::clicked, this, [this] { RunCommand("btnView"); });
    connect(btn_Export, &QPushButton::clicked, this, [this] { logic_->Export(); });
    connect(btnReturn, &QPushButton::clicked, this, [this] {
        logic_->SaveHead();
        if (frame_) frame_->ShowBinding();
    });
    connect(btnExit, &QPushButton::clicked, this, [this] { Leave(); });
    PostViewMessage(this, kMsgFQBADetailLeft, 0);
}

void Tfrm_FQBAMgr::NewHeadFrame() {
    delete frame_.data();
    frame_ = new Tframe_FQBAHead(logic_->HeadFrame(), morvpnlBAInfo);
    morvpnlBAInfo->layout()->addWidget(frame_);
    lblBBInfo->setText(Q(logic_->Title()));
}

void Tfrm_FQBAMgr::BuildColumns() { BuildYHBAColumns(*grid_, logic_->Columns()); }

void Tfrm_FQBAMgr::ShowRows() {
    rows_.Show(*grid_, logic_->RowCount(), [this](int i) { return logic_->RowAt(i); });
    lblSDYF->setText(Q(logic_->MonthTitle()));
    lblPageRecCount->setText(Q(logic_->RecCount()));
    btn_Add->setEnabled(logic_->AddEnabled());
    cbbFQBALB->setEnabled(logic_->AddEnabled());
    btn_Modify->setEnabled(logic_->ModifyEnabled());
    btn_Del->setEnabled(logic_->ModifyEnabled());
    btn_Export->setEnabled(logic_->ExportEnabled());
    btnView->setEnabled(logic_->ExportEnabled());
    btnReturn->setEnabled(bool(logic_->SaveHeadEnabled()));
    if (frame_) frame_->ShowBinding();
}

std::vector<int> Tfrm_FQBAMgr::Selected() {
    return rows_.RowsOf(grid_->GetSelectedItems());
}

// rows: a script's choice of the first rows instead of the grid's.
void Tfrm_FQBAMgr::RunCommand(const QString& name, int rows) {
    std::vector<int> selected = Selected();
    if (rows > 0) {
        selected.clear();
        for (int i = 0; i < rows && i < logic_->RowCount(); ++i) selected.push_back(i);
    }
    if (name == "btn_Add") logic_->Add();
    else if (name == "btn_Modify") logic_->Modify(selected);
    else if (name == "btnView") logic_->View(selected);
    else if (name == "btn_Del") logic_->Delete(selected);
    ShowRows();
}

void Tfrm_FQBAMgr::KindSelected(int index) {
    const int kind = cbbFQBALB->itemData(index).toInt();
    if (logic_->ChangeKind(kind)) {
        NewHeadFrame();
        BuildColumns();
        ShowRows();
    } else {
        cbbFQBALB->setCurrentIndex(std::max(0, logic_->KindIndex()));
    }
}

void Tfrm_FQBAMgr::Leave() {
    TLogScope trace("Tfrm_FQBAMgr.ChangeForm");
    try {
        if (!logic_->CanLeave()) return;
        if (QWidget* list = WidgetOf(logic_->ListHandle())) PostViewMessage(list, kMsgFQBADetailLeft, 1);
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_FQBAMgr.ChangeForm", e);
    }
}

// Posted to itself once shown: persons no longer in normal state.
bool Tfrm_FQBAMgr::ViewMessage(TViewMessageEvent& message) {
    if (message.Msg != kMsgFQBADetailLeft) return Tfrm_CustomedViewer::ViewMessage(message);
    if (!abnormalShown_) {
        abnormalShown_ = true;
        logic_->ShowAbnormal();
    }
    return true;
}

}  // namespace kv
