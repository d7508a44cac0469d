#include "f_TaxReceiptsViewManager.h"

#include <cmath>

#include "f_BusinessIntf.h"
#include "f_PayTaxViewServices.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

constexpr const char* kMovedNotice = "该功能已迁移到【查询统计】-【缴税记录查询】。";
constexpr const char* kModeChangedNotice =
    "您刚才切换了缴税方式，如果您存在查询不到的申报欠税信息，建议您30分钟后重试。";
constexpr double kNoticeMinutes = 30;

}  // namespace

TViewCreators& PayTaxViews() {
    static auto* views = new TViewCreators(kPayTaxViewCodes);
    return *views;
}

void CheckPayTaxModeChangeTime() {
    TLogScope scope("CheckPayTaxModeChangeTime");
    try {
        TPayTaxViewServices& services = PayTaxViewServices();
        const std::string text = services.UserValue("SysConfig", "payTaxModeChangeTime", "");
        TDateTime changed;
        if (text.empty() || !TryStrToDateTime(text, changed, TFormatSettings())) return;
        const double minutes = std::trunc(std::fabs(services.Now().Value - changed.Value) * 24 * 60);
        if (minutes <= kNoticeMinutes) GetUIService()->ShowInfo(kModeChangedNotice);
    } catch (const std::exception& e) {
        LogMethodError("CheckPayTaxModeChangeTime", e);
    }
}

}  // namespace kv

kv::TWindowHandle InternalViewCenter(QWidget* parent, const char* code, const char* /*params*/) {
    try {
        kv::TViewCreators& views = kv::PayTaxViews();
        views.RememberAppWindow(parent);
        const kv::TViewEntry* entry = views.Find(code);
        if (!entry) return 0;
        if (!entry->Creator) {
            kv::GetUIService()->ShowInfo(kv::kMovedNotice);
            return 0;
        }
        if (entry->NoticeFirst) kv::CheckPayTaxModeChangeTime();
        return views.Create(entry->Creator);
    } catch (const std::exception& e) {
        kv::LogMethodError("InternalViewCenter", e);
    } catch (...) {
        kv::LogError("[InternalViewCenter]未知异常");
    }
    return -1;
}
