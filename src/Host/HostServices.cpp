// The host services that modules obtain by GUID and do not implement
// themselves, made available to CreateService as host classes.
#include "BaseFuncs/BaseFuncs.h"
#include "ColumnSet/ColumnSetManager.h"
#include "Excel/ExcelService.h"
#include "HostApi.h"
#include "Login/LoginManagers.h"
#include "Login/OperatorManager.h"
#include "Menu/MenuManager.h"
#include "Notice/NoticeManager.h"
#include "Platform/PlatformManager.h"
#include "Schedule/ScheduleManager.h"
#include "ScjyDeclare/ScjyDeclare.h"
#include "Text/TextService.h"
#include "UI/HeadlessUI.h"
#include "f_HttpClientIntf.h"

namespace kvhost {
kv::TClass HttpClientClass();

// Called once when the factory is created, before modules can find it.
void RegisterBuiltinHostServices() {
    RegisterHostClass(kv::IBaseFuncs::IID.ToString(), TBaseFuncs::ClassRef());
    RegisterHostClass(kv::IHttpClient::IID.ToString(), HttpClientClass());
    RegisterHostClass(kv::IPlatformManager::IID.ToString(), TPlatformManager::ClassRef());
    RegisterHostClass(kv::IUIService::IID.ToString(), THeadlessUIService::ClassRef());
    RegisterHostClass(kv::IProgressView::IID.ToString(), THeadlessProgressView::ClassRef());
    RegisterHostClass(kv::IDKDJCompanyManager::IID.ToString(), TDKDJCompanyManager::ClassRef());
    RegisterHostClass(kv::IIdentityManager::IID.ToString(), TIdentityManager::ClassRef());
    RegisterHostClass(kv::ISBMMManager::IID.ToString(), TSBMMManager::ClassRef());
    RegisterHostClass(kv::ICZYManager::IID.ToString(), TCZYManager::ClassRef());
    RegisterHostClass(kv::IARU_ScheduleManager::IID.ToString(), TScheduleManager::ClassRef());
    RegisterHostClass(kv::IMenuManager::IID.ToString(), TMenuManager::ClassRef());
    RegisterHostClass(kv::INoticeManager::IID.ToString(), TNoticeManager::ClassRef());
    RegisterHostClass(kv::IHDXXManager::IID.ToString(), THDXXManager::ClassRef());
    RegisterHostClass(kv::ISCJYDecFeedManager::IID.ToString(), TSCJYDecFeedManager::ClassRef());
    RegisterHostClass(kv::IExcelService::IID.ToString(), TExcelService::ClassRef());
    RegisterHostClass(kv::ITextService::IID.ToString(), TTextService::ClassRef());
    RegisterHostClass(kv::IColumnSetManager::IID.ToString(), TColumnSetManager::ClassRef());
}

}  // namespace kvhost
