#include "f_VstGridLooks.h"

#include <QApplication>
#include <QCache>
#include <QPainter>
#include <QTextLayout>
#include <QTreeView>
#include <cmath>
#include <memory>
#include <vector>

#include "f_KitFont.h"
#include "f_VstGridModel.h"
#include "f_VstGridView.h"

namespace kv {
namespace {

// The styles whose item painting DrawPlainText draws as they do: Fusion,
// bare or under the style sheets of the grid's trees (no rule of an item).
bool PaintsItemsAsFusion(const QStyle* style) {
    const QStyle* base = QApplication::style();
    if (!base || base->name() != QLatin1String("fusion")) return false;
    return style == base || qstrcmp(style->metaObject()->className(), "QStyleSheetStyle") == 0;
}

}  // namespace

// A cell text laid out as the style lays it out in its room: one layout of
// the whole text, and one of its elided form where the whole is wider.
struct TCellText {
    std::unique_ptr<QTextLayout> Whole, Elided;
    bool OneLine = false;
    bool Parted = false;  // elided and in variants (U+009C): the style's case
    QSize Size;
    qreal LineHeight = 0;
};

// The cell texts a grid drew last, by text, font and room: a list shows
// the same codes, kinds and amounts in row after row, and a text's layout
// (its shaping most of all) is most of a cell's paint. A layout drawn
// again at another place draws the same pixels.
class TCellTexts {
public:
    const TCellText& Of(const QString& text, const QFont& font, const QTextOption& option, int width,
                        Qt::TextElideMode elideMode) {
        const TKey key{text, FontIndex(font), width, int(option.alignment()), int(option.textDirection()),
                       int(elideMode)};
        if (TCellText* kept = texts_.object(key)) return *kept;
        auto* made = new TCellText(Make(text, font, option, width, elideMode));
        texts_.insert(key, made);
        return *made;
    }

private:
    struct TKey {
        QString Text;
        int Font, Width, Alignment, Direction, ElideMode;
        bool operator==(const TKey& o) const {
            return Font == o.Font && Width == o.Width && Alignment == o.Alignment && Direction == o.Direction &&
                   ElideMode == o.ElideMode && Text == o.Text;
        }
        friend size_t qHash(const TKey& k, size_t seed = 0) {
            return qHashMulti(seed, k.Text, k.Font, k.Width, k.Alignment, k.Direction, k.ElideMode);
        }
    };
    // About a screen's cells: the texts a list repeats are met again on
    // every screen and stay; the rest make room (a larger store measured
    // slower, and holds more memory a grid).
    static constexpr qsizetype kTexts = 512;
    static constexpr size_t kFonts = 8;

    // A font's place among those met; more fonts than kept start anew.
    int FontIndex(const QFont& font) {
        for (size_t i = 0; i < fonts_.size(); ++i)
            if (fonts_[i] == font) return int(i);
        if (fonts_.size() == kFonts) {
            fonts_.clear();
            texts_.clear();
        }
        fonts_.push_back(font);
        return int(fonts_.size() - 1);
    }

    static void LayOut(QTextLayout& layout, const QTextOption& option, int width) {
        layout.setTextOption(option);
        // The glyphs shaped for the line are kept for its drawing (else shaped again).
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, 0));
        }
    }

    static TCellText Make(const QString& text, const QFont& font, const QTextOption& option, int width,
                          Qt::TextElideMode elideMode) {
        TCellText t;
        t.Whole = std::make_unique<QTextLayout>(text, font);
        LayOut(*t.Whole, option, width);
        QTextLine line = t.Whole->lineAt(0);
        t.OneLine = line.isValid() && !t.Whole->createLine().isValid();
        t.Whole->endLayout();
        if (!t.OneLine) return t;
        t.Size = t.Whole->boundingRect().size().toSize();
        t.LineHeight = line.height();
        if (line.naturalTextWidth() <= width) return t;
        // A text wider than its cell is drawn elided where the whole one would have stood.
        t.Parted = text.contains(QChar(0x9C));
        if (t.Parted) return t;
        t.Elided = std::make_unique<QTextLayout>(QFontMetrics(font).elidedText(text, elideMode, width), font);
        LayOut(*t.Elided, option, width);
        t.Elided->endLayout();
        return t;
    }

    std::vector<QFont> fonts_;
    QCache<TKey, TCellText> texts_{kTexts};
};

