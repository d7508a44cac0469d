#include "f_FrmHdTfSxf.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_KitFont.h"
#include "f_PayTaxViewKit.h"
#include "f_PayTaxViewServices.h"
#include "f_TaxReceiptsViewManager.h"

namespace kv {

namespace {

struct TFeeColumn {
    const char* Caption;
    int Width;
    Qt::Alignment Align;
};
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter, kRight = Qt::AlignRight | Qt::AlignVCenter,
                        kCentre = Qt::AlignCenter;
const TFeeColumn kCheckColumns[] = {{"", 25, kLeft},          {"序号", 60, kCentre},          {"征收项目", 100, kLeft},
                                    {"征收品目", 180, kLeft},   {"电子税票号码", 200, kLeft},   {"实缴（退）金额", 120, kRight},
                                    {"入（退）库日期", 100, kLeft}, {"税款所属税务机关", 200, kLeft}, {"主管税务所（科）分局", 200, kLeft},
                                    {"已退付", 100, kLeft}};
const TFeeColumn kStatementColumns[] = {{"序号", 60, kCentre},      {"票证名称", 150, kLeft},     {"字别", 100, kLeft},
                                        {"起止号码", 100, kLeft},   {"期初结存数", 100, kRight},  {"本期领取数", 100, kRight},
                                        {"本期填用数", 100, kRight}, {"税种", 100, kLeft},        {"品目名称", 100, kLeft},
                                        {"金额", 120, kRight},      {"本期作废数", 100, kRight},  {"本期损失数", 100, kRight},
                                        {"本期停用上缴数", 100, kRight}, {"期末结存数", 100, kRight}};

QTableView* NewTable(QWidget* parent, QAbstractItemModel* model, const TFeeColumn* columns, int count) {
    auto* table = new QTableView(parent);
    table->setModel(model);
    table->setFont(KitFont(13));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(30);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    for (int i = 0; i < count; ++i) table->setColumnWidth(i, columns[i].Width);
    return table;
}

void Fill(QComboBox* box, const std::vector<std::string>& items, int current) {
    QSignalBlocker quiet(box);
    box->clear();
    for (const std::string& item : items) box->addItem(Q(item));
    box->setCurrentIndex(current);
    // A long choice shows whole as the hint.
    box->setToolTip(box->currentText().toLocal8Bit().size() > 20 ? box->currentText() : QString());
}

}  // namespace

// ---- the rows ----------------------------------------------------------------------------

TFeeRefundModel::TFeeRefundModel(THdTfSxfLogic& logic, bool checkList, QObject* parent)
    : QAbstractTableModel(parent), logic_(logic), checkList_(checkList) {}

int TFeeRefundModel::rowCount(const QModelIndex&) const {
    return checkList_ ? logic_.CheckCount() : logic_.StatementCount();
}
int TFeeRefundModel::columnCount(const QModelIndex&) const {
    return checkList_ ? int(std::size(kCheckColumns)) : int(std::size(kStatementColumns));
}

QVariant TFeeRefundModel::data(const QModelIndex& index, int role) const {
    const TFeeColumn& c = checkList_ ? kCheckColumns[index.column()] : kStatementColumns[index.column()];
    if (role == Qt::TextAlignmentRole) return QVariant(c.Align);
    if (checkList_ && index.column() == 0) {
        if (role == Qt::CheckStateRole && !logic_.Applied()) return logic_.Ticked(index.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role != Qt::DisplayRole) return {};
    return Q(checkList_ ? logic_.CheckText(index.row(), index.column()) : logic_.StatementText(index.row(), index.column()));
}

QVariant TFeeRefundModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return QString::fromUtf8(checkList_ ? kCheckColumns[section].Caption : kStatementColumns[section].Caption);
}

Qt::ItemFlags TFeeRefundModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (checkList_ && index.column() == 0 && !logic_.Applied()) f |= Qt::ItemIsUserCheckable;
    return f;
}

