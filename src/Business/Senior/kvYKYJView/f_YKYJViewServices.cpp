#include "f_YKYJViewServices.h"

#include "f_ARU_ScheduleIntf.h"
#include "f_ARU_YKYJ_DeclareIntf.h"
#include "f_ARU_YKYJ_JMXXIntf.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_SYJKBXIntf.h"
#include "f_ARU_YKYJ_SYYLBXIntf.h"
#include "f_FrmZxfjkcHint.h"
#include "f_ARU_YKYJ_TaxCalcMgrIntf.h"
#include "f_ARU_ZXFJKC_CategoryMgrIntf.h"
#include "f_MenuManagerIntf.h"
#include "f_PlatformManagerIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"
#include "f_ServiceSlot.h"

namespace kv {
namespace {

// The comprehensive income's donations in the host's schedules.
constexpr int kDonationReturnKind = 1;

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

IPtr<IYKYJDeclareManager> Declarations() { return Required(Category()->GetDeclareManager(), "申报管理"); }

// The removal of a schedule's rows that no income row backs any more.
template <class M, class L>
TYKYJCleanResult CleanZeroRows(M& manager, const IPtr<L>& zero) {
    TYKYJCleanResult result;
    result.HadInvalid = zero && zero->GetCount() > 0;
    if (!result.HadInvalid) return result;
    result.Removed = manager.ClearZeroList() == 0;
    if (!result.Removed) result.Error = ErrorText(manager.GetLastError());
    return result;
}

class TManagerServices : public TYKYJViewServices {
public:
    std::string IncomeMonth() override { return Declarations()->GetSDYF(); }

    TYKYJDeclareState DeclareState() override {
        IPtr<IYKYJDeclareManager> declarations = Declarations();
        IPtr<IARU_DeclareInfo> info = declarations->LoadData(declarations->GetSDYF());
        if (!info) return {};
        return {true, info->GetSBBZ(), info->GetSBFKBZ(), info->GetSBLX()};
    }

    bool IsMonthDeclared() override { return Declarations()->IsDeclared(); }

    int IsLaterMonthDeclared() override {
        IPtr<IYKYJDeclareManager> declarations = Declarations();
        IPtr<IARU_DeclareInfo> info = declarations->LoadData(declarations->GetSDYF());
        return info ? declarations->IsDeclaredNextSDYF(info.get()) : 0;
    }

    std::vector<TYKYJScheduleState> ScheduleStates(const std::string& sdyf) override {
        std::vector<TYKYJScheduleState> states;
        IPtr<IARU_YKYJ_CategoryManager> category = Category();
        IPtr<IARU_YKYJ_JMXXManager> reductions = Required(category->GetJMXXManager(), "减免事项附表管理");
        if (reductions->Init(sdyf) != 0) {
            states.push_back({false, 3, ErrorText(reductions->GetLastError())});
            states.push_back({false, 3, {}});
        } else {
            states.push_back({true, reductions->GetJSSummarys()->GetFillState(), {}});
            states.push_back({true, reductions->GetMSSummarys()->GetFillState(), {}});
        }
        IPtr<IARU_YKYJ_SYJKBXManager> health = Required(category->GetSYJKBXManager(), "商业健康保险附表管理");
        if (health->Init(sdyf, 0, false) != 0) states.push_back({false, 3, ErrorText(health->GetLastError())});
        else states.push_back({true, health->GetSummaryItems()->GetCheckState(), {}});
        IPtr<IARU_YKYJ_SYYLBXManager> pension = Required(category->GetSYYLBXManager(), "税延养老保险附表管理");
        if (pension->Init(sdyf, false) != 0) states.push_back({false, 3, ErrorText(pension->GetLastError())});
        else states.push_back({true, pension->GetSummaryItems()->GetCheckState(), {}});
        states.push_back(DonationState(sdyf));
        return states;
    }

    TYKYJCleanResult CleanReductionSchedule(const std::string& sdyf) override {
        IPtr<IARU_YKYJ_JMXXManager> m = Required(Category()->GetJMXXManager(), "减免事项附表管理");
        if (m->Init(sdyf) != 0) return {false, false, ErrorText(m->GetLastError())};
        return CleanZeroRows(*m, m->GetZeroList());
    }

    TYKYJCleanResult CleanHealthSchedule(const std::string& sdyf) override {
        IPtr<IARU_YKYJ_SYJKBXManager> m = Required(Category()->GetSYJKBXManager(), "商业健康保险附表管理");
        if (m->Init(sdyf, 0, false) != 0) return {false, false, ErrorText(m->GetLastError())};
        return CleanZeroRows(*m, m->GetZeroSummaryItems());
    }

