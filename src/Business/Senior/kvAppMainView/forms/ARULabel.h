// The shell's label: a required-field mark ("*" before the text), a font of
// its own while the mouse is over a link, and a small markup (IsHtml):
// <B> <I> <U> and their ends, <BR>, <FS=size> <FF=face> <FC=colour>
// <COLOR=background> with their ends restoring the value before.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <vector>

namespace kv::appmain {

// One character of a markup text as it is drawn.
struct TMarkupChar {
    QChar Char;
    QFont Font;
    QColor Colour;
    QColor Background;  // invalid: none
    QPoint At;          // the left of the character on the line's bottom
    int Line = 0;
};

// The characters of a markup text laid out from the client's top-left;
// those outside the client (below it, or starting right of it) are left out.
std::vector<TMarkupChar> LayoutMarkup(const QString& text, const QFont& font, const QColor& colour, const QRect& client);
// A colour value of the markup: a "cl" name, "#RRGGBB", "$00BBGGRR" or a
// decimal $BBGGRR; false when it cannot be read.
bool ReadMarkupColour(const QString& value, QColor& colour);

class TARULabel : public QLabel {
    Q_OBJECT
public:
    explicit TARULabel(QWidget* parent = nullptr);

    bool IsHtml() const { return isHtml_; }
    void SetIsHtml(bool on);
    bool IsLink() const { return isLink_; }
    void SetIsLink(bool on) { isLink_ = on; }
    const QFont& LinkFont() const { return linkFont_; }
    void SetLinkFont(const QFont& font);
    bool Marked() const { return marked_; }
    void SetMarked(bool on);
    QColor MarkColor() const { return markColor_; }
    void SetMarkColor(const QColor& colour);
    int MarkPadding() const { return markPadding_; }
    void SetMarkPadding(int padding);
    bool Hovered() const { return hovered_; }
    // Where the plain text starts: past the mark when marked.
    int TextLeft() const { return marked_ ? markPadding_ + 1 : 0; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void PaintPlain(QPainter& p);

    QFont linkFont_;
    QColor markColor_;
    int markPadding_ = 8;
    bool isHtml_ = false, isLink_ = false, marked_ = false, hovered_ = false;
};

}  // namespace kv::appmain
