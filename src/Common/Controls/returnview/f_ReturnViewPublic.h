// What the views of every return share: opening another function through
// the host with the return's services, and an income row's cell as its
// manager shows it.
#pragma once

#include <string>

#include "f_DeclareViewPublic.h"
#include "f_ReturnViewServices.h"
#include "f_ViewMessages.h"

namespace kv {

// Opens a function of the host: the menu manager's entry of code ("300-"
// and a function code), run by the platform with the parameters and
// Handle set to the caller's handle. A refusal shows the host's
// ExecuteMsg; an exception is logged only, under formName.CallFunc.
void CallReturnFunc(TReturnViewServices& services, const char* formName, const std::string& code,
                    const std::string& params, TWindowHandle caller);

// An income row's cell as its manager shows it; read-only. Name is the
// log's name of the reading.
template <class Manager, class Item, const char* Name>
class TReturnTaxItemValueObject : public TInterfacedObject, public virtual IPropValueObject {
public:
    KV_INTERFACES(TInterfacedObject, IPropValueObject)
    explicit TReturnTaxItemValueObject(Manager* manager) : manager_(manager) {}
    TVariant GetValue(IBusinessObject* item, const std::string& name) override {
        try {
            if (IPtr<Item> row = Supports<Item>(item); row && manager_)
                return TextValue(manager_->GetTextByPropName(row.get(), name));
        } catch (const std::exception& e) {
            LogMethodError(Name, e);
        }
        return {};
    }
    bool TrySetValue(IBusinessObject*, const std::string&, const TVariant&, TPropError*) override { return true; }

private:
    IPtr<Manager> manager_;
};

}  // namespace kv
