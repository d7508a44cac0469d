#include "f_ReportDeclareServices.h"

#include "f_ARU_ScheduleIntf.h"
#include "f_ARU_YKYJ_HZXMMgrIntf.h"
#include "f_ARU_YKYJ_JMXXIntf.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_SYJKBXIntf.h"
#include "f_ARU_YKYJ_SYYLBXIntf.h"
#include "f_ARU_YKYJ_TaxCalcMgrIntf.h"
#include "f_ARU_YKYJ_TaxCalcPreTaxIntf.h"
#include "f_ARU_ZXFJKC_CategoryMgrIntf.h"
#include "f_PeriodPayment.h"
#include "f_PlatformManagerIntf.h"
#include "f_ServiceSlot.h"
#include "f_SessionFilingServices.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

// The comprehensive income's donations in the host's schedules.
constexpr int kDonationReturnKind = 1;

template <class M>
IPtr<M> Required(IPtr<M> manager, const char* what) {
    if (!manager) throw Exception(std::string("取不到") + what + "。");
    return manager;
}

IPtr<IARU_YKYJ_CategoryManager> Category() { return Required(GetYKYJCategoryManager(), "所得项目管理"); }
IPtr<IYKYJDeclareManager> Declarations() { return Required(Category()->GetDeclareManager(), "申报管理"); }
IPtr<IARU_YKYJ_TaxItemManagerHZXM> Summaries() {
    return Required(Category()->GetTaxItemManagerHZXM(), "汇总申报管理");
}
IPtr<ITaxNsrManager> Staff() { return Required(GetTaxNsrManager(), "纳税人管理"); }
IPtr<IYKYJTaxCalcManager> Calc() { return Required(YKYJTaxCalcManager(), "税款计算管理"); }
// The host's shared progress view, held for the call it is given to.
IPtr<IProgressView> Progress() {
    IPtr<IUIService> ui = GetUIService();
    return ui ? ui->GetProgressView() : nullptr;
}

IPtr<IErrorInfo> ErrorOf(const std::string& text) {
    IPtr<IErrorInfo> e = NewModuleErrorInfo();
    e->SetError(1, text);
    return e;
}

class TManagerDeclareServices : public TSessionFilingServices<TReportDeclareServices> {
public:
    TManagerDeclareServices() : TSessionFilingServices(kDeclareStateEvent) {}
    std::string IncomeMonth() override { return Declarations()->GetSDYF(); }

    IPtr<IARU_DeclareInfo> ReloadRecord() override {
        IPtr<IYKYJDeclareManager> d = Declarations();
        d->ReSet();
        return d->GetDeclareInfo();
    }
    IPtr<IARU_DeclareInfo> CurrentRecord() override { return Declarations()->GetDeclareInfo(); }
    IPtr<IARU_DeclareInfo> NormalOfAmend(IARU_DeclareInfo* amend) override {
        IPtr<IARU_DeclareInfo> normal;
        Declarations()->GetNormalDeclareByAmend(amend, normal);
        return normal;
    }
    bool CanDeclareKinds() override { return Declarations()->CanDeclare(); }
    int CanDeclareCheck(const std::string& params) override {
        return Declarations()->CanDeclare(Progress().get(), params);
    }
    int LoadPersons(const std::string& sdyf, IPtr<IStringList>& persons) override {
        return Declarations()->LoadAllNsridListBySDYF(sdyf, persons);
    }
    int Declare(IARU_DeclareInfo* info) override { return Declarations()->Declare(info, Progress().get()); }
    int FeedBack(IARU_DeclareInfo* info) override { return Declarations()->FeedBack(info, Progress().get()); }
    int StartAmend(IARU_DeclareInfo* info) override { return Declarations()->StartAmend(info, Progress().get()); }
    int RevokeAmend(IARU_DeclareInfo* info) override { return Declarations()->RevokeAmend(info, Progress().get()); }
    int InvalidDeclare(IARU_DeclareInfo* info) override {
        return Declarations()->InvalidDeclare(info, Progress().get());
    }
    int PaymentResult(IARU_DeclareInfo* info) override {
        return Declarations()->GetTaxPaymentResult(info, Progress().get());
    }
    int GenerateReport(IARU_DeclareInfo* info, const std::string& fileName) override {
        return Declarations()->GenerateReport(info, fileName, Progress().get());
    }
    int IsDeclaredNextSDYF(IARU_DeclareInfo* info) override { return Declarations()->IsDeclaredNextSDYF(info); }
    IPtr<IErrorInfo> DeclareError() override { return Declarations()->GetLastError(); }

