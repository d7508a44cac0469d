// The kit's controls side by side, each in its normal, hot, error and
// disabled look, with the balloon, a scroll panel and a grid frame.
#pragma once

class QWidget;

namespace kvtools {

// A form of the gallery; images under imageFolder (the select-all box).
QWidget* BuildControlsGallery(const char* imageFolder);

}  // namespace kvtools
