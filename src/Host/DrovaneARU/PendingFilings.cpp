#include "PendingFilings.h"

#include <algorithm>

#include "f_ReturnModules.h"
#include "f_TaxPayG3Intf.h"

namespace kvhost {
namespace {

bool BeingProcessed(kv::IARU_DeclareInfo& r) { return r.GetSBBZ() == 2 && r.GetSBFKBZ() == 5; }

// What the clerk reads of a settled return: one the office does not hold
// is not filed, whatever the failed attempt said of itself.
std::string SettledState(kv::IARU_DeclareInfo& r) {
    return r.GetAllowedActions().Contains(kv::daDeclare) ? kNotFiledState : r.GetStateText();
}

}  // namespace

std::vector<TPendingFiling> ResolvePendingFilings(kv::IARU_DeclareManager& manager, kv::IProgressView* progress) {
    std::vector<TPendingFiling> result;
    kv::IPtr<kv::IItems> records;
    if (manager.LoadData(records) != 0 || !records) {
        result.push_back({"", "", false, "", manager.GetLastError()->GetErrorMsg()});
        return result;
    }
    std::vector<kv::IPtr<kv::IARU_DeclareInfo>> pending;
    for (int i = 0; i < records->GetCount(); ++i) {
        kv::IPtr<kv::IARU_DeclareInfo> r = kv::Supports<kv::IARU_DeclareInfo>(records->GetItem(i));
        if (r && BeingProcessed(*r)) pending.push_back(r);
    }
    std::reverse(pending.begin(), pending.end());  // the list comes newest first
    for (const auto& r : pending) {
        TPendingFiling f;
        f.Report = kv::GetReportName(r->GetReportCode());
        f.Month = r->GetSDYF();
        if (manager.FeedBack(r.get(), progress) != 0) f.Error = manager.GetLastError()->GetErrorMsg();
        f.Resolved = !BeingProcessed(*r);
        f.State = f.Resolved ? SettledState(*r) : r->GetStateText();
        result.push_back(std::move(f));
    }
    if (!pending.empty()) manager.ReSet();
    return result;
}

std::vector<TPendingFiling> ResolveAllPendingFilings(kv::IProgressView* progress) {
    std::vector<TPendingFiling> result;
    for (const kv::TReturnModule& module : kv::ReturnModules()) {
        kv::IPtr<kv::IARU_DeclareManager> manager = kv::InstalledReturnManager(module);
        if (!manager) continue;
        for (TPendingFiling& f : ResolvePendingFilings(*manager, progress)) {
            if (f.Report.empty()) f.Report = kv::GetReportName(module.ReportCode);
            result.push_back(std::move(f));
        }
    }
    return result;
}

int UnresolvedCount(const std::vector<TPendingFiling>& filings) {
    return int(std::count_if(filings.begin(), filings.end(), [](const TPendingFiling& f) { return !f.Resolved; }));
}

TPendingPayments ResolvePendingPayments(kv::IProgressView* progress) {
    TPendingPayments result;
    kv::IPtr<kv::ITaxPayG3Manager> pay = kv::TaxPayG3Manager();
    if (!pay) return result;
    kv::IPtr<kv::ITaxPayG3PCQueryCondition> inProcessing = pay->NewPCQueryCondition();
    inProcessing->SetJKZT(kv::psProcessing);
    kv::IPtr<kv::ITaxPayG3PCItems> batches;
    if (pay->LoadObjects(inProcessing.get(), batches, progress) != 0 || !batches) {
        result.Settled = false;
        result.Text = pay->GetLastError()->GetErrorMsg();
        return result;
    }
    result.Asked = batches->GetCount();
    if (result.Asked == 0) return result;
    // A batch the office did not answer for stays in processing, for the
    // next start.
    pay->FeedBack_YB(nullptr, batches.get(), progress);
    result.Text = pay->GetLastError()->GetErrorMsg();
    for (int i = 0; i < batches->GetCount(); ++i) {
        kv::IPtr<kv::ITaxPayG3PCItem> b;
        batches->GetItem(i, b);
        if (!b || b->GetJKZT() != kv::psProcessing) continue;
        if (pay->AwaitsOffice(b.get())) ++result.Waiting;
        else result.Settled = false;
    }
    return result;
}

}  // namespace kvhost
