// The host services that modules obtain by GUID and do not implement
// themselves, made available to CreateService as host classes.
#include "BaseFuncs/BaseFuncs.h"
#include "ColumnSet/ColumnSetManager.h"
#include "Deduction/CategoryManager.h"
#include "Deduction/PersonManager.h"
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

// The special-additional-deduction services.
void RegisterDeductionServices() {
    using namespace deduction;
    RegisterHostClass(kv::IARU_ZXFJKC_CategoryManager::IID.ToString(), TCategoryManager::ClassRef());
    RegisterHostClass(kv::IARU_ZXFJKC_ZrrXXManager::IID.ToString(), TPersonManager::ClassRef());
    RegisterHostClass(kv::IARU_ZXFJKC_JTCYManger::IID.ToString(), TFamilyManager::ClassRef());
    RegisterHostClass(kv::IARU_ZXFJKC_ZNJYManager::IID.ToString(), TZNJYManager::ClassRef());
    RegisterHostClass(kv::IARU_ZXFJKC_JXJYManager::IID.ToString(), TJXJYManager::ClassRef());
    RegisterHostClass(kv::IARU_ZXFJKC_ZFDKZCManager::IID.ToString(), TZFDKZCManager::ClassRef());
    RegisterHostClass(kv::IARU_ZXFJKC_ZFZJZCManager::IID.ToString(), TZFZJZCManager::ClassRef());
    RegisterHostClass(kv::IARU_ZXFJKC_SYLRManager::IID.ToString(), TSYLRManager::ClassRef());
    RegisterHostClass(kv::IARU_ZXFJKC_YYZHManager::IID.ToString(), TYYZHManager::ClassRef());
    RegisterHostClass(kv::IARU_ZXFJKC_DBYLManager::IID.ToString(), TDBYLManager::ClassRef());
}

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
    RegisterDeductionServices();
}

}  // namespace kvhost
