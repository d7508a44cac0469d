#include "f_StartupRepairs.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DBIntf.h"
#include "f_DKDJCompanyManagerIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"
#include "f_UserConfigIntf.h"
#include "f_VarConstIntf.h"

namespace fs = std::filesystem;

namespace kv::appmain {
namespace {

constexpr int kInstallation = -1;
constexpr const char* kOld6W = "上年各月均有申报且收入不超过6万元";
constexpr const char* kNew6W = "上年各月均有申报且全年收入不超过6万元";

struct TRepairFlag {
    const char* Name;
    const char* Kind;
    const char* Default;
    const char* Description;
};
constexpr TRepairFlag kNsrDataTransfer{"NsrDataTransfer", "Transferred", "0", "人员重构数据迁移"};
constexpr TRepairFlag kRepairRQGS{"RepairRQGSForNSR", "Repaired", "0", "人员日期修复"};
constexpr TRepairFlag kTBPoXX{"TBZxfjkcPoXX", "Repaired", "0", "同步专项附加扣除配偶信息"};
constexpr TRepairFlag kZnjyGX{"RepairZxfjkcZnjyGX", "Repaired", "0", "修改专扣子女教育中的关系字段"};
constexpr TRepairFlag kNsrKHYH{"UpdateNsrKHYH", "Updated", "0", "更新人员开户银行"};
constexpr TRepairFlag kHintJKZB{"HintAndRepairJKZB", "Hinted", "", "修复问题39434"};
constexpr TRepairFlag kTzggIsRead{"UpdateTzggIsRead", "Updated", "0", "更新上云前通知公告已读标志"};
constexpr TRepairFlag k6WBZ{"Repair6WBZ", "Repaired", "0", "6万备注修复"};

bool Done(const TRepairFlag& f) {
    return GetGlobalVars()->GetUserDBConfig()->GetConfigParam(kInstallation, f.Name, f.Default, f.Kind) == "1";
}

bool MarkDone(const TRepairFlag& f) {
    return GetGlobalVars()->GetUserDBConfig()->SetConfigParam(kInstallation, f.Name, "1", f.Kind, f.Description);
}

IPtr<IDBMechanism> DB() { return GetGlobalDBMechanism(); }

std::string F(IDBQuery& q, const char* name) { return q.GetFields()->FieldByName(name)->GetAsString(); }

// A transaction that rolls back unless committed.
class TRepairTransaction {
public:
    explicit TRepairTransaction(IDBMechanism& db) : db_(db), open_(db.BeginTrans()) {}
    ~TRepairTransaction() {
        if (open_) db_.RollbackTrans();
    }
    bool Open() const { return open_; }
    bool Commit() {
        open_ = false;
        return db_.CommitTrans();
    }

private:
    IDBMechanism& db_;
    bool open_;
};

// The progress view of a repair, ended on every path.
class TRepairProgress {
public:
    TRepairProgress(const std::string& text, int max = 100) : view_(GetUIService()->GetProgressView()) {
        if (view_) view_->Start(text, max, "进度");
    }
    ~TRepairProgress() {
        if (view_) view_->Finish();
    }
    // Advances by step; the whole part of what gathered goes to the bar.
    void Advance(double step) {
        gathered_ += step;
        if (gathered_ <= 1 || !view_) return;
        view_->SetPosition(view_->GetPosition() + int(gathered_));
        view_->ProcessMessages();
        gathered_ = 0;
    }
    void SetMax(int max) {
        if (view_) view_->SetMax(max);
    }
    void SetPosition(int position) {
        if (!view_) return;
        view_->SetPosition(position);
        view_->ProcessMessages();
    }

private:
    IPtr<IProgressView> view_;
    double gathered_ = 0;
};

// Runs one repair's body in the common frame: trace, flag check, the body
// (which answers whether its work succeeded), flag and commit, or roll back.
void RunRepair(const TRepairFlag& flag, const std::function<bool(IDBMechanism&)>& body) {
    KV_TRACE(flag.Name);
    try {
        if (Done(flag)) return;
        IPtr<IDBMechanism> db = DB();
        TRepairTransaction tx(*db);
        if (!tx.Open()) {
            LogError(std::string("[") + flag.Name + "]开启事务失败。");
            return;
        }
        if (!body(*db)) return;
        if (!MarkDone(flag)) {
            LogError(std::string("[") + flag.Name + "]写入完成标志失败。");
            return;
        }
        if (!tx.Commit()) LogError(std::string("[") + flag.Name + "]提交事务失败。");
    } catch (const std::exception& e) {
        LogError(std::string("[") + flag.Name + "]" + e.what());
    }
}

bool Exec(IDBMechanism& db, const std::string& sql, const std::string& failText) {
    IPtr<IDBCommand> c = db.NewCommand();
    if (c->ExecuteSQL(sql)) return true;
    LogError(failText + c->GetLastError());
    return false;
}

// The rows of "<table> [WHERE …]"; 0 when they cannot be counted.
int CountRows(IDBMechanism& db, const std::string& from) {
    IPtr<IDBQuery> q = db.NewQuery();
    if (!q->OpenSQL("SELECT COUNT(*) AS N FROM " + from) || q->Eof()) return 0;
    return StrToIntDef(F(*q, "N"), 0);
}

int64_t MsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t).count();
}

