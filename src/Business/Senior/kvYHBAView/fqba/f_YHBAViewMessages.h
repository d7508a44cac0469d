// The messages between the instalment views, beside the host's own.
#pragma once

#include <cstdint>

namespace kv {

// Detail view to the list that embeds it (posted): WParam 1, the user left.
inline constexpr uint32_t kMsgFQBADetailLeft = 0x8309;
// Row editor to itself (posted): focus the active person field.
inline constexpr uint32_t kMsgFQBAFocusPerson = 0x830A;

}  // namespace kv
