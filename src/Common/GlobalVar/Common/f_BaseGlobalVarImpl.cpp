#include "f_BaseGlobalVarImpl.h"

#include "f_CommonImpl.h"

namespace kv {
namespace {

class TChangedValue : public TInterfacedObject, public virtual IChangedValue {
public:
    TChangedValue(std::string newValue, std::string oldValue)
        : new_(std::move(newValue)), old_(std::move(oldValue)) {}
    KV_INTERFACES(TInterfacedObject, IChangedValue)
    std::string GetNewValue() override { return new_; }
    std::string GetOldValue() override { return old_; }

private:
    std::string new_, old_;
};

// Stands in for the host's named list when no host list service is reachable.
class TLocalNamedList : public TInterfacedObject, public virtual INamedList {
public:
    KV_INTERFACES(TInterfacedObject, INamedList)
    int Count() override { return int(items_.size()); }
    std::string GetName(int i) override { return InRange(i) ? items_[size_t(i)].first : std::string(); }
    IPtr<IInterface> GetItem(int i) override { return InRange(i) ? items_[size_t(i)].second : nullptr; }
    int Add(const std::string& name, IInterface* item) override {
        items_.emplace_back(name, IPtr<IInterface>(item));
        return Count() - 1;
    }
    int IndexOf(const std::string& name) override {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].first == name) return int(i);
        return -1;
    }
    void Delete(int i) override {
        if (InRange(i)) items_.erase(items_.begin() + i);
    }

private:
    bool InRange(int i) const { return i >= 0 && size_t(i) < items_.size(); }
    std::vector<std::pair<std::string, IPtr<IInterface>>> items_;
};

std::string BooleanText(const TVariant& v) {
    switch (v.VType) {
        case TVariant::Type::Bool:
            return v.B ? "1" : "0";
        case TVariant::Type::Int:
            return v.I ? "1" : "0";
        case TVariant::Type::Str:
            return Trim(v.S) == "1" || SameText(Trim(v.S), "True") ? "1" : "0";
        default:
            return "0";
    }
}

}  // namespace

KV_PUBLISH(TBaseGlobalVar) {}

TBaseGlobalVar::TBaseGlobalVar() : error_(New<TErrorInfo>()) {
    if (IPtr<IListService> lists = IsServiceFactoryReady() ? GetListService() : nullptr)
        changes_ = lists->NewNamedList(389);
    if (!changes_) changes_ = New<TLocalNamedList>();
}

TBaseGlobalVar::~TBaseGlobalVar() = default;

int TBaseGlobalVar::Init(const std::string&, const std::string&) {
    try {
        return Init();
    } catch (const std::exception& e) {
        LogMethodError("TBaseGlobalVar.Init", e);
        return -1;
    }
}

void TBaseGlobalVar::RegisterNotify(const std::string& name, const TChangeNotifyEvent& callback) {
    const std::string key = Trim(name);
    if (key.empty()) return;
    for (auto& l : listeners_)
        if (l.first == key) {
            l.second = callback;
            return;
        }
    listeners_.emplace_back(key, callback);
}

void TBaseGlobalVar::UnregisterNotify(const std::string& name) {
    const std::string key = Trim(name);
    if (key.empty()) return;
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->first == key) {
            listeners_.erase(it);
            return;
        }
}

void TBaseGlobalVar::ClearChanges() {
    for (int i = changes_->Count(); i-- > 0;) changes_->Delete(i);
}

void TBaseGlobalVar::BeginUpdate() {
    updating_ = true;
    ClearChanges();
}

void TBaseGlobalVar::CancelUpdate() {
    updating_ = false;
    ClearChanges();
}

void TBaseGlobalVar::EndUpdate() {
    if (!updating_) return;
    try {
        DoChangeNotify(changes_.get());
        for (int i = 0; i < changes_->Count(); ++i) {
            IPtr<IChangedValue> change = Supports<IChangedValue>(changes_->GetItem(i));
            if (!change) continue;
            applying_ = true;
            struct TReset {
                bool& flag;
                ~TReset() { flag = false; }
            } reset{applying_};
            SetPropAsTextByName(changes_->GetName(i), change->GetNewValue());
        }
        ClearChanges();
    } catch (const std::exception& e) {
        LogMethodError("TBaseGlobalVar.EndUpdate", e);
    }
    updating_ = false;
}

void TBaseGlobalVar::DoChangeNotify(INamedList* changes) {
    KV_TRACE("TBaseGlobalVar.DoChangeNotify");
    try {
        // A copy: a listener may unregister itself while it is called.
        const auto listeners = listeners_;
        for (const auto& l : listeners)
            if (l.second) l.second.Code(l.second.Self, changes);
    } catch (const std::exception& e) {
        LogMethodError("TBaseGlobalVar.DoChangeNotify", e);
    }
}

bool TBaseGlobalVar::IsBooleanProp(const std::string& propName) const {
    const int i = Props().IndexOf(propName);
    return i >= 0 && SameText(Props().Props[size_t(i)].TypeName, "Boolean");
}

void TBaseGlobalVar::SetValue(const std::string& propName, const TVariant& value) {
    if (updating_) {
        std::string newText = value.ToText(), oldText = GetPropAsTextByName(propName);
        if (IsBooleanProp(propName)) {
            newText = BooleanText(value);
            oldText = oldText == "1" ? "1" : "0";
        }
        changes_->Add(propName, New<TChangedValue>(newText, oldText).get());
        return;
    }
    BeginUpdate();
    try {
        SetPropAsTextByName(propName, value.ToText());
    } catch (const std::exception& e) {
        LogMethodError("TBaseGlobalVar.SetValue", e);
        CancelUpdate();
        return;
    }
    EndUpdate();
}

void TBaseGlobalVar::Clear() {
    KV_TRACE("TBaseGlobalVar.Clear");
    try {
        ClearValues();
    } catch (const std::exception& e) {
        LogMethodError("TBaseGlobalVar.Clear", e);
    }
}

TVariant TBaseGlobalVar::ToVariant(const std::string& v) {
    TVariant r;
    r.VType = TVariant::Type::Str;
    r.S = v;
    return r;
}
TVariant TBaseGlobalVar::ToVariant(bool v) {
    TVariant r;
    r.VType = TVariant::Type::Bool;
    r.B = v;
    return r;
}
TVariant TBaseGlobalVar::ToVariant(int32_t v) { return ToVariant(int64_t(v)); }
TVariant TBaseGlobalVar::ToVariant(int64_t v) {
    TVariant r;
    r.VType = TVariant::Type::Int;
    r.I = v;
    return r;
}
TVariant TBaseGlobalVar::ToVariant(double v) {
    TVariant r;
    r.VType = TVariant::Type::Float;
    r.D = v;
    return r;
}
TVariant TBaseGlobalVar::ToVariant(Currency v) {
    TVariant r;
    r.VType = TVariant::Type::Curr;
    r.C = v;
    return r;
}
TVariant TBaseGlobalVar::ToVariant(TDateTime v) {
    TVariant r;
    r.VType = TVariant::Type::Date;
    r.D = v.Value;
    return r;
}

}  // namespace kv