namespace {

// A plain cell's text drawn as the style's item painting draws it, from one
// layout of the text (two when it is elided), kept for the cells that show
// it again: the style lays it out three times (its size, its elision, its
// drawing), which is most of a grid's paint. A plain cell has no check box,
// icon, wrapping, selection mark, focus frame or background of its own, and
// its text is one line; for any other cell this returns false and the
// style paints it.
bool DrawPlainText(QPainter* painter, const QStyleOptionViewItem& opt, const QStyle* style, TCellTexts& texts) {
    constexpr auto kOwnParts =
        QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    if ((opt.features & kOwnParts) || !opt.icon.isNull() || opt.backgroundBrush.style() != Qt::NoBrush) return false;
    if (opt.state & (QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_Editing)) return false;
    // The text's rect is the whole cell only when the row shows as selected
    // as a whole and no icon goes above or below the text.
    if (!opt.showDecorationSelected || opt.direction != Qt::LeftToRight) return false;
    if (opt.decorationPosition != QStyleOptionViewItem::Left && opt.decorationPosition != QStyleOptionViewItem::Right)
        return false;
    if (!PaintsItemsAsFusion(style)) return false;
    if (opt.text.isEmpty()) return true;  // the style draws no text either

    const int margin = QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
    const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(opt.direction);
    textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
    const TCellText& t = texts.Of(opt.text, opt.font, textOption, textRect.width(), opt.textElideMode);
    if (!t.OneLine || t.Parted) return false;
    const int top = QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment, t.Size, textRect).top();
    if (top + t.LineHeight <= textRect.top()) return false;

    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
    painter->save();
    painter->setClipRect(opt.rect);
    painter->setPen(opt.palette.color(group, QPalette::Text));
    (t.Elided ? *t.Elided : *t.Whole).draw(painter, QPointF(textRect.x(), top));
    painter->restore();
    return true;
}

// A one-pixel fill covers what a thin line covers where nothing blends
// or scales: no antialiasing, a whole-pixel shift at most, an opaque colour.
bool FillsAsThinLines(const QPainter* painter, const QColor& colour, const QRect& cell) {
    const QTransform& t = painter->worldTransform();
    return cell.width() > 0 && cell.height() > 0 && colour.alpha() == 255 &&
           !painter->testRenderHint(QPainter::Antialiasing) && t.type() <= QTransform::TxTranslate &&
           t.dx() == std::trunc(t.dx()) && t.dy() == std::trunc(t.dy()) &&
           painter->compositionMode() == QPainter::CompositionMode_SourceOver;
}

}  // namespace

bool TVSTGridDelegate::DrawsCellsItself = true;

const TVSTLook& LookOf(int style) {
    static const TVSTLook kLooks[] = {
        // 1: the frame's own sizes, the column colours
        {TVSTFrame::kHeaderHeight, TVSTFrame::kDefaultNodeHeight, TVSTFrame::kFooterHeight, clBtnFace, 0xFFFBF0,
         0xE0E0E0, 0x800000, 0x000000, 0xFFFFFF, 0},
        {36, 36, 36, 0xF2F2F2, 0xF4FEFF, 0xE0E0E0, 0x800000, 0x000000, 0xFFFFFF, 9},
        {36, 36, 36, 0xE0E0E0, 0xF7F7F7, 0xD6D4D6, 0xDFF7E5, 0x555555, 0x333333, 9},
        {44, 40, 44, 0xF9F6F4, 0xF9F6F4, 0xD8D3D1, 0xFBE7D2, 0x333333, 0x333333, 0},
    };
    return kLooks[style >= 1 && style <= 4 ? style - 1 : 0];
}

TColor CellBackground(int style, int row, bool columnEditable, bool gridEditable, bool selected, TColor columnColor) {
    const TVSTLook& look = LookOf(style);
    if (selected) return style == 3 ? TColor(0xD5EAD0) : look.SelectionColor;
    if (style == 1) return columnColor;
    if (gridEditable) return columnEditable ? TColor(0xFFFFFF) : TColor(0xF9F9F9);
    if (style == 2) return row % 2 ? TColor(0xF2F2F2) : TColor(0xFFFFFF);
    if (style == 3) return row % 2 ? TColor(0xFAFAFA) : TColor(0xFFFFFF);
    return 0xFFFFFF;
}

