#include "f_UIIntf.h"

#include "f_BusinessIntf.h"
#include "f_ServiceIntf.h"
#include "f_SysUtils.h"

namespace kv {
namespace {
IUIService* g_uiService = nullptr;  // no counted reference: the factory keeps it

// The managers write their result files in the 8-bit code page; a file
// already in UTF-8 is shown as it is.
std::string ResultFileText(const std::string& fileName) {
    const std::string bytes = LoadStringFromFile(fileName);
    return IsUtf8(bytes) ? bytes : GbkToUtf8(bytes);
}
}

IPtr<IProgressView> ProgressViewOrDefault(IProgressView* view) {
    if (view) return IPtr<IProgressView>(view);
    return New<TDefaultProgressView>();
}

void ShowLoadProgress(IProgressView& view, const std::string& caption, int row, int rows) {
    if (row % 100 != 1 && row != rows) return;
    view.SetPosition(row - 1);
    view.SetText(Format("正在加载[%s]信息[%d/%d]，请稍等", {caption, row, rows}));
    view.ProcessMessages();
}

int TUIResultDialog::ShowFile(const std::string& fileName, const std::string& buttons, const std::string& caption) {
    try {
        return ShowText(ResultFileText(fileName), buttons, caption);
    } catch (const std::exception& e) {
        LogMethodError("TUIResultDialog.ShowFile", e);
        return -1;
    }
}

int TUIResultDialog::ShowFileAs(const std::string& fileName, const std::string& buttons,
                                const std::string& proposedName, const std::string& caption) {
    try {
        return ui_ ? ui_->ShowResultDialogAs(ResultFileText(fileName), buttons, caption, proposedName) : -1;
    } catch (const std::exception& e) {
        LogMethodError("TUIResultDialog.ShowFileAs", e);
        return -1;
    }
}

IPtr<IUIService> GetUIService() { return DefaultNamedService(g_uiService, "创建通用界面管理接口失败！"); }

}  // namespace kv
