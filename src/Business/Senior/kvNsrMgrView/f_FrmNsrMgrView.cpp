#include "f_FrmNsrMgrView.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include <QMenu>

#include "ARUTabControl.h"
#include "f_FrmAddSFZYCRYView.h"
#include "f_FrmClerkStatusMod.h"
#include "f_FrmColumnSet.h"
#include "f_FrmNsrEditView.h"
#include "f_FrmShowExcelContent.h"
#include "f_ImportExcelResultVST.h"
#include "f_QtText.h"
#include "f_ShareDataIntf.h"
#include "f_frmDeclareConfirmation.h"
#include "f_frmNsrPlxg.h"
#include "f_frmRyExport.h"
#include "f_frmSJYZM.h"
#include "f_BusinessIntf.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_UIIntf.h"
#include "f_VSTPublic.h"
#include "f_VarConstIntf.h"
#include "f_VstGridView.h"
#include "morvCommon.h"

namespace kv {
namespace {

constexpr TColor kTipBack = 0x00FFF4EA;  // RGB(234,244,255)
constexpr TColor kActiveTab = 0x00F48542;
constexpr int kCommandHeight = 50, kSearchHeight = 191, kIncomeChecksHeight = 24;
const QDate kNoDate(1900, 1, 1);


// The page's records outlive the call.
INsrItem* Nsr(TVSTItem item) { return Supports<INsrItem>(item).get(); }

QLabel* NewLabel(const QString& text, QWidget* parent, TColor color = 0x00333333, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setFont(KitFont(kDesignFontPixels, bold));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, ToQColor(color));
    label->setPalette(p);
    return label;
}

void Fill(QWidget* w, TColor color) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ToQColor(color));
    w->setPalette(p);
}

QLineEdit* NewEdit(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setFont(KitFont());
    e->setMinimumWidth(150);
    return e;
}

QComboBox* NewBox(QWidget* parent) {
    auto* b = new QComboBox(parent);
    b->setFont(KitFont());
    b->setMinimumWidth(150);
    return b;
}

// A date picker whose lowest date stands for "none" and shows empty.
QDateEdit* NewDate(QWidget* parent, const char* format) {
    auto* d = new QDateEdit(parent);
    d->setFont(KitFont());
    d->setDisplayFormat(format);
    d->setMinimumDate(kNoDate);
    d->setSpecialValueText(" ");
    d->setCalendarPopup(true);
    d->setDate(kNoDate);
    d->setMinimumWidth(150);
    return d;
}

std::string DateText(const QDateEdit* d, const char* format) {
    return d->date() == kNoDate ? std::string() : S(d->date().toString(format));
}

void SetDateText(QDateEdit* d, const std::string& text, const char* format) {
    const QDate date = QDate::fromString(Q(text), format);
    d->setDate(date.isValid() ? date : kNoDate);
}

void FillBox(QComboBox* box, const std::vector<std::string>& items, const std::string& chosen) {
    box->clear();
    for (const std::string& i : items) box->addItem(Q(i));
    box->setCurrentIndex(std::max(0, box->findText(Q(chosen))));
}

TARUTabControl* NewTab(const QString& caption, QWidget* parent) {
    auto* tab = new TARUTabControl(parent);
    tab->SetCaption(caption);
    tab->SetActiveColor(kActiveTab);
    tab->SetGroup(1);
    tab->setFixedSize(120, 36);
    return tab;
}

}  // namespace

namespace {

// The host's answers, the code asked by the view's own dialog unless given.
TNsrViewHost WithSmsDialog(TNsrViewHost host) {
    if (!host.AskSmsCode) {
        auto send = host.SendSmsCode;
        host.AskSmsCode = [send](const std::string& phone, std::string& code) {
            return ShowSJYZM(phone, "0", code, [send](const std::string& kind, std::string& failure) {
                std::string unused;
                return send && send(kind, unused, failure);
            });
        };
    }
    return host;
}

}  // namespace

