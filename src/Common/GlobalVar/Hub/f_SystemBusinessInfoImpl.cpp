#include "f_SystemBusinessInfoImpl.h"

#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FLSD_MgrIntf.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_CodeDictIntf.h"
#include "f_ModuleClock.h"

namespace kv {

KV_PUBLISH(TSystemBusinessInfo) {
    using C = TSystemBusinessInfo;
    p.Func<std::string>("SDYF", [](const C& c) { return c.FSDYF; }, [](C& c, const std::string& v) { c.SetSDYF(v); });
    p.Func<std::string>("KJYF", [](const C& c) { return c.FKJYF; }, [](C& c, const std::string& v) { c.SetKJYF(v); });
    p.Func<std::string>("DQYF", [](const C& c) { return c.FDQYF; }, [](C& c, const std::string& v) { c.SetDQYF(v); });
    p.Func<std::string>("SDNF", [](const C& c) { return c.FSDNF; }, [](C& c, const std::string& v) { c.SetSDNF(v); });
    p.Func<int32_t>("ServerCloudFlag", [](const C&) { return int32_t(1); });
}

std::string TSystemBusinessInfo::YearOf(const std::string& month) {
    const std::string year = month.substr(0, 4);
    return year < "2019" ? "2019" : year;
}

int TSystemBusinessInfo::Init() {
    KV_TRACE("TSystemBusinessInfo.Init");
    try {
        IPtr<IBaseFuncs> funcs = Hub().GetBaseFuncs();
        FDQYF = FormatDateTime("yyyymm", ModuleToday());
        FKJYF = funcs->PriorPeriod(FDQYF);
        if (FKJYF < "201901") FKJYF = "201901";
        std::string sdyf;
        try {
            sdyf = funcs->GetParamValue(funcs->ParamStr(1), "SDYF");
        } catch (const std::exception&) {
            sdyf.clear();
        }
        FSDYF = sdyf.empty() ? FKJYF : sdyf;
        FSDNF = YearOf(FSDYF);
        return 0;
    } catch (const std::exception& e) {
        const std::string line = std::string("[TSystemBusinessInfo.Init]") + e.what();
        LogError(line);
        GetLastError()->SetError(1000001, line);
        return -1;
    }
}

bool TSystemBusinessInfo::SwitchSDYF(const std::string& month, IProgressView*) {
    KV_TRACE("TSystemBusinessInfo.SwitchSDYF");
    bool result = false;
    const std::string old = FSDYF;
    try {
        SetSDYF(month);
        IPtr<ICodeDictService> dicts = GetCodeDictService();
        if (dicts->UpdateAllDict(0) != 0) {
            GetLastError()->Assign(dicts->GetLastError().get());
            SetSDYF(old);
        } else {
            // The modules read the new month's records on their next access;
            // what their reset answers is not looked at.
            if (auto ykyj = GetYKYJCategoryManager()) ykyj->ReSet();
            if (auto flsd = GetFLSDCategoryManager()) flsd->ReSet();
            if (auto fjm = GetFJMCategoryManager()) fjm->ReSet();
            result = true;
        }
    } catch (const std::exception& e) {
        const std::string line = std::string("[TSystemBusinessInfo.SwitchSDYF]") + e.what();
        LogError(line);
        GetLastError()->SetError(1000001, line);
        SetSDYF(old);
    }
    SetSDNF(YearOf(FSDYF));
    return result;
}

bool TSystemBusinessInfo::IsInDeclareTime() {
    try {
        if (Hub().GetUserConfig()->ReadValue("SysConfig", "IsInDeclareTime", "") == "1") return true;
    } catch (const std::exception& e) {
        LogMethodError("TSystemBusinessInfo.IsInDeclareTime", e);
    }
    return FSDYF <= FormatDateTime("yyyymm", ModuleToday());
}

bool TSystemBusinessInfo::IsNewInterface() {
    try {
        return Hub().GetUserConfig()->ReadValue("SysConfig", "NewInterface", "1") != "0";
    } catch (const std::exception& e) {
        LogMethodError("TSystemBusinessInfo.IsNewInterface", e);
    }
    return true;
}

int TSystemBusinessInfo::GetServerCloudFlag() {
    KV_TRACE("TSystemBusinessInfo.GetServerCloudFlag");
    return 1;
}

}  // namespace kv
