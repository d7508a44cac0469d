// The declaration-password check of one company, with the dialog that the
// module's windows provide; without a dialog the check is refused.
#pragma once

#include <functional>

#include "f_DeclarePassword.h"

namespace kv::appmain {

using TLoginAuthDialog = std::function<bool(TLoginAuthLogic&)>;
void SetLoginAuthDialog(TLoginAuthDialog dialog);
// LoginAuth with that dialog; true when the company passed.
bool RunLoginAuth(IKjywrInfo* company);

}  // namespace kv::appmain