TfrmNsrMgrView::TfrmNsrMgrView(QWidget* parent, TNsrViewHost host)
    : Tfrm_CustomedViewer(parent), logic_(GetTaxNsrManager(), WithSmsDialog(std::move(host))) {
    TNsrViewDialogs& dialogs = logic_.Dialogs();
    dialogs.ExportKind = [] {
        int kind = 0;
        return ExportNsrItems(kind) == 0 ? kind : 0;
    };
    dialogs.ClerkStatus = [this](uint8_t available, uint8_t& chosen) {
        return ShowClerkStatusMod(this, available, chosen);
    };
    dialogs.EditNsr = [this](INsrItem* item, int mode) { return ShowNsrEditView(item, mode, this); };
    dialogs.BatchChange = [this](INsrItems* items, std::string& prop, std::string& value, std::string& format,
                                 std::optional<TDateTime>& lzrq) {
        return ExecuteNsrPlxg(this, GetTaxNsrManager().get(), items, prop, value, format, lzrq);
    };
    dialogs.DeclareConfirmation = [this] { ShowDeclareConfirmation(this); };
    dialogs.SpecialSituations = [this] { return ShowAddSFZYCRYView(this, GetTaxNsrManager().get()); };
    setObjectName("TfrmNsrMgrView");
    SetModuleCode("frmRYXXCJ");
    Fill(this, 0x00FFFFFF);
    BuildTop();
    BuildSearch();
    pnlTabs = new QWidget(this);
    btnChinese = NewTab(QStringLiteral("境内人员"), pnlTabs);
    btnForeigner = NewTab(QStringLiteral("境外人员"), pnlTabs);
    btnChinese->SetActive(true);
    auto* tabs = new QHBoxLayout(pnlTabs);
    tabs->setContentsMargins(20, 0, 20, 0);
    tabs->addWidget(btnChinese);
    tabs->addWidget(btnForeigner);
    tabs->addStretch();
    morvpnlVitualTreeGrid = new QWidget(this);
    BindGrid();
    BuildBottom();
    Arrange();
    NameControls();

    logic_.OnPageShown = [this] { ShowPage(); };
    logic_.OnColumnsChanged = [this] { BuildColumns(); };
    // The clicked or double-clicked row is among the selected ones.
    logic_.OnModify = [this](INsrItem* item) {
        std::vector<INsrItem*> selected = Selected();
        logic_.ModifyNSR(selected.empty() ? std::vector<INsrItem*>{item} : selected);
    };
    connect(btnChinese, &TARUTabControl::Click, this, [this] { SwitchTab(false); });
    connect(btnForeigner, &TARUTabControl::Click, this, [this] { SwitchTab(true); });
    tmFormInit.setInterval(100);
    tmFormInit.setSingleShot(true);
    connect(&tmFormInit, &QTimer::timeout, this, &TfrmNsrMgrView::FireFormInit);
}

TfrmNsrMgrView::~TfrmNsrMgrView() {
    logic_.OnPageShown = nullptr;
    logic_.OnColumnsChanged = nullptr;
    logic_.OnModify = nullptr;
}

// The controls by their names, for the host's and the tests' look-ups.
void TfrmNsrMgrView::NameControls() {
    const std::pair<QWidget*, const char*> names[] = {
        {lblTips1, "lblTips1"},         {lblWBSCount, "lblWBSCount"},   {lblTips2, "lblTips2"},
        {lblZRS, "lblZRS"},             {lblBYRZ, "lblBYRZ"},           {lblBYLZ, "lblBYLZ"},
        {btnAdd, "btnAdd"},             {btnImport, "btnImport"},       {btnBSDJ, "btnBSDJ"},
        {btnExport, "btnExport"},       {btnSearch, "btnSearch"},       {btnTopAdvance, "btnTopAdvance"},
        {morvpnlSearch, "morvpnlSearch"}, {btn1, "btn1"},               {btn6, "btn6"},
        {edtXM_search, "edtXM_search"}, {edtZZHM_search, "edtZZHM_search"},
        {btnChinese, "btnChinese"},     {btnForeigner, "btnForeigner"},
        {btnPagePre, "btnPagePre"},     {btnPageNext, "btnPageNext"},   {lblPageInfo, "lblPageInfo"},
        {lblPageRecCount, "lblPageRecCount"}, {edtPageNum, "edtPageNum"}, {btnSBBBS, "btnSBBBS"}};
    for (const auto& [widget, name] : names) widget->setObjectName(name);
}

