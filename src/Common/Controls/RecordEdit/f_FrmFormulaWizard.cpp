#include "f_FrmFormulaWizard.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ARUEdit.h"
#include "f_BusinessIntf.h"
#include "f_KitFont.h"
#include "f_QtText.h"

namespace kv {
namespace {

// A question with its two answers, the first checked.
QLabel* Question(QGridLayout* grid, int row, const char* name, const char* text, QRadioButton*& first,
                 const char* firstText, QRadioButton*& second, const char* secondText, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(name);
    first = new QRadioButton(QString::fromUtf8(firstText), parent);
    second = new QRadioButton(QString::fromUtf8(secondText), parent);
    first->setChecked(true);
    auto* group = new QButtonGroup(parent);
    group->addButton(first);
    group->addButton(second);
    grid->addWidget(label, row, 0, Qt::AlignRight);
    grid->addWidget(first, row, 1);
    grid->addWidget(second, row, 2);
    return label;
}

}  // namespace

TfrmFormulaWizard::TfrmFormulaWizard(int mode) : logic_(mode) {
    setObjectName("TfrmFormulaWizard");
    SetTitle(QString::fromUtf8("适用公式向导"));
    resize(620, 400);
    auto* v = new QVBoxLayout(ClientArea());
    v->setContentsMargins(24, 12, 24, 12);
    for (const char* line : {"根据相关政策法规，非居民个人和无住所居民个人的正常工资薪金所得、数月奖金以及股权",
                             "激励所得计算个人所得税时，与人员在境内的担当职务、居住天数、停留时间等有关，您可以提",
                             "供以下信息，确认适用的计算公式"}) {
        auto* l = new QLabel(QString::fromUtf8(line), ClientArea());
        l->setStyleSheet("color:#666666");
        v->addWidget(l);
    }
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(10);
    std::vector<QLabel*> labels;
    labels.push_back(Question(grid, 0, "lblYWZS", "有无住所：", rbZS_No, "无", rbZS_Yes, "有", ClientArea()));
    labels.push_back(Question(grid, 1, "lblSFSYSSXD", "是否适用税收协定：", rbSSXD_No, "否", rbSSXD_Yes, "是", ClientArea()));
    labels.push_back(Question(grid, 2, "lblSFGG", "是否高管：", rbGG_No, "否", rbGG_Yes, "是", ClientArea()));
    auto* days = new QLabel(QString::fromUtf8("累计居住天数："), ClientArea());
    days->setObjectName("lblLJJZTS");
    labels.push_back(days);
    cbbEdtJZTS = new QComboBox(ClientArea());
    cbbEdtJZTS->setObjectName("cbbEdtJZTS");
    cbbEdtJZTS->setMinimumWidth(340);
    grid->addWidget(days, 3, 0, Qt::AlignRight);
    grid->addWidget(cbbEdtJZTS, 3, 1, 1, 2);
    edtEdtSYGS = new QLineEdit(ClientArea());
    edtEdtSYGS->setObjectName("edtEdtSYGS");
    edtEdtSYGS->setReadOnly(true);
    edtEdtSYGS->setMaxLength(80);
    grid->addWidget(new QLabel(QString::fromUtf8("适用公式："), ClientArea()), 4, 0, Qt::AlignRight);
    grid->addWidget(edtEdtSYGS, 4, 1, 1, 2);
    v->addLayout(grid);
    v->addStretch(1);
    for (QLabel* l : labels) {
        l->setToolTip(Q(TFormulaWizardLogic::LabelHint(l->objectName().toStdString())));
        l->setCursor(Qt::WhatsThisCursor);
    }
    btnSave = NewKitButton(QString::fromUtf8("确定"), pnl_Bottom, true);
    btnCancel = NewKitButton(QString::fromUtf8("取消"), pnl_Bottom);
    btnSave->move(width() / 2 - 100, 14);
    btnCancel->move(width() / 2 + 12, 14);
    const auto answered = [this] {
        if (syncing_) return;
        logic_.SetDomicile(rbZS_Yes->isChecked());
        logic_.SetTreaty(rbSSXD_Yes->isChecked());
        logic_.SetExecutive(rbGG_Yes->isChecked());
        Sync();
    };
    for (QRadioButton* r : {rbZS_No, rbZS_Yes, rbSSXD_No, rbSSXD_Yes, rbGG_No, rbGG_Yes})
        connect(r, &QRadioButton::toggled, this, answered);
    connect(cbbEdtJZTS, &QComboBox::activated, this, [this](int) {
        logic_.ChooseDays(cbbEdtJZTS->currentText().toStdString());
        Sync();
    });
    connect(btnSave, &QPushButton::clicked, this, [this] {
        result_ = edtEdtSYGS->text().toStdString();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void TfrmFormulaWizard::FormShow() {
    TKitDialog::FormShow();
    logic_.Show();
    Sync();
}

void TfrmFormulaWizard::Sync() {
    syncing_ = true;
    rbZS_No->setEnabled(logic_.DomicileEnabled());
    rbZS_Yes->setEnabled(logic_.DomicileEnabled());
    for (QWidget* w : {static_cast<QWidget*>(rbSSXD_No), static_cast<QWidget*>(rbSSXD_Yes),
                       static_cast<QWidget*>(rbGG_No), static_cast<QWidget*>(rbGG_Yes),
                       static_cast<QWidget*>(cbbEdtJZTS)})
        w->setEnabled(logic_.QuestionsEnabled());
    cbbEdtJZTS->clear();
    for (const std::string& d : logic_.Days()) cbbEdtJZTS->addItem(Q(d));
    cbbEdtJZTS->setCurrentText(Q(logic_.DaysChoice()));
    edtEdtSYGS->setText(Q(logic_.Formula()));
    syncing_ = false;
}

void ShowFormulaWizard(int mode, std::string& formula) {
    TLogScope trace("ShowFormulaWizard");
    formula.clear();
    try {
        TfrmFormulaWizard dialog(mode);
        dialog.ShowModal();
        formula = dialog.Result();
    } catch (const std::exception& e) {
        LogError(std::string("[ShowFormulaWizard]") + e.what());
    }
}

}  // namespace kv
