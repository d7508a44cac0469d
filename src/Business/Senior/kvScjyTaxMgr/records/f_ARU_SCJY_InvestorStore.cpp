#include "f_ARU_SCJY_InvestorStore.h"

#include <cstdint>
#include <map>
#include <string_view>

#include "f_TaxNsrIntf.h"
#include "f_TextSet.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv::scjy {
namespace {

using TInvestors = std::vector<std::pair<int, TStoredInvestor>>;

// The NSRIDs of a set of investors, by period.
using TByPeriod = std::map<std::pair<std::string, std::string>, std::vector<std::string>>;

bool SameKey(const TStoredInvestor& a, const TStoredInvestor& b) {
    return a.NSRID == b.NSRID && a.SKSSQQ == b.SKSSQQ && a.SKSSQZ == b.SKSSQZ;
}

size_t HashOfKey(const TStoredInvestor& s) {
    const std::hash<std::string_view> hash;
    return (hash(s.NSRID) * 31 + hash(s.SKSSQQ)) * 31 + hash(s.SKSSQZ);
}

// The changed investors that are stored, each key (NSRID and period) once
// as its last record: positions in investors. The keys go into a table of
// positions by their hash, open and at most half full, so nothing is made
// per investor.
std::vector<size_t> LastChanged(const TInvestors& investors) {
    constexpr uint32_t kEmpty = UINT32_MAX;
    size_t size = 16;
    while (size < 2 * investors.size()) size *= 2;
    std::vector<uint32_t> slots(size, kEmpty);
    for (size_t i = 0; i < investors.size(); ++i) {
        const TStoredInvestor& s = investors[i].second;
        if (s.State == 0) continue;
        size_t at = HashOfKey(s) & (size - 1);
        while (slots[at] != kEmpty && !SameKey(investors[slots[at]].second, s)) at = (at + 1) & (size - 1);
        slots[at] = uint32_t(i);
    }
    std::vector<bool> last(investors.size());
    for (uint32_t i : slots)
        if (i != kEmpty) last[i] = true;
    std::vector<size_t> out;
    for (size_t i = 0; i < investors.size(); ++i)
        if (last[i]) out.push_back(i);
    return out;
}

TByPeriod ByPeriod(const TInvestors& investors, const std::vector<size_t>& which, bool deletedOnly) {
    TByPeriod groups;
    for (size_t i : which) {
        const TStoredInvestor& s = investors[i].second;
        if (!deletedOnly || s.State == 2) groups[{s.SKSSQQ, s.SKSSQZ}].push_back(s.NSRID);
    }
    return groups;
}

bool DeleteGroups(IDBMechanism* db, IErrorInfo* error, const char* table, int bblb, const TByPeriod& groups,
                  const char* failText) {
    for (const auto& [period, nsrids] : groups)
        if (DeleteRowsOf(db, error, table, period.first, period.second, bblb, nsrids, failText) != 0) return false;
    return true;
}

// The investor's donation summary to store, its person and period filled
// in when the record was made by hand; with empty, a copy without the
// donations (the held record keeps them until it leaves the list). An owed
// summary is stored as a new one standing for it, and stays owed as that
// one filled in.
IPtr<IARU_ZYKCDJZZCSummaryItem> DonationsOf(const TStoredInvestor& s, bool empty) {
    IPtr<IARU_ZYKCDJZZCSummaryItem> held = s.Donations;
    if (!held && s.OwedDonations) held = s.OwedDonations->OwedDonations();
    IPtr<IARU_ZYKCDJZZCSummaryItem> summary = held;
    if (empty) {
        summary = ARU_ScheduleManager()->NewZYKCDJZZCSummaryItem();
        if (held) summary->Assign(held.get());
        summary->GetItems()->Clear();
    }
    if (!summary) return nullptr;
    const bool madeByHand = !summary->GetNsrItem();
    if (madeByHand) summary->SetNsrItem(GetTaxNsrManager()->GetNsrItemByNsrid(s.NSRID).get());
    if (madeByHand || empty) {
        summary->SetSKSSQQ(s.SKSSQQ);
        summary->SetSKSSQZ(s.SKSSQZ);
    }
    if (!empty && s.OwedDonations) s.OwedDonations->OweDonationsAs(*summary);
    return summary;
}

bool SaveDonations(const TReturnKind& kind, IARU_ZYKCDJZZCSummaryItems* summaries, IErrorInfo* error) {
    IPtr<IARU_ScheduleManager> schedules = ARU_ScheduleManager();
    if (schedules->SaveZYKCDJZZCSummaryItems(summaries, kind.DonationKind, 1) == 0) return true;
    return CopyError(error, schedules->GetLastError().get());
}

// The investor rows' INSERT, prepared once for a save and made again only
// when the columns differ; one set of columns filled for row after row.
struct TInvestorInsert {
    IPtr<IDBCommand> Command;
    IPtr<IDBParamList> Params;
    std::vector<const char*> Columns;
    TColumns Row{false, false};

