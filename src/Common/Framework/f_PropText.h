// The writer of a published property's text, chosen once for the property:
// a reader that asks one property of many objects of its class (a grid's
// column) calls it straight, without the choice by kind each time.
#pragma once

#include <string>

#include "f_BusinessIntf.h"

namespace kv {

// GetPropAsText's text of the property of an object of the table it is in.
using TPropTextOf = std::string (*)(const TBusinessObject& object, const TPropInfo& prop);
TPropTextOf PropTextOf(const TPropInfo& prop);

}  // namespace kv
