#include "f_FLSDSendServices.h"

#include <algorithm>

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

// The rows of the month whose person's state is not normal are confirmed
// on disk so many at a time.
constexpr size_t kRowsAStatement = 500;

// The kind's rows of the month: the manager's own table (t) and the
// conditions on it after the agent's, their values bound in order.
struct TKindMonth {
    std::string Table, Where;
    std::vector<std::string> Texts;
};

TKindMonth KindMonthOf(IARU_FLSD_TaxItemManager& m) {
    IPtr<IARU_FLSD_TaxQueryCondition> month = m.NewQueryCondition(0);
    const std::vector<std::string> codes = m.GetItemCodes();
    TKindMonth k{m.GetDBTable(), "", {}};
    const auto bound = [&](const std::string& clause, const std::string& value) {
        k.Where += clause;
        k.Texts.push_back(value);
    };
    if (!month->GetSDYF_Q().empty()) bound(" AND t.SDYF >= ?", month->GetSDYF_Q());
    if (!month->GetSDYF_Z().empty()) bound(" AND t.SDYF <= ?", month->GetSDYF_Z());
    k.Where += " AND t.SDXM IN (" + SQLParamMarks(codes.size()) + ")";
    k.Texts.insert(k.Texts.end(), codes.begin(), codes.end());
    return k;
}

// The statement opened with the agent, the integers given, the month's
// texts and then the rows' ids bound in that order; nil, logged, when it
// cannot be.
IPtr<IDBQuery> OpenMonth(const std::string& sql, const TKindMonth& k, std::initializer_list<int64_t> head,
                         const int64_t* rowids = nullptr, size_t count = 0) {
    IPtr<IDBQuery> q = GetGlobalDBMechanism()->NewQuery();
    q->SetSQL(sql);
    IPtr<IDBParamList> params = q->GetParams();
    int n = 0;
    params->SetInt(++n, GetGlobalAgentID());
    for (int64_t v : head) params->SetInt(++n, v);
    for (const std::string& text : k.Texts) params->SetText(++n, text);
    for (size_t i = 0; i < count; ++i) params->SetInt(++n, rowids[i]);
    if (q->Open()) return q;
    LogSQLError(sql, q->GetLastError(), "Tfrm_FLSDSent.AbnormalRows");
    return nullptr;
}

// The ids, ascending, of the kind's rows of the month whose person the
// register held in memory has in a state that is not normal: the month's
// index is all that is read from disk.
bool HeldAbnormal(const TKindMonth& k, ITaxNsrManager& staff, std::vector<int64_t>& rowids) {
    const std::string sql = "SELECT t.rowid, t.NSRID FROM " + k.Table + " t WHERE t.KJYWRID = ?" + k.Where;
    IPtr<IDBQuery> q = OpenMonth(sql, k, {});
    if (!q) return false;
    IPtr<IDBFields> fields = q->GetFields();
    IPtr<IDBValue> rowid = fields->GetField(0), nsrid = fields->GetField(1);
    for (; !q->Eof(); q->Next()) {
        IPtr<INsrItem> person = staff.GetNsrItemByNsrid(nsrid->GetAsString());
        if (person && person->GetNSRZT() == kAbnormalState) rowids.push_back(rowid->AsInt64());
    }
    q->Close();
    std::sort(rowids.begin(), rowids.end());
    return true;
}

// Of those rows, the ones whose person's register entry on disk is not in
// a normal state either, in stored order: the statement of the whole
// month, with the rows' ids looked up rather than the month's index read.
IPtr<IDBQuery> StoredAbnormal(const TKindMonth& k, const int64_t* rowids, size_t count) {
    const std::string sql = "SELECT t.NSRID, t.SDXM FROM " + k.Table +
                            " t NOT INDEXED JOIN ARU_NSRJCXXZB n ON n.KJYWRID = t.KJYWRID AND n.NSRID = t.NSRID"
                            " WHERE t.KJYWRID = ? AND n.NSRZT = ?" + k.Where + " AND t.rowid IN (" +
                            SQLParamMarks(count) + ") ORDER BY t.rowid";
    return OpenMonth(sql, k, {kAbnormalState}, rowids, count);
}

// The rows found, each with its person's name and identity number and the
// item's name; a row whose person the register no longer holds as not
// normal is left out.
void AddAbnormalRows(IDBQuery& found, ITaxNsrManager& staff, std::vector<TFLSDAbnormalRow>& rows) {
    IPtr<IBaseCodeDict> sdxm = GetCodeDictService()->GetSDXMCodeDict();
    IPtr<IZZLXCodeDict> types = GetCodeDictService()->GetZZLXCodeDict();
    const std::string summaryId = types ? types->GetHZSBKey() : std::string();
    IPtr<IDBFields> fields = found.GetFields();
    for (; !found.Eof(); found.Next()) {
        const std::string nsrid = fields->GetField(0)->GetAsString();
        IPtr<INsrItem> person = staff.GetNsrItemByNsrid(nsrid);
        if (!person || person->GetNSRZT() != kAbnormalState) continue;
        const std::string name = SameText(nsrid, summaryId) ? "汇总申报" : person->GetXM();
        rows.push_back({name, person->GetZZHM(), CodeName(sdxm.get(), fields->GetField(1)->GetAsString())});
    }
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
    // The register in memory is asked first, for every row of the month,
    // so that the register's rows on disk are read only beside the rows
    // it names; a row is named when both have its person as not normal.
    int AbnormalRows(const TFLSDReport& report, std::vector<TFLSDAbnormalRow>& rows) override {
        IPtr<IARU_FLSD_TaxItemManager> m = Supports<IARU_FLSD_TaxItemManager>(report.Manager.get());
        if (!m) return 0;
        IPtr<ITaxNsrManager> staff = Required(GetTaxNsrManager(), "纳税人管理");
        const TKindMonth k = KindMonthOf(*m);
        std::vector<int64_t> held;
        if (!HeldAbnormal(k, *staff, held)) return -1;
        for (size_t from = 0; from < held.size(); from += kRowsAStatement) {
            IPtr<IDBQuery> found = StoredAbnormal(k, held.data() + from, std::min(kRowsAStatement, held.size() - from));
            if (!found) return -1;
            AddAbnormalRows(*found, *staff, rows);
            found->Close();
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
};

using TSlot = TServiceSlot<TFLSDSendServices>;

}  // namespace

TFLSDSendServices& FLSDSendServices() { return LastingSlot<TSlot>().Get<TManagerFilingServices>(); }

void SetFLSDSendServices(std::shared_ptr<TFLSDSendServices> services) { LastingSlot<TSlot>().Set(std::move(services)); }

}  // namespace kv
