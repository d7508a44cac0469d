#include "f_FrmZXFJKCMgrView.h"

#include <QHBoxLayout>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIntValidator>
#include <QMenu>
#include <QMouseEvent>
#include <QThread>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_FrmExportOption.h"
#include "f_FrmZXFJKCEditView.h"
#include "f_FrmNDQRTips.h"
#include "f_IntelligentSearch.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_QtText.h"
#include "f_VSTPublic.h"
#include "f_VstGridView.h"
#include "f_WindowPicture.h"
#include "f_frmVST.h"
#include "f_ZXFJKCImportHook.h"
#include "f_ZXFJKC_ImportLogic.h"
#include "f_ZXFJKC_ImportMgr.h"

namespace kv {
namespace {

constexpr int kHeadHeight = 44, kCommandHeight = 50, kSearchHeight = 120;


IARU_ZXFJKC_ZRRXXItem* Person(TVSTItem item) { return Supports<IARU_ZXFJKC_ZRRXXItem>(item).get(); }

QLabel* NewLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(KitFont());
    return label;
}

QLineEdit* NewEdit(QWidget* parent, int maxLength = 0) {
    auto* e = new QLineEdit(parent);
    e->setFont(KitFont());
    e->setFixedWidth(150);
    if (maxLength) e->setMaxLength(maxLength);
    return e;
}

void FillWhite(QWidget* w) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
}

struct TGridColumn {
    const char* Caption;
    const char* Field;
    int Width;
    bool Right;
};

// Narrower than the design's 1425 pixels, so that at the window's 1280 the
// state and the update time stay in view; a column still widens to its
// texts (a long document type, a count's caption).
constexpr TGridColumn kColumns[] = {
    {"", "", 30, false},          {"工号", "GH", 70, false},         {"姓名", "XM", 100, false},
    {"证件类型", "ZZLX", 130, false}, {"证件号码", "ZZHM", 170, false},  {"子女教育", "ZNJY", 85, true},
    {"继续教育", "JXJY", 85, true},  {"住房贷款", "ZFDK", 85, true},    {"住房租金", "FWZJ", 85, true},
    {"赡养老人", "SYLR", 85, true},  {"婴幼儿照护费用", "YYZH", 110, true}, {"状态", "SBBZ", 100, false},
    {"更新时间", "GXSJ", 110, false},
};

// The dialogs a host leaves unset are the view's own.
TZXFJKCMgrHost WithDialogs(TZXFJKCMgrHost host, QWidget* view) {
    if (!host.AnnualTips)
        host.AnnualTips = [view](const std::string& year) {
            return ShowNDQRTips(GetZXFJKCZrrXXManager().get(), year, view);
        };
    if (!host.ExportStyle) host.ExportStyle = [view](int& style) { return ShowExportOptionFrm(style, view); };
    if (!host.EditPerson)
        host.EditPerson = [view](IARU_ZXFJKC_ZRRXXItem* item, const std::string& year) {
            return ShowZXFJKCEditView(item, year, view);
        };
    if (!host.DownloadOne) host.DownloadOne = [view] { return ShowZdXiazNsrItemInfo(view); };
    return host;
}

}  // namespace

TfrmZXFJKCMgrView::TfrmZXFJKCMgrView(QWidget* parent, TZXFJKCMgrHost host)
    : Tfrm_CustomedViewer(parent), logic_(GetZXFJKCZrrXXManager(), WithDialogs(std::move(host), this)) {
    setObjectName("TfrmZXFJKCMgrView");
    SetModuleCode("frmZXFJKCXXCJ");
    FillWhite(this);
    BuildTop();
    BuildSearch();
    BuildGrid();
    BuildBottom();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlTop);
    layout->addWidget(pnlGrid, 1);
    layout->addWidget(pnlBottom);
    NameControls();
    logic_.OnPageShown = [this] { ShowPage(); };
    logic_.OnReloadRequested = [this] { tmrInit.start(); };
    tmrInit.setInterval(10);
    tmrInit.setSingleShot(true);
    connect(&tmrInit, &QTimer::timeout, this, [this] {
        tmrInit.stop();
        setEnabled(false);
        logic_.TimerFired();
        setEnabled(true);
        PlaceButtons();
    });
}