// The ID types that migrate: the resident identity card and the supported list.
struct TIdTypes {
    std::string Resident;
    std::set<std::string> Supported;
    TIdTypes() {
        IPtr<IZZLXCodeDict> dict = GetCodeDictService()->GetZZLXCodeDict();
        Resident = dict->GetDM201();
        for (std::string code : SplitString(StringReplace(StringReplace(dict->GetHxscCodeList(), "\r", ","), "\n", ","), ','))
            if (!Trim(code).empty()) Supported.insert(Trim(code));
    }
    bool Migrates(const std::string& zzlx) const { return zzlx == Resident || Supported.count(zzlx) > 0; }
};

// One new column and where its value comes from.
enum class TSource { Same, Old, Date, Fixed };
struct TColumn {
    const char* Name;
    TSource Source;
    const char* From = nullptr;  // the old column for Old and Date
};

const std::vector<TColumn>& MainColumns() {
    using S = TSource;
    static const std::vector<TColumn> c = {
        {"NSRID", S::Same}, {"ZZLX", S::Same}, {"ZZHM", S::Same}, {"NSRSBH", S::Same}, {"GH", S::Same},
        {"XM", S::Same}, {"GJ", S::Same}, {"XB", S::Same}, {"CSNY", S::Date, "CSNY"},
        {"JCJZD_SHENG", S::Old, "LXDZ_SHENG"}, {"JCJZD_SHI", S::Old, "LXDZ_SHI"}, {"JCJZD_QX", S::Old, "LXDZ_QX"},
        {"JCJZD_JD", S::Old, "LXDZ_JD"}, {"JCJZD_XXDZ", S::Old, "LXDZ"}, {"HJSZD_SHENG", S::Same},
        {"HJSZD_SHI", S::Same}, {"HJSZD_QX", S::Same}, {"HJSZD_JD", S::Same}, {"HJSZD_XXDZ", S::Same},
        {"LXDZ_SHENG", S::Old, "NEWLXDZ_SHENG"}, {"LXDZ_SHI", S::Old, "NEWLXDZ_SHI"}, {"LXDZ_QX", S::Old, "NEWLXDZ_QX"},
        {"LXDZ_JD", S::Old, "NEWLXDZ_JD"}, {"LXDZ_XXDZ", S::Old, "NEWLXDZ_XXDZ"}, {"ZRRDJXH", S::Old, "ZZRDJXH"},
        {"ZRRDZDAH", S::Old, "ZZRDZDAH"}, {"RZZT", S::Same}, {"FKXX", S::Same}, {"BDDAH", S::Same}, {"SFCJ", S::Same},
        {"SFGL", S::Same}, {"SFLS", S::Same}, {"CJZH", S::Same}, {"LSZH", S::Same}, {"LXDH", S::Same},
        {"DZYX", S::Same}, {"ZW", S::Same}, {"XL", S::Same}, {"SJLY", S::Same}, {"GRTZE", S::Old, "GRGBZE"},
        {"GRTZBL", S::Same}, {"GXSJ", S::Date, "GXSJ"}, {"KHYH", S::Same}, {"YHZH", S::Same}, {"SFBMD", S::Same},
        {"RZSGRQ", S::Date, "RZSGRQ"}, {"LZRQ", S::Date, "LZRQ"}, {"BZ", S::Old, "NSRBZ"}};
    return c;
}

