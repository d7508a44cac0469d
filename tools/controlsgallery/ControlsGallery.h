// The kit's controls side by side, each in its normal, hot, error and
// disabled look, with the balloon, a scroll panel and a grid frame.
#pragma once

#include <QImage>

class QWidget;

namespace kvtools {

// A form of the gallery; images under imageFolder (the select-all box).
QWidget* BuildControlsGallery(const char* imageFolder);
// The layout controls: the grid panel, extended panels, scroll bars.
QWidget* BuildLayoutGallery();
// The date edit, the cascading list and the popup and guide buttons, closed
// and with their drop-downs opened.
QImage RenderPickerGallery();

}  // namespace kvtools
