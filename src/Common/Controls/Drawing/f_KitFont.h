// The fonts of the forms. The design names Windows faces ("微软雅黑", "宋体");
// they are mapped to an installed CJK font so that the forms can keep the
// names and Chinese renders everywhere.
#pragma once

#include <QFont>
#include <QString>

class QWidget;

#include "morvCommon.h"

namespace kv {

inline constexpr const char* kDesignFont = "微软雅黑";
inline constexpr const char* kDesignSongFont = "宋体";
inline constexpr int kDesignFontPixels = 14;
inline constexpr TColor kDesignFontColor = kKitTextGrey;

// The installed CJK family the design's faces map to; empty when none is
// installed. Maps the design's faces on first use.
QString KitFontFamily();
// The design's face at a pixel size.
QFont KitFont(int pixelSize = kDesignFontPixels, bool bold = false);
// The look of the design's forms: the background colour, the design's font
// and its grey text.
void ApplyFormLook(QWidget* form, TColor background);
// True when the font draws every character of the text itself.
bool FontCovers(const QFont& font, const QString& text);

}  // namespace kv