std::string InsertSQL(const std::string& table, const std::vector<std::pair<std::string, std::string>>& values) {
    std::string cols, vals;
    for (const auto& [c, v] : values) {
        cols += (cols.empty() ? "" : ",") + c;
        vals += (vals.empty() ? "" : ",") + QuotedSQL(v);
    }
    return "INSERT OR REPLACE INTO " + table + " (" + cols + ") VALUES (" + vals + ")";
}

// Migrates one person of agent k; false when a statement failed (logged).
bool MigratePerson(IDBMechanism& db, IDBQuery& row, const std::string& k) {
    const std::string zzlx = F(row, "ZZLX"), nsrid = F(row, "NSRID");
    IPtr<IDBQuery> change = db.NewQuery();
    const std::string changeSQL =
        FormatSQL("SELECT SFGY, NSRZT FROM NSRJCXXBDB WHERE KJYWRID = %q AND NSRID = %q AND BDYF = '999999'", {k, nsrid});
    if (!change->OpenSQL(changeSQL)) {
        LogError("[DoNsrDataTransfer] 查询人员变动表失败 " + changeSQL);
        return false;
    }
    const bool hasChange = !change->Eof();
    const std::string sfgy = hasChange ? F(*change, "SFGY") : "", nsrzt = hasChange ? F(*change, "NSRZT") : "";
    change->Close();
    std::string sbzt = F(row, "SBZT");
    if (sbzt == "1") sbzt = "0";
    std::vector<std::pair<std::string, std::string>> v = {{"KJYWRID", k}};
    for (const TColumn& c : MainColumns()) {
        const std::string value = F(row, c.From ? c.From : c.Name);
        v.emplace_back(c.Name, c.Source == TSource::Date ? NormalizeDateText(value) : value);
    }
    v.insert(v.end(), {{"RZSGLX", sfgy}, {"SBZT", sbzt}, {"NSRZT", nsrzt}});
    const std::string insert = InsertSQL("ARU_NSRJCXXZB", v);
    if (!db.NewCommand()->ExecuteSQL(insert)) {
        LogError("[DoNsrDataTransfer] 迁移纳税人主表数据失败 " + insert);
        return false;
    }
    if (zzlx == "201") return true;
    IPtr<IDBQuery> extra = db.NewQuery();
    const std::string extraSQL = FormatSQL("SELECT * FROM NSRJCXXFB WHERE KJYWRID = %q AND NSRID = %q", {k, nsrid});
    if (!extra->OpenSQL(extraSQL)) {
        LogError("[DoNsrDataTransfer] 查询纳税人附表数据失败 " + extraSQL);
        return false;
    }
    if (extra->Eof()) return true;
    const std::string other = F(*extra, "QTZZLX");
    const std::string fb = InsertSQL("ARU_NSRJCXXFB", {{"KJYWRID", k},
                                                        {"NSRID", nsrid},
                                                        {"WJR_XM", F(*extra, "XMZW")},
                                                        {"WJR_QTZZLX", other},
                                                        {"WJR_QTZZHM", other.empty() ? "" : F(*extra, "QTZZHM")},
                                                        {"WJR_CSGJ", F(*extra, "CSD")},
                                                        {"WJR_SCRJSJ", NormalizeDateText(F(*extra, "SCRJSJ"))},
                                                        {"WJR_YJLJSJ", NormalizeDateText(F(*extra, "YJLJSJ"))},
                                                        {"WJR_SSSY", F(*extra, "SSSY")}});
    if (!db.NewCommand()->ExecuteSQL(fb)) {
        LogError("[DoNsrDataTransfer] 迁移纳税人附表数据失败 " + fb);
        return false;
    }
    return true;
}

