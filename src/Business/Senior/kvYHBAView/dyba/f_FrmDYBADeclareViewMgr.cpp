#include "f_FrmDYBADeclareViewMgr.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_FrmDYBADetailViewMgr.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_VSTPublic.h"
#include "f_YHBAViewMessages.h"

namespace kv {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
constexpr int kWidths[] = {80, 260, 200, 170, 90, 160};

}  // namespace

Tfrm_DYBADeclareViewMgr::Tfrm_DYBADeclareViewMgr(QWidget* parent) : Tfrm_CustomedViewer(parent) {
    setObjectName("Tfrm_DYBADeclareViewMgr");
    setWindowTitle(QStringLiteral("递延纳税备案"));
    SetModuleCode("frmDYBADeclareViewMgr");
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    logic_ = std::make_unique<TDYBADeclareLogic>();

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
    Label1 = new QLabel(QStringLiteral("递延纳税备案申报表"), pnlHead);
    Label1->setFont(KitFont(kDesignFontPixels, true));
    head->addWidget(lblSDYF);
    head->addSpacing(12);
    head->addWidget(Label1);
    head->addStretch();
    const std::pair<QPushButton**, const char*> buttons[] = {
        {&btn_Add, "添加"}, {&btn_Modify, "修改"}, {&btnView, "查看"},
        {&btn_Del, "删除"}, {&btnFSSB, "发送申报"}, {&btnHQFK, "获取反馈"}};
    for (const auto& [button, caption] : buttons) {
        *button = NewKitButton(QString::fromUtf8(caption), pnlHead, false, 96);
        head->addWidget(*button);
    }
    inner->addWidget(pnlHead);
    pnlClientPanel = new QWidget(pnlMain);
    inner->addWidget(pnlClientPanel, 1);
    grid_ = std::make_unique<TVSTGridViewer>(pnlClientPanel);
    TVstUtils::InitVst(grid_.get(), true, false);
    grid_->Options().SetSortable(false);
    grid_->Options().SetShowSelectAll(true);
    grid_->vstFooter()->hide();
    grid_->SetFooterHeight(0);
    grid_->SetHeaderHeight(44);
    grid_->SetRowHeight(40);
    auto* gridLayout = new QVBoxLayout(pnlClientPanel);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(grid_->Frame());
    TVSTColumn* check = grid_->Columns().Add();
    check->SetWidth(30);
    check->SetFixed(true);
    const auto& captions = TDYBADeclareLogic::ColumnCaptions();
    for (size_t i = 0; i < captions.size(); ++i) {
        TVSTColumn* col = grid_->Columns().Add();
        col->SetCaption(captions[i]);
        col->SetWidth(kWidths[i]);
        col->SetSortType(1);
    }
    grid_->BuildColumns();
    grid_->Events().OnGetText = [this](TVSTItem, TVSTItem item, int, int column, std::string& text) {
        auto it = rowOf_.find(item);
        text = it == rowOf_.end() ? std::string() : logic_->CellText(it->second, column);
    };
    grid_->Events().OnDblClick = [this](TVSTItem item, int) {
        if (!rowOf_.count(item)) return;
        OpenRow(rowOf_[item], daModify);
    };
    connect(btn_Add, &QPushButton::clicked, this, [this] { ChangeForm(daAdd); });
    connect(btn_Modify, &QPushButton::clicked, this, [this] { ChangeForm(daModify); });
    connect(btnView, &QPushButton::clicked, this, [this] { ChangeForm(daView); });
    connect(btn_Del, &QPushButton::clicked, this, [this] { RunCommand("btn_Del"); });
    connect(btnFSSB, &QPushButton::clicked, this, [this] { RunCommand("btnFSSB"); });
    connect(btnHQFK, &QPushButton::clicked, this, [this] { RunCommand("btnHQFK"); });
    ShowRows();
}

Tfrm_DYBADeclareViewMgr::~Tfrm_DYBADeclareViewMgr() { delete detail_.data(); }

void Tfrm_DYBADeclareViewMgr::ShowRows() {
    shown_.clear();
    rowOf_.clear();
    grid_->BeginUpdate();
    grid_->Items().clear();
    for (int i = 0; i < logic_->RowCount(); ++i) {
        shown_.push_back(logic_->Head(i));
        grid_->Items().push_back(shown_.back().get());
        rowOf_[shown_.back().get()] = i;
    }
    grid_->LoadData();
    grid_->EndUpdate();
    lblSDYF->setText(Q(logic_->MonthTitle()));
    for (QPushButton* b : {btn_Modify, btnView, btn_Del, btnFSSB, btnHQFK}) b->setEnabled(logic_->RowCommandsEnabled());
}

void Tfrm_DYBADeclareViewMgr::SyncChecks() {
    logic_->CheckAll(false);
    for (TVSTItem item : grid_->GetCheckedItems())
        if (auto it = rowOf_.find(item); it != rowOf_.end()) logic_->SetChecked(it->second, true);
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
        CloseDetail();
        detail_ = new Tfrm_DYBADetailViewMgr(params, pnlMain);
        pnlHead->hide();
        pnlClientPanel->hide();
        pnlMain->layout()->addWidget(detail_);
        detail_->show();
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
    CloseDetail();
    detail_ = new Tfrm_DYBADetailViewMgr(params, pnlMain);
    pnlHead->hide();
    pnlClientPanel->hide();
    pnlMain->layout()->addWidget(detail_);
    detail_->show();
}

void Tfrm_DYBADeclareViewMgr::ShowList() {
    CloseDetail();
    pnlHead->show();
    pnlClientPanel->show();
    logic_->Reload();
    ShowRows();
}

void Tfrm_DYBADeclareViewMgr::CloseDetail() {
    if (!detail_) return;
    detail_->hide();
    detail_->deleteLater();
    detail_ = nullptr;
}

bool Tfrm_DYBADeclareViewMgr::ViewMessage(TViewMessageEvent& message) {
    if (message.Msg != kMsgFQBADetailLeft) return Tfrm_CustomedViewer::ViewMessage(message);
    if (message.WParam == 1) ShowList();
    return true;
}

void Tfrm_DYBADeclareViewMgr::FormClose(TCloseAction& action) {
    Tfrm_CustomedViewer::FormClose(action);
    delete detail_.data();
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
