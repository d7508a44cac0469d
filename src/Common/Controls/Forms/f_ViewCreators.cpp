#include "f_ViewCreators.h"

#include <cstring>

#include "f_BusinessIntf.h"

namespace kv {

const TViewEntry* TViewCreators::Find(const char* code) const {
    if (!code) return nullptr;
    for (const TViewEntry& e : entries_)
        if (std::strcmp(code, e.Code) == 0) return &e;
    return nullptr;
}

TViewCreator TViewCreators::Register(const std::string& trace, TViewCreator creator) {
    TViewCreator before;
    const auto it = creators_.find(trace);
    if (it != creators_.end()) before = std::move(it->second);
    if (creator) creators_[trace] = std::move(creator);
    else if (it != creators_.end()) creators_.erase(it);
    return before;
}

TWindowHandle TViewCreators::Create(const std::string& trace) const {
    TLogScope scope(trace);
    try {
        const auto it = creators_.find(trace);
        if (it == creators_.end() || !it->second) throw Exception("该功能尚未提供。");
        QWidget* view = it->second();
        if (!view) throw Exception("界面创建失败。");
        return HandleOf(view);
    } catch (const std::exception& e) {
        LogError("[" + trace + "]" + e.what());
        return -1;
    }
}

void TViewCreators::RememberAppWindow(QWidget* parent) {
    if (parent) appWindow_ = parent;
}

}  // namespace kv
