// Accessors of the host services that have no unit of their own yet.
#include "f_ExcelServiceIntf.h"
#include "f_ServiceIntf.h"

namespace kv {
namespace {
IExcelService* g_excelService = nullptr;  // no counted reference: the factory keeps it
}

IPtr<IExcelService> GetExcelService() {
    return DefaultNamedService(g_excelService, "创建Excel管理组件接口失败！");
}

}  // namespace kv
