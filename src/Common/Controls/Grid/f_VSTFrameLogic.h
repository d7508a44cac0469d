// What the grid frame decides, without widgets: the content size of the
// main grid, which range bars and small panels show, the grids' bevel
// edges, and the ranges and steps of both bars.
#pragma once

#include <cstdint>

namespace kv {

enum TBevelEdge : uint8_t { beLeft = 1, beTop = 2, beRight = 4, beBottom = 8 };
using TBevelEdges = uint8_t;
inline constexpr TBevelEdges kAllBevelEdges = beLeft | beTop | beRight | beBottom;

// The sizes the frame lays the bars out from.
struct TVSTFrameMetrics {
    int ClientWidth = 980, ClientHeight = 680;
    int VBarPanelWidth = 12;
    int HeaderHeight = 36;
    int FooterHeight = 36;
    int RangeBar2Height = 10;
    int MainClientWidth = 0, MainClientHeight = 0;  // the main grid's viewport
    int DefaultNodeHeight = 20;
    int ColumnCount = 0;
};

struct TRangeBarSetup {
    int Max = 0, Position = 0, PageSize = 100, SmallChange = 1, LargeChange = 1;
};

// The state ArrangeHorzBar and ArrangeVertBar leave.
struct TVSTBars {
    bool VBarPanelVisible = false, RangeBar2Visible = false, VBarBottomPanelVisible = false;
    TBevelEdges MainEdges = kAllBevelEdges, FooterEdges = beLeft | beRight | beBottom;
    TRangeBarSetup Bar1, Bar2;
};

class TVSTFrameLogic {
public:
    int ContentWidth = 0, ContentHeight = 0;
    TVSTBars Bars;

    // Rows counted in every expanded level times (node height + 2).
    void SetContent(int countedRows, int visibleColumnsWidth, int defaultNodeHeight) {
        ContentHeight = countedRows * (defaultNodeHeight + 2);
        ContentWidth = visibleColumnsWidth;
    }
    // The horizontal bar first, then the vertical one, as the frame updates them.
    void UpdateScrollBars(const TVSTFrameMetrics& m) {
        ArrangeHorzBar(m);
        ArrangeVertBar(m);
    }
    void ArrangeHorzBar(const TVSTFrameMetrics& m);
    void ArrangeVertBar(const TVSTFrameMetrics& m);
};

}  // namespace kv