void TfrmNsrMgrView::BuildTop() {
    pnlTips = new QWidget(this);
    Fill(pnlTips, kTipBack);
    lblTips1 = NewLabel(QStringLiteral("只有“报送成功”的纳税人才能进行扣缴申报操作，当前有"), pnlTips);
    lblWBSCount = NewLabel(QStringLiteral(" 0"), pnlTips, 0x000000FF, true);
    lblTips2 = NewLabel(QStringLiteral("位纳税人（不含非正常）不是该状态，请及时【报送】。"), pnlTips);
    auto* tips = new QHBoxLayout(pnlTips);
    tips->setContentsMargins(20, 6, 20, 6);
    tips->setSpacing(0);
    for (QWidget* w : {lblTips1, lblWBSCount, lblTips2}) tips->addWidget(w);
    tips->addStretch();

    pnlCount = new QWidget(this);
    auto* counts = new QHBoxLayout(pnlCount);
    counts->setContentsMargins(20, 6, 20, 0);
    auto addCounter = [&](const QString& caption, const QString& hint, QLabel*& value) {
        QLabel* c = NewLabel(caption, pnlCount);
        c->setToolTip(hint);
        value = NewLabel(QStringLiteral("0"), pnlCount, 0x00333333, true);
        counts->addWidget(c);
        counts->addWidget(value);
        counts->addWidget(NewLabel(QStringLiteral(" 人"), pnlCount));
        counts->addSpacing(24);
    };
    addCounter(QStringLiteral("总人数："),
               QStringLiteral("总人数是指在职的境内人员和境外人员的合计人数，不包括非正常人员"), lblZRS);
    addCounter(QStringLiteral("本月入职："), QStringLiteral("根据入职日期和当前所得月份统计"), lblBYRZ);
    addCounter(QStringLiteral("本月离职："), QStringLiteral("根据离职日期和当前所得月份统计"), lblBYLZ);
    counts->addStretch();

    pnlCommand = new QWidget(this);
    btnAdd = NewKitButton(QStringLiteral("添加"), pnlCommand, true, 88);
    btnImport = NewKitButton(QStringLiteral("导入"), pnlCommand, false, 88);
    btnBSDJ = NewKitButton(QStringLiteral("报送"), pnlCommand, false, 88);
    btnExport = NewKitButton(QStringLiteral("导出"), pnlCommand, false, 88);
    btnSearch = NewKitButton(QStringLiteral("展开查询条件"), pnlCommand, false, 120);
    btnTopAdvance = NewKitButton(QStringLiteral("更多操作"), pnlCommand, false, 100);
    btnSearch->setCheckable(true);
    auto* commands = new QHBoxLayout(pnlCommand);
    commands->setContentsMargins(20, 8, 20, 8);
    for (QWidget* w : {btnAdd, btnImport, btnBSDJ}) commands->addWidget(w);
    commands->addStretch();
    for (QWidget* w : {btnExport, btnSearch, btnTopAdvance}) commands->addWidget(w);
    connect(btnAdd, &QPushButton::clicked, this, [this] { logic_.AddNsr(); });
    connect(btnBSDJ, &QPushButton::clicked, this, [this] { logic_.SubmitNsr(); });
    for (auto [button, name] : {std::pair{btnImport, "btnImport"}, std::pair{btnExport, "btnExport"},
                                std::pair{btnTopAdvance, "btnTopAdvance"}}) {
        auto* menu = new QMenu(button);
        menu->setFont(KitFont());
        const std::string key = name;
        connect(menu, &QMenu::aboutToShow, this, [this, menu, key] { FillPopMenu(menu, key); });
        button->setMenu(menu);
    }
    connect(btnSearch, &QPushButton::clicked, this, &TfrmNsrMgrView::SearchToggled);
}

