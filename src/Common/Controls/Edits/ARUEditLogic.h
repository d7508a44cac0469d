// What the kit's edit and combo box decide, without a widget: the edit's
// input styles (value, shown text, key and paste rules), the validation
// hint both carry, the frame colours of their states, and the combo box's
// drop-down width and item tooltip.
#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStringList>

#include "ARUPublic.h"

namespace kv {

enum TInputStyle : uint8_t { ISText, ISPercent, ISNumber, IsCurrency, IsFloat };

enum TSideLine : uint8_t { SL_LEFT = 1, SL_RIGHT = 2, SL_TOP = 4, SL_BUTTOM = 8 };
using TSideLines = uint8_t;
inline constexpr TSideLines kAllSideLines = SL_LEFT | SL_RIGHT | SL_TOP | SL_BUTTOM;

// The value and text of an edit by its input style.
class TEditValueLogic {
public:
    TInputStyle InputStyle() const { return style_; }
    // ISText clears the text; the numeric styles show the value.
    void SetInputStyle(TInputStyle style);
    int DecimalLength() const { return decimals_; }
    void SetDecimalLength(int n);
    double Value() const { return value_; }
    // Ignored in ISText.
    void SetValue(double v);
    bool IsNumeric() const { return style_ != ISText; }

    const QString& Text() const { return text_; }
    // The user's text: in a numeric style the value follows it (0 when it
    // is not a number, an empty text counts as 0).
    void TextChanged(const QString& text);
    // Entering: a numeric style shows the plain number for editing.
    void Enter();
    // Leaving: a numeric style reads the text and shows it formatted.
    void Leave();

    // The value as the style shows it ("￥1234.50", "12.5%", "3").
    QString Formatted(double v) const;
    QString Plain(double v) const;

    // Whether a typed character may go into the current text.
    bool CharAllowed(QChar c) const;
    enum TPaste { paAllow, paRefuse, paRefuseAndClear };
    TPaste PasteCheck(const QString& clipboard) const;

private:
    double Parse(QString text) const;

    TInputStyle style_ = ISText;
    int decimals_ = 0;
    double value_ = 0;
    QString text_;
};

// The validation hint of an edit or combo box: a text that, with the type
// htErr, turns the frame red and shows in a balloon.
class TCustomedHint {
public:
    THintType Type() const { return type_; }
    const QString& Text() const { return text_; }
    // True when the control must repaint: the hint came or went. Texts
    // equal but for letter case change nothing.
    bool SetText(const QString& text);
    bool SetType(THintType type);
    bool Changed() const { return changed_; }
    // A balloon made now takes the current hint.
    void BalloonMade() { changed_ = false; }
    bool Shows() const { return type_ != htNull && !text_.isEmpty(); }
    bool IsError() const { return type_ == htErr && !text_.isEmpty(); }

private:
    THintType type_ = htErr;
    QString text_;
    bool changed_ = false;
};

// The frame's two colours: the strong one (inner ring, single line) and the soft one.
struct TFramePair {
    TColor Strong, Soft;
};
enum TFrameState : uint8_t { fsNormalFrame, fsHotFrame, fsErrorFrame };
TFramePair FramePairOf(TFrameState state);
// Normal when disabled or read-only, else error, else hot.
TFrameState EditFrameState(bool enabled, bool readOnly, bool error, bool hot);
inline constexpr TColor kInputHintColor = 0xCDC6C4;
inline constexpr TColor kReadOnlyBackground = 0xF5F2F0;  // 16118512

// The drop-down width that shows the item of most characters (the first of
// equal ones); currentWidth when there are no items.
int AutoDropDownWidth(const QStringList& items, const QFontMetrics& fm, int scrollBarWidth, int currentWidth);
// The tooltip of a clipped item, with its related text when asked.
QString ComboItemTooltip(const QString& item, const QString* related, bool showRelated, const QString& itemsHeader,
                         const QString& relatedHeader);
// A drawn item gets the tooltip when it is in the visible part of the list
// and wider than the room for item text.
bool ItemNeedsTooltip(int index, int topIndex, int dropDownCount, int itemWidth, int room);

}  // namespace kv
