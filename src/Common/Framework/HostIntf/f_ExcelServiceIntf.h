// The host's Excel service. Its workbook operations join when the service
// is built; the hub hands out the host's instance already.
#pragma once

#include "f_Interface.h"

namespace kv {

struct IExcelService : virtual IInterface {
    KV_DECLARE_IID("{580C2705-B3F5-4ACA-9D8E-9A870658781E}");
};

// The host's instance "Default"; raises "创建Excel管理组件接口失败！".
IPtr<IExcelService> GetExcelService();

}  // namespace kv