// Migrates every person of every agent; false at the first failure.
bool MigrateStaff(IDBMechanism& db, const std::vector<std::string>& agents, TRepairProgress& progress) {
    const TIdTypes types;
    const double companyStep = 100.0 / double(agents.size());
    for (const std::string& k : agents) {
        const auto start = std::chrono::steady_clock::now();
        IPtr<IDBQuery> rows = db.NewQuery();
        if (!rows->OpenSQL(FormatSQL("SELECT * FROM NSRJCXXZB WHERE KJYWRID = %q", {k}))) {
            LogError("[DoNsrDataTransfer]" + rows->GetLastError());
            return false;
        }
        const int count = CountRows(db, FormatSQL("NSRJCXXZB WHERE KJYWRID = %q", {k}));
        LogError("DoNsrDataTransfer 企业" + k + "查询人员信息耗时: " + std::to_string(MsSince(start)));
        const double personStep = count > 0 ? companyStep / count : companyStep;
        for (; !rows->Eof(); rows->Next()) {
            progress.Advance(personStep);
            const std::string zzlx = F(*rows, "ZZLX"), zzhm = F(*rows, "ZZHM");
            if (!types.Migrates(zzlx)) {
                LogError("只迁移目前支持的证件类型 sZZLX = " + zzlx + " sZZHM = " + zzhm);
                continue;
            }
            if (zzlx == types.Resident && Utf8Length(zzhm) == 15) {
                LogError("15位身份证不迁移 sZZHM = " + zzhm);
                continue;
            }
            if (!MigratePerson(db, *rows, k)) return false;
        }
        LogError("DoNsrDataTransfer 企业" + k + "迁移人员信息耗时: " + std::to_string(MsSince(start)) +
                 " 记录数：" + std::to_string(count));
    }
    return true;
}

}  // namespace

std::string NormalizeDateText(const std::string& value) {
    const std::string d = Trim(value).substr(0, 10);
    if (d.size() != 10 || d[4] != '-' || d[7] != '-') return {};
    return d >= "1900-01-01" && d <= "9999-12-31" ? d : std::string();
}

void DoNsrDataTransfer() {
    KV_TRACE("DoNsrDataTransfer");
    try {
        if (Done(kNsrDataTransfer)) {
            RepairRQGSForNSR();
            return;
        }
        TRepairProgress progress("正在进行人员信息迁移");
        IPtr<IDBMechanism> db = DB();
        IPtr<IDBQuery> q = db->NewQuery();
        if (!q->OpenSQL("SELECT DISTINCT KJYWRID FROM NSRJCXXZB")) {
            LogError("[DoNsrDataTransfer]" + q->GetLastError());
            return;
        }
        std::vector<std::string> agents;
        for (; !q->Eof(); q->Next()) agents.push_back(F(*q, "KJYWRID"));
        q->Close();
        TRepairTransaction tx(*db);
        if (!tx.Open()) return;
        if (agents.empty()) {
            LogError("纳税人基础信息表中没有数据，迁移结束");
        } else if (!MigrateStaff(*db, agents, progress)) {
            // All or nothing: the next start migrates again from the start.
            return;
        }
        if (!MarkDone(kNsrDataTransfer) || !MarkDone(kRepairRQGS)) {
            LogError("[DoNsrDataTransfer]写入完成标志失败。");
            return;
        }
        if (!tx.Commit()) LogError("[DoNsrDataTransfer]提交事务失败。");
    } catch (const std::exception& e) {
        LogError(std::string("[DoNsrDataTransfer]") + e.what());
    }
}

void RepairRQGSForNSR() {
    RunRepair(kRepairRQGS, [](IDBMechanism& db) {
        TRepairProgress progress("正在进行人员日期格式修复");
        IPtr<IDBQuery> q = db.NewQuery();
        if (!q->OpenSQL("SELECT KJYWRID, NSRID, CSNY, RZSGRQ, LZRQ FROM NSRJCXXZB")) {
            LogError("[RepairRQGSForNSR]" + q->GetLastError());
            return false;
        }
        if (q->Eof()) {
            LogError("纳税人基础信息表中没有数据，无需修复");
            return true;
        }
        const double step = 100.0 / std::max(1, CountRows(db, "NSRJCXXZB"));
        for (; !q->Eof(); q->Next()) {
            progress.Advance(step);
            const std::string sql = FormatSQL(
                "UPDATE ARU_NSRJCXXZB SET CSNY = %q, RZSGRQ = %q, LZRQ = %q WHERE KJYWRID = %d AND NSRID = %q",
                {NormalizeDateText(F(*q, "CSNY")), NormalizeDateText(F(*q, "RZSGRQ")), NormalizeDateText(F(*q, "LZRQ")),
                 StrToIntDef(F(*q, "KJYWRID"), 0), F(*q, "NSRID")});
            if (!Exec(db, sql, "[RepairRQGSForNSR]")) return false;
        }
        return true;
    });
}