TfrmZXFJKCMgrView::~TfrmZXFJKCMgrView() {
    logic_.OnPageShown = nullptr;
    logic_.OnReloadRequested = nullptr;
    // A batch import still running goes on without the list: its steps for
    // this thread, the ones already waiting included, are queued on the
    // application instead (they were posted to this window).
    try {
        if (ImportManager().Running()) {
            const auto queue = [] { QMetaObject::invokeMethod(qApp, [] { RunImportJobs(); }, Qt::QueuedConnection); };
            ImportManager().Jobs().SetMainDispatcher(queue);
            queue();
        }
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmZXFJKCMgrView.Destroy]") + e.what());
    }
}

void TfrmZXFJKCMgrView::NameControls() {
    const std::pair<QWidget*, const char*> names[] = {
        {lblYear, "lblYear"},         {btnAdd, "btnAdd"},           {btn_Delete, "btn_Delete"},
        {btnBS, "btnBS"},             {btn_HQFK, "btn_HQFK"},       {btnDownLoad, "btnDownLoad"},
        {btnQRSNSJ, "btnQRSNSJ"},     {btnImport, "btnImport"},     {btnExport, "btnExport"},
        {btnSearch, "btnSearch"},     {pnlSearch, "pnlSearch"},     {edtEdtGH, "edtEdtGH"},
        {edtEdtXM, "edtEdtXM"},       {edtEdtZZHM, "edtEdtZZHM"},   {chkAll, "chkAll"},
        {chkStates[0], "chkWBS"},     {chkStates[1], "chkBSCLZ"},   {chkStates[2], "chkBSCG"},
        {chkStates[3], "chkBSSB"},    {chkStates[4], "chkYDJ"},     {btnQuery, "btnQuery"},
        {btnClear, "btnClear"},       {btnPrior, "btnPrior"},       {btnNext, "btnNext"},
        {lblPageInfo, "lblPageInfo"}, {lblCount, "lblCount"},       {edtPageNum, "edtPageNum"}};
    for (const auto& [widget, name] : names) widget->setObjectName(name);
}

QPushButton* TfrmZXFJKCMgrView::PopButton(const QString& caption,
                                          const std::vector<std::pair<QString, std::function<void()>>>& entries,
                                          int width) {
    QPushButton* button = NewKitButton(caption, pnlCommand, false, width);
    auto* menu = new QMenu(button);
    menu->setFont(KitFont());
    for (const auto& [text, run] : entries) connect(menu->addAction(text), &QAction::triggered, this, run);
    button->setMenu(menu);
    return button;
}

void TfrmZXFJKCMgrView::BuildTop() {
    pnlTop = new QWidget(this);
    pnlHead = new QWidget(pnlTop);
    pnlHead->setFixedHeight(kHeadHeight);
    auto* head = new QHBoxLayout(pnlHead);
    head->setContentsMargins(20, 0, 20, 0);
    QLabel* caption = NewLabel(QStringLiteral("扣除年度："), pnlHead);
    lblYear = NewLabel(QString(), pnlHead);
    lblYear->setFont(KitFont(kDesignFontPixels, true));
    head->addWidget(caption);
    head->addWidget(lblYear);
    head->addStretch();

    pnlCommand = new QWidget(pnlTop);
    pnlCommand->setFixedHeight(kCommandHeight);
    btnAdd = NewKitButton(QStringLiteral("添加"), pnlCommand, true, 64);
    btn_Delete = NewKitButton(QStringLiteral("删除"), pnlCommand, false, 64);
    btnBS = NewKitButton(QStringLiteral("报送"), pnlCommand, false, 64);
    btn_HQFK = NewKitButton(QStringLiteral("获取反馈"), pnlCommand, false, 88);
    btnDownLoad = PopButton(QStringLiteral("下载更新"),
                            {{QStringLiteral("全部人员"), [this] { logic_.DownloadAll(); }},
                             {QStringLiteral("指定人员"), [this] { logic_.DownloadOne(); }}},
                            100);
    btnQRSNSJ = NewKitButton(QStringLiteral("迁入上年数据"), pnlCommand, false, 120);
    btnImport = PopButton(QStringLiteral("导入"), {}, 76);
    btnExport = PopButton(QStringLiteral("导出"),
                          {{QStringLiteral("选中人员"), [this] { logic_.Export(false, Selected()); }},
                           {QStringLiteral("全部人员"), [this] { logic_.Export(true, {}); }}},
                          76);
    btnSearch = NewKitButton(QStringLiteral("展开查询条件"), pnlCommand, false, 120);
    btnSearch->setCheckable(true);
    btnImport->hide();
    connect(btnAdd, &QPushButton::clicked, this, [this] { logic_.Add(); });
    connect(btn_Delete, &QPushButton::clicked, this, [this] { logic_.Delete(Selected()); });
    connect(btnBS, &QPushButton::clicked, this, [this] { logic_.Submit(Selected()); });
    connect(btn_HQFK, &QPushButton::clicked, this, [this] { logic_.Feedback(Selected()); });
    connect(btnQRSNSJ, &QPushButton::clicked, this, [this] { logic_.MigrateLastYear(); });
    connect(btnSearch, &QPushButton::clicked, this, &TfrmZXFJKCMgrView::SearchToggled);
    connect(btnImport->menu(), &QMenu::aboutToShow, this, &TfrmZXFJKCMgrView::FillImportMenu);
}

