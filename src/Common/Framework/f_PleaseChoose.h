// The first entry of a choice list that asks for a choice.
#pragma once

namespace kv {

inline constexpr const char* kPleaseChoose = "－请选择－";

}  // namespace kv
