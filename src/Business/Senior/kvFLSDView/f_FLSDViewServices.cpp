#include "f_FLSDViewServices.h"

#include <set>

#include "f_ARU_FLSD_JMXXIntf.h"
#include "f_ARU_FLSD_JZXXIntf.h"
#include "f_ARU_FLSD_MgrIntf.h"
#include "f_ReturnManagerServices.h"
#include "f_ServiceSlot.h"

namespace kv {
namespace {

using returnview::AddFilledPersons;
using returnview::ErrorText;
using returnview::Required;

// The classified income's interfaces and the calls its managers make their own.
struct TFLSDFacade {
    using TCategoryManager = IARU_FLSD_CategoryManager;
    using TTaxItemManager = IARU_FLSD_TaxItemManager;
    using TReliefManager = IARU_FLSD_JMXXManager;
    using TEquityManager = IFLSD_GQZRFB_Manager;
    static constexpr int kDonationKind = kClassifiedDonations;
    static constexpr const char* kDonationLog = "[TFrmFLSDMgr.LoadScheduleState]";

    static IPtr<TCategoryManager> Category() { return GetFLSDCategoryManager(); }
    static IPtr<IARU_FLSD_TaxItemManagerLGH> InterestManager() { return ARU_FLSD_TaxItemManagerLGH(); }
    static IPtr<TReliefManager> ReliefManager() { return ARU_FLSD_JMXXManager(); }
    static IPtr<TEquityManager> EquityManager() { return FLSD_GQZRFB_Manager(); }
    static bool InitEquity(TEquityManager& m, IProgressView* progress) { return m.Init(0, progress); }
    static TReturnKindFigures Figures(TTaxItemManager& m) {
        TReturnKindFigures f;
        f.Caption = m.GetKindCaption();
        f.Persons = m.GetSumRS();
        f.SRE = m.GetSumSRE(), f.YNSE = m.GetSumYNSE(), f.YBTSE = m.GetSumYBTSE();
        f.YINGKJSE = m.GetSumYINGKJSE(), f.YKJSE = m.GetSumYKJSE();
        return f;
    }
    // The return's own donation lines.
    static TReturnReportKind ExtraKind(IBusinessObject* manager) {
        return Supports<IARU_FLSD_JZXXManager>(manager) ? TReturnReportKind::Gifts : TReturnReportKind::Other;
    }
};

IPtr<IARU_FLSD_JZXXManager> Gifts() { return Required(ARU_FLSD_JZXXManager(), "捐赠信息管理"); }

class TManagerViewServices : public TReturnManagerServices<TFLSDViewServices, TFLSDFacade> {
public:
    void ReInitDeclare() override { Declarations()->Init(); }

    TFLSDReliefLists ReliefLists() override {
        IPtr<IARU_FLSD_JMXXManager> m = Relief();
        IPtr<IARU_FLSD_JMSummarys> js = m->GetJMSummarys(), ms = m->GetMSSummarys();
        std::set<std::string> persons;
        AddFilledPersons(js.get(), persons);
        AddFilledPersons(ms.get(), persons);
        TFLSDReliefLists l;
        l.Reductions = js ? js->GetCount() : 0, l.ReductionState = l.Reductions ? js->GetTXZT() : 4;
        l.Exemptions = ms ? ms->GetCount() : 0, l.ExemptionState = l.Exemptions ? ms->GetTXZT() : 4;
        l.Persons = int(persons.size());
        return l;
    }
    int InvalidReliefCount() override {
        IPtr<IARU_FLSD_JMSummarys> invalid = Relief()->GetInvalidSummarys();
        return invalid ? invalid->GetCount() : 0;
    }
    int ClearInvalidRelief(IPtr<IErrorInfo>& error) override {
        IPtr<IARU_FLSD_JMXXManager> m = Relief();
        IPtr<IARU_FLSD_JMSummarys> invalid = m->GetInvalidSummarys();
        if (!invalid || invalid->GetCount() == 0) return 0;
        const int result = m->SaveObjects(invalid.get(), "SAVETYPE=DELETE;", nullptr);
        if (result != 0) error = m->GetLastError();
        else invalid->Clear();
        return result;
    }
    bool LoadGifts(const std::string& sdyf, bool force, std::string& error) override {
        return returnview::InitMonth(*Gifts(), sdyf, force, error);
    }
    TFLSDGiftState GiftState() override {
        IPtr<IARU_FLSD_JZXXSummerys> list = Gifts()->GetJZXXSummerys();
        if (!list || list->GetCount() == 0) return {};
        return {list->GetCount(), list->GetTXZT()};
    }
};

using TSlot = TServiceSlot<TFLSDViewServices>;

}  // namespace

TFLSDViewServices& FLSDViewServices() { return LastingSlot<TSlot>().Get<TManagerViewServices>(); }

void SetFLSDViewServices(std::shared_ptr<TFLSDViewServices> services) { LastingSlot<TSlot>().Set(std::move(services)); }

}  // namespace kv
