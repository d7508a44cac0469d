// The YKYJ managers the category facade hands out beside the income kinds:
// the supplementary schedules, the platform exchanges, the summary-declared
// items and the export of the return. Each is one object of the module for
// its lifetime; their own operations come with their managers.
#pragma once

#include "f_ARU_YKYJ_HZXMMgrIntf.h"
#include "f_ARU_YKYJ_JMXXIntf.h"
#include "f_ARU_YKYJ_SYJKBXIntf.h"
#include "f_ARU_YKYJ_SYYLBXIntf.h"
#include "f_ARU_YKYJ_ZBXIntf.h"
#include "f_CommonIntf.h"
#include "f_TaxNsrIntf.h"

namespace kv {

// ---- the managers --------------------------------------------------------------

struct IARU_ExportMgr : virtual IBusinessObject {
    KV_DECLARE_IID("{1BE090DE-664F-492D-91AD-A4EA2AFEA28F}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // The declaration form of the declaration manager's current record as
    // an Excel workbook: 0, or -1 with the reason.
    virtual int ExportStandardExcel(const std::string& fileName, IProgressView* progress) = 0;
    // The return in the tax hall's import layout into the folder: the zip
    // of the detail workbooks and the summary workbook, each when the month
    // has rows for it. 0, or -1 with the reason.
    virtual int ExportHallExcel(const std::string& folder, const std::string& params, IProgressView* progress) = 0;
};

}  // namespace kv
