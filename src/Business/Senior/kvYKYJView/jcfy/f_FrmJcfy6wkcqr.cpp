#include "f_FrmJcfy6wkcqr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_FrmJcfy6wTips.h"
#include "f_FrmJcfyAddClerk.h"
#include "f_KitFont.h"
#include "f_QtText.h"
#include "f_ReportFillCommands.h"
#include "f_VSTPublic.h"
#include "f_ViewMessages.h"
#include "f_VstGridView.h"
#include "f_YKYJMainViewLogic.h"

namespace kv {
namespace {

constexpr int kSFKCColumn = 6;
constexpr int kLoaderDelay = 300;  // ms after the dialog appears


QLabel* NewLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(KitFont());
    return label;
}

}  // namespace

TJcfykcEditor::TJcfykcEditor() : TPropertyEditLink(ekComboBox) {
    SetOnInitComboBox([](QWidget* control, TVSTTree*, const QModelIndex&) {
        auto* combo = qobject_cast<QComboBox*>(control);
        if (!combo) return;
        combo->clear();
        combo->addItem(QStringLiteral("是"), 1);
        combo->addItem(QStringLiteral("否"), 0);
    });
}

Tfrm_Jcfy6wkcqr::Tfrm_Jcfy6wkcqr(QWidget* notify, QWidget* owner, bool skipLocalLoad)
    : TKitDialog(owner), logic_(JcfyViewManager().get(), JcfyViewClock(), skipLocalLoad), notify_(notify) {
    setObjectName("Tfrm_Jcfy6wkcqr");
    SetTitle(Q(TJcfy6wListLogic::Title()));
    resize(1000, 640);
    logic_.OnRefreshMainView = [this] {
        if (notify_) PostViewMessage(notify_, kMsgYKYJRefresh);
    };
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(20, 10, 20, 10);
    layout->setSpacing(8);
    auto* bar = new QWidget(ClientArea());
    BuildFilter(bar);
    layout->addWidget(bar);
    pnlClient = new QWidget(ClientArea());
    layout->addWidget(pnlClient, 1);
    mmoTip = new QPlainTextEdit(Q(TJcfy6wListLogic::kTip), ClientArea());
    mmoTip->setReadOnly(true);
    mmoTip->setFont(KitFont(9));
    mmoTip->setFixedHeight(96);
    layout->addWidget(mmoTip);
    BuildButtons();
}

Tfrm_Jcfy6wkcqr::~Tfrm_Jcfy6wkcqr() = default;

void Tfrm_Jcfy6wkcqr::BuildFilter(QWidget* bar) {
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(NewLabel(QStringLiteral("姓名"), bar));
    edtXM = new QLineEdit(bar);
    edtXM->setFixedWidth(130);
    row->addWidget(edtXM);
    row->addWidget(NewLabel(QStringLiteral("证件号码"), bar));
    edtZZHM = new QLineEdit(bar);
    edtZZHM->setFixedWidth(170);
    row->addWidget(edtZZHM);
    row->addWidget(NewLabel(QStringLiteral("是否直接按照6万元扣除"), bar));
    cbbSFKC = new QComboBox(bar);
    cbbSFKC->addItem(QStringLiteral("请选择"), -1);
    cbbSFKC->addItem(QStringLiteral("是"), 1);
    cbbSFKC->addItem(QStringLiteral("否"), 0);
    row->addWidget(cbbSFKC);
    btnQuery = NewKitButton(QStringLiteral("查询"), bar, true, 72);
    btnReset = NewKitButton(QStringLiteral("重置"), bar, false, 72);
    row->addWidget(btnQuery);
    row->addWidget(btnReset);
    row->addStretch(1);
    connect(btnQuery, &QPushButton::clicked, this, &Tfrm_Jcfy6wkcqr::btnQueryClick);
    connect(btnReset, &QPushButton::clicked, this, &Tfrm_Jcfy6wkcqr::btnResetClick);
}

