#include "f_FrmFLSDMgr.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "f_BaseFuncsIntf.h"
#include "f_FLSDListPictures.h"
#include "f_FLSDViewManager.h"
#include "f_FrmFLSDSent.h"

namespace kv {
namespace {

const TReturnFormLook kLook = {"TFrmFLSDMgr", "frmFLSDMgr", TFLSDMainLogic::kCaption, 455, 425};

const bool kRegistered = (RegisterFLSDEntryRoutine("ShowFLSDMgr", [](QWidget*, const std::string&) {
                               return ShowReturnForm<TFrmFLSDMgr>("ShowFLSDMgr");
                           }),
                           true);

}  // namespace

TFrmFLSDMgr::TFrmFLSDMgr() : TFrmReturnMgr(kLook) {
    new TFLSDListPictures(this);  // the host's screenshots of the lists and editors
    pnlSent = new QWidget;
    pnlSent->setObjectName("pnlSent");
    Build(pnlSent);
}

void TFrmFLSDMgr::EnterFilingStep() {
    pages_->setCurrentIndex(1);
    std::string params;
    GetBaseFuncs()->SetParamValue(params, "Handle", std::to_string(HandleOf(this)));
    DockFLSDSent(pnlSent, params, sent_);
    if (sent_ && !pnlSent->layout()) {
        auto* fill = new QVBoxLayout(pnlSent);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(sent_);
    }
}

}  // namespace kv
