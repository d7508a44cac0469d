#include "ParamList.h"

#include "Guard.h"

namespace quarrin {
namespace {

// Growing the list may allocate.
template <class F>
void Setting(F&& set) {
    Guarded(false, [&] {
        set();
        return true;
    });
}

}  // namespace

int TDBParamList::Count() {
    return Guarded(0, [&] {
        std::string error;
        return stmt_->ParamCount(error);
    });
}

void TDBParamList::SetNull(int index) {
    Setting([&] { stmt_->SetNull(index); });
}

void TDBParamList::SetInt(int index, int64_t v) {
    Setting([&] { stmt_->SetInt(index, v); });
}

void TDBParamList::SetFloat(int index, double v) {
    Setting([&] { stmt_->SetFloat(index, v); });
}

void TDBParamList::SetText(int index, const std::string& v) {
    Setting([&] { stmt_->SetText(index, v); });
}

int TDBParamList::IndexOf(const std::string& name) {
    return Guarded(0, [&] {
        std::string error;
        return stmt_->ParamIndex(name, error);
    });
}

}  // namespace quarrin
