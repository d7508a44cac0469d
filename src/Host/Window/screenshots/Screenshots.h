// The pictures a reviewer looks at: the main window, the base dialog with
// its shadow, and the view of every menu item a loaded module serves,
// embedded in the main window. Each as a PNG named after what it shows.
#pragma once

#include <QImage>
#include <string>
#include <vector>

namespace kv {
class Tfrm_CustomedDlg;
}

namespace kvhost {

class TMainWindow;

// A shown dialog over a desktop colour, its shadow around it.
QImage GrabDialogWithShadow(kv::Tfrm_CustomedDlg& dialog);

// The files written; false with the reason when one could not be written.
bool WriteScreenshots(TMainWindow& window, const std::string& folder, std::vector<std::string>& written,
                      std::string& error);

}  // namespace kvhost
