#include "LoginAnswer.h"

#include "f_JsonLimit.h"
#include "f_SysUtils.h"

namespace kvhost {

nlohmann::json ReadLoginAnswer(const std::string& text) {
    nlohmann::json answer = kv::ParseJsonLimited(text);
    if (!answer.is_object()) throw kv::Exception("登录服务的应答格式错误。");
    if (kv::JsonText(answer, "type") != "SUCCESS") {
        const std::string message = kv::JsonText(answer, "errorMessage");
        throw kv::Exception(message.empty() ? "登录失败。" : message);
    }
    const auto inner = answer.find("body");
    return inner != answer.end() && inner->is_object() ? std::move(*inner) : nlohmann::json::object();
}

}  // namespace kvhost