bool TFeeRefundModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!checkList_ || index.column() != 0 || role != Qt::CheckStateRole) return false;
    logic_.SetTicked(index.row(), value.toInt() == Qt::Checked);
    TicksChanged();
    return true;
}

void TFeeRefundModel::Reload() {
    beginResetModel();
    endResetModel();
}

void TFeeRefundModel::TicksChanged() {
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

// ---- the view ----------------------------------------------------------------------------

TFrm_HdTfSxf::TFrm_HdTfSxf(QWidget* parent) : Tfrm_CustomedViewer(parent) {
    QVBoxLayout* layout = NewPayViewPage(this, "TFrm_HdTfSxf");
    SetModuleCode("frmHdTfSxf");

    auto* top = new QHBoxLayout;
    btnDownLoad = NewKitButton(QStringLiteral("获取结报单"), this, true, 110);
    top->addWidget(btnDownLoad);
    top->addSpacing(20);
    top->addWidget(NewPayLabel(QStringLiteral("结报单编号"), this));
    cbbJBDBH = new QComboBox(this);
    cbbJBDBH->setFixedSize(220, 32);
    top->addWidget(cbbJBDBH);
    top->addSpacing(20);
    top->addWidget(NewPayLabel(QStringLiteral("申请状态   | "), this));
    lbl_SQZTMC = NewPayLabel(QStringLiteral("— —"), this, 14, true);
    lbl_SQZTMC->setObjectName("lbl_SQZTMC");
    btn_SQZT = NewPayLabel(QStringLiteral("ⓘ"), this, 16);
    btn_SQZT->setStyleSheet("color: #2C7BE5;");
    top->addWidget(lbl_SQZTMC);
    top->addWidget(btn_SQZT);
    top->addStretch(1);
    btnExport = NewKitButton(QStringLiteral("导出"), this, false, 88);
    top->addWidget(btnExport);
    top->addSpacing(35);
    layout->addLayout(top);

    auto* tabs = new QHBoxLayout;
    btnHDQC = NewKitButton(QStringLiteral("1 勾选单户核对清册"), this, true, 180);
    btnJBD = NewKitButton(QStringLiteral("2 确认结报单"), this, false, 180);
    tabs->addWidget(btnHDQC);
    tabs->addWidget(NewPayLabel(QStringLiteral(">>"), this));
    tabs->addWidget(btnJBD);
    tabs->addStretch(1);
    layout->addLayout(tabs);

    auto* stack = new QStackedWidget(this);
    pnlQC = new QWidget(stack);
    auto* qc = new QVBoxLayout(pnlQC);
    qc->setContentsMargins(0, 0, 0, 0);
    auto* qcBar = new QHBoxLayout;
    chkSelectAll = new QCheckBox(QStringLiteral("全选"), pnlQC);
    chkSelectAll->setFont(KitFont(13));
    lblTotal = NewPayLabel(QStringLiteral("实缴（退）金额合计    0.00元"), pnlQC, 14, true);
    qcBar->addWidget(chkSelectAll);
    qcBar->addStretch(1);
    qcBar->addWidget(lblTotal);
    qc->addLayout(qcBar);
    qc_ = new TFeeRefundModel(logic_, true, this);
    vstQC = NewTable(pnlQC, qc_, kCheckColumns, int(std::size(kCheckColumns)));
    qc->addWidget(vstQC, 1);
    lblQCCount = NewPayLabel({}, pnlQC, 13);
    qc->addWidget(lblQCCount);
    pnlJBD = new QWidget(stack);
    auto* jbd = new QVBoxLayout(pnlJBD);
    jbd->setContentsMargins(0, 0, 0, 0);
    auto* labels = new QGridLayout;
    lblPeriod = NewPayLabel(QStringLiteral("结报期限    至  "), pnlJBD);
    lblTax = NewPayLabel(QStringLiteral("税款金额  0.00元"), pnlJBD);
    lblNumber = NewPayLabel(QStringLiteral("编号    "), pnlJBD);
    lblTickets = NewPayLabel(QStringLiteral("票证数量单位  "), pnlJBD);
    labels->addWidget(lblPeriod, 0, 0);
    labels->addWidget(lblTax, 0, 1);
    labels->addWidget(lblNumber, 1, 0);
    labels->addWidget(lblTickets, 1, 1);
    jbd->addLayout(labels);
    jbd_ = new TFeeRefundModel(logic_, false, this);
    vstJBD = NewTable(pnlJBD, jbd_, kStatementColumns, int(std::size(kStatementColumns)));
    jbd->addWidget(vstJBD, 1);
    lblJBDCount = NewPayLabel({}, pnlJBD, 13);
    jbd->addWidget(lblJBDCount);
    stack->addWidget(pnlQC);
    stack->addWidget(pnlJBD);
    layout->addWidget(stack, 1);

    auto* bottom = new QHBoxLayout;
    btnPrev = NewKitButton(QStringLiteral("上一步"), this, false, 100);
    btnNext = NewKitButton(QStringLiteral("下一步"), this, true, 100);
    btnConfirm = NewKitButton(QStringLiteral("申请退库"), this, true, 100);
    btnCancel = NewKitButton(QStringLiteral("撤销申请"), this, false, 100);
    btnPrev->setObjectName("btnPrev");
    btnNext->setObjectName("btnNext");
    btnConfirm->setObjectName("btnConfirm");
    btnCancel->setObjectName("btnCancel");
    bottom->addStretch(1);
    bottom->addWidget(btnPrev);
    bottom->addSpacing(30);
    for (QPushButton* b : {btnNext, btnConfirm, btnCancel}) bottom->addWidget(b);
    bottom->addStretch(1);
    layout->addLayout(bottom);

    logic_.ConfirmApplication = [] { return ShowTFSXFConfirmInfo(); };
    logic_.ChooseExport = [](bool applied, int& kind) { return ShowExportOptionFrm(applied, kind); };
    const auto command = [this](QPushButton* button, const char* name, std::function<void()> run) {
        connect(button, &QPushButton::clicked, this, [this, name, run] { Guarded(name, [&] { run(), Refresh(); }); });
    };
    command(btnDownLoad, "btnDownLoadClick", [this] { logic_.DownLoad(true); });
    command(btnHDQC, "btnHDQCClick", [this] { logic_.ShowCheckList(); });
    command(btnPrev, "btnHDQCClick", [this] { logic_.ShowCheckList(); });
    command(btnJBD, "btnJBDClick", [this] { logic_.ShowStatement(); });
    command(btnNext, "btnJBDClick", [this] { logic_.ShowStatement(); });
    command(btnConfirm, "btnConfirmClick", [this] { logic_.Apply(); });
    command(btnCancel, "btnCancelClick", [this] { logic_.Withdraw(); });
    command(btnExport, "btnExportClick", [this] { logic_.Export(); });
    connect(cbbJBDBH, &QComboBox::textActivated, this, [this](const QString& number) {
        Guarded("cbbJBDBHSelect", [&] { logic_.SelectNumber(number.toStdString()), Refresh(); });
    });
    connect(chkSelectAll, &QCheckBox::clicked, this, [this](bool on) {
        Guarded("SelectAllClick", [&] {
            logic_.SetAllTicked(on);
            qc_->TicksChanged();
            Refresh();
        });
    });
    tmrInit.setSingleShot(true);
    tmrInit.setInterval(1000);
    connect(&tmrInit, &QTimer::timeout, this, &TFrm_HdTfSxf::tmrInitTimer);
    Refresh();
    tmrInit.start();
}

void TFrm_HdTfSxf::FireInit() {
    if (!tmrInit.isActive()) return;
    tmrInit.stop();
    tmrInitTimer();
}

void TFrm_HdTfSxf::Guarded(const char* name, const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& e) {
        LogError(std::string("[TFrm_HdTfSxf.") + name + "]" + e.what());
    }
}

