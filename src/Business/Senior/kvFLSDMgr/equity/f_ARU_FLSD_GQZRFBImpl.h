// The classified-income return's equity-transfer schedule: the shared
// records under the module's identities and the manager {7B9F2869-…} over
// ARU_FLSD_GQZRFB and ARU_FLSD_GQZR_MXB, its month built from the
// property-transfer rows of item 0905 in ARU_FLSD_MXB.
#pragma once

#include "f_ARU_FLSD_MgrIntf.h"
#include "f_EquityTransferRecords.h"
#include "f_EquityTransferSchedule.h"

namespace kv {

using TFLSD_GQZR_MXItem = TGQZR_MXItem;
using TFLSD_GQZR_MXItems = TGQZR_MXItems;

// The transferor and transferee records keep their stamp tax unpublished:
// it stays 0.
class TFLSD_GQZR_TRANSFEROR_Item : public TGQZR_TransferorCore, public virtual IFLSD_GQZR_TRANSFEROR_Item {
    KV_BUSINESS_CLASS(TFLSD_GQZR_TRANSFEROR_Item, TBusinessObject)
public:
    KV_INTERFACES(TGQZR_TransferorCore, IFLSD_GQZR_TRANSFEROR_Item)
};

class TFLSD_GQZR_TRANSFEREE_Item : public TGQZR_TransfereeCore, public virtual IFLSD_GQZR_TRANSFEREE_Item {
    KV_BUSINESS_CLASS(TFLSD_GQZR_TRANSFEREE_Item, TBusinessObject)
public:
    KV_INTERFACES(TGQZR_TransfereeCore, IFLSD_GQZR_TRANSFEREE_Item)
};

using TFLSD_GQZR_TRANSFEROR_Items = TGQZR_TransferorsOf<IFLSD_GQZR_TRANSFEROR_Items, TFLSD_GQZR_TRANSFEROR_Item>;
using TFLSD_GQZR_TRANSFEREE_Items = TGQZR_TransfereesOf<IFLSD_GQZR_TRANSFEREE_Items, TFLSD_GQZR_TRANSFEREE_Item>;
using TFLSD_GQZR_Item = TGQZR_ItemOf<IFLSD_GQZR_Item, TFLSD_GQZR_TRANSFEROR_Items, TFLSD_GQZR_TRANSFEREE_Items>;
using TFLSD_GQZR_Items = TGQZR_ItemsOf<IFLSD_GQZR_Items>;

class TFLSD_GQZRFB_Manager : public TGQZRFBScheduleCore, public virtual IFLSD_GQZRFB_Manager {
    KV_BUSINESS_CLASS(TFLSD_GQZRFB_Manager, TGQZRFBScheduleCore)
public:
    TFLSD_GQZRFB_Manager();
    KV_INTERFACES(TGQZRFBScheduleCore, IFLSD_GQZRFB_Manager)
    KV_SERVICE_CLASS(TFLSD_GQZRFB_Manager)
};

}  // namespace kv
