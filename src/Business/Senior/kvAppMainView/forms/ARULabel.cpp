#include "ARULabel.h"

#include <QPainter>
#include <map>

#include "morvCommon.h"

namespace kv::appmain {
namespace {

constexpr TColor kDefaultMark = 0x2079FF;

// The "cl" names the forms use.
const std::map<QString, TColor>& ColourNames() {
    static const std::map<QString, TColor> names{
        {"CLBLACK", 0x000000}, {"CLMAROON", 0x000080}, {"CLGREEN", 0x008000}, {"CLOLIVE", 0x008080},
        {"CLNAVY", 0x800000},  {"CLPURPLE", 0x800080}, {"CLTEAL", 0x808000},  {"CLGRAY", 0x808080},
        {"CLSILVER", 0xC0C0C0}, {"CLRED", 0x0000FF},   {"CLLIME", 0x00FF00},  {"CLYELLOW", 0x00FFFF},
        {"CLBLUE", 0xFF0000},  {"CLFUCHSIA", 0xFF00FF}, {"CLAQUA", 0xFFFF00}, {"CLWHITE", 0xFFFFFF}};
    return names;
}

bool Hex(const QString& digits, int count, uint32_t& value) {
    if (digits.size() != count) return false;
    bool ok = false;
    value = digits.toUInt(&ok, 16);
    return ok;
}

// What the tags change; each settable value remembers the one before it.
struct TMarkupState {
    QFont font, oldFont;
    QColor colour, oldColour, background, oldBackground;
};

void ApplyTag(const QString& tag, TMarkupState& s, bool& newLine) {
    if (tag == "B" || tag == "/B") return s.font.setBold(tag == "B");
    if (tag == "I" || tag == "/I") return s.font.setItalic(tag == "I");
    if (tag == "U" || tag == "/U") return s.font.setUnderline(tag == "U");
    if (tag == "BR") {
        newLine = true;
        return;
    }
    if (tag == "/FS" || tag == "/FF") return void(s.font = s.oldFont);
    if (tag == "/FC") return void(s.colour = s.oldColour);
    if (tag == "/COLOR") return void(s.background = s.oldBackground);
    const int eq = tag.indexOf('=');
    if (eq < 0) return;
    const QString name = tag.left(eq), value = tag.mid(eq + 1);
    QColor colour;
    if (name == "FS") {
        bool ok = false;
        const int size = value.toInt(&ok);
        s.oldFont = s.font;
        if (ok && size > 0) s.font.setPixelSize((size * 4 + 1) / 3);
    } else if (name == "FF") {
        s.oldFont = s.font;
        s.font.setFamily(value);
    } else if (name == "FC" && ReadMarkupColour(value, colour)) {
        s.oldColour = s.colour;
        s.colour = colour;
    } else if (name == "COLOR" && ReadMarkupColour(value, colour)) {
        s.oldBackground = s.background;
        s.background = colour;
    }
}

}  // namespace

bool ReadMarkupColour(const QString& value, QColor& colour) {
    const QString v = value.trimmed().toUpper();
    uint32_t n = 0;
    if (v.startsWith("CL")) {
        const auto it = ColourNames().find(v);
        if (it == ColourNames().end()) return false;
        colour = ToQColor(it->second);
        return true;
    }
    if (v.startsWith('#')) {
        if (!Hex(v.mid(1), 6, n)) return false;
        colour = QColor::fromRgb(QRgb(n));
        return true;
    }
    if (v.startsWith('$')) {
        if (!Hex(v.mid(1), 8, n)) return false;
        colour = ToQColor(TColor(n & 0xFFFFFF));
        return true;
    }
    bool ok = false;
    n = v.toUInt(&ok);
    if (!ok) return false;
    colour = ToQColor(TColor(n & 0xFFFFFF));
    return true;
}

std::vector<TMarkupChar> LayoutMarkup(const QString& text, const QFont& font, const QColor& colour, const QRect& client) {
    std::vector<TMarkupChar> chars;
    TMarkupState s{font, font, colour, colour, QColor(), QColor()};
    const int lineHeight = QFontMetrics(font).boundingRect("Ag").height();
    int x = client.left(), top = client.top(), line = 0;
    auto newLine = [&] {
        x = client.left();
        top += lineHeight;
        ++line;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '<') {
            const int end = text.indexOf('>', i + 1);
            if (end < 0) break;
            bool brk = false;
            ApplyTag(text.mid(i + 1, end - i - 1).toUpper(), s, brk);
            if (brk) newLine();
            i = end;
            continue;
        }
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            newLine();
            continue;
        }
        if (c.unicode() < 32) continue;
        const int w = QFontMetrics(s.font).horizontalAdvance(c);
        if (top < client.bottom() && x < client.right())
            chars.push_back({c, s.font, s.colour, s.background, QPoint(x, top + lineHeight), line});
        x += w;
    }
    return chars;
}

TARULabel::TARULabel(QWidget* parent) : QLabel(parent), linkFont_(font()), markColor_(ToQColor(kDefaultMark)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TARULabel::SetIsHtml(bool on) {
    if (isHtml_ == on) return;
    isHtml_ = on;
    update();
}

void TARULabel::SetLinkFont(const QFont& font) {
    linkFont_ = font;
    if (isLink_) update();
}

void TARULabel::SetMarked(bool on) {
    if (marked_ == on) return;
    marked_ = on;
    update();
}

void TARULabel::SetMarkColor(const QColor& colour) {
    markColor_ = colour;
    update();
}

void TARULabel::SetMarkPadding(int padding) {
    if (markPadding_ == padding) return;
    markPadding_ = padding;
    update();
}

void TARULabel::enterEvent(QEnterEvent*) {
    hovered_ = true;
    if (isLink_) update();
}

void TARULabel::leaveEvent(QEvent*) {
    hovered_ = false;
    if (isLink_) update();
}

void TARULabel::PaintPlain(QPainter& p) {
    QRect area = contentsRect();
    if (marked_) {
        p.setPen(markColor_);
        p.drawText(area.translated(0, 2), int(alignment()), "*");
        area.setLeft(area.left() + TextLeft());
    }
    p.setFont(isLink_ && hovered_ ? linkFont_ : font());
    const int flags = int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
    if (!isEnabled()) {
        p.setPen(palette().color(QPalette::Light));
        p.drawText(area.translated(1, 1), flags, text());
        p.setPen(palette().color(QPalette::Dark));
    } else {
        p.setPen(palette().color(QPalette::WindowText));
    }
    p.drawText(area, flags, text());
}

void TARULabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!isHtml_) {
        PaintPlain(p);
        return;
    }
    if (!testAttribute(Qt::WA_TranslucentBackground)) p.fillRect(rect(), palette().color(QPalette::Window));
    for (const TMarkupChar& c : LayoutMarkup(text(), font(), palette().color(QPalette::WindowText), contentsRect())) {
        const QFontMetrics m(c.Font);
        const QRect box(c.At.x(), c.At.y() - m.height(), m.horizontalAdvance(c.Char), m.height());
        if (c.Background.isValid()) p.fillRect(box, c.Background);
        p.setFont(c.Font);
        p.setPen(c.Colour);
        p.drawText(box, Qt::AlignLeft | Qt::AlignBottom, QString(c.Char));
    }
}

}  // namespace kv::appmain
