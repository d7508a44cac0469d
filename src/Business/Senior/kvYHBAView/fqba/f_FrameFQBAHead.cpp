#include "f_FrameFQBAHead.h"
#include "f_QtText.h"

#include <QButtonGroup>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

#include "f_KitFont.h"

namespace kv {
namespace {

QLabel* NewLabel(const QString& text, QWidget* parent, bool starred = false) {
    auto* label = new QLabel(starred ? QStringLiteral("<span style='color:#FF0000'>*</span>") + text : text, parent);
    label->setFont(KitFont());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit* NewEdit(QWidget* parent, const std::string& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(Q("edt" + name));
    e->setFont(KitFont());
    e->setMinimumWidth(180);
    e->setFixedHeight(30);
    return e;
}

}  // namespace

Tframe_FQBAHead::Tframe_FQBAHead(TFQBAHeadBinding& binding, QWidget* parent) : QWidget(parent), binding_(binding) {
    setObjectName(binding.Kind() == kFQBA_GPQQ ? "Tframe_FQBAGPQQ"
                  : binding.Kind() == kFQBA_GQJL ? "Tframe_FQBAGQJL"
                                                 : "Tframe_FQBAZZGB");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    auto* title = new QLabel(QStringLiteral("扣缴单位基本情况"), this);
    title->setFont(KitFont(16, true));
    title->setStyleSheet("color: #9B9B9B;");
    grid->addWidget(title, 0, 0, 1, 6);
    QLineEdit* company = NewEdit(this, "Company");
    QLineEdit* number = NewEdit(this, "DeclareNUM");
    for (QLineEdit* e : {company, number}) {
        e->setReadOnly(true);
        e->setEnabled(false);
        e->setStyleSheet("background: #F0F2F5;");
    }
    company->setText(Q(binding.Company()));
    number->setText(Q(binding.DeclareNumber()));
    grid->addWidget(NewLabel(QStringLiteral("扣缴单位名称："), this), 1, 0);
    grid->addWidget(company, 1, 1);
    grid->addWidget(NewLabel(QStringLiteral("纳税人识别号："), this), 1, 2);
    grid->addWidget(number, 1, 3);
    int cell = 3;  // after the row of the two display edits
    for (const TFQBAHeadField& f : FQBAHeadFields(binding.Kind())) {
        QLineEdit* edit = NewEdit(this, f.Prop);
        if (f.MaxLength > 0) edit->setMaxLength(f.MaxLength);
        if (f.Decimals >= 0) {
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            edit->setValidator(new QDoubleValidator(0, 1e15, f.Decimals, edit));
        }
        if (f.Filter != TFQBAKeyFilter::None) {
            filters_[edit] = f.Filter;
            edit->installEventFilter(this);
        }
        edits_[f.Prop] = edit;
        connect(edit, &QLineEdit::textChanged, this, [this, prop = std::string(f.Prop)](const QString& t) {
            if (!showing_) binding_.SetText(prop, t.toStdString());
        });
        if (std::string(f.Prop) == "GQJGQDFFXX") continue;  // placed beside the radio buttons
        const int row = 1 + cell / 3, col = (cell % 3) * 2;
        grid->addWidget(NewLabel(Q(f.Label), this, f.Starred), row, col);
        grid->addWidget(edit, row, col + 1);
        ++cell;
    }
    const auto& radios = FQBAHeadRadios(binding.Kind());
    if (!radios.empty()) {
        const int row = 2 + cell / 3;
        grid->addWidget(NewLabel(binding.Kind() == kFQBA_GPQQ ? QStringLiteral("分期缴税类别：")
                                                              : QStringLiteral("股权价格确定方法："),
                                 this, true),
                        row, 0);
        auto* box = new QWidget(this);
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        auto* group = new QButtonGroup(this);
        for (const TFQBAHeadRadio& r : radios) {
            auto* button = new QRadioButton(Q(r.Caption), box);
            button->setObjectName(r.Name);
            button->setFont(KitFont());
            button->setVisible(r.Visible);
            group->addButton(button, r.Tag);
            line->addWidget(button);
            radios_[r.Tag] = button;
        }
        if (QLineEdit* basis = FindEditByProp("GQJGQDFFXX")) {
            basis->setParent(box);
            line->addWidget(basis);
        }
        line->addStretch();
        grid->addWidget(box, row, 1, 1, 5);
        connect(group, &QButtonGroup::idClicked, this, [this](int tag) {
            binding_.SetRadio(tag);
            ShowBinding();
        });
    }
    ShowBinding();
}

void Tframe_FQBAHead::ShowBinding() {
    showing_ = true;
    for (const auto& [prop, edit] : edits_) {
        if (edit->text().toStdString() != binding_.Text(prop)) edit->setText(Q(binding_.Text(prop)));
        edit->setReadOnly(binding_.ReadOnly());
    }
    for (const auto& [tag, button] : radios_) {
        button->setChecked(binding_.Radio() == tag);
        button->setEnabled(!binding_.ReadOnly());
    }
    if (QLineEdit* basis = FindEditByProp("GQJGQDFFXX")) basis->setVisible(binding_.BasisVisible());
    showing_ = false;
}

QLineEdit* Tframe_FQBAHead::FindEditByProp(const std::string& prop) const {
    auto it = edits_.find(prop);
    return it == edits_.end() ? nullptr : it->second;
}

bool Tframe_FQBAHead::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, e);
    auto it = filters_.find(watched);
    auto* key = static_cast<QKeyEvent*>(e);
    if (it == filters_.end() || key->text().isEmpty()) return false;
    return !FQBAKeyPasses(it->second, key->text().toUcs4().value(0));
}

}  // namespace kv
