// The classified-income return's descriptor of the equity-transfer views.
#pragma once

#include <memory>

#include "f_GQZREquityModule.h"

namespace kv {

std::shared_ptr<TGQZREquityModule> FLSDEquityModule();

}  // namespace kv
