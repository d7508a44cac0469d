#include "f_ScjyPayTaxReceiptsViewManager.h"

#include "f_BusinessIntf.h"

namespace kv {
namespace {

// In the order the codes are compared.
constexpr TViewEntry kEntryCodes[] = {
    {"15-01-00-00", "ShowSKJN"},   // three-party agreement payment
    {"15-02-00-00", "ShowYHDJK"},  // bank-side payment voucher
    {"15-03-00-00", "ShowLSCX"},   // payment records
    {"15-04-00-00", "ShowYLJK"},   // UnionPay payment
    {"15-05-00-00", "ShowSMJK"},   // scan-to-pay
};

}  // namespace

TViewCreators& ScjyPayViews() {
    static auto* views = new TViewCreators(kEntryCodes);
    return *views;
}

}  // namespace kv

kv::TWindowHandle ShowScjyPayTaxReceiptsView(QWidget* parent, const char* code, const char* /*params*/) {
    try {
        kv::TViewCreators& views = kv::ScjyPayViews();
        views.RememberAppWindow(parent);
        if (const kv::TViewEntry* entry = views.Find(code)) return views.Create(entry->Creator);
    } catch (const std::exception& e) {
        kv::LogMethodError("ShowScjyPayTaxReceiptsView", e);
    } catch (...) {
        kv::LogError("[ShowScjyPayTaxReceiptsView]未知异常");
    }
    return -1;
}
