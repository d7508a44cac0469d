#include "f_VstEditor.h"

#include <QDateEdit>
#include <QHeaderView>

#include "ARUComboBox.h"
#include "ARUUnicodeEdit.h"
#include "f_KitFont.h"
#include "f_frmVST.h"

namespace kv {
namespace {

const QDate kMinimumDate(1900, 1, 1);

bool IsMonthKind(uint8_t kind) { return kind == ekMonthFirst || kind == ekMonthLast; }

QDate ParseCellDate(uint8_t kind, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    if (IsMonthKind(kind) && t.size() == 7) return MonthTextToDate(t);
    QDate d = QDate::fromString(t.left(10), "yyyy-MM-dd");
    if (!d.isValid()) {
        const TDateTime dt = StrToDateTimeDefEx(t.toStdString(), TDateTime(-1e9));
        if (dt.Value > -1e8) {
            int y = 0, m = 0, day = 0;
            DecodeDate(dt, y, m, day);
            d = QDate(y, m, day);
        }
    }
    return d;
}

Qt::Alignment ColumnAlignment(const QModelIndex& index) {
    return Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
}

}  // namespace

QDate MonthTextToDate(const QString& text) {
    bool okY = false, okM = false;
    const int y = text.mid(0, 4).toInt(&okY), m = text.mid(5, 2).toInt(&okM);
    const QDate d(y, m, 1);
    return okY && okM && d.isValid() ? d : QDate();
}

QDate MonthTextToEndDate(const QString& text) {
    const QDate first = MonthTextToDate(text);
    return first.isValid() ? first.addMonths(1).addDays(-1) : QDate();
}

QWidget* NewCellDateEditor(QWidget* parent, uint8_t kind, const QString& cellText) {
    auto* edit = new QDateEdit(parent);
    edit->setCalendarPopup(!IsMonthKind(kind));
    edit->setMinimumDate(kMinimumDate);
    edit->setSpecialValueText(" ");  // the minimum date shows as an empty text
    edit->setDisplayFormat(IsMonthKind(kind) ? "yyyy-MM" : "yyyy-MM-dd");
    const QDate d = ParseCellDate(kind, cellText);
    edit->setDate(d.isValid() ? d : kMinimumDate);
    edit->hide();
    return edit;
}

QString CellDateEditorText(QWidget* editor) {
    auto* edit = qobject_cast<QDateEdit*>(editor);
    if (!edit || edit->date() == edit->minimumDate()) return {};
    return edit->date().toString(edit->displayFormat());
}

QWidget* TPropertyEditLink::MakeControl(TVSTTree* tree) {
    QWidget* parent = tree->viewport();
    const QString text = CellText();
    switch (kind_) {
        case ekText:
        case ekNumber:
        case ekUnicode: {
            TARUEdit* edit = kind_ == ekUnicode ? new TARUUnicodeEdit(parent) : new TARUEdit(parent);
            edit->setFont(tree->font());
            edit->setAlignment(ColumnAlignment(Index()));
            edit->SetTabOnEnter(false);
            if (kind_ == ekUnicode) edit->SetSideLines(0);
            if (kind_ == ekNumber) {
                edit->SetInputStyle(IsFloat);
                edit->SetDecimalLength(2);
                edit->SetValue(text.trimmed().toDouble());
            } else {
                edit->setText(text);
            }
            edit->hide();
            edit->installEventFilter(this);
            return edit;
        }
        case ekComboBox: {
            auto* combo = new TARUComboBox(parent);
            combo->setFont(KitFont());
            combo->SetAutoCalDropArrayWidth(true);
            combo->SetTabOnEnter(false);
            return combo;
        }
        case ekDate:
        case ekDateEdit:
        case ekMonthFirst:
        case ekMonthLast: {
            QWidget* edit = NewCellDateEditor(parent, kind_, text);
            auto* date = static_cast<QDateEdit*>(edit);
            connect(date, &QDateEdit::dateChanged, this, [this](QDate d) {
                touched_ = true;
                if (OnSelectDate) OnSelectDate(d);
            });
            return edit;
        }
        default: return nullptr;  // the search box (6) is not built yet; 4 and above 9 are no editors
    }
}

bool TPropertyEditLink::PrepareEdit(TVSTTree* tree, const QModelIndex& index) {
    Bind(tree, index);
    SetControl(nullptr);
    if (IsReadOnly()) return false;
    original_ = CellText();
    touched_ = false;
    QWidget* control = MakeControl(tree);
    if (!control) return false;
    SetControl(control);
    return true;
}

bool TPropertyEditLink::BeginEdit() {
    if (kind_ == ekComboBox) {
        if (onInitComboBox_) onInitComboBox_(Control(), Tree(), Index());
        if (auto* combo = qobject_cast<QComboBox*>(Control())) {
            const int i = combo->findText(original_);
            if (i >= 0) combo->setCurrentIndex(i);
        }
        return TVSTEditLink::BeginEdit();
    }
    if (kind_ == ekSearch) {
        if (onInitSearch_) onInitSearch_(Control(), Tree(), Index());
        return true;
    }
    return TVSTEditLink::BeginEdit();
}

QString TPropertyEditLink::EditedText() const {
    QWidget* c = Control();
    if (IsDateKind()) {
        const bool parsed = ParseCellDate(kind_, original_).isValid();
        if (!parsed && !touched_) return original_;  // a text that is no date stays as it was
        const QString text = CellDateEditorText(c);
        if (IsMonthKind(kind_) && text.size() == 7) {
            const QDate d = kind_ == ekMonthFirst ? MonthTextToDate(text) : MonthTextToEndDate(text);
            return d.toString("yyyy-MM-dd");
        }
        return text;
    }
    if (auto* combo = qobject_cast<QComboBox*>(c)) return combo->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(c)) return edit->text();
    return {};
}

bool TPropertyEditLink::EndEdit() {
    if (!Index().isValid()) return false;
    MarkEnded();
    WriteCellText(EditedText());
    if (onSetValue_) onSetValue_(Control(), Tree(), Index());
    if (Control()) Control()->hide();
    if (Tree()) Tree()->setFocus();
    if (onEndEdit_) onEndEdit_(Control(), Tree(), Index());
    return true;
}

void TPropertyEditLink::SetBounds(QRect rect) {
    TVSTEditLink::SetBounds(rect);
    if (Control()) Control()->resize(std::max(0, Control()->width() - 1), Control()->height());
}

}  // namespace kv