void TfrmZXFJKCMgrView::FillImportMenu() {
    QMenu* menu = btnImport->menu();
    menu->clear();
    for (const TZXFJKCImportEntry& e : ZXFJKCImportEntries()) {
        const std::string key = e.Key;
        connect(menu->addAction(Q(e.Caption)), &QAction::triggered, this,
                [this, key] { logic_.Import(key, HandleOf(this)); });
    }
}

// The command bar by the logic's left edges; export and search at the right.
void TfrmZXFJKCMgrView::PlaceButtons() {
    const std::pair<QPushButton*, const char*> placed[] = {
        {btnAdd, "btnAdd"},           {btnImport, "btnImport"}, {btn_Delete, "btn_Delete"}, {btnBS, "btnBS"},
        {btn_HQFK, "btn_HQFK"}, {btnDownLoad, "btnDownLoad"}, {btnQRSNSJ, "btnQRSNSJ"}};
    for (const auto& [button, name] : placed) {
        const TZXFJKCButton b = logic_.Button(name);
        button->setVisible(b.Visible);
        button->move(b.Left + 10, (kCommandHeight - button->height()) / 2);
    }
    const int right = pnlCommand->width() - 20;
    btnSearch->move(right - btnSearch->width(), (kCommandHeight - btnSearch->height()) / 2);
    btnExport->move(btnSearch->x() - 8 - btnExport->width(), btnSearch->y());
}

void TfrmZXFJKCMgrView::BuildSearch() {
    pnlSearch = new QWidget(pnlTop);
    pnlSearch->setFixedHeight(kSearchHeight);
    pnlSearch->hide();
    edtEdtGH = NewEdit(pnlSearch);
    edtEdtXM = NewEdit(pnlSearch, 40);
    edtEdtZZHM = NewEdit(pnlSearch, 40);
    auto* rows = new QVBoxLayout(pnlSearch);
    rows->setContentsMargins(30, 8, 20, 8);
    auto* inputs = new QHBoxLayout;
    for (const auto& [caption, edit] : {std::pair{"工号:", edtEdtGH}, {"姓名：", edtEdtXM}, {"证件号码：", edtEdtZZHM}}) {
        inputs->addWidget(NewLabel(QString::fromUtf8(caption), pnlSearch));
        inputs->addWidget(edit);
        inputs->addSpacing(20);
    }
    inputs->addStretch();
    rows->addLayout(inputs);
    auto* states = new QHBoxLayout;
    states->addWidget(NewLabel(QStringLiteral("报送状态："), pnlSearch));
    chkAll = new QCheckBox(QStringLiteral("全部"), pnlSearch);
    states->addWidget(chkAll);
    const char* captions[5] = {"待报送", "待反馈", "报送成功", "报送失败", "已冻结"};
    for (int i = 0; i < 5; ++i) {
        chkStates[i] = new QCheckBox(QString::fromUtf8(captions[i]), pnlSearch);
        states->addWidget(chkStates[i]);
        connect(chkStates[i], &QCheckBox::clicked, this, [this] {
            ReadSearch();
            QSignalBlocker block(chkAll);
            chkAll->setChecked(logic_.AllChecked());
        });
    }
    for (QCheckBox* c : {chkAll, chkStates[0], chkStates[1], chkStates[2], chkStates[3], chkStates[4]}) {
        c->setFont(KitFont());
        c->setChecked(true);
    }
    connect(chkAll, &QCheckBox::clicked, this, [this](bool checked) {
        logic_.CheckAll(checked);
        WriteStates();
    });
    states->addStretch();
    btnQuery = NewKitButton(QStringLiteral("查询"), pnlSearch, true, 72);
    btnClear = NewKitButton(QStringLiteral("重置"), pnlSearch, false, 72);
    states->addWidget(btnQuery);
    states->addWidget(btnClear);
    rows->addLayout(states);
    connect(btnQuery, &QPushButton::clicked, this, [this] {
        ReadSearch();
        logic_.RequestReload();
    });
    connect(btnClear, &QPushButton::clicked, this, [this] {
        logic_.ResetSearch();
        for (QLineEdit* e : {edtEdtGH, edtEdtXM, edtEdtZZHM}) e->clear();
        WriteStates();
    });
    auto* top = new QVBoxLayout(pnlTop);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(pnlHead);
    top->addWidget(pnlCommand);
    top->addWidget(pnlSearch);
}

