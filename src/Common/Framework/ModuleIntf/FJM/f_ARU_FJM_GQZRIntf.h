// The equity-transfer schedule of the non-residents' return: the shared
// records (f_ARU_GQZRIntf.h) under the return's identities, the detail row
// and its list sharing theirs; its separate transferor and transferee
// records publish their stamp tax.
#pragma once

#include <string>

#include "f_ARU_GQZRIntf.h"
#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"
#include "f_TaxNsrIntf.h"

namespace kv {

using IFJM_GQZR_MXItem = IGQZR_MXItem;
using IFJM_GQZR_MXItems = IGQZR_MXItems;

// The separate transferor and transferee records under the return's
// identities; only this return publishes their stamp tax.
struct IFJM_GQZR_TRANSFEROR_Item : virtual IGQZR_TransferorItem {
    KV_DECLARE_IID("{C506C214-30F6-4A61-80D3-6F0FF5C27578}");
    virtual Currency GetYHS() = 0;
    virtual void SetYHS(Currency v) = 0;
};

struct IFJM_GQZR_TRANSFEREE_Item : virtual IGQZR_TransfereeItem {
    KV_DECLARE_IID("{54642D0C-AEE0-4816-B98C-C27E54736287}");
    virtual Currency GetYHS() = 0;
    virtual void SetYHS(Currency v) = 0;
};

struct IFJM_GQZR_TRANSFEROR_Items : virtual IGQZR_TransferorItems {
    KV_DECLARE_IID("{FFC58063-375A-4D12-95D3-1FC9DB1C94EB}");
};

struct IFJM_GQZR_TRANSFEREE_Items : virtual IGQZR_TransfereeItems {
    KV_DECLARE_IID("{6B4A08E3-2FD0-4A0A-94D2-A505633C7D08}");
};

// The header; GetGQZRItems of the return's manager lists these.
struct IFJM_GQZR_Item : virtual IGQZR_ItemData {
    KV_DECLARE_IID("{CB213E66-3F26-4AD0-A074-F6DEDD217917}");
    // A new header assigned from this one.
    virtual IPtr<IFJM_GQZR_Item> Clone() = 0;
};

// The header list; it answers ISortIntf as every header list does.
struct IFJM_GQZR_Items : virtual IGQZR_ItemsData {
    KV_DECLARE_IID("{154D8065-5AEE-4139-9642-B002CBF4244C}");
};

}  // namespace kv
