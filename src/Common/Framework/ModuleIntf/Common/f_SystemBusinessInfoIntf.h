// The business months the whole client works on: the income month being
// processed (SDYF), the withholding month (KJYF), the current calendar month
// (DQYF), all "yyyymm", and the income year (SDNF, "yyyy").
#pragma once

#include <string>

#include "f_BaseGlobalVarIntf.h"
#include "f_UIIntf.h"

namespace kv {

struct ISystemBusinessInfo : virtual IBaseGlobalVar {
    KV_DECLARE_IID("{436C45E8-A9DA-4AB3-8B07-CEBBA8297D21}");
    virtual std::string GetSDYF() = 0;
    virtual std::string GetKJYF() = 0;
    virtual std::string GetDQYF() = 0;
    virtual std::string GetSDNF() = 0;
    virtual void SetSDYF(const std::string& value) = 0;
    virtual void SetKJYF(const std::string& value) = 0;
    virtual void SetDQYF(const std::string& value) = 0;
    virtual void SetSDNF(const std::string& value) = 0;
    // Moves the client to another income month: the dictionaries are reloaded
    // and the return modules drop their records. False, and the old month
    // kept, when the dictionaries cannot be reloaded (see GetLastError).
    virtual bool SwitchSDYF(const std::string& month, IProgressView* progress) = 0;
    virtual bool IsInDeclareTime() = 0;
    virtual int GetServerCloudFlag() = 0;
    virtual bool IsNewInterface() = 0;
};

}  // namespace kv
