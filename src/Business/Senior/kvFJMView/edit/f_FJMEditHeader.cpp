#include "f_FJMEditHeader.h"

namespace kv {

namespace {

std::string Paired(const std::string& a, const std::string& b) { return a + "[" + b + "]"; }

}  // namespace

TFJMHeaderChoices FJMHeaderChoices(const std::vector<TFJMHeaderPerson>& persons) {
    TFJMHeaderChoices out;
    for (const TFJMHeaderPerson& p : persons) {
        if (p.SBFS == 2) continue;
        if (!p.GH.empty()) out.GH.push_back({Paired(p.GH, p.XM), p.NSRID});
        if (!p.XM.empty()) out.XM.push_back({p.GH.empty() ? p.XM : Paired(p.XM, p.GH), p.NSRID});
        out.ZZHM.push_back({Paired(p.ZZHM, p.XM), p.NSRID});
    }
    return out;
}

std::string FJMEditTitle(int mode, const std::string& caption, const std::string& itemName) {
    switch (mode) {
        case 0: return caption + " 新增";
        case 1: return caption + " 编辑";
        default: return itemName + " 浏览";
    }
}

}  // namespace kv
