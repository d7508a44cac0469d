#include "f_FlowCellPainter.h"
#include "f_QtText.h"

#include <algorithm>

#include "f_KitFont.h"

namespace kv::appmain {
namespace {

constexpr int kInset = 4, kIconArea = 48, kIconGap = 8, kLineGap = 4, kElementIcon = 16, kFrameRadius = 10;

// The design's points at the design's 96 dots an inch.
QFont PointFont(int points, bool bold = false) { return KitFont((points * 4 + 1) / 3, bold); }

int WrappedHeight(int lines, int lineHeight) { return lines > 0 ? lines * (lineHeight + kLineGap) - kLineGap : 0; }

std::vector<IPtr<ISubElement>> Elements(ISubList& list) {
    std::vector<IPtr<ISubElement>> elements;
    for (int i = 0; i < list.Count(); ++i)
        if (IPtr<ISubElement> e = list.Items(i)) elements.push_back(e);
    return elements;
}


}  // namespace

std::vector<QString> TFlowCellPainter::Wrap(const QString& text, const QFontMetrics& m, int width) {
    std::vector<QString> lines;
    QString rest = text;
    while (!rest.isEmpty()) {
        int n = 0;
        while (n < rest.size() && m.horizontalAdvance(rest.left(n + 1)) <= width) ++n;
        if (n == 0) break;  // not even one character fits
        lines.push_back(rest.left(n));
        rest = rest.mid(n);
    }
    return lines;
}

QRect TFlowCellPainter::ContentRect(const QRect& client, bool framed) {
    const QRect inner = client.adjusted(kInset, kInset, -kInset, -kInset);
    return framed ? inner.adjusted(kInset, kInset, -kInset, -kInset) : inner.adjusted(kInset, 0, -kInset, 0);
}

QFont TFlowCellPainter::CaptionFont() { return PointFont(12, true); }

QFont TFlowCellPainter::ElementFont(ISubElement& e, bool horizontal) const {
    QFont font = PointFont(horizontal ? 11 : wide_ ? 10 : e.GetFontSize());
    font.setUnderline(e.GetFontStyle() == 1);
    font.setBold(e.GetFontStyle() == 2);
    return font;
}

int TFlowCellPainter::TextHeight(const QString& text, const QFont& font, int width) const {
    const QFontMetrics m(font);
    return WrappedHeight(int(Wrap(text, m, width).size()), m.height());
}

int TFlowCellPainter::ContentHeight(ISubList& list, int width) const {
    const QString caption = Q(cell_->GetCaption());
    int height = caption.isEmpty() ? 0 : TextHeight(caption, CaptionFont(), width) + 8;
    const std::vector<IPtr<ISubElement>> elements = Elements(list);
    const bool horizontal = list.GetHorizontal();
    for (const IPtr<ISubElement>& e : elements) {
        if (!e->GetVisible()) continue;
        const QFont font = ElementFont(*e, horizontal);
        if (horizontal) {
            height += QFontMetrics(font).height();
            break;
        }
        height += TextHeight(Q(e->GetText()), font, width);
    }
    if (!horizontal && !elements.empty()) height += kLineGap * int(elements.size()) - kLineGap;
    return height;
}

QRect TFlowCellPainter::DrawText(QPainter& p, const QString& text, const QFont& font, uint32_t colour,
                                 const QRect& area, bool rightAlign) const {
    const QFontMetrics m(font);
    const std::vector<QString> lines = Wrap(text, m, area.width());
    if (lines.empty()) return QRect(area.topLeft(), QSize(0, 0));
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, m.horizontalAdvance(line));
    const QRect taken(rightAlign ? area.right() + 1 - widest : area.left(), area.top(), widest,
                      WrappedHeight(int(lines.size()), m.height()));
    p.setFont(font);
    p.setPen(ToQColor(colour));
    int top = taken.top();
    for (const QString& line : lines) {
        const int w = m.horizontalAdvance(line);
        p.drawText(QRect(rightAlign ? taken.right() + 1 - w : taken.left(), top, w, m.height()),
                   Qt::AlignLeft | Qt::AlignTop, line);
        top += m.height() + kLineGap;
    }
    return taken;
}

bool TFlowCellPainter::DrawIcon(QPainter& p, ISubElement& e, const QRect& at) {
    if (at.top() + at.height() >= content_.top() + content_.height()) {
        if (!e.GetPaintedRect().isEmpty()) e.SetPaintedRect(QRect());
        return false;
    }
    QRect icon = at;
    e.GetOnDrawIcon()(p, e.GetIconFlag(), icon);
    return true;
}

