#include "f_FrmFQBADeclare.h"

#include "f_BusinessIntf.h"
#include "f_FrmFQBAMgr.h"
#include "f_KitFont.h"
#include "f_QtText.h"

namespace kv {

Tfrm_FQBADeclare::Tfrm_FQBADeclare(QWidget* parent)
    : Tfrm_YHBAFilingList(parent, QStringLiteral("分期备案情况申报表"),
                          {{&Tfrm_FQBADeclare::btn_Add, "添加"},
                           {&Tfrm_FQBADeclare::btn_Modify, "修改"},
                           {&Tfrm_FQBADeclare::btn_Del, "删除"},
                           {&Tfrm_FQBADeclare::btnView, "查看"},
                           {&Tfrm_FQBADeclare::btnFSSB, "发送申报"},
                           {&Tfrm_FQBADeclare::btnHQFK, "获取反馈"}},
                          {{"序号", 100},
                           {"分期备案类别", 229},
                           {"备案号", 150},
                           {"备案时间", 170},
                           {"备案人数", 80},
                           {"申报状态", 200}}) {
    setObjectName("Tfrm_FQBADeclare");
    setWindowTitle(QStringLiteral("分期备案申报"));
    SetModuleCode("frmFQBADeclare");
    logic_ = std::make_unique<TFQBADeclareLogic>(ARU_YHBA_FQBADeclareInfoMgr(), ARU_YHBA_FQBAManager());
    lblPageRecCount = new QLabel(pnlMain);
    lblPageRecCount->setFont(KitFont());
    lblPageRecCount->hide();  // the list is never paged
    grid_->SetAutoSizeColumn(2);
    grid_->Events().OnGetText = [this](TVSTItem, TVSTItem item, int, int column, std::string& text) {
        const int row = rows_.RowOf(item);
        text = row < 0 ? std::string() : logic_->CellText(row, column);
    };
    grid_->Events().OnChangeItem = [this](TVSTItem) { UpdateButtons(); };
    grid_->Events().OnDblClick = [this](TVSTItem, int) { ChangeForm(faOpen); };

    connect(btn_Add, &QPushButton::clicked, this, [this] { ChangeForm(faAdd); });
    connect(btn_Modify, &QPushButton::clicked, this, [this] { ChangeForm(faModify); });
    connect(btnView, &QPushButton::clicked, this, [this] { ChangeForm(faView); });
    connect(btn_Del, &QPushButton::clicked, this, [this] { RunCommand("btn_Del"); });
    connect(btnFSSB, &QPushButton::clicked, this, [this] { RunCommand("btnFSSB"); });
    connect(btnHQFK, &QPushButton::clicked, this, [this] { RunCommand("btnHQFK"); });
    ShowRows();
}

Tfrm_FQBADeclare::~Tfrm_FQBADeclare() { DeleteDetail(); }

Tfrm_FQBAMgr* Tfrm_FQBADeclare::Detail() const { return static_cast<Tfrm_FQBAMgr*>(DetailWidget()); }

void Tfrm_FQBADeclare::FormShow() {
    Tfrm_CustomedViewer::FormShow();
    UpdateButtons();
}

void Tfrm_FQBADeclare::Reload() {
    logic_->Reload();
    ShowRows();
}

void Tfrm_FQBADeclare::ShowRows() {
    rows_.Show(*grid_, logic_->RowCount(), [this](int i) { return logic_->Head(i); });
    UpdateButtons();
}

void Tfrm_FQBADeclare::SyncChecks() {
    logic_->CheckAll(false);
    for (int row : rows_.RowsOf(grid_->GetCheckedItems())) logic_->BoxToggled(row, true);
}

void Tfrm_FQBADeclare::UpdateButtons() {
    lblSDYF->setText(Q(logic_->MonthTitle()));
    lblPageRecCount->setText(Q(logic_->RecCount()));
    SyncChecks();
    const bool rows = logic_->RowCommandsEnabled();
    btn_Modify->setEnabled(rows && logic_->ModifyEnabled());
    for (QPushButton* b : {btn_Del, btnFSSB, btnHQFK, btnView}) b->setEnabled(rows);
}

void Tfrm_FQBADeclare::RunCommand(const QString& name) {
    SyncChecks();
    bool reload = false;
    if (name == "btn_Del") reload = logic_->Delete();
    else if (name == "btnFSSB") reload = logic_->Send();
    else if (name == "btnHQFK") reload = logic_->Feedback();
    // A refusal unchecks every row as well.
    if (reload || logic_->CheckedRows().empty()) ShowRows();
}

void Tfrm_FQBADeclare::ChangeForm(int action) {
    TLogScope trace("Tfrm_FQBAMain.ChangeForm");
    try {
        SyncChecks();
        if (action == faOpen) {
            if (const int focused = rows_.RowOf(grid_->GetFocusedItem()); focused >= 0)
                logic_->MouseUp(TFQBAHit::Row, focused);
        }
        std::string params;
        if (action == faOpen) params = logic_->OpenParams(HandleOf(this));
        else if (!logic_->DetailParams(TFQBAAction(action), params, HandleOf(this))) return;
        EmbedDetail(new Tfrm_FQBAMgr(params, pnlMain));
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_FQBAMain.ChangeForm", e);
    }
}

void Tfrm_FQBADeclare::OpenRow(int row, int action) {
    if (row < 0 || row >= rows_.Count()) return;
    grid_->BeginUpdate();
    grid_->LoadData();
    grid_->EndUpdate();
    logic_->CheckAll(false);
    logic_->BoxToggled(row, true);
    std::string params;
    if (!logic_->DetailParams(TFQBAAction(action), params, HandleOf(this))) return;
    EmbedDetail(new Tfrm_FQBAMgr(params, pnlMain));
}

void Tfrm_FQBADeclare::ShowList() {
    ShowPanels();
    Reload();
}

}  // namespace kv

// The host's entry of the list view for "10-01-00-00".
kv::TWindowHandle ShowFQBADetail(QWidget*) {
    kv::TLogScope trace("ShowFQBADetail");
    try {
        return kv::HandleOf(new kv::Tfrm_FQBADeclare);
    } catch (const std::exception& e) {
        kv::LogError(std::string("[ShowFQBADetail]:") + e.what());
        return -1;
    }
}