    TDeclareKindFigures KindFigures(TSDXMKind kind) override {
        IPtr<IARU_YKYJ_TaxItemManager> m = FacadeManager(*Category(), kind);
        if (!m) return {};
        TDeclareKindFigures f{true, m->GetSDXM(), m->GetSBRS(), m->GetSRE(), m->GetSRE(), m->GetTotalLJSRE(),
                              m->GetTotalYNSE(), m->GetTotalYKJSE(), m->GetTotalYBTSE()};
        if (IPtr<IARU_YKYJ_TaxItemManagerGQJL> equity = Supports<IARU_YKYJ_TaxItemManagerGQJL>(m.get()))
            f.CurrentIncome = equity->GetBQSRE();
        return f;
    }
    TDeclareSummaryFigures SummaryFigures(const std::string& sdxm) override {
        IPtr<IARU_YKYJ_TaxItemManagerHZXM> s = Summaries();
        return {s->GetCount(sdxm), s->GetSRE(sdxm), s->GetLJSRE(sdxm), s->GetYNSE(sdxm), s->GetYKJSE(sdxm),
                s->GetYBTSE(sdxm)};
    }
    int SummaryPersons() override { return Summaries()->GetCount(""); }
    Currency PeriodPaid(IARU_DeclareInfo* record) override { return AmendmentPaidBefore(record); }

    TDeclareScheduleFigures ScheduleFigures(TDeclareSchedule schedule, const std::string& sdyf) override {
        switch (schedule) {
            case TDeclareSchedule::Reductions: {
                IPtr<IARU_YKYJ_JMXXManager> m = Required(Category()->GetJMXXManager(), "减免事项附表管理");
                if (m->Init(sdyf) != 0) return {};
                const int n = m->GetJSSummarys()->GetCount() + m->GetMSSummarys()->GetCount();
                return {true, n, n > 0};
            }
            case TDeclareSchedule::Health: {
                IPtr<IARU_YKYJ_SYJKBXManager> m = Required(Category()->GetSYJKBXManager(), "商业健康保险附表管理");
                if (m->Init(sdyf, 0, false) != 0) return {};
                const int n = m->GetSummaryItems()->GetCount();
                return {true, n, n > 0};
            }
            case TDeclareSchedule::Pension: {
                IPtr<IARU_YKYJ_SYYLBXManager> m = Required(Category()->GetSYYLBXManager(), "税延养老保险附表管理");
                if (m->Init(sdyf, false) != 0) return {};
                const int n = m->GetSummaryItems()->GetCount();
                return {true, n, n > 0};
            }
            case TDeclareSchedule::Donations: {
                TDonationScheduleSummary s;
                if (Required(ARU_ScheduleManager(), "附表管理")->GetDonationSummary(sdyf, kDonationReturnKind, s) != 0)
                    return {};
                return {true, s.Persons, s.Count > 0};
            }
        }
        return {};
    }

