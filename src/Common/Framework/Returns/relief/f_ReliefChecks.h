// The checks every relief schedule applies to the lines of one summary,
// whatever the return's own interfaces are called (Line answers GetJMSX,
// GetJMXZ, GetJMJE and GetJMFS; the lines are IItems): the first fault of
// the lines, and the limit of the reduction for the disabled, lonely
// elderly and martyrs' families (残疾、孤老人员和烈属所得减征) of one person and
// income item.
#pragma once

#include <string>

#include "f_CodeDictIntf.h"
#include "f_CommonIntf.h"
#include "f_SysConfigIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::relief {

// The staff record marks the person disabled, lonely elderly or of a
// martyr's family.
inline bool HasDisabledRecord(INsrItem* person) {
    return person && (person->GetSFCJ() || person->GetSFGL() || person->GetSFLS());
}

// The first fault in list order: a line without matter or nature, the
// disabled reduction (disabledMatter) claimed without the staff mark, with
// zeroRefused an amount of 0, another line of the same matter and nature;
// empty when there is none. Lines are numbered from 1.
template <class Line>
std::string LinesFault(IItems& lines, const std::string& disabledMatter, INsrItem* person, bool zeroRefused) {
    const int n = lines.GetCount();
    const bool marked = HasDisabledRecord(person);
    for (int p = 0; p < n; ++p) {
        IPtr<Line> line = Supports<Line>(lines.GetItem(p));
        if (!line) continue;
        if (line->GetJMSX().empty() || line->GetJMXZ().empty())
            return Format("第%d行减免事项、减免性质不能为空，请检查。", {p + 1});
        if (line->GetJMSX() == disabledMatter && !marked)
            return "该人员在【人员信息采集】中未采集对应的残孤烈信息，不能享受该项减免。如确认符合政策要求，"
                   "请先修改并报送人员信息。";
        if (zeroRefused && line->GetJMJE().IsZero())
            return Format("第%d行%s不能为0，请检查。", {p + 1, line->GetJMFS() == 0 ? "减免税额" : "免税收入"});
        for (int q = 0; q < n; ++q) {
            IPtr<Line> other = Supports<Line>(lines.GetItem(q));
            if (q != p && other && other->GetJMSX() == line->GetJMSX() && other->GetJMXZ() == line->GetJMXZ())
                return Format("第%d行与第%d行减免事项与性质均相同，请检查。", {p + 1, q + 1});
        }
    }
    return {};
}

// The limit's message when the lines of the setting's matter and nature
// (letter case aside) pass the limit of the month's rule; empty without a
// limit, a person, or for equity incentives.
template <class Line>
std::string DisabledLimitFault(IItems& lines, const std::string& sdxm, INsrItem* person) {
    const Currency limit = GetZHCSCodeDict()->GetCJRJMSX();
    if (limit.IsZero() || !person || sdxm == GetSDXMCodeDict()->GetDM0109()) return {};
    IPtr<ISysConfig> config = GetGlobalSysConfig();
    const std::string matter = config->GetCJLSGLJMSXDM(), nature = config->GetCJLSGLJMXZDM();
    Currency sum;
    bool any = false;
    for (int i = 0; i < lines.GetCount(); ++i) {
        IPtr<Line> line = Supports<Line>(lines.GetItem(i));
        if (!line || !SameText(line->GetJMSX(), matter) || !SameText(line->GetJMXZ(), nature)) continue;
        sum += line->GetJMJE();
        any = true;
    }
    if (!any || !(limit < sum)) return {};
    return Format("【姓名:%s】的[残疾、孤老人员和烈属所得减征个人所得税]减免税额合计不能超过减免额度上限[%s]元",
                  {person->GetXM(), limit.ToString(2)});
}

}  // namespace kv::relief