void Tfrm_Jcfy6wkcqr::BuildButtons() {
    auto* row = new QHBoxLayout(pnl_Bottom);
    row->setContentsMargins(20, 10, 20, 10);
    row->addStretch(1);
    pc_Import = NewKitButton(QStringLiteral("导入"), pnl_Bottom);
    auto* menu = new QMenu(pc_Import);
    QAction* importFile = menu->addAction(QStringLiteral("导入数据"));
    importFile->setObjectName("M_ImportFile");
    QAction* download = menu->addAction(QStringLiteral("模板下载"));
    download->setObjectName("M_ModuleDownload");
    pc_Import->setMenu(menu);
    pc_Import->setVisible(TJcfy6wListLogic::ImportMenuVisible(TJcfy6wListLogic::Edition()));
    btnExport = NewKitButton(QStringLiteral("导出"), pnl_Bottom);
    btnUpdate = NewKitButton(QStringLiteral("更新"), pnl_Bottom);
    btnAdd = NewKitButton(QStringLiteral("添加"), pnl_Bottom);
    btnConfirm = NewKitButton(QStringLiteral("确认"), pnl_Bottom, true);
    const std::pair<QPushButton*, const char*> named[] = {
        {pc_Import, "pc_Import"}, {btnExport, "btnExport"}, {btnUpdate, "btnUpdate"}, {btnAdd, "btnAdd"},
        {btnConfirm, "btnConfirm"}};
    for (const auto& [b, name] : named) {
        b->setObjectName(name);
        row->addWidget(b);
    }
    btnExport->setEnabled(false);
    connect(importFile, &QAction::triggered, this, [this] {
        if (logic_.Import()) RefreshGrid();
    });
    connect(download, &QAction::triggered, this, [this] { logic_.DownloadTemplate(); });
    connect(btnExport, &QPushButton::clicked, this, &Tfrm_Jcfy6wkcqr::btnExportClick);
    connect(btnUpdate, &QPushButton::clicked, this, &Tfrm_Jcfy6wkcqr::btnUpdateClick);
    connect(btnAdd, &QPushButton::clicked, this, &Tfrm_Jcfy6wkcqr::btnAddClick);
    connect(btnConfirm, &QPushButton::clicked, this, &Tfrm_Jcfy6wkcqr::btnConfirmClick);
}

void Tfrm_Jcfy6wkcqr::BuildGrid() {
    grid_ = std::make_unique<TVSTGridViewer>(pnlClient);
    TVstUtils::InitVst(grid_.get(), true, false);
    grid_->SetEditable(true);
    TVSTEvents& events = grid_->Events();
    events.OnGetText = [this](TVSTItem, TVSTItem item, int, int column, std::string& text) {
        const auto& columns = TJcfy6wListLogic::Columns();
        text = column > 0 && column < int(columns.size()) ? logic_.CellText(logic_.RowOf(item), columns[size_t(column)].Field)
                                                           : std::string();
    };
    events.OnEditing = [](TVSTItem, int column, bool& allowed) { allowed = column == kSFKCColumn; };
    events.OnCreateEditor = [](TVSTItem, int column, std::unique_ptr<TVSTEditLink>& link) {
        if (column == kSFKCColumn) link = std::make_unique<TJcfykcEditor>();
    };
    events.OnNewText = [this](TVSTItem item, int column, const std::string& text) {
        if (column == kSFKCColumn) logic_.SetSFKC(logic_.RowOf(item), text == "是" ? 1 : 0);
    };
    events.OnSort = [this](TVSTColumn* column, bool ascending) {
        logic_.SetSort(column->FieldName, ascending);
        logic_.Refresh();
        grid_->Items().assign(logic_.Rows().begin(), logic_.Rows().end());
        grid_->LoadData();
    };
    grid_->Columns().Clear();
    for (const TJcfyColumn& info : TJcfy6wListLogic::Columns()) {
        TVSTColumn* c = grid_->Columns().Add();
        c->Caption = info.Caption;
        c->FieldName = info.Field;
        c->Width = info.Width;
        c->SortType = *info.Field ? stText : stNone;
        c->Editable = std::string(info.Field) == "SFKC";
        if (!*info.Caption) c->Fixed = true;
    }
    grid_->BuildColumns();
    auto* gridLayout = new QVBoxLayout(pnlClient);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(grid_->Frame());
}

void Tfrm_Jcfy6wkcqr::FormShow() {
    TKitDialog::FormShow();
    if (!grid_) BuildGrid();
    if (!loaded_) QTimer::singleShot(kLoaderDelay, this, &Tfrm_Jcfy6wkcqr::LoadData);
}

