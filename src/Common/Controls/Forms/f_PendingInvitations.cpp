#include "f_PendingInvitations.h"

#include "f_CodeDictIntf.h"

namespace kv {

IPtr<IInvitationList> PendingInvitations(IPtr<IInvitationList> fresh,
                                         const std::function<int(IInvitationList*)>& fill) {
    if (!fresh || fill(fresh.get()) != 0) return nullptr;
    IPtr<IYQQRZTCodeDict> states = GetCodeDictService()->GetYQQRZTCodeDict();
    const std::string agreed = states ? states->GetAgreedCode() : "3";
    for (int i = fresh->GetCount() - 1; i >= 0; --i) {
        IPtr<IBusinessObject> p = fresh->GetItem(i);
        if (p && p->GetPropAsTextByName("QRZT") == agreed) fresh->Delete(i);
    }
    return fresh;
}

}  // namespace kv
