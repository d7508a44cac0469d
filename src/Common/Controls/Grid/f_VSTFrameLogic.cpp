#include "f_VSTFrameLogic.h"

#include <algorithm>

namespace kv {

void TVSTFrameLogic::ArrangeHorzBar(const TVSTFrameMetrics& m) {
    TVSTBars& b = Bars;
    if (b.VBarPanelVisible) {
        const bool wide = m.ClientWidth - m.VBarPanelWidth < ContentWidth;
        b.RangeBar2Visible = wide;
        if (wide) b.Bar2.Max = ContentWidth, b.Bar2.Position = 0;
        b.FooterEdges = wide ? TBevelEdges(beLeft) : TBevelEdges(beLeft | beBottom);
        b.VBarBottomPanelVisible = wide;
        b.MainEdges = beLeft | beTop | beBottom;
    } else {
        const bool wide = m.ClientWidth < ContentWidth;
        b.RangeBar2Visible = wide;
        if (wide) b.Bar2.Max = ContentWidth, b.Bar2.PageSize = m.MainClientWidth, b.Bar2.Position = 0;
        b.FooterEdges = wide ? TBevelEdges(beLeft | beRight) : TBevelEdges(beLeft | beRight | beBottom);
        b.MainEdges = kAllBevelEdges;
    }
    b.Bar1.Max = ContentHeight;
    b.Bar1.Position = 0;
    b.Bar1.PageSize = m.MainClientHeight;
    b.Bar1.SmallChange = m.DefaultNodeHeight;
    b.Bar1.LargeChange = std::max(b.Bar1.SmallChange, b.Bar1.PageSize / 10);
}

void TVSTFrameLogic::ArrangeVertBar(const TVSTFrameMetrics& m) {
    TVSTBars& b = Bars;
    int room = m.ClientHeight - m.HeaderHeight - m.FooterHeight;
    if (b.RangeBar2Visible) room -= m.RangeBar2Height;
    const bool fits = room >= ContentHeight;
    b.VBarPanelVisible = !fits;
    if (b.RangeBar2Visible) {
        if (!fits) b.VBarBottomPanelVisible = true;
        b.MainEdges = fits ? kAllBevelEdges : TBevelEdges(beLeft | beTop | beBottom);
        b.FooterEdges = fits ? TBevelEdges(beLeft | beRight) : TBevelEdges(beLeft);
    } else {
        if (!fits) b.VBarBottomPanelVisible = false;
        b.MainEdges = fits ? kAllBevelEdges : TBevelEdges(beLeft | beTop | beBottom);
        b.FooterEdges = fits ? TBevelEdges(beLeft | beRight | beBottom) : TBevelEdges(beLeft | beBottom);
    }
    b.Bar2.Position = 0;
    b.Bar2.PageSize = m.MainClientWidth;
    if (m.ColumnCount > 0) {
        b.Bar2.SmallChange = m.MainClientWidth / m.ColumnCount;
        b.Bar2.LargeChange = std::max(b.Bar2.SmallChange, b.Bar2.PageSize / 10);
    }
}

}  // namespace kv