void TfrmZXFJKCMgrView::BuildGrid() {
    pnlGrid = new QWidget(this);
    grid_ = std::make_unique<TVSTGridViewer>(pnlGrid);
    TVstUtils::InitVst(grid_.get(), true, false);
    grid_->SetStyle(4);
    grid_->SetFooterHeight(0);
    grid_->vstFooter()->hide();
    grid_->Options().SetShowSelectAll(true);
    grid_->SetHeaderHeight(44);
    grid_->SetRowHeight(40);
    grid_->Columns().Clear();
    for (const TGridColumn& info : kColumns) {
        TVSTColumn* c = grid_->Columns().Add();
        c->Caption = info.Caption;
        c->FieldName = info.Field;
        c->Width = info.Width;
        c->Alignment = info.Right ? vaRight : vaLeft;
        c->SortType = *info.Field ? stText : stNone;
        if (!*info.Field) c->Fixed = true;
    }
    grid_->BuildColumns();
    auto* layout = new QVBoxLayout(pnlGrid);
    layout->setContentsMargins(20, 0, 20, 0);
    layout->addWidget(grid_->Frame());
    TVSTEvents& events = grid_->Events();
    events.OnGetText = [this](TVSTItem, TVSTItem item, int, int column, std::string& text) {
        TVSTColumn* c = grid_->Columns().GetItem(column);
        text = c ? logic_.CellText(Person(item), c->FieldName) : std::string();
    };
    events.OnPaintText = [this](TVSTItem item, int column, QStyleOptionViewItem& option) {
        TVSTColumn* c = grid_->Columns().GetItem(column);
        if (!c || !Person(item)) return;
        QFont font(QStringLiteral("微软雅黑"));
        font.setPixelSize(14);
        option.font = font;
        option.palette.setColor(QPalette::Text, ToQColor(logic_.CellColor(Person(item), c->FieldName)));
    };
    events.OnClick = [this](TVSTItem item, int) {
        if (onStatusText_) logic_.ClickCell(Person(item), "SBBZ");
    };
    events.OnDblClick = [this](TVSTItem item, int) {
        std::vector<IARU_ZXFJKC_ZRRXXItem*> chosen = Selected();
        IARU_ZXFJKC_ZRRXXItem* person = chosen.empty() ? Person(item) : chosen.front();
        if (!person) return;
        const int row = grid_->vstMain()->currentIndex().row();
        logic_.Edit(person);
        const QModelIndex back = grid_->vstMain()->model()->index(row, 1);
        if (back.isValid()) grid_->vstMain()->setCurrentIndex(back);
    };
    grid_->Options().SetSortable(true);
    events.OnSort = [this](TVSTColumn* column, bool ascending) { logic_.Sort(column->FieldName, ascending); };
    QWidget* viewport = grid_->vstMain()->viewport();
    viewport->setMouseTracking(true);
    viewport->installEventFilter(this);
}

