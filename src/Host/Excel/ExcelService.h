// The host's Excel service over the workbook model: .xlsx and .xls read by
// content, .xlsx written in place of an opened template.
#pragma once

#include <memory>

#include "Workbook.h"
#include "f_ExcelServiceIntf.h"
#include "f_ServiceIntf.h"

namespace kvhost {

class TExcelService : public kv::TInterfacedObject, public virtual kv::IExcelService {
public:
    TExcelService();
    KV_INTERFACES(kv::TInterfacedObject, kv::IExcelService)
    void Close() override;
    bool Open(const std::string& fileName) override;
    std::string GetLastErrorText() override { return error_; }
    kv::IPtr<kv::IExcelWorkbook> GetWorkbook() override;
    bool SaveAs(const std::string& fileName) override;
    void PrepareWorkbook() override;
    kv::IPtr<kv::IExcelSheets> GetSheets() override;

    static kv::TClass ClassRef();

private:
    std::shared_ptr<excel::Workbook> book_;
    std::string error_;
};

}  // namespace kvhost
