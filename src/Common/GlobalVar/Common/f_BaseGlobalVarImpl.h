// Base of the settings objects: a change of a published property is first
// recorded with its new and old value, the listeners hear of all recorded
// changes, and only then are the values written.
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "f_BaseGlobalVarIntf.h"

namespace kv {

// A descendant's property setter that announces its changes:
//
//   void TSystemBusinessInfo::SetSDYF(const std::string& v) { Store(FSDYF, v, "SDYF"); }
//
// stores while the recorded changes are being written and otherwise goes
// through SetValue.
class TBaseGlobalVar : public TBusinessObject, public virtual IBaseGlobalVar {
    KV_BUSINESS_CLASS(TBaseGlobalVar, TBusinessObject)
public:
    TBaseGlobalVar();
    ~TBaseGlobalVar() override;
    KV_INTERFACES(TBusinessObject, IBaseGlobalVar)

    IPtr<IErrorInfo> GetLastError() override { return error_; }
    int Init(const std::string&, const std::string&) override;
    void RegisterNotify(const std::string& name, const TChangeNotifyEvent& callback) override;
    void UnregisterNotify(const std::string& name) override;
    void BeginUpdate() override;
    void EndUpdate() override;
    void CancelUpdate() override;

    // The route of a setter: records the change inside an update; outside
    // one, announces and writes it at once.
    virtual void SetValue(const std::string& propName, const TVariant& value);
    virtual void DoChangeNotify(INamedList* changes);
    virtual int Init() = 0;
    // Published properties back to their defaults.
    virtual void Clear();

protected:
    bool Applying() const { return applying_; }
    bool Updating() const { return updating_; }

    template <class T>
    void Store(T& field, const T& value, const char* propName) {
        if (applying_)
            Write(field, value);
        else
            SetValue(propName, ToVariant(value));
    }
    // A value written or read under the record's lock, for a record that
    // background work reads while the window changes it.
    template <class T>
    void Write(T& field, const T& value) {
        std::lock_guard<std::mutex> g(valuesMu_);
        field = value;
    }
    template <class T>
    T Read(const T& field) const {
        std::lock_guard<std::mutex> g(valuesMu_);
        return field;
    }

private:
    static TVariant ToVariant(const std::string& v);
    static TVariant ToVariant(bool v);
    static TVariant ToVariant(int32_t v);
    static TVariant ToVariant(int64_t v);
    static TVariant ToVariant(double v);
    static TVariant ToVariant(Currency v);
    static TVariant ToVariant(TDateTime v);
    bool IsBooleanProp(const std::string& propName) const;
    void ClearChanges();

    IPtr<IErrorInfo> error_;
    std::vector<std::pair<std::string, TChangeNotifyEvent>> listeners_;
    IPtr<INamedList> changes_;
    bool updating_ = false;
    bool applying_ = false;
    mutable std::mutex valuesMu_;
};

}  // namespace kv
