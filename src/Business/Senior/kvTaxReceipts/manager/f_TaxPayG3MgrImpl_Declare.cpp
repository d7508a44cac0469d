// The declarations of the four return modules that a payment reads and
// marks, each reached through its module's declaration manager.
#include "f_ReturnModules.h"
#include "f_TaxPayG3MgrImpl.h"

namespace kv {

namespace {

// The manager that must store or ask for a record of its report kind.
IPtr<IARU_DeclareManager> RequiredManager(const TReturnModule& module) {
    IPtr<IARU_DeclareManager> manager = InstalledReturnManager(module);
    if (!manager) throw Exception(GetReportName(module.ReportCode) + "的申报管理模块不可用。");
    return manager;
}

}  // namespace

IPtr<IARU_DeclareManager> TTaxPayG3Manager::ReturnModuleManager(const std::string& reportCode) {
    const TReturnModule* module = ReturnModuleOf(reportCode);
    return module ? RequiredManager(*module) : nullptr;
}

int TTaxPayG3Manager::LoadDeclareInfos(ITaxPayG3PCQueryCondition*, IPtr<IARU_DeclareInfos>& infos) {
    return Guarded("TTaxPayG3Manager.LoadDeclareInfos", [&] {
        if (!infos) infos = New<TARU_DeclareInfos>();
        infos->Clear();
        for (const TReturnModule& module : ReturnModules()) {
            IPtr<IARU_DeclareManager> manager = InstalledReturnManager(module);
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
        const TReturnModule* module = ReturnModuleOf(info->GetReportCode());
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
            const TReturnModule* module = info ? ReturnModuleOf(info->GetReportCode()) : nullptr;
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
