#include "f_NsrCloud.h"

#include "f_VarConstIntf.h"

namespace kv {

TJson ParseAnswer(const std::string& text) { return ParseJsonLimited(text); }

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