QString HeaderSheet(TColor fill, TColor line, bool separators) {
    const QString f = ToQColor(fill).name(), l = ToQColor(line).name();
    QString sheet = QString("QHeaderView { background-color: %1; border: none; }"
                            " QHeaderView::section { background-color: %1; color: #333333; border: none;"
                            " border-bottom: 1px solid %2; padding-left: 4px; padding-right: 4px; }")
                        .arg(f, l);
    if (separators)
        sheet += QString(" QHeaderView::section { border-right: 1px solid %1; }"
                         " QHeaderView::section:last { border-right: none; }")
                     .arg(l);
    return sheet;
}

TVSTGridDelegate::TVSTGridDelegate(TVSTGridViewer* grid, TVSTTree* tree, bool footer, QObject* parent)
    : TVSTEditDelegate(tree, parent), grid_(grid), footer_(footer),
      rowHeight_(footer ? TVSTFrame::kFooterHeight : TVSTFrame::kDefaultNodeHeight),
      texts_(std::make_unique<TCellTexts>()) {}

TVSTGridDelegate::~TVSTGridDelegate() = default;

QSize TVSTGridDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const TVSTColumn* c = grid_->Columns().GetItem(index.column());
    return QSize(c ? c->Width : 100, rowHeight_);
}

void TVSTGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int style = grid_->Style();
    const TVSTLook& look = LookOf(style);
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    TVSTColumn* column = grid_->Columns().GetItem(index.column());
    const bool selected = !footer_ && (opt.state & QStyle::State_Selected);
    TColor fill = footer_ ? grid_->Colors().FooterColor
                          : CellBackground(style, index.row(), column && column->Editable, grid_->Editable(), selected,
                                           column ? column->Color : clWindow);
    painter->fillRect(opt.rect, ToQColor(fill));

    opt.font = style == 1 && column && column->HasFont() ? column->GetFont() : LookFont(style);
    const TColor text = selected ? look.SelectedTextColor : (footer_ && style == 3 ? TColor(0x555555) : look.TextColor);
    SetTextColor(opt.palette, text);
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    opt.backgroundBrush = Qt::NoBrush;
    if (const auto& onPaint = grid_->Events().OnPaintText)
        onPaint(footer_ ? nullptr : grid_->ItemOf(index), index.column(), opt);
    const QWidget* w = option.widget;
    QStyle* s = w ? w->style() : QApplication::style();
    if (!DrawsCellsItself || !DrawPlainText(painter, opt, s, *texts_)) s->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);

    if (footer_) {
        painter->save();
        painter->setPen(ToQColor(0xF9F6F4));
        painter->drawRect(opt.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    } else if (grid_->Options().ShowGridLines) {
        const QColor line = ToQColor(grid_->Colors().GridLineColor);
        const QRect& r = opt.rect;
        if (DrawsCellsItself && FillsAsThinLines(painter, line, r)) {
            // The pixels the pen's two lines cover, without a pen set and restored a cell.
            painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), line);
            painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), line);
        } else {
            painter->save();
            painter->setPen(line);
            const QLine lines[] = {{r.topRight(), r.bottomRight()}, {r.bottomLeft(), r.bottomRight()}};
            painter->drawLines(lines, 2);
            painter->restore();
        }
    }
}

const QFont& TVSTGridDelegate::LookFont(int style) const {
    if (lookFontStyle_ != style) {
        lookFont_ = KitFont();
        if (const int pt = LookOf(style).HeaderPointSize) lookFont_.setPointSize(pt);
        lookFontStyle_ = style;
    }
    return lookFont_;
}

void TVSTGridDelegate::SetTextColor(QPalette& palette, TColor text) const {
    if (!paletteMade_ || text != paletteText_ || !palette.isCopyOf(paletteFrom_)) {
        paletteFrom_ = palette;
        paletteColoured_ = palette;
        paletteColoured_.setColor(QPalette::Text, ToQColor(text));
        paletteColoured_.setColor(QPalette::HighlightedText, ToQColor(text));
        paletteText_ = text;
        paletteMade_ = true;
    }
    const QPalette::ColorGroup group = palette.currentColorGroup();  // kept beside the shared colours
    palette = paletteColoured_;
    palette.setCurrentColorGroup(group);
}

}  // namespace kv
