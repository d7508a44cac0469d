#include "PendingFilings.h"

#include <algorithm>

namespace kvhost {
namespace {

bool BeingProcessed(kv::IARU_DeclareInfo& r) { return r.GetSBBZ() == 2 && r.GetSBFKBZ() == 5; }

}  // namespace

std::vector<TPendingFiling> ResolvePendingFilings(kv::IARU_DeclareManager& manager, kv::IProgressView* progress) {
    std::vector<TPendingFiling> result;
    kv::IPtr<kv::IItems> records;
    if (manager.LoadData(records) != 0 || !records) {
        result.push_back({"", false, "", manager.GetLastError()->GetErrorMsg()});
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
        f.Month = r->GetSDYF();
        if (manager.FeedBack(r.get(), progress) != 0) f.Error = manager.GetLastError()->GetErrorMsg();
        f.Resolved = !BeingProcessed(*r);
        f.State = r->GetStateText();
        result.push_back(std::move(f));
    }
    if (!pending.empty()) manager.ReSet();
    return result;
}

int UnresolvedCount(const std::vector<TPendingFiling>& filings) {
    return int(std::count_if(filings.begin(), filings.end(), [](const TPendingFiling& f) { return !f.Resolved; }));
}

}  // namespace kvhost
