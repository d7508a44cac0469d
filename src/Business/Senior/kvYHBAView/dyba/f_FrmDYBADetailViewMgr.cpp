#include "f_FrmDYBADetailViewMgr.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_FrmDYBADetailEdit.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_QtText.h"
#include "f_VSTPublic.h"
#include "f_YHBAViewMessages.h"

namespace kv {

Tfrm_DYBADetailViewMgr::Tfrm_DYBADetailViewMgr(const std::string& params, QWidget* parent)
    : Tfrm_CustomedViewer(parent) {
    setObjectName("Tfrm_DYBADetailViewMgr");
    setWindowTitle(QStringLiteral("延期备案表"));
    SetModuleCode("frmDYBADetailViewMgr");
    PaintWhite(this);
    logic_ = std::make_unique<TDYBADetailViewLogic>(
        [this](int mode, IPtr<IARU_YHBA_DYBADeclareItem> head, IPtr<IARU_YHBA_DYBAItem> row) {
            return ShowDYBADetailEdit(mode, head, row, this);
        });
    logic_->SetParams(params);
    logic_->OnFocusHead = [this](const std::string& edit) {
        if (!frame_) return;
        if (QWidget* w = frame_->findChild<QWidget*>(Q(edit))) w->setFocus();
    };
    logic_->OnChangeForm = [this] {
        if (QWidget* owner = WidgetOf(logic_->ParentHandle())) PostViewMessage(owner, kMsgFQBADetailLeft, 1);
    };

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(12, 8, 12, 0);
    auto* top = new QHBoxLayout;
    lblSDYF = new QLabel(this);
    lblSDYF->setFont(KitFont(16, true));
    lblBBInfo = new QLabel(this);
    lblBBInfo->setFont(KitFont(16, true));
    top->addWidget(lblSDYF);
    top->addSpacing(12);
    top->addWidget(lblBBInfo);
    top->addStretch();
    btnSave = NewKitButton(QStringLiteral("保存"), this, false, 80);
    btn_Export = NewKitButton(QStringLiteral("导出"), this, false, 80);
    btnExit = NewKitButton(QStringLiteral("退出"), this, false, 80);
    for (QPushButton* b : {btnSave, btn_Export, btnExit}) top->addWidget(b);
    main->addLayout(top);

    auto* category = new QHBoxLayout;
    auto* lbl11 = new QLabel(QStringLiteral("递延备案类别："), this);
    lbl11->setFont(KitFont());
    cbbDYBALB = new QComboBox(this);
    cbbDYBALB->setObjectName("cbbDYBALB");
    cbbDYBALB->setFont(KitFont());
    cbbDYBALB->setMinimumWidth(300);
    lblBGSSQ = new QLabel(QStringLiteral("报告所属期："), this);
    lblSDNF = new QLabel(this);
    for (QLabel* l : {lblBGSSQ, lblSDNF}) l->setFont(KitFont());
    category->addWidget(lbl11);
    category->addWidget(cbbDYBALB);
    category->addSpacing(20);
    category->addWidget(lblBGSSQ);
    category->addWidget(lblSDNF);
    category->addStretch();
    main->addLayout(category);

    morvpnlBAInfo = new QWidget(this);
    morvpnlBAInfo->setObjectName("morvpnlBAInfo");
    new QVBoxLayout(morvpnlBAInfo);
    morvpnlBAInfo->layout()->setContentsMargins(0, 0, 0, 0);
    main->addWidget(morvpnlBAInfo);

    auto* oper = new QHBoxLayout;
    btn_Add = NewKitButton(QStringLiteral("添加"), this, false, 80);
    btn_Modify = NewKitButton(QStringLiteral("修改"), this, false, 80);
    btn_Del = NewKitButton(QStringLiteral("删除"), this, false, 80);
    btn_Import = NewKitButton(QStringLiteral("导入▼"), this, false, 80);
    auto* importMenu = new QMenu(btn_Import);
    importMenu->addAction(QStringLiteral("导入文件"), this, [this] { RunCommand("N_Import"); });
    importMenu->addAction(QStringLiteral("模板下载"), this, [this] { RunCommand("N_MBXZ"); });
    btn_Import->setMenu(importMenu);
    oper->addStretch();
    for (QPushButton* b : {btn_Add, btn_Modify, btn_Del, btn_Import}) oper->addWidget(b);
    main->addLayout(oper);

    morvpnlBBLB = new QWidget(this);
    auto* tabLine = new QHBoxLayout(morvpnlBBLB);
    tabLine->setContentsMargins(0, 0, 0, 0);
    for (int t = 0; t < TDYBADetailViewLogic::kTabs; ++t) {
        tabs[t] = NewKitButton(QString::fromUtf8(TDYBADetailViewLogic::TabCaption(t)), morvpnlBBLB, false, 110);
        tabs[t]->setCheckable(true);
        tabLine->addWidget(tabs[t]);
        connect(tabs[t], &QPushButton::clicked, this, [this, t] { SelectTab(t); });
    }
    tabLine->addStretch();
    main->addWidget(morvpnlBBLB);

    morvpnlDeinfo = new QWidget(this);
    main->addWidget(morvpnlDeinfo, 1);
    grid_ = NewListGrid(morvpnlDeinfo, YHBAGridLook(true));
    grid_->Events().OnGetText = [this](TVSTItem, TVSTItem item, int, int column, std::string& text) {
        const int row = rows_.RowOf(item);
        text = row < 0 ? std::string() : logic_->CellText(row, column);
    };
    grid_->Events().OnDblClick = [this](TVSTItem item, int) {
        if (const int row = rows_.RowOf(item); row >= 0) logic_->DoubleClick({row});
        ShowRows();
    };

    logic_->Show();
    cbbDYBALB->blockSignals(true);
    for (const std::string& name : logic_->CategoryNames()) cbbDYBALB->addItem(Q(name));
    cbbDYBALB->setCurrentIndex(std::max(0, logic_->CategoryIndex()));
    cbbDYBALB->blockSignals(false);
    NewHeadFrame();
    BuildColumns();
    ShowRows();

    connect(cbbDYBALB, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        const std::string before = logic_->BALB();
        logic_->SelectCategory(i);
        cbbDYBALB->setCurrentIndex(std::max(0, logic_->CategoryIndex()));
        if (logic_->BALB() == before) return;
        NewHeadFrame();
        BuildColumns();
        ShowRows();
    });
    connect(btnSave, &QPushButton::clicked, this, [this] { RunCommand("btnSave"); });
    connect(btn_Export, &QPushButton::clicked, this, [this] { RunCommand("btn_Export"); });
    connect(btnExit, &QPushButton::clicked, this, [this] { RunCommand("btnExit"); });
    connect(btn_Add, &QPushButton::clicked, this, [this] { RunCommand("btn_Add"); });
    connect(btn_Modify, &QPushButton::clicked, this, [this] { RunCommand("btn_Modify"); });
    connect(btn_Del, &QPushButton::clicked, this, [this] { RunCommand("btn_Del"); });
}

