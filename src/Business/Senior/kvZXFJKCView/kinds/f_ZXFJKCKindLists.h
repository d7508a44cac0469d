// What the kind editors' choice lists share: a dictionary's CR LF list as
// lines, a list headed by "－请选择－", the code dictionaries.
#pragma once

#include <string>
#include <vector>

#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"

namespace kv {

inline std::vector<std::string> ListLines(const std::string& text) {
    std::vector<std::string> out;
    for (const std::string& line : SplitString(StringReplace(text, "\r", ""), '\n'))
        if (!line.empty()) out.push_back(line);
    return out;
}

inline std::vector<std::string> Headed(std::vector<std::string> list, const std::string& head) {
    list.insert(list.begin(), head);
    return list;
}

inline IPtr<ICodeDictService> KindDicts() {
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    if (!dicts) throw Exception("取不到代码字典。");
    return dicts;
}

inline std::string NameInDict(IBaseCodeDict* dict, const std::string& code) {
    return dict && !code.empty() ? dict->GetNameByCode(code).Text() : std::string();
}

}  // namespace kv
