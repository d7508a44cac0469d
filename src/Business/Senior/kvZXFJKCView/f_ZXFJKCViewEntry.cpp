#include "f_ZXFJKCViewEntry.h"

#include <QPointer>
#include <cstring>

#include "f_BusinessIntf.h"
#include "f_FrmZXFJKCMgrView.h"

namespace kv {
namespace {

QPointer<TfrmZXFJKCMgrView> gMgrView;  // the module's one list

}  // namespace

TWindowHandle ShowZXFJKCMgrView() {
    TLogScope trace("ShowZXFJKCMgrView");
    try {
        delete gMgrView.data();
        gMgrView = new TfrmZXFJKCMgrView;
        return HandleOf(gMgrView);
    } catch (const std::exception& e) {
        LogError(std::string("[ShowZXFJKCMgrView]") + e.what());
        return -1;
    }
}

}  // namespace kv

// The host embeds and shows the view ($8301); the parent and the parameters
// are not used.
kv::TWindowHandle InternalViewCenter(QWidget*, const char* code, const char*) {
    try {
        if (code && std::strcmp(code, kv::kZXFJKCViewCode) == 0) return kv::ShowZXFJKCMgrView();
    } catch (...) {
        kv::LogError("[InternalViewCenter]未知异常");
    }
    return -1;
}
