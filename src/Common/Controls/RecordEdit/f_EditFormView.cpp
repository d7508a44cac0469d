#include "f_EditFormView.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ARUComboBox.h"
#include "ARUEdit.h"
#include "f_BaseFuncsIntf.h"
#include "f_IntelligentSearch.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_QtText.h"
#include "kvXPDateEdit.h"

namespace kv {
namespace {

// The help line "…可点击|帮助|进行…": the middle part is the link.
QString HelpText(const std::string& caption) {
    const std::vector<std::string> parts = SplitString(caption, '|');
    if (parts.size() != 3) return Q(caption);
    return Q(parts[0]) + "<a href=\"help\" style=\"color:#4285F4\">" + Q(parts[1]) + "</a>" + Q(parts[2]);
}

}  // namespace

TEditFormView::TEditFormView(QWidget* body, const std::vector<TEditPanelDef>& panels) : QObject(body) {
    auto* column = qobject_cast<QVBoxLayout*>(body->layout());
    if (!column) column = new QVBoxLayout(body);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(8);
    for (const TEditPanelDef& p : panels) {
        auto* box = new QGroupBox(Q(p.Caption), body);
        box->setObjectName(p.Name);
        box->setFont(KitFont(13, true));
        auto* grid = new QGridLayout(box);
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(6);
        int row = 0, slot = 0;
        for (const TEditFieldDef& d : p.Fields) {
            QWidget* control = MakeControl(d, box);
            control->setFont(KitFont());
            const bool wide = d.Control == TEditControl::Label || d.Control == TEditControl::Help;
            if (wide) {
                if (slot) ++row, slot = 0;
                grid->addWidget(control, row++, 0, 1, 4);
                continue;
            }
            auto* caption = new QLabel(d.Control == TEditControl::Button ? QString() : Q(d.Caption), box);
            caption->setFont(KitFont());
            caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            captions_[d.Name] = caption;
            grid->addWidget(caption, row, slot * 2);
            grid->addWidget(control, row, slot * 2 + 1);
            if (++slot == 2) ++row, slot = 0;
        }
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(3, 1);
        panels_[p.Name] = box;
        column->addWidget(box);
    }
    column->addStretch(1);
}

QWidget* TEditFormView::MakeControl(const TEditFieldDef& d, QWidget* parent) {
    QWidget* w = nullptr;
    switch (d.Control) {
        case TEditControl::Money:
        case TEditControl::Whole:
        case TEditControl::Text: {
            auto* e = new TARUEdit(parent);
            if (d.Control != TEditControl::Text) {
                e->SetInputStyle(ISNumber);
                e->SetDecimalLength(d.Control == TEditControl::Money ? 2 : 0);
            }
            if (d.Control == TEditControl::Whole) e->setMaxLength(3);
            connect(e, &QLineEdit::textEdited, this, [this, e](const QString& t) {
                if (!syncing_ && OnChanged) OnChanged(NameOf(e), t.toStdString());
            });
            w = e;
            break;
        }
        case TEditControl::Combo: {
            auto* c = new TARUComboBox(parent);
            connect(c, &QComboBox::activated, this, [this, c](int) {
                if (!syncing_ && OnChanged) OnChanged(NameOf(c), c->currentText().toStdString());
            });
            w = c;
            break;
        }
        case TEditControl::Search: {
            auto* s = new TIntelligentSearch(parent);
            static const std::map<std::string, const char*> empty = {
                {"edtGH", "请输入工号"}, {"edtXM", "请输入姓名"}, {"edtZZHM", "请输入证件号码"}};
            if (empty.count(d.Name)) s->SetDefaultText(QString::fromUtf8(empty.at(d.Name)));
            connect(s, &TIntelligentSearch::CompleteSelect, this, [this, s](void* data) {
                if (!syncing_ && OnPicked && data) OnPicked(NameOf(s), *static_cast<std::string*>(data));
            });
            s->setMinimumHeight(28);
            w = s;
            break;
        }
        case TEditControl::Date: {
            auto* date = new TkvXPTrellisDateEdit(parent);
            date->SetDateFmt("yyyy.mm.dd");
            date->SetDisplayText(QString::fromUtf8("请选择日期"));
            date->setMinimumHeight(28);
            w = date;
            break;
        }
        case TEditControl::Button: {
            auto* b = NewKitButton(Q(d.Caption), parent, false, 100);
            connect(b, &QPushButton::clicked, this, [this, b] {
                if (OnClicked) OnClicked(NameOf(b));
            });
            w = b;
            break;
        }
        case TEditControl::Help: {
            auto* l = new QLabel(HelpText(d.Caption), parent);
            l->setTextFormat(Qt::RichText);
            connect(l, &QLabel::linkActivated, this, [this, l](const QString&) {
                if (OnClicked) OnClicked(NameOf(l));
            });
            w = l;
            break;
        }
        case TEditControl::Label: {
            auto* l = new QLabel(Q(d.Caption), parent);
            l->setWordWrap(true);
            l->setStyleSheet("color:#F2BB00");
            w = l;
            break;
        }
    }
    w->setObjectName(d.Name);
    w->installEventFilter(this);
    if (auto* date = qobject_cast<TkvXPTrellisDateEdit*>(w)) date->EditControl()->installEventFilter(this);
    controls_[d.Name] = w;
    return w;
}

std::string TEditFormView::NameOf(QObject* o) const {
    for (QObject* p = o; p; p = p->parent())
        if (controls_.count(p->objectName().toStdString())) return p->objectName().toStdString();
    return {};
}

QWidget* TEditFormView::Control(const std::string& field) const {
    const auto it = controls_.find(field);
    return it == controls_.end() ? nullptr : it->second;
}

QWidget* TEditFormView::Panel(const std::string& panel) const {
    const auto it = panels_.find(panel);
    return it == panels_.end() ? nullptr : it->second;
}

void TEditFormView::Focus(const std::string& field) {
    if (QWidget* w = Control(field)) QTimer::singleShot(0, w, [w] { w->setFocus(); });
}

void TEditFormView::SetPersons(const std::string& field,
                               const std::vector<std::pair<std::string, std::string>>& items,
                               const std::vector<std::string>& nsrids) {
    auto* search = qobject_cast<TIntelligentSearch*>(Control(field));
    if (!search) return;
    auto store = std::make_shared<std::vector<std::string>>(nsrids);
    persons_[field] = store;
    search->ClearItems();
    for (size_t i = 0; i < items.size() && i < store->size(); ++i)
        search->AddItemWithKey(items[i].first, items[i].second, &(*store)[i]);
}

void TEditFormView::Sync(const TEditFormModel& model) {
    syncing_ = true;
    for (const auto& [name, box] : panels_) {
        box->setVisible(model.PanelVisible(name));
        box->setTitle(Q(model.PanelCaption(name)));
    }
    for (const auto& [name, w] : controls_) {
        const TEditField* f = model.Field(name);
        if (!f) continue;
        w->setVisible(f->Visible);
        w->setEnabled(f->Enabled);
        if (auto it = captions_.find(name); it != captions_.end()) {
            it->second->setVisible(f->Visible);
            if (f->Control != TEditControl::Button) it->second->setText(Q(f->Caption));
        }
        if (auto* e = qobject_cast<TARUEdit*>(w)) {
            if (e->text() != Q(f->Text)) e->setText(Q(f->Text));
            e->setReadOnly(f->ReadOnly || f->Greyed);
            e->setStyleSheet(f->Greyed ? "background:#F0F2F5" : "");
            e->SetCustomedHintText(Q(f->Hint));
        } else if (auto* c = qobject_cast<TARUComboBox*>(w)) {
            QStringList items;
            for (const auto& item : f->Items) items << Q(item.first);
            QStringList shown;
            for (int i = 0; i < c->count(); ++i) shown << c->itemText(i);
            if (shown != items) {
                c->clear();
                c->addItems(items);
            }
            c->setCurrentIndex(c->findText(Q(f->Text)));
            c->SetCustomedHintText(Q(f->Hint));
        } else if (auto* s = qobject_cast<TIntelligentSearch*>(w)) {
            s->SetText(Q(f->Text));
            s->SetCustomedHintText(Q(f->Hint));
        } else if (auto* date = qobject_cast<TkvXPTrellisDateEdit*>(w)) {
            TDateTime d;
            if (!f->Text.empty() && GetBaseFuncs()->StrToDate(f->Text, d)) date->SetDate(d);
            else date->SetText({});
        } else if (auto* l = qobject_cast<QLabel*>(w); l && f->Control == TEditControl::Label) {
            l->setText(Q(f->Text.empty() ? f->Caption : f->Text));
            l->setVisible(f->Visible && !(f->Text.empty() && f->Caption.empty()));
        }
    }
    syncing_ = false;
}

bool TEditFormView::eventFilter(QObject* watched, QEvent* e) {
    const std::string name = NameOf(watched);
    if (name.empty()) return QObject::eventFilter(watched, e);
    switch (e->type()) {
        case QEvent::FocusIn:
            if (OnEntered) OnEntered(name);
            break;
        case QEvent::FocusOut:
            if (OnLeft && !OnLeft(name)) Focus(name);
            break;
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            const bool typing = !k->text().isEmpty() && k->text().at(0).isPrint();
            if (typing && OnTyping && !OnTyping(name)) return true;
            if (auto* edit = qobject_cast<TARUEdit*>(watched); edit && edit->DecimalLength() == 0 &&
                                                              edit->InputStyle() == ISNumber) {
                // Whole numbers: no point, nothing pasted.
                if (k->text() == "." || k->matches(QKeySequence::Paste)) return true;
            }
            break;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, e);
}

}  // namespace kv