void TBZxfjkcPoXX() {
    RunRepair(kTBPoXX, [](IDBMechanism& db) {
        std::string select;
        for (const char* t : {"ARU_ZXFJKC_ZNJYZB", "ARU_ZXFJKC_ZFDKZCZB", "ARU_ZXFJKC_ZFZJZCZB"}) {
            if (!select.empty()) select += " UNION ";
            select += std::string("SELECT KJYWRID, NSRID, GXSJ, POXM, POZZLX, POZZHM, "
                                  "CASE WHEN POZZLX = 201 THEN '156' ELSE '' END AS GJDQ FROM ") +
                      t + " WHERE BSND = '2019' AND HASPO = 1 AND POZZLX <> 0 AND IFNULL(POZZHM, '') <> '' "
                          "AND INSTR(POZZHM, '*') = 0";
        }
        // SQLite keeps the row of the latest GXSJ of each group with MAX.
        const std::string sql = "SELECT KJYWRID, NSRID, MAX(GXSJ) AS GXSJ, POXM, POZZLX, POZZHM, GJDQ FROM (" + select +
                                ") GROUP BY KJYWRID, NSRID";
        IPtr<IDBQuery> q = db.NewQuery();
        if (!q->OpenSQL(sql)) {
            LogError("[TBZxfjkcPoXX] 同步专项附加扣除配偶信息 " + sql);
            return false;
        }
        const std::string spouse = GetCodeDictService()->GetRelationShipCodeDict()->GetSpouseCode();
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        for (; !q->Eof(); q->Next()) {
            const std::string insert = FormatSQL(
                "INSERT INTO ARU_ZXFJKC_JTCYB (KJYWRID, NSRID, BSND, CYID, CYGX, XM, ZZLX, ZZHM, GJDQ, CSNY, RZZT, CYXH) "
                "VALUES (%d, %q, '2019', %q, %q, %q, %d, %q, %q, '0001-01-01', 0, '')",
                {StrToIntDef(F(*q, "KJYWRID"), 0), F(*q, "NSRID"), funcs->NewGuidText(), spouse, F(*q, "POXM"),
                 StrToIntDef(F(*q, "POZZLX"), 0), F(*q, "POZZHM"), F(*q, "GJDQ")});
            if (!Exec(db, insert, "[TBZxfjkcPoXX] 同步专项附加扣除配偶信息 ")) return false;
        }
        return true;
    });
}

void RepairZxfjkcZnjyGX() {
    RunRepair(kZnjyGX, [](IDBMechanism& db) {
        const std::string c = GetCodeDictService()->GetZZLXCodeDict()->GetDM201();
        return Exec(db,
                    FormatSQL("UPDATE ARU_ZXFJKC_ZNJYMXB SET GX = CASE WHEN SUBSTR(ZNZZHM, 17, 1) IN "
                              "('1','3','5','7','9') THEN 2 ELSE 3 END "
                              "WHERE ZNZZLX = %q AND LENGTH(ZNZZHM) = 18 AND INSTR(ZNZZHM, '*') = 0",
                              {c}),
                    "[RepairZxfjkcZnjyGX]") &&
               Exec(db,
                    FormatSQL("UPDATE ARU_ZXFJKC_ZNJYMXB SET GX = 2 WHERE ZNZZLX <> %q OR "
                              "(LENGTH(ZNZZHM) <> 18 AND INSTR(ZNZZHM, '*') > 0)",
                              {c}),
                    "[RepairZxfjkcZnjyGX]");
    });
}

