// Small helpers the roads share: typing into the kit's inputs as a clerk
// does, choosing in a list, the identity numbers of new persons.
#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <string>

#include "Walk.h"

namespace kvwalk {

// The edit of an input: the widget itself, or the line edit inside it (a
// date input).
QLineEdit* EditOf(QWidget* input);
// The text of an input's edit; empty when it has none.
QString EditText(QWidget* input);
// Posted: typed character by character through the input method over what
// the input held (all selected first), then left, as a clerk tabs out.
void TypeInto(QWidget* input, const QString& text);
// Posted: keys pressed into the focused edit, which keeps the focus (a
// search field whose list shows while it is typed into).
void KeysInto(QWidget* input, const QString& text);
// Posted: the button pressed and, from its drop-down menu, the entry of
// that text clicked once the menu is up.
void ButtonMenuEntry(QPushButton* button, const QString& entry);
// Posted: the entry of that text chosen in a list, as a click on it.
void Choose(QWidget* combo, const QString& text);
// The visible list or grid under root with a cell whose text is text (in
// column); nil when none shows it. Its row in row.
QAbstractItemView* GridWith(QWidget* root, const QString& text, int column, int& row);
// Posted: a click on the cell, as the mouse does it.
void ClickCell(QAbstractItemView* grid, int row, int column);
// Posted: a double click on the cell, as the mouse does it (a click, then
// the second press).
void DoubleClickCell(QAbstractItemView* grid, int row, int column);
// A resident identity card number of eighteen characters from its first
// seventeen, with its check character.
std::string ResidentNumber(const std::string& first17);

}  // namespace kvwalk
