#include "f_FrmDYBADetailEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "f_KitFont.h"
#include "f_QtText.h"
#include "kvXPDateEdit.h"

namespace kv {
namespace {

QLabel* NewLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(KitFont());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit* NewEdit(QWidget* parent, const char* name, bool readOnly = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFont(KitFont());
    e->setFixedHeight(28);
    e->setMinimumWidth(160);
    if (readOnly) e->setReadOnly(true), e->setEnabled(false);
    return e;
}

}  // namespace

Tfrm_DYBADetailEdit::Tfrm_DYBADetailEdit(std::unique_ptr<TDYBADetailEditLogic> logic, QWidget* parent,
                                         TKVDKDJHintMgr::THintLookup hints)
    : TKitDialog(parent), logic_(std::move(logic)), hints_(true, std::move(hints)) {
    setObjectName("Tfrm_DYBADetailEdit");
    SetTitle(Q(logic_->Title()));
    QWidget* client = ClientArea();
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(24, 12, 24, 12);
    BuildPerson(client);
    BuildPanels(client);
    btnSave = NewKitButton(QStringLiteral("保存"), pnl_Bottom, true);
    btnCancel = NewKitButton(QStringLiteral("关闭"), pnl_Bottom);
    auto* bottom = new QHBoxLayout(pnl_Bottom);
    bottom->addStretch();
    bottom->addWidget(btnSave);
    bottom->addWidget(btnCancel);
    btnSave->setEnabled(logic_->SaveEnabled());
    connect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        if (logic_->Close()) logic_->Saved() ? accept() : reject();
    });
    logic_->OnFocus = [this](const std::string& control) {
        auto it = inputs_.find(control);
        if (it != inputs_.end()) it->second->setFocus();
    };
    ShowPerson();
    ShowInputs(nullptr);
    hints_.ExchangeForm(logic_->BALB(), this, true);
    resize(860, 620);
}

void Tfrm_DYBADetailEdit::BuildPerson(QWidget* parent) {
    auto* box = new QGroupBox(QStringLiteral("基本信息"), parent);
    box->setObjectName("pnlNSRInfo");
    box->setFont(KitFont(kDesignFontPixels, true));
    auto* grid = new QGridLayout(box);
    edtEdtGH = NewEdit(box, "edtEdtGH");
    edtEdtXM = NewEdit(box, "edtEdtXM");
    edtEdtZZLX = NewEdit(box, "edtEdtZZLX", true);
    edtEdtZZHM = NewEdit(box, "edtEdtZZHM");
    dtpEdtQSRQ = NewEdit(box, "dtpEdtQSRQ", true);
    dtpEdtZZRQ = NewEdit(box, "dtpEdtZZRQ", true);
    const std::pair<const char*, QLineEdit*> cells[] = {{"工号：", edtEdtGH},       {"姓名：", edtEdtXM},
                                                        {"证件类型：", edtEdtZZLX}, {"证件号码：", edtEdtZZHM},
                                                        {"所得期间起：", dtpEdtQSRQ}, {"所得期间止：", dtpEdtZZRQ}};
    for (size_t i = 0; i < std::size(cells); ++i) {
        grid->addWidget(NewLabel(QString::fromUtf8(cells[i].first), box), int(i / 3), int(i % 3) * 2);
        grid->addWidget(cells[i].second, int(i / 3), int(i % 3) * 2 + 1);
    }
    lstNsr = new QListWidget(box);
    lstNsr->setObjectName("lstNsr");
    lstNsr->setFont(KitFont());
    lstNsr->setFixedHeight(120);
    lstNsr->hide();
    grid->addWidget(lstNsr, 2, 1, 1, 5);
    parent->layout()->addWidget(box);
    for (int f = sfGH; f <= sfZZHM; ++f) {
        QLineEdit* e = Field(f);
        e->setEnabled(logic_->SearchEnabled());
        e->installEventFilter(this);
        connect(e, &QLineEdit::textEdited, this, [this, f](const QString& t) {
            logic_->FieldChanged(f, t.toStdString());
            ShowList();
        });
    }
    connect(lstNsr, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        logic_->TakeEntry(lstNsr->row(item));
        ShowPerson();
        ShowInputs(nullptr);
        ShowList();
    });
}

void Tfrm_DYBADetailEdit::BuildPanels(QWidget* parent) {
    const TDYBAEditKind& kind = logic_->Kind();
    auto* section = new QLabel(QString::fromUtf8(kind.Section), parent);
    section->setFont(KitFont(kDesignFontPixels, true));
    parent->layout()->addWidget(section);
    if (kind.Frame == TDYBAFrameKind::SSGS) {
        auto* line = new QHBoxLayout;
        line->addWidget(NewLabel(QStringLiteral("<span style='color:#FF0000'>*</span>任职受雇月数："), parent));
        edtRZSGYS = NewEdit(parent, "edtRZSGYS");
        edtRZSGYS->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edtRZSGYS->setEnabled(logic_->FormMode() != dmView);
        line->addWidget(edtRZSGYS);
        line->addStretch();
        static_cast<QVBoxLayout*>(parent->layout())->addLayout(line);
        connect(edtRZSGYS, &QLineEdit::textEdited, this, [this](const QString& t) { logic_->SetRZSGYS(t.toStdString()); });
    }
    auto* panels = new QGridLayout;
    for (size_t p = 0; p < kind.Panels.size(); ++p) {
        auto* box = new QGroupBox(Q(kind.Panels[p]), parent);
        box->setFont(KitFont(kDesignFontPixels, true));
        auto* grid = new QGridLayout(box);
        int cell = 0;
        for (const TDYBAEditKey& k : kind.Keys) {
            if (size_t(k.Panel) != p) continue;
            QWidget* input;
            if (k.Input == TDYBAInput::Date) {
                auto* date = new TkvXPTrellisDateEdit(box);
                date->SetDateFmt("yyyy-mm-dd");
                date->SetDisplayText(QStringLiteral("请选择日期"));
                connect(date->EditControl(), &QLineEdit::textChanged, this, [this, date, n = std::string(k.Control)](const QString& t) {
                    if (!showing_) logic_->SetText(n, t.toStdString()), ShowInputs(date);
                });
                input = date;
            } else {
                QLineEdit* e = NewEdit(box, k.Control);
                if (k.Input != TDYBAInput::Text) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                connect(e, &QLineEdit::textEdited, this, [this, e, n = std::string(k.Control)](const QString& t) {
                    logic_->SetText(n, t.toStdString());
                    ShowInputs(e);
                });
                input = e;
            }
            input->setObjectName(k.Control);
            input->setFont(KitFont());
            input->setFixedHeight(28);
            input->setMinimumWidth(150);
            input->setEnabled(logic_->Enabled(k.Control));
            inputs_[k.Control] = input;
            grid->addWidget(NewLabel(QString::fromUtf8(k.Caption), box), cell / 2, (cell % 2) * 2);
            grid->addWidget(input, cell / 2, (cell % 2) * 2 + 1);
            ++cell;
        }
        panels->addWidget(box, int(p / 2), int(p % 2));
    }
    static_cast<QVBoxLayout*>(parent->layout())->addLayout(panels, 1);
}

