// The extended combo box: the kit's combo box with its own frame painted by
// state (normal, hovered, focused or open, disabled), stacked side lines
// that shade and blend outwards, a drop-down button strip, the inner edit
// placed by the text spaces, and the automatic drop width switched off
// while clipped items get a hint. TComboExLook holds the figures without a
// window; TARUComboBoxEx paints them.
#pragma once

#include <vector>

#include "ARUComboBox.h"
#include "morvCommon.h"

namespace kv {

enum TComboExState : uint8_t { cesNormal, cesHot, cesFocused, cesDisabled };

struct TComboExLine {
    int X1, Y1, X2, Y2;
    TColor Color;
};

struct TComboExLook {
    TColor SelectBorderColor = 0x800000, SelectButtonColor = 0xC78D8D;
    TColor UnSelectBorderColor = 0x800000, UnSelectButtonColor = 0xDEBCBC;
    TColor FocusBorderColor = 0x800000, FocusButtonColor = 0xDEBCBC;
    TColor DisableColor = 0x808080;
    TSides SideLines = kAllSides;
    int SideWidth = 1;
    bool SideFocus = false;
    int SideLightStep = 0, SideBlendStep = 0;
    TColor SideBlendColor = clWhite;
    int TextLeftSpace = 4, TextRightSpace = 20, TextTopOffset = 0;
    bool TransparentButton = false, DrawButtonBorder = true;

    // Border colour B and button colour U of a state.
    void StateColors(TComboExState s, TColor& border, TColor& button) const;
    // The border lines of a width x height client, outermost one pixel in.
    std::vector<TComboExLine> BorderLines(int width, int height, TColor border, bool focused) const;
    // Where the inner edit goes for a text textHeight high.
    TRect EditRect(int width, int height, int textHeight) const;
    // The button strip at the right end, thumb + 1 wide.
    static TRect ButtonRect(int width, int height, int thumb) { return {width - thumb - 1, 0, width, height}; }
};

// How a list item is drawn: selected items in the selection colours, the
// others in the control's colours; the text 2 pixels from the left.
struct TComboExItemPaint {
    TColor Back, Text;
    int TextLeft;
};
TComboExItemPaint ComboExItemPaint(bool selected, TColor selectBack, TColor selectText, TColor controlColor,
                                   TColor fontColor);

class TARUComboBoxEx : public TARUComboBox {
    Q_OBJECT
public:
    explicit TARUComboBoxEx(QWidget* parent = nullptr);

    TComboExLook Look;
    TColor DisableBackGroundColor = clWindow;
    TColor ControlColor = clWindow;
    TColor FontColor = clWindowText;
    TColor SelectItemTextColor = clWhite, SelectItemBackColor = clHighlight;
    TComboExState State() const;
    // Applies a change of the text spaces or side lines to the inner edit.
    void PlaceEdit();
    static constexpr int kThumb = 16;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void KeepDropWidthRule();
    void SetHover(bool v);
    bool hover_ = false;
};

}  // namespace kv
