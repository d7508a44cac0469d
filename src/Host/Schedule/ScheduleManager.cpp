#include "ScheduleManager.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "DonationFileMigration.h"
#include "DonationRecords.h"
#include "DonationStore.h"
#include "f_VarConstIntf.h"

namespace kvhost {
namespace {

using namespace kv;

int32_t CurrentAgent() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("取不到当前扣缴义务人。");
    return agent->GetKJYWRID();
}

IPtr<IDBMechanism> Database() {
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    if (!db) throw Exception("数据库未连接。");
    return db;
}

TDonationMonth MonthOf(const std::string& sdyf, int returnKind) { return {CurrentAgent(), returnKind, sdyf}; }

// The return whose donations a load reads. The classified-income return
// asks with scope 2 and the comprehensive income's kind, so its scope is
// what tells its schedule apart from the comprehensive income's.
int LoadedKind(int scope, int returnKind) { return scope == 2 ? kClassifiedDonations : returnKind; }

// A donation the user has not finished: no voucher, recipient or amounts.
bool Unfinished(IARU_ZYKCDJZZCItem& d) {
    return d.GetJZPZH().empty() || d.GetSZDWMC().empty() || d.GetJZJE() <= Currency() || d.GetKCJE() <= Currency();
}

// Labour remuneration (04xx), author's remuneration (0500) and royalties
// (0600) take no donation in the comprehensive income's prepayment.
bool TakesNoDonation(int kind, const std::string& sdxm) {
    return kind == kComprehensiveDonations && (sdxm.rfind("04", 0) == 0 || sdxm == "0500" || sdxm == "0600");
}

template <class T, class I>
kv::TClass ClassOf(const char* name) {
    static const kv::TServiceClassRec rec{name, []() -> kv::IInterface* { return static_cast<I*>(new T); }};
    return &rec;
}

}  // namespace

TScheduleManager::TScheduleManager() : error_(NewModuleErrorInfo()) {}

kv::TClass TScheduleManager::ClassRef() {
    return ClassOf<TScheduleManager, IARU_ScheduleManager>("TScheduleManager");
}

int TScheduleManager::Fail(const std::string& text) {
    error_->SetError(1, text);
    LogError("[TScheduleManager]" + text);
    return -1;
}

// The operation that finds a damaged file fails with the message, so that
// no return goes on unaware of the donations set aside; those after it
// find the file gone.
void TScheduleManager::TakeOldFile(IDBMechanism& db) {
    const TDonationFileOutcome outcome = MoveDonationFile(db, DonationFile());
    if (outcome.Failed || !outcome.KeptAs.empty()) throw Exception(outcome.Message);
}

IPtr<IARU_ZYKCDJZZCSummaryItems> TScheduleManager::NewSummaryItems() { return NewDonationSummaries(); }
IPtr<IARU_ZYKCDJZZCSummaryItem> TScheduleManager::NewSummaryItem() { return NewDonationSummary(); }
IPtr<IARU_ZYKCDJZZCItem> TScheduleManager::NewDonation() { return NewDonationItem(); }

int TScheduleManager::LoadSchedule(IPtr<IARU_ZYKCDJZZCSummaryItems>& summaries, IPtr<IInterface>& extra, int scope,
                                   const std::string& sdyf, int returnKind, int) {
    std::lock_guard<std::mutex> g(mu_);
    try {
        error_->Clear();
        extra = nullptr;
        IPtr<IDBMechanism> db = Database();
        TakeOldFile(*db);
        const std::vector<TStoredDonation> rows =
            TDonationStore(*db).ReadMonth(MonthOf(sdyf, LoadedKind(scope, returnKind)));
        IPtr<IARU_ZYKCDJZZCSummaryItems> list = NewDonationSummaries();
        std::map<std::string, IPtr<IARU_ZYKCDJZZCSummaryItem>> byPerson;
        IPtr<ITaxNsrManager> staff;
        for (const TStoredDonation& row : rows) {
            IPtr<IARU_ZYKCDJZZCSummaryItem>& summary = byPerson[row.NSRID];
            if (!summary) {
                if (!staff) staff = GetTaxNsrManager();
                IPtr<INsrItem> person = staff->GetNsrItemByNsrid(row.NSRID);
                if (!person) return Fail(Format("捐赠附表中的纳税人ID【%s】无对应的人员信息。", {row.NSRID}));
                summary = NewDonationSummary();
                summary->SetNsrItem(person.get());
                summary->SetSSQ(sdyf);
                list->Add(summary.get());
            }
            summary->GetItems()->Add(row.Item.get());
        }
        summaries = list;
        return 0;
    } catch (const std::exception& e) {
        return Fail(std::string("读取捐赠附表失败：") + e.what());
    }
}

