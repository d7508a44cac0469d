#include "f_ImportDialogsLogic.h"

#include <cstdlib>
#include <filesystem>

#include "f_BusinessIntf.h"
#include "f_ImportDialogShare.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"

namespace kv {

void TImportConfigLogic::Init(const std::string& month) {
    caption_ = manager_ ? manager_->GetCaption() : std::string();
    IPtr<IARU_YKYJ_TaxItemManagerGZXJ> wages = wages_ ? Supports<IARU_YKYJ_TaxItemManagerGZXJ>(manager_) : nullptr;
    copyEnabled_ = wages && wages->CanImportFromPreMonth(month);
    option_ = ioExcel;
    month_ = month;
}

bool TImportConfigLogic::Choose(TImportOption option) {
    const bool open = option == ioExcel || option == ioZeroIncome || (option == ioPreMonth && copyEnabled_);
    if (open) option_ = option;
    return open;
}

std::string TImportConfigLogic::ConfirmCaption(TImportOption option) {
    switch (option) {
        case ioPreMonth: return "立即复制数据";
        case ioZeroIncome: return "立即生成数据";
        default: return "导入";
    }
}

int TImportConfigLogic::ConfirmWidth(const std::string& caption, int fontHeight) {
    const int characters = int(Utf8Length(caption));
    return characters < 3 ? kSmallButtonWidth : characters * std::abs(fontHeight) + 24;
}

std::string TYKYJSelectLogic::WarningText() { return std::string(kWarning[0]) + kWarning[1] + kWarning[2]; }

bool TYKYJSelectLogic::Confirm() const {
    if (scope_ == 1 || scope_ == 2) return true;
    GetUIService()->ShowInfo("请选择本次自动预填的人员范围。");
    return false;
}

int TYKYJSelectLogic::Result(bool confirmed, int& scope, int& cover) const {
    if (!confirmed) return 2;
    if (scope_ == 1 || scope_ == 2) scope = scope_;
    cover = 1;
    return 1;
}

bool TYKYJCheckResLogic::Confirm() const {
    if (choice_ != chNone) return true;
    GetUIService()->ShowInfo("请先选择处理方式后，再点击【确定】按钮。");
    return false;
}

std::string TYKYJCheckResLogic::TxtFileName(const std::string& name) {
    const std::filesystem::path path(name);
    if (!path.has_extension()) return name + ".txt";
    return std::filesystem::path(path).replace_extension(".txt").string();
}

bool TYKYJCheckResLogic::SaveLines(const std::vector<std::string>& lines, const std::string& currentFolder) {
    IPtr<IUIService> ui = GetUIService();
    try {
        std::string name = currentFolder.substr(0, 3);
        if (!ui->SaveFileDialog(name, "保存", "", "*.txt|*.txt")) return false;
        const bool saved = SaveTextLines(lines, TxtFileName(name));
        ui->ShowInfo(saved ? "保存成功" : "保存失败");
        return saved;
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJCheckRes.btnSaveClick", e);
        ui->ShowInfo("保存失败");
        return false;
    }
}

}  // namespace kv
