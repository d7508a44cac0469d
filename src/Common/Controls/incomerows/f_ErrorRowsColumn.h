// A column of the rows that break their income item's rules, as the
// returns' check lists show them; the hidden fixed column has no property.
#pragma once

namespace kv {

struct TErrorRowsColumn {
    const char* Caption;
    const char* Prop;
    int Width;
    bool RightAligned;
};

inline constexpr const char* kErrorRowsHead =
    "以下纳税人信息不符合该所得项目的填写规则，请点击【清除】，或者您也可以修改人员信息后重新进入：";

}  // namespace kv