void TfrmNsrMgrView::BuildSearch() {
    morvpnlSearch = new QWidget(this);
    morvpnlSearch->hide();
    auto* grid = new QGridLayout(morvpnlSearch);
    grid->setContentsMargins(20, 4, 20, 4);
    grid->setHorizontalSpacing(10);
    edtXM_search = NewEdit(morvpnlSearch);
    edtZZHM_search = NewEdit(morvpnlSearch);
    edtNSRSBH_search = NewEdit(morvpnlSearch);
    edtGH_search = NewEdit(morvpnlSearch);
    cbxRZZT_search = NewBox(morvpnlSearch);
    cbbBSZT_Search = NewBox(morvpnlSearch);
    cbxSFJCLSGL_search = NewBox(morvpnlSearch);
    cbxSFGY_search = NewBox(morvpnlSearch);
    dtRZYF = NewDate(morvpnlSearch, "yyyy.M");
    dtLZYF = NewDate(morvpnlSearch, "yyyy.M");
    dtGXSJ_Q = NewDate(morvpnlSearch, "yyyy.M.d");
    dtGXSJ_Z = NewDate(morvpnlSearch, "yyyy.M.d");
    const std::pair<const char*, QWidget*> cells[] = {
        {"姓名:", edtXM_search},         {"证件号码:", edtZZHM_search},        {"纳税人识别号:", edtNSRSBH_search},
        {"工号:", edtGH_search},         {"身份验证状态:", cbxRZZT_search},    {"报送状态:", cbbBSZT_Search},
        {"是否残孤烈:", cbxSFJCLSGL_search}, {"任职受雇从业类型:", cbxSFGY_search}, {"入职月份:", dtRZYF},
        {"离职月份:", dtLZYF}};
    int at = 0;
    for (const auto& [caption, input] : cells) {
        grid->addWidget(NewLabel(QString::fromUtf8(caption), morvpnlSearch), at / 3, (at % 3) * 2, Qt::AlignRight);
        grid->addWidget(input, at / 3, (at % 3) * 2 + 1);
        ++at;
    }
    auto* range = new QHBoxLayout;
    range->addWidget(dtGXSJ_Q);
    range->addWidget(NewLabel(QStringLiteral("至"), morvpnlSearch));
    range->addWidget(dtGXSJ_Z);
    grid->addWidget(NewLabel(QStringLiteral("更新时间:"), morvpnlSearch), at / 3, (at % 3) * 2, Qt::AlignRight);
    grid->addLayout(range, at / 3, (at % 3) * 2 + 1, 1, 3);
    chbBYWSR = new QCheckBox(QStringLiteral("本月无收入"), morvpnlSearch);
    chbBYWSK = new QCheckBox(QStringLiteral("本月无税款"), morvpnlSearch);
    chbSYWSR = new QCheckBox(QStringLiteral("上月无收入"), morvpnlSearch);
    chbSYWSK = new QCheckBox(QStringLiteral("上月无税款"), morvpnlSearch);
    auto* checks = new QHBoxLayout;
    for (QCheckBox* c : {chbBYWSR, chbBYWSK, chbSYWSR, chbSYWSK}) {
        c->setFont(KitFont());
        c->hide();
        checks->addWidget(c);
    }
    checks->addStretch();
    btn1 = NewKitButton(QStringLiteral("查询"), morvpnlSearch, true, 88);
    btn6 = NewKitButton(QStringLiteral("重置"), morvpnlSearch, false, 88);
    checks->addWidget(btn1);
    checks->addWidget(btn6);
    grid->addLayout(checks, 4, 0, 1, 6);
    connect(btn1, &QPushButton::clicked, this, [this] {
        ReadSearch();
        logic_.LoadData(true);
    });
    connect(btn6, &QPushButton::clicked, this, [this] {
        logic_.ClearQueryCondition();
        WriteSearch();
    });
    // The document number takes single-byte characters only.
    connect(edtZZHM_search, &QLineEdit::textEdited, this, [this](const QString& text) {
        QString kept;
        for (QChar c : text)
            if (c.unicode() <= 128) kept += c;
        if (kept != text) edtZZHM_search->setText(kept);
    });
}