    TYKYJCleanResult CleanPensionSchedule(const std::string& sdyf) override {
        IPtr<IARU_YKYJ_SYYLBXManager> m = Required(Category()->GetSYYLBXManager(), "税延养老保险附表管理");
        if (m->Init(sdyf, false) != 0) return {false, false, ErrorText(m->GetLastError())};
        return CleanZeroRows(*m, m->GetZeroSummaryItems());
    }

    TYKYJCleanResult CleanDonations(const std::string& sdyf) override {
        IPtr<IARU_ScheduleManager> schedules = Required(ARU_ScheduleManager(), "附表管理");
        TDonationScheduleSummary summary;
        if (schedules->GetDonationSummary(sdyf, kDonationReturnKind, summary) != 0 || summary.Count == 0) return {};
        if (schedules->CheckAndCleanSchedule(sdyf, kDonationReturnKind)) return {};
        const std::string error = ErrorText(schedules->GetLastError());
        return {true, error.empty(), error};
    }

    int MissingAuthorExemptions(const std::string& sdyf) override {
        IPtr<IARU_YKYJ_JMItems> lines;
        Required(Category()->GetJMXXManager(), "减免事项附表管理")->GetNeedAutoCreateJMItemsForGCSD(sdyf, lines);
        return lines ? lines->GetCount() : 0;
    }

    bool CreateAuthorExemptionLines(const std::string& sdyf, std::string& error) override {
        IPtr<IARU_YKYJ_JMXXManager> m = Required(Category()->GetJMXXManager(), "减免事项附表管理");
        IPtr<IARU_YKYJ_JMItems> lines;
        m->GetNeedAutoCreateJMItemsForGCSD(sdyf, lines);
        if (!lines || lines->GetCount() == 0) return true;
        IPtr<IProgressView> progress = GetUIService()->GetProgressView();
        if (m->SaveAutoCreateJMItemsForGCSD(lines.get(), progress.get()) == 0) return true;
        error = ErrorText(m->GetLastError());
        return false;
    }

    int UncalculatedPersons() override {
        IPtr<IYKYJTaxCalcManager> calc = YKYJTaxCalcManager();
        IPtr<INsrItems> persons = calc ? calc->UnCalcClerkList() : nullptr;
        return persons ? persons->GetCount() : -1;
    }

    int WageRowCount() override {
        IPtr<IARU_YKYJ_TaxItemManagerGZXJ> wages = Wages();
        IPtr<IARU_YKYJ_TaxItems> rows = wages->GetTaxItems();
        return rows ? rows->GetCount() : 0;
    }

    Currency WageSpecialDeductionTotal() override { return Wages()->GetTotalZXFJKCHJLJ(); }

    bool HasSpecialDeductionData(const std::string& year) override {
        IPtr<IARU_ZXFJKC_CategoryManager> deductions = GetZXFJKCCategoryManager();
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        return deductions && agent && deductions->HasZXFJKCData(agent->GetKJYWRID(), year);
    }

    int ShowSpecialDeductionReport() override { return ShowYkyjZxfjkcTS(); }

    bool PlatformCheck(const std::string& code) override { return GetPlatformManager()->CheckCode(code); }

    std::string MenuEntry(const std::string& menuCode) override {
        IPtr<IMenuManager> menus = GetMenuManager();
        if (!menus) throw Exception("创建代理版管理接口失败！");
        return menus->GetMenuEntry(menuCode);
    }

    bool RunFunction(const std::string& entry, std::string& params) override {
        return GetPlatformManager()->CallFunction(0, entry, params);
    }

private:
    static TYKYJScheduleState DonationState(const std::string& sdyf) {
        IPtr<IARU_ScheduleManager> schedules = Required(ARU_ScheduleManager(), "附表管理");
        TDonationScheduleSummary summary;
        if (schedules->GetDonationSummary(sdyf, kDonationReturnKind, summary) != 0)
            return {false, 3, ErrorText(schedules->GetLastError())};
        return {true, summary.State, {}};
    }

    static IPtr<IARU_YKYJ_TaxItemManagerGZXJ> Wages() {
        IPtr<IARU_YKYJ_TaxItemManagerGZXJ> wages = Required(Category()->GetTaxItemManagerGZXJ(), "正常工资薪金管理");
        if (!wages->IsInitialized() && wages->Init() != 0) throw Exception(ErrorText(wages->GetLastError()));
        return wages;
    }
};

using TSlot = TServiceSlot<TYKYJViewServices>;

}  // namespace

TYKYJViewServices& YKYJViewServices() { return LastingSlot<TSlot>().Get<TManagerServices>(); }

void SetYKYJViewServices(std::shared_ptr<TYKYJViewServices> services) {
    LastingSlot<TSlot>().Set(std::move(services));
}

}  // namespace kv
