#include "DonationFileMigration.h"

#include <sys/stat.h>

#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

#include "DonationRecords.h"
#include "DonationStore.h"
#include "f_BusinessIntf.h"
#include "f_JsonLimit.h"
#include "f_PlatformManagerIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kvhost {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace kv;

// The schedule of one agent's return kind, month and person as the file
// kept it.
struct TFileEntry {
    TDonationMonth Month;
    std::string NSRID;
    std::vector<IPtr<IARU_ZYKCDJZZCItem>> Donations;
};

// What makes the file unreadable; never a value of it, which may be a
// person's certificate number.
struct TDamage {
    std::string Reason;
};

const json& Member(const json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) throw TDamage{Format("%s缺失", {key})};
    return object[key];
}

std::string Text(const json& object, const char* key, bool required = true) {
    if (!required && (!object.is_object() || !object.contains(key))) return {};
    const json& v = Member(object, key);
    if (!v.is_string()) throw TDamage{Format("%s不是文本", {key})};
    return v.get<std::string>();
}

int Integer(const json& object, const char* key) {
    const json& v = Member(object, key);
    if (!v.is_number_integer()) throw TDamage{Format("%s不是整数", {key})};
    return v.get<int>();
}

Currency Money(const json& object, const char* key) {
    Currency c;
    if (!Currency::TryParse(Text(object, key), c)) throw TDamage{Format("%s不是有效的金额", {key})};
    return c;
}

IPtr<IARU_ZYKCDJZZCItem> DonationOf(const json& j) {
    IPtr<IARU_ZYKCDJZZCItem> d = NewDonationItem();
    d->SetSDXM(Text(j, "sdxm"));
    d->SetJZPZH(Text(j, "jzpzh"));
    d->SetSZDWMC(Text(j, "szdwmc"));
    d->SetSZDWNSRSBH(Text(j, "szdwnsrsbh"));
    d->SetJZRQ(Text(j, "jzrq"));
    d->SetJZJE(Money(j, "jzje"));
    d->SetKCBL(Integer(j, "kcbl"));
    d->SetKCJE(Money(j, "kcje"));
    d->SetBZ(Text(j, "bz"));
    d->SetSKSSQQ(Text(j, "skssqq", false));
    d->SetSKSSQZ(Text(j, "skssqz", false));
    d->SetFJXX(Text(j, "fjxx", false));
    return d;
}

TFileEntry EntryOf(const json& e) {
    TFileEntry entry;
    entry.Month.Agent = Integer(e, "kjywrid");
    // Entries of the comprehensive income's return carry no kind.
    entry.Month.Kind = e.is_object() && e.contains("kind") ? Integer(e, "kind") : kComprehensiveDonations;
    entry.Month.Month = Text(e, "ssq");
    if (!IsPeriod(entry.Month.Month)) throw TDamage{"ssq不是有效的月份"};
    entry.NSRID = Text(e, "nsrid");
    if (entry.NSRID.empty()) throw TDamage{"nsrid为空"};
    const json& donations = Member(e, "donations");
    if (!donations.is_array()) throw TDamage{"donations不是列表"};
    for (size_t i = 0; i < donations.size(); ++i) {
        try {
            entry.Donations.push_back(DonationOf(donations[i]));
        } catch (const TDamage& d) {
            throw TDamage{Format("第%d条捐赠的%s", {int(i + 1), d.Reason})};
        }
    }
    return entry;
}

// Every entry of the file, or the reason it cannot be read whole.
bool ReadEntries(const fs::path& file, std::vector<TFileEntry>& entries, std::string& reason) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        reason = "文件无法读取";
        return false;
    }
    const json store = ParseJsonLimited(text.str());
    if (store.is_discarded()) {
        reason = "内容不是完整的JSON";
        return false;
    }
    try {
        const json& schedules = Member(store, "schedules");
        if (!schedules.is_array()) throw TDamage{"schedules不是列表"};
        for (size_t i = 0; i < schedules.size(); ++i) {
            try {
                entries.push_back(EntryOf(schedules[i]));
            } catch (const TDamage& d) {
                throw TDamage{Format("第%d条附表记录：%s", {int(i + 1), d.Reason})};
            }
        }
        return true;
    } catch (const TDamage& d) {
        reason = d.Reason;
        return false;
    }
}

fs::path PartFile(const fs::path& file) { return file.string() + ".part"; }

// Beside the file, under a name no earlier damaged file took.
fs::path SetAside(const fs::path& file) {
    for (int n = 1;; ++n) {
        const fs::path aside = file.string() + ".damaged" + (n == 1 ? std::string() : "." + std::to_string(n));
        std::error_code ec;
        if (fs::exists(aside, ec)) continue;
        fs::rename(file, aside);
        ::chmod(aside.c_str(), S_IRUSR | S_IWUSR);
        return aside;
    }
}

void RemoveOldFiles(const fs::path& file) {
    std::error_code ec;
    if (!fs::remove(file, ec) && ec)
        LogError(Format("[TScheduleManager]捐赠附表文件【%s】已导入数据库，但无法删除：%s", {file.string(), ec.message()}));
    fs::remove(PartFile(file), ec);
    // The folder goes when nothing else is left in it.
    fs::remove(file.parent_path(), ec);
}