void Tfrm_DYBADetailViewMgr::NewHeadFrame() {
    delete frame_.data();
    if (!logic_->Frame()) return;
    frame_ = new Tframe_DYBAZBXXBase(*logic_->Frame(), morvpnlBAInfo);
    morvpnlBAInfo->layout()->addWidget(frame_);
    // A method box may reload the rows.
    auto handler = logic_->Frame()->OnGQJLFSClick;
    logic_->Frame()->OnGQJLFSClick = [this, handler](const std::string& box) {
        handler(box);
        QMetaObject::invokeMethod(this, [this] { ShowRows(); }, Qt::QueuedConnection);
    };
}

void Tfrm_DYBADetailViewMgr::BuildColumns() { BuildYHBAColumns(*grid_, logic_->Columns()); }

void Tfrm_DYBADetailViewMgr::ShowRows() {
    rows_.Show(*grid_, logic_->RowCount(), [this](int i) { return logic_->RowAt(i); });
    lblSDYF->setText(Q(logic_->IncomeMonth()));
    lblBBInfo->setText(Q(logic_->Title()));
    lblSDNF->setText(Q(logic_->ReportYear()));
    lblBGSSQ->setVisible(logic_->ReportPeriodVisible());
    lblSDNF->setVisible(logic_->ReportPeriodVisible());
    btn_Add->setEnabled(logic_->AddEnabled());
    btn_Import->setEnabled(logic_->ImportEnabled());
    btn_Import->setVisible(logic_->ImportVisible());
    btn_Modify->setEnabled(logic_->ModifyEnabled());
    btn_Del->setEnabled(logic_->DeleteEnabled());
    btn_Export->setEnabled(logic_->ExportEnabled());
    btnSave->setEnabled(logic_->SaveEnabled());
    cbbDYBALB->setEnabled(logic_->CategoryEnabled());
    morvpnlBBLB->setVisible(logic_->TabsVisible());
    for (int t = 0; t < TDYBADetailViewLogic::kTabs; ++t) tabs[t]->setChecked(t == logic_->Tab());
    if (frame_) frame_->ShowBinding();
}

void Tfrm_DYBADetailViewMgr::SelectTab(int tab) {
    logic_->SelectTab(tab);
    BuildColumns();
    ShowRows();
}

std::vector<int> Tfrm_DYBADetailViewMgr::Selected() {
    std::vector<int> rows = rows_.RowsOf(grid_->GetCheckedItems());
    return rows.empty() ? rows_.RowsOf(grid_->GetSelectedItems()) : rows;
}

void Tfrm_DYBADetailViewMgr::RunCommand(const QString& name, int rows) {
    std::vector<int> selected = Selected();
    if (rows > 0) {
        selected.clear();
        for (int i = 0; i < rows && i < logic_->RowCount(); ++i) selected.push_back(i);
    }
    const int tab = logic_->Tab();
    if (name == "btn_Add") logic_->Add();
    else if (name == "btn_Modify") logic_->Modify(selected);
    else if (name == "btn_Del") logic_->Delete(selected);
    else if (name == "N_Import") logic_->Import();
    else if (name == "N_MBXZ") logic_->DownloadTemplate();
    else if (name == "btn_Export") logic_->Export();
    else if (name == "btnSave") logic_->SaveHeadClick();
    else if (name == "btnExit") return logic_->Exit();
    if (logic_->Tab() != tab) BuildColumns();
    ShowRows();
}

// The view answers its own leaving message by doing nothing.
bool Tfrm_DYBADetailViewMgr::ViewMessage(TViewMessageEvent& message) {
    if (message.Msg == kMsgFQBADetailLeft) return true;
    return Tfrm_CustomedViewer::ViewMessage(message);
}

}  // namespace kv
