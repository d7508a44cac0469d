#include "WalkWidgets.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

namespace kvwalk {

QLineEdit* EditOf(QWidget* input) {
    if (!input) return nullptr;
    if (auto* edit = qobject_cast<QLineEdit*>(input)) return edit;
    return input->findChild<QLineEdit*>();
}

QString EditText(QWidget* input) {
    QLineEdit* e = EditOf(input);
    return e ? e->text() : QString();
}

void TypeInto(QWidget* input, const QString& text) {
    QPointer<QLineEdit> edit = EditOf(input);
    if (!edit) return;
    QTimer::singleShot(0, edit, [edit, text] {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit, &in);
        edit->selectAll();
        // Character by character from the input method, as a clerk's
        // Chinese input method hands them over.
        for (const QChar c : text) {
            if (!edit) return;
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QCoreApplication::sendEvent(edit, &commit);
        }
        if (!edit) return;
        if (qEnvironmentVariableIsSet("KV_WALK_TRACE"))
            std::fprintf(stderr, "走查输入[%s]：%s\n", qPrintable(edit->objectName()), qPrintable(edit->text()));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit, &out);
    });
}

void KeysInto(QWidget* input, const QString& text) {
    QPointer<QLineEdit> edit = EditOf(input);
    if (!edit) return;
    QTimer::singleShot(0, edit, [edit, text] {
        if (!edit) return;
        edit->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(edit, text);
    });
}

void ButtonMenuEntry(QPushButton* button, const QString& entry) {
    if (!button || !button->menu()) return;
    QPointer<QMenu> menu = button->menu();
    // The menu shows as the button's drop-down (its own loop): the entry is
    // clicked once it is up. The waiting timers hold the step; it holds
    // itself only weakly.
    auto pick = std::make_shared<std::function<void()>>();
    *pick = [menu, entry, again = std::weak_ptr(pick)] {
        if (!menu) return;
        if (!menu->isVisible()) {
            if (const auto next = again.lock()) QTimer::singleShot(40, qApp, [next] { (*next)(); });
            return;
        }
        for (QAction* a : menu->actions())
            if (a->text() == entry)
                return QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        menu->close();
    };
    QTimer::singleShot(0, button, [button] { button->click(); });
    QTimer::singleShot(40, qApp, [pick] { (*pick)(); });
}

void Choose(QWidget* input, const QString& text) {
    QPointer<QComboBox> combo = qobject_cast<QComboBox*>(input);
    if (!combo) return;
    QTimer::singleShot(0, combo, [combo, text] {
        const int at = combo->findText(text);
        if (at < 0) return;
        combo->setCurrentIndex(at);
        emit combo->activated(at);
    });
}

QAbstractItemView* GridWith(QWidget* root, const QString& text, int column, int& row) {
    if (!root) return nullptr;
    for (QAbstractItemView* grid : root->findChildren<QAbstractItemView*>()) {
        if (!grid->isVisible() || !grid->model()) continue;
        QAbstractItemModel* m = grid->model();
        for (int r = 0; r < m->rowCount(grid->rootIndex()); ++r)
            if (m->index(r, column, grid->rootIndex()).data().toString() == text) {
                row = r;
                return grid;
            }
    }
    return nullptr;
}

namespace {

// Posted: the clicks at the cell's centre.
void ClickCellTimes(QAbstractItemView* grid, int row, int column, bool twice) {
    QPointer<QAbstractItemView> view = grid;
    QTimer::singleShot(0, grid, [view, row, column, twice] {
        if (!view) return;
        const QModelIndex index = view->model()->index(row, column, view->rootIndex());
        view->scrollTo(index);
        const QPoint at = view->visualRect(index).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        if (twice && view) QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    });
}

}  // namespace

void ClickCell(QAbstractItemView* grid, int row, int column) { ClickCellTimes(grid, row, column, false); }

void DoubleClickCell(QAbstractItemView* grid, int row, int column) { ClickCellTimes(grid, row, column, true); }

std::string ResidentNumber(const std::string& first17) {
    static const int weights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static const char checks[] = "10X98765432";
    int sum = 0;
    for (size_t i = 0; i < 17 && i < first17.size(); ++i) sum += (first17[i] - '0') * weights[i];
    return first17 + checks[sum % 11];
}

}  // namespace kvwalk
