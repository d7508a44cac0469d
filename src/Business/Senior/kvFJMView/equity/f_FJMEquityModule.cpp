#include "f_ARU_FJM_ScheduleIntf.h"
#include "f_FJMPublic.h"
#include "f_FJMViewManager.h"
#include "f_FJMViewServices.h"
#include "f_FrmGQZRFB.h"
#include "f_GQZREquityModule.h"
#include "f_SysUtils.h"

namespace kv {
namespace {

TReturnViewServices& Views() { return FJMViewServices(); }

const bool kRegistered =
    (RegisterFJMEntryRoutine("ShowGQZRFB", [](QWidget*, const std::string&) { return ShowGQZRFB(&FJMEquityModule); }),
     RegisterFJMEntryRoutine("ShowGQZRFBEditor",
                             [](QWidget*, const std::string& params) { return ShowGQZRFBEditor(&FJMEquityModule, params); }),
     true);

}  // namespace

std::shared_ptr<TGQZREquityModule> FJMEquityModule() {
    return std::make_shared<TManagerEquityModule<IFJM_GQZRFB_Manager, IFJM_GQZR_Items>>(
        GetGQZRFBManager(), &Views, "300-09-02-16-00", "取不到非居民股权转让附表管理。");
}

}  // namespace kv