int TScheduleManager::SaveReturnSchedule(IARU_ZYKCDJZZCSummaryItems* summaries, int returnKind) {
    std::lock_guard<std::mutex> g(mu_);
    try {
        error_->Clear();
        if (!summaries) return Fail("参数异常：捐赠附表为空。");
        for (int i = 0; i < summaries->GetCount(); ++i) {
            IPtr<IARU_ZYKCDJZZCSummaryItem> s = summaries->GetSummary(i);
            IPtr<INsrItem> person = s ? s->GetNsrItem() : nullptr;
            if (!person || person->GetNSRID().empty()) return Fail("捐赠附表中有未指定人员的记录。");
            if (!IsPeriod(s->GetSSQ())) return Fail(Format("捐赠附表的所属期【%s】不是有效的月份。", {s->GetSSQ()}));
        }
        IPtr<IDBMechanism> db = Database();
        TakeOldFile(*db);
        TDBTransaction level(db.get());
        if (!level.Began()) return Fail("保存捐赠附表失败：" + db->GetLastError());
        TDonationStore store(*db);
        const int32_t agent = CurrentAgent();
        for (int i = 0; i < summaries->GetCount(); ++i) {
            IPtr<IARU_ZYKCDJZZCSummaryItem> s = summaries->GetSummary(i);
            std::vector<IPtr<IARU_ZYKCDJZZCItem>> donations;
            IPtr<IARU_ZYKCDJZZCItems> items = s->GetItems();
            for (int d = 0; items && d < items->GetCount(); ++d)
                if (IPtr<IARU_ZYKCDJZZCItem> item = items->GetDonation(d)) donations.push_back(item);
            store.ReplacePerson({agent, returnKind, s->GetSSQ()}, s->GetNsrItem()->GetNSRID(), donations);
        }
        if (!level.Commit()) return Fail("保存捐赠附表失败：" + db->GetLastError());
        return 0;
    } catch (const std::exception& e) {
        return Fail(std::string("保存捐赠附表失败：") + e.what());
    }
}

// ---- the month's summary and its clean-up -----------------------------------------------

int TScheduleManager::GetDonationSummary(const std::string& sdyf, int returnKind, TDonationScheduleSummary& summary) {
    std::lock_guard<std::mutex> g(mu_);
    try {
        error_->Clear();
        summary = {};
        IPtr<IDBMechanism> db = Database();
        TakeOldFile(*db);
        std::set<std::string> persons;
        bool unfinished = false;
        for (const TStoredDonation& row : TDonationStore(*db).ReadMonth(MonthOf(sdyf, returnKind))) {
            persons.insert(row.NSRID);
            ++summary.Count;
            summary.Amount += row.Item->GetKCJE();
            unfinished = unfinished || Unfinished(*row.Item);
        }
        summary.Persons = int(persons.size());
        summary.State = summary.Count == 0 ? 4 : unfinished ? 3 : 2;
        return 0;
    } catch (const std::exception& e) {
        return Fail(std::string("读取捐赠附表失败：") + e.what());
    }
}

bool TScheduleManager::CanDeclareSchedule(const std::string& sdyf, int returnKind) {
    TDonationScheduleSummary summary;
    if (GetDonationSummary(sdyf, returnKind, summary) != 0) return false;
    if (summary.State == 2 || summary.State == 4) return true;
    Fail("捐赠扣除附表未填写完整，请补充完整后再进行申报。");
    return false;
}

