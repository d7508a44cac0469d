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

class TFLSDEquityModule : public TGQZREquityModule {
public:
    TFLSDEquityModule() : manager_(GetGQZRFBManager()) {
        if (!manager_) throw Exception("取不到分类所得股权转让附表管理。");
    }
    IPtr<IGQZR_ItemsData> Items() override { return manager_->GetGQZRItems(); }
    IPtr<IGQZR_ItemsData> NoNeedItems() override { return manager_->GetNoNeedItems(); }
    IPtr<IGQZR_ItemsData> NewItems() override { return manager_->NewGQZRItems(); }
    IPtr<IGQZR_ItemData> NewItem() override { return manager_->NewGQZRItem(); }
    IPtr<IGQZR_MXItem> NewMXItem() override { return manager_->NewMXItem(); }
    int SaveObject(IGQZR_ItemData* header, bool isDelete) override { return manager_->SaveObject(header, isDelete); }
    int SaveObjects(IGQZR_ItemsData* headers, bool isDelete, IProgressView* progress) override {
        return manager_->SaveObjects(headers, isDelete, progress);
    }
    int Export(const std::string& folder, IProgressView* progress) override {
        return manager_->ExportObjects(nullptr, folder, "", progress);
    }
    IPtr<IErrorInfo> LastError() override { return manager_->GetLastError(); }
    std::string IncomeMonth() override { return FLSDViewServices().IncomeMonth(); }
    bool IsDeclared() override { return FLSDViewServices().IsDeclared(); }
    std::string EditorFunction() override { return "300-05-03-04-00"; }
    bool RunFunction(const std::string& function, std::string& params) override {
        return FLSDViewServices().RunFunction(FLSDViewServices().SubAppCode() + function, params);
    }

private:
    IPtr<IFLSD_GQZRFB_Manager> manager_;
};

const bool kRegistered =
    (RegisterFLSDEntryRoutine("ShowGQZRFB", [](QWidget*, const std::string&) { return ShowGQZRFB(&FLSDEquityModule); }),
     RegisterFLSDEntryRoutine("ShowGQZRFBEditor",
                              [](QWidget*, const std::string& params) { return ShowGQZRFBEditor(&FLSDEquityModule, params); }),
     true);

}  // namespace

std::shared_ptr<TGQZREquityModule> FLSDEquityModule() { return std::make_shared<TFLSDEquityModule>(); }

}  // namespace kv
