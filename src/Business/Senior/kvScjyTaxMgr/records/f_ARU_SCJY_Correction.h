// The correction (更正) of a declared return, shared by both returns: the
// eight tables of one investor copied into their backup twins when the
// correction starts and put back when it is revoked, each table in a
// savepoint inside the investor's transaction, so an investor is either
// switched completely or not at all; the lists of investors with their
// progress and the summary of those that failed; the rules of revoking.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"
#include "f_UIIntf.h"

namespace kv::scjy {

// Which rows of a table belong to one investor's correction.
enum class TCorrectionRows {
    // The period's enterprise row, shared by the investors; its twin keeps
    // one copy per investor under correction, tagged with the NSRID.
    Enterprise,
    // KJYWRID, NSRID, SKSSQQ and SKSSQZ.
    Investor,
    // The same and the BBLB of the return.
    Schedule,
    // The investor's rows of the host's donation schedule of the return
    // (ZBLX), which keeps the other return's beside them.
    Donation,
};

struct TCorrectionTable {
    const char* Name;
    TCorrectionRows Rows;
};

// One return's correction: its BBLB, its donation schedule's kind, the
// manager's name in log lines and the eight tables in the order they are
// copied.
struct TCorrectionKind {
    int BBLB;
    int DonationKind;
    const char* Manager;
    std::array<TCorrectionTable, 8> Tables;
};

extern const TCorrectionKind kPrepaymentCorrection;
extern const TCorrectionKind kAnnualCorrection;

enum class TCorrectionStep { Backup, Restore };

// The investor whose rows are copied.
struct TCorrectionKey {
    std::string NSRID, SKSSQQ, SKSSQZ;
};

inline constexpr const char* kDBFailed = "执行数据库操作失败";

// Copies one table of the kind's list for the investor, in a savepoint of
// its own. Backup: the twin's rows of the investor replaced by the table's.
// Restore: the table's rows replaced by the twin's, which are removed; the
// enterprise row is replaced only when the investor's copy is kept. A name
// that is not in the list is refused. 0, or -1 with (1, kDBFailed).
int CopyCorrectionTable(const TCorrectionKind& kind, const std::string& table, TCorrectionStep step,
                        const TCorrectionKey& key, IErrorInfo* error);

// One investor in one transaction: copyTable (the manager's
// BackupDataByTableName or RestoreDataByTableName) for each table in
// order; a backup then reopens the investor's declaration row (SBZT 1,
// SBLX 1, SBCS + 1). The progress view, when given, runs from start to
// finish. 0, or -1 with the reason in error and nothing changed.
int CorrectInvestor(const TCorrectionKind& kind, TCorrectionStep step, const TCorrectionKey& key,
                    IProgressView* progress, IErrorInfo* error,
                    const std::function<int(const std::string& table)>& copyTable);

// One investor of a list: 0 or -1 (the reason in the manager's error),
// and the investor's name.
using TInvestorRun = std::function<int(int index, std::string& name)>;

// RunGZ over count investors: each started in order with the list's
// progress ("正在启动更正"). 0, or -1 with the failures named together:
// "\n\r", the name, " 启动更正失败，原因为：" and the reason.
int StartEach(int count, IProgressView* progress, IErrorInfo* error, const TInvestorRun& run);

// RollBackGZ over count investors: each revoked in order ("正在撤销更正"),
// then the period reloaded, recalculated and saved by the three steps in
// order, whatever became of the investors. 0, or -1 with the failures
// followed by the reason of the step that failed.
int RevokeEach(int count, IProgressView* progress, IErrorInfo* error, const TInvestorRun& run,
               const std::array<std::function<int()>, 3>& reload);

// What revoking an investor's correction needs to know.
struct TRollBackState {
    std::string Name;
    int SBLX = 0, SBZT = 0;
    // -1 the enterprise copy cannot be read, 0 it equals the held
    // enterprise record, 1 it differs (or none is kept).
    std::function<int()> EnterpriseChanged;
    // Some held investor is declared or awaiting feedback.
    std::function<bool()> AnyLocked;
};

// 0 may be revoked, 1 after the user agrees to the question in error, -1
// not (the reason in error).
int CheckRollBack(const TRollBackState& state, IErrorInfo* error);

}  // namespace kv::scjy

