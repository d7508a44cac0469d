#include "f_VstEditor.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>

#include "ARUComboBox.h"
#include "ARUUnicodeEdit.h"
#include "f_IntelligentSearch.h"
#include "f_KitFont.h"
#include "f_frmVST.h"

namespace kv {
namespace {

constexpr const char* kCellDateFormat = "yyyy-mm-dd";
constexpr const char* kCellMonthFormat = "yyyy-mm";
constexpr const char* kTouched = "kvTouched";

bool IsMonthKind(uint8_t kind) { return kind == ekMonthFirst || kind == ekMonthLast; }

TDateTime DateOf(const QDate& d) { return EncodeDate(d.year(), d.month(), d.day()); }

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

TkvXPTrellisDateEdit* NewCellDateEditor(QWidget* parent, uint8_t kind, const QString& cellText) {
    auto* edit = new TkvXPTrellisDateEdit(parent);
    if (IsMonthKind(kind)) {
        edit->SetCalendarMode(cmMonths);
        edit->SetDateFmt(kCellMonthFormat);
        if (cellText.size() == 7) {
            const QDate d = kind == ekMonthFirst ? MonthTextToDate(cellText) : MonthTextToEndDate(cellText);
            if (d.isValid()) edit->SetDate(DateOf(d));
        }
    } else {
        edit->SetDateFmt(kCellDateFormat);
    }
    // An empty text puts the calendar at the minimum date.
    edit->SetText(cellText);
    edit->hide();
    // Anything the clerk does to the text from now on: typing, the calendar,
    // the clear button.
    QObject::connect(edit->EditControl(), &QLineEdit::textChanged, edit, [edit] { edit->setProperty(kTouched, true); });
    return edit;
}

QString CellDateEditorText(TkvXPTrellisDateEdit* editor, uint8_t kind, const QString& cellText) {
    const bool touched = editor && editor->property(kTouched).toBool();
    const QString text = touched ? editor->Text() : cellText;
    const auto dayOfMonth = [kind](const QString& month) {
        return kind == ekMonthFirst ? MonthTextToDate(month) : MonthTextToEndDate(month);
    };
    if (IsMonthKind(kind) && text.size() == 7) {
        if (const QDate d = dayOfMonth(text); d.isValid()) return d.toString("yyyy-MM-dd");
    }
    if (!touched) return cellText;
    TDateTime d;
    const TCalendarMode mode = IsMonthKind(kind) ? cmMonths : cmDays;
    if (!ParseNormalizedDate(NormalizeDateText(text.toStdString(), mode), d) || d.Value <= 0) return text;
    if (!IsMonthKind(kind)) return QString::fromStdString(FormatDateTime(kCellDateFormat, d));
    return dayOfMonth(QString::fromStdString(FormatDateTime(kCellMonthFormat, d))).toString("yyyy-MM-dd");
}

bool LeftCellDateEditor(TkvXPTrellisDateEdit* editor, QObject* watched, QEvent* e) {
    if (!editor || watched != editor->EditControl() || e->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || QApplication::activePopupWidget())
        return false;
    if (editor->CalendarForm() && editor->CalendarForm()->isVisible()) return false;
    QWidget* focus = QApplication::focusWidget();
    return !(focus && (focus == editor || editor->isAncestorOf(focus)));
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
            TkvXPTrellisDateEdit* date = NewCellDateEditor(parent, kind_, text);
            date->setFont(tree->font());
            date->EditControl()->installEventFilter(this);
            return date;
        }
        case ekSearch: {
            auto* box = new TIntelligentSearch(parent);
            box->setFont(tree->font());
            box->SetText(text);
            // A choice ends the edit, once the drop-down has closed.
            connect(box, &TIntelligentSearch::CompleteSelect, this, [this] {
                QMetaObject::invokeMethod(this, [this] {
                    if (Finish && !Ended()) Finish(true);
                }, Qt::QueuedConnection);
            });
            return box;
        }
        default: return nullptr;  // 4 and above 9 are no editors
    }
}

bool TPropertyEditLink::PrepareEdit(TVSTTree* tree, const QModelIndex& index) {
    Bind(tree, index);
    SetControl(nullptr);
    if (IsReadOnly()) return false;
    original_ = CellText();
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
    if (auto* date = qobject_cast<TkvXPTrellisDateEdit*>(Control()); date && OnSelectDate)
        date->OnSelectDate = [this](TDateTime d, bool& can) { OnSelectDate(d, can); };
    return TVSTEditLink::BeginEdit();
}

bool TPropertyEditLink::eventFilter(QObject* watched, QEvent* e) {
    if (LeftCellDateEditor(qobject_cast<TkvXPTrellisDateEdit*>(Control()), watched, e)) {
        if (Finish && !Ended()) Finish(true);
        return false;
    }
    return TVSTEditLink::eventFilter(watched, e);
}

QString TPropertyEditLink::EditedText() const {
    QWidget* c = Control();
    if (IsDateKind()) return CellDateEditorText(qobject_cast<TkvXPTrellisDateEdit*>(c), kind_, original_);
    if (auto* box = qobject_cast<TIntelligentSearch*>(c)) return box->Text();
    if (auto* combo = qobject_cast<QComboBox*>(c)) return combo->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(c)) return edit->text();
    return {};
}

bool TPropertyEditLink::EndEdit() {
    if (!Index().isValid()) return false;
    MarkEnded();
    WriteCellText(EditedText());
    if (onSetValue_) onSetValue_(Control(), Tree(), Index());
    HideControl();
    if (Tree()) Tree()->setFocus();
    if (onEndEdit_) onEndEdit_(Control(), Tree(), Index());
    return true;
}

void TPropertyEditLink::SetBounds(QRect rect) {
    TVSTEditLink::SetBounds(rect);
    if (Control()) Control()->resize(std::max(0, Control()->width() - 1), Control()->height());
}

}  // namespace kv
