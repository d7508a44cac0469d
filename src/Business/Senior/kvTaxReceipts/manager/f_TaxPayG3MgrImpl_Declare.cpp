// The declarations of the four return modules that a payment reads and
// marks, each reached through its module's declaration manager.
#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FLSD_MgrIntf.h"
#include "f_ARU_XSGZR_DeclareIntf.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_TaxPayG3MgrImpl.h"

namespace kv {

namespace {

struct TReturnModule {
    const char* ReportCode;
    // nil when the module is not installed; may raise the same.
    IPtr<IARU_DeclareManager> (*Manager)();
};

// In the order in which their declarations are listed.
const TReturnModule kReturnModules[] = {
    {kReportCodeYKYJ,
     [] {
         IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
         return facade ? IPtr<IARU_DeclareManager>(facade->GetDeclareManager()) : nullptr;
     }},
    {kReportCodeFLSD,
     [] {
         IPtr<IARU_FLSD_CategoryManager> facade = GetFLSDCategoryManager();
         return facade ? facade->GetDeclareManager() : nullptr;
     }},
    {kReportCodeFJM,
     [] {
         IPtr<IARU_FJM_CategoryManager> facade = GetFJMCategoryManager();
         return facade ? facade->GetDeclareManager() : nullptr;
     }},
    {kReportCodeXSGZR, [] { return IPtr<IARU_DeclareManager>(GetXSGZRDeclareManager()); }},
};

const TReturnModule* ModuleOf(const std::string& reportCode) {
    for (const TReturnModule& m : kReturnModules)
        if (reportCode == m.ReportCode) return &m;
    return nullptr;
}

// The module's declaration manager; nil (logged) when it is not installed.
IPtr<IARU_DeclareManager> InstalledManager(const TReturnModule& module) {
    IPtr<IARU_DeclareManager> manager;
    std::string reason;
    try {
        manager = module.Manager();
    } catch (const std::exception& e) {
        reason = std::string("（") + e.what() + "）";
    }
    if (!manager) LogError("未安装" + GetReportName(module.ReportCode) + "模块，不处理其申报记录" + reason + "。");
    return manager;
}

// The manager that must store or ask for a record of its report kind.
IPtr<IARU_DeclareManager> RequiredManager(const TReturnModule& module) {
    IPtr<IARU_DeclareManager> manager = InstalledManager(module);
    if (!manager) throw Exception(GetReportName(module.ReportCode) + "的申报管理模块不可用。");
    return manager;
}

}  // namespace

IPtr<IARU_DeclareManager> TTaxPayG3Manager::ReturnModuleManager(const std::string& reportCode) {
    const TReturnModule* module = ModuleOf(reportCode);
    return module ? RequiredManager(*module) : nullptr;
}

int TTaxPayG3Manager::LoadDeclareInfos(ITaxPayG3PCQueryCondition*, IPtr<IARU_DeclareInfos>& infos) {
    return Guarded("TTaxPayG3Manager.LoadDeclareInfos", [&] {
        if (!infos) infos = New<TARU_DeclareInfos>();
        infos->Clear();
        for (const TReturnModule& module : kReturnModules) {
            IPtr<IARU_DeclareManager> manager = InstalledManager(module);
            if (!manager) continue;
            IPtr<IItems> records;
            if (manager->LoadData(records) != 0) {
                FLastError->Assign(manager->GetLastError().get());
                return -1;
            }
            for (int i = 0; records && i < records->GetCount(); ++i)
                if (IPtr<IARU_DeclareInfo> record = Supports<IARU_DeclareInfo>(records->GetItem(i)))
                    infos->Add(record.get());
        }
        return 0;
    });
}

int TTaxPayG3Manager::SaveDeclareInfo(IARU_DeclareInfo* info) {
    return Guarded("TTaxPayG3Manager.SaveDeclareInfo", [&] {
        if (!info) throw Exception("申报记录为空。");
        const TReturnModule* module = ModuleOf(info->GetReportCode());
        if (!module) return 0;
        IPtr<IARU_DeclareManager> manager = RequiredManager(*module);
        if (manager->SaveDeclareInfo(info) == 0) return 0;
        FLastError->Assign(manager->GetLastError().get());
        return -1;
    });
}

int TTaxPayG3Manager::DoFeedBack(IARU_DeclareInfos* infos) {
    return Guarded("TTaxPayG3Manager.DoFeedBack", [&] {
        if (!infos) throw Exception("申报记录列表为空。");
        for (int i = 0; i < infos->GetCount(); ++i) {
            IPtr<IARU_DeclareInfo> info = infos->GetDeclareInfo(i);
            const TReturnModule* module = info ? ModuleOf(info->GetReportCode()) : nullptr;
            if (!module || !info->GetAllowedActions().Contains(daFeedback)) continue;
            IPtr<IARU_DeclareManager> manager = RequiredManager(*module);
            if (manager->FeedBack(info.get(), nullptr) != 0) {
                FLastError->Assign(manager->GetLastError().get());
                return -1;
            }
        }
        return 0;
    });
}

}  // namespace kv