void TfrmNsrMgrView::BuildBottom() {
    pnlBottom = new QWidget(this);
    btnPagePre = NewKitButton(QStringLiteral("上一页"), pnlBottom, false, 72);
    btnPageNext = NewKitButton(QStringLiteral("下一页"), pnlBottom, false, 72);
    lblPageInfo = NewLabel(QStringLiteral("0/0"), pnlBottom);
    lblPageRecCount = NewLabel(QStringLiteral("共0条记录"), pnlBottom);
    edtPageNum = new QLineEdit(pnlBottom);
    edtPageNum->setFont(KitFont());
    edtPageNum->setAlignment(Qt::AlignCenter);
    edtPageNum->setValidator(new QIntValidator(0, 999999, edtPageNum));
    edtPageNum->setFixedWidth(64);
    btnSBBBS = NewKitButton(QStringLiteral("下一步，报表填写"), pnlBottom, true, 150);
    auto* bottom = new QHBoxLayout(pnlBottom);
    bottom->setContentsMargins(20, 6, 20, 6);
    for (QWidget* w : {static_cast<QWidget*>(btnPagePre), static_cast<QWidget*>(lblPageInfo),
                       static_cast<QWidget*>(btnPageNext), static_cast<QWidget*>(lblPageRecCount)})
        bottom->addWidget(w);
    bottom->addWidget(NewLabel(QStringLiteral("  每页显示条数"), pnlBottom));
    bottom->addWidget(edtPageNum);
    bottom->addStretch();
    bottom->addWidget(btnSBBBS);
    connect(btnPagePre, &QPushButton::clicked, this, [this] { logic_.PriorPage(); });
    connect(btnPageNext, &QPushButton::clicked, this, [this] { logic_.NextPage(); });
    connect(edtPageNum, &QLineEdit::textEdited, this, [this](const QString& text) {
        const std::string kept = logic_.PageSizeTyped(S(text));
        if (kept != S(text)) edtPageNum->setText(Q(kept));
    });
    connect(edtPageNum, &QLineEdit::editingFinished, this, [this] { logic_.PageSizeLeft(S(edtPageNum->text())); });
    // Nothing of this view holds the next step back.
    connect(btnSBBBS, &QPushButton::clicked, this, [this] { logic_.NextStep(true); });
}

void TfrmNsrMgrView::BindGrid() {
    grid_ = std::make_unique<TVSTGridViewer>(morvpnlVitualTreeGrid);
    TVstUtils::InitVst(grid_.get(), true, false);
    grid_->SetStyle(4);
    grid_->SetFooterHeight(0);
    grid_->vstFooter()->hide();
    grid_->SetHeaderHeight(44);
    grid_->SetRowHeight(40);
    auto* layout = new QVBoxLayout(morvpnlVitualTreeGrid);
    layout->setContentsMargins(20, 0, 20, 0);
    layout->addWidget(grid_->Frame());
    TVSTEvents& events = grid_->Events();
    events.OnGetText = [this](TVSTItem, TVSTItem item, int, int column, std::string& text) {
        text = logic_.CellText(Nsr(item), S(PropOfColumn(column)));
    };
    events.OnPaintText = [this](TVSTItem item, int column, QStyleOptionViewItem& option) {
        auto* nsr = Nsr(item);
        if (!nsr) return;
        option.font = KitFont(14);
        option.palette.setColor(QPalette::Text, ToQColor(logic_.CellColor(nsr, S(PropOfColumn(column)))));
    };
    events.OnClick = [this](TVSTItem item, int) {
        TVSTColumn* column = grid_->GetFocusedColumn();
        if (column) logic_.ClickCell(Nsr(item), column->FieldName);
    };
    events.OnDblClick = [this](TVSTItem item, int) { logic_.DoubleClick(Nsr(item)); };
    grid_->Options().SetSortable(true);
    events.OnSort = [this](TVSTColumn* column, bool ascending) {
        QWidget* main = window();
        main->setEnabled(false);  // a long sort takes no input meanwhile
        logic_.HeaderClick(column->FieldName, ascending);
        main->setEnabled(true);
    };
    QWidget* viewport = grid_->vstMain()->viewport();
    viewport->setMouseTracking(true);
    viewport->installEventFilter(this);
}