void UpdateNsrKHYH() {
    RunRepair(kNsrKHYH, [](IDBMechanism& db) {
        return Exec(db, "UPDATE ARU_NSRJCXXZB SET KHYH = '' WHERE KHYH IN ('313', '314', '323', '402')",
                    "[UpdateNsrKHYH]") &&
               Exec(db,
                    "UPDATE ARU_NSRJCXXZB SET KHYH = KHYH || '000000001' "
                    "WHERE KHYH NOT IN ('313', '314', '323', '402') AND IFNULL(KHYH, '') <> ''",
                    "[UpdateNsrKHYH]");
    });
}

void HintAndRepairJKZB() {
    KV_TRACE("HintAndRepairJKZB");
    try {
        if (Done(kHintJKZB)) return;
        const std::string file = IncludeTrailingPathDelimiter(GetGlobalSubAppInfo()->GetMiscPath()) + "HintAndRepairJKZB.txt";
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) return;
        std::vector<std::pair<std::string, std::pair<std::string, std::string>>> lines;  // DJXH -> SBLSH, SBXH
        for (const std::string& raw : SplitString(StringReplace(LoadStringFromFile(file), "\r", ""), '\n')) {
            const std::string line = Trim(raw);
            const size_t a = line.find('='), b = a == std::string::npos ? a : line.find('=', a + 1);
            if (b == std::string::npos) continue;
            lines.push_back({line.substr(0, a), {line.substr(a + 1, b - a - 1), line.substr(b + 1)}});
        }
        if (lines.empty()) {
            LogError("HintAndRepairJKZB解析文件异常。");
            return;
        }
        IPtr<IDBMechanism> db = DB();
        std::vector<std::string> batch;
        IPtr<IKjywrInfos> companies = GetDKDJCompanyManager()->GetCompanies();
        for (int i = 0; companies && i < companies->Count(); ++i) {
            IPtr<IKjywrInfo> agent = companies->GetKjywrInfo(i);
            for (const auto& [djxh, sb] : lines) {
                if (!agent || agent->GetDJXH() != djxh) continue;
                const int id = agent->GetKJYWRID();
                const std::string sql = FormatSQL(
                    "SELECT WYSBH FROM ARU_YKYJ_SBZB WHERE KJYWRID = %d AND SBLSH = %q AND SBXH = %q", {id, sb.first, sb.second});
                IPtr<IDBQuery> q = db->NewQuery();
                if (!q->OpenSQL(sql)) {
                    LogError(Format("HintAndRepairJKZB 执行SQL【%s】异常，原因：%s。", {sql, q->GetLastError()}));
                    return;
                }
                if (q->Eof()) continue;
                batch.push_back(FormatSQL("UPDATE ARU_YKYJ_SBZB SET KKFKBZ = 0, KKFKXX = '' WHERE KJYWRID = %d AND "
                                          "SBLSH = %q AND SBXH = %q",
                                          {id, sb.first, sb.second}));
                batch.push_back(FormatSQL("UPDATE JKZB SET KKFHDM = '' WHERE KJYWRID = %d AND WYSBH = %q",
                                          {id, F(*q, "WYSBH")}));
            }
        }
        TRepairTransaction tx(*db);
        if (!tx.Open()) return;
        if (!batch.empty()) {
            GetUIService()->ShowInfo(
                "由于系统原因，您于2月27号更正申报后，申报表的缴款状态可能存在异常，请通过【税款缴纳】菜单确认是否存在欠税。");
            for (const std::string& sql : batch) {
                IPtr<IDBCommand> c = db->NewCommand();
                if (!c->ExecuteSQL(sql)) {
                    LogError(Format("HintAndRepairJKZB 执行SQL【%s】异常，原因：%s。", {sql, c->GetLastError()}));
                    return;
                }
            }
        }
        if (MarkDone(kHintJKZB)) tx.Commit();
    } catch (const std::exception& e) {
        LogError(std::string("[HintAndRepairJKZB]") + e.what());
    }
}

