#include "f_ScjyPayTaxReceiptsViewManager.h"

#include <QPointer>
#include <map>

#include "f_BusinessIntf.h"

namespace kv {
namespace {

struct TEntryCode {
    const char* Code;
    const char* Creator;  // trace name
};

// In the order the codes are compared.
constexpr TEntryCode kEntryCodes[] = {
    {"15-01-00-00", "ShowSKJN"},  // three-party agreement payment
    {"15-02-00-00", "ShowYHDJK"}, // bank-side payment voucher
    {"15-03-00-00", "ShowLSCX"},  // payment records
    {"15-04-00-00", "ShowYLJK"},  // UnionPay payment
    {"15-05-00-00", "ShowSMJK"},  // scan-to-pay
};

std::map<std::string, TScjyViewCreator>& Creators() {
    static auto* creators = new std::map<std::string, TScjyViewCreator>;
    return *creators;
}

QPointer<QWidget>& AppWindow() {
    static auto* window = new QPointer<QWidget>;
    return *window;
}

TWindowHandle CreateView(const std::string& trace) {
    TLogScope scope(trace);
    try {
        const auto it = Creators().find(trace);
        if (it == Creators().end() || !it->second) throw Exception("该功能尚未提供。");
        QWidget* view = it->second();
        if (!view) throw Exception("界面创建失败。");
        return HandleOf(view);
    } catch (const std::exception& e) {
        LogError("[" + trace + "]" + e.what());
        return -1;
    }
}

}  // namespace

TScjyViewCreator RegisterScjyViewCreator(const std::string& trace, TScjyViewCreator creator) {
    TScjyViewCreator before = Creators()[trace];
    if (creator) Creators()[trace] = std::move(creator);
    else Creators().erase(trace);
    return before;
}

QWidget* ScjyModuleAppWindow() { return AppWindow().data(); }

}  // namespace kv

kv::TWindowHandle ShowScjyPayTaxReceiptsView(QWidget* parent, const char* code, const char* /*params*/) {
    try {
        if (parent) kv::AppWindow() = parent;
        const std::string function = code ? code : "";
        for (const kv::TEntryCode& e : kv::kEntryCodes)
            if (function == e.Code) return kv::CreateView(e.Creator);
    } catch (const std::exception& e) {
        kv::LogMethodError("ShowScjyPayTaxReceiptsView", e);
    } catch (...) {
        kv::LogError("[ShowScjyPayTaxReceiptsView]未知异常");
    }
    return -1;
}
