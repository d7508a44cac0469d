#include "f_TaxReceiptsViewManager.h"

#include <QPointer>
#include <cmath>
#include <map>

#include "f_BusinessIntf.h"
#include "f_PayTaxViewServices.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

struct TEntryCode {
    const char* Code;
    bool NoticeFirst;
    const char* Creator;  // trace name; nil: a notice and no view
};

// In the order the codes are compared.
constexpr TEntryCode kEntryCodes[] = {
    {"07-01-00-00", true, "PayTaxG3SKJN"},
    {"07-02-00-00", false, nullptr},
    {"07-03-00-00", true, "PayTaxYHDJKPZ"},
    {"07-04-00-00", false, "ShowHdTfSxf"},
    {"07-05-00-00", true, "ShowYLJKView"},
    {"20-00-00-00", false, "ShowPayTaxThirdMainView"},
};

constexpr const char* kMovedNotice = "该功能已迁移到【查询统计】-【缴税记录查询】。";
constexpr const char* kModeChangedNotice =
    "您刚才切换了缴税方式，如果您存在查询不到的申报欠税信息，建议您30分钟后重试。";
constexpr double kNoticeMinutes = 30;

std::map<std::string, TViewCreator>& Creators() {
    static auto* creators = new std::map<std::string, TViewCreator>;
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

TViewCreator RegisterViewCreator(const std::string& trace, TViewCreator creator) {
    TViewCreator before = Creators()[trace];
    if (creator) Creators()[trace] = std::move(creator);
    else Creators().erase(trace);
    return before;
}

QWidget* ModuleAppWindow() { return AppWindow().data(); }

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
        if (parent) kv::AppWindow() = parent;
        const std::string function = code ? code : "";
        for (const kv::TEntryCode& e : kv::kEntryCodes) {
            if (function != e.Code) continue;
            if (!e.Creator) {
                kv::GetUIService()->ShowInfo(kv::kMovedNotice);
                return 0;
            }
            if (e.NoticeFirst) kv::CheckPayTaxModeChangeTime();
            return kv::CreateView(e.Creator);
        }
        return 0;
    } catch (const std::exception& e) {
        kv::LogMethodError("InternalViewCenter", e);
    } catch (...) {
        kv::LogError("[InternalViewCenter]未知异常");
    }
    return -1;
}