void TfrmZXFJKCMgrView::BuildBottom() {
    pnlBottom = new QWidget(this);
    btnPrior = NewKitButton(QStringLiteral("上一页"), pnlBottom, false, 72);
    btnNext = NewKitButton(QStringLiteral("下一页"), pnlBottom, false, 72);
    lblPageInfo = NewLabel(QStringLiteral("0/0"), pnlBottom);
    lblCount = NewLabel(QStringLiteral("共0条记录"), pnlBottom);
    edtPageNum = new QLineEdit(pnlBottom);
    edtPageNum->setFont(KitFont());
    edtPageNum->setAlignment(Qt::AlignCenter);
    edtPageNum->setValidator(new QIntValidator(0, 99999999, edtPageNum));
    edtPageNum->setFixedWidth(64);
    auto* bottom = new QHBoxLayout(pnlBottom);
    bottom->setContentsMargins(20, 6, 20, 6);
    for (QWidget* w : std::initializer_list<QWidget*>{btnPrior, lblPageInfo, btnNext, lblCount}) bottom->addWidget(w);
    bottom->addWidget(NewLabel(QStringLiteral("  每页显示条数"), pnlBottom));
    bottom->addWidget(edtPageNum);
    bottom->addStretch();
    connect(btnPrior, &QPushButton::clicked, this, [this] { logic_.PriorPage(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { logic_.NextPage(); });
    connect(edtPageNum, &QLineEdit::textEdited, this, [this](const QString& text) {
        const std::string kept = logic_.PageSizeTyped(S(text));
        if (kept != S(text)) edtPageNum->setText(Q(kept));
    });
    connect(edtPageNum, &QLineEdit::editingFinished, this, [this] {
        logic_.PageSizeLeft(S(edtPageNum->text()));
        edtPageNum->setText(Q(logic_.PageSizeText()));
    });
}

void TfrmZXFJKCMgrView::FormShow() {
    Tfrm_CustomedViewer::FormShow();
    try {
        logic_.InitForm();
        lblYear->setText(Q(logic_.Year()));
        edtPageNum->setText(Q(logic_.PageSizeText()));
        PlaceButtons();
        logic_.FormShown();
        logic_.RequestReload();
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmZXFJKCMgrView.FormShow]") + e.what());
    }
}

bool TfrmZXFJKCMgrView::ViewMessage(TViewMessageEvent& message) {
    if (message.Msg == kMsgRunImportJobs) {
        // The batch import's steps that must run on this thread.
        try {
            RunImportJobs();
        } catch (const std::exception& e) {
            LogError(std::string("[TfrmZXFJKCMgrView.RunImportJobs]") + e.what());
        }
        return true;
    }
    if (message.Msg != kReloadMessage) return Tfrm_CustomedViewer::ViewMessage(message);
    logic_.RequestReload();
    return true;
}

namespace {

void Settle(int ms) {
    QElapsedTimer shown;
    shown.start();
    do {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    } while (shown.elapsed() < ms);
}

// The editor of the first row's cell under the caption ("*" before a
// required one) opened on the dialog's shown grid, a list box's drop-down open.
void OpenCellEditor(QWidget* dialog, const QString& caption) {
    for (TVSTTree* tree : dialog->findChildren<TVSTTree*>()) {
        QAbstractItemModel* model = tree->model();
        if (!tree->isVisible() || !model || model->rowCount() == 0) continue;
        for (int c = 0; c < model->columnCount(); ++c) {
            const QString head = model->headerData(c, Qt::Horizontal).toString();
            if (head != caption && head != "*" + caption) continue;
            const QModelIndex cell = model->index(0, c);
            tree->scrollTo(cell);
            tree->setCurrentIndex(cell);
            tree->edit(cell);
            Settle(100);
            for (TIntelligentSearch* box : tree->viewport()->findChildren<TIntelligentSearch*>())
                if (box->isVisible()) box->ShowPopup();
            Settle(100);
            return;
        }
    }
}

}  // namespace

QImage TfrmZXFJKCMgrView::EditorPicture(const QString& tab) { return EditorCellPicture(tab, {}); }

QImage TfrmZXFJKCMgrView::EditorCellPicture(const QString& tab, const QString& caption) {
    if (logic_.PageRows().empty()) return {};
    QImage picture;
    try {
        // The first person who has data of the tab's kind.
        const std::string button = tab.toStdString();
        IARU_ZXFJKC_ZRRXXItem* person = logic_.PageRows().front();
        for (IARU_ZXFJKC_ZRRXXItem* row : logic_.PageRows()) {
            const int count = button == "btnJXJY"   ? row->GetJXJY()
                              : button == "btnZFDK" ? row->GetZFDK()
                              : button == "btnZFZJ" ? row->GetFWZJ()
                              : button == "btnSYLR" ? row->GetSYLR()
                                                    : 1;
            if (count > 0) {
                person = row;
                break;
            }
        }
        TfrmZXFJKCEditView dialog(person, logic_.Year(), this);
        dialog.show();
        QCoreApplication::processEvents();
        dialog.Logic().TabClicked(button);
        // The loan form fills itself a moment after it shows.
        Settle(300);
        if (!caption.isEmpty()) OpenCellEditor(&dialog, caption);
        picture = caption.isEmpty() ? dialog.grab().toImage() : WindowPicture(&dialog);
        dialog.hide();
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmZXFJKCMgrView.EditorPicture]") + e.what());
    }
    return picture;
}

