// The small dialogs around the income lists without their widgets: the
// check result of the rows whose person data break the item's rules, with
// "清除" and the month's dependent data refreshed after it; and the prompt
// in front of the foreigners' wage import (copy last month, the template,
// zero wages).
#pragma once

#include <functional>
#include <string>

#include "f_ARU_FJM_MgrIntf.h"

namespace kv {

class TFJMErrorListLogic {
public:
    static constexpr const char* kTitleSuffix = "_纳税基础信息校验结果";
    static constexpr const char* kHeadText =
        "以下纳税人信息不符合该所得项目的填写规则，请点击【清除】，或者您也可以修改人员信息后重新进入：";

    // refresh: the declaration, relief ("FORCEUPDATE") and equity managers
    // initialised again after a deletion; the default asks the module's.
    TFJMErrorListLogic(const std::string& title, IARU_FJM_TaxItemManager* manager, IARU_FJM_TaxItems* items,
                       std::function<void()> refresh = {});

    static bool HasRows(IARU_FJM_TaxItems* items) { return items && items->GetCount() > 0; }
    std::string Title() const { return title_ + kTitleSuffix; }
    // "记录数：%d".
    std::string Footer() const;
    int RowCount() const { return items_ ? items_->GetCount() : 0; }
    IARU_FJM_TaxItems* Items() const { return items_.get(); }
    // "清除": asked, the rows deleted, the outcome shown; true when they
    // were deleted and the month's data refreshed.
    bool Clear();
    // The module's own refresh of the month's dependent managers.
    static void RefreshMonth();

private:
    std::string title_;
    IPtr<IARU_FJM_TaxItemManager> manager_;
    IPtr<IARU_FJM_TaxItems> items_;
    std::function<void()> refresh_;
};

class TFJMImportPromptLogic {
public:
    enum TMode { mNone = 0, mCopy = 1, mImport = 2, mZero = 3 };
    static constexpr const char* kNoLastMonth = "暂无上月数据，无法复制";

    TFJMImportPromptLogic(IARU_FJM_TaxItemManager* manager, std::string period);

    // The caption, the copy's state from last month's count, the standard
    // import chosen.
    void Init();
    const std::string& Caption() const { return caption_; }
    bool Wages() const { return wages_; }
    bool CopyShown() const { return wages_; }
    bool CopyEnabled() const { return copyEnabled_; }
    bool TipShown() const { return wages_ && !copyEnabled_; }
    // The zero-wage option is not offered with the copy.
    bool ZeroShown() const { return !wages_; }
    int Height() const { return wages_ ? 216 : 199; }
    // False when that way is not open.
    bool Choose(TMode mode);
    TMode Mode() const { return mode_; }
    std::string OkCaption() const;
    const std::string& Period() const { return period_; }
    // Last month's rows of the manager's item: -1 when the count failed.
    static int LastMonthRows(const std::string& period, const std::string& sdxm);

private:
    IPtr<IARU_FJM_TaxItemManager> manager_;
    std::string period_, caption_;
    bool wages_ = false, copyEnabled_ = false;
    TMode mode_ = mImport;
};

}  // namespace kv
