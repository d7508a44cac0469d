#include "f_FrmDYBADeclareViewMgr.h"

#include "f_BusinessIntf.h"
#include "f_FrmDYBADetailViewMgr.h"
#include "f_QtText.h"

namespace kv {
namespace {

constexpr int kWidths[] = {80, 260, 200, 170, 90, 160};

std::vector<Tfrm_YHBAFilingList::TListColumn> ListColumns() {
    std::vector<Tfrm_YHBAFilingList::TListColumn> columns;
    const auto& captions = TDYBADeclareLogic::ColumnCaptions();
    for (size_t i = 0; i < captions.size(); ++i) columns.push_back({captions[i], kWidths[i]});
    return columns;
}

}  // namespace

Tfrm_DYBADeclareViewMgr::Tfrm_DYBADeclareViewMgr(QWidget* parent)
    : Tfrm_YHBAFilingList(parent, QStringLiteral("递延纳税备案申报表"),
                          {{&Tfrm_DYBADeclareViewMgr::btn_Add, "添加"},
                           {&Tfrm_DYBADeclareViewMgr::btn_Modify, "修改"},
                           {&Tfrm_DYBADeclareViewMgr::btnView, "查看"},
                           {&Tfrm_DYBADeclareViewMgr::btn_Del, "删除"},
                           {&Tfrm_DYBADeclareViewMgr::btnFSSB, "发送申报"},
                           {&Tfrm_DYBADeclareViewMgr::btnHQFK, "获取反馈"}},
                          ListColumns()) {
    setObjectName("Tfrm_DYBADeclareViewMgr");
    setWindowTitle(QStringLiteral("递延纳税备案"));
    SetModuleCode("frmDYBADeclareViewMgr");
    logic_ = std::make_unique<TDYBADeclareLogic>();
    grid_->Events().OnGetText = [this](TVSTItem, TVSTItem item, int, int column, std::string& text) {
        const int row = rows_.RowOf(item);
        text = row < 0 ? std::string() : logic_->CellText(row, column);
    };
    grid_->Events().OnDblClick = [this](TVSTItem item, int) {
        if (const int row = rows_.RowOf(item); row >= 0) OpenRow(row, daModify);
    };
    connect(btn_Add, &QPushButton::clicked, this, [this] { ChangeForm(daAdd); });
    connect(btn_Modify, &QPushButton::clicked, this, [this] { ChangeForm(daModify); });
    connect(btnView, &QPushButton::clicked, this, [this] { ChangeForm(daView); });
    connect(btn_Del, &QPushButton::clicked, this, [this] { RunCommand("btn_Del"); });
    connect(btnFSSB, &QPushButton::clicked, this, [this] { RunCommand("btnFSSB"); });
    connect(btnHQFK, &QPushButton::clicked, this, [this] { RunCommand("btnHQFK"); });
    ShowRows();
}

Tfrm_DYBADeclareViewMgr::~Tfrm_DYBADeclareViewMgr() { DeleteDetail(); }

Tfrm_DYBADetailViewMgr* Tfrm_DYBADeclareViewMgr::Detail() const {
    return static_cast<Tfrm_DYBADetailViewMgr*>(DetailWidget());
}

void Tfrm_DYBADeclareViewMgr::ShowRows() {
    rows_.Show(*grid_, logic_->RowCount(), [this](int i) { return logic_->Head(i); });
    lblSDYF->setText(Q(logic_->MonthTitle()));
    for (QPushButton* b : {btn_Modify, btnView, btn_Del, btnFSSB, btnHQFK}) b->setEnabled(logic_->RowCommandsEnabled());
}

void Tfrm_DYBADeclareViewMgr::SyncChecks() {
    logic_->CheckAll(false);
    for (int row : rows_.RowsOf(grid_->GetCheckedItems())) logic_->SetChecked(row, true);
}

void Tfrm_DYBADeclareViewMgr::RunCommand(const QString& name) {
    SyncChecks();
    bool reload = false;
    if (name == "btn_Del") reload = logic_->Delete();
    else if (name == "btnFSSB") reload = logic_->Send();
    else if (name == "btnHQFK") reload = logic_->Feedback();
    if (reload) ShowRows();
}

void Tfrm_DYBADeclareViewMgr::ChangeForm(int action) {
    TLogScope trace("Tfrm_DYBADeclareViewMgr.ChangeForm");
    try {
        if (action != daAdd) SyncChecks();
        std::string params;
        if (!logic_->DetailParams(action, params, HandleOf(this))) return;
        EmbedDetail(new Tfrm_DYBADetailViewMgr(params, pnlMain));
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_DYBADeclareViewMgr.ChangeForm", e);
    }
}

void Tfrm_DYBADeclareViewMgr::OpenRow(int row, int action) {
    if (row < 0 || row >= logic_->RowCount()) return;
    logic_->CheckAll(false);
    logic_->SetChecked(row, true);
    std::string params;
    if (!logic_->DetailParams(action, params, HandleOf(this))) return;
    EmbedDetail(new Tfrm_DYBADetailViewMgr(params, pnlMain));
}

void Tfrm_DYBADeclareViewMgr::ShowList() {
    ShowPanels();
    logic_->Reload();
    ShowRows();
}

}  // namespace kv

// The host's entry of the deferred-tax filing list for "10-02-00-00".
kv::TWindowHandle ShowDYBADeclare(QWidget*) {
    kv::TLogScope trace("ShowDYBADeclare");
    try {
        return kv::HandleOf(new kv::Tfrm_DYBADeclareViewMgr);
    } catch (const std::exception& e) {
        kv::LogError(std::string("[ShowDYBADeclare]:") + e.what());
        return -1;
    }
}
