// The person header and title of the income-record dialogs: the choices of
// the three search boxes from the kind's persons, and the title by mode.
#pragma once

#include <string>
#include <vector>

namespace kv {

// A person of the kind's list as the header shows it.
struct TFJMHeaderPerson {
    std::string GH, XM, ZZHM, NSRID;
    int SBFS = 0;  // declaration method; 2 is never offered
};

struct TFJMHeaderChoice {
    std::string Text, NSRID;
};

// The choices of the work-number, name and certificate boxes.
struct TFJMHeaderChoices {
    std::vector<TFJMHeaderChoice> GH, XM, ZZHM;
};

TFJMHeaderChoices FJMHeaderChoices(const std::vector<TFJMHeaderPerson>& persons);

// "<caption> 新增" (mode 0), "<caption> 编辑" (1), "<item name> 浏览" (2).
std::string FJMEditTitle(int mode, const std::string& caption, const std::string& itemName);

inline constexpr const char* kFJMNoPerson = "纳税人信息不全，系统不能进行保存，请检查！";
inline constexpr const char* kFJMNoItem = "所得项目没有指定或在编码字典中不存在：信息获取不对，请联系主管税务机关！";

}  // namespace kv
