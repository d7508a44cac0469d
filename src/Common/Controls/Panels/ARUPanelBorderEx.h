// A panel whose top border carries a triangular callout pointing up (the
// hint strips under the step buttons): above the border line a strip in the
// outside colour, the callout's tip SharpCornersOffset from the chosen edge.
#pragma once

#include "morvPanel.h"

namespace kv {

enum TSharpCornersSides : uint8_t { scsNone, scsLeft, scsRight };

// The tip's x for a panel of that width: the offset from the left edge for
// scsLeft, from the right edge otherwise.
int CalloutTipX(TSharpCornersSides side, int offset, int width);

class TARUPanelBorderEx : public TMorvPanel {
    Q_OBJECT
public:
    explicit TARUPanelBorderEx(QWidget* parent = nullptr);

    TSharpCornersSides SharpCornersSides() const { return sides_; }
    void SetSharpCornersSides(TSharpCornersSides v) { sides_ = v, update(); }
    int SharpCornersHeight() const { return height_; }
    void SetSharpCornersHeight(int v) { height_ = v, update(); }
    int SharpCornersLen() const { return len_; }
    void SetSharpCornersLen(int v) { len_ = v, update(); }
    int SharpCornersOffset() const { return offset_; }
    void SetSharpCornersOffset(int v) { offset_ = v, update(); }
    TColor SharpCornersOutSideColor() const { return outside_; }
    void SetSharpCornersOutSideColor(TColor v) { outside_ = v, update(); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TSharpCornersSides sides_ = scsRight;
    int height_ = 10, len_ = 26, offset_ = 86;
    TColor outside_ = 0xFFFFFF;
};

}  // namespace kv
