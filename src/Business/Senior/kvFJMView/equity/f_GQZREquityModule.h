// What the equity-transfer views ask of the return module that carries
// them: the schedule manager's lists and saves, the income month and its
// declared state, and the function code of the editor. The non-residents'
// return answers through its own manager and facade; the classified-income
// return builds the same views over its own.
#pragma once

#include <memory>
#include <string>

#include "f_ARU_GQZRIntf.h"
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

// The non-residents' return's.
std::shared_ptr<TGQZREquityModule> FJMEquityModule();

}  // namespace kv
