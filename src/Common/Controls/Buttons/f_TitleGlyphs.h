// The pictures of the title bars' buttons, drawn once: close (17x17) and
// maximise and restore (26x26), in grey and, under the mouse, in the kit's
// blue.
#pragma once

#include <QImage>

namespace kv {

enum class TTitleGlyph { Close, Maximize, Restore };

QImage TitleGlyph(TTitleGlyph glyph, bool hovered);

}  // namespace kv
