#include "f_FrmGQZRFB.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QTreeView>
#include <QVBoxLayout>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CallerWindow.h"
#include "f_GQZRGridEditLink.h"
#include "f_QtText.h"
#include "f_VSTPublic.h"
#include "f_VstGridView.h"
#include "f_frmVST.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_SysUtils.h"
#include "f_ViewGridKit.h"

namespace kv {
namespace {

constexpr int kListWidths[TGQZRFBMainLogic::kColumns] = {160, 160, 160, 160, 160, 160, 160};
constexpr uint32_t kMsgDeferredCleanup = 0x8011;
// The views' message of changed data (WParam 0: a schedule only).
constexpr uint32_t kMsgDataChanged = 0x2B10;

QLabel* Label(const QString& text, QWidget* parent, bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setFont(KitFont(13, bold));
    return l;
}

TDateTime DateTimeOf(const QDate& d) { return d.isValid() ? EncodeDate(d.year(), d.month(), d.day()) : TDateTime(0); }

QDate DateOf(TDateTime t) {
    if (t.Value <= 0) return {};
    return QDate::fromString(Q(FormatDateTime("yyyy-mm-dd", t)), "yyyy-MM-dd");
}

}  // namespace

// ---- the entry ------------------------------------------------------------------------------

TWindowHandle ShowGQZRFB(const TGQZRModuleFactory& make) {
    TLogScope trace("ShowGQZRFB");
    try {
        return HandleOf(new Tfrm_GQZRFBMain(make()));
    } catch (const std::exception& e) {
        LogError(std::string("[ShowGQZRFB]") + e.what());
        return -1;
    }
}

TWindowHandle ShowGQZRFBEditor(const TGQZRModuleFactory& make, const std::string& params) {
    TLogScope trace("ShowGQZRFBEditor");
    try {
        QWidget* pre = CallerWindowOf(params, "PreHandle");
        const std::string id = GetBaseFuncs()->GetParamValue(params, "GQZRWYID");
        if (!pre || id.empty()) {
            LogError(Format("ShowGQZRFBEditor 参数【%s】异常", {params}));
            return -1;
        }
        std::shared_ptr<TGQZREquityModule> module = make();
        const int index = module->Items()->IndexOfGQZRWYID(id);
        if (index < 0) {
            LogError(Format("ShowGQZRFBEditor 唯一ID【%s】无对应的记录。", {id}));
            return -1;
        }
        return HandleOf(new Tfrm_GQZRFBEditor(module, index, pre));
    } catch (const std::exception& e) {
        LogError(std::string("[ShowGQZRFBEditor]") + e.what());
        return -1;
    }
}


// ---- the list ---------------------------------------------------------------------------------

Tfrm_GQZRFBMain::Tfrm_GQZRFBMain(std::shared_ptr<TGQZREquityModule> module)
    : module_(module), logic_(std::move(module)) {
    setObjectName("Tfrm_GQZRFBMain");
    setWindowTitle(QStringLiteral("个人股东股权转让信息表"));
    SetModuleCode("frmGQZRFBMain");
    ApplyFormLook(this, clWhite);
    QWidget* head = NewViewHead(this, QStringLiteral("个人股东股权转让信息表"), lblSDYF);

    auto* strip = new QWidget(this);
    auto* bar = new QHBoxLayout(strip);
    bar->setContentsMargins(20, 8, 20, 8);
    auto* btnBack = NewKitButton(QStringLiteral("返回"), strip);
    btnExport = NewKitButton(QStringLiteral("导出"), strip);
    auto* btnFind = NewKitButton(QStringLiteral("展开查询条件"), strip, false, 110);
    btnFind->setCheckable(true);
    for (QPushButton* b : {btnBack, btnExport, btnFind}) bar->addWidget(b);
    bar->addStretch(1);
    connect(btnBack, &QPushButton::clicked, this, &QWidget::close);
    connect(btnExport, &QPushButton::clicked, this, [this] { logic_.Export(); });

    pnlSearch = new QWidget(this);
    auto* search = new QHBoxLayout(pnlSearch);
    search->setContentsMargins(20, 4, 20, 4);
    const auto edit = [&](const QString& caption, QLineEdit*& e) {
        search->addWidget(Label(caption, pnlSearch));
        e = new QLineEdit(pnlSearch);
        e->setMaxLength(40);
        e->setFixedWidth(140);
        search->addWidget(e);
    };
    edit(QStringLiteral("工号："), edtGH);
    edit(QStringLiteral("姓名："), edtXM);
    edit(QStringLiteral("证件号码："), edtZZHM);
    search->addWidget(Label(QStringLiteral("填写状态："), pnlSearch));
    cbxTXZT = new QComboBox(pnlSearch);
    for (const char* s : {"全部", "未填写", "已填写"}) cbxTXZT->addItem(QString::fromUtf8(s));
    search->addWidget(cbxTXZT);
    auto* btnSearch = NewKitButton(QStringLiteral("查询"), pnlSearch, true);
    auto* btnClear = NewKitButton(QStringLiteral("重置"), pnlSearch);
    search->addWidget(btnSearch);
    search->addWidget(btnClear);
    search->addStretch(1);
    pnlSearch->hide();
    connect(btnSearch, &QPushButton::clicked, this, [this] {
        logic_.Search({S(edtGH->text()), S(edtXM->text()), S(edtZZHM->text()), cbxTXZT->currentIndex()});
        model_->Reset();
    });
    connect(btnClear, &QPushButton::clicked, this, [this] {
        edtGH->clear();
        edtXM->clear();
        edtZZHM->clear();
        cbxTXZT->setCurrentIndex(0);
    });
    connect(btnFind, &QPushButton::toggled, this, [this, btnFind](bool shown) {
        pnlSearch->setVisible(shown);
        btnFind->setText(shown ? QStringLiteral("收折查询条件") : QStringLiteral("展开查询条件"));
    });

    TCellsModel::TCells cells;
    cells.Columns = TGQZRFBMainLogic::kColumns;
    cells.Rows = [this] { return logic_.RowCount(); };
    cells.Text = [this](int r, int c) { return logic_.Cell(r, c); };
    cells.Foreground = [](int, int c) { return c == TGQZRFBMainLogic::kOperationColumn ? TGQZRFBMainLogic::kOperationColor : clNone; };
    cells.Header = [](int s) { return QString::fromUtf8(TGQZRFBMainLogic::kCaptions[s]); };
    model_ = new TCellsModel(cells, this);
    grid_ = NewViewGrid(this, "VSTGQZR", model_, kListWidths, TGQZRFBMainLogic::kColumns, this);
    grid_->header()->setSectionsClickable(true);
    grid_->header()->setSortIndicatorShown(true);
    connect(grid_->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        const bool descending = grid_->header()->sortIndicatorOrder() == Qt::DescendingOrder;
        logic_.SortBy(section, descending);
        model_->Reset();
    });
    connect(grid_, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { logic_.OpenEditor(index.row(), HandleOf(this)); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(head);
    layout->addWidget(strip);
    layout->addWidget(pnlSearch);
    layout->addWidget(grid_, 1);
}

void Tfrm_GQZRFBMain::FormShow() {
    Tfrm_CustomedViewer::FormShow();
    lblSDYF->setText(Q(logic_.MonthTitle()));
    Reload();
    if (!shown_) {
        shown_ = true;
        PostViewMessage(this, kMsgDeferredCleanup);
    }
}

void Tfrm_GQZRFBMain::Reload() {
    logic_.Refresh(false);
    model_->Reset();
    btnExport->setEnabled(logic_.ExportEnabled());
}

bool Tfrm_GQZRFBMain::ViewMessage(TViewMessageEvent& message) {
    if (message.Msg == kMsgDeferredCleanup) {
        logic_.CleanUp();
        Reload();
        return true;
    }
    // The editor went: its saves are in the same headers.
    if (message.Msg == kMsgDataChanged) {
        model_->Reset();
        return true;
    }
    return Tfrm_CustomedViewer::ViewMessage(message);
}

bool Tfrm_GQZRFBMain::eventFilter(QObject* watched, QEvent* e) {
    WatchGridPointer(
        grid_, watched, e,
        [](const QModelIndex& index, const QPoint&) { return index.column() == TGQZRFBMainLogic::kOperationColumn; },
        [this](const QPoint& pos) {
            const QModelIndex index = grid_->indexAt(pos);
            if (index.isValid() && index.column() == TGQZRFBMainLogic::kOperationColumn)
                logic_.OpenEditor(index.row(), HandleOf(this));
        });
    return Tfrm_CustomedViewer::eventFilter(watched, e);
}

QImage Tfrm_GQZRFBMain::EditorPicture() {
    if (logic_.RowCount() == 0) return {};
    Tfrm_GQZRFBEditor editor(module_, 0, this);
    editor.resize(size().expandedTo(QSize(1180, 700)));
    editor.show();
    for (int i = 0; i < 6; ++i) {
        QThread::msleep(40);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QImage image = editor.grab().toImage();
    image.setText("Name", "Tfrm_GQZRFBEditor");
    editor.hide();
    return image;
}

// ---- the editor -------------------------------------------------------------------------------

Tfrm_GQZRFBEditor::Tfrm_GQZRFBEditor(std::shared_ptr<TGQZREquityModule> module, int index, QWidget* preHandle)
    : logic_(std::move(module), index), preHandle_(preHandle) {
    setObjectName("Tfrm_GQZRFBEditor");
    setWindowTitle(QStringLiteral("个人股东股权转让信息表"));
    SetModuleCode("frmGQZRFBEditor");
    ApplyFormLook(this, clWhite);

    auto* header = new QWidget(this);
    auto* g = new QGridLayout(header);
    g->setContentsMargins(20, 12, 20, 8);
    g->addWidget(Label(QStringLiteral("股权转让个人所得税申报类型："), header), 0, 0);
    rbKJYWRSB = new QRadioButton(QStringLiteral("扣缴义务人申报"), header);
    rbBTZQYSB = new QRadioButton(QStringLiteral("被投资企业申报"), header);
    rbKJYWRSB->setObjectName("rbKJYWRSB_GQZRGRSDSSBLX");
    rbBTZQYSB->setObjectName("rbBTZQYSB_GQZRGRSDSSBLX");
    auto* types = new QHBoxLayout;
    types->addWidget(rbKJYWRSB);
    types->addWidget(rbBTZQYSB);
    types->addStretch(1);
    g->addLayout(types, 0, 1, 1, 3);
    const std::pair<const char*, const char*> fields[] = {
        {"BTZQYKJYWRBM", "被投资企业统一社会信用代码："}, {"BTZQYMC", "被投资企业名称："},
        {"BTZQYZCZB", "被投资企业注册资本（投资额）："}, {"ZRSQYZMJZCJE", "转让时企业账面净资产金额："},
        {"SSZB", "其中 实收资本："}, {"ZBGJ", "资本公积："}, {"YYGJ", "盈余公积："}, {"WFPLR", "未分配利润："},
        {"QTZCJE", "其他："}, {"YYGDZCDQYZRSJZCGYJZ", "拥有规定资产的企业转让时净资产公允价值："}};
    int at = 2;
    for (const auto& [prop, caption] : fields) {
        const int row = at / 2, col = (at % 2) * 2;
        g->addWidget(Label(QString::fromUtf8(caption), header), row, col);
        auto* e = new QLineEdit(header);
        e->setObjectName(QString("edt_") + prop);
        g->addWidget(e, row, col + 1);
        edits_[prop] = e;
        ++at;
        if (std::string(prop) == "BTZQYZCZB") {
            g->addWidget(Label(QStringLiteral("股权转让时间："), header), at / 2, (at % 2) * 2);
            dtGQZRSJ = new QDateEdit(header);
            dtGQZRSJ->setObjectName("dt_GQZRSJ");
            dtGQZRSJ->setCalendarPopup(true);
            dtGQZRSJ->setDisplayFormat("yyyy.M.d");
            dtGQZRSJ->setMinimumDate(QDate(1899, 12, 30));
            dtGQZRSJ->setSpecialValueText(QStringLiteral("请选择日期"));
            g->addWidget(dtGQZRSJ, at / 2, (at % 2) * 2 + 1);
            ++at;
        }
    }
    for (int c : {1, 3}) g->setColumnStretch(c, 1);
    connect(edits_["BTZQYKJYWRBM"], &QLineEdit::textEdited, this, [this] { edits_["BTZQYMC"]->clear(); });
    connect(rbKJYWRSB, &QRadioButton::clicked, this, [this] { Declarer(0); });
    connect(rbBTZQYSB, &QRadioButton::clicked, this, [this] { Declarer(1); });

    auto* rowsBar = new QWidget(this);
    auto* rowsLayout = new QHBoxLayout(rowsBar);
    rowsLayout->setContentsMargins(20, 4, 20, 4);
    rowsLayout->addWidget(Label(QStringLiteral("股权出让方/受让方信息"), rowsBar, true));
    rowsLayout->addStretch(1);
    btnAdd = NewKitButton(QStringLiteral("新增"), rowsBar);
    btnDel = NewKitButton(QStringLiteral("删除"), rowsBar);
    rowsLayout->addWidget(btnAdd);
    rowsLayout->addWidget(btnDel);
    connect(btnAdd, &QPushButton::clicked, this, [this] {
        logic_.AddRow(Form());
        ShowRows();
    });
    connect(btnDel, &QPushButton::clicked, this, [this] {
        grid_->EndEdit();
        logic_.DeleteRow(RowOf(grid_->GetFocusedItem()));
        ShowRows();
    });

    auto* gridHost = new QWidget(this);
    auto* gridLayout = new QVBoxLayout(gridHost);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    grid_ = std::make_unique<TVSTGridViewer>(gridHost);
    gridLayout->addWidget(grid_->Frame());
    TVstUtils::InitVst(grid_.get(), false, false);
    const std::vector<TGQZRColumn>& columns = GQZRColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        TVSTColumn* c = grid_->Columns().Add();
        c->Caption = columns[i].Caption;
        c->FieldName = columns[i].Field;
        c->Width = columns[i].Width;
        c->Alignment = columns[i].Right ? vaRight : vaLeft;
        c->Fixed = i <= 3;
        c->Editable = columns[i].Editor != TGQZRCellEditor::None;
    }
    grid_->BuildColumns();
    grid_->SetEditable(!logic_.Declared());
    TVSTEvents& ev = grid_->Events();
    ev.OnGetText = [this](TVSTItem, TVSTItem item, int, int column, std::string& text) {
        text = logic_.Cell(RowOf(item), column);
    };
    ev.OnEditing = [this](TVSTItem item, int column, bool& allowed) { allowed = logic_.CanEdit(RowOf(item), column); };
    ev.OnNewText = [](TVSTItem, int, const std::string&) {};
    ev.OnCreateEditor = [this](TVSTItem item, int column, std::unique_ptr<TVSTEditLink>& link) {
        if (logic_.Declared() || !logic_.CanEdit(RowOf(item), column)) return;
        const TGQZRColumn& c = GQZRColumns()[size_t(column)];
        std::string items;
        for (const std::string& choice : logic_.Choices(column)) items += choice + "\r\n";
        const uint8_t kind = c.Editor == TGQZRCellEditor::List     ? TGQZRGridEditLink::kList
                             : c.Editor == TGQZRCellEditor::Search ? TGQZRGridEditLink::kSearch
                                                                   : TGQZRGridEditLink::kEdit;
        const uint8_t subKind = c.Kind == TGQZRCellKind::Amount ? 1 : 0;
        link = std::make_unique<TGQZRGridEditLink>(kind, items, c.Decimals, c.MaxLength, subKind,
                                                   [this](TVSTItem row, int col, const std::string& text, INsrItem*) {
                                                       if (!logic_.SetCell(RowOf(row), col, text)) return false;
                                                       QMetaObject::invokeMethod(this, [this] { grid_->Refresh(); },
                                                                                 Qt::QueuedConnection);
                                                       return true;
                                                   });
    };

    auto* bottom = new QWidget(this);
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(20, 8, 20, 12);
    bottomLayout->addStretch(1);
    btnPrev = NewKitButton(QStringLiteral("上一条"), bottom);
    btnNext = NewKitButton(QStringLiteral("下一条"), bottom);
    btnSave = NewKitButton(QStringLiteral("保存"), bottom, true);
    auto* btnBack = NewKitButton(QStringLiteral("返回"), bottom);
    for (QPushButton* b : {btnPrev, btnNext, btnSave, btnBack}) bottomLayout->addWidget(b);
    connect(btnSave, &QPushButton::clicked, this, [this] {
        if (logic_.Save(true, Form())) ShowRecord();
    });
    const auto step = [this](int delta) {
        setEnabled(false);
        if (logic_.Step(delta, Form())) ShowRecord();
        setEnabled(true);
    };
    connect(btnPrev, &QPushButton::clicked, this, [step] { step(-1); });
    connect(btnNext, &QPushButton::clicked, this, [step] { step(1); });
    connect(btnBack, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(rowsBar);
    layout->addWidget(gridHost, 1);
    layout->addWidget(bottom);

    const bool declared = logic_.Declared();
    for (QPushButton* b : {btnSave, btnAdd, btnDel}) b->setEnabled(!declared);
    logic_.Load();
    ShowRecord();
}

Tfrm_GQZRFBEditor::~Tfrm_GQZRFBEditor() {
    grid_.reset();
    if (preHandle_) PostViewMessage(preHandle_, kMsgDataChanged, 0, 0);
}

TGQZRHeaderForm Tfrm_GQZRFBEditor::Form() const {
    TGQZRHeaderForm f;
    f.Declarer = rbBTZQYSB->isChecked() ? 1 : 0;
    for (const auto& [prop, edit] : edits_) f.Texts[prop] = S(edit->text());
    f.GQZRSJ = dtGQZRSJ->date() == dtGQZRSJ->minimumDate() ? TDateTime(0) : DateTimeOf(dtGQZRSJ->date());
    return f;
}

void Tfrm_GQZRFBEditor::ShowHeader(const TGQZRHeaderForm& f) {
    filling_ = true;
    rbKJYWRSB->setChecked(f.Declarer == 0);
    rbBTZQYSB->setChecked(f.Declarer == 1);
    for (const auto& [prop, edit] : edits_) {
        const auto it = f.Texts.find(prop);
        edit->setText(it == f.Texts.end() ? QString() : Q(it->second));
        edit->setReadOnly(logic_.HeaderReadOnly(prop, f));
    }
    const QDate d = DateOf(f.GQZRSJ);
    dtGQZRSJ->setDate(d.isValid() ? d : dtGQZRSJ->minimumDate());
    dtGQZRSJ->setEnabled(!logic_.Declared());
    rbKJYWRSB->setEnabled(!logic_.Declared());
    rbBTZQYSB->setEnabled(!logic_.Declared());
    filling_ = false;
}

void Tfrm_GQZRFBEditor::ShowRows() {
    grid_->BeginUpdate();
    grid_->Items().clear();
    for (int r = 0; r < logic_.RowCount(); ++r) grid_->Items().push_back(logic_.Row(r).get());
    grid_->LoadData();
    grid_->EndUpdate();
}

int Tfrm_GQZRFBEditor::RowOf(TVSTItem item) const {
    for (int r = 0; r < logic_.RowCount(); ++r)
        if (static_cast<IBusinessObject*>(logic_.Row(r).get()) == item) return r;
    return -1;
}

void Tfrm_GQZRFBEditor::ShowRecord() {
    ShowHeader(logic_.ReadHeader());
    ShowRows();
    btnPrev->setEnabled(logic_.PrevEnabled());
    btnNext->setEnabled(logic_.NextEnabled());
}

void Tfrm_GQZRFBEditor::Declarer(int declarer) {
    if (filling_) return;
    TGQZRHeaderForm f = Form();
    logic_.ChooseDeclarer(declarer, f);
    ShowHeader(f);
    ShowRows();
}

void Tfrm_GQZRFBEditor::closeEvent(QCloseEvent* e) {
    if (!logic_.Save(false, Form())) {
        e->ignore();
        return;
    }
    Tfrm_CustomedViewer::closeEvent(e);
}

}  // namespace kv
