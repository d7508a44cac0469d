// The host's common-function service.
#pragma once

#include "f_BaseFuncsIntf.h"
#include "f_ServiceIntf.h"

namespace kvhost {

class TBaseFuncs : public kv::TInterfacedObject, public virtual kv::IBaseFuncs {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IBaseFuncs)

    int CompareGH(const std::string& a, const std::string& b) override;
    bool SealFile(const std::string& source, const std::string& target, uint8_t mode,
                  const std::string& keyText) override;
    bool UnsealFile(const std::string& source, const std::string& target, const std::string& keyText) override;

    static kv::TClass ClassRef() {
        static const kv::TServiceClassRec rec{
            "TBaseFuncs", []() -> kv::IInterface* { return static_cast<kv::IBaseFuncs*>(new TBaseFuncs); }};
        return &rec;
    }
};

}  // namespace kvhost