bool TScheduleManager::CheckAndCleanSchedule(const std::string& sdyf, int returnKind) {
    std::lock_guard<std::mutex> g(mu_);
    try {
        error_->Clear();
        IPtr<IDBMechanism> db = Database();
        TakeOldFile(*db);
        const TDonationMonth month = MonthOf(sdyf, returnKind);
        TDonationStore store(*db);
        const std::vector<TStoredDonation> rows = store.ReadMonth(month);
        if (rows.empty()) return true;
        IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
        std::map<std::string, bool> registered;
        TDBTransaction level(db.get());
        if (!level.Began()) throw Exception(db->GetLastError());
        bool removed = false;
        for (const TStoredDonation& row : rows) {
            auto [known, first] = registered.try_emplace(row.NSRID, false);
            if (first) {
                known->second = staff->GetNsrItemByNsrid(row.NSRID) != nullptr;
                if (!known->second) {
                    store.DeletePerson(month, row.NSRID);
                    removed = true;
                }
            }
            if (known->second && TakesNoDonation(returnKind, row.Item->GetSDXM())) {
                store.DeleteDonation(month, row.XH);
                removed = true;
            }
        }
        if (!level.Commit()) throw Exception(db->GetLastError());
        return !removed;
    } catch (const std::exception& e) {
        Fail(std::string("检查捐赠附表失败：") + e.what());
        return false;
    }
}

// ---- business-operation returns -------------------------------------------------------------

namespace {

bool IsScjyKind(int kind) { return kind == 4 || kind == 6; }

std::string SummaryFilter(int32_t agent, int kind, const std::string& nsrid, const std::string& skssqq,
                          const std::string& skssqz) {
    return FormatSQL("KJYWRID=%d AND ZBLX=%d AND NSRID=%q AND SKSSQQ=%q AND SKSSQZ=%q",
                     {agent, kind, nsrid, skssqq, skssqz});
}

// The columns of the business-operation donation table a donation line is
// read from, in the order ScjyDonationOfRow reads them.
constexpr const char* kScjyDonationColumns =
    "SDXM, JZPZH, SZDWMC, SZDWNSRSBH, JZRQ, JZJE, KCBL, KCJE, BZ, MX_SKSSQQ, MX_SKSSQZ";

// A donation line from a row whose kScjyDonationColumns start at first.
IPtr<IARU_ZYKCDJZZCItem> ScjyDonationOfRow(IDBFields& f, int first) {
    auto text = [&](int column) { return f.GetField(first + column)->GetAsString(); };
    IPtr<IARU_ZYKCDJZZCItem> d = NewDonationItem();
    d->SetSDXM(text(0));
    d->SetJZPZH(text(1));
    d->SetSZDWMC(text(2));
    d->SetSZDWNSRSBH(text(3));
    d->SetJZRQ(text(4));
    d->SetJZJE(f.GetField(first + 5)->AsCurrency());
    d->SetKCBL(f.GetField(first + 6)->AsInteger());
    d->SetKCJE(f.GetField(first + 7)->AsCurrency());
    d->SetBZ(text(8));
    d->SetSKSSQQ(text(9));
    d->SetSKSSQZ(text(10));
    return d;
}

}  // namespace

IPtr<IARU_ZYKCDJZZCSummaryItem> TScheduleManager::NewZYKCDJZZCSummaryItem() { return NewDonationSummary(); }

