#include "f_NsrCloud.h"

#include "f_VarConstIntf.h"

namespace kv {

std::string JsonText(const TJson& object, const char* key) {
    if (!object.is_object()) return {};
    const auto it = object.find(key);
    if (it == object.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number() || it->is_boolean()) return it->dump();
    return {};
}

TJson ParseAnswer(const std::string& text) { return TJson::parse(text, nullptr, false); }

std::string JsonBody(const TJson& body, bool ascii) { return body.dump(-1, ' ', ascii); }

bool TCloudPost::Post(const char* code, const std::string& request, IErrorInfo& error) {
    IPtr<INetManager> cloud = GetGlobalCloudNetManager();
    Info = cloud->NewNetInfo(code);
    if (!Info) {
        error.Assign(cloud->GetErrorInfo().get());
        return false;
    }
    Info->SetReqText(request);
    if (cloud->HttpPost(Info.get()) != 0) {
        error.Assign(cloud->GetErrorInfo().get());
        return false;
    }
    return true;
}

std::string TCloudPost::Answer() const { return Info ? Info->GetRespText() : std::string(); }

}  // namespace kv
