// The pieces the settings pages are made of: the embedded page with its
// tool bar and a body, a framed choice (a radio button with its title and
// explanation, the frame highlighted while chosen), a kit-blue button and a
// line of text runs of which some are highlighted.
#pragma once

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "f_CustomFormEx.h"

namespace kv::appmain {

class TSettingsPage : public Tfrm_CustomEx {
    Q_OBJECT
public:
    explicit TSettingsPage(QWidget* parent = nullptr);
    QWidget* Body() const { return body_; }
    QVBoxLayout* BodyLayout() const { return bodyLayout_; }
    // A tool-bar button ("保存").
    QAction* AddToolAction(const QString& caption);

protected:
    // The host's skin scheme on the page: the system font's size and colour,
    // the module page's colour and the tool bar's, then the host's own skin.
    void ApplyModuleSkin();

private:
    QWidget* body_;
    QVBoxLayout* bodyLayout_;
};

class TChoicePanel : public QFrame {
    Q_OBJECT
public:
    TChoicePanel(const QString& title, const QString& text, QWidget* parent = nullptr);
    QRadioButton* Radio() const { return radio_; }
    QLabel* Text() const { return text_; }
    bool Checked() const { return radio_->isChecked(); }
    void SetChecked(bool v);

signals:
    void Chosen();

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    void Highlight();
    QRadioButton* radio_;
    QLabel* text_;
};

// Two choices of which one is checked.
void PairChoices(TChoicePanel* a, TChoicePanel* b);

QPushButton* KitButton(const QString& caption, QWidget* parent);
// Runs of text, the odd ones (1, 3, ...) in the kit's blue.
QLabel* HighlightedText(const QStringList& runs, QWidget* parent);

}  // namespace kv::appmain
