// The business-operation payment views for make screenshots: the agreement
// payment list with the demo investors' arrears, its order management and
// the two deferral questions.
#pragma once

#include "ScreenshotSteps.h"

namespace kvhost {

class TMainWindow;

// The investors the pictures show, put in by the host program just before
// them (last of all pictures: the month's return is shot without them).
void SetScjyPayDemoData(std::function<bool()> add);

// False only when a save fails.
bool WriteScjyPayScreenshots(TMainWindow& window, const TSave& save);

}  // namespace kvhost