void TFlowCellPainter::PaintElements(QPainter& p, QRect area) {
    IPtr<ISubList> list = cell_->GetSubItems();
    const bool horizontal = list->GetHorizontal(), captionless = cell_->GetCaption().empty();
    // A line not painted this time (hidden, or after one that did not fit)
    // keeps no place where a click would find it.
    for (const IPtr<ISubElement>& e : Elements(*list))
        if (!e->GetPaintedRect().isEmpty()) e->SetPaintedRect(QRect());
    for (const IPtr<ISubElement>& e : Elements(*list)) {
        if (!e->GetVisible()) continue;
        const QFont font = ElementFont(*e, horizontal);
        const QString text = Q(e->GetText());
        const bool hasIcon = bool(e->GetOnDrawIcon());
        QRect taken;
        if (captionless && horizontal) {
            taken = DrawText(p, text, font, e->GetFontColor(), area, true);
            e->SetPaintedRect(taken);
            if (hasIcon && !DrawIcon(p, *e, QRect(area.left(), area.top(), kElementIcon, taken.height()))) return;
            continue;
        }
        if (e->GetIconAfterText()) {
            taken = DrawText(p, text, font, e->GetFontColor(), area, false);
            e->SetPaintedRect(taken);
            if (hasIcon &&
                !DrawIcon(p, *e, QRect(taken.right() + 1 + kLineGap, area.top(), kElementIcon, taken.height())))
                return;
        } else {
            QRect textArea = area;
            if (hasIcon) {
                const int height = TextHeight(text, font, area.width() - kElementIcon - kLineGap);
                if (!DrawIcon(p, *e, QRect(area.left(), area.top(), kElementIcon, height))) return;
                textArea.setLeft(area.left() + kElementIcon + kLineGap);
            }
            taken = DrawText(p, text, font, e->GetFontColor(), textArea, list->GetRightAlign());
            e->SetPaintedRect(taken);
        }
        if (horizontal) {
            if (taken.width() < 2) return;
            area.setLeft(taken.right() + 1 + kLineGap);
        } else {
            area.setTop(area.top() + taken.height() + 1);
        }
    }
}

void TFlowCellPainter::Paint(QPainter& p, const QRect& client) {
    const bool framed = cell_->GetFramed();
    if (framed) {
        p.setPen(ToQColor(hover_ ? kCellFrameHover : kCellFrame));
        p.setBrush(Qt::NoBrush);
        p.setRenderHint(QPainter::Antialiasing);
        p.drawRoundedRect(client.adjusted(kInset, kInset, -kInset - 1, -kInset - 1), kFrameRadius, kFrameRadius);
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    content_ = ContentRect(client, framed);
    QRect area = content_;
    if (TCellIconDrawer draw = cell_->GetOnDrawIcon()) {
        QRect icon(area.left(), area.top(), kIconArea, area.height());
        draw(p, cell_->GetImageName(), icon);
        area.setLeft(area.left() + icon.width());
    }
    area.setLeft(area.left() + kIconGap);
    if (area.width() <= 0) return;
    IPtr<ISubList> list = cell_->GetSubItems();
    if (const int content = ContentHeight(*list, area.width()); content > 0) {
        const int inset = std::max(0, std::min((area.height() - content + 1) / 2, area.height() / 2));
        area.adjust(0, inset, 0, -inset);
    }
    if (const QString caption = Q(cell_->GetCaption()); !caption.isEmpty()) {
        const QRect taken = DrawText(p, caption, CaptionFont(), kCellCaption, area, false);
        area.setTop(taken.bottom() + 1 + kLineGap);
    }
    PaintElements(p, area);
    for (const IPtr<ISubElement>& e : Elements(*list))
        if (e->GetVisible() && e->GetHovered() && e->GetHoverFrame() && !e->GetPaintedRect().isEmpty()) {
            p.setPen(QPen(ToQColor(kCellCaption), 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(e->GetPaintedRect().adjusted(-1, -1, 0, 0));
        }
}

IPtr<ISubElement> TFlowCellMouse::ElementAt(IFlowCell& cell, const QPoint& at) {
    for (const IPtr<ISubElement>& e : Elements(*cell.GetSubItems()))
        if (e->GetPaintedRect().contains(at)) return e;
    return nullptr;
}

void TFlowCellMouse::Click(IFlowCell& cell, const QPoint& at, QWidget* sender) {
    if (TCellClick click = cell.GetOnClick()) {
        click(sender);
        return;
    }
    if (IPtr<ISubElement> e = ElementAt(cell, at))
        if (TCellClick click = e->GetOnClick()) click(sender);
}

bool TFlowCellMouse::Move(IFlowCell& cell, const QPoint& at, bool& hand) {
    bool changed = false, overText = false;
    for (const IPtr<ISubElement>& e : Elements(*cell.GetSubItems())) {
        if (!e->GetHoverFrame() || e->GetPaintedRect().isEmpty()) continue;
        const bool inside = e->GetPaintedRect().adjusted(-1, -1, 1, 1).contains(at);
        overText = overText || inside;
        if (inside != e->GetHovered()) {
            e->SetHovered(inside);
            changed = true;
        }
    }
    hand = overText || cell.GetHandCursor();
    return changed;
}

}  // namespace kv::appmain