    bool Run(IDBMechanism* db, const char* table, const TColumnsOf& columnsOf, int index) {
        Row.Clear();
        columnsOf(index, Row);
        if (!Command || !Row.SameColumns(Columns)) {
            Command = db->NewCommand();
            Command->SetSQL(Row.InsertWithParameters(table));
            Params = Command->GetParams();
            Columns = Row.columns;
        }
        Row.Bind(*Params);
        if (Command->Execute()) return true;
        LogSQLError(Row.InsertWithParameters(table), Command->GetLastError());
        return false;
    }
};

// The schedule managers of a save, found once for all its investors.
struct TScheduleWriters {
    IPtr<IJMSXManager> Reliefs = JMSXManager();
    IPtr<ISYJKBXManager> Health = SYJKBXManager();
    IPtr<ISYYLBXManager> Pension = SYYLBXManager();
};

// A list with rows to write: an empty one writes nothing.
bool HasRows(IItems* rows) { return rows && rows->GetCount() > 0; }

bool WriteInvestor(const TReturnKind& kind, IDBMechanism* db, const std::pair<int, TStoredInvestor>& investor,
                   const TColumnsOf& columnsOf, TInvestorInsert& insert, TScheduleWriters& w,
                   IARU_ZYKCDJZZCSummaryItems& donationsToSave, IErrorInfo* error) {
    const TStoredInvestor& s = investor.second;
    if (!insert.Run(db, kind.InvestorTable, columnsOf, investor.first)) {
        Fail(error, "保存投资者信息失败。");
        return false;
    }
    if (HasRows(s.Reliefs) && w.Reliefs->SaveJMSX(s.Reliefs) != 0)
        return CopyError(error, w.Reliefs->GetLastError().get());
    if (HasRows(s.Health) && w.Health->SaveSYJKBX(s.Health) != 0)
        return CopyError(error, w.Health->GetLastError().get());
    if (HasRows(s.Pension) && w.Pension->SaveSYYLBX(s.Pension) != 0)
        return CopyError(error, w.Pension->GetLastError().get());
    if (s.Treaty && !s.NSRID.empty() && w.Reliefs->SaveSSXD(s.Treaty) != 0)
        return CopyError(error, w.Reliefs->GetLastError().get());
    if (IPtr<IARU_ZYKCDJZZCSummaryItem> donations = DonationsOf(s, false)) donationsToSave.Add(donations.get());
    return true;
}

}  // namespace

bool SaveInvestors(const TReturnKind& kind, const TInvestors& investors, const TColumnsOf& columnsOf,
                   IErrorInfo* error) {
    if (investors.empty()) return false;
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    TTransaction transaction(db.get());
    if (!transaction.Started()) return false;
    const std::vector<size_t> changed = LastChanged(investors);
    const TByPeriod all = ByPeriod(investors, changed, false);
    if (!DeleteGroups(db.get(), error, kind.InvestorTable, kNoBBLB, all, "删除投资者信息失败。") ||
        !DeleteGroups(db.get(), error, kReliefTable, kind.BBLB, all, "删除减免事项失败。") ||
        !DeleteGroups(db.get(), error, kHealthTable, kind.BBLB, all, "删除商业健康保险失败。") ||
        !DeleteGroups(db.get(), error, kPensionTable, kind.BBLB, all, "删除税延养老保险失败。"))
        return false;
    if (kind.DeletionRemovesAll &&
        !DeleteGroups(db.get(), error, kTreatyTable, kind.BBLB, ByPeriod(investors, changed, true), "删除税收协定失败。"))
        return false;
    TInvestorInsert insert;
    TScheduleWriters writers;
    // The donations go in one call after the rows, in the investors' order.
    IPtr<IARU_ZYKCDJZZCSummaryItems> donations = ARU_ScheduleManager()->NewSummaryItems();
    for (size_t i : changed) {
        const TStoredInvestor& s = investors[i].second;
        if (s.State == 1) {
            if (!WriteInvestor(kind, db.get(), investors[i], columnsOf, insert, writers, *donations, error))
                return false;
        } else if (s.State == 2 && kind.DeletionRemovesAll) {
            IPtr<IARU_ZYKCDJZZCSummaryItem> empty = DonationsOf(s, true);
            if (empty->GetNsrItem()) donations->Add(empty.get());
        }
    }
    if (donations->GetCount() > 0 && !SaveDonations(kind, donations.get(), error)) return false;
    return transaction.Commit();
}