void TFrm_HdTfSxf::tmrInitTimer() {
    tmrInit.stop();
    Guarded("tmrInitTimer", [this] {
        logic_.Init();
        Refresh();
    });
}

void TFrm_HdTfSxf::Refresh() {
    {
        QSignalBlocker quiet(cbbJBDBH);
        cbbJBDBH->clear();
        for (const std::string& n : logic_.Numbers()) cbbJBDBH->addItem(Q(n));
        if (cbbJBDBH->count() == 0) cbbJBDBH->addItem(QStringLiteral("— —"));
    }
    qc_->Reload();
    jbd_->Reload();
    const bool applied = logic_.Applied();
    chkSelectAll->setVisible(!applied);
    chkSelectAll->setChecked(true);
    const TFeeRefundState state = logic_.State();
    lbl_SQZTMC->setText(Q(state.Label));
    lbl_SQZTMC->setToolTip(Q(state.Tip));
    btn_SQZT->setToolTip(Q(state.Tip));
    btn_SQZT->setVisible(state.Icon);
    const TFeeRefundTotals t = logic_.Totals();
    lblPeriod->setText(Q(t.Period));
    lblTax->setText(Q(t.Tax));
    lblNumber->setText(Q(t.Number));
    lblTickets->setText(Q(t.Tickets));
    lblTotal->setText(Q(t.Total));
    lblQCCount->setText(Q("合计    记录数：" + std::to_string(logic_.CheckCount())));
    lblJBDCount->setText(Q("合计    记录数：" + std::to_string(logic_.StatementCount())));
    const bool statement = logic_.Tab() == THdTfSxfLogic::tabStatement;
    pnlQC->setVisible(!statement);
    pnlJBD->setVisible(statement);
    if (auto* stack = qobject_cast<QStackedWidget*>(pnlQC->parentWidget())) stack->setCurrentWidget(statement ? pnlJBD : pnlQC);
    btnHDQC->setStyleSheet(statement ? QString() : "background: #2C7BE5; color: white;");
    btnJBD->setStyleSheet(statement ? "background: #2C7BE5; color: white;" : QString());
    const TFeeRefundButtons b = logic_.Buttons();
    btnNext->setVisible(b.NextVisible);
    btnNext->setEnabled(b.NextEnabled);
    btnPrev->setVisible(b.PrevVisible);
    btnConfirm->setVisible(b.ConfirmVisible);
    btnConfirm->setEnabled(b.ConfirmEnabled);
    btnCancel->setVisible(b.CancelVisible);
    btnCancel->setEnabled(b.CancelEnabled);
}

