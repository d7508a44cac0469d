#include "f_FrmFQBADeclare.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_FrmFQBAMgr.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_VSTPublic.h"
#include "f_YHBAViewMessages.h"

namespace kv {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

struct TListColumn {
    const char* Caption;
    int Width;
};
constexpr TListColumn kColumns[] = {{"序号", 100},   {"分期备案类别", 229}, {"备案号", 150},
                                    {"备案时间", 170}, {"备案人数", 80},      {"申报状态", 200}};

void White(QWidget* w) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
}

}  // namespace

Tfrm_FQBADeclare::Tfrm_FQBADeclare(QWidget* parent) : Tfrm_CustomedViewer(parent) {
    setObjectName("Tfrm_FQBADeclare");
    setWindowTitle(QStringLiteral("分期备案申报"));
    SetModuleCode("frmFQBADeclare");
    White(this);
    logic_ = std::make_unique<TFQBADeclareLogic>(ARU_YHBA_FQBADeclareInfoMgr(), ARU_YHBA_FQBAManager());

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
    Label1 = new QLabel(QStringLiteral("分期备案情况申报表"), pnlHead);
    Label1->setFont(KitFont(kDesignFontPixels, true));
    head->addWidget(lblSDYF);
    head->addSpacing(12);
    head->addWidget(Label1);
    head->addStretch();
    const std::pair<QPushButton**, const char*> buttons[] = {
        {&btn_Add, "添加"}, {&btn_Modify, "修改"}, {&btn_Del, "删除"},
        {&btnView, "查看"}, {&btnFSSB, "发送申报"}, {&btnHQFK, "获取反馈"}};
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
    lblPageRecCount = new QLabel(pnlMain);
    lblPageRecCount->setFont(KitFont());
    lblPageRecCount->hide();  // the list is never paged

    TVSTColumn* check = grid_->Columns().Add();
    check->SetWidth(30);
    check->SetFixed(true);
    for (const TListColumn& c : kColumns) {
        TVSTColumn* col = grid_->Columns().Add();
        col->SetCaption(c.Caption);
        col->SetWidth(c.Width);
        col->SetSortType(1);
    }
    grid_->BuildColumns();
    grid_->SetAutoSizeColumn(2);
    grid_->Events().OnGetText = [this](TVSTItem, TVSTItem item, int, int column, std::string& text) {
        auto it = rowOf_.find(item);
        text = it == rowOf_.end() ? std::string() : logic_->CellText(it->second, column);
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

Tfrm_FQBADeclare::~Tfrm_FQBADeclare() { delete detail_.data(); }

void Tfrm_FQBADeclare::FormShow() {
    Tfrm_CustomedViewer::FormShow();
    UpdateButtons();
}

void Tfrm_FQBADeclare::Reload() {
    logic_->Reload();
    ShowRows();
}

void Tfrm_FQBADeclare::ShowRows() {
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
    UpdateButtons();
}

void Tfrm_FQBADeclare::SyncChecks() {
    logic_->CheckAll(false);
    for (TVSTItem item : grid_->GetCheckedItems()) {
        auto it = rowOf_.find(item);
        if (it != rowOf_.end()) logic_->BoxToggled(it->second, true);
    }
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
            if (TVSTItem focused = grid_->GetFocusedItem(); focused && rowOf_.count(focused))
                logic_->MouseUp(TFQBAHit::Row, rowOf_[focused]);
        }
        std::string params;
        if (action == faOpen) params = logic_->OpenParams(HandleOf(this));
        else if (!logic_->DetailParams(TFQBAAction(action), params, HandleOf(this))) return;
        CloseDetail();
        detail_ = new Tfrm_FQBAMgr(params, pnlMain);
        pnlHead->hide();
        pnlClientPanel->hide();
        pnlMain->layout()->addWidget(detail_);
        detail_->show();
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_FQBAMain.ChangeForm", e);
    }
}

void Tfrm_FQBADeclare::OpenRow(int row, int action) {
    if (row < 0 || row >= int(shown_.size())) return;
    grid_->BeginUpdate();
    grid_->LoadData();
    grid_->EndUpdate();
    logic_->CheckAll(false);
    logic_->BoxToggled(row, true);
    std::string params;
    if (!logic_->DetailParams(TFQBAAction(action), params, HandleOf(this))) return;
    CloseDetail();
    detail_ = new Tfrm_FQBAMgr(params, pnlMain);
    pnlHead->hide();
    pnlClientPanel->hide();
    pnlMain->layout()->addWidget(detail_);
    detail_->show();
}

void Tfrm_FQBADeclare::ShowList() {
    CloseDetail();
    pnlHead->show();
    pnlClientPanel->show();
    Reload();
}

void Tfrm_FQBADeclare::CloseDetail() {
    if (!detail_) return;
    detail_->hide();
    detail_->deleteLater();
    detail_ = nullptr;
}

bool Tfrm_FQBADeclare::ViewMessage(TViewMessageEvent& message) {
    if (message.Msg != kMsgFQBADetailLeft) return Tfrm_CustomedViewer::ViewMessage(message);
    if (message.WParam == 1) ShowList();
    return true;
}

void Tfrm_FQBADeclare::FormClose(TCloseAction& action) {
    Tfrm_CustomedViewer::FormClose(action);
    delete detail_.data();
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
