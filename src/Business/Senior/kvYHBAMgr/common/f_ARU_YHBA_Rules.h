// The checks of the YHBA records as tables of rules, and the lookup of a
// list's item by identity that their typed lists share.
#pragma once

#include <initializer_list>
#include <string>

#include "f_Interface.h"

namespace kv {

struct TYHBARule {
    bool Broken;
    const char* Msg;
};

// The first broken rule's message; true when none is broken (the message
// left as it was).
inline bool PassesRules(std::initializer_list<TYHBARule> rules, std::string& msg) {
    for (const TYHBARule& r : rules)
        if (r.Broken) {
            msg = r.Msg;
            return false;
        }
    return true;
}

// The index of that very item; -1 when absent.
template <class List>
int IndexByIdentity(List& list, IInterface* item) {
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetItem(i).get() == item) return i;
    return -1;
}

}  // namespace kv
