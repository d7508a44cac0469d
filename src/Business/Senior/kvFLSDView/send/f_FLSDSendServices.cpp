#include "f_FLSDSendServices.h"

#include "f_ARU_FLSD_JMXXIntf.h"
#include "f_ARU_FLSD_JZXXIntf.h"
#include "f_ARU_FLSD_MgrIntf.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_ReturnFilingSteps.h"
#include "f_ReturnManagerFilingServices.h"
#include "f_ServiceSlot.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

using returnview::ErrorText;
using returnview::Required;

// The staff register's state of a person who may not be filed for.
constexpr int kAbnormalState = 1;

// The kind's rows of the month whose person's register entry is not in a
// normal state, in stored order: the register's state is matched in the
// statement, so that only those rows are read, not the whole month.
// Every value is bound; the table is the manager's own.
IPtr<IDBQuery> AbnormalRowsQuery(IARU_FLSD_TaxItemManager& m, std::string& sql) {
    IPtr<IARU_FLSD_TaxQueryCondition> month = m.NewQueryCondition(0);
    const std::vector<std::string> codes = m.GetItemCodes();
    sql = "SELECT t.NSRID, t.SDXM FROM " + m.GetDBTable() +
                      " t JOIN ARU_NSRJCXXZB n ON n.KJYWRID = t.KJYWRID AND n.NSRID = t.NSRID"
                      " WHERE t.KJYWRID = ? AND n.NSRZT = ?";
    std::vector<std::string> texts;
    const auto bound = [&](const std::string& clause, const std::string& value) {
        sql += clause;
        texts.push_back(value);
    };
    if (!month->GetSDYF_Q().empty()) bound(" AND t.SDYF >= ?", month->GetSDYF_Q());
    if (!month->GetSDYF_Z().empty()) bound(" AND t.SDYF <= ?", month->GetSDYF_Z());
    sql += " AND t.SDXM IN (" + SQLParamMarks(codes.size()) + ") ORDER BY t.rowid";
    texts.insert(texts.end(), codes.begin(), codes.end());
    IPtr<IDBQuery> q = GetGlobalDBMechanism()->NewQuery();
    q->SetSQL(sql);
    IPtr<IDBParamList> params = q->GetParams();
    params->SetInt(1, GetGlobalAgentID());
    params->SetInt(2, kAbnormalState);
    for (size_t i = 0; i < texts.size(); ++i) params->SetText(int(i) + 3, texts[i]);
    return q;
}

struct TFLSDFilingFacade {
    static IPtr<IARU_FLSD_CategoryManager> Category() { return GetFLSDCategoryManager(); }
    static TFLSDViewServices& Views() { return FLSDViewServices(); }
    static constexpr int kDonationKind = kClassifiedDonations;
};

class TManagerFilingServices : public TReturnManagerFilingServices<TFLSDSendServices, TFLSDFilingFacade> {
public:
    // The classified-income return tells no other process of its state.
    TManagerFilingServices() : TReturnManagerFilingServices("") {}
    void SignalStateChanged() override {}
    void ResetFacade() override { Categories()->ReSet(); }

    bool KindCanDeclare(const TFLSDReport& report, std::string& reason) override {
        IPtr<IARU_FLSD_TaxItemManager> m = Supports<IARU_FLSD_TaxItemManager>(report.Manager.get());
        if (!m || m->CanDeclare()) return true;
        reason = ErrorText(m->GetLastError());
        return false;
    }
    int AbnormalRows(const TFLSDReport& report, std::vector<TFLSDAbnormalRow>& rows) override {
        IPtr<IARU_FLSD_TaxItemManager> m = Supports<IARU_FLSD_TaxItemManager>(report.Manager.get());
        if (!m) return 0;
        std::string sql;
        IPtr<IDBQuery> found = AbnormalRowsQuery(*m, sql);
        if (!found->Open()) {
            LogSQLError(sql, found->GetLastError(), "Tfrm_FLSDSent.AbnormalRows");
            return -1;
        }
        IPtr<IBaseCodeDict> sdxm = GetCodeDictService()->GetSDXMCodeDict();
        IPtr<IZZLXCodeDict> types = GetCodeDictService()->GetZZLXCodeDict();
        const std::string summaryId = types ? types->GetHZSBKey() : std::string();
        IPtr<ITaxNsrManager> staff = Required(GetTaxNsrManager(), "纳税人管理");
        IPtr<IDBFields> fields = found->GetFields();
        for (; !found->Eof(); found->Next()) {
            const std::string nsrid = fields->GetField(0)->GetAsString();
            IPtr<INsrItem> person = staff->GetNsrItemByNsrid(nsrid);
            if (!person || person->GetNSRZT() != kAbnormalState) continue;
            const std::string name = SameText(nsrid, summaryId) ? "汇总申报" : person->GetXM();
            rows.push_back({name, person->GetZZHM(), CodeName(sdxm.get(), fields->GetField(1)->GetAsString())});
        }
        found->Close();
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
};

using TSlot = TServiceSlot<TFLSDSendServices>;

}  // namespace

TFLSDSendServices& FLSDSendServices() { return LastingSlot<TSlot>().Get<TManagerFilingServices>(); }

void SetFLSDSendServices(std::shared_ptr<TFLSDSendServices> services) { LastingSlot<TSlot>().Set(std::move(services)); }

}  // namespace kv
