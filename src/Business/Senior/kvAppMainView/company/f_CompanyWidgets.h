// The small pieces the company forms are laid out with: captions, edits
// limited as the forms ask (digits only, digits and "-"), the confirmation
// edit that takes no paste nor drop, the two button looks, and centring.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "f_RegisterWizardLogic.h"

namespace kv::appmain {

QLabel* Caption(QWidget* parent, const QString& text, int x, int y, int w, int h = 28, bool right = true);
QLabel* Note(QWidget* parent, const QString& text, int x, int y, int w, int h, const char* colour = "#333333");
// The small blue "i" beside a field; its hint tells what to enter.
QLabel* InfoImage(QWidget* parent, int x, int y, const QString& hint);
QLineEdit* Edit(QWidget* parent, int x, int y, int w, int maxLength, const QString& placeholder = {});
QPushButton* Button(QWidget* parent, const QString& caption, bool primary, int x, int y, int w = 100, int h = 32);
// Only the characters of allowed are typed (control keys pass).
void AllowOnly(QLineEdit* edit, const QString& pattern);
void CentreOn(QWidget* dialog, QWidget* owner);
inline std::string Std(const QLineEdit* e) { return e->text().toStdString(); }
inline QString Q(const std::string& text) { return QString::fromStdString(text); }

// The declarer's four edits (name, mobile, fixed telephone, address) under
// their captions, as the wizard, the collector and the declarer view lay them.
struct TOperatorEdits {
    QLineEdit *XM, *SJ, *GDDH, *LXDZ;
    TOperatorInput Input() const;
    void Show(const TOperatorInput& input);
    void Focus(TCompanyField field);
};
TOperatorEdits OperatorEdits(QWidget* parent, int captionX, int editX, int y, int pitch);

// An edit into which a number cannot be pasted or dropped, only typed.
class TNoPasteEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
};

}  // namespace kv::appmain
