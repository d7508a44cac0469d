// The small dialogs of the imports without their widgets: the option
// dialogs before an import (which ways are open, the option chosen and the
// confirm button's caption and width), the confirmation and scope of the
// wage pre-fill, and the choice after duplicate collections were found.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_YKYJImportLogic.h"

namespace kv {

// TFrm_ImportConfig (wages: last month's copy, the template, zero wages)
// and TFrm_AccuLaborImportConfig (continuous labour: the template, zero
// remuneration).
class TImportConfigLogic {
public:
    TImportConfigLogic(bool wages, IARU_YKYJ_TaxItemManager* manager) : wages_(wages), manager_(manager) {}

    // The caption of the manager, whether last month can be copied, the
    // template way chosen, the month kept.
    void Init(const std::string& month);
    bool Wages() const { return wages_; }
    const std::string& Caption() const { return caption_; }
    bool CopyEnabled() const { return copyEnabled_; }
    // "暂无上月数据，无法复制" shows while the copy is closed.
    bool TipShown() const { return wages_ && !copyEnabled_; }
    const std::string& Month() const { return month_; }

    // A click on an option; false when that way is not open.
    bool Choose(TImportOption option);
    TImportOption Option() const { return option_; }
    // "立即复制数据", "导入", "立即生成数据".
    std::string ConfirmCaption() const { return ConfirmCaption(option_); }
    static std::string ConfirmCaption(TImportOption option);
    // The small standard size under 3 characters, else characters × the
    // font's height + 24.
    static int ConfirmWidth(const std::string& caption, int fontHeight);
    static constexpr int kSmallButtonWidth = 88;

private:
    bool wages_;
    IARU_YKYJ_TaxItemManager* manager_;
    std::string caption_, month_;
    bool copyEnabled_ = false;
    TImportOption option_ = ioExcel;
};

// Tfrm_YKYJSelect: the pre-fill is confirmed by a tick, for all or the
// selected persons.
class TYKYJSelectLogic {
public:
    // 2 presets "选中人员", anything else "所有人员".
    explicit TYKYJSelectLogic(int presetScope) : scope_(presetScope == 2 ? 2 : 1) {}

    static constexpr const char* kWarning[] = {"本税款所属期已计税并据以发放工资的，请勿重新预填，", "避免因专",
                                               "项附加扣除信息变化导致重新计算的税款与此前代扣税款不一致。"};
    static std::string WarningText();

    int Scope() const { return scope_; }  // 0 none, 1 all, 2 selected
    void Choose(int scope) { scope_ = scope; }
    void Tick(bool ticked) { ticked_ = ticked; }
    // "确认" is enabled exactly while the box is ticked.
    bool CanConfirm() const { return ticked_; }
    // "确认": true when the dialog closes; without a scope it says so.
    bool Confirm() const;
    // 1 with the scope and the cover flag 1 when confirmed, 2 when not.
    int Result(bool confirmed, int& scope, int& cover) const;

private:
    int scope_;
    bool ticked_ = false;
};

// Tfrm_YKYJCheckRes: go on with the pre-fill or not, and the list saved.
class TYKYJCheckResLogic {
public:
    enum TChoice { chNone, chGoOn, chCancel };

    void Choose(TChoice choice) { choice_ = choice; }
    TChoice Choice() const { return choice_; }
    // "确定": true when the dialog closes; without a choice it says so.
    bool Confirm() const;
    // The title bar's close cancels, whatever was chosen.
    void CloseByTitleBar() { choice_ = chCancel; }
    // The answer of ShowYKYJCheckRes.
    bool GoOn() const { return choice_ != chCancel; }

    // A chosen name with ".txt" in place of its extension, or appended.
    static std::string TxtFileName(const std::string& name);
    // The save dialog from the root of the current folder's drive, the
    // lines written and the outcome told; false when nothing was written.
    static bool SaveLines(const std::vector<std::string>& lines, const std::string& currentFolder);

private:
    TChoice choice_ = chNone;
};

}  // namespace kv
