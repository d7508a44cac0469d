// Accessors of the host services that have no unit of their own yet.
#include "f_ARU_ScheduleIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_MenuManagerIntf.h"
#include "f_MessageServiceIntf.h"
#include "f_ServiceIntf.h"

namespace kv {
namespace {
IExcelService* g_excelService = nullptr;  // no counted reference: the factory keeps it
IARU_ScheduleManager* g_scheduleManager = nullptr;
IMenuManager* g_menuManager = nullptr;
IMessageService* g_messageService = nullptr;
}

IPtr<IExcelService> GetExcelService() {
    return DefaultNamedService(g_excelService, "创建Excel管理组件接口失败！");
}

IPtr<IARU_ScheduleManager> ARU_ScheduleManager() {
    return TaggedSingletonService(g_scheduleManager, "创建附表管理接口失败！", "[ARU_ScheduleManager]");
}

IPtr<IMenuManager> GetMenuManager() {
    return TaggedSingletonService(g_menuManager, "创建代理版管理接口失败！", "[MenuManager]");
}

IPtr<IMessageService> GetMessageService() {
    return DefaultNamedService(g_messageService, "创建消息服务接口失败！");
}

}  // namespace kv
