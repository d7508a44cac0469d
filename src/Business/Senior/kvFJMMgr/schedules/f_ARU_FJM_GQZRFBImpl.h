// The non-residents' records of the equity-transfer schedule: the shared
// records and lists (f_EquityTransferRecords.h) under the return's
// identities; its transferor and transferee records publish their stamp tax.
#pragma once

#include "f_ARU_FJM_GQZRIntf.h"
#include "f_BusinessIntf.h"
#include "f_EquityTransferRecords.h"

namespace kv {

using TFJM_GQZR_MXItem = TGQZR_MXItem;
using TFJM_GQZR_MXItems = TGQZR_MXItems;

class TFJM_GQZR_TRANSFEROR_Item : public TGQZR_TransferorCore, public virtual IFJM_GQZR_TRANSFEROR_Item {
    KV_BUSINESS_CLASS(TFJM_GQZR_TRANSFEROR_Item, TBusinessObject)
public:
    KV_INTERFACES(TGQZR_TransferorCore, IFJM_GQZR_TRANSFEROR_Item)
    Currency GetYHS() override { return FYHS; }
    void SetYHS(Currency v) override { FYHS = v; }
};

class TFJM_GQZR_TRANSFEREE_Item : public TGQZR_TransfereeCore, public virtual IFJM_GQZR_TRANSFEREE_Item {
    KV_BUSINESS_CLASS(TFJM_GQZR_TRANSFEREE_Item, TBusinessObject)
public:
    KV_INTERFACES(TGQZR_TransfereeCore, IFJM_GQZR_TRANSFEREE_Item)
    Currency GetYHS() override { return FYHS; }
    void SetYHS(Currency v) override { FYHS = v; }
};

using TFJM_GQZR_TRANSFEROR_Items = TGQZR_TransferorsOf<IFJM_GQZR_TRANSFEROR_Items, TFJM_GQZR_TRANSFEROR_Item>;
using TFJM_GQZR_TRANSFEREE_Items = TGQZR_TransfereesOf<IFJM_GQZR_TRANSFEREE_Items, TFJM_GQZR_TRANSFEREE_Item>;
using TFJM_GQZR_Item = TGQZR_ItemOf<IFJM_GQZR_Item, TFJM_GQZR_TRANSFEROR_Items, TFJM_GQZR_TRANSFEREE_Items>;
using TFJM_GQZR_Items = TGQZR_ItemsOf<IFJM_GQZR_Items>;

}  // namespace kv
