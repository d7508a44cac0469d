// Connection strings: the framework's reading and quoting of them.
#pragma once

#include "f_ConnectionText.h"

namespace quarrin {

using kv::ConnectionValue;
using kv::kDataSourceKey;
using kv::kPasswordKey;
using kv::QuoteConnectionValue;
using kv::WithConnectionValue;

}  // namespace quarrin
