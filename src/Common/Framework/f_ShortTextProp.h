// A TShortText field published as the text property a string field is.
#pragma once

#include <string>

#include "f_BusinessIntf.h"
#include "f_ShortText.h"

namespace kv {

template <class C>
void PublishShortText(TPropBuilder<C>& p, const char* name, TShortText C::*field) {
    p.template Func<std::string>(
        name, [field](const C& c) { return std::string(c.*field); },
        [field](C& c, const std::string& v) { c.*field = v; });
}

}  // namespace kv
