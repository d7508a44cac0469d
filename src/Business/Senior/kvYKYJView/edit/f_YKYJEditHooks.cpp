// Joins the record editors and the cell editor to the filling view: add,
// modify and double click open the editors over the view's manager, and
// the grid edits its cells in place.
#include "f_ARU_YKYJ_HZXMMgrIntf.h"
#include "f_FrmYJYKReportEdit.h"
#include "f_ReportFillCommands.h"
#include "f_TaxCellEditLink.h"
#include "f_YKYJPropertyEditLink.h"

namespace kv {
namespace {

// The rows of the view's page around the one shown, as the editors page
// through them. A row of the other editor's kind is handed back for the
// editor to refuse, the walk and the grid staying where they are.
class TPageWalk {
public:
    TPageWalk(TReportFillLogic& fill, IARU_YKYJ_TaxItem* start, bool summaries) : fill_(fill), summaries_(summaries) {
        for (int i = 0; i < fill_.PageRowCount(); ++i)
            if (fill_.PageRow(i) == start) at_ = i;
    }
    IPtr<IARU_YKYJ_TaxItem> Step(bool forward, bool& atLast, bool& atFirst) {
        const int next = at_ + (forward ? 1 : -1);
        if (at_ < 0 || next < 0 || next >= fill_.PageRowCount()) {
            (forward ? atLast : atFirst) = true;
            return nullptr;
        }
        IARU_YKYJ_TaxItem* row = fill_.PageRow(next);
        if (bool(Supports<IARU_YKYJ_TaxItemHZXM>(row)) != summaries_) return IPtr<IARU_YKYJ_TaxItem>(row);
        at_ = next;
        atLast = at_ + 1 >= fill_.PageRowCount();
        atFirst = at_ == 0;
        fill_.Host().ShowRow(row);
        return IPtr<IARU_YKYJ_TaxItem>(row);
    }

private:
    TReportFillLogic& fill_;
    const bool summaries_;
    int at_ = -1;
};

bool wired = [] {
    TReportFillHooks& hooks = ReportFillHooks();
    hooks.EditDetail = [](TReportFillLogic& fill, IARU_YKYJ_TaxItem* record, int mode) {
        auto walk = std::make_shared<TPageWalk>(fill, record, false);
        TEditNavigate navigate;
        if (record) navigate = [walk](bool forward, bool& atLast, bool& atFirst) { return walk->Step(forward, atLast, atFirst); };
        return ShowYKYJReportEdit(fill.Manager(), record, mode, fill.NbFuncCode(), [](int) {}, navigate) == 0;
    };
    hooks.EditSummary = [](TReportFillLogic& fill, IARU_YKYJ_TaxItem* record, int mode) {
        auto walk = std::make_shared<TPageWalk>(fill, record, true);
        TReportHzEditLogic::TNavigate navigate;
        if (record)
            navigate = [walk](bool forward, bool& noNext, bool& noPrev) { return walk->Step(forward, noNext, noPrev); };
        return ShowYKYJReportHzEdit(fill.Manager(), record, mode, fill.NbFuncCode(), [](bool) {}, navigate,
                                    fill.Summary()) == 0;
    };
    hooks.CellEditor = [](TReportFillLogic& fill, TVSTGridViewer& grid, std::function<void(IBusinessObject*)> modify,
                          std::function<void(int)> afterSave) -> std::unique_ptr<TVSTEditLink> {
        return std::make_unique<TTaxCellEditLink>(
            grid, std::make_unique<TTaxBaseCellLogic>(fill.Manager(), std::move(afterSave)), std::move(modify));
    };
    return true;
}();

}  // namespace
}  // namespace kv