void TFrm_HdTfSxf::ShowStatementStep() {
    Guarded("btnJBDClick", [this] { logic_.ShowStatement(), Refresh(); });
}

void TFrm_HdTfSxf::OpenDialogForPicture(const QString& which) {
    if (which == "apply") ShowTFSXFConfirmInfo();
    else if (int kind = 0; which == "export") ShowExportOptionFrm(logic_.Applied(), kind);
}

// ---- the application ----------------------------------------------------------------------

Tfrm_SXFTFSQ::Tfrm_SXFTFSQ(IPtr<IHdTfSxfManager> manager, QWidget* parent)
    : TKitDialog(parent), logic_(std::move(manager)) {
    setObjectName("Tfrm_SXFTFSQ");
    SetTitle(QStringLiteral("代扣代缴手续费退费申请"));
    btn_Close->hide();
    resize(760, 640);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(30, 12, 30, 8);
    layout->setSpacing(8);
    layout->addWidget(NewPayLabel(QStringLiteral("基础信息"), ClientArea(), 15, true));
    auto* basic = new QFormLayout;
    lblKJYWR = NewPayLabel(Q(logic_.AgentName), ClientArea());
    lblNSRSBH = NewPayLabel(Q(logic_.AgentCode), ClientArea());
    basic->addRow(NewPayLabel(QStringLiteral("扣缴义务人"), ClientArea()), lblKJYWR);
    basic->addRow(NewPayLabel(QStringLiteral("统一社会信用代码（纳税人识别号）"), ClientArea()), lblNSRSBH);
    layout->addLayout(basic);
    layout->addWidget(NewPayLabel(QStringLiteral("原完税情况"), ClientArea(), 15, true));
    vstPayments = new QTableWidget(logic_.PaymentCount() + 1, 4, ClientArea());
    vstPayments->setFont(KitFont(13));
    vstPayments->verticalHeader()->hide();
    vstPayments->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vstPayments->setHorizontalHeaderLabels({QStringLiteral("品目名称"), QStringLiteral("税款所属时期"),
                                            QStringLiteral("税票号码"), QStringLiteral("实缴金额")});
    const int widths[] = {240, 120, 100, 200};
    for (int c = 0; c < 4; ++c) vstPayments->setColumnWidth(c, widths[c]);
    const char* fields[] = {"zspmmc", "zsNd", "dzsphm", "sjtje"};
    for (int r = 0; r < logic_.PaymentCount(); ++r)
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(Q(FeeRefundCell(logic_.Payment(r), fields[c])));
            item->setTextAlignment(c == 3 ? Qt::AlignRight | Qt::AlignVCenter : c == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            vstPayments->setItem(r, c, item);
        }
    const int footer = logic_.PaymentCount();
    vstPayments->setItem(footer, 0, new QTableWidgetItem(QStringLiteral("合计")));
    vstPayments->item(footer, 0)->setTextAlignment(Qt::AlignCenter);
    auto* sum = new QTableWidgetItem(Q(logic_.TotalText()));
    sum->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    vstPayments->setItem(footer, 3, sum);
    vstPayments->setFixedHeight(160);
    layout->addWidget(vstPayments);
    auto* fee = new QHBoxLayout;
    fee->addWidget(NewPayLabel(QStringLiteral("申请手续费金额"), ClientArea(), 14, true));
    lblFee = NewPayLabel(Q(logic_.FeeText), ClientArea(), 16, true);
    lblFee->setStyleSheet("color: #E5511D;");
    auto* feeIcon = NewPayLabel(QStringLiteral("ⓘ"), ClientArea(), 16);
    feeIcon->setToolTip(QStringLiteral("手续费金额=实缴金额合计*2%"));
    fee->addWidget(lblFee);
    fee->addWidget(feeIcon);
    fee->addStretch(1);
    layout->addLayout(fee);
    layout->addWidget(NewPayLabel(QStringLiteral("接收手续费的银行账户"), ClientArea(), 15, true));
    auto* bank = new QFormLayout;
    for (QComboBox** box : {&cbxKHYH, &cbxYHZH, &cbxKHYHWD, &cbxPayee}) {
        *box = new QComboBox(ClientArea());
        (*box)->setFixedSize(360, 32);
    }
    bank->addRow(NewPayLabel(QStringLiteral("开户银行"), ClientArea()), cbxKHYH);
    bank->addRow(NewPayLabel(QStringLiteral("银行账号"), ClientArea()), cbxYHZH);
    bank->addRow(NewPayLabel(QStringLiteral("开户银行网点"), ClientArea()), cbxKHYHWD);
    bank->addRow(NewPayLabel(QStringLiteral("收款人名称"), ClientArea()), cbxPayee);
    layout->addLayout(bank);
    btnCancel = NewKitButton(QStringLiteral("取消"), pnl_Bottom, false, 88);
    btnCommit = NewKitButton(QStringLiteral("提交"), pnl_Bottom, true, 88);
    btnCancel->move(760 - 200, 12);
    btnCommit->move(760 - 100, 12);
    const auto guarded = [](const char* name, const std::function<void()>& run) {
        try {
            run();
        } catch (const std::exception& e) {
            LogError(std::string("[Tfrm_SXFTFSQ.") + name + "]" + e.what());
        }
    };
    connect(cbxKHYH, &QComboBox::currentIndexChanged, this,
            [this, guarded](int i) { guarded("cbxKHYHChange", [&] { logic_.ChooseBank(i), ShowCombos(); }); });
    connect(cbxYHZH, &QComboBox::currentIndexChanged, this,
            [this, guarded](int i) { guarded("cbxYHZHChange", [&] { logic_.ChooseAccount(i), ShowCombos(); }); });
    connect(cbxKHYHWD, &QComboBox::currentIndexChanged, this,
            [this, guarded](int i) { guarded("cbxKHYHWDChange", [&] { logic_.ChooseBranch(i), ShowCombos(); }); });
    connect(cbxPayee, &QComboBox::currentIndexChanged, this,
            [this, guarded](int i) { guarded("cbxPayeeChange", [&] { logic_.ChoosePayee(i), ShowCombos(); }); });
    connect(btnCommit, &QPushButton::clicked, this, [this] {
        if (logic_.Commit()) done(QDialog::Accepted);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    ShowCombos();
}

void Tfrm_SXFTFSQ::ShowCombos() {
    Fill(cbxKHYH, logic_.Banks, logic_.Bank);
    Fill(cbxYHZH, logic_.Accounts, logic_.Account);
    Fill(cbxKHYHWD, logic_.Branches, logic_.Branch);
    Fill(cbxPayee, logic_.Payees, logic_.Payee);
    btnCommit->setEnabled(logic_.CanCommit);
}

bool ShowTFSXFConfirmInfo() {
    try {
        Tfrm_SXFTFSQ dialog(PayTaxViewServices().FeeRefundManager(), PayTaxViews().AppWindow());
        return dialog.ShowModal() == QDialog::Accepted;
    } catch (const std::exception& e) {
        LogError(std::string("[ShowTFSXFConfirmInfo]") + e.what());
        return false;
    }
}

// ---- the export choice -------------------------------------------------------------------

TFrm_TFSXFExportOption::TFrm_TFSXFExportOption(bool applied, QWidget* parent) : TKitDialog(parent) {
    setObjectName("TFrm_TFSXFExportOption");
    SetTitle(QStringLiteral("导出"));
    resize(460, 300);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(40, 16, 40, 8);
    layout->setSpacing(6);
    layout->addWidget(NewPayLabel(QStringLiteral("请选择导出内容"), ClientArea(), 15, true));
    rbStatement = new QRadioButton(QStringLiteral("结报单和单户核对清册"), ClientArea());
    rbForm = new QRadioButton(QStringLiteral("代扣代缴手续费申请表"), ClientArea());
    rbStatement->setChecked(true);
    for (auto [radio, note] : {std::pair{rbStatement, "用于核对与确认手续费信息"},
                               std::pair{rbForm, "用于申请代扣代缴个人所得税手续费的办理"}}) {
        radio->setFont(KitFont(14));
        layout->addWidget(radio);
        QLabel* n = NewPayLabel(QString::fromUtf8(note), ClientArea(), 12);
        n->setStyleSheet("color: #888888;");
        n->setContentsMargins(22, 0, 0, 8);
        layout->addWidget(n);
    }
    layout->addStretch(1);
    btnCancel = NewKitButton(QStringLiteral("取消"), pnl_Bottom, false, 88);
    btnOK = NewKitButton(QStringLiteral("确认"), pnl_Bottom, true, 88);
    btnCancel->move(460 - 200, 12);
    btnOK->move(460 - 100, 12);
    connect(btnOK, &QPushButton::clicked, this, [this, applied] {
        const std::string refusal = ExportChoiceRefusal(applied, Kind());
        if (!refusal.empty()) return GetUIService()->ShowInfo(refusal);
        done(QDialog::Accepted);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

bool ShowExportOptionFrm(bool applied, int& kind) {
    TLogScope trace("ShowExportOptionFrm");
    TFrm_TFSXFExportOption dialog(applied, PayTaxViews().AppWindow());
    if (dialog.ShowModal() != QDialog::Accepted) return false;
    kind = dialog.Kind();
    return true;
}

namespace {
const bool kRegistered = (PayTaxViews().Register("ShowHdTfSxf", [] { return new TFrm_HdTfSxf; }), true);
}  // namespace

}  // namespace kv