bool LoadDeclarations(int BBLB, const std::string& SKSSQQ, const std::string& SKSSQZ,
                      std::unordered_map<std::string, IPtr<ISCJYDeclareInfo>>& byNsrid, IErrorInfo* error) {
    IPtr<ISCJYDecFeedManager> declarations = SCJYDecFeedManager();
    if (!declarations) throw Exception("取不到申报记录服务。");
    IPtr<ISCJYDeclareInfos> infos = declarations->NewDeclareInfos();
    IPtr<ISCJYDeclareQueryCondition> condition = declarations->NewDeclareQueryCondition();
    condition->SetBBLB(BBLB);
    condition->SetSKSSQQ(SKSSQQ);
    condition->SetSKSSQZ(SKSSQZ);
    if (declarations->LoadDeclareInfos(infos, condition.get(), 0) != 0)
        return CopyError(error, declarations->GetLastError().get());
    byNsrid.clear();
    byNsrid.reserve(infos->GetCount());
    for (int i = infos->GetCount() - 1; i >= 0; --i)
        if (IPtr<ISCJYDeclareInfo> info = infos->GetDeclareInfo(i)) byNsrid[info->GetNSRID()] = info;
    return true;
}

namespace {

bool SaveDeclarationsOfRecords(const TReturnKind& kind, const std::string& SKSSQQ, const std::string& SKSSQZ,
                               const TInvestors& investors, std::vector<TMadeDeclaration>& made, IErrorInfo* error);
bool StoreDeclarations(ISCJYDecFeedManager& declarations, ISCJYDeclareInfos* toCreate, ISCJYDeclareInfos* toDelete,
                       IErrorInfo* error);

// Who of the period has a record already: the NSRIDs alone, not the records.
bool LoadDeclared(int BBLB, const std::string& SKSSQQ, const std::string& SKSSQZ, std::vector<std::string>& declared,
                  IErrorInfo* error) {
    IPtr<ISCJYDecFeedManager> declarations = SCJYDecFeedManager();
    if (!declarations) throw Exception("取不到申报记录服务。");
    IPtr<ISCJYDeclareQueryCondition> condition = declarations->NewDeclareQueryCondition();
    condition->SetBBLB(BBLB);
    condition->SetSKSSQQ(SKSSQQ);
    condition->SetSKSSQZ(SKSSQZ);
    IPtr<IStringList> nsrids;
    if (declarations->LoadDeclaredNSRIDs(nsrids, condition.get()) != 0)
        return CopyError(error, declarations->GetLastError().get());
    declared.clear();
    declared.reserve(size_t(nsrids->Count()));
    for (int i = 0; i < nsrids->Count(); ++i) declared.push_back(nsrids->Get(i));
    return true;
}

}  // namespace

