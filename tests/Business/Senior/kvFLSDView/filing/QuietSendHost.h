// A sending step's host that shows nothing and starts no timer: the tests
// drive the step's logic by hand.
#pragma once

#include <cstdint>
#include <string>

#include "f_FLSDSendLogic.h"

namespace kv::test {

class TQuietSendHost : public TFLSDSendHost {
public:
    void ShowInvitations(IInvitationList*, const std::string&) override {}
    int WaitForFeedback(const std::string&) override { return 1; }
    void PostToMain(uint32_t, intptr_t) override {}
    void StartInitTimer() override {}
    void StartVerifyTimer() override {}
};

}  // namespace kv::test
