#include "MorvColors.h"

#include <cmath>

namespace kv {

TColor ShiftLightness(TColor color, int amount) {
    if (amount < 0) return DarkenColor(color, uint8_t(-amount));
    if (amount > 0) return LightenColor(color, uint8_t(amount));
    return color;
}

TColor MixColors(TColor fore, TColor back, uint8_t alpha) {
    const TColor f = ColorToRGB(fore), b = ColorToRGB(back);
    const float a = alpha / 255.0f;
    auto mix = [a](int x, int y) { return int(std::nearbyint(x * a + (1 - a) * y)); };
    return RGBColor(mix(f & 0xFF, b & 0xFF), mix((f >> 8) & 0xFF, (b >> 8) & 0xFF), mix((f >> 16) & 0xFF, (b >> 16) & 0xFF));
}

}  // namespace kv