QLineEdit* Tfrm_DYBADetailEdit::Field(int field) const {
    return field == sfGH ? edtEdtGH : field == sfXM ? edtEdtXM : edtEdtZZHM;
}

QLineEdit* Tfrm_DYBADetailEdit::EditOf(QWidget* input) const {
    if (auto* date = qobject_cast<TkvXPTrellisDateEdit*>(input)) return date->EditControl();
    return qobject_cast<QLineEdit*>(input);
}

void Tfrm_DYBADetailEdit::ShowPerson() {
    for (int f = sfGH; f <= sfZZHM; ++f) {
        QLineEdit* e = Field(f);
        if (logic_->ShowsPrompt(f)) e->clear(), e->setPlaceholderText(QString::fromUtf8(TDYBADetailEditLogic::Prompt(f)));
        else if (e->text() != Q(logic_->FieldText(f))) e->setText(Q(logic_->FieldText(f)));
    }
    edtEdtZZLX->setText(Q(logic_->ZZLXText()));
    dtpEdtQSRQ->setText(Q(logic_->PeriodStart()));
    dtpEdtZZRQ->setText(Q(logic_->PeriodEnd()));
    if (edtRZSGYS) edtRZSGYS->setText(Q(logic_->RZSGYS()));
}

void Tfrm_DYBADetailEdit::ShowInputs(QWidget* except) {
    showing_ = true;
    for (const auto& [control, input] : inputs_) {
        if (input == except) continue;
        const QString text = Q(logic_->Text(control));
        // A date edit keeps its own date beside the text: it is set through the edit.
        if (auto* date = qobject_cast<TkvXPTrellisDateEdit*>(input)) {
            if (date->Text() != text) date->SetText(text);
        } else if (QLineEdit* e = EditOf(input); e && e->text() != text) {
            e->setText(text);
        }
    }
    showing_ = false;
}

void Tfrm_DYBADetailEdit::ShowList() {
    lstNsr->clear();
    for (const TDYBAPersonEntry& entry : logic_->Entries()) lstNsr->addItem(Q(entry.Text));
    lstNsr->setCurrentRow(logic_->SelectedEntry());
    lstNsr->setVisible(logic_->ListVisible());
}

bool Tfrm_DYBADetailEdit::eventFilter(QObject* watched, QEvent* e) {
    for (int f = sfGH; f <= sfZZHM; ++f) {
        if (watched != Field(f)) continue;
        if (e->type() == QEvent::FocusIn) logic_->EnterField(f), ShowList();
        if (e->type() != QEvent::KeyPress) break;
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Down) return logic_->SelectNext(), ShowList(), true;
        if (key->key() == Qt::Key_Up) return logic_->SelectPrevious(), ShowList(), true;
        if (key->key() == Qt::Key_Escape) return logic_->HideList(), ShowList(), true;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            logic_->TakeSelected();
            ShowPerson();
            ShowInputs(nullptr);
            ShowList();
            return true;
        }
    }
    return TKitDialog::eventFilter(watched, e);
}

void Tfrm_DYBADetailEdit::TypeInto(const QString& control, const QString& text) {
    logic_->SetText(control.toStdString(), text.toStdString());
    ShowInputs(nullptr);
}

void Tfrm_DYBADetailEdit::ChoosePerson(const QString& name) {
    logic_->FieldChanged(sfXM, name.toStdString());
    logic_->TakeSelected();
    ShowPerson();
    ShowInputs(nullptr);
    ShowList();
}

void Tfrm_DYBADetailEdit::Save() {
    const bool closed = logic_->Save();
    ShowPerson();
    ShowInputs(nullptr);
    if (closed) accept();
}

int ShowDYBADetailEdit(int mode, IPtr<IARU_YHBA_DYBADeclareItem> head, IPtr<IARU_YHBA_DYBAItem> row, QWidget* owner) {
    try {
        auto logic = TDYBADetailEditLogic::Open(mode, head, row);
        if (!logic) return -1;
        Tfrm_DYBADetailEdit dialog(std::move(logic), owner);
        return dialog.ShowModal() == QDialog::Accepted ? 0 : -1;
    } catch (const std::exception& e) {
        LogMethodError("ShowDYBADetailEdit", e);
        return -1;
    }
}

}  // namespace kv
