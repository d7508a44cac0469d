// How the two returns keep their investors in the local database: the
// schedules loaded and attached by NSRID, the save of the changed investors
// (their rows removed in a few set-based statements, those marked 1 written
// again with their schedules, treaty record and donations), and the
// investors' declaration records. Each return says what differs in a
// TReturnKind.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "f_ARU_SCJY_DeclareSideIntf.h"
#include "f_ARU_SCJY_InvestorParts.h"
#include "f_ARU_SCJY_JMXXIntf.h"
#include "f_ARU_SCJY_Records.h"
#include "f_ARU_SCJY_SYJKBXIntf.h"
#include "f_ARU_SCJY_SYYLBXIntf.h"
#include "f_ARU_ScheduleIntf.h"

namespace kv::scjy {

struct TReturnKind {
    int BBLB;                   // 1 prepayment, 2 annual
    int DonationKind;           // its donation schedule: 4, 6
    const char* InvestorTable;  // one row per investor, keyed by agent, NSRID and period
    // A deleted investor (UPDATESTATUS 2) also loses its treaty record, its
    // donations and its declaration record.
    bool DeletionRemovesAll;
};

// One held investor as the storage sees it; the pointers borrow the
// record's own parts.
struct TStoredInvestor {
    std::string NSRID, SKSSQQ, SKSSQZ;
    int State = 0;
    int SBLX = 0;
    IJMSXItems* Reliefs = nullptr;
    ISYJKBXItems* Health = nullptr;
    ISYYLBXItems* Pension = nullptr;
    ISSXDItem* Treaty = nullptr;
    IARU_ZYKCDJZZCSummaryItem* Donations = nullptr;
    // The record's parts when its donation summary is owed (Donations nil).
    TInvestorParts* OwedDonations = nullptr;
};

// The investor as stored: a record of the return's own class Own lends
// its parts as it holds them, an owed list nil (it has no rows) and an
// owed treaty record nil (a new one names no person, so it stores no row),
// so a save makes none, and an owed donation summary as its parts; any
// other record gives them by its getters.
template <class Own, class Item>
TStoredInvestor Stored(Item& item) {
    TStoredInvestor s;
    s.NSRID = item.GetNSRID();
    s.SKSSQQ = item.GetSKSSQQ();
    s.SKSSQZ = item.GetSKSSQZ();
    s.State = item.GetUPDATESTATUS();
    s.SBLX = item.GetSBLX();
    if (Own* own = ExactObject<Own>(&item)) {
        TInvestorParts& parts = own->Parts();
        s.Reliefs = parts.Reliefs.get();
        s.Health = parts.Health.get();
        s.Pension = parts.Pension.get();
        s.Treaty = parts.Treaty.get();
        s.Donations = parts.Donations.get();
        if (parts.Owed & TInvestorParts::kDonationsOwed) s.OwedDonations = &parts;
        return s;
    }
    s.Reliefs = item.GetJMSXItems().get();
    s.Health = item.GetSYJKBXItems().get();
    s.Pension = item.GetSYYLBXItems().get();
    s.Treaty = item.GetSSXDItem().get();
    s.Donations = item.GetZYKCDJZZCSummaryItem().get();
    return s;
}

// The investors of a held list, in order, each with its index in the list.
template <class Item, class Own>
std::vector<std::pair<int, TStoredInvestor>> StoredInvestors(IItems& list) {
    std::vector<std::pair<int, TStoredInvestor>> out;
    out.reserve(list.GetCount());
    for (int i = 0; i < list.GetCount(); ++i)
        if (IPtr<Item> item = Supports<Item>(list.GetItem(i))) out.emplace_back(i, Stored<Own>(*item));
    return out;
}

// Fills the empty columns it is given with the row of the investor at an
// index of the held list.
using TColumnsOf = std::function<void(int, TColumns&)>;

// Deletes the stored rows of every investor not at UPDATESTATUS 0 and
// writes those at 1 again: the row (its columns from columnsOf, one
// prepared statement for all), reliefs, insurance rows, treaty record and
// donations. A key held twice is stored as its last record. One bracket:
// all or none; false with the reason in error. An empty list is refused.
bool SaveInvestors(const TReturnKind& kind, const std::vector<std::pair<int, TStoredInvestor>>& investors,
                   const TColumnsOf& columnsOf, IErrorInfo* error);

// A new declaration record of an investor that the save made; it joins the
// held record only when the whole save has committed.
struct TMadeDeclaration {
    int Index;  // in the held list
    IPtr<ISCJYDeclareInfo> Info;
};

// Gives every changed investor without a declaration record of the period
// a new undeclared one (a deleted investor none); with DeletionRemovesAll
// a deleted investor's record goes. The period is the held enterprise
// record's. False with the reason in error.
bool SaveDeclarations(const TReturnKind& kind, const std::string& SKSSQQ, const std::string& SKSSQZ,
                      const std::vector<std::pair<int, TStoredInvestor>>& investors,
                      std::vector<TMadeDeclaration>& made, IErrorInfo* error);

// The period's declaration records by NSRID (the first of each); false
// with the declaration service's reason in error.
bool LoadDeclarations(int BBLB, const std::string& SKSSQQ, const std::string& SKSSQZ,
                      std::unordered_map<std::string, IPtr<ISCJYDeclareInfo>>& byNsrid, IErrorInfo* error);

// The schedules of a period's held investors (each a TScjyItems list of
// Item), read in one query each and attached by NSRID, then each
// investor's treaty record and donations (a record of the return's class
// Own stays owing a summary without donations). False with the failing
// manager's reason in error.
namespace detail {
// Appends each loaded row to the list of its investor.
template <class Row, class Item, class OwnList>
void Attach(IItems& rows, const std::unordered_map<std::string, Item*>& index, OwnList ownList) {
    for (int i = 0; i < rows.GetCount(); ++i) {
        IPtr<Row> row = Supports<Row>(rows.GetItem(i));
        const auto found = row ? index.find(row->GetNSRID()) : index.end();
        if (found == index.end()) continue;
        if (IPtr<IItems> own = ownList(*found->second)) own->Add(row.get());
    }
}
}  // namespace detail

template <class Item, class Own>
bool LoadSchedules(const TReturnKind& kind, const std::string& SKSSQQ, const std::string& SKSSQZ, IItems& list,
                   IErrorInfo* error) {
    std::unordered_map<std::string, Item*> index;
    index.reserve(list.GetCount());
    for (int i = list.GetCount() - 1; i >= 0; --i)
        if (IPtr<Item> item = Supports<Item>(list.GetItem(i))) index[item->GetNSRID()] = item.get();
    IPtr<IJMSXManager> reliefs = JMSXManager();
    IPtr<ISYJKBXManager> health = SYJKBXManager();
    IPtr<ISYYLBXManager> pension = SYYLBXManager();
    IPtr<IARU_ScheduleManager> schedules = ARU_ScheduleManager();
    if (!reliefs || !health || !pension || !schedules) throw Exception("取不到减免或扣除附表服务。");

    IPtr<IJMSXItems> reliefRows = reliefs->NewJMSXItems();
    if (reliefs->LoadJMSXItems(SKSSQQ, SKSSQZ, kind.BBLB, reliefRows) != 0)
        return CopyError(error, reliefs->GetLastError().get());
    detail::Attach<IJMSXItem>(*reliefRows, index, [](Item& i) { return IPtr<IItems>(i.GetJMSXItems()); });
    IPtr<ISYJKBXItems> healthRows = health->NewSYJKBXItems();
    if (health->LoadSYJKBXItems(SKSSQQ, SKSSQZ, kind.BBLB, healthRows) != 0)
        return CopyError(error, health->GetLastError().get());
    detail::Attach<ISYJKBXItem>(*healthRows, index, [](Item& i) { return IPtr<IItems>(i.GetSYJKBXItems()); });
    IPtr<ISYYLBXItems> pensionRows = pension->NewSYYLBXItems();
    if (pension->LoadSYYLBXItems(SKSSQQ, SKSSQZ, kind.BBLB, pensionRows) != 0)
        return CopyError(error, pension->GetLastError().get());
    detail::Attach<ISYYLBXItem>(*pensionRows, index, [](Item& i) { return IPtr<IItems>(i.GetSYYLBXItems()); });

    for (int i = 0; i < list.GetCount(); ++i) {
        IPtr<Item> item = Supports<Item>(list.GetItem(i));
        if (!item) continue;
        IPtr<ISSXDItem> treaty;
        if (reliefs->LoadSSXDItem(item->GetNSRID(), SKSSQQ, SKSSQZ, kind.BBLB, treaty) != 0)
            return CopyError(error, reliefs->GetLastError().get());
        if (IPtr<ISSXDItem> own = item->GetSSXDItem(); own && treaty) own->AssignFrom(treaty.get());
        else if (treaty) item->SetSSXDItem(treaty.get());
    }
    // The donations of every investor in one call, a summary each in the
    // list's order.
    std::vector<IPtr<Item>> held;
    std::vector<std::string> nsrids;
    held.reserve(size_t(list.GetCount()));
    nsrids.reserve(size_t(list.GetCount()));
    for (int i = 0; i < list.GetCount(); ++i)
        if (IPtr<Item> item = Supports<Item>(list.GetItem(i))) {
            nsrids.push_back(item->GetNSRID());
            held.push_back(std::move(item));
        }
    IPtr<IARU_ZYKCDJZZCSummaryItems> summaries;
    if (schedules->LoadZYKCDJZZCSummaryItems(summaries, kind.DonationKind, nsrids, SKSSQQ, SKSSQZ, 0) != 0)
        return CopyError(error, schedules->GetLastError().get());
    for (size_t i = 0; i < held.size(); ++i) TakeDonations<Own>(*held[i], summaries->GetSummary(int(i)).get());
    return true;
}

}  // namespace kv::scjy
