#include "f_FJMEditForm.h"

#include <algorithm>
#include <map>

namespace kv {

namespace {

using C = TEditControl;

bool Has(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// The controls only some kinds show: bound or shown by the kind's row.
const std::vector<std::string> kKindControls = {
    "cbbEdtSDXM", "cbxEdtSDXM", "cbxSYGS",     "Label13",    "btnLLMX",     "edtLJXQSR", "cbbEdtSJGZNXS",
    "rbSFTGCCYZ", "edtEdtFY",   "edtZYCB",     "edtEdtCCYZ", "edtEdtYXKCSF", "edtYXKCDSF", "edtEdtYGZXJYJCFYBZCE",
    "cbbEdtJJBL", "cbbXDSL",    "edtEdtXDJM",  "lblTips"};

}  // namespace

const std::vector<TEditPanelDef>& FJMEditPanels() {
    static const std::vector<TEditPanelDef> panels = {
        {kFJMHeadPanel,
         "基本信息",
         {{"edtGH", "工号：", C::Search},
          {"edtXM", "姓名：", C::Search},
          {"edtZZHM", "证件号码：", C::Search},
          {"edtEdtZZLX", "证件类型：", C::Text, true},
          {"dtpEdtQSRQ", "所得期间起：", C::Date, false, true},
          {"dtpEdtZZRQ", "所得期间止：", C::Date, false, true}}},
        {"pnlSR",
         "本期收入及免税收入",
         {{"cbbEdtSDXM", "所得项目：", C::Combo},
          {"cbxEdtSDXM", "所得项目：", C::Combo},
          {"cbxSYGS", "适用公式：", C::Combo},
          {"btnLLMX", "请录入明细", C::Button},
          {"Label13", "如不能确定适用公式，可点击|帮助|进行系统引导", C::Help},
          {"edtEdtSRE", "收入：", C::Money},
          {"edtLJXQSR", "本年累计股权激励收入(不含本月)：", C::Money},
          {"edtEdtMSSD", "免税收入：", C::Money},
          {"cbbEdtSJGZNXS", "实际工作年限数：", C::Combo},
          {"rbSFTGCCYZ", "是否提供财产原值凭证：", C::Combo}}},
        {"pnlKC",
         "扣除及减除",
         {{"edtEdtFY", "费用：", C::Money, true},
          {"edtZYCB", "展业成本：", C::Money},
          {"edtEdtCCYZ", "财产原值：", C::Money},
          {"edtEdtYXKCSF", "允许扣除的税费：", C::Money},
          {"edtYXKCDSF", "允许扣除的税费：", C::Money},
          {"edtQT", "其他：", C::Money},
          {"cbbEditJCFY", "减除费用：", C::Combo},
          {"edtEdtYGZXJYJCFYBZCE", "月工资薪金与减除费用标准差额：", C::Money, true},
          {"edtEdtZYKCJZE", "准予扣除的捐赠额：", C::Money},
          {"edtEdtKCJJCXMHJ", "扣除及减除项目合计：", C::Money, true}}},
        {"pnlSK",
         "税款计算",
         {{"edtEdtYNSSDE", "应纳税所得额：", C::Money, true},
          {"cbbEdtJJBL", "减计比例(%)：", C::Combo},
          {"cbbEdtSL", "税率(%)：", C::Combo, false, true},
          {"cbbXDSL", "协定税率(%)：", C::Combo},
          {"edtEdtSSKCS", "速算扣除数：", C::Money, true},
          {"edtEdtYNSE", "应纳税额：", C::Money, true},
          {"edtEdtJMSE", "减免税额：", C::Money},
          {"edtEdtXDJM", "协定减免：", C::Money, true},
          {"edtEdtYingKJSE", "应扣缴税额：", C::Money, true},
          {"edtEdtYSBSE", "已缴税额：", C::Money, true},
          {"edtEdtSJYNSE", "应补（退）税额：", C::Money, true},
          {"edtEdtBZ", "备注：", C::Text},
          {"lblTips", "", C::Label}}},
    };
    return panels;
}

std::string FJMLabelControl(const std::string& label, const TFJMEditKind& kind) {
    static const std::map<std::string, std::string> labels = {
        {"lbl14", "edtEdtSRE"},        {"lbl_MSSD", "edtEdtMSSD"},      {"lbl_FY", "edtEdtFY"},
        {"lblQT", "edtQT"},            {"lblQTHJ", "edtQT"},            {"Label2", "cbbEditJCFY"},
        {"lbl7", "edtEdtZYKCJZE"},     {"lblKCJJCXMHJ", "edtEdtKCJJCXMHJ"}, {"Label1", "edtEdtSSKCS"},
        {"lbl_YSBSE", "edtEdtYSBSE"},  {"lblSJGZNXS", "cbbEdtSJGZNXS"}, {"lbl12", "edtEdtJMSE"},
        {"lblSDXM", kind.SubItemControl}, {"pnlTips", "lblTips"},
    };
    // The treaty kinds call their treaty reduction "协定减免" beside the
    // tax reduction, which keeps its own caption.
    if (label == "lbl12")
        for (const auto& b : kind.Bindings)
            if (b.second == "edtEdtXDJM") return "edtEdtXDJM";
    const auto it = labels.find(label);
    return it == labels.end() ? std::string() : it->second;
}

bool FJMControlShown(const std::string& control, const TFJMEditKind& kind) {
    if (Has(kind.Hidden, control)) return false;
    if (!Has(kKindControls, control)) return true;
    if (Has(kind.Shown, control)) return true;
    for (const std::string& shown : kind.Shown)
        if (FJMLabelControl(shown, kind) == control) return true;
    for (const auto& b : kind.Bindings)
        if (b.second == control) return true;
    if (kind.Rule == TFJMEditRule::Formula && (control == "Label13" || control == "btnLLMX")) return true;
    if (kind.Rule == TFJMEditRule::Transfer && control == "rbSFTGCCYZ") return true;
    return false;
}

}  // namespace kv