    bool ScheduleCanDeclare(TDeclareSchedule schedule, const std::string& sdyf, IPtr<IErrorInfo>& error) override {
        const auto take = [&](bool ok, IPtr<IErrorInfo> e) {
            error = e ? e : ErrorOf("");
            return ok;
        };
        switch (schedule) {
            case TDeclareSchedule::Reductions: {
                IPtr<IARU_YKYJ_JMXXManager> m = Required(Category()->GetJMXXManager(), "减免事项附表管理");
                return take(m->GetCanDeclare(), m->GetLastError());
            }
            case TDeclareSchedule::Health: {
                IPtr<IARU_YKYJ_SYJKBXManager> m = Required(Category()->GetSYJKBXManager(), "商业健康保险附表管理");
                return take(m->GetCanDeclare(), m->GetLastError());
            }
            case TDeclareSchedule::Pension: {
                IPtr<IARU_YKYJ_SYYLBXManager> m = Required(Category()->GetSYYLBXManager(), "税延养老保险附表管理");
                return take(m->GetCanDeclare(), m->GetLastError());
            }
            case TDeclareSchedule::Donations: {
                IPtr<IARU_ScheduleManager> m = Required(ARU_ScheduleManager(), "附表管理");
                return take(m->CanDeclareSchedule(sdyf, kDonationReturnKind), m->GetLastError());
            }
        }
        return take(true, nullptr);
    }

    bool HasDeclareFailData(IStringList* persons) override {
        return Staff()->HasDeclareFailData(persons, Progress().get());
    }
    bool HasVerifiedFailData(IStringList* persons, IStringList* failed) override {
        return Staff()->HasVerifiedFailData(persons, failed, Progress().get());
    }
    int SharedMobiles(IStringList* persons, std::string& text) override {
        int count = 0;
        if (!Staff()->CheckMobilePhoneBeforDeclare(persons, count, text)) count = 0;
        return count;
    }
    bool PersonOf(const std::string& nsrid, std::string& xm, std::string& zzhm) override {
        IPtr<INsrItem> p = Staff()->GetNsrItemByNsrid(nsrid);
        if (!p) return false;
        xm = p->GetXM();
        zzhm = p->GetZZHM();
        return true;
    }
    int StaffErrors() override { return Staff()->CheckErrorData(); }
    bool InitCalculation() override { return Calc()->Init(Progress().get()); }
    int UncalculatedPersons() override {
        IPtr<INsrItems> persons = Calc()->UnCalcClerkList();
        return persons ? persons->GetCount() : -1;
    }
    int PreviousPeriodChanged(bool withProgress, bool& changed, std::string& error) override {
        IPtr<IYKYJPreviousTaxManager> previous = Required(YKYJPreviousTaxManager(), "往期累计数据管理");
        changed = false;
        const int result = previous->HasTaxBaseChanged("tbsOnline", changed, withProgress ? Progress().get() : nullptr);
        if (result != 0) error = previous->GetLastError() ? previous->GetLastError()->GetErrorMsg() : std::string();
        return result;
    }
    int DeductionCheck(IPtr<IErrorInfo>& error) override {
        IPtr<IARU_ZXFJKC_CategoryManager> d = Required(GetZXFJKCCategoryManager(), "专项附加扣除综合管理");
        const int result = d->CheckBeforeDeclare("", Progress().get());
        error = d->GetLastError();
        return result;
    }


    int ExportHall(const std::string& folder, const std::string& params, std::string& error) override {
        IPtr<IARU_ExportMgr> exports = Required(Category()->GetExportMgr(), "导出管理");
        const int result = exports->ExportHallExcel(folder, params, Progress().get());
        if (result != 0) error = exports->GetLastError() ? exports->GetLastError()->GetErrorMsg() : std::string();
        return result;
    }

};

using TSlot = TServiceSlot<TReportDeclareServices>;

}  // namespace

TReportDeclareServices& ReportDeclareServices() { return LastingSlot<TSlot>().Get<TManagerDeclareServices>(); }

void SetReportDeclareServices(std::shared_ptr<TReportDeclareServices> services) {
    LastingSlot<TSlot>().Set(std::move(services));
}

}  // namespace kv
