// The declaration confirmations the host's notice manager keeps: the
// persons whose objection to being declared by the agent was found true,
// and whose agreement (asked by an invitation) a return needs before it
// may name them.
#pragma once

#include <string>

#include "f_CommonIntf.h"

namespace kv {

struct IDeclareConfirmationItem : virtual IInterface {
    KV_DECLARE_IID("{3F0B6C2E-8D41-4A7B-9E15-62C7A9D0B4F8}");
    virtual std::string GetNSRID() = 0;
    virtual std::string GetXM() = 0;
    virtual std::string GetZZLX() = 0;
    virtual std::string GetZZHM() = 0;
    // Nationality code.
    virtual std::string GetGJDQ() = 0;
    // Invitation state, a code of the invitation-state dictionary.
    virtual std::string GetYQQRZT() = 0;
    // A text that tells persons of one name apart, shown after the name
    // in a name search; empty where the host has none.
    virtual std::string GetXMTag() { return {}; }
    // The key under which a search box holds the record.
    virtual std::string GetKey() { return GetNSRID(); }
};

struct IDeclareConfirmationItems : virtual IItems {
    KV_DECLARE_IID("{575344E0-5B90-4C9B-B49F-2E202A2D516D}");
    // nil outside the range
    virtual IPtr<IDeclareConfirmationItem> GetConfirmation(int index) = 0;
};

}  // namespace kv
