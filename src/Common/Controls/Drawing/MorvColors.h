// Colour helpers of the extended controls: lightness shifts on the 0..240
// scale (the frame painter's conversions), alpha mixing of two colours and
// the desktop colour scheme, which on this desktop is always "other".
#pragma once

#include <cstdint>

#include "morvCommon.h"

namespace kv {

// Negative amounts darken, positive lighten, 0 keeps the colour; the
// amount counts as a byte, so magnitudes above 255 wrap.
TColor ShiftLightness(TColor color, int amount);
// Per channel round(fore * a + (1 - a) * back), a = alpha / 255.
TColor MixColors(TColor fore, TColor back, uint8_t alpha);
// 0 other, 1 olive, 2 silver: there is no such scheme here.
inline uint8_t ReadXPColorScheme() { return 0; }

}  // namespace kv
