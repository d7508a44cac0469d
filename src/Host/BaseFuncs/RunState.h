// The host's run state: values the shell and the home page publish for the
// platform, saved as a whole to Common/Data/RunState.ini of the
// installation (written aside and renamed, owner-only), so that another
// process reads either the old or the new values. Platform.ini
// "RunStateDisabled=1" turns it off.
#pragma once

#include "HostApi.h"
#include "f_BaseFuncsIntf.h"

namespace kvhost {

inline constexpr const char* kRunStateFile = "Common/Data/RunState.ini";

kv::IPtr<kv::IRunState> ProcessRunState();

}  // namespace kvhost
