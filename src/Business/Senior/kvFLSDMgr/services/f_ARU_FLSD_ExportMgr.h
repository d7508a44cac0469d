// The export manager of the classified-income return: the standard form and
// the tax hall's zip of the declaration manager's current record, each
// written by an exporter made for the call.
#pragma once

#include "f_ARU_YKYJ_ScheduleIntf.h"
#include "f_BusinessIntf.h"

namespace kv {

class TFLSDExportMgr : public TBusinessObject, public virtual IARU_ExportMgr {
    KV_BUSINESS_CLASS(TFLSDExportMgr, TBusinessObject)
public:
    TFLSDExportMgr();
    KV_INTERFACES(TBusinessObject, IARU_ExportMgr)

    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    int ExportStandardExcel(const std::string& fileName, IProgressView* progress) override;
    // fileName is the zip to write.
    int ExportHallExcel(const std::string& fileName, const std::string& caption, IProgressView* progress) override;

private:
    IPtr<IErrorInfo> FLastError;
};

}  // namespace kv
