// What the dialogs of the imports share: the description of a dialog for
// the host's shared-data interface (its message, the controls a guide may
// point at, the window) and the text files the user saves.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

namespace kv {

struct TSharedControl {
    std::string Key;
    QWidget* Control;
    int Kind;  // 0 button, 5 option, 6 check box
    std::string Caption;
};

void DescribeDialog(QWidget* window, const std::string& moduleCode, const std::string& title, int kind,
                    const std::string& message, const std::vector<TSharedControl>& controls);

// The lines in the system code page, each ended by CR LF, replacing an
// existing file; false when it cannot be written.
bool SaveTextLines(const std::vector<std::string>& lines, const std::string& fileName);

}  // namespace kv
