#include "f_FrmDonationSchedule.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_JZKCViewManager.h"
#include "f_KitFont.h"
#include "f_QtText.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"
#include "f_ViewGridKit.h"

namespace kv {
namespace {

constexpr int kWidths[] = {90, 160, 160, 130, 180, 170, 90, 90, 70, 100};

// The change message of the view that opened this one.
constexpr uint32_t kMsgDataChanged = 0x2B10;

Currency Money(const QString& text) {
    Currency c;
    return Currency::TryParse(text.trimmed().toStdString(), c) ? c : Currency();
}

}  // namespace

TFrmDonationSchedule::TFrmDonationSchedule(QWidget* caller, const std::string& params) : caller_(caller) {
    setObjectName("TFrmDonationSchedule");
    setWindowTitle(QString::fromUtf8(TDonationScheduleLogic::kCaption));
    SetModuleCode("frmJZKCMX");
    ApplyFormLook(this, clWhite);
    std::string error;
    const bool loaded = logic_.Load(params, error);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(NewViewHead(this, QString::fromUtf8(TDonationScheduleLogic::kCaption), month_));
    month_->setText(Q(GetBaseFuncs()->FormatPeriod(logic_.Month(), "yyyy年MM月")));
    TCellsModel::TCells cells;
    cells.Columns = TDonationScheduleLogic::kColumns;
    cells.Rows = [this] { return int(logic_.Rows().size()); };
    cells.Text = [this](int row, int column) { return logic_.CellText(row, column); };
    cells.Align = [](int column) { return column == 7 || column == 9 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter; };
    cells.Header = [](int section) { return QString::fromUtf8(TDonationScheduleLogic::Caption(section)); };
    model_ = new TCellsModel(cells, this);
    grid_ = NewViewGrid(this, "VSTJZKC", model_, kWidths, TDonationScheduleLogic::kColumns, this);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 0, 20, 0);
    body->addWidget(grid_, 1);
    // The line of a new donation.
    auto* editor = new QGridLayout;
    editor->setHorizontalSpacing(8);
    const auto field = [&](int row, int column, const char* caption, QWidget* input) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setFont(KitFont(12));
        editor->addWidget(label, row, column * 2);
        input->setFont(KitFont(12));
        editor->addWidget(input, row, column * 2 + 1);
    };
    person_ = new QComboBox(this);
    person_->setObjectName("cbbPerson");
    person_->addItem(QStringLiteral("－请选择－"), QString());
    if (IPtr<ITaxNsrManager> staff = GetTaxNsrManager())
        if (IPtr<INsrItems> all = staff->GetNormalNsrItems())
            for (int i = 0; i < all->GetCount(); ++i)
                if (IPtr<INsrItem> p = all->GetNsrItem(i))
                    person_->addItem(Q(p->GetXM() + " " + p->GetZZHM()), Q(p->GetNSRID()));
    item_ = new QComboBox(this);
    item_->setObjectName("cbbSDXM");
    IPtr<ISDXMCodeDict> items = GetCodeDictService()->GetSDXMCodeDict();
    for (const std::string& code : TDonationScheduleLogic::IncomeItems(logic_.ReturnKind()))
        item_->addItem(Q(items ? items->GetNameByCode(code).Text() : code), Q(code));
    ratio_ = new QComboBox(this);
    ratio_->setObjectName("cbbKCBL");
    ratio_->addItem(QStringLiteral("100%"), 2);
    ratio_->addItem(QStringLiteral("30%"), 1);
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        return e;
    };
    voucher_ = edit("edtJZPZH"), recipient_ = edit("edtSZDWMC"), number_ = edit("edtSZDWNSRSBH");
    date_ = edit("edtJZRQ"), amount_ = edit("edtJZJE"), deducted_ = edit("edtKCJE");
    date_->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    field(0, 0, "纳税人", person_);
    field(0, 1, "所得项目", item_);
    field(0, 2, "捐赠凭证号", voucher_);
    field(0, 3, "捐赠日期", date_);
    field(1, 0, "受赠单位名称", recipient_);
    field(1, 1, "受赠单位纳税人识别号", number_);
    field(1, 2, "捐赠金额", amount_);
    field(1, 3, "实际扣除金额", deducted_);
    field(2, 0, "扣除比例", ratio_);
    body->addLayout(editor);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    add_ = new QPushButton(QStringLiteral("添加"), this);
    remove_ = new QPushButton(QStringLiteral("删除"), this);
    save_ = new QPushButton(QStringLiteral("保存"), this);
    for (QPushButton* b : {add_, remove_, save_}) {
        b->setFixedSize(88, 32);
        b->setFont(KitFont(12));
        buttons->addWidget(b);
    }
    body->addLayout(buttons);
    layout->addLayout(body, 1);
    connect(add_, &QPushButton::clicked, this, &TFrmDonationSchedule::AddClicked);
    connect(save_, &QPushButton::clicked, this, &TFrmDonationSchedule::SaveClicked);
    connect(remove_, &QPushButton::clicked, this, [this] {
        const QModelIndex at = grid_->currentIndex();
        if (at.isValid() && logic_.RemoveRow(at.row())) ShowAll();
    });
    if (!loaded) GetUIService()->ShowInfo(error);
    ShowAll();
}

void TFrmDonationSchedule::AddClicked() {
    TDonationLine line;
    line.SDXM = item_->currentData().toString().toStdString();
    line.JZPZH = voucher_->text().toStdString();
    line.SZDWMC = recipient_->text().toStdString();
    line.SZDWNSRSBH = number_->text().toStdString();
    line.JZRQ = date_->text().trimmed().toStdString();
    line.JZJE = Money(amount_->text());
    line.KCJE = Money(deducted_->text());
    line.KCBL = ratio_->currentData().toInt();
    std::string error;
    if (!logic_.AddLine(person_->currentData().toString().toStdString(), line, error)) {
        GetUIService()->ShowInfo(error);
        return;
    }
    for (QLineEdit* e : {voucher_, recipient_, number_, date_, amount_, deducted_}) e->clear();
    ShowAll();
}

void TFrmDonationSchedule::SaveClicked() {
    std::string error;
    if (!logic_.Save(error)) {
        GetUIService()->ShowInfo(error);
        return;
    }
    if (caller_ && IsViewWindow(caller_)) PostViewMessage(caller_, kMsgDataChanged, 1);
    GetUIService()->ShowInfo("保存成功！");
}

void TFrmDonationSchedule::ShowAll() {
    model_->Reset();
    for (QWidget* w : std::initializer_list<QWidget*>{add_, remove_, save_, person_, item_, ratio_, voucher_, recipient_,
                                                     number_, date_, amount_, deducted_})
        w->setEnabled(logic_.CanModify());
}

namespace {

TWindowHandle ShowJZKCSchedule(QWidget* caller, const std::string& params) {
    TLogScope trace("ShowJZKCSchedule");
    try {
        return HandleOf(new TFrmDonationSchedule(caller, params));
    } catch (const std::exception& e) {
        LogError(std::string("[ShowJZKCSchedule]:") + e.what());
        return -1;
    }
}

const bool kRegistered = (RegisterJZKCEntryRoutine("ShowJZKCSchedule", &ShowJZKCSchedule), true);

}  // namespace

}  // namespace kv
