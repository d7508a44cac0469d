// The business months: the income month being processed, the withholding
// month, the current calendar month and the income year.
#pragma once

#include "f_BaseGlobalVarImpl.h"
#include "f_HubPart.h"
#include "f_SystemBusinessInfoIntf.h"

namespace kv {

class TSystemBusinessInfo : public TBaseGlobalVar, public THubPart, public virtual ISystemBusinessInfo {
    KV_BUSINESS_CLASS(TSystemBusinessInfo, TBaseGlobalVar)
public:
    explicit TSystemBusinessInfo(IGlobalVars* hub) : THubPart(hub) {}
    KV_INTERFACES(TBaseGlobalVar, ISystemBusinessInfo)

    int Init() override;

    std::string GetSDYF() override { return FSDYF; }
    std::string GetKJYF() override { return FKJYF; }
    std::string GetDQYF() override { return FDQYF; }
    std::string GetSDNF() override { return FSDNF; }
    void SetSDYF(const std::string& v) override { Store(FSDYF, v, "SDYF"); }
    void SetKJYF(const std::string& v) override { Store(FKJYF, v, "KJYF"); }
    void SetDQYF(const std::string& v) override { Store(FDQYF, v, "DQYF"); }
    void SetSDNF(const std::string& v) override { Store(FSDNF, v, "SDNF"); }
    bool SwitchSDYF(const std::string& month, IProgressView* progress) override;
    bool IsInDeclareTime() override;
    int GetServerCloudFlag() override;
    // The installation's platform: "SysConfig"/"NewInterface", the new
    // platform unless it reads "0".
    bool IsNewInterface() override;
    void ResetServerCloudFlag() {}

private:
    static std::string YearOf(const std::string& month);

    std::string FSDYF, FKJYF, FDQYF, FSDNF;
};

}  // namespace kv