bool TfrmZXFJKCMgrView::ImportListedWorkbooks(const QString& folder) {
    try {
        const std::string target = S(folder);
        return logic_.ExportStandardTo(target) && TZXFJKCImportLogic().ImportFolder(target, this);
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmZXFJKCMgrView.ImportListedWorkbooks]") + e.what());
        return false;
    }
}

void TfrmZXFJKCMgrView::ShowPage() {
    grid_->BeginUpdate();
    grid_->Items().assign(logic_.PageRows().begin(), logic_.PageRows().end());
    grid_->LoadData();
    grid_->EndUpdate();
    lblPageInfo->setText(Q(logic_.PageLabel()));
    lblCount->setText(Q(logic_.CountLabel()));
    edtPageNum->setText(Q(logic_.PageSizeText()));
    PlaceButtons();
}

void TfrmZXFJKCMgrView::ReadSearch() {
    TZXFJKCSearch& s = logic_.Search();
    s.GH = S(edtEdtGH->text());
    s.XM = S(edtEdtXM->text());
    s.ZZHM = S(edtEdtZZHM->text());
    for (int i = 0; i < 5; ++i) s.States[i] = chkStates[i]->isChecked();
}

void TfrmZXFJKCMgrView::WriteStates() {
    for (int i = 0; i < 5; ++i) {
        QSignalBlocker block(chkStates[i]);
        chkStates[i]->setChecked(logic_.Search().States[i]);
    }
    QSignalBlocker block(chkAll);
    chkAll->setChecked(logic_.AllChecked());
}

void TfrmZXFJKCMgrView::SearchToggled() {
    const bool open = !pnlSearch->isVisible();
    pnlSearch->setVisible(open);
    btnSearch->setChecked(open);
    btnSearch->setText(open ? QStringLiteral("收折查询条件") : QStringLiteral("展开查询条件"));
}

std::vector<IARU_ZXFJKC_ZRRXXItem*> TfrmZXFJKCMgrView::Selected() {
    std::vector<IARU_ZXFJKC_ZRRXXItem*> out;
    TVSTItemList chosen = grid_->GetCheckedItems();
    if (chosen.empty()) chosen = grid_->GetSelectedItems();
    for (TVSTItem item : chosen)
        if (IARU_ZXFJKC_ZRRXXItem* p = Person(item)) out.push_back(p);
    return out;
}

// The hand cursor over the text of a failed person's status cell.
bool TfrmZXFJKCMgrView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove && grid_ && watched == grid_->vstMain()->viewport()) {
        const QPoint at = static_cast<QMouseEvent*>(event)->pos();
        const QModelIndex index = grid_->vstMain()->indexAt(at);
        TVSTColumn* c = index.isValid() ? grid_->Columns().GetItem(index.column()) : nullptr;
        onStatusText_ = false;
        if (c && c->FieldName == "SBBZ") {
            IARU_ZXFJKC_ZRRXXItem* person = Person(grid_->ItemOf(index));
            const QRect cell = grid_->vstMain()->visualRect(index);
            const int textWidth = QFontMetrics(KitFont(14)).horizontalAdvance(Q(logic_.CellText(person, "SBBZ")));
            onStatusText_ = person && logic_.IsStatusLink(person, "SBBZ") && at.x() <= cell.left() + 8 + textWidth;
        }
        grid_->vstMain()->viewport()->setCursor(onStatusText_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    return Tfrm_CustomedViewer::eventFilter(watched, event);
}

}  // namespace kv
