// The business-operation payment views for make screenshots: the agreement
// payment list with the demo investors' arrears, its order management and
// the two deferral questions.
#pragma once

#include "ScreenshotSteps.h"

namespace kvhost {

class TMainWindow;

// False only when a save fails.
bool WriteScjyPayScreenshots(TMainWindow& window, const TSave& save);

}  // namespace kvhost
