#include "f_SelectFuBLogic.h"

#include <set>

#include "f_ARU_ScheduleIntf.h"
#include "f_ARU_YKYJ_JMXXIntf.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_SYJKBXIntf.h"
#include "f_ARU_YKYJ_SYYLBXIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_UIIntf.h"
#include "f_ServiceSlot.h"
#include "f_YKYJViewPublic.h"
#include "f_YKYJViewServices.h"

namespace kv {
namespace {

constexpr TColor kLinkColor = 16024898;     // #4285F4
constexpr TColor kUnfilledColor = 4281852;  // #FC5541
constexpr TColor kFilledColor = 8176433;    // #31C37C
// The donation schedule of the comprehensive income's return.
constexpr int kDonationReturnKind = 1;

// ---- the managers' services -----------------------------------------------------------------

std::string ErrorText(const IPtr<IErrorInfo>& error) { return error ? error->GetErrorMsg() : std::string(); }

IPtr<IARU_YKYJ_CategoryManager> Category() {
    IPtr<IARU_YKYJ_CategoryManager> category = GetYKYJCategoryManager();
    if (!category) throw Exception("创建所得项目管理接口失败！");
    return category;
}

template <class M>
IPtr<M> Required(IPtr<M> manager, const char* what) {
    if (!manager) throw Exception(std::string("取不到") + what + "。");
    return manager;
}

void ReadReductions(IARU_YKYJ_JMSummarys& list, TFuBFigures& figures, std::vector<TFuBReductionSummary>& summaries) {
    figures = {list.GetCount(), list.GetFilledCount(), list.GetDetailTotal(), list.GetFillState()};
    summaries.clear();
    for (int i = 0; i < list.GetCount(); ++i)
        if (IPtr<IARU_YKYJ_JMSummary> s = list.GetSummary(i)) summaries.push_back({s->GetNSRID(), s->GetFillState()});
}

template <class List>
void ReadInsurance(List& list, TFuBFigures& figures) {
    figures = {list.GetCount(), list.GetNsrCount(), list.GetBQKCJEHJ(), list.GetCheckState()};
}

class TManagerSelectFuBServices : public TSelectFuBServices {
public:
    int InitReductions(const std::string& sdyf, TFuBReductions& out, std::string& error) override {
        IPtr<IARU_YKYJ_JMXXManager> m = Required(Category()->GetJMXXManager(), "减免事项附表管理");
        if (m->Init(sdyf) != 0) return Refused(m->GetLastError(), error);
        ReadReductions(*m->GetJSSummarys(), out.Reductions, out.ReductionSummaries);
        ReadReductions(*m->GetMSSummarys(), out.Exemptions, out.ExemptionSummaries);
        return 0;
    }
    int InitHealth(const std::string& sdyf, bool carryForward, TFuBFigures& out, std::string& error) override {
        IPtr<IARU_YKYJ_SYJKBXManager> m = Required(Category()->GetSYJKBXManager(), "商业健康保险附表管理");
        if (m->Init(sdyf, 0, carryForward) != 0) return Refused(m->GetLastError(), error);
        ReadInsurance(*m->GetSummaryItems(), out);
        return 0;
    }
    int InitPension(const std::string& sdyf, bool carryForward, TFuBFigures& out, std::string& error) override {
        IPtr<IARU_YKYJ_SYYLBXManager> m = Required(Category()->GetSYYLBXManager(), "税延养老保险附表管理");
        if (m->Init(sdyf, carryForward) != 0) return Refused(m->GetLastError(), error);
        ReadInsurance(*m->GetSummaryItems(), out);
        return 0;
    }
    int QueryDonations(const std::string& sdyf, TFuBFigures& out, std::string& error) override {
        IPtr<IARU_ScheduleManager> schedules = Required(ARU_ScheduleManager(), "附表管理");
        TDonationScheduleSummary s;
        if (schedules->GetDonationSummary(sdyf, kDonationReturnKind, s) != 0)
            return Refused(schedules->GetLastError(), error);
        out = {s.Count, s.Persons, s.Amount, s.State};
        return 0;
    }

private:
    static int Refused(const IPtr<IErrorInfo>& e, std::string& error) {
        error = ErrorText(e);
        return -1;
    }
};

using TSlot = TServiceSlot<TSelectFuBServices>;

// ---- the rows -------------------------------------------------------------------------------

// Rows 2 to 4: nothing to fill without entries, filled when the list is.
std::string ListStateText(const TFuBFigures& f) {
    if (f.Entries == 0) return GetScheduleFillStateText(4);
    return GetScheduleFillStateText(f.State == 2 ? 2 : 3);
}

TShowItem ListRow(const char* code, const char* caption, const TFuBFigures& f) {
    return {code, caption, f.Persons, f.Amount, ListStateText(f)};
}

bool FilledOrNone(int state) { return state == 2 || state == 4; }

TShowItem ReductionRow(const TFuBReductions& r) {
    TShowItem row{"06-03-01-00", "减免事项附表", TSelectFuBLogic::CountReductionPersons(r),
                  r.Reductions.Amount + r.Exemptions.Amount, {}};
    if (r.Reductions.State == 4 && r.Exemptions.State == 4) row.State = GetScheduleFillStateText(4);
    else if (FilledOrNone(r.Reductions.State) && FilledOrNone(r.Exemptions.State)) row.State = GetScheduleFillStateText(2);
    else row.State = GetScheduleFillStateText(3);
    return row;
}

}  // namespace

TSelectFuBServices& SelectFuBServices() { return LastingSlot<TSlot>().Get<TManagerSelectFuBServices>(); }

void SetSelectFuBServices(std::shared_ptr<TSelectFuBServices> services) {
    LastingSlot<TSlot>().Set(std::move(services));
}

// ---- the logic ------------------------------------------------------------------------------

std::string TSelectFuBLogic::MonthTitle() const {
    return GetBaseFuncs()->FormatPeriod(YKYJViewServices().IncomeMonth(), "yyyy年MM月");
}

int TSelectFuBLogic::CountReductionPersons(const TFuBReductions& reductions) {
    std::set<std::string> persons;
    for (const auto* list : {&reductions.ReductionSummaries, &reductions.ExemptionSummaries})
        for (const TFuBReductionSummary& s : *list)
            if (s.State != 1) persons.insert(s.NSRID);
    return int(persons.size());
}

void TSelectFuBLogic::InitNodeItems() {
    nodes_.clear();
    try {
        TYKYJViewServices& declare = YKYJViewServices();
        const std::string sdyf = declare.IncomeMonth();
        // A filed month is only shown: no rows are carried into it.
        const bool carryForward = !declare.IsMonthDeclared();
        TSelectFuBServices& services = SelectFuBServices();
        IPtr<IUIService> ui = GetUIService();
        std::string error;
        TFuBReductions reductions;
        TFuBFigures health, pension, donations;
        if (services.InitReductions(sdyf, reductions, error) != 0 ||
            services.InitHealth(sdyf, carryForward, health, error) != 0 ||
            services.InitPension(sdyf, carryForward, pension, error) != 0) {
            ui->ShowInfo(error);
            return;
        }
        const bool donated = services.QueryDonations(sdyf, donations, error) == 0;
        if (!donated) ui->ShowInfo(error);
        nodes_.push_back(ReductionRow(reductions));
        nodes_.push_back(ListRow("06-03-02-00", "商业健康保险附表", health));
        nodes_.push_back(ListRow("06-03-03-00", "税延养老保险附表", pension));
        if (donated) nodes_.push_back(ListRow("19-01-00-00", "准予扣除的捐赠附表", donations));
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_SelectFuB.InitNodeItems", e);
    }
}

std::string TSelectFuBLogic::CellText(int row, int column) const {
    if (row < 0 || row >= int(nodes_.size())) return {};
    const TShowItem& n = nodes_[size_t(row)];
    switch (column) {
        case 0: return n.Caption;
        case 1: return std::to_string(n.Count);
        case 2: return n.Amount.ToString(2);
        case 3: return n.State;
        case kOperationColumn: return "填写";
    }
    return {};
}

TColor TSelectFuBLogic::CellColor(int row, int column) const {
    if (row < 0 || row >= int(nodes_.size())) return clNone;
    if (IsLinkColumn(column)) return kLinkColor;
    if (column == 3) {
        const std::string& state = nodes_[size_t(row)].State;
        if (state == GetScheduleFillStateText(1) || state == GetScheduleFillStateText(3)) return kUnfilledColor;
        if (state == GetScheduleFillStateText(2)) return kFilledColor;
    }
    return clNone;
}

void TSelectFuBLogic::Click(int row, int column) {
    if (row < 0 || row >= int(nodes_.size()) || !IsLinkColumn(column)) return;
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    const std::string handle = std::to_string(host_.MainFormHandle());
    std::string params;
    funcs->SetParamValue(params, "Code", nodes_[size_t(row)].Code);
    funcs->SetParamValue(params, "FYKYJMainForm", handle);
    funcs->SetParamValue(params, "Handle", handle);
    funcs->SetParamValue(params, "MainTableStatus", funcs->GetParamValue(params_, "MainTableStatus"));
    funcs->SetParamValue(params, "PrevFuncCode", "M9300-06-01-00-00");
    host_.Execute(params);
}

}  // namespace kv
