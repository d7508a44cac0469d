#include "f_ImportDialogShare.h"

#include <fstream>

#include "f_ShareDataIntf.h"
#include "f_SysUtils.h"
#include "f_VarConstIntf.h"

namespace kv {

void DescribeDialog(QWidget* window, const std::string& moduleCode, const std::string& title, int kind,
                    const std::string& message, const std::vector<TSharedControl>& controls) {
    IPtr<IShareDataInf> share = GetGlobalWorkState();
    if (!share) return;
    if (IPtr<IShareCurrentDialog> dialog = share->GetCurrentDialog()) {
        if (!message.empty()) dialog->SetDialogMessage(message);
        for (const TSharedControl& c : controls) {
            const QPoint at = c.Control->mapTo(window, QPoint(0, 0));
            dialog->AddDialogControl(c.Key, c.Control, c.Kind, c.Caption, at.x(), at.y(), c.Control->width(),
                                     c.Control->height());
        }
    }
    share->RegisterDialogWindow(window, moduleCode, title, kind);
}

bool SaveTextLines(const std::vector<std::string>& lines, const std::string& fileName) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out << Utf8ToGbk(text);
    return bool(out.flush());
}

}  // namespace kv
