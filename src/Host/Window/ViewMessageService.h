// The host's message service over Qt's event loop: a message reaches a live
// widget as a TViewMessageEvent, sent at once or posted.
#pragma once

#include "f_MessageServiceIntf.h"
#include "f_ServiceIntf.h"

namespace kvhost {

class TViewMessageService : public kv::TInterfacedObject, public virtual kv::IMessageService {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IMessageService)
    static kv::TClass ClassRef() {
        static const kv::TServiceClassRec rec{"TViewMessageService", []() -> kv::IInterface* {
                                                  return static_cast<kv::IMessageService*>(new TViewMessageService);
                                              }};
        return &rec;
    }
    bool IsWindow(QWidget* target) override;
    bool PostMessage(QWidget* target, uint32_t msg, intptr_t wparam, intptr_t lparam, const std::string& data) override;
    intptr_t SendMessage(QWidget* target, uint32_t msg, intptr_t wparam, intptr_t lparam,
                         const std::string& data) override;
};

// Makes the service the one the modules find (the windowed host and view tests).
void RegisterViewMessageService();

}  // namespace kvhost
