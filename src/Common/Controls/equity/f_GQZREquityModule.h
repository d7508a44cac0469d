// What the equity-transfer views ask of the return module that carries
// them: the schedule manager's lists and saves, the income month and its
// declared state, and the function code of the editor. The non-residents'
// return answers through its own manager and facade, the classified-income
// return through its own; the views are the kit's.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "f_ARU_GQZRIntf.h"
#include "f_ReturnViewServices.h"
#include "f_UIIntf.h"

namespace kv {

class TGQZREquityModule {
public:
    virtual ~TGQZREquityModule() = default;
    // The manager's own lists.
    virtual IPtr<IGQZR_ItemsData> Items() = 0;
    virtual IPtr<IGQZR_ItemsData> NoNeedItems() = 0;
    virtual IPtr<IGQZR_ItemsData> NewItems() = 0;
    virtual IPtr<IGQZR_ItemData> NewItem() = 0;
    virtual IPtr<IGQZR_MXItem> NewMXItem() = 0;
    virtual int SaveObject(IGQZR_ItemData* header, bool isDelete) = 0;
    virtual int SaveObjects(IGQZR_ItemsData* headers, bool isDelete, IProgressView* progress) = 0;
    virtual int Export(const std::string& folder, IProgressView* progress) = 0;
    virtual IPtr<IErrorInfo> LastError() = 0;
    virtual std::string IncomeMonth() = 0;
    virtual bool IsDeclared() = 0;
    // "300-" and the editor's function code.
    virtual std::string EditorFunction() = 0;
    // The sub-application code the editor is run under, and the run.
    virtual bool RunFunction(const std::string& function, std::string& params) = 0;
};

// The descriptor over a return's own equity-transfer manager: its lists,
// saves and export, and the income month, declared state and functions of
// the return's view services (asked at the moment of use). List is the
// list type the manager saves (its own where it is narrower).
template <class Manager, class List = IGQZR_ItemsData>
class TManagerEquityModule : public TGQZREquityModule {
public:
    using TViews = TReturnViewServices& (*)();
    // missing: the text when the manager cannot be had.
    TManagerEquityModule(IPtr<Manager> manager, TViews views, const char* editor, const char* missing)
        : manager_(std::move(manager)), views_(views), editor_(editor) {
        if (!manager_) throw Exception(missing);
    }
    IPtr<IGQZR_ItemsData> Items() override { return manager_->GetGQZRItems(); }
    IPtr<IGQZR_ItemsData> NoNeedItems() override { return manager_->GetNoNeedItems(); }
    IPtr<IGQZR_ItemsData> NewItems() override { return manager_->NewGQZRItems(); }
    IPtr<IGQZR_ItemData> NewItem() override { return manager_->NewGQZRItem(); }
    IPtr<IGQZR_MXItem> NewMXItem() override { return manager_->NewMXItem(); }
    int SaveObject(IGQZR_ItemData* header, bool isDelete) override { return manager_->SaveObject(header, isDelete); }
    int SaveObjects(IGQZR_ItemsData* headers, bool isDelete, IProgressView* progress) override {
        if constexpr (std::is_same_v<List, IGQZR_ItemsData>) {
            return manager_->SaveObjects(headers, isDelete, progress);
        } else {
            IPtr<List> list = Supports<List>(headers);
            return list ? manager_->SaveObjects(list.get(), isDelete, progress) : -1;
        }
    }
    int Export(const std::string& folder, IProgressView* progress) override {
        return manager_->ExportObjects(nullptr, folder, "", progress);
    }
    IPtr<IErrorInfo> LastError() override { return manager_->GetLastError(); }
    std::string IncomeMonth() override { return views_().IncomeMonth(); }
    bool IsDeclared() override { return views_().IsDeclared(); }
    std::string EditorFunction() override { return editor_; }
    bool RunFunction(const std::string& function, std::string& params) override {
        return views_().RunFunction(views_().SubAppCode() + function, params);
    }

private:
    IPtr<Manager> manager_;
    TViews views_;
    const char* editor_;
};

// The non-residents' return's.
std::shared_ptr<TGQZREquityModule> FJMEquityModule();

}  // namespace kv
