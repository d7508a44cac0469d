#include "f_Compositing.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QRegion>
#include <QWidget>
#include <cstdlib>
#ifdef KV_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace kv {

bool DisplayComposites() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return true;
#ifdef KV_HAVE_XCB
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return true;
    const QByteArray display = qgetenv("DISPLAY");
    const int dot = display.lastIndexOf('.'), colon = display.lastIndexOf(':');
    const QByteArray name = "_NET_WM_CM_S" + (dot > colon ? display.mid(dot + 1) : QByteArray("0"));
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(name.size()), name.constData()), nullptr);
    const xcb_atom_t selection = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(atom);
    if (selection == XCB_ATOM_NONE) return false;  // no manager ever claimed it
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool held = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return held;
#else
    return true;
#endif
}

void ShapeToPicture(QWidget& window, const QImage& picture) {
    if (picture.isNull() || DisplayComposites()) {
        window.clearMask();
        return;
    }
    window.setMask(QBitmap::fromImage(picture.createAlphaMask(Qt::ThresholdAlphaDither)));
}

}  // namespace kv
