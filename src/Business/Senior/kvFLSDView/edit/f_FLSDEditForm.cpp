#include "f_FLSDEditForm.h"

#include <algorithm>

namespace kv {

namespace {

using C = TEditControl;

// Shown by the kinds that bind them or name them below.
const char* const kKindControls[] = {"cbbEdtSDXM", "cbxEdtSDXM", "rbSBFS",       "lbl_sumHint", "rbSFTGCCYZ",
                                     "edtEdtCCYZ", "edtEdtYXKCSF", "edtEdtTZDK", "edtEdtQT",    "edtEdtFYKCBZ",
                                     "edtEdtSQKCXMHJ", "cbbEdtJJBL"};
const char* const kHidden[] = {"edtEdtMSXMHJ", "edtEdtSQKCXMHJ"};

}  // namespace

const std::vector<TEditPanelDef>& FLSDEditPanels() {
    static const std::vector<TEditPanelDef> panels = {
        {"pnlNSRInfo",
         "基本信息",
         {{"edtGH", "工号：", C::Search},
          {"edtXM", "姓名：", C::Search},
          {"edtEdtZZLX", "证件类型：", C::Text, true},
          {"edtZZHM", "证件号码：", C::Search},
          {"dtpEdtQSRQ", "所得期间起：", C::Date, false, true},
          {"dtpEdtZZRQ", "所得期间止：", C::Date, false, true}}},
        {"pnlSR",
         "本期收入及免税收入",
         {{"cbbEdtSDXM", "所得项目：", C::Combo},
          {"cbxEdtSDXM", "所得项目：", C::Combo},
          {"rbSBFS", "申报方式：", C::Combo},
          {"rbSFTGCCYZ", "是否提供财产原值凭证：", C::Combo},
          {"edtEdtSRE", "收入：", C::Money},
          {"edtEdtMSSD", "免税收入：", C::Money},
          {"lbl_sumHint", "", C::Label}}},
        {"pnlKC",
         "扣除及减除",
         {{"edtEdtCCYZ", "财产原值：", C::Money},
          {"edtEdtYXKCSF", "允许扣除的税费：", C::Money},
          {"edtEdtTZDK", "投资抵扣：", C::Money},
          {"edtEdtQT", "其他：", C::Money},
          {"edtEdtFYKCBZ", "减除费用：", C::Money, true},
          {"edtEdtSQKCXMHJ", "税前扣除项目合计：", C::Money, true},
          {"edtEdtZYKCJZE", "准予扣除的捐赠额：", C::Money},
          {"edtEdtKCJJCXMHJ", "扣除及减除项目合计：", C::Money, true},
          {"edtEdtMSXMHJ", "免税项目合计：", C::Money, true}}},
        {"pnlSK",
         "税款计算",
         {{"edtEdtYNSSDE", "应纳税所得额：", C::Money, true},
          {"cbbEdtJJBL", "减按计税比例(%)：", C::Combo},
          {"cbbEdtSL", "税率(%)：", C::Combo},
          {"edtEdtYNSE", "应纳税额：", C::Money, true},
          {"edtEdtJMSE", "减免税额：", C::Money},
          {"edtEdtYingKJSE", "应扣缴税额：", C::Money, true},
          {"edtEdtYSBSE", "已缴税额：", C::Money, true},
          {"edtEdtSJYNSE", "应补（退）税额：", C::Money, true},
          {"edtEdtBZ", "备注：", C::Text},
          {"lblTips", "", C::Label}}},
    };
    return panels;
}

bool FLSDControlShown(const std::string& control, const TFLSDEditKind& kind) {
    if (std::find(std::begin(kHidden), std::end(kHidden), control) != std::end(kHidden)) return false;
    if (std::find(std::begin(kKindControls), std::end(kKindControls), control) == std::end(kKindControls)) return true;
    for (const auto& b : kind.Bindings)
        if (b.second == control) return true;
    if (control == "rbSBFS" || control == "lbl_sumHint") return *kind.SummaryGroup != 0;
    if (control == "rbSFTGCCYZ") return kind.Id == TFLSDKindId::CCZRSD;
    return false;
}

const std::vector<TEditPanelDef>& FLSDEditPanelsOf(const TFLSDEditKind& kind) {
    static std::vector<TEditPanelDef> byKind[4];
    std::vector<TEditPanelDef>& panels = byKind[int(kind.Id)];
    if (!panels.empty()) return panels;
    for (TEditPanelDef p : FLSDEditPanels()) {
        std::erase_if(p.Fields, [&](const TEditFieldDef& f) { return !FLSDControlShown(f.Name, kind); });
        panels.push_back(std::move(p));
    }
    return panels;
}

}  // namespace kv