// Files moved inside a transaction not yet committed: moved again, they
// would undo what the transaction changed since.
std::mutex g_pendingLock;
std::set<std::string> g_pending;

bool IsPending(const fs::path& file) {
    std::lock_guard<std::mutex> g(g_pendingLock);
    return g_pending.count(file.string()) > 0;
}

void SetPending(const fs::path& file, bool pending) {
    std::lock_guard<std::mutex> g(g_pendingLock);
    if (pending) g_pending.insert(file.string());
    else g_pending.erase(file.string());
}

// Removes the file once the transaction its rows went into has committed;
// dropped with a rollback, it leaves the file for the next attempt.
class TRemoveWhenCommitted : public TInterfacedObject, public virtual IDBCommitHook {
public:
    explicit TRemoveWhenCommitted(fs::path file) : file_(std::move(file)) {}
    ~TRemoveWhenCommitted() override { SetPending(file_, false); }
    KV_INTERFACES(TInterfacedObject, IDBCommitHook)
    void AfterCommit() override { RemoveOldFiles(file_); }

private:
    fs::path file_;
};

void Write(IDBMechanism& db, const std::vector<TFileEntry>& entries) {
    TDBTransaction level(&db);
    if (!level.Began()) throw Exception("无法开始数据库事务：" + db.GetLastError());
    TDonationStore store(db);
    for (const TFileEntry& e : entries) store.ReplacePerson(e.Month, e.NSRID, e.Donations);
    if (!level.Commit()) throw Exception("无法提交数据库事务：" + db.GetLastError());
}

int DonationCount(const std::vector<TFileEntry>& entries) {
    int n = 0;
    for (const TFileEntry& e : entries) n += int(e.Donations.size());
    return n;
}

}  // namespace

fs::path DonationFile() {
    IPtr<IPlatformManager> platform = GetPlatformManager();
    const std::string folder = platform->GetAppUserDataPath(platform->GetCurAppCode());
    if (folder.empty()) throw Exception("没有当前应用的用户数据目录。");
    return fs::path(folder) / "Schedules" / "JZKC.json";
}

TDonationFileOutcome MoveDonationFile(IDBMechanism& db, const fs::path& file) {
    TDonationFileOutcome outcome;
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        // A write the old version never finished was never the schedule.
        fs::remove(PartFile(file), ec);
        return outcome;
    }
    outcome.Found = true;
    if (IsPending(file)) {
        outcome.Moved = true;
        return outcome;
    }
    std::vector<TFileEntry> entries;
    std::string reason;
    if (!ReadEntries(file, entries, reason)) {
        try {
            outcome.KeptAs = SetAside(file).string();
        } catch (const std::exception& e) {
            outcome.Failed = true;
            outcome.Message = Format("捐赠附表文件【%s】已损坏（%s），且无法另存：%s", {file.string(), reason, e.what()});
            LogError("[TScheduleManager]" + outcome.Message);
            return outcome;
        }
        fs::remove(PartFile(file), ec);
        outcome.Message = Format("捐赠附表文件【%s】已损坏（%s），其中的捐赠记录没有导入。原文件已另存为【%s】，"
                                 "请核对后重新录入这些捐赠。",
                                 {file.string(), reason, outcome.KeptAs});
        LogError("[TScheduleManager]" + outcome.Message);
        return outcome;
    }
    try {
        Write(db, entries);
    } catch (const std::exception& e) {
        outcome.Failed = true;
        outcome.Message = Format("捐赠附表文件【%s】未能导入数据库：%s 文件保留，下次启动时再导入。", {file.string(), e.what()});
        LogError("[TScheduleManager]" + outcome.Message);
        return outcome;
    }
    outcome.Moved = true;
    outcome.Message = Format("捐赠附表文件已导入数据库：%d 人次，%d 条捐赠。", {int(entries.size()), DonationCount(entries)});
    if (db.TransLevel() == 0) {
        RemoveOldFiles(file);
        return outcome;
    }
    SetPending(file, true);
    IPtr<IDBCommitHook> hook = New<TRemoveWhenCommitted>(file);
    if (!db.AddCommitHook(hook.get())) RemoveOldFiles(file);
    return outcome;
}

TDonationFileOutcome MoveDonationFileIntoDatabase() {
    TDonationFileOutcome outcome;
    try {
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        if (!db) throw Exception("数据库未连接。");
        outcome = MoveDonationFile(*db, DonationFile());
    } catch (const std::exception& e) {
        outcome.Failed = true;
        outcome.Message = std::string("捐赠附表文件未能导入数据库：") + e.what();
        LogError("[TScheduleManager]" + outcome.Message);
    }
    if (outcome.Failed || !outcome.KeptAs.empty())
        if (IPtr<IUIService> ui = GetUIService()) ui->ShowWarning(outcome.Message);
    return outcome;
}

}  // namespace kvhost
