// The application's drawn hint window: the hint of a control shown as a
// balloon with an arrow and wrapped text in place of the standard tool tip,
// switched on for the process while a hint manager asks for it.
#pragma once

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "morvCommon.h"

namespace kv {

// How the application shows hints: the standard tool tips, the drawn
// hint window, or none.
enum THintMode : uint8_t { hmStandard, hmCustom, hmOff };
void SetApplicationHintMode(THintMode mode);
THintMode ApplicationHintMode();

// What the hidden settings form held: the hint font, the two looks, how long
// a hint stays and the delay before one shows (ms; texts that are no number
// take 60000 and 500).
struct THintLook {
    TColor Border, Background, Text;
};
inline constexpr THintLook kStandardHintLook{0xE8E4E3, 0xFFFFFF, 0x333333};
inline constexpr THintLook kAlternateHintLook{0xA8D2C1, 0xFFFFFF, 0x6E6E6E};
// The alternate look serves the modules flagged SFNSGLRJ.
THintLook CurrentHintLook();
QFont HintFont();
int HintHidePause(const QString& text = QStringLiteral("600000"));
int HintShowPause(const QString& text = QStringLiteral("100"));

// The text layout of a hint (TDrawHint): with H the height and W the width
// of "中" and S = H / 10, a text of at most 53 bytes (GBK) is one line as
// wide as the text; 54 bytes one line of the wide layout; longer texts are
// W * 27 + W / 2 wide and (S + H) per 54 bytes high. A line feed breaks a
// line: then the layout is W * 27 wide and (S + H) per line high. Lines
// hold at most 54 bytes, never cut a character and shrink until they fit.
struct THintTextLayout {
    int Width = 0, Height = 0, LineStep = 0;
    std::vector<QString> Lines;
};
inline constexpr int kHintLineBytes = 54;
THintTextLayout LayoutHintText(const QString& text, const QFontMetrics& fm);

// Where the balloon goes for a text of that size shown at a point (the
// window's arrow tip), on a desktop ending at desktopBottom: the window
// text + 30 wide and + 39 high, centred on the point, below it with the
// arrow on top and the text 24 down, or above it with the arrow at the
// bottom and the text 15 down when it would pass the desktop's bottom.
struct THintPlacement {
    QRect Window;
    bool ArrowOnTop = true;
    int TextTop = 24;
};
THintPlacement PlaceHint(QSize text, QPoint at, int desktopBottom);
// The balloon's picture: rounded box with its arrow, filled and framed in the look.
QImage PaintHintBalloon(const THintTextLayout& layout, const THintPlacement& place, const THintLook& look,
                        const QFont& font);

class TCustomHint : public QWidget {
    Q_OBJECT
public:
    TCustomHint();
    // Shows text for the control, at the point in screen coordinates.
    void ShowHint(const QString& text, QPoint at, QWidget* control);
    QWidget* ShownFor() const { return control_; }
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QImage picture_;
    QPointer<QWidget> control_;
    QTimer hide_;
};

// The one hint window of the process; nil until hints were drawn once.
TCustomHint* ApplicationHintWindow();

}  // namespace kv