QString TfrmNsrMgrView::PropOfColumn(int column) const {
    TVSTColumn* c = grid_->Columns().GetItem(column);
    return c ? Q(c->FieldName) : QString();
}

void TfrmNsrMgrView::Arrange() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget* w : {pnlTips, pnlCount, pnlCommand, morvpnlSearch, pnlTabs}) layout->addWidget(w);
    layout->addWidget(morvpnlVitualTreeGrid, 1);
    layout->addWidget(pnlBottom);
    pnlCommand->setFixedHeight(kCommandHeight);
    morvpnlSearch->setFixedHeight(kSearchHeight);
}

void TfrmNsrMgrView::FormShow() {
    Tfrm_CustomedViewer::FormShow();
    if (shown_) return;
    shown_ = true;
    try {
        const std::string message = logic_.InitForm();
        WriteSearch();
        if (logic_.ShowIncomeChecks()) {
            for (QCheckBox* c : {chbBYWSR, chbBYWSK, chbSYWSR, chbSYWSK}) c->show();
            morvpnlSearch->setFixedHeight(kSearchHeight + kIncomeChecksHeight);
        }
        if (!message.empty()) return GetGlobalUIService()->ShowInfo(message);
        tmFormInit.start();
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmNsrMgrView.FormShow]") + e.what());
    }
}

QImage TfrmNsrMgrView::EditorPicture(bool foreign) {
    const std::vector<IBusinessObject*>& rows = logic_.PageRows();
    IPtr<INsrItem> first = rows.empty() ? nullptr : Supports<INsrItem>(rows.front());
    return NsrEditViewPicture(first.get(), foreign, this);
}

void TfrmNsrMgrView::FireFormInit() {
    tmFormInit.stop();
    setEnabled(false);
    try {
        logic_.FirstLoad();
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmNsrMgrView.DoOnTimeShowView]") + e.what());
    }
    setEnabled(true);
}

// The hand cursor over the cells that answer a click.
bool TfrmNsrMgrView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove && grid_ && watched == grid_->vstMain()->viewport()) {
        const QModelIndex at = grid_->vstMain()->indexAt(static_cast<QMouseEvent*>(event)->pos());
        const bool link = at.isValid() && logic_.IsLinkCell(Nsr(grid_->ItemOf(at)), S(PropOfColumn(at.column())));
        grid_->vstMain()->viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    return Tfrm_CustomedViewer::eventFilter(watched, event);
}

void TfrmNsrMgrView::ReadSearch() {
    TNsrSearchInput& s = logic_.Search();
    s.XM = S(edtXM_search->text());
    s.ZZHM = S(edtZZHM_search->text());
    s.NSRSBH = S(edtNSRSBH_search->text());
    s.GH = S(edtGH_search->text());
    s.RZZT = S(cbxRZZT_search->currentText());
    s.SBZT = S(cbbBSZT_Search->currentText());
    s.SFCJLSGL = S(cbxSFJCLSGL_search->currentText());
    s.SFGY = S(cbxSFGY_search->currentText());
    s.BYWSR = chbBYWSR->isChecked(), s.BYWSK = chbBYWSK->isChecked();
    s.SYWSR = chbSYWSR->isChecked(), s.SYWSK = chbSYWSK->isChecked();
    s.GXSJ_Q = DateText(dtGXSJ_Q, "yyyy-MM-dd");
    s.GXSJ_Z = DateText(dtGXSJ_Z, "yyyy-MM-dd");
    s.RZYF = DateText(dtRZYF, "yyyyMM");
    s.LZYF = DateText(dtLZYF, "yyyyMM");
}