void Tfrm_Jcfy6wkcqr::LoadData() {
    if (loaded_) return;
    loaded_ = true;
    if (!grid_) BuildGrid();
    logic_.LoadData();
    RefreshGrid();
}

void Tfrm_Jcfy6wkcqr::RefreshGrid() {
    if (!grid_) return;
    grid_->BeginUpdate();
    logic_.SetFilter({edtXM->text().toStdString(), edtZZHM->text().toStdString(), cbbSFKC->currentData().toInt()});
    logic_.Refresh();
    grid_->Items().assign(logic_.Rows().begin(), logic_.Rows().end());
    grid_->LoadData();
    grid_->EndUpdate();
    btnExport->setEnabled(logic_.RowCount() > 0);
}

std::vector<IARU_YKYJ_Jcfy6wItem*> Tfrm_Jcfy6wkcqr::ChosenRows() {
    std::vector<IARU_YKYJ_Jcfy6wItem*> rows;
    TVSTItemList chosen = grid_->GetCheckedItems();
    if (chosen.empty()) chosen = grid_->GetSelectedItems();
    for (TVSTItem item : chosen)
        if (IARU_YKYJ_Jcfy6wItem* row = logic_.Row(logic_.RowOf(item))) rows.push_back(row);
    return rows;
}

QImage Tfrm_Jcfy6wkcqr::NoticePicture(int notice) {
    if (notice < int(TJcfyNotice::Tip1) || notice > int(TJcfyNotice::Tip2Diff)) return {};
    TJcfy6wTipDialog dialog(TJcfyNotice(notice), nullptr, this);
    dialog.show();
    QImage picture = dialog.grab().toImage();
    dialog.hide();
    return picture;
}

void Tfrm_Jcfy6wkcqr::btnQueryClick() { RefreshGrid(); }

void Tfrm_Jcfy6wkcqr::btnResetClick() {
    edtXM->clear();
    edtZZHM->clear();
    cbbSFKC->setCurrentIndex(0);
}

void Tfrm_Jcfy6wkcqr::btnUpdateClick() {
    try {
        if (logic_.Update()) RefreshGrid();
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_Jcfy6wkcqr.btnUpdateClick", e);
    }
}

void Tfrm_Jcfy6wkcqr::btnAddClick() {
    try {
        if (ShowJcfyAddClerk(this, [this](IARU_YKYJ_Jcfy6wItem* item) { logic_.MergeItem(item); })) RefreshGrid();
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_Jcfy6wkcqr.btnAddClick", e);
    }
}

void Tfrm_Jcfy6wkcqr::btnConfirmClick() {
    btnConfirm->setEnabled(false);
    try {
        if (grid_) grid_->EndEdit();
        const bool close = logic_.Confirm();
        btnConfirm->setEnabled(true);
        if (close) accept();
        else RefreshGrid();
    } catch (const std::exception& e) {
        btnConfirm->setEnabled(true);
        LogMethodError("Tfrm_Jcfy6wkcqr.btnConfirmClick", e);
    }
}

void Tfrm_Jcfy6wkcqr::btnExportClick() {
    if (grid_) logic_.Export(ChosenRows());
}

void Tfrm_Jcfy6wkcqr::reject() {
    try {
        if (grid_) grid_->EndEdit();
        if (!logic_.CanClose()) return;
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_Jcfy6wkcqr.FormCloseQuery", e);
    }
    TKitDialog::reject();
}

void ShowJcfy6wkcqr(QWidget* notify, QWidget* owner, bool skipLocalLoad) {
    TLogScope trace("ShowJcfy6wkcqr");
    Tfrm_Jcfy6wkcqr dialog(notify, owner, skipLocalLoad);
    dialog.ShowModal();
}

namespace {

// "减除费用扣除确认" of the filling view's "更多操作".
const bool kRegistered = (ReportFillHooks().BasicDeductionList =
                              [](TReportFillLogic& fill) {
                                  QWidget* main = WidgetOf(fill.MainView());
                                  ShowJcfy6wkcqr(main, main, false);
                                  return false;
                              },
                          true);

}  // namespace

}  // namespace kv