int TScheduleManager::LoadZYKCDJZZCSummaryItem(IPtr<IARU_ZYKCDJZZCSummaryItem>& summary, int kind,
                                               const std::string& nsrid, const std::string& skssqq,
                                               const std::string& skssqz, int) {
    try {
        error_->Clear();
        if (!IsScjyKind(kind)) return Fail(Format("附表类型【%d】不是生产经营的捐赠附表。", {kind}));
        IPtr<INsrItem> person = GetTaxNsrManager()->GetNsrItemByNsrid(nsrid);
        if (!person) return Fail(Format("捐赠附表中的纳税人ID【%s】无对应的人员信息。", {nsrid}));
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        const std::string sql = std::string("SELECT ") + kScjyDonationColumns + " FROM ARU_SCJY_JZKCMXB WHERE " +
                                SummaryFilter(CurrentAgent(), kind, nsrid, skssqq, skssqz) + " ORDER BY XH";
        if (!query->OpenSQL(sql)) {
            LogSQLError(sql, query->GetLastError());
            return Fail("查询捐赠附表失败。");
        }
        IPtr<IARU_ZYKCDJZZCSummaryItem> loaded = NewDonationSummary();
        loaded->SetNsrItem(person.get());
        loaded->SetSKSSQQ(skssqq);
        loaded->SetSKSSQZ(skssqz);
        IPtr<IDBFields> f = query->GetFields();
        for (; !query->Eof(); query->Next()) loaded->GetItems()->Add(ScjyDonationOfRow(*f, 0).get());
        summary = loaded;
        return 0;
    } catch (const std::exception& e) {
        return Fail(std::string("读取捐赠附表失败：") + e.what());
    }
}

int TScheduleManager::SaveZYKCDJZZCSummaryItem(IARU_ZYKCDJZZCSummaryItem* summary, int kind, int) {
    try {
        error_->Clear();
        if (!IsScjyKind(kind)) return Fail(Format("附表类型【%d】不是生产经营的捐赠附表。", {kind}));
        IPtr<INsrItem> person = summary ? summary->GetNsrItem() : nullptr;
        if (!person || person->GetNSRID().empty()) return Fail("捐赠附表中有未指定人员的记录。");
        const int32_t agent = CurrentAgent();
        std::vector<std::string> sql = {"DELETE FROM ARU_SCJY_JZKCMXB WHERE " +
                                        SummaryFilter(agent, kind, person->GetNSRID(), summary->GetSKSSQQ(),
                                                      summary->GetSKSSQZ())};
        IPtr<IARU_ZYKCDJZZCItems> items = summary->GetItems();
        for (int i = 0; items && i < items->GetCount(); ++i) {
            IPtr<IARU_ZYKCDJZZCItem> d = items->GetDonation(i);
            if (!d) continue;
            sql.push_back(FormatSQL(
                "INSERT INTO ARU_SCJY_JZKCMXB (KJYWRID, ZBLX, NSRID, SKSSQQ, SKSSQZ, XH, SDXM, JZPZH, SZDWMC, "
                "SZDWNSRSBH, JZRQ, JZJE, KCBL, KCJE, BZ, MX_SKSSQQ, MX_SKSSQZ) VALUES (%d, %d, %q, %q, %q, %d, %q, "
                "%q, %q, %q, %q, %16.2f, %d, %16.2f, %q, %q, %q)",
                {agent, kind, person->GetNSRID(), summary->GetSKSSQQ(), summary->GetSKSSQZ(), i + 1, d->GetSDXM(),
                 d->GetJZPZH(), d->GetSZDWMC(), d->GetSZDWNSRSBH(), d->GetJZRQ(), d->GetJZJE(), d->GetKCBL(),
                 d->GetKCJE(), d->GetBZ(), d->GetSKSSQQ(), d->GetSKSSQZ()}));
        }
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        // A summary without donations is its one DELETE, whole or not at all
        // by itself (a return's save runs one for every investor).
        if (sql.size() == 1) {
            std::string failure;
            if (DeleteInvestorDonations(db.get(), agent, kind, person->GetNSRID(), summary->GetSKSSQQ(),
                                        summary->GetSKSSQZ(), failure))
                return 0;
            LogSQLError(sql.front(), failure);
            return Fail("保存捐赠附表失败。");
        }
        IPtr<IDBCommand> command = db->NewCommand();
        // One bracket of the main connection: inside the return's save it
        // is a savepoint, undone with it.
        if (!db->BeginTrans()) return Fail("保存捐赠附表失败。");
        for (const std::string& statement : sql)
            if (!command->ExecuteSQL(statement)) {
                LogSQLError(statement, command->GetLastError());
                db->RollbackTrans();
                return Fail("保存捐赠附表失败。");
            }
        if (!db->CommitTrans()) {
            db->RollbackTrans();
            return Fail("保存捐赠附表失败。");
        }
        return 0;
    } catch (const std::exception& e) {
        return Fail(std::string("保存捐赠附表失败：") + e.what());
    }
}

