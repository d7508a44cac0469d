// The host's message service: the numbered messages that views and the host
// send one another (embedding, closing, refreshing), each carrying two
// parameters and an optional byte block, delivered to a widget at once or
// through its event loop. Widgets cross as addresses; the service knows
// which ones are alive.
#pragma once

#include <cstdint>
#include <string>

#include "f_Interface.h"

class QWidget;

namespace kv {

// To the host's main frame (sent): run WParam, a TMainFrameProc, with LParam
// on the main frame's thread; the answer is the procedure's.
inline constexpr uint32_t kMsgRunInMainFrame = 1366;
extern "C" {
typedef intptr_t (*TMainFrameProc)(intptr_t data);
}
// A block of bytes for the target: WParam the sender, LParam the block's
// code, the block itself as the message's data (ended by a zero).
inline constexpr uint32_t kMsgCopyData = 0x004A;

struct IMessageService : virtual IInterface {
    KV_DECLARE_IID("{6C0F3B8E-91A2-4D57-B4E6-0A8D2F7C5E13}");
    // True while target is a widget of the process (not yet destroyed).
    virtual bool IsWindow(QWidget* target) = 0;
    // Queues the message for target's event loop; false when target is no
    // live widget.
    virtual bool PostMessage(QWidget* target, uint32_t msg, intptr_t wparam, intptr_t lparam,
                             const std::string& data) = 0;
    // Delivers the message now and answers what the target set as result
    // (0 when it did not handle it, or target is no live widget).
    virtual intptr_t SendMessage(QWidget* target, uint32_t msg, intptr_t wparam, intptr_t lparam,
                                 const std::string& data) = 0;
};

// The host's instance "Default"; raises "创建消息服务接口失败！".
IPtr<IMessageService> GetMessageService();

}  // namespace kv
