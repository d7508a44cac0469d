#include "f_UIIntf.h"

#include "f_BusinessIntf.h"
#include "f_ServiceIntf.h"

namespace kv {
namespace {
IUIService* g_uiService = nullptr;  // no counted reference: the factory keeps it
}

IPtr<IProgressView> ProgressViewOrDefault(IProgressView* view) {
    if (view) return IPtr<IProgressView>(view);
    return New<TDefaultProgressView>();
}

int TUIResultDialog::ShowFile(const std::string& fileName, const std::string& buttons, const std::string& caption) {
    try {
        return ShowText(LoadStringFromFile(fileName), buttons, caption);
    } catch (const std::exception& e) {
        LogMethodError("TUIResultDialog.ShowFile", e);
        return -1;
    }
}

int TUIResultDialog::ShowFileAs(const std::string& fileName, const std::string& buttons,
                                const std::string& proposedName, const std::string& caption) {
    try {
        return ui_ ? ui_->ShowResultDialogAs(LoadStringFromFile(fileName), buttons, caption, proposedName) : -1;
    } catch (const std::exception& e) {
        LogMethodError("TUIResultDialog.ShowFileAs", e);
        return -1;
    }
}

IPtr<IUIService> GetUIService() { return DefaultNamedService(g_uiService, "创建通用界面管理接口失败！"); }

}  // namespace kv
