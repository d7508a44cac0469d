#include "f_FJMViewServices.h"

#include <set>

#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FJM_MgrIntf.h"
#include "f_ARU_FJM_ScheduleIntf.h"
#include "f_ReturnManagerServices.h"
#include "f_ServiceSlot.h"

namespace kv {
namespace {

using returnview::AddFilledPersons;
using returnview::ErrorText;
using returnview::Progress;
using returnview::Required;

// The non-residents' interfaces and the calls their managers make their own.
struct TFJMFacade {
    using TCategoryManager = IARU_FJM_CategoryManager;
    using TTaxItemManager = IARU_FJM_TaxItemManager;
    using TReliefManager = IARU_FJM_JMXXManager;
    using TEquityManager = IFJM_GQZRFB_Manager;
    static constexpr int kDonationKind = kNonResidentDonations;
    static constexpr const char* kDonationLog = "[TFrmFJMMgr.LoadDonations]";

    static IPtr<TCategoryManager> Category() { return GetFJMCategoryManager(); }
    static IPtr<IARU_FJM_TaxItemManagerLGH> InterestManager() { return ARU_FJM_TaxItemManagerLGH(); }
    static IPtr<TReliefManager> ReliefManager() { return ARU_FJM_JMXXManager(); }
    static IPtr<TEquityManager> EquityManager() { return FJM_GQZRFB_Manager(); }
    static bool InitEquity(TEquityManager& m, IProgressView* progress) { return m.Init("", progress); }
    static TReturnKindFigures Figures(TTaxItemManager& m) {
        TReturnKindFigures f;
        f.Caption = m.GetCaption();
        f.Persons = m.GetTotalRS();
        f.SRE = m.GetTotalSRE(), f.YNSE = m.GetTotalYNSE(), f.YBTSE = m.GetTotalYBTSE();
        f.YINGKJSE = m.GetTotalYINGKJSE(), f.YKJSE = m.GetTotalYKJSE();
        return f;
    }
    static TReturnReportKind ExtraKind(IBusinessObject*) { return TReturnReportKind::Other; }
};


class TManagerViewServices : public TReturnManagerServices<TFJMViewServices, TFJMFacade> {
public:
    void ReInitDeclare() override {
        IPtr<IARU_DeclareManager> d = Declarations();
        d->ReSet();
        d->Init();
    }

    TFJMReliefLists ReliefLists() override {
        IPtr<IARU_FJM_JMXXManager> m = Relief();
        IPtr<IARU_FJM_JMSummarys> js = m->GetJSSummarys(), ms = m->GetMSSummarys();
        IPtr<IARU_FJM_SSXDItems> xd = m->GetSSXDItems();
        std::set<std::string> persons;
        AddFilledPersons(js.get(), persons);
        AddFilledPersons(ms.get(), persons);
        for (int i = 0; xd && i < xd->GetCount(); ++i)
            if (auto t = xd->GetItem(i); t && t->GetTXZT() != 1) persons.insert(t->GetNSRID());
        TFJMReliefLists l;
        l.Reductions = js ? js->GetCount() : 0, l.ReductionState = js ? js->GetTXZT() : 4;
        l.Exemptions = ms ? ms->GetCount() : 0, l.ExemptionState = ms ? ms->GetTXZT() : 4;
        l.Treaties = xd ? xd->GetCount() : 0, l.TreatyState = xd ? xd->GetTXZT() : 4;
        l.Persons = int(persons.size());
        return l;
    }
    int PendingAuthorExemptions(const std::string& sdyf) override {
        lines_ = nullptr;
        Relief()->GetNeedAutoCreateJMItemsForGCSD(sdyf, lines_);
        return lines_ ? lines_->GetCount() : 0;
    }
    int SaveAuthorExemptions(std::string& error) override {
        IPtr<IARU_FJM_JMXXManager> m = Relief();
        const int result = m->SaveAutoCreateJMItemsForGCSD(lines_.get(), Progress().get());
        if (result == -1) error = ErrorText(m->GetLastError());
        return result;
    }

private:
    IPtr<IARU_FJM_JMItems> lines_;
};

using TSlot = TServiceSlot<TFJMViewServices>;

}  // namespace

TFJMViewServices& FJMViewServices() { return LastingSlot<TSlot>().Get<TManagerViewServices>(); }

void SetFJMViewServices(std::shared_ptr<TFJMViewServices> services) { LastingSlot<TSlot>().Set(std::move(services)); }

}  // namespace kv
