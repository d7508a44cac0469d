// The managers the category facade hands out beside the income kinds and
// the declaration manager. The schedules come with their own issues; until
// then each is the least the income managers need: the tax-deferred pension
// ceiling and an error information.
#pragma once

#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_ScheduleRecords.h"
#include "f_BusinessIntf.h"

namespace kv {

class TARU_YKYJ_SYYLBXManager : public TBusinessObject, public virtual IARU_YKYJ_SYYLBXManager {
    KV_BUSINESS_CLASS(TARU_YKYJ_SYYLBXManager, TBusinessObject)
public:
    TARU_YKYJ_SYYLBXManager();
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_SYYLBXManager)
    IPtr<IErrorInfo> GetLastError() override { return FError; }
    Currency GetSyylbxSx(bool fixed, Currency a, Currency b) override;
    // The pension schedule is kept with its own manager; until then every
    // month's schedule is empty.
    int Init(const std::string&, bool) override;
    IPtr<IARU_YKYJ_ScheduleSummarys> GetSummarys() override { return FSummarys; }

private:
    IPtr<IErrorInfo> FError;
    IPtr<IARU_YKYJ_ScheduleSummarys> FSummarys = NewScheduleSummarys();
};

// A manager that so far only keeps its error information.
template <class Intf>
class TYKYJPlainManager : public TBusinessObject, public virtual Intf {
public:
    KV_INTERFACES(TBusinessObject, Intf)
    IPtr<IErrorInfo> GetLastError() override { return FError; }

private:
    IPtr<IErrorInfo> FError = NewModuleErrorInfo();
};

// The health insurance schedule is kept with its own manager; until that
// comes every month's schedule is empty.
class TARU_YKYJ_SYJKBXManager : public TYKYJPlainManager<IARU_YKYJ_SYJKBXManager> {
public:
    int Init(const std::string&, bool) override;
    IPtr<IARU_YKYJ_ScheduleSummarys> GetSummarys() override { return FSummarys; }

private:
    IPtr<IARU_YKYJ_ScheduleSummarys> FSummarys = NewScheduleSummarys();
};
using TARU_YKYJ_ZBXZDDKManager = TYKYJPlainManager<IARU_YKYJ_ZBXZDDKManager>;
using TARU_YKYJ_ZBXSYJKBXManager = TYKYJPlainManager<IARU_YKYJ_ZBXSYJKBXManager>;
using TARU_YKYJ_ZBXSYYLBXManager = TYKYJPlainManager<IARU_YKYJ_ZBXSYYLBXManager>;
using TARU_YKYJ_TaxItemManagerHZXM = TYKYJPlainManager<IARU_YKYJ_TaxItemManagerHZXM>;

// The export manager: the Excel declaration form of the current return
// (f_ARU_YKYJ_ExportMgrImpl.cpp).
class TYKYJExportMgr : public TYKYJPlainManager<IARU_ExportMgr> {
public:
    int ExportStandardExcel(const std::string& fileName, IProgressView* progress) override;
};

}  // namespace kv
