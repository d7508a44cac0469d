#include "f_JMSXEditLogic.h"

#include "f_ARU_DeclareInfoIntf.h"
#include "f_FLSDViewServices.h"

namespace kv {
namespace {

IPtr<IARU_FLSD_JMXXManager> ReliefManager(IPtr<IARU_FLSD_JMXXManager> manager) {
    if (!manager) manager = ARU_FLSD_JMXXManager();
    if (!manager) throw Exception("创建减免信息管理接口失败！");
    return manager;
}

// Lines are typed only while the month may still be declared.
bool Declarable() {
    IPtr<IARU_DeclareInfo> record = FLSDViewServices().DeclareRecord();
    return record && record->GetAllowedActions().Contains(daDeclare);
}

}  // namespace

TJMSXEditLogic::TJMSXEditLogic(int mode, IARU_FLSD_JMSummarys* list, int index, std::function<void()> saved,
                               IPtr<IARU_FLSD_JMXXManager> manager)
    : TReliefEditLogic(ReliefManager(std::move(manager)), mode, list, index, std::move(saved), Declarable(),
                       FLSDViewServices().IncomeMonth(), {.RefillWhenEmptied = true}) {}

}  // namespace kv