void TfrmNsrMgrView::WriteSearch() {
    const TNsrSearchInput& s = logic_.Search();
    const TNsrSearchLists& l = logic_.Lists();
    edtXM_search->setText(Q(s.XM));
    edtZZHM_search->setText(Q(s.ZZHM));
    edtNSRSBH_search->setText(Q(s.NSRSBH));
    edtGH_search->setText(Q(s.GH));
    FillBox(cbxRZZT_search, l.RZZT, s.RZZT);
    FillBox(cbbBSZT_Search, l.SBZT, s.SBZT);
    FillBox(cbxSFJCLSGL_search, l.SFCJLSGL, s.SFCJLSGL);
    FillBox(cbxSFGY_search, l.SFGY, s.SFGY);
    for (QCheckBox* c : {chbBYWSR, chbBYWSK, chbSYWSR, chbSYWSK}) c->setChecked(false);
    chbBYWSR->setChecked(s.BYWSR), chbBYWSK->setChecked(s.BYWSK);
    chbSYWSR->setChecked(s.SYWSR), chbSYWSK->setChecked(s.SYWSK);
    SetDateText(dtGXSJ_Q, s.GXSJ_Q, "yyyy-MM-dd");
    SetDateText(dtGXSJ_Z, s.GXSJ_Z, "yyyy-MM-dd");
    SetDateText(dtRZYF, s.RZYF, "yyyyMM");
    SetDateText(dtLZYF, s.LZYF, "yyyyMM");
}

void TfrmNsrMgrView::BuildColumns() {
    TVstUtils::InitVstHeader(grid_.get(), logic_.Columns());
    TVstUtils::FixPersonColumns(grid_.get());
    grid_->BuildColumns();
}

void TfrmNsrMgrView::ShowPage() {
    grid_->BeginUpdate();
    grid_->Items() = logic_.PageRows();
    grid_->LoadData();
    grid_->EndUpdate();
    edtPageNum->setText(QString::number(logic_.PageSize()));
    lblPageInfo->setText(Q(logic_.PageInfo()));
    lblPageRecCount->setText(Q(logic_.RecCount()));
    btnExport->setEnabled(logic_.ExportEnabled());
    ShowCounts();
}

void TfrmNsrMgrView::ShowCounts() {
    logic_.UpdateCounts();
    lblZRS->setText(Q(logic_.ZRS()));
    lblBYRZ->setText(Q(logic_.BYRZ()));
    lblBYLZ->setText(Q(logic_.BYLZ()));
    const TNsrTipBar& tip = logic_.TipBar();
    lblTips1->setText(Q(tip.Tips1));
    lblWBSCount->setText(Q(tip.Count));
    lblWBSCount->setVisible(tip.CountShown);
    lblTips2->setVisible(tip.CountShown);
    UpdateCurrentModule();
}

void TfrmNsrMgrView::SearchToggled() {
    logic_.ToggleSearch();
    morvpnlSearch->setVisible(logic_.SearchOpen());
    btnSearch->setChecked(logic_.SearchOpen());
    btnSearch->setText(Q(logic_.SearchCaption()));
}

void TfrmNsrMgrView::SwitchTab(bool foreign) {
    (foreign ? btnForeigner : btnChinese)->SetActive(true);
    (foreign ? btnChinese : btnForeigner)->SetActive(false);
    ReadSearch();
    logic_.SwitchTab(foreign);
    WriteSearch();
}

// Only visible entries are listed; disabled ones are grey.
void TfrmNsrMgrView::FillPopMenu(QMenu* menu, const std::string& button) {
    menu->clear();
    for (const TNsrPopEntry& e : logic_.PopEntries(button)) {
        if (!e.Visible) continue;
        QAction* a = menu->addAction(Q(e.Caption));
        a->setEnabled(e.Enabled);
        const std::string name = e.Name;
        connect(a, &QAction::triggered, this, [this, name] { PopSelect(name); });
    }
}