namespace {

// Runs head + "NSRID IN (?, …)" over the NSRIDs in statements of up to
// this many, each size prepared once; each statement's leading parameters
// are the agent, the kind and the period. A statement made by make and run
// by run(statement) for each group of NSRIDs; false when one fails.
constexpr size_t kNsridsPerStatement = 500;

template <class Statement, class Make, class Run>
bool ForNsridGroups(const std::string& head, const std::string& tail, int32_t agent, int kind,
                    const std::string& skssqq, const std::string& skssqz,
                    const std::vector<const std::string*>& nsrids, Make make, Run run) {
    IPtr<Statement> statement;
    size_t prepared = 0;
    for (size_t from = 0; from < nsrids.size(); from += kNsridsPerStatement) {
        const size_t count = std::min(kNsridsPerStatement, nsrids.size() - from);
        if (!statement || count != prepared) {
            statement = make(head + "KJYWRID=? AND ZBLX=? AND SKSSQQ=? AND SKSSQZ=? AND NSRID IN (" +
                             SQLParamMarks(count) + ")" + tail);
            prepared = count;
        }
        IPtr<IDBParamList> p = statement->GetParams();
        p->SetInt(1, agent);
        p->SetInt(2, kind);
        p->SetText(3, skssqq);
        p->SetText(4, skssqz);
        for (size_t i = 0; i < count; ++i) p->SetText(int(i) + 5, *nsrids[from + i]);
        if (!run(*statement)) return false;
    }
    return true;
}

// Money as the schedule has always stored it: the value of its text with
// two decimals (read as the engine reads a literal, whatever the locale).
double StoredMoney(Currency c) {
    const std::string text = c.ToString(2);
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

struct TKeptSummary {
    std::string NSRID, SKSSQQ, SKSSQZ;
    IPtr<IARU_ZYKCDJZZCSummaryItem> Summary;
};

// The donations of the summaries inserted through one prepared statement.
bool InsertDonations(IDBMechanism& db, int32_t agent, int kind, const std::vector<TKeptSummary>& kept,
                     std::string& failure) {
    IPtr<IDBCommand> command = db.NewCommand();
    command->SetSQL(
        "INSERT INTO ARU_SCJY_JZKCMXB (KJYWRID, ZBLX, NSRID, SKSSQQ, SKSSQZ, XH, SDXM, JZPZH, SZDWMC, SZDWNSRSBH, "
        "JZRQ, JZJE, KCBL, KCJE, BZ, MX_SKSSQQ, MX_SKSSQZ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    IPtr<IDBParamList> p = command->GetParams();
    for (const TKeptSummary& k : kept) {
        IPtr<IARU_ZYKCDJZZCItems> items = k.Summary->GetItems();
        for (int i = 0; items && i < items->GetCount(); ++i) {
            IPtr<IARU_ZYKCDJZZCItem> d = items->GetDonation(i);
            if (!d) continue;
            p->SetInt(1, agent);
            p->SetInt(2, kind);
            p->SetText(3, k.NSRID);
            p->SetText(4, k.SKSSQQ);
            p->SetText(5, k.SKSSQZ);
            p->SetInt(6, i + 1);
            p->SetText(7, d->GetSDXM());
            p->SetText(8, d->GetJZPZH());
            p->SetText(9, d->GetSZDWMC());
            p->SetText(10, d->GetSZDWNSRSBH());
            p->SetText(11, d->GetJZRQ());
            p->SetFloat(12, StoredMoney(d->GetJZJE()));
            p->SetInt(13, d->GetKCBL());
            p->SetFloat(14, StoredMoney(d->GetKCJE()));
            p->SetText(15, d->GetBZ());
            p->SetText(16, d->GetSKSSQQ());
            p->SetText(17, d->GetSKSSQZ());
            if (!command->Execute()) {
                failure = command->GetLastError();
                return false;
            }
        }
    }
    return true;
}

}  // namespace

int TScheduleManager::SaveZYKCDJZZCSummaryItems(IARU_ZYKCDJZZCSummaryItems* summaries, int kind, int) {
    try {
        error_->Clear();
        if (!IsScjyKind(kind)) return Fail(Format("附表类型【%d】不是生产经营的捐赠附表。", {kind}));
        if (!summaries) return Fail("参数异常：捐赠附表为空。");
        // Saved one after the other, each summary replaces its person's and
        // period's donations: the last of each key is what stays.
        std::vector<TKeptSummary> all;
        all.reserve(size_t(summaries->GetCount()));
        for (int i = 0; i < summaries->GetCount(); ++i) {
            IPtr<IARU_ZYKCDJZZCSummaryItem> s = summaries->GetSummary(i);
            IPtr<INsrItem> person = s ? s->GetNsrItem() : nullptr;
            std::string nsrid = person ? person->GetNSRID() : std::string();
            if (nsrid.empty()) return Fail("捐赠附表中有未指定人员的记录。");
            all.push_back({std::move(nsrid), s->GetSKSSQQ(), s->GetSKSSQZ(), s});
        }
        // Per period (a return's save has one) the NSRIDs, each at its last
        // summary; the keys view the NSRIDs held in all, which no longer grows.
        struct TPeriodGroup {
            std::string From, To;
            std::unordered_map<std::string_view, size_t> Last;
            std::vector<const std::string*> NSRIDs;
        };
        std::vector<TPeriodGroup> periods;
        for (size_t i = 0; i < all.size(); ++i) {
            auto group = std::find_if(periods.begin(), periods.end(), [&](const TPeriodGroup& g) {
                return g.From == all[i].SKSSQQ && g.To == all[i].SKSSQZ;
            });
            if (group == periods.end()) {
                group = periods.insert(periods.end(), TPeriodGroup{all[i].SKSSQQ, all[i].SKSSQZ, {}, {}});
                group->Last.reserve(all.size());
            }
            group->Last[all[i].NSRID] = i;
        }
        std::vector<bool> isLast(all.size(), false);
        for (TPeriodGroup& g : periods) {
            for (const auto& [nsrid, at] : g.Last) isLast[at] = true;
            g.NSRIDs.reserve(g.Last.size());
            g.Last.clear();
        }
        std::vector<TKeptSummary> kept;
        kept.reserve(all.size());
        for (size_t i = 0; i < all.size(); ++i)
            if (isLast[i]) kept.push_back(std::move(all[i]));
        // kept no longer grows either: the statements bind its NSRIDs.
        for (TPeriodGroup& g : periods)
            for (const TKeptSummary& k : kept)
                if (k.SKSSQQ == g.From && k.SKSSQZ == g.To) g.NSRIDs.push_back(&k.NSRID);
        if (kept.empty()) return 0;
        const int32_t agent = CurrentAgent();
        IPtr<IDBMechanism> db = Database();
        // One bracket of the main connection: inside the return's save it
        // is a savepoint, undone with it.
        if (!db->BeginTrans()) return Fail("保存捐赠附表失败。");
        std::string failure;
        const auto make = [&](const std::string& sql) {
            IPtr<IDBCommand> c = db->NewCommand();
            c->SetSQL(sql);
            return c;
        };
        const auto run = [&](IDBCommand& c) {
            if (c.Execute()) return true;
            failure = c.GetLastError();
            return false;
        };
        bool done = true;
        for (const TPeriodGroup& g : periods)
            if (!(done = ForNsridGroups<IDBCommand>("DELETE FROM ARU_SCJY_JZKCMXB WHERE ", "", agent, kind, g.From,
                                                    g.To, g.NSRIDs, make, run)))
                break;
        if (done) done = InsertDonations(*db, agent, kind, kept, failure);
        if (!done || !db->CommitTrans()) {
            if (!failure.empty()) LogError("[TScheduleManager]保存捐赠附表失败：" + failure);
            db->RollbackTrans();
            return Fail("保存捐赠附表失败。");
        }
        return 0;
    } catch (const std::exception& e) {
        return Fail(std::string("保存捐赠附表失败：") + e.what());
    }
}

int TScheduleManager::LoadZYKCDJZZCSummaryItems(IPtr<IARU_ZYKCDJZZCSummaryItems>& summaries, int kind,
                                                const std::vector<std::string>& nsrids, const std::string& skssqq,
                                                const std::string& skssqz, int) {
    try {
        error_->Clear();
        if (!IsScjyKind(kind)) return Fail(Format("附表类型【%d】不是生产经营的捐赠附表。", {kind}));
        IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
        IPtr<IARU_ZYKCDJZZCSummaryItems> list = NewDonationSummaries();
        // A person listed twice gets its summary twice, as one call each gives.
        std::unordered_map<std::string, std::vector<IPtr<IARU_ZYKCDJZZCSummaryItem>>> byNsrid;
        byNsrid.reserve(nsrids.size());
        for (const std::string& nsrid : nsrids) {
            IPtr<INsrItem> person = staff->GetNsrItemByNsrid(nsrid);
            if (!person) return Fail(Format("捐赠附表中的纳税人ID【%s】无对应的人员信息。", {nsrid}));
            IPtr<IARU_ZYKCDJZZCSummaryItem> summary = NewDonationSummary();
            summary->SetNsrItem(person.get());
            summary->SetSKSSQQ(skssqq);
            summary->SetSKSSQZ(skssqz);
            list->Add(summary.get());
            byNsrid[nsrid].push_back(summary);
        }
        // Each NSRID once in the statements: its rows come in one of them.
        std::vector<const std::string*> distinct;
        distinct.reserve(byNsrid.size());
        std::unordered_set<std::string_view> seen;
        seen.reserve(byNsrid.size());
        for (const std::string& nsrid : nsrids)
            if (seen.insert(nsrid).second) distinct.push_back(&nsrid);
        IPtr<IDBMechanism> db = Database();
        std::string failure;
        const auto make = [&](const std::string& sql) {
            IPtr<IDBQuery> q = db->NewQuery();
            q->SetSQL(sql);
            return q;
        };
        const auto read = [&](IDBQuery& query) {
            if (!query.Open()) {
                failure = query.GetLastError();
                return false;
            }
            IPtr<IDBFields> f = query.GetFields();
            for (; !query.Eof(); query.Next()) {
                const auto found = byNsrid.find(f->GetField(0)->GetAsString());
                if (found == byNsrid.end()) continue;
                for (const IPtr<IARU_ZYKCDJZZCSummaryItem>& summary : found->second)
                    summary->GetItems()->Add(ScjyDonationOfRow(*f, 1).get());
            }
            query.Close();
            return true;
        };
        if (!ForNsridGroups<IDBQuery>(std::string("SELECT NSRID, ") + kScjyDonationColumns + " FROM ARU_SCJY_JZKCMXB WHERE ",
                                      " ORDER BY XH", CurrentAgent(), kind, skssqq, skssqz, distinct, make, read)) {
            LogError("[TScheduleManager]查询捐赠附表失败：" + failure);
            return Fail("查询捐赠附表失败。");
        }
        summaries = list;
        return 0;
    } catch (const std::exception& e) {
        return Fail(std::string("读取捐赠附表失败：") + e.what());
    }
}

bool TScheduleManager::DeleteInvestorDonations(IDBMechanism* db, int32_t agent, int kind, const std::string& nsrid,
                                               const std::string& skssqq, const std::string& skssqz,
                                               std::string& failure) {
    std::lock_guard<std::mutex> g(deleteMu_);
    if (deleteDB_.get() != db || !deleteCommand_) {
        deleteCommand_ = db->NewCommand();
        deleteCommand_->SetSQL("DELETE FROM ARU_SCJY_JZKCMXB WHERE KJYWRID=? AND ZBLX=? AND NSRID=? AND SKSSQQ=? AND "
                               "SKSSQZ=?");
        deleteDB_ = db;
    }
    IPtr<IDBParamList> params = deleteCommand_->GetParams();
    params->SetInt(1, agent);
    params->SetInt(2, kind);
    params->SetText(3, nsrid);
    params->SetText(4, skssqq);
    params->SetText(5, skssqz);
    if (deleteCommand_->Execute()) return true;
    failure = deleteCommand_->GetLastError();
    return false;
}

}  // namespace kvhost
