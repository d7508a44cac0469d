// The base interface of the settings objects of the global-services module:
// an update bracket, and named listeners that hear of every change, with its
// new and old value, before the change is written.
#pragma once

#include <string>

#include "f_CommonIntf.h"

namespace kv {

// One recorded change: the entry of the change list named by the property.
struct IChangedValue : virtual IInterface {
    KV_DECLARE_IID("{B933AD96-F8D4-4D79-A0DF-F71CCCBBF9F4}");
    virtual std::string GetNewValue() = 0;
    virtual std::string GetOldValue() = 0;
};

// A listener: code and object, called with the change list (entries named by
// the property, each an IChangedValue) while the object still holds the old
// values. The object keeps no reference to the listener's object.
struct TChangeNotifyEvent {
    void (*Code)(void* self, INamedList* changes) = nullptr;
    void* Self = nullptr;

    explicit operator bool() const { return Code != nullptr; }
    friend bool operator==(const TChangeNotifyEvent&, const TChangeNotifyEvent&) = default;
};

template <class T, void (T::*Method)(INamedList*)>
TChangeNotifyEvent MakeChangeNotify(T* self) {
    return {[](void* s, INamedList* changes) { (static_cast<T*>(s)->*Method)(changes); }, self};
}

struct IBaseGlobalVar : virtual IInterface {
    KV_DECLARE_IID("{C37BA75E-5542-4640-9DF1-A5D237A07273}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // Callers pass empty values; 0 on success.
    virtual int Init(const std::string& param1, const std::string& param2) = 0;
    // Under the trimmed name; a registered name gets the new callback, a
    // blank name is ignored.
    virtual void RegisterNotify(const std::string& name, const TChangeNotifyEvent& callback) = 0;
    virtual void UnregisterNotify(const std::string& name) = 0;
    virtual void BeginUpdate() = 0;
    // Tells the listeners about every recorded change, then writes them.
    virtual void EndUpdate() = 0;
    // Drops the recorded changes; nothing is written.
    virtual void CancelUpdate() = 0;
};

}  // namespace kv