void UpdateTzggIsRead() {
    RunRepair(kTzggIsRead, [](IDBMechanism& db) {
        const std::string now = FormatDateTime("yyyy-mm-dd hh:nn:ss", Now());
        return Exec(db,
                    FormatSQL("UPDATE MSG_TZGGXXB SET ISREAD = '1' WHERE IFNULL(YXQQ, '') <> '' AND IFNULL(YXQZ, '') <> '' "
                              "AND NOT (YXQQ <= %q AND YXQZ >= %q)",
                              {now, now}),
                    "[UpdateTzggIsRead] 更新上云前通知公告已读标志。");
    });
}

bool RepairTableBZ(const std::string& table, const std::string& caption) {
    try {
        TRepairProgress progress(Format("正在进行【%s】备注内容修复", {caption}));
        IPtr<IDBMechanism> db = DB();
        IPtr<IDBQuery> q = db->NewQuery();
        if (!q->OpenSQL(FormatSQL("SELECT KJYWRID, NSRID, SDYF, SDXM, WYID, BZ FROM %s WHERE SDYF > '202012' AND "
                                  "INSTR(BZ, %q) > 0",
                                  {table, kOld6W}))) {
            LogError("[Repair6WBZ]" + q->GetLastError());
            return false;
        }
        if (q->Eof()) {
            LogError("表中没有需要修复的数据");
            return true;
        }
        TRepairTransaction tx(*db);
        if (!tx.Open()) return false;
        for (int i = 0; !q->Eof(); q->Next(), ++i) {
            progress.SetPosition(i);
            const std::string sql = FormatSQL(
                "UPDATE %s SET BZ = %q WHERE KJYWRID = %d AND NSRID = %q AND SDYF = %q AND SDXM = %q AND WYID = %q",
                {table, StringReplace(F(*q, "BZ"), kOld6W, kNew6W), StrToIntDef(F(*q, "KJYWRID"), 0), F(*q, "NSRID"),
                 F(*q, "SDYF"), F(*q, "SDXM"), F(*q, "WYID")});
            if (!Exec(*db, sql, "[Repair6WBZ]")) return false;
        }
        return tx.Commit();
    } catch (const std::exception& e) {
        LogError(std::string("[Repair6WBZ]") + e.what());
        return false;
    }
}

void Repair6WBZ() {
    KV_TRACE("Repair6WBZ");
    try {
        if (Done(k6WBZ)) return;
        if (RepairTableBZ("ARU_YKYJ_GZXJB", "正常工资薪金表") && RepairTableBZ("ARU_YKYJ_FGZXJB", "劳务报酬表") &&
            !MarkDone(k6WBZ))
            LogError("[Repair6WBZ]写入完成标志失败。");
    } catch (const std::exception& e) {
        LogError(std::string("[Repair6WBZ]") + e.what());
    }
}

void RunStartupRepairs() {
    // The repairs commit once, together: each still keeps its work all or
    // nothing (its transaction a savepoint of this one), and one that is
    // lost to a crash runs again at the next start, as its flag is not set.
    // A commit each paid a sync of the log each, most of a new
    // installation's start.
    IPtr<IDBMechanism> db;
    std::optional<TRepairTransaction> all;
    try {
        db = DB();
        if (db) all.emplace(*db);
    } catch (const std::exception& e) {
        LogError(std::string("[RunStartupRepairs]") + e.what());
    }
    DoNsrDataTransfer();
    TBZxfjkcPoXX();
    RepairZxfjkcZnjyGX();
    UpdateNsrKHYH();
    HintAndRepairJKZB();
    UpdateTzggIsRead();
    Repair6WBZ();
    if (all && all->Open() && !all->Commit()) LogError("[RunStartupRepairs]提交事务失败。");
}

void ClearEnvironment(const std::string& programFolder) {
    if (programFolder.empty()) return;
    try {
        const fs::path folder = fs::path(programFolder) / "CefLib";
        for (std::string name : SplitString("libcef.dll, libcef.lib, libEGL.dll, libGLESv2.dll", ',')) {
            std::error_code ec;
            const fs::path file = folder / Trim(name);
            if (fs::is_regular_file(file, ec)) fs::remove(file, ec);
        }
    } catch (const std::exception& e) {
        LogError(std::string("[ClearEnvironment]") + e.what());
    }
}

}  // namespace kv::appmain
