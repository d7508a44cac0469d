#include "f_FrmShowExcelContent.h"

#include <QIntValidator>
#include <QPushButton>
#include <QResizeEvent>

#include "ARUTabControl.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_VSTPublic.h"
#include "f_VstGridView.h"

namespace kv {
namespace {

constexpr TColor kActiveTab = 0x00F48542;
constexpr int kMargin = 20, kTabTop = 48, kTabHeight = 36, kPagingHeight = 40;

QLabel* NewLabel(const QString& text, QWidget* parent, TColor color = 0x00333333) {
    auto* label = new QLabel(text, parent);
    label->setFont(KitFont());
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, ToQColor(color));
    label->setPalette(p);
    return label;
}

TARUTabControl* NewTab(QWidget* parent) {
    auto* tab = new TARUTabControl(parent);
    tab->SetActiveColor(kActiveTab);
    tab->SetGroup(1);
    tab->resize(120, kTabHeight);
    return tab;
}

}  // namespace

TfrmShowExcelContent::TfrmShowExcelContent(QWidget* parent) : Tfrm_CustomedViewer(parent) {
    setObjectName("TfrmShowExcelContent");
    SetModuleCode("frmRYXXCJTJSJ");
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    pnlResult = new QWidget(this);
    pnlOver = new QWidget(this);
    pnlOver->hide();
    lblTitle = NewLabel("", pnlResult);
    lblTitle->setFont(KitFont(16, true));
    btnFail = NewTab(pnlResult);
    btnSucc = NewTab(pnlResult);
    btnExportExcel = NewKitButton(QStringLiteral("导出错误数据"), pnlResult, false, 120);
    btnSaveData = NewKitButton(QStringLiteral("提交数据"), pnlResult, true, 100);
    btnReLoad = NewKitButton(QStringLiteral("重新校验本地文件"), pnlResult, false, 140);
    btnCancel = NewKitButton(QStringLiteral("取消"), pnlResult, false, 88);
    lblTip = NewLabel("", pnlResult, 0x00999999);
    pnlSucc = new QWidget(pnlResult);
    pnlFail = new QWidget(pnlResult);
    succGrid_ = std::make_unique<TVSTGridViewer>(pnlSucc);
    failGrid_ = std::make_unique<TVSTGridViewer>(pnlFail);
    TVstUtils::InitVst(succGrid_.get(), false, false);
    TVstUtils::InitVst(failGrid_.get(), false, false);
    btnPagePre = NewKitButton(QStringLiteral("上一页"), pnlResult, false, 72);
    btnPageNext = NewKitButton(QStringLiteral("下一页"), pnlResult, false, 72);
    lblPageInfo = NewLabel("", pnlResult);
    lblPageRecCount = NewLabel("", pnlResult);
    auto* pageSizeLabel = NewLabel(QStringLiteral("  每页显示条数"), pnlResult);
    pageSizeLabel->setObjectName("lblPageNum");
    edtPageNum = new QLineEdit(pnlResult);
    edtPageNum->setFont(KitFont());
    edtPageNum->setValidator(new QIntValidator(0, 999999, edtPageNum));
    edtPageNum->resize(64, 28);
    lblOver = NewLabel("", pnlOver);
    lblOver->setObjectName("lblOver");
    lblOver->setFont(KitFont(16));
    lblOver->setAlignment(Qt::AlignCenter);
    btnFinish = NewKitButton(QStringLiteral("完成"), pnlOver, true, 120);

    for (auto [w, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {btnFail, "btnFail"}, {btnSucc, "btnSucc"}, {btnSaveData, "btnSaveData"}, {btnCancel, "btnCancel"},
             {btnFinish, "btnFinish"}, {lblTitle, "lblTitle"}, {pnlFail, "pnlFail"}, {pnlSucc, "pnlSucc"}})
        w->setObjectName(name);
    connect(btnFail, &TARUTabControl::Click, this, [this] { Choose(true); });
    connect(btnSucc, &TARUTabControl::Click, this, [this] { Choose(false); });
    connect(btnPagePre, &QPushButton::clicked, this, [this] {
        logic_.PriorPage();
        RefreshCaption();
    });
    connect(btnPageNext, &QPushButton::clicked, this, [this] {
        logic_.NextPage();
        RefreshCaption();
    });
    connect(edtPageNum, &QLineEdit::textEdited, this, [this](const QString& text) {
        const std::string kept = logic_.PageSizeTyped(text.toStdString());
        if (kept != text.toStdString()) edtPageNum->setText(QString::fromStdString(kept));
    });
    connect(edtPageNum, &QLineEdit::editingFinished, this, [this] {
        logic_.ApplyPageSize(edtPageNum->text().toStdString());
        RefreshCaption();
    });
    connect(btnExportExcel, &QPushButton::clicked, this, [this] { logic_.Export(); });
    connect(btnSaveData, &QPushButton::clicked, this, [this] {
        succGrid_->BeginUpdate();
        const bool done = logic_.Submit();
        succGrid_->EndUpdate();
        if (!done) return;
        RefreshCaption();
        RefreshForm();
    });
    connect(btnReLoad, &QPushButton::clicked, this, [this] {
        failGrid_->BeginUpdate();
        const bool done = logic_.Reload();
        failGrid_->EndUpdate();
        if (!done) return;
        RefreshCaption();
        RefreshForm();
    });
    connect(btnFinish, &QPushButton::clicked, this, [this] {
        if (logic_.Finish()) return void(close());
        RefreshCaption();
        RefreshForm();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { close(); });
}

// The managers outlive the viewer's grids: they let go of them first.
TfrmShowExcelContent::~TfrmShowExcelContent() {
    for (IBaseVSTMgr* mgr : {logic_.OkMgr(), logic_.ErrMgr()})
        if (mgr) mgr->Attach(nullptr);
}

void TfrmShowExcelContent::ShowForm() {
    KV_TRACE("TfrmYKYJShowExcelContent.ShowForm");
    if (logic_.OkMgr()) logic_.OkMgr()->Attach(succGrid_.get());
    if (logic_.ErrMgr()) logic_.ErrMgr()->Attach(failGrid_.get());
    logic_.RefreshData();
    RefreshCaption();
    RefreshForm();
}

void TfrmShowExcelContent::Choose(bool errors) {
    logic_.ChooseErrors(errors);
    RefreshCaption();
    RefreshForm();
    (errors ? btnFail : btnSucc)->setFocus();
}

void TfrmShowExcelContent::RefreshCaption() {
    KV_TRACE("TfrmYKYJShowExcelContent.RefreshCaption");
    lblTitle->setText(QString::fromStdString(logic_.TitleText()));
    lblPageInfo->setText(QString::fromStdString(logic_.PageInfoText()));
    lblPageRecCount->setText(QString::fromStdString(logic_.PageRecCountText()));
    if (!edtPageNum->hasFocus()) edtPageNum->setText(QString::fromStdString(logic_.PageSizeText()));
    for (QLabel* l : {lblTitle, lblPageInfo, lblPageRecCount}) l->adjustSize();
}

void TfrmShowExcelContent::RefreshForm() {
    KV_TRACE("TfrmYKYJShowExcelContent.RefreshForm");
    const bool errors = logic_.ShowErrors();
    btnFail->SetCaption(QStringLiteral("信息有误") + QString::fromStdString(logic_.CountText(logic_.ErrCount())));
    btnSucc->SetCaption(QStringLiteral("信息正确") + QString::fromStdString(logic_.CountText(logic_.OkCount())));
    btnFail->SetActive(errors);
    btnSucc->SetActive(!errors);
    btnFail->setVisible(logic_.FailTabVisible());
    btnSucc->setVisible(logic_.SuccTabVisible());
    pnlFail->setVisible(errors);
    pnlSucc->setVisible(!errors);
    btnExportExcel->setVisible(errors);
    btnReLoad->setVisible(errors);
    btnSaveData->setVisible(!errors);
    lblTip->setText(errors ? QStringLiteral("请在本地文件中修改错误数据后，点击【重新校验本地文件】按钮重新校验。")
                           : QStringLiteral("正确数据您可点击【提交数据】按钮直接导入。"));
    lblTip->adjustSize();
    lblOver->setText(QString::fromStdString(logic_.OverText()));
    lblOver->adjustSize();
    pnlOver->setVisible(logic_.OverPanelVisible());
    pnlResult->setVisible(!logic_.OverPanelVisible());
    Layout();
    UpdateCurrentModule();
}

bool TfrmShowExcelContent::UpdateCurrentModule() {
    if (Tfrm_CustomedViewer::UpdateCurrentModule()) return true;
    LogDebug("TfrmYKYJShowExcelContent.UpdateCurrentModule in");
    for (const auto& [name, text] : logic_.GuideEntries()) LogDebug("[guide]" + name + "=" + text);
    LogDebug("TfrmYKYJShowExcelContent.UpdateCurrentModule out");
    return false;
}

void TfrmShowExcelContent::resizeEvent(QResizeEvent* e) {
    Tfrm_CustomedViewer::resizeEvent(e);
    Layout();
}

void TfrmShowExcelContent::Layout() {
    pnlResult->setGeometry(rect());
    pnlOver->setGeometry(rect());
    const int w = width(), h = height();
    lblTitle->move(kMargin, 14);
    int x = kMargin;
    for (TARUTabControl* tab : {btnFail, btnSucc}) {
        const int count = tab == btnFail ? logic_.ErrCount() : logic_.OkCount();
        tab->resize(TShowExcelContentLogic::TabWidth(count), kTabHeight);
        if (!tab->isVisibleTo(this)) continue;
        tab->move(x, kTabTop);
        x += tab->width() + 8;
    }
    int right = w - kMargin;
    for (QPushButton* b : {btnCancel, btnReLoad, btnSaveData, btnExportExcel}) {
        if (!b->isVisibleTo(this)) continue;
        right -= b->width();
        b->move(right, kTabTop + 2);
        right -= 10;
    }
    lblTip->move(kMargin, kTabTop + kTabHeight + 8);
    const int gridTop = lblTip->y() + lblTip->height() + 8;
    const QRect grid(kMargin, gridTop, w - 2 * kMargin, std::max(h - gridTop - kPagingHeight - 8, 40));
    pnlSucc->setGeometry(grid);
    pnlFail->setGeometry(grid);
    const int py = grid.bottom() + 12;
    int px = w - kMargin - edtPageNum->width();
    edtPageNum->move(px, py);
    if (QLabel* l = pnlResult->findChild<QLabel*>("lblPageNum")) {
        l->adjustSize();
        px -= l->width() + 4;
        l->move(px, py + 5);
    }
    px -= lblPageRecCount->width() + 16;
    lblPageRecCount->move(px, py + 5);
    px -= btnPageNext->width() + 16;
    btnPageNext->move(px, py - 2);
    px -= lblPageInfo->width() + 12;
    lblPageInfo->move(px, py + 5);
    px -= btnPagePre->width() + 12;
    btnPagePre->move(px, py - 2);
    lblOver->move((w - lblOver->width()) / 2, h / 2 - lblOver->height() - 16);
    btnFinish->move((w - btnFinish->width()) / 2, h / 2 + 8);
}

TfrmShowExcelContent* ShowImportExcelResult(QWidget* parent, const std::string& fileName, IBaseVSTMgr* okMgr,
                                            IBaseVSTMgr* errMgr, IExcelColumnInfoRecs* roles, const std::string& msg,
                                            TImportResultCallbacks callbacks) {
    KV_TRACE("ShowImportExcelResult");
    auto* viewer = new TfrmShowExcelContent(parent);
    viewer->Logic().Init(fileName, okMgr, errMgr, roles, msg, std::move(callbacks));
    viewer->ShowForm();
    if (parent) viewer->setGeometry(parent->rect());
    viewer->show();
    return viewer;
}

}  // namespace kv
