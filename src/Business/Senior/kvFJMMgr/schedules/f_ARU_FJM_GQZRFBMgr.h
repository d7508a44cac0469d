// The manager of the non-residents' equity-transfer schedule: the shared
// schedule over ARU_FJM_GQZRFB and ARU_FJM_GQZR_MXB, its month built from
// the equity-transfer rows of ARU_FJM_FLDSDB, with the return's own
// identities.
#pragma once

#include <string>

#include "f_ARU_FJM_GQZRFBImpl.h"
#include "f_ARU_FJM_ScheduleIntf.h"
#include "f_BusinessIntf.h"
#include "f_EquityTransferSchedule.h"

namespace kv {

class TFJM_GQZRFB_Manager : public TBusinessObject, public virtual IFJM_GQZRFB_Manager {
    KV_BUSINESS_CLASS(TFJM_GQZRFB_Manager, TBusinessObject)
public:
    TFJM_GQZRFB_Manager();
    KV_INTERFACES(TBusinessObject, IFJM_GQZRFB_Manager)
    KV_SERVICE_CLASS(TFJM_GQZRFB_Manager)

    void ReSet() override { FSchedule->Clear(); }
    IPtr<IErrorInfo> GetLastError() override { return FSchedule->GetLastError(); }
    IPtr<IFJM_GQZR_Items> GetGQZRItems() override { return Supports<IFJM_GQZR_Items>(FSchedule->GetGQZRItems()); }
    IPtr<IFJM_GQZR_Items> GetNoNeedItems() override { return Supports<IFJM_GQZR_Items>(FSchedule->GetNoNeedItems()); }
    bool GetCanDeclare() override { return FSchedule->GetCanDeclare(); }
    bool Init(const std::string&, IProgressView* progress) override { return FSchedule->Init(0, progress); }
    IPtr<IFJM_GQZR_Item> NewGQZRItem() override { return New<TFJM_GQZR_Item>(); }
    IPtr<IFJM_GQZR_Items> NewGQZRItems() override { return New<TFJM_GQZR_Items>(); }
    IPtr<IFJM_GQZR_TRANSFEROR_Item> NewTransferorItem() override { return New<TFJM_GQZR_TRANSFEROR_Item>(); }
    IPtr<IFJM_GQZR_TRANSFEREE_Item> NewTransfereeItem() override { return New<TFJM_GQZR_TRANSFEREE_Item>(); }
    IPtr<IFJM_GQZR_MXItem> NewMXItem() override { return FSchedule->NewMXItem(); }
    int SaveObject(IGQZR_ItemData* header, bool isDelete) override { return FSchedule->SaveObject(header, isDelete); }
    int SaveObjects(IFJM_GQZR_Items* headers, bool isDelete, IProgressView* progress) override {
        return FSchedule->SaveObjects(headers, isDelete, progress);
    }
    int ExportObjects(IFJM_GQZR_Items*, const std::string& folder, const std::string&,
                      IProgressView* progress) override {
        return FSchedule->ExportObjects(nullptr, folder, "", progress);
    }

private:
    IPtr<IGQZRFB_Schedule> FSchedule;
};

}  // namespace kv
