#include "f_ReportEditRows.h"

#include "f_ARU_YKYJ_HZXMMgrIntf.h"

namespace kv {

IPtr<IARU_YKYJ_TaxItem> TakeIntoLoaded(IARU_YKYJ_TaxItems* loaded, IARU_YKYJ_TaxItem* saved) {
    const int at = loaded ? loaded->IndexOfKey(saved->GetItemKey()) : -1;
    if (at < 0) return nullptr;
    IPtr<IARU_YKYJ_TaxItem> row = loaded->GetTaxItem(at);
    row->AssignFrom(saved);
    return row;
}

IPtr<IARU_YKYJ_TaxItem> RowToMoveTo(TEditFormModel& form, bool forward, const TRowNavigate& navigate, bool summaries,
                                    bool& noNext, bool& noPrev) {
    if (!form.MayLeave([&form] { return form.DoSave(); }) || !navigate) return nullptr;
    IPtr<IARU_YKYJ_TaxItem> row = navigate(forward, noNext, noPrev);
    if (!row || bool(Supports<IARU_YKYJ_TaxItemHZXM>(row.get())) == summaries) return row;
    form.MoveStopped(forward, std::string(forward ? "下" : "上") + "一条数据" + (summaries ? "不是" : "是") +
                                  "汇总申报明细，不能在本页面编辑。");
    return nullptr;
}

}  // namespace kv
