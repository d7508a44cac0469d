// The four looks of a grid as data (sizes, colours, fonts) and the painter
// of its cells: the cell background by look, the text font and colour, the
// grid lines; the footer's cells with their frame. The painter is also the
// editor delegate of the main tree (TVSTEditDelegate).
#pragma once

#include <QFont>
#include <QPalette>
#include <memory>

#include "f_VstEditLink.h"
#include "morvCommon.h"

namespace kv {

class TVSTGridViewer;
class TCellTexts;

struct TVSTLook {
    int HeaderHeight, RowHeight, FooterHeight;
    TColor HeaderColor, FooterColor, GridLineColor, SelectionColor;
    TColor TextColor, SelectedTextColor;
    int HeaderPointSize;  // 0: the design's 14-pixel font
};
// Looks 1 to 4; anything else gives look 1.
const TVSTLook& LookOf(int style);

// The background of a main-tree cell: (look, row, column editable, grid
// editable, selected, first selected, column colour).
TColor CellBackground(int style, int row, bool columnEditable, bool gridEditable, bool selected, TColor columnColor);

// The header's style sheet: fill, bottom line, separators between columns.
QString HeaderSheet(TColor fill, TColor line, bool separators);

class TVSTGridDelegate : public TVSTEditDelegate {
    Q_OBJECT
public:
    TVSTGridDelegate(TVSTGridViewer* grid, TVSTTree* tree, bool footer, QObject* parent);
    ~TVSTGridDelegate() override;
    void SetRowHeight(int height) { rowHeight_ = height; }
    int RowHeight() const { return rowHeight_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The row height without asking the model for the cell.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Off: the style draws every cell's text and the pen the grid lines
    // (the pictures are the same; tests compare the two).
    static bool DrawsCellsItself;

private:
    // The look's cell font, made once a look.
    const QFont& LookFont(int style) const;
    // The cell's palette with its text colour: the widget's palette is the
    // same for every cell of a paint, so its coloured copy is made once.
    void SetTextColor(QPalette& palette, TColor text) const;

    TVSTGridViewer* grid_;
    bool footer_;
    int rowHeight_;
    mutable QFont lookFont_;
    mutable int lookFontStyle_ = -1;
    mutable QPalette paletteFrom_, paletteColoured_;
    mutable TColor paletteText_ = 0;
    mutable bool paletteMade_ = false;
    std::unique_ptr<TCellTexts> texts_;  // the texts it drew last, laid out
};

}  // namespace kv
