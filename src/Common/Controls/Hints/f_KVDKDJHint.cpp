#include "f_KVDKDJHint.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "f_BusinessIntf.h"
#include "f_Compositing.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

int BytesOf(QChar c) { return c.unicode() < 0x80 ? 1 : 2; }
int BytesOf(const QString& s) {
    int n = 0;
    for (QChar c : s) n += BytesOf(c);
    return n;
}

// Cuts one line-feed-free segment into lines of at most kHintLineBytes
// bytes whose pixel width less 8 fits the layout.
void CutSegment(QString rest, int layoutWidth, const QFontMetrics& fm, std::vector<QString>& lines) {
    while (BytesOf(rest) > kHintLineBytes) {
        int n = 0, bytes = 0;
        while (n < rest.size() && bytes + BytesOf(rest[n]) <= kHintLineBytes) bytes += BytesOf(rest[n++]);
        while (n > 1 && fm.horizontalAdvance(rest.left(n)) - 8 > layoutWidth) --n;
        lines.push_back(rest.left(n));
        rest = rest.mid(n);
    }
    lines.push_back(rest);
}

// Turns the standard tool tips into the drawn hint window, or off.
class THintFilter : public QObject {
public:
    THintMode Mode = hmStandard;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (Mode == hmStandard || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (e->type() == QEvent::ToolTip) {
            if (Mode == hmOff || w->toolTip().isEmpty()) return true;
            const QPoint at = static_cast<QHelpEvent*>(e)->globalPos() + QPoint(0, 16);
            ApplicationHintWindow()->ShowHint(w->toolTip(), at, w);
            return true;
        }
        if (e->type() == QEvent::Leave || e->type() == QEvent::MouseButtonPress) {
            TCustomHint* hint = ApplicationHintWindow();
            if (hint && hint->ShownFor() == w) hint->hide();
        }
        return false;
    }
};

THintFilter* g_filter = nullptr;
QPointer<TCustomHint> g_window;

}  // namespace

void SetApplicationHintMode(THintMode mode) {
    if (!qApp) return;
    if (!g_filter) {
        g_filter = new THintFilter;
        g_filter->setParent(qApp);
        qApp->installEventFilter(g_filter);
    }
    g_filter->Mode = mode;
    if (mode != hmCustom && g_window) g_window->hide();
}

THintMode ApplicationHintMode() { return g_filter ? g_filter->Mode : hmStandard; }

TCustomHint* ApplicationHintWindow() {
    if (!g_window && g_filter && g_filter->Mode == hmCustom) g_window = new TCustomHint;
    return g_window;
}

THintLook CurrentHintLook() {
    IPtr<ISubAppInfo> info = GetGlobalSubAppInfo();
    return info && info->GetSFNSGLRJ() ? kAlternateHintLook : kStandardHintLook;
}

QFont HintFont() {
    QFont f(QStringLiteral("微软雅黑"));
    f.setPixelSize(13);
    return f;
}

int HintHidePause(const QString& text) {
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? v : 60000;
}

int HintShowPause(const QString& text) {
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? v : 500;
}

THintTextLayout LayoutHintText(const QString& text, const QFontMetrics& fm) {
    THintTextLayout l;
    const int h = fm.height(), w = fm.horizontalAdvance(QStringLiteral("中"));
    l.LineStep = h / 10 + h;
    if (text.contains('\n')) {
        l.Width = w * 27;
        for (const QString& segment : text.split('\n')) CutSegment(segment, l.Width, fm, l.Lines);
        l.Height = l.LineStep * int(l.Lines.size());
        return l;
    }
    const int bytes = BytesOf(text);
    if (bytes <= kHintLineBytes - 1) {
        l.Width = fm.horizontalAdvance(text);
        l.Height = h;
        l.Lines = {text};
        return l;
    }
    l.Width = w * 27 + w / 2;
    if (bytes == kHintLineBytes) l.Lines = {text};
    else CutSegment(text, l.Width, fm, l.Lines);
    l.Height = l.LineStep * ((bytes + kHintLineBytes - 1) / kHintLineBytes);
    return l;
}

THintPlacement PlaceHint(QSize text, QPoint at, int desktopBottom) {
    THintPlacement p;
    const QSize size(text.width() + 30, text.height() + 39);
    p.Window = QRect(QPoint(at.x() - size.width() / 2, at.y()), size);
    if (p.Window.bottom() >= desktopBottom) {
        p.Window.moveTop(at.y() - 16 - size.height());
        p.ArrowOnTop = false;
        p.TextTop = 15;
    }
    return p;
}

QImage PaintHintBalloon(const THintTextLayout& layout, const THintPlacement& place, const THintLook& look,
                        const QFont& font) {
    const QSize size = place.Window.size();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int top = place.ArrowOnTop ? 11 : 0, bottom = place.ArrowOnTop ? 2 : 13;
    const QRectF box(2.5, top + 0.5, size.width() - 2 - 4 - 1, size.height() - top - bottom - 1);
    QPainterPath path;
    path.addRoundedRect(box, 2, 2);
    const qreal mid = size.width() / 2.0;
    QPolygonF arrow;
    if (place.ArrowOnTop) arrow << QPointF(mid - 8, box.top() + 1) << QPointF(mid, box.top() - 9) << QPointF(mid + 8, box.top() + 1);
    else arrow << QPointF(mid - 8, box.bottom() - 1) << QPointF(mid, box.bottom() + 9) << QPointF(mid + 8, box.bottom() - 1);
    QPainterPath tip;
    tip.addPolygon(arrow);
    path = path.united(tip);
    p.setPen(QPen(ToQColor(look.Border), 1));
    p.setBrush(ToQColor(look.Background));
    p.drawPath(path);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(font);
    p.setPen(ToQColor(look.Text));
    const QFontMetrics fm(font);
    int y = place.TextTop;
    for (const QString& line : layout.Lines) {
        p.drawText(QRect(15, y, size.width() - 15, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += layout.LineStep;
    }
    return image;
}

TCustomHint::TCustomHint() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TCustomHint"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide_.setSingleShot(true);
    connect(&hide_, &QTimer::timeout, this, &QWidget::hide);
}

void TCustomHint::ShowHint(const QString& text, QPoint at, QWidget* control) {
    try {
        const QFont font = HintFont();
        const THintTextLayout layout = LayoutHintText(text, QFontMetrics(font));
        QScreen* screen = QGuiApplication::screenAt(at);
        if (!screen) screen = QGuiApplication::primaryScreen();
        const int bottom = screen ? screen->availableGeometry().bottom() : 1 << 20;
        const THintPlacement place = PlaceHint(QSize(layout.Width, layout.Height), at, bottom);
        picture_ = PaintHintBalloon(layout, place, CurrentHintLook(), font);
        control_ = control;
        setGeometry(place.Window);
        ShapeToPicture(*this, picture_);
        show();
        raise();
        update();
        hide_.start(HintHidePause());
    } catch (const std::exception& e) {
        LogError(std::string("[TDrawHint.HintTextOut]") + e.what());
    }
}

void TCustomHint::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}

}  // namespace kv
