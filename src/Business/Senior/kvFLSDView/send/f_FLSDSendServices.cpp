#include "f_FLSDSendServices.h"

#include "f_ARU_FLSD_JMXXIntf.h"
#include "f_ARU_FLSD_JZXXIntf.h"
#include "f_ARU_FLSD_MgrIntf.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_CodeDictIntf.h"
#include "f_PlatformFunctionIntf.h"
#include "f_ServiceSlot.h"
#include "f_SessionFilingServices.h"
#include "f_SubAppInfoIntf.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

template <class M>
IPtr<M> Required(IPtr<M> manager, const char* what) {
    if (!manager) throw Exception(std::string("取不到") + what + "。");
    return manager;
}

IPtr<IARU_FLSD_CategoryManager> Category() { return Required(GetFLSDCategoryManager(), "填写报表模式管理"); }
IPtr<IARU_DeclareManager> Declarations() { return Required(Category()->GetDeclareManager(), "申报管理"); }
IPtr<IProgressView> Progress() {
    IPtr<IUIService> ui = GetUIService();
    return ui ? ui->GetProgressView() : nullptr;
}
std::string ErrorText(const IPtr<IErrorInfo>& e) { return e ? e->GetErrorMsg() : std::string(); }
std::string NameOf(IBaseCodeDict* dict, const std::string& code) {
    return dict && !code.empty() ? dict->GetNameByCode(code).Text() : std::string();
}

class TManagerFilingServices : public TDeclarationFilingServices<TFLSDSendServices> {
protected:
    IPtr<IARU_DeclareManager> Declarations() override { return kv::Declarations(); }

public:
    // The classified-income return tells no other process of its state.
    TManagerFilingServices() : TDeclarationFilingServices("") {}
    void SignalStateChanged() override {}
    void ResetFacade() override { Category()->ReSet(); }

    std::vector<TFLSDCategory> TaxItemCategories() override { return FLSDViewServices().TaxItemCategories(); }
    TFLSDKindFigures KindFigures(const TFLSDReport& report) override { return FLSDViewServices().KindFigures(report); }
    bool KindCanDeclare(const TFLSDReport& report, std::string& reason) override {
        IPtr<IARU_FLSD_TaxItemManager> m = Supports<IARU_FLSD_TaxItemManager>(report.Manager.get());
        if (!m || m->CanDeclare()) return true;
        reason = ErrorText(m->GetLastError());
        return false;
    }
    int AbnormalRows(const TFLSDReport& report, std::vector<TFLSDAbnormalRow>& rows) override {
        IPtr<IARU_FLSD_TaxItemManager> m = Supports<IARU_FLSD_TaxItemManager>(report.Manager.get());
        if (!m) return 0;
        IPtr<IARU_FLSD_TaxItems> items = m->NewTaxItems();
        if (m->LoadObjects(items, true, nullptr, nullptr, m->NewQueryCondition(0).get(), false) != 0) return -1;
        IPtr<IBaseCodeDict> sdxm = GetCodeDictService()->GetSDXMCodeDict();
        IPtr<ITaxNsrManager> staff = Required(GetTaxNsrManager(), "纳税人管理");
        for (int i = 0; items && i < items->GetCount(); ++i) {
            IPtr<IARU_FLSD_TaxItem> row = items->GetTaxItem(i);
            IPtr<INsrItem> person = row ? staff->GetNsrItemByNsrid(row->GetNSRID()) : nullptr;
            if (person && person->GetNSRZT() == 1)
                rows.push_back({person->GetXM(), person->GetZZHM(), NameOf(sdxm.get(), row->GetSDXM())});
        }
        return 0;
    }

    std::vector<TFLSDCategory> ScheduleCategories() override { return FLSDViewServices().ScheduleCategories(); }
    int InvalidReliefCount() override { return FLSDViewServices().InvalidReliefCount(); }
    int ClearInvalidRelief(IPtr<IErrorInfo>& error) override { return FLSDViewServices().ClearInvalidRelief(error); }
    int ReliefPersons() override { return FLSDViewServices().ReliefLists().Persons; }
    bool ReliefCanDeclare(std::string& unfinished) override {
        IPtr<IARU_FLSD_JMXXManager> m = Required(ARU_FLSD_JMXXManager(), "减免信息管理");
        if (m->GetCanDeclare()) return true;
        unfinished = m->GetUnfinishedText();
        return false;
    }
    int GiftPersons() override { return FLSDViewServices().GiftState().Persons; }
    bool GiftsCanDeclare() override { return Required(ARU_FLSD_JZXXManager(), "捐赠信息管理")->Verify() == 0; }
    int EquityPersons() override { return FLSDViewServices().EquityState().Persons; }
    bool EquityCanDeclare() override { return Required(FLSD_GQZRFB_Manager(), "股权转让附表管理")->GetCanDeclare(); }
    int LoadDonations(const std::string& sdyf, TDonationScheduleSummary& summary, std::string& error) override {
        IPtr<IARU_ScheduleManager> m = Required(ARU_ScheduleManager(), "附表管理");
        const int result = m->GetDonationSummary(sdyf, kClassifiedDonations, summary);
        if (result != 0) error = ErrorText(m->GetLastError());
        return result;
    }
    int CleanDonations(const std::string& sdyf, IPtr<IErrorInfo>& error) override {
        IPtr<IARU_ScheduleManager> m = Required(ARU_ScheduleManager(), "附表管理");
        if (m->CheckAndCleanSchedule(sdyf, kClassifiedDonations)) return 0;
        error = m->GetLastError();
        return error && !error->GetErrorMsg().empty() ? -1 : 1;
    }
    bool DonationsCanDeclare(const std::string& sdyf, std::string& reasonFile) override {
        IPtr<IARU_ScheduleManager> m = Required(ARU_ScheduleManager(), "附表管理");
        if (m->CanDeclareSchedule(sdyf, kClassifiedDonations)) return true;
        reasonFile = ErrorText(m->GetLastError());
        return false;
    }

    bool HasDeclareFailData(IStringList* persons) override {
        return Required(GetTaxNsrManager(), "纳税人管理")->HasDeclareFailData(persons, Progress().get());
    }

    int ExportHall(const std::string& target, const std::string& params, std::string& error) override {
        IPtr<IARU_ExportMgr> exports = Required(Category()->GetExportMgr(), "导出管理");
        const int result = exports->ExportHallExcel(target, params, Progress().get());
        if (result != 0) error = ErrorText(exports->GetLastError());
        return result;
    }
    int ExportStandard(const std::string& target, std::string& error) override {
        IPtr<IARU_ExportMgr> exports = Required(Category()->GetExportMgr(), "导出管理");
        const int result = exports->ExportStandardExcel(target, Progress().get());
        if (result != 0) error = ErrorText(exports->GetLastError());
        return result;
    }
};

using TSlot = TServiceSlot<TFLSDSendServices>;

}  // namespace

TFLSDSendServices& FLSDSendServices() { return LastingSlot<TSlot>().Get<TManagerFilingServices>(); }

void SetFLSDSendServices(std::shared_ptr<TFLSDSendServices> services) { LastingSlot<TSlot>().Set(std::move(services)); }

}  // namespace kv
