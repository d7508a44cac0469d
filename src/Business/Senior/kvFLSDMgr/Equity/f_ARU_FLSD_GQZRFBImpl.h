// The classified-income return's equity-transfer schedule: the shared
// records under the module's identities and the manager {7B9F2869-…} over
// ARU_FLSD_GQZRFB and ARU_FLSD_GQZR_MXB, its month built from the
// property-transfer rows of item 0905 in ARU_FLSD_MXB.
#pragma once

#include "f_ARU_FLSD_MgrIntf.h"
#include "f_EquityTransferRecords.h"
#include "f_EquityTransferSchedule.h"

namespace kv {

using TFLSD_GQZR_Item = TGQZR_ItemOf<IFLSD_GQZR_Item>;
using TFLSD_GQZR_Items = TGQZR_ItemsOf<IFLSD_GQZR_Items>;
using TFLSD_GQZR_MXItem = TGQZR_MXItem;
using TFLSD_GQZR_MXItems = TGQZR_MXItems;

class TFLSD_GQZRFB_Manager : public TGQZRFBScheduleCore, public virtual IFLSD_GQZRFB_Manager {
    KV_BUSINESS_CLASS(TFLSD_GQZRFB_Manager, TGQZRFBScheduleCore)
public:
    TFLSD_GQZRFB_Manager();
    KV_INTERFACES(TGQZRFBScheduleCore, IFLSD_GQZRFB_Manager)
    KV_SERVICE_CLASS(TFLSD_GQZRFB_Manager)
};

}  // namespace kv
