#include "f_FrameDYBAHead.h"
#include "f_QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <memory>

#include "f_KitFont.h"

namespace kv {
namespace {

const char* FrameName(TDYBAFrameKind kind) {
    switch (kind) {
        case TDYBAFrameKind::FSSGS: return "Tframe_FSSGSDYNS";
        case TDYBAFrameKind::SSGS: return "Tframe_SSGSYQNS";
        case TDYBAFrameKind::JSRG: return "Tframe_JSRGDYNS";
        case TDYBAFrameKind::NDBGB: break;
    }
    return "Tframe_NDBGB";
}

QLabel* NewLabel(const QString& text, QWidget* parent, bool starred) {
    auto* label = new QLabel(starred ? QStringLiteral("<span style='color:#FF0000'>*</span>") + text : text, parent);
    label->setFont(KitFont());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

}  // namespace

Tframe_DYBAZBXXBase::Tframe_DYBAZBXXBase(TDYBAHeadBinding& binding, QWidget* parent,
                                         TKVDKDJHintMgr::THintLookup hints)
    : QWidget(parent), binding_(binding), hints_(false, std::move(hints)) {
    setObjectName(FrameName(binding.Kind()));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    for (int panel = 0; panel < 3; ++panel) {
        if (panel == 2 && !binding.BottomVisible()) continue;
        auto* box = new QWidget(this);
        box->setObjectName(panel == 0 ? "morvpnlTop" : panel == 1 ? "morvpnlMid" : "morvpnlBot");
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(0, 2, 0, 2);
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(6);
        int row = 0, cell = 0;
        if (const std::string heading = binding.PanelHeading(panel); !heading.empty()) {
            auto* title = new QLabel(Q(heading), box);
            title->setFont(KitFont(kDesignFontPixels, true));
            grid->addWidget(title, row++, 0, 1, 6);
        }
        // The check boxes' row, laid into the panel only when it has any.
        auto checks = std::make_unique<QHBoxLayout>();
        bool anyCheck = false;
        for (const TDYBAHeadControl& c : binding.Controls()) {
            if (c.Panel != panel) continue;
            const QString name = QString::fromUtf8(c.Name);
            if (c.Kind == TDYBAControl::Check) {
                auto* box2 = new QCheckBox(QString::fromUtf8(c.Caption), box);
                box2->setObjectName(name);
                box2->setFont(KitFont());
                checks->addWidget(box2);
                anyCheck = true;
                controls_[c.Name] = box2;
                connect(box2, &QCheckBox::clicked, this, [this, n = std::string(c.Name)](bool on) {
                    if (showing_) return;
                    binding_.Click(n, on);
                    ShowBinding();
                });
                continue;
            }
            QWidget* input = nullptr;
            if (c.Kind == TDYBAControl::Combo) {
                auto* combo = new QComboBox(box);
                for (const std::string& item : binding.ComboItems(c.Name)) combo->addItem(Q(item));
                connect(combo, qOverload<int>(&QComboBox::activated), this,
                        [this, n = std::string(c.Name)](int i) { binding_.SetComboIndex(n, i); });
                input = combo;
            } else {
                auto* edit = new QLineEdit(box);
                if (c.MaxLength > 0) edit->setMaxLength(c.MaxLength);
                if (c.Decimals >= 0) edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (c.Decimals == 0) edit->setValidator(new QIntValidator(0, 999999999, edit));
                if (c.Filtered) edit->installEventFilter(this);
                connect(edit, &QLineEdit::textEdited, this,
                        [this, n = std::string(c.Name)](const QString& t) { binding_.SetText(n, t.toStdString()); });
                input = edit;
            }
            input->setObjectName(name);
            input->setFont(KitFont());
            input->setMinimumWidth(170);
            input->setFixedHeight(28);
            controls_[c.Name] = input;
            const int r = row + cell / 3, col = (cell % 3) * 2;
            grid->addWidget(NewLabel(QString::fromUtf8(c.Caption), box, c.Starred), r, col);
            grid->addWidget(input, r, col + 1);
            ++cell;
        }
        if (anyCheck) {
            const int r = row + (cell + 2) / 3;
            // The listed and annual frames' heading names the boxes already.
            if (binding.PanelHeading(panel) != "股权激励方式：")
                grid->addWidget(NewLabel(QStringLiteral("股权激励方式："), box, true), r, 0);
            checks->addStretch();
            grid->addLayout(checks.release(), r, 1, 1, 5);
        }
        outer->addWidget(box);
    }
    outer->addStretch();
    ShowBinding();
}

void Tframe_DYBAZBXXBase::ShowBinding() {
    showing_ = true;
    for (const TDYBAHeadControl& c : binding_.Controls()) {
        QWidget* w = controls_[c.Name];
        if (!w) continue;
        w->setEnabled(binding_.Enabled(c.Name));
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (e->text() != Q(binding_.Text(c.Name))) e->setText(Q(binding_.Text(c.Name)));
        } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
            b->setChecked(binding_.Checked(c.Name));
        } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            cb->setCurrentIndex(binding_.ComboIndex(c.Name));
        }
    }
    showing_ = false;
    if (!binding_.HintKey().empty() && binding_.HintKey() != hints_.SourceKey())
        hints_.ExchangeForm(binding_.HintKey(), this, true);
}

QLineEdit* Tframe_DYBAZBXXBase::FindEditByProp(const std::string& prop) const {
    auto it = controls_.find(binding_.FindEditByProp(prop));
    return it == controls_.end() ? nullptr : qobject_cast<QLineEdit*>(it->second);
}

bool Tframe_DYBAZBXXBase::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        const QString text = key->text();
        if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Copy)) return false;
        if (!text.isEmpty() && !DYBAKeyPasses(text.at(0).unicode())) return true;
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace kv
