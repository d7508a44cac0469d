#include "f_OfficeHeldRequests.h"

#include <nlohmann/json.hpp>

#include "f_JsonLimit.h"
#include "f_SubAppInfoIntf.h"
#include "f_SysUtils.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kSentFormat = "yyyy-mm-dd hh:nn:ss";
constexpr int kDefaultSeconds = 600;

}  // namespace

int OfficeWorkingSeconds() {
    IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
    const int seconds =
        app ? StrToIntDef(app->ReadSysConfigValue("SysConfig", "OfficeWorkSeconds", ""), kDefaultSeconds)
            : kDefaultSeconds;
    return seconds < 0 ? kDefaultSeconds : seconds;
}

std::string RequestSentNow() { return FormatDateTime(kSentFormat, Now()); }

bool OfficeMayStillBeWorking(const std::string& sent) {
    if (sent.size() != std::string_view(kSentFormat).size()) return false;
    const TDateTime since(Now().Value - OfficeWorkingSeconds() / 86400.0);
    // The stored form orders as its times do.
    return sent > FormatDateTime(kSentFormat, since);
}

bool OfficeMayStillBeWorking(TDateTime sent) {
    return sent.Value > 0 && OfficeMayStillBeWorking(FormatDateTime(kSentFormat, sent));
}

bool RefusedAsHeldSerial(const std::string& answer, const std::string& serial) {
    if (serial.empty()) return false;
    const nlohmann::json j = ParseJsonLimited(answer);
    if (!j.is_object()) return false;
    const std::string words = JsonText(j, "errorMessage") + JsonText(j, "reason");
    return words.find("流水号重复") != std::string::npos && words.find(serial) != std::string::npos;
}

bool SaysHoldsNone(const std::string& message) { return message.find("未查询到") != std::string::npos; }

}  // namespace kv