namespace kv::scjy {

// A return manager's correction operations over its investor records:
// each operation of the manager forwards here, so both returns share them.
template <class Item, class List>
class TManagerCorrection {
public:
    using TGetter = IPtr<Item> (List::*)(int);
    using TNamer = std::string (*)(Item*);
    using TItemRun = std::function<int(Item*)>;

    TManagerCorrection(const TCorrectionKind& kind, IErrorInfo* error, TGetter get, TNamer name)
        : kind_(kind), error_(error), get_(get), name_(name) {}

    // RunGZ: doRunGZ for each investor of the list.
    int Start(List* items, IProgressView* progress, const TItemRun& doRunGZ) const {
        return Guarded("RunGZ", [&] {
            error_->Clear();
            if (!items || items->GetCount() == 0) return -1;
            return StartEach(items->GetCount(), progress, error_, Each(*items, doRunGZ));
        });
    }

    // RollBackGZ: doRollBackGZ for each investor, then the period of the
    // first reloaded, recalculated and saved.
    int Revoke(List* items, IProgressView* progress, const TItemRun& doRollBackGZ,
               const std::function<int(const std::string& SKSSQQ, const std::string& SKSSQZ)>& init,
               const std::function<int()>& calculate, const std::function<int()>& save) const {
        return Guarded("RollBackGZ", [&] {
            error_->Clear();
            if (!items || items->GetCount() == 0) return -1;
            // The list may be the held one, which reloading replaces.
            IPtr<Item> first = (items->*get_)(0);
            const std::string from = first->GetSKSSQQ(), to = first->GetSKSSQZ();
            return RevokeEach(items->GetCount(), progress, error_, Each(*items, doRollBackGZ),
                              {[&] { return init(from, to); }, calculate, save});
        });
    }

    // DoRunGZ and DoRollBackGZ: copyTable (the manager's
    // BackupDataByTableName or RestoreDataByTableName) for each table.
    int Investor(TCorrectionStep step, Item* item, IProgressView* progress,
                 const std::function<int(const std::string& table, Item* item)>& copyTable) const {
        error_->Clear();
        if (!item) return -1;
        return CorrectInvestor(kind_, step, KeyOf(*item), progress, error_,
                               [&](const std::string& table) { return copyTable(table, item); });
    }

    // BackupDataByTableName and RestoreDataByTableName.
    int Table(TCorrectionStep step, const std::string& table, Item* item) const {
        if (!item) return -1;
        return CopyCorrectionTable(kind_, table, step, KeyOf(*item), error_);
    }

    // CheckCanRollBackGZForTZZItem; enterpriseChanged as TRollBackState's.
    int CheckRollBack(Item* item, List& held, const std::function<int()>& enterpriseChanged) const {
        return Guarded("CheckCanRollBackGZForTZZItem", [&] {
            error_->Clear();
            if (!item) return -1;
            const auto anyLocked = [&] {
                for (int i = 0; i < held.GetCount(); ++i)
                    if (IPtr<Item> h = (held.*get_)(i); h && h->SBLock()) return true;
                return false;
            };
            return scjy::CheckRollBack(TRollBackState{name_(item), item->GetSBLX(), item->GetSBZT(), enterpriseChanged,
                                                       anyLocked},
                                       error_);
        });
    }

private:
    static TCorrectionKey KeyOf(Item& item) { return {item.GetNSRID(), item.GetSKSSQQ(), item.GetSKSSQZ()}; }

    TInvestorRun Each(List& items, const TItemRun& run) const {
        return [&items, &run, this](int i, std::string& name) {
            IPtr<Item> item = (items.*get_)(i);
            name = name_(item.get());
            return run(item.get());
        };
    }

    template <class Body>
    int Guarded(const char* operation, const Body& body) const {
        try {
            return body();
        } catch (const std::exception& e) {
            LogMethodError((std::string(kind_.Manager) + "." + operation).c_str(), e);
            return -1;
        }
    }

    const TCorrectionKind& kind_;
    IErrorInfo* error_;
    TGetter get_;
    TNamer name_;
};

}  // namespace kv::scjy
