// The export manager of the YKYJ return: the declaration form of the
// current return and the return in the tax hall's layout, each written by a
// worker made for the call.
#pragma once

#include "f_ARU_YKYJ_ScheduleMgrImpl.h"

namespace kv {

class TYKYJExportMgr : public TYKYJPlainManager<IARU_ExportMgr> {
public:
    int ExportStandardExcel(const std::string& fileName, IProgressView* progress) override;
    int ExportHallExcel(const std::string& folder, const std::string& params, IProgressView* progress) override;
};

}  // namespace kv
