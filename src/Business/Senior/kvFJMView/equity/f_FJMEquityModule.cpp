#include "f_ARU_FJM_ScheduleIntf.h"
#include "f_FJMPublic.h"
#include "f_FJMViewManager.h"
#include "f_FJMViewServices.h"
#include "f_FrmGQZRFB.h"
#include "f_GQZREquityModule.h"
#include "f_SysUtils.h"

namespace kv {
namespace {

class TFJMEquityModule : public TGQZREquityModule {
public:
    TFJMEquityModule() : manager_(GetGQZRFBManager()) {
        if (!manager_) throw Exception("取不到非居民股权转让附表管理。");
    }
    IPtr<IGQZR_ItemsData> Items() override { return manager_->GetGQZRItems(); }
    IPtr<IGQZR_ItemsData> NoNeedItems() override { return manager_->GetNoNeedItems(); }
    IPtr<IGQZR_ItemsData> NewItems() override { return manager_->NewGQZRItems(); }
    IPtr<IGQZR_ItemData> NewItem() override { return manager_->NewGQZRItem(); }
    IPtr<IGQZR_MXItem> NewMXItem() override { return manager_->NewMXItem(); }
    int SaveObject(IGQZR_ItemData* header, bool isDelete) override { return manager_->SaveObject(header, isDelete); }
    int SaveObjects(IGQZR_ItemsData* headers, bool isDelete, IProgressView* progress) override {
        IPtr<IFJM_GQZR_Items> list = Supports<IFJM_GQZR_Items>(headers);
        return list ? manager_->SaveObjects(list.get(), isDelete, progress) : -1;
    }
    int Export(const std::string& folder, IProgressView* progress) override {
        return manager_->ExportObjects(nullptr, folder, "", progress);
    }
    IPtr<IErrorInfo> LastError() override { return manager_->GetLastError(); }
    std::string IncomeMonth() override { return FJMViewServices().IncomeMonth(); }
    bool IsDeclared() override { return FJMViewServices().IsDeclared(); }
    std::string EditorFunction() override { return "300-09-02-16-00"; }
    bool RunFunction(const std::string& function, std::string& params) override {
        return FJMViewServices().RunFunction(FJMViewServices().SubAppCode() + function, params);
    }

private:
    IPtr<IFJM_GQZRFB_Manager> manager_;
};

const bool kRegistered =
    (RegisterFJMEntryRoutine("ShowGQZRFB", [](QWidget*, const std::string&) { return ShowGQZRFB(&FJMEquityModule); }),
     RegisterFJMEntryRoutine("ShowGQZRFBEditor",
                             [](QWidget*, const std::string& params) { return ShowGQZRFBEditor(&FJMEquityModule, params); }),
     true);

}  // namespace

std::shared_ptr<TGQZREquityModule> FJMEquityModule() { return std::make_shared<TFJMEquityModule>(); }

}  // namespace kv
