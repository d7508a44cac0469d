// What the demo's schedules of the returns fill in alike: the relief line
// that explains a summary's whole amount by the month's first matter and
// nature of its income item, and an equity sale's header with its one
// detail row, the demo company buying.
#pragma once

#include <string>
#include <utility>

#include "f_ARU_GQZRIntf.h"
#include "f_Currency.h"

namespace kvdemo {

// The month's first relief matter and nature of the method (JMFS) and
// income item; both empty when the dictionary has none.
std::pair<std::string, std::string> FirstReliefMatter(int jmfs, const std::string& sdxm, const std::string& month);

// A copy of the summary with one line of the matter and nature for its
// whole amount.
template <class Manager, class Summary>
kv::IPtr<Summary> WithReliefLine(Manager& relief, Summary& s, const std::pair<std::string, std::string>& matter) {
    kv::IPtr<Summary> filled = relief.NewJMSummary();
    filled->Assign(&s);
    auto line = relief.NewJMItem();
    line->SetKJYWRID(filled->GetKJYWRID());
    line->SetNsr(filled->GetNsr().get());
    line->SetNSRID(filled->GetNSRID());
    line->SetSDYF(filled->GetSDYF());
    line->SetSDXM(filled->GetSDXM());
    line->SetJMFS(filled->GetJMFS());
    line->SetJMSX(matter.first);
    line->SetJMXZ(matter.second);
    line->SetJMJE(filled->GetJMJE());
    filled->GetJMItems()->Add(line.get());
    return filled;
}

// A sale of shares: the enterprise, its capital and net assets at the sale
// with their parts, the day of the month, and the contract's share, ratio,
// price, original value and fees.
struct TDemoShareSale {
    const char* Code;
    const char* Name;
    int Capital, NetAssets, PaidIn, CapitalReserve, SurplusReserve, Undistributed;
    int Day;
    const char* Contract;  // after "GQZR" and the month
    int Share, Ratio, Price, Cost, Fees;
};

// The header of the sale and its one detail row; the demo company buys,
// an organisation in Zhejiang.
void FillShareSale(kv::IGQZR_ItemData& h, kv::IGQZR_MXItem& row, const std::string& month, const TDemoShareSale& sale);

}  // namespace kvdemo