void TfrmNsrMgrView::PopSelect(const std::string& name) {
    if (name == "miCustomShowCol") return CustomShowCol();
    if (name == "N_ImportFile") return DoImportExcel();
    logic_.PopSelect(name, Selected());
    WriteSearch();
}

void TfrmNsrMgrView::RunCommand(const QString& name, int rows) {
    QItemSelectionModel* selection = grid_->vstMain()->selectionModel();
    QAbstractItemModel* model = grid_->vstMain()->model();
    selection->clearSelection();
    for (int r = 0; r < std::min(rows, model->rowCount()); ++r)
        selection->select(model->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    PopSelect(name.toStdString());
}

std::vector<INsrItem*> TfrmNsrMgrView::Selected() {
    std::vector<INsrItem*> out;
    for (TVSTItem item : grid_->GetSelectedItems()) out.push_back(Nsr(item));
    return out;
}

void TfrmNsrMgrView::DoImportExcel() {
    std::string file;
    if (!logic_.SelectImportFile(file)) return;
    TNsrImport read;
    if (!logic_.ImportFile(file, read)) return;
    IPtr<IBaseVSTMgr> ok, wrong;
    TBaseVSTMgrClass::CreateBaseVSTMgr(read.Ok.get(), read.Columns.get(), ok);
    TBaseVSTMgrClass::CreateBaseVSTMgr(read.Wrong.get(), read.Columns.get(), wrong);
    delete importWindow_;
    TImportResultCallbacks callbacks;
    callbacks.OnSave = [this](IItems* items) { return logic_.SaveImportedNsr(items); };
    callbacks.OnExport = [this](IItems* items, IColumnInfos* columns) {
        return logic_.ExportImportErrors(items, columns);
    };
    callbacks.OnReload = [this](const std::string& name, IItems* okItems, std::string&, IExcelColumnInfoRecs* roles,
                                IItems* errItems) { return logic_.ReimportExcel(name, okItems, roles, errItems); };
    importWindow_ = ShowImportExcelResult(this, file, ok.get(), wrong.get(), read.Roles.get(), "", callbacks);
    importWindow_->raise();
}

bool TfrmNsrMgrView::UpdateCurrentModule() {
    // The import result window is the current module while it shows.
    if (importWindow_ && importWindow_->isVisible()) return true;
    if (Tfrm_CustomedViewer::UpdateCurrentModule()) return true;
    if (IPtr<IShareDataInf> state = GetGlobalWorkState()) {
        state->WriteTrace("TfrmNsrMgrView.UpdateCurrentModule in");
        state->WriteTrace("TfrmNsrMgrView.UpdateCurrentModule out");
    }
    return false;
}

void TfrmNsrMgrView::resizeEvent(QResizeEvent* e) {
    Tfrm_CustomedViewer::resizeEvent(e);
    if (importWindow_) importWindow_->setGeometry(rect());
}

void TfrmNsrMgrView::CustomShowCol() {
    try {
        IPtr<IColumnInfos> chosen = CreateColumnInfos();
        chosen->Assign(logic_.Columns());
        Tfrm_ColumnSet dialog(this);
        if (!dialog.Execute(chosen.get(), logic_.LayoutName(), GetTaxNsrManager()->GetColunms().get(), false)) return;
        logic_.InitColumns();
        grid_->Refresh(true);
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmNsrMgrView.DoCustomShowCol]") + e.what());
    }
}

}  // namespace kv

namespace {
QPointer<kv::TfrmNsrMgrView> gNsrMgrView;  // the module's one staff list view
}

// The host's entry of the staff list view; the three arguments are not
// used. The host embeds and shows the view ($8301).
extern "C" __attribute__((visibility("default"))) kv::TWindowHandle ShowNSRInfoMgr(QWidget*, const char*,
                                                                                 const char*) {
    kv::TLogScope trace("ShowNSRInfoMgr");
    try {
        gNsrMgrView = new kv::TfrmNsrMgrView;
        return kv::HandleOf(gNsrMgrView);
    } catch (const std::exception& e) {
        kv::LogError(std::string("[ShowNSRInfoMgr]") + e.what());
        return -1;
    }
}
