#include "f_FrmAddSFZYCRYView.h"

#include <QApplication>
#include <QScreen>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_DialogInputs.h"
#include "f_KitFont.h"
#include "f_frmSelectNsrInfo.h"
#include "f_QtText.h"

namespace kv {
namespace {

QLabel* NewLabel(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(KitFont());
    return l;
}

// A text the clerk reads but does not type: shaded like a locked input.
void ShowOnly(QLineEdit* edit) {
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setStyleSheet("QLineEdit { background: #f5f5f5; color: #666666; border: 1px solid #dcdcdc; padding-left: 2px; }");
}

}  // namespace

TfrmAddSFZYCRYView::TfrmAddSFZYCRYView(IPtr<ITaxNsrManager> manager, QWidget* parent)
    : TKitDialog(parent), logic_(std::move(manager)) {
    setObjectName("TfrmAddSFZYCRYView");
    SetTitle(QStringLiteral("特殊情形处理"));
    resize(640, logic_.Height());
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(12, 8, 12, 8);
    pgControl = new QTabWidget(ClientArea());
    pgControl->setFont(KitFont());
    // The dialog's height follows the page and step, not the tallest page.
    pgControl->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    pnl_Bottom->hide();
    layout->addWidget(pgControl);
    auto* add = new QWidget;
    BuildAddPage(add);
    pgControl->addTab(add, QStringLiteral("人员添加"));
    for (const char* caption : {"信息更新", "删除重复人员"}) pgControl->addTab(new QWidget, QString::fromUtf8(caption));
    lblUpdateNote = NewLabel(QStringLiteral("人员当前身份信息不正确或有多个身份信息，可以通过该功能，更新人员信息和并档信息"),
                             pgControl->widget(1));
    lblDeleteNote = NewLabel(QStringLiteral("重复采集了身份证件信息的人员，通过该功能可删除重复的错误身份信息，删除后，"
                                            "本地申报信息将自动归集到正确的身份信息下。"),
                             pgControl->widget(2));
    for (QLabel* note : {lblUpdateNote, lblDeleteNote}) {
        note->setWordWrap(true);
        note->setStyleSheet("color: #666666;");
        note->setGeometry(30, 14, 570, 48);
    }
    BuildInfoPanel();
    connect(pgControl, &QTabWidget::currentChanged, this, &TfrmAddSFZYCRYView::pgControlChange);
    // The form shows case 1 first.
    logic_.SetCase(1);
    ShowInputs();
}

QWidget* TfrmAddSFZYCRYView::Row(QWidget* panel, int row, const char* caption, QWidget* input, bool marked) {
    auto* grid = static_cast<QGridLayout*>(panel->layout());
    auto* mark = NewLabel(QStringLiteral("*"), panel);
    mark->setStyleSheet("color: #FF0000;");
    mark->setFixedWidth(10);
    mark->setVisible(marked);
    auto* label = NewLabel(QString::fromUtf8(caption), panel);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    input->setFixedHeight(30);
    input->setFont(KitFont());
    grid->addWidget(mark, row, 0);
    grid->addWidget(label, row, 1);
    grid->addWidget(input, row, 2);
    marks_[input] = mark;
    return input;
}

void TfrmAddSFZYCRYView::BuildAddPage(QWidget* page) {
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(20, 10, 20, 10);
    v->setSpacing(2);
    auto* caption = NewLabel(QStringLiteral("本功能对符合下面条件的人员进行处理："), page);
    v->addWidget(caption);
    rbSFZ = new QRadioButton(QStringLiteral("居民身份证号码不符合一般赋码规则"), page);
    rbNSRSBH = new QRadioButton(QStringLiteral("除居民身份证以外已从税务机关取得纳税人识别号的人员"), page);
    for (QRadioButton* rb : {rbSFZ, rbNSRSBH}) {
        rb->setFont(KitFont());
        v->addWidget(rb);
    }
    const auto panel = [&](QWidget*& p) {
        p = new QWidget(page);
        auto* g = new QGridLayout(p);
        g->setContentsMargins(0, 4, 0, 4);
        g->setHorizontalSpacing(6);
        g->setColumnMinimumWidth(1, 150);
        g->setColumnStretch(2, 1);
        v->addWidget(p);
    };
    panel(pnlNSRSBH);
    edtEdtNSRSBH = static_cast<QLineEdit*>(Row(pnlNSRSBH, 0, "纳税人识别号:", new QLineEdit));
    panel(pnlRYXM);
    edtXM = static_cast<QLineEdit*>(Row(pnlRYXM, 0, "姓名:", new QLineEdit));
    panel(pnlZJXX);
    edtZZLX = static_cast<QLineEdit*>(Row(pnlZJXX, 0, "证件类型:", new QLineEdit));
    ShowOnly(edtZZLX);
    edtZZLX->setText(Q(logic_.ResidentCardName()));
    edtSFZ = static_cast<QLineEdit*>(Row(pnlZJXX, 1, "证件号码:", new QLineEdit));
    panel(pnlGJ);
    cbbEdtGJ = static_cast<TIntelligentSearch*>(Row(pnlGJ, 0, "国籍(地区):", NewDialogSearch(pnlGJ, QStringLiteral("－请选择－"))));
    panel(pnlSGXX);
    cbbEdtSFGY = static_cast<QComboBox*>(Row(pnlSGXX, 0, "任职受雇从业类型:", new QComboBox));
    edtLXDH = static_cast<QLineEdit*>(Row(pnlSGXX, 1, "手机号码:", new QLineEdit));
    dtpEdtRZSGRQ = static_cast<TkvXPTrellisDateEdit*>(Row(pnlSGXX, 2, "任职受雇从业日期:", NewDialogDateEdit(pnlSGXX)));
    panel(pnlSSSYSel);
    edtEdtSSSY = static_cast<QLineEdit*>(Row(pnlSSSYSel, 0, "涉税事由:", new QLineEdit));
    edtEdtSSSY->setReadOnly(true);
    edtEdtSSSY->setPlaceholderText(QStringLiteral("－请选择－"));
    panel(pnlOther);
    cbbEdtXB = static_cast<QComboBox*>(Row(pnlOther, 0, "性别:", new QComboBox));
    dtpEdtCSNY = static_cast<TkvXPTrellisDateEdit*>(Row(pnlOther, 1, "出生日期:", NewDialogDateEdit(pnlOther)));
    cbbEdtCSD = static_cast<TIntelligentSearch*>(
        Row(pnlOther, 2, "出生国家(地区):", NewDialogSearch(pnlOther, QStringLiteral("－请选择－"))));
    dtpEdtSCRJSJ = static_cast<TkvXPTrellisDateEdit*>(Row(pnlOther, 3, "首次入境时间:", NewDialogDateEdit(pnlOther)));
    dtpEdtYJLJSJ = static_cast<TkvXPTrellisDateEdit*>(Row(pnlOther, 4, "预计离境时间:", NewDialogDateEdit(pnlOther)));
    v->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnStep = NewKitButton(QStringLiteral("下一步"), page, true);
    btnSave = NewKitButton(QStringLiteral("保存"), page, true);
    btnCancel1 = NewKitButton(QStringLiteral("取消"), page);
    for (QPushButton* b : {btnStep, btnSave, btnCancel1}) buttons->addWidget(b);
    v->addLayout(buttons);

    for (const std::string& t : logic_.EmploymentTypes()) cbbEdtSFGY->addItem(Q(t));
    for (const std::string& t : logic_.Sexes()) cbbEdtXB->addItem(Q(t));
    for (TIntelligentSearch* box : {cbbEdtGJ, cbbEdtCSD})
        for (const std::string& c : logic_.Countries()) box->AddItemWithKey(c, "", nullptr);
    // The tax reasons: a check list under the edit, closed by its button.
    pnlSSSY = new QWidget(this);
    pnlSSSY->setObjectName("pnlSSSY");
    pnlSSSY->setAutoFillBackground(true);
    pnlSSSY->setStyleSheet("#pnlSSSY { background: white; border: 1px solid #E8E4E3; }");
    auto* sv = new QVBoxLayout(pnlSSSY);
    VSTSSSY = new QListWidget(pnlSSSY);
    VSTSSSY->setFont(KitFont());
    for (const std::string& r : logic_.TaxReasons()) {
        auto* item = new QListWidgetItem(Q(r), VSTSSSY);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setSizeHint(QSize(0, 25));
    }
    btnCloseVst = NewKitButton(QStringLiteral("关闭"), pnlSSSY, false, 72);
    sv->addWidget(VSTSSSY);
    sv->addWidget(btnCloseVst, 0, Qt::AlignRight);
    pnlSSSY->hide();

    connect(rbSFZ, &QRadioButton::clicked, this, [this] { TakeInputs(), logic_.SetCase(1), ShowInputs(); });
    connect(rbNSRSBH, &QRadioButton::clicked, this, [this] { TakeInputs(), logic_.SetCase(2), ShowInputs(); });
    connect(cbbEdtSFGY, &QComboBox::currentTextChanged, this, [this] {
        if (!showing_) TakeInputs(), logic_.SetMarksByKind(), ShowInputs();
    });
    connect(cbbEdtGJ, &TIntelligentSearch::CompleteSelect, this, [this] {
        TakeInputs(), logic_.SetMarksByKind(), ShowInputs();
    });
    connect(edtSFZ, &QLineEdit::editingFinished, this, [this] {
        TakeInputs();
        logic_.SfzExit();
    });
    edtEdtSSSY->installEventFilter(this);
    connect(VSTSSSY, &QListWidget::itemChanged, this, [this] {
        QStringList ticked;
        for (int i = 0; i < VSTSSSY->count(); ++i)
            if (VSTSSSY->item(i)->checkState() == Qt::Checked) ticked << VSTSSSY->item(i)->text();
        edtEdtSSSY->setText(ticked.join(","));
    });
    connect(btnCloseVst, &QPushButton::clicked, this, &TfrmAddSFZYCRYView::CloseTaxReasons);
    connect(btnStep, &QPushButton::clicked, this, &TfrmAddSFZYCRYView::btnStepClick);
    connect(btnSave, &QPushButton::clicked, this, &TfrmAddSFZYCRYView::btnSaveClick);
    connect(btnCancel1, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmAddSFZYCRYView::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::ApplicationDeactivate && !pnlSSSY->isHidden()) CloseTaxReasons();
    if (e->type() == QEvent::MouseButtonPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (watched == edtEdtSSSY && edtEdtSSSY->isEnabled()) {
            edtEdtSSSYClick();
        } else if (!pnlSSSY->isHidden() && w && w != pnlSSSY && !pnlSSSY->isAncestorOf(w)) {
            // A click anywhere else closes the tax reasons.
            CloseTaxReasons();
        }
    }
    return TKitDialog::eventFilter(watched, e);
}

void TfrmAddSFZYCRYView::CloseTaxReasons() {
    pnlSSSY->hide();
    qApp->removeEventFilter(this);
}

void TfrmAddSFZYCRYView::edtEdtSSSYClick() {
    const QPoint at = edtEdtSSSY->mapTo(this, QPoint(0, 0));
    const int height = 220;
    // Above the edit: the panel would otherwise cover the next inputs.
    pnlSSSY->setGeometry(at.x(), std::max(0, at.y() - height), edtEdtSSSY->width(), height);
    pnlSSSY->show();
    pnlSSSY->raise();
    qApp->installEventFilter(this);
}

void TfrmAddSFZYCRYView::BuildInfoPanel() {
    pnlNsrInfo = new QWidget(pgControl->widget(1));
    auto* g = new QGridLayout(pnlNsrInfo);
    g->setContentsMargins(0, 0, 0, 0);
    g->setColumnMinimumWidth(1, 90);
    edtEdtXM = static_cast<TIntelligentSearch*>(Row(pnlNsrInfo, 0, "姓名:", NewDialogSearch(pnlNsrInfo, QStringLiteral("请输入姓名")), false));
    edtEdtZZLX = static_cast<QLineEdit*>(Row(pnlNsrInfo, 1, "证件类型:", new QLineEdit, false));
    ShowOnly(edtEdtZZLX);
    edtEdtZZHM = static_cast<TIntelligentSearch*>(
        Row(pnlNsrInfo, 2, "证件号码:", NewDialogSearch(pnlNsrInfo, QStringLiteral("请输入证件号码")), false));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnUpdate = NewKitButton(QStringLiteral("查询"), pnlNsrInfo, true);
    btnCancel2 = NewKitButton(QStringLiteral("取消"), pnlNsrInfo);
    buttons->addWidget(btnUpdate);
    buttons->addWidget(btnCancel2);
    g->addLayout(buttons, 3, 0, 1, 3);
    pnlNsrInfo->setFixedSize(400, 170);
    for (TIntelligentSearch* box : {edtEdtXM, edtEdtZZHM})
        connect(box, &TIntelligentSearch::CompleteSelect, this, &TfrmAddSFZYCRYView::ChooseSearched);
    connect(btnUpdate, &QPushButton::clicked, this, &TfrmAddSFZYCRYView::btnUpdateClick);
    connect(btnCancel2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmAddSFZYCRYView::pgControlChange(int page) {
    TakeInputs();
    logic_.ShowPage(page);
    if (page != TSFZYCRYLogic::pgAdd) {
        pnlNsrInfo->setParent(pgControl->widget(page));
        pnlNsrInfo->move(120, page == TSFZYCRYLogic::pgUpdate ? 60 : 80);
        pnlNsrInfo->show();
        btnUpdate->setText(page == TSFZYCRYLogic::pgUpdate ? QStringLiteral("查询") : QStringLiteral("确定"));
        FillSearchBoxes();
    }
    ShowInputs();
}

void TfrmAddSFZYCRYView::FillSearchBoxes() {
    edtEdtXM->ClearItems(), edtEdtZZHM->ClearItems();
    for (const TNsrChoice& c : logic_.NameChoices()) edtEdtXM->AddItemWithKey(c.Text, c.Key, c.Item.get());
    for (const TNsrChoice& c : logic_.NumberChoices()) edtEdtZZHM->AddItemWithKey(c.Text, c.Key, c.Item.get());
}

void TfrmAddSFZYCRYView::ChooseSearched(void* data) {
    logic_.ChoosePerson(static_cast<INsrItem*>(data));
    ShowInputs();
}

void TfrmAddSFZYCRYView::ShowMarks() {
    const TSFZYCRYMarks& m = logic_.Marks();
    Mark(dtpEdtRZSGRQ)->setVisible(m.RZSGRQ);
    Mark(edtLXDH)->setVisible(m.LXDH);
    Mark(cbbEdtCSD)->setVisible(m.CSD);
    Mark(dtpEdtSCRJSJ)->setVisible(m.SCRJSJ);
    Mark(dtpEdtYJLJSJ)->setVisible(m.YJLJSJ);
    Mark(edtEdtSSSY)->setVisible(m.SSSY);
    cbbEdtCSD->setEnabled(m.CSDEnabled);
    dtpEdtSCRJSJ->setEnabled(m.EntryDatesEnabled);
    dtpEdtYJLJSJ->setEnabled(m.EntryDatesEnabled);
}

void TfrmAddSFZYCRYView::ShowInputs() {
    showing_ = true;
    const TSFZYCRYInputs& in = logic_.In;
    QSignalBlocker quiet1(rbSFZ), quiet2(rbNSRSBH);
    (logic_.Case() == 1 ? rbSFZ : rbNSRSBH)->setChecked(true);
    pnlNSRSBH->setVisible(logic_.ShowsNSRSBH());
    pnlZJXX->setVisible(logic_.ShowsZJXX());
    pnlGJ->setVisible(logic_.ShowsGJ());
    pnlSSSYSel->setVisible(logic_.ShowsSSSY());
    pnlOther->setVisible(logic_.ShowsOther());
    edtEdtNSRSBH->setText(Q(in.NSRSBH));
    edtXM->setText(Q(in.XM));
    edtSFZ->setText(Q(in.ZZHM));
    cbbEdtGJ->SetText(Q(in.GJ));
    cbbEdtSFGY->setCurrentText(Q(in.SFGY));
    edtLXDH->setText(Q(in.LXDH));
    ShowDialogDate(dtpEdtRZSGRQ, in.RZSGRQ);
    edtEdtSSSY->setText(Q(in.SSSY));
    cbbEdtXB->setCurrentText(Q(in.XB));
    ShowDialogDate(dtpEdtCSNY, in.CSNY);
    cbbEdtCSD->SetText(Q(in.CSD));
    ShowDialogDate(dtpEdtSCRJSJ, in.SCRJSJ);
    ShowDialogDate(dtpEdtYJLJSJ, in.YJLJSJ);
    const bool first = logic_.FirstInputsEnabled();
    for (QWidget* w : std::initializer_list<QWidget*>{edtEdtNSRSBH, edtXM, cbbEdtSFGY, edtLXDH, dtpEdtRZSGRQ, cbbEdtGJ,
                                                      edtEdtSSSY})
        w->setEnabled(first);
    const bool step = logic_.Case() == 2;
    btnStep->setVisible(step);
    btnStep->setText(logic_.Step() == 2 ? QStringLiteral("上一步") : QStringLiteral("下一步"));
    btnSave->setVisible(!step || logic_.Step() == 2);
    btnCancel1->setVisible(!step || logic_.Step() != 2);
    ShowMarks();
    edtEdtXM->SetText(Q(logic_.SearchName));
    edtEdtZZHM->SetText(Q(logic_.SearchNumber));
    edtEdtZZLX->setText(Q(logic_.SearchType));
    btnUpdate->setEnabled(logic_.UpdateEnabled());
    resize(width(), logic_.Height());
    showing_ = false;
}

void TfrmAddSFZYCRYView::TakeInputs() {
    TSFZYCRYInputs& in = logic_.In;
    in.NSRSBH = S(edtEdtNSRSBH->text());
    in.XM = S(edtXM->text());
    in.ZZHM = S(edtSFZ->text());
    in.GJ = DialogSearchText(cbbEdtGJ);
    in.SFGY = S(cbbEdtSFGY->currentText());
    in.LXDH = S(edtLXDH->text());
    in.RZSGRQ = DialogDate(dtpEdtRZSGRQ);
    in.SSSY = S(edtEdtSSSY->text());
    in.XB = S(cbbEdtXB->currentText());
    in.CSNY = DialogDate(dtpEdtCSNY);
    in.CSD = DialogSearchText(cbbEdtCSD);
    in.SCRJSJ = DialogDate(dtpEdtSCRJSJ);
    in.YJLJSJ = DialogDate(dtpEdtYJLJSJ);
    logic_.SearchName = DialogSearchText(edtEdtXM);
    logic_.SearchNumber = DialogSearchText(edtEdtZZHM);
}

void TfrmAddSFZYCRYView::btnStepClick() {
    btnStep->setEnabled(false);
    TakeInputs();
    const bool second = logic_.Step() == 1 ? logic_.NextStep() : (logic_.PriorStep(), false);
    ShowInputs();
    // The second step is tall: it stands in the middle of the screen.
    if (second && screen()) move(x(), screen()->availableGeometry().center().y() - height() / 2);
    btnStep->setEnabled(true);
}

void TfrmAddSFZYCRYView::btnSaveClick() {
    btnSave->setEnabled(false);
    TakeInputs();
    logic_.Save();
    ShowInputs();
    btnSave->setEnabled(true);
}

void TfrmAddSFZYCRYView::btnUpdateClick() {
    TakeInputs();
    // A deletion changes the persons offered; a refusal keeps the choice.
    if (logic_.Update() && logic_.Page() == TSFZYCRYLogic::pgDelete) FillSearchBoxes();
    ShowInputs();
}

bool ShowAddSFZYCRYView(QWidget* owner, ITaxNsrManager* manager) {
    TLogScope trace("ShowAddSFZYCRYView");
    try {
        TfrmAddSFZYCRYView dialog(IPtr<ITaxNsrManager>(manager), owner);
        dialog.Logic().SelectNsrInfo = [](INsrItems* items) {
            IPtr<INsrItem> chosen;
            SelectNsrInfo(items, chosen);
            return chosen;
        };
        dialog.ShowModal();
        return dialog.Logic().Saved();
    } catch (const std::exception& e) {
        LogError(std::string("[ShowAddSFZYCRYView]") + e.what());
        return false;
    }
}

}  // namespace kv
