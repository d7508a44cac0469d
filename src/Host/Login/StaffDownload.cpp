// What the staff download of the staff list asks of the company manager:
// the state of the agent's download function (NP011) and an SMS code to the
// login's phone (NP012), over the cloud channel. The code itself never
// passes through here.
#include "LoginManagers.h"
#include "f_BusinessIntf.h"
#include "f_JsonLimit.h"
#include "f_NetMgrIntf.h"
#include "f_VarConstIntf.h"

namespace kvhost {
namespace {

// The answer's data object; false with the reason in error.
bool PostForData(const char* code, const nlohmann::json& body, nlohmann::json& data, kv::IErrorInfo& error) {
    kv::IPtr<kv::INetManager> cloud = kv::GetGlobalCloudNetManager();
    kv::IPtr<kv::INetInfo> info = cloud ? cloud->NewNetInfo(code) : nullptr;
    if (!info) {
        if (cloud) error.Assign(cloud->GetErrorInfo().get());
        else error.SetError(1, "网络服务不可用。");
        return false;
    }
    info->SetReqText(body.dump());
    if (cloud->HttpPost(info.get()) != 0) {
        error.Assign(cloud->GetErrorInfo().get());
        return false;
    }
    const nlohmann::json answer = kv::ParseJsonLimited(info->GetRespText());
    if (!answer.is_object() || !answer.contains("data") || !answer["data"].is_object()) {
        error.SetError(1, "税务局端返回的数据格式不正确。");
        return false;
    }
    data = answer["data"];
    return true;
}

std::string Text(const nlohmann::json& data, const char* key) {
    return data.contains(key) && data[key].is_string() ? data[key].get<std::string>() : std::string();
}

// PostForData with the error cleared first and an exception kept as code 1000001.
bool Asked(kv::IErrorInfo& error, const char* method, const char* code, const nlohmann::json& body,
           nlohmann::json& data) {
    try {
        error.Clear();
        return PostForData(code, body, data, error);
    } catch (const std::exception& e) {
        error.SetError(1000001, e.what());
        kv::LogError(std::string("[TDKDJCompanyManager.") + method + "]" + e.what());
        return false;
    }
}

}  // namespace

bool TDKDJCompanyManager::GetDownloadFunctionState(std::string& state, kv::IProgressView*) {
    nlohmann::json data;
    if (!Asked(Error(), "GetDownloadFunctionState", "NP011", nlohmann::json::object(), data)) return false;
    state = Text(data, "gnzt");
    return true;
}

bool TDKDJCompanyManager::SendSmsCode(const std::string& kind, std::string& phone, kv::IProgressView*) {
    nlohmann::json data;
    if (!Asked(Error(), "SendSmsCode", "NP012", {{"ywlx", kind}}, data)) return false;
    phone = Text(data, "sjhm");
    return true;
}

}  // namespace kvhost
