// The persons still to agree to the agent's confirmation invitation. The
// office's answer is filled into a list of its own and cleared of those who
// agreed before the view takes it: the fill's progress pumps events, and a
// timer running then must never show persons who agreed.
#pragma once

#include <functional>

#include "f_NoticeManagerIntf.h"

namespace kv {

// fill: the office's answer into the list it is given, 0 on success.
// Null when there is no list or the fill failed.
IPtr<IInvitationList> PendingInvitations(IPtr<IInvitationList> fresh,
                                         const std::function<int(IInvitationList*)>& fill);

}  // namespace kv
