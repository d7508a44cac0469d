#include "f_ARU_SCJY_Requests.h"

#include <nlohmann/json.hpp>

#include "f_JsonLimit.h"
#include "f_NetMgrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::scjy {

bool PostRequest(const char* code, const std::string& request, std::string& answer, IErrorInfo* error) {
    answer.clear();
    IPtr<INetManager> net = GetGlobalCloudNetManager();
    if (!net) {
        error->SetError(1, "取不到网络服务。");
        return false;
    }
    IPtr<INetInfo> info = net->NewNetInfo(code);
    if (!info || (info->SetReqText(request), net->HttpPost(info.get()) != 0)) {
        error->Assign(net->GetErrorInfo().get());
        return false;
    }
    answer = info->GetRespText();
    return true;
}

std::string NetErrorText() {
    IPtr<INetManager> net = GetGlobalCloudNetManager();
    return net ? net->GetErrorInfo()->GetErrorMsg() : std::string("取不到网络服务。");
}

std::string ArchiveToken(const std::string& text) {
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (digits && (text.size() == 1 || text[0] != '0')) return text;
    return nlohmann::json(text).dump();
}

Currency JsonAmount(const nlohmann::json& element, const char* key) {
    Currency c;
    return Currency::TryParse(Trim(JsonText(element, key)), c) ? c : Currency();
}

}  // namespace kv::scjy
