#include "f_FJMReliefEditLogic.h"

#include "f_BusinessIntf.h"
#include "f_FJMPublic.h"
#include "f_FJMViewServices.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

bool IsPlainProp(IBusinessObject& o, int i) {
    const TBusinessPropKind k = o.GetPropKind(i);
    return k != TBusinessPropKind::Object && k != TBusinessPropKind::Interface && k != TBusinessPropKind::Method;
}

std::string Lower(std::string s) {
    for (char& c : s) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return s;
}

// Any plain property's text differing, case aside.
bool PropsDiffer(IBusinessObject& a, IBusinessObject& b) {
    if (a.GetPropCount() != b.GetPropCount()) return true;
    for (int i = 0; i < a.GetPropCount(); ++i)
        if (IsPlainProp(a, i) && Lower(a.GetPropAsText(i)) != Lower(b.GetPropAsText(i))) return true;
    return false;
}

IPtr<IARU_FJM_JMXXManager> ReliefManager() {
    IPtr<IARU_FJM_JMXXManager> manager = GetJMXXManager();
    if (!manager) throw Exception("取不到减免信息管理。");
    return manager;
}

}  // namespace

TFJMReliefEditLogic::TFJMReliefEditLogic(int mode, IARU_FJM_JMSummarys* list, int index,
                                         std::function<void()> onSaved)
    : TReliefEditLogic(ReliefManager(), mode, list, index, std::move(onSaved), !FJMViewServices().IsDeclared(),
                       FJMViewServices().IncomeMonth(), {}) {}

void TFJMReliefEditLogic::SaveClicked() {
    if (!editable_) return;
    if (changed_ || working_->GetJMJE() != working_->GetMXJMJE()) Save();
    else GetUIService()->ShowInfo("保存成功");
}

bool TFJMReliefEditLogic::Differ(IARU_FJM_JMSummary* a, IARU_FJM_JMSummary* b) {
    if (a == b) return false;
    if (!a || !b) return true;
    if (PropsDiffer(*a, *b)) return true;
    if (a->GetNsr().get() != b->GetNsr().get()) return true;
    IPtr<IARU_FJM_JMItems> la = a->GetJMItems(), lb = b->GetJMItems();
    if (la.get() == lb.get()) return false;
    if (!la || !lb || la->GetCount() != lb->GetCount()) return true;
    for (int i = 0; i < la->GetCount(); ++i)
        if (PropsDiffer(*la->GetJMItem(i), *lb->GetJMItem(i))) return true;
    return false;
}

bool TFJMReliefEditLogic::CanLeave() {
    if (!editable_ || !current_) return true;
    // The empty line a summary without lines opens with is no change.
    const bool onlyTheNewLine = !changed_ && current_->GetJMItems()->GetCount() == 0 && RowCount() == 1;
    if (onlyTheNewLine || !Differ(working_.get(), current_.get())) return true;
    return AskToLeave();
}

}  // namespace kv