bool SaveDeclarations(const TReturnKind& kind, const std::string& SKSSQQ, const std::string& SKSSQZ,
                      const TInvestors& investors, std::vector<TMadeDeclaration>& made, IErrorInfo* error) {
    if (investors.empty()) return false;
    // Without a whole period the records found may be of other periods,
    // whose own period a deletion needs.
    if (SKSSQQ.empty() || SKSSQZ.empty()) return SaveDeclarationsOfRecords(kind, SKSSQQ, SKSSQZ, investors, made, error);
    IPtr<ISCJYDecFeedManager> declarations = SCJYDecFeedManager();
    std::vector<std::string> declaredNSRIDs;
    if (!LoadDeclared(kind.BBLB, SKSSQQ, SKSSQZ, declaredNSRIDs, error)) {
        if (IPtr<IUIService> ui = GetUIService()) ui->ShowInfo(error->GetErrorMsg());
        return false;
    }
    // Those declared and those given a record now.
    TTextSet declared(declaredNSRIDs.size() + investors.size());
    for (const std::string& nsrid : declaredNSRIDs) declared.Insert(nsrid);
    IPtr<ISCJYDeclareInfos> toCreate = declarations->NewDeclareInfos();
    IPtr<ISCJYDeclareInfos> toDelete = declarations->NewDeclareInfos();
    const auto record = [&](const TStoredInvestor& s) {
        IPtr<ISCJYDeclareInfo> info = declarations->NewDeclareInfo();
        info->SetNSRID(s.NSRID);
        info->SetSKSSQQ(SKSSQQ);
        info->SetSKSSQZ(SKSSQZ);
        info->SetBBLB(kind.BBLB);
        return info;
    };
    for (const auto& [index, s] : investors) {
        if (s.State == 0) continue;
        if (declared.Contains(s.NSRID)) {
            // The record is the period's: its key is all a deletion needs.
            if (s.State == 2 && kind.DeletionRemovesAll) toDelete->Add(record(s).get());
            continue;
        }
        // An investor leaving the return gets no declaration record.
        if (s.State == 2) continue;
        IPtr<ISCJYDeclareInfo> info = record(s);
        info->SetSKSSQQ(s.SKSSQQ);
        info->SetSKSSQZ(s.SKSSQZ);
        info->SetSBLX(s.SBLX);
        info->SetSBZT(1);
        toCreate->Add(info.get());
        made.push_back({index, info});
        declared.Insert(s.NSRID);
    }
    return StoreDeclarations(*declarations, toCreate.get(), toDelete.get(), error);
}

namespace {

// The same from the records themselves, for a save without a whole period.
bool SaveDeclarationsOfRecords(const TReturnKind& kind, const std::string& SKSSQQ, const std::string& SKSSQZ,
                               const TInvestors& investors, std::vector<TMadeDeclaration>& made, IErrorInfo* error) {
    IPtr<ISCJYDecFeedManager> declarations = SCJYDecFeedManager();
    std::unordered_map<std::string, IPtr<ISCJYDeclareInfo>> byNsrid;
    if (!LoadDeclarations(kind.BBLB, SKSSQQ, SKSSQZ, byNsrid, error)) {
        if (IPtr<IUIService> ui = GetUIService()) ui->ShowInfo(error->GetErrorMsg());
        return false;
    }
    IPtr<ISCJYDeclareInfos> toCreate = declarations->NewDeclareInfos();
    IPtr<ISCJYDeclareInfos> toDelete = declarations->NewDeclareInfos();
    for (const auto& [index, s] : investors) {
        if (s.State == 0) continue;
        const auto found = byNsrid.find(s.NSRID);
        if (found != byNsrid.end()) {
            if (s.State == 2 && kind.DeletionRemovesAll) toDelete->Add(found->second.get());
            continue;
        }
        // An investor leaving the return gets no declaration record.
        if (s.State == 2) continue;
        IPtr<ISCJYDeclareInfo> info = declarations->NewDeclareInfo();
        info->SetNSRID(s.NSRID);
        info->SetSKSSQQ(s.SKSSQQ);
        info->SetSKSSQZ(s.SKSSQZ);
        info->SetBBLB(kind.BBLB);
        info->SetSBLX(s.SBLX);
        info->SetSBZT(1);
        toCreate->Add(info.get());
        made.push_back({index, info});
        byNsrid[s.NSRID] = info;
    }
    return StoreDeclarations(*declarations, toCreate.get(), toDelete.get(), error);
}

bool StoreDeclarations(ISCJYDecFeedManager& declarations, ISCJYDeclareInfos* toCreate, ISCJYDeclareInfos* toDelete,
                       IErrorInfo* error) {
    if (toCreate->GetCount() > 0 && declarations.InsertDeclareInfos(toCreate) != 0) {
        LogError("生成申报记录失败。");
        return CopyError(error, declarations.GetLastError().get());
    }
    if (toDelete->GetCount() > 0 && declarations.DeleteDeclareInfos(toDelete) != 0) {
        LogError("删除申报记录失败。");
        return CopyError(error, declarations.GetLastError().get());
    }
    return true;
}

}  // namespace

}  // namespace kv::scjy
