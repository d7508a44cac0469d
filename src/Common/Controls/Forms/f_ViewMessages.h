// The messages between the host and its views: their numbers, the event that
// carries one to a widget, and sending and posting through the host's
// message service. Every module builds this unit from the same source, so
// the event reads the same on both sides.
#pragma once

#include <QEvent>
#include <cstdint>
#include <string>

class QWidget;

namespace kv {

// Host to view: embed the view. WParam points to a TViewSize or is 0,
// LParam is the host widget that holds the view.
inline constexpr uint32_t kMsgEmbedView = 0x8301;
// View to host (posted): the view's window changed; LParam the new one.
inline constexpr uint32_t kMsgViewWindowChanged = 0x8302;
// View to host (sent): the view closes; WParam the close action.
inline constexpr uint32_t kMsgViewClosing = 0x8303;
// To a view (posted): make it the host's current module again.
inline constexpr uint32_t kMsgViewRefresh = 0x24D2;

struct TViewSize {
    int32_t Width, Height;
};

// The close action a view closes with.
enum TCloseAction : int { caNone, caHide, caFree, caMinimize };

// A window as a number, as the view entries hand it back (-1: none).
using TWindowHandle = intptr_t;
inline TWindowHandle HandleOf(QWidget* w) { return w ? reinterpret_cast<TWindowHandle>(w) : -1; }
inline QWidget* WidgetOf(TWindowHandle h) { return h == 0 || h == -1 ? nullptr : reinterpret_cast<QWidget*>(h); }

// The view entry of a view module: the host's area as parent, the function
// code ("06-01-00-00") and the parameter text; the new view's handle, or -1.
extern "C" {
typedef TWindowHandle (*TViewEntryProc)(QWidget* parent, const char* funcCode, const char* params);
}

class TViewMessageEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = QEvent::Type(QEvent::User + 0x301);
    TViewMessageEvent(uint32_t msg, intptr_t wparam, intptr_t lparam, std::string data)
        : QEvent(kType), Msg(msg), WParam(wparam), LParam(lparam), Data(std::move(data)) {}
    // The message event behind e; nil for any other event.
    static TViewMessageEvent* Of(QEvent* e) { return e->type() == kType ? static_cast<TViewMessageEvent*>(e) : nullptr; }

    uint32_t Msg;
    intptr_t WParam, LParam;
    std::string Data;
    intptr_t Result = 0;
};

// Through the host's message service; a failure is logged.
bool IsViewWindow(QWidget* target);
bool PostViewMessage(QWidget* target, uint32_t msg, intptr_t wparam = 0, intptr_t lparam = 0,
                     const std::string& data = {});
intptr_t SendViewMessage(QWidget* target, uint32_t msg, intptr_t wparam = 0, intptr_t lparam = 0,
                         const std::string& data = {});

}  // namespace kv
