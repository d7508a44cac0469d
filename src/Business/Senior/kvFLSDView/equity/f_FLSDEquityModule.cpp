// The classified-income return's descriptor of the equity-transfer views:
// its own schedule manager (which verifies, saves and exports), its income
// month and declared state, and its editor's function; the two entry
// routines of the views over it.
#include "f_FLSDEquityModule.h"

#include "f_ARU_FLSD_MgrIntf.h"
#include "f_FLSDPublic.h"
#include "f_FLSDViewManager.h"
#include "f_FLSDViewServices.h"
#include "f_FrmGQZRFB.h"
#include "f_GQZREquityModule.h"
#include "f_SysUtils.h"

namespace kv {
namespace {

TReturnViewServices& Views() { return FLSDViewServices(); }

const bool kRegistered =
    (RegisterFLSDEntryRoutine("ShowGQZRFB", [](QWidget*, const std::string&) { return ShowGQZRFB(&FLSDEquityModule); }),
     RegisterFLSDEntryRoutine("ShowGQZRFBEditor",
                              [](QWidget*, const std::string& params) { return ShowGQZRFBEditor(&FLSDEquityModule, params); }),
     true);

}  // namespace

std::shared_ptr<TGQZREquityModule> FLSDEquityModule() {
    return std::make_shared<TManagerEquityModule<IFLSD_GQZRFB_Manager>>(GetGQZRFBManager(), &Views, "300-05-03-04-00",
                                                                      "取不到分类所得股权转让附表管理。");
}

}  // namespace kv
