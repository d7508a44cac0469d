#include "f_ARU_YKYJ_JMXXItemImpl.h"

namespace kv {

KV_PUBLISH(TARU_YKYJ_JMItem) { PublishLine(p, false); }

void TARU_YKYJ_JMItems::AssignFrom(IARU_YKYJ_JMItems* source) {
    Clear();
    relief::CopyEntries<IARU_YKYJ_JMItem>(*this, source,
                                          [] { return IPtr<IARU_YKYJ_JMItem>(New<TARU_YKYJ_JMItem>()); });
}

KV_PUBLISH(TARU_YKYJ_JMSummary) { PublishSummary(p, false); }

KV_PUBLISH(TARU_YKYJ_JMQueryCondition) { PublishCondition(p); }

void ForEachJMLine(IARU_YKYJ_JMSummarys* list,
                   const std::function<void(IARU_YKYJ_JMSummary&, IARU_YKYJ_JMItem&, INsrItem*)>& visit) {
    for (int i = 0; list && i < list->GetCount(); ++i) {
        IPtr<IARU_YKYJ_JMSummary> summary = list->GetSummary(i);
        IPtr<IARU_YKYJ_JMItems> lines = summary ? summary->GetJMItems() : nullptr;
        for (int k = 0; lines && k < lines->GetCount(); ++k) {
            IPtr<IARU_YKYJ_JMItem> line = lines->GetJMItem(k);
            if (!line) continue;
            IPtr<INsrItem> person = line->GetNsrItem();
            visit(*summary, *line, person ? person.get() : summary->GetNsrItem().get());
        }
    }
}

}  // namespace kv
