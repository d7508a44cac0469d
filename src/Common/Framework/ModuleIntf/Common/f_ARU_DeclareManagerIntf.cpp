#include "f_ARU_DeclareManagerIntf.h"

#include "f_BusinessIntf.h"
#include "f_JsonLimit.h"

namespace kv {

int IARU_DeclareManager::LoadData(const std::string& condition, IPtr<IItems>& list) {
    if (condition.empty()) return LoadData(list);
    if (!list) list = IPtr<IItems>(NewDeclareInfos());
    list->Clear();
    const nlohmann::json j = ParseJsonLimited(condition);
    if (!j.is_object()) {
        if (IPtr<IErrorInfo> error = GetLastError()) error->SetError(1, "查询条件[" + condition + "]不是有效的JSON对象。");
        return -1;
    }
    const std::string month = JsonText(j, "SDYF");
    if (month.empty()) return 0;
    if (IPtr<IARU_DeclareInfo> record = LoadData(month)) list->Add(record.get());
    return 0;
}

const char* DeclareActionName(TDeclareAction action) {
    static const char* const names[] = {"daDeclare",    "daFeedback",    "daCancel", "daPay",
                                        "daStartAmend", "daRevokeAmend", "daNull"};
    return names[int(action)];
}

std::string DeclareActionNames(TDeclareActions actions) {
    std::string text;
    for (int a = daDeclare; a < daNull; ++a)
        if (actions.Contains(TDeclareAction(a)))
            text += std::string(text.empty() ? "" : ",") + DeclareActionName(TDeclareAction(a));
    return text;
}

void LogRefusedDeclareAction(IARU_DeclareInfo& info, TDeclareAction refused) {
    LogErrorFmt("申报记录：唯一识别号【%s】、申报标志【%d】、申报反馈标志【%d】、扣款反馈标志【%d】、作废标志【%d】不可执行【%s】"
                "操作，当前可操作【%s】",
                {info.GetWYSBH(), info.GetSBBZ(), info.GetSBFKBZ(), info.GetKKFKBZ(), info.GetZFBZ(),
                 DeclareActionName(refused), DeclareActionNames(info.GetAllowedActions())});
}

}  // namespace kv
