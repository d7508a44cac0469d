#include "f_TitleGlyphs.h"

#include <QPainter>

#include "../Drawing/morvCommon.h"

namespace kv {
namespace {

constexpr TColor kGlyphGrey = 0x999999;

QImage Draw(TTitleGlyph glyph, bool hovered) {
    const int size = glyph == TTitleGlyph::Close ? 17 : 26;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ToQColor(hovered ? kKitBlue : kGlyphGrey), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
        case TTitleGlyph::Close:
            p.drawLine(QPointF(3.5, 3.5), QPointF(13.5, 13.5));
            p.drawLine(QPointF(13.5, 3.5), QPointF(3.5, 13.5));
            break;
        case TTitleGlyph::Maximize: p.drawRect(QRectF(7.5, 7.5, 11, 11)); break;
        case TTitleGlyph::Restore:
            p.drawRect(QRectF(6.5, 10.5, 9, 9));
            p.drawPolyline(QPolygonF({QPointF(9.5, 10.5), QPointF(9.5, 6.5), QPointF(19.5, 6.5), QPointF(19.5, 16.5),
                                      QPointF(15.5, 16.5)}));
            break;
    }
    return image;
}

}  // namespace

QImage TitleGlyph(TTitleGlyph glyph, bool hovered) {
    static const QImage glyphs[3][2] = {
        {Draw(TTitleGlyph::Close, false), Draw(TTitleGlyph::Close, true)},
        {Draw(TTitleGlyph::Maximize, false), Draw(TTitleGlyph::Maximize, true)},
        {Draw(TTitleGlyph::Restore, false), Draw(TTitleGlyph::Restore, true)},
    };
    return glyphs[int(glyph)][hovered ? 1 : 0];
}

}  // namespace kv
