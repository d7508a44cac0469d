#include "f_NsrDAO.h"

#include <memory>
#include <unordered_map>

#include "f_BaseFuncsIntf.h"
#include "f_NsrCodeText.h"
#include "f_NsrItemImpl.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {
const std::vector<const char*> kIncomeTables = {
    "ARU_FLSD_JMMXB",        "ARU_FLSD_JZMXB",         "ARU_FLSD_MXB",          "ARU_YKYJ_FGZXJB",
    "ARU_YKYJ_GZXJB",        "ARU_YKYJ_JMMXB",         "ARU_YKYJ_SYJKBXMXB",    "ARU_YKYJ_SYYLBXMXB",
    "ARU_YKYJ_QNJMXB",       "ARU_FLSD_GQZRFB",        "ARU_YKYJ_NJLQMXB",      "ARU_YKYJ_JCLDHTYCXBCB",
    "ARU_YKYJ_GRGQJLSRMXB",  "ARU_YKYJ_TQTXMXB",       "ARU_FLSD_XSGZRSDB",     "ARU_FJM_FLDSDB",
    "ARU_FJM_JMMXB",         "ARU_FJM_GQZRFB",         "ARU_FJM_LDSDB",         "ARU_YKYJ_YQFZRSRMXB",
    "ARU_YKYJ_DWDJXZGSFMXB", "ARU_YKYJ_NTBCMXB",       "ARU_YKYJ_SSDYXSYYLJMXB"};
const std::vector<const char*> kDeductionTables = {"ARU_ZXFJKC_ZNJYZB", "ARU_ZXFJKC_ZFZJZCZB", "ARU_ZXFJKC_ZFDKZCZB",
                                                   "ARU_ZXFJKC_DBYLZB", "ARU_ZXFJKC_JXJYZB",   "ARU_ZXFJKC_SYLRZB",
                                                   "ARU_ZXFJKC_YYZHZB"};

std::string NowText() { return FormatDateTime("yyyy-mm-dd hh:nn:ss", Now()); }

std::string DateText(TDateTime d) { return d.Value == kEmptyDate ? std::string() : FormatDateTime("yyyy-mm-dd", d); }

// Column = value pairs of one statement, kept twice: as sent and as logged.
class TStatementValues {
public:
    TStatementValues& Text(const std::string& column, const std::string& v, bool personal = false) {
        return Add(column, QuotedSQL(v), personal ? QuotedSQL(MaskText(v)) : std::string());
    }
    TStatementValues& Int(const std::string& column, int64_t v) { return Add(column, IntToStr(v), {}); }
    TStatementValues& Date(const std::string& column, TDateTime v) { return Text(column, DateText(v)); }
    TStatementValues& Bool(const std::string& column, bool v, IBaseFuncs& f) { return Text(column, f.BoolToText(v)); }
    TStatementValues& Money(const std::string& column, Currency v, int decimals) {
        return Add(column, v.Round(decimals).ToString(decimals), {});
    }

    std::string Insert(const std::string& table, bool masked) const {
        std::string columns, values;
        for (const TPair& p : pairs_) {
            columns += (columns.empty() ? "" : ", ") + p.Column;
            values += (values.empty() ? "" : ", ") + Value(p, masked);
        }
        return "INSERT INTO " + table + "(" + columns + ") VALUES(" + values + ")";
    }
    std::string Update(const std::string& table, const std::string& where, bool masked) const {
        std::string sets;
        for (const TPair& p : pairs_) sets += (sets.empty() ? "" : ", ") + p.Column + " = " + Value(p, masked);
        return "update " + table + " set " + sets + where;
    }

private:
    struct TPair {
        std::string Column, Literal, Masked;
    };
    TStatementValues& Add(const std::string& column, std::string literal, std::string masked) {
        pairs_.push_back({column, std::move(literal), std::move(masked)});
        return *this;
    }
    static const std::string& Value(const TPair& p, bool masked) {
        return masked && !p.Masked.empty() ? p.Masked : p.Literal;
    }
    std::vector<TPair> pairs_;
};


}  // namespace

std::string MaskText(const std::string& text) {
    const std::vector<char32_t> cps = Utf8Decode(text);
    std::string out;
    for (size_t i = 0; i < cps.size(); ++i) out += i + 4 < cps.size() ? std::string("*") : Utf8Encode(cps[i]);
    return out;
}

TNsrDAO::TNsrDAO() : lastError_(NewModuleErrorInfo()) {}

IPtr<IDBMechanism> TNsrDAO::DB() { return GetGlobalDBMechanism(); }

int TNsrDAO::KJYWRID() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
    return agent->GetKJYWRID();
}

void TNsrDAO::Fail(const char* method, const std::exception& e) {
    LogMethodError(method, e);
    lastError_->SetError(1000001, std::string("[") + method + "]" + e.what());
}

void TNsrDAO::RefreshDBObjects() {
    IPtr<IDBMechanism> db = DB();
    query_ = db->NewQuery();
    command_ = db->NewCommand();
    tables_.clear();
    tablesRead_ = false;
}

bool TNsrDAO::HasTable(const std::string& table) {
    if (!tablesRead_) {
        IPtr<IDBQuery> q = DB()->NewQuery();
        if (!q->OpenSQL("SELECT name FROM sqlite_master WHERE type = 'table'")) return true;  // the check itself tells
        for (; !q->Eof(); q->Next()) tables_.insert(UpperCase(q->GetFields()->GetField(0)->GetAsString()));
        q->Close();
        tablesRead_ = true;
    }
    return tables_.count(UpperCase(table)) > 0;
}

bool TNsrDAO::Execute(const std::string& sql, const std::string& masked, const char* method) {
    if (!command_) RefreshDBObjects();
    if (command_->ExecuteSQL(sql)) return true;
    LogError(Format("[%s]执行SQL【%s】异常，原因：%s。", {method, masked, command_->GetLastError()}));
    return false;
}

bool TNsrDAO::CheckExist(INsrItem* item, const std::string& month, const std::vector<const char*>& tables,
                         const char* failText, const char* method) {
    try {
        const int id = KJYWRID();
        IPtr<IDBQuery> q = DB()->NewQuery();
        for (const char* table : tables) {
            // A table the database lacks holds no rows of anyone.
            if (!HasTable(table)) continue;
            std::string sql = FormatSQL("select 1 from %s where kjywrid =%d and nsrid = %q", {table, id, item->GetNSRID()});
            if (!month.empty()) sql += FormatSQL(" and SDYF=%q ", {month});
            if (!q->OpenSQL(sql)) {
                lastError_->SetError(1000002, Format(failText, {item->GetXM()}));
                LogError(Format("[%s]执行SQL【%s】异常，原因：%s。", {method, sql, q->GetLastError()}));
                return true;
            }
            const bool found = !q->Eof();
            q->Close();
            if (found) return true;
        }
        return false;
    } catch (const std::exception& e) {
        Fail(method, e);
        return true;
    }
}

bool TNsrDAO::checkExistMxData(INsrItem* item, const std::string& month) {
    return CheckExist(item, month, kIncomeTables, "查询[%s]是否存在收入信息时失败！", "TNsrDAO.checkExistMxData");
}

bool TNsrDAO::checkExistZXKCData(INsrItem* item, const std::string& month) {
    return CheckExist(item, month, kDeductionTables, "查询[%s]是否存在专项扣除信息时失败！",
                      "TNsrDAO.checkExistZXKCData");
}

bool TNsrDAO::DeleteNsrjcxxzb(INsrItem* item) {
    const std::string sql = FormatSQL(std::string("delete from ") + kNsrMainTable + " where nsrid = %q and kjywrid=%d",
                                      {item->GetNSRID(), KJYWRID()});
    return Execute(sql, sql, "TNsrDAO.DeleteNsrjcxxzb");
}

bool TNsrDAO::DeleteNsrjcxxfb(INsrItem* item) {
    const std::string sql =
        FormatSQL("delete from ARU_NSRJCXXFB where nsrid=%q and kjywrid=%d", {item->GetNSRID(), KJYWRID()});
    return Execute(sql, sql, "TNsrDAO.DeleteNsrjcxxfb");
}

// The main and the foreigners' row of one person change together: each
// write runs in its own (nested) transaction.
namespace {
template <class F>
bool InTransaction(IDBMechanism& db, F&& write) {
    if (!db.BeginTrans()) return false;
    bool ok = false;
    try {
        ok = write();
    } catch (...) {
        db.RollbackTrans();
        throw;
    }
    if (ok && db.CommitTrans()) return true;
    db.RollbackTrans();
    return false;
}
}  // namespace

int TNsrDAO::DeleteNsr(INsrItem* item) {
    try {
        const bool ok = InTransaction(*DB(), [&] { return DeleteNsrjcxxzb(item) && (!item->NeedWJRInfo() || DeleteNsrjcxxfb(item)); });
        if (!ok) return -1;
        item->SetTagValue(kNsrStateKey, kNsrStateDeleted);
        return 0;
    } catch (const std::exception& e) {
        Fail("TNsrDAO.DeleteNsr", e);
        return -1;
    }
}

bool TNsrDAO::InsertNsrjcxxfb(INsrItem* item) {
    const auto sql = [&](bool masked) {
        const std::string other = item->GetWJR_QTZZHM();
        return FormatSQL(
            "INSERT INTO ARU_NSRJCXXFB(KJYWRID, NSRID, WJR_XM,  WJR_QTZZLX, WJR_QTZZHM, WJR_CSGJ, WJR_SCRJSJ, "
            "WJR_YJLJSJ, WJR_SSSY) VALUES(%d, %q, %s,  %q, %q, %q, %q, %q, %q)",
            {KJYWRID(), item->GetNSRID(), QuotedSQL(item->GetWJR_XM()), item->GetWJR_QTZZLX(),
             masked ? MaskText(other) : other, item->GetWJR_CSGJ(), DateText(item->GetWJR_SCRJSJ()),
             DateText(item->GetWJR_YJLJSJ()), item->GetWJR_SSSY()});
    };
    return Execute(sql(false), sql(true), "TNsrDAO.InsertNsrjcxxfb");
}

bool TNsrDAO::InsertNsrjcxxzb(INsrItem* n) {
    IPtr<IBaseFuncs> f = GetBaseFuncs();
    if (n->GetZZLX() == NsrCodes().ResidentCard) {
        n->SetZZHM(UpperCase(n->GetZZHM()));
        n->SetNSRSBH(UpperCase(n->GetNSRSBH()));
    }
    int64_t zzlx = 0;
    if (!TryStrToInt64(n->GetZZLX(), zzlx)) throw EConvertError("'" + n->GetZZLX() + "' is not a valid integer value");
    const std::string now = NowText();
    TStatementValues v;
    v.Int("KJYWRID", KJYWRID()).Text("NSRID", n->GetNSRID()).Int("ZZLX", zzlx).Text("ZZHM", n->GetZZHM(), true);
    v.Text("NSRSBH", n->GetNSRSBH(), true).Text("GH", n->GetGH()).Text("XM", n->GetXM()).Text("GJ", n->GetGJ());
    v.Int("XB", n->GetXB()).Date("CSNY", n->GetCSNY());
    for (const char* g : {"JCJZD", "HJSZD", "LXDZ"})
        for (const char* part : {"_SHENG", "_SHI", "_QX", "_JD", "_XXDZ"}) {
            const std::string col = std::string(g) + part;
            v.Text(col, n->GetPropAsTextByName(col));
        }
    v.Text("LXDH", n->GetLXDH(), true).Text("DZYX", n->GetDZYX()).Int("ZW", StrToIntDef(n->GetZW(), 0));
    v.Text("XL", n->GetXL()).Money("GRTZE", n->GetGRTZE(), 2).Money("GRTZBL", n->GetGRTZBL(), 4).Text("GXSJ", now);
    v.Text("KHYH", n->GetKHYH()).Text("KHYH_SHENG", n->GetKHYH_SHENG()).Text("YHZH", n->GetYHZH(), true);
    v.Bool("SFBMD", n->GetSFBMD(), *f).Int("RZSGLX", n->GetRZSGLX()).Date("RZSGRQ", n->GetRZSGRQ());
    v.Date("LZRQ", n->GetLZRQ()).Text("ZRRDJXH", n->GetZRRDJXH()).Text("ZRRDZDAH", n->GetZRRDZDAH());
    v.Int("SBZT", n->GetSBZT()).Int("RZZT", n->GetRZZT()).Int("NSRZT", n->GetNSRZT()).Text("FKXX", n->GetFKXX());
    v.Text("BDDAH", n->GetBDDAH()).Bool("SFCJ", n->GetSFCJ(), *f).Bool("SFGL", n->GetSFGL(), *f);
    v.Bool("SFLS", n->GetSFLS(), *f).Text("CJZH", n->GetCJZH()).Text("LSZH", n->GetLSZH()).Text("LRSJ", now);
    v.Text("SBRZ", "").Text("BZ", n->GetBZ()).Int("SBFS", n->GetSBFS()).Int("SFKCJCFY", n->GetSFKCJCFY());
    v.Int("YHZH_YZZT", n->GetYHZH_YZZT()).Text("YHZH_YZXX", n->GetYHZH_YZXX()).Text("YHYYWDMC", n->GetYHYYWDMC());
    v.Text("RZNDJYQK", n->GetRZNDJYQK());
    return Execute(v.Insert(kNsrMainTable, false), v.Insert(kNsrMainTable, true), "TNsrDAO.InsertNsrjcxxzb");
}

int TNsrDAO::InsertNsr(INsrItem* item) {
    try {
        const bool ok = InTransaction(*DB(), [&] { return (!item->NeedWJRInfo() || InsertNsrjcxxfb(item)) && InsertNsrjcxxzb(item); });
        return ok ? 0 : -1;
    } catch (const std::exception& e) {
        Fail("TNsrDAO.InsertNsr", e);
        return -1;
    }
}

bool TNsrDAO::UpdateNsrjcxxzb(INsrItem* n) {
    IPtr<IBaseFuncs> f = GetBaseFuncs();
    TStatementValues v;
    v.Text("NSRSBH", n->GetNSRSBH(), true).Text("GH", n->GetGH()).Text("XM", n->GetXM()).Text("LXDH", n->GetLXDH(), true);
    v.Text("LXDZ_XXDZ", n->GetLXDZ_XXDZ()).Text("JCJZD_XXDZ", n->GetJCJZD_XXDZ()).Text("HJSZD_XXDZ", n->GetHJSZD_XXDZ());
    v.Date("RZSGRQ", n->GetRZSGRQ()).Date("LZRQ", n->GetLZRQ()).Text("CJZH", n->GetCJZH()).Text("LSZH", n->GetLSZH());
    v.Date("CSNY", n->GetCSNY()).Text("YHZH", n->GetYHZH(), true).Text("KHYH", n->GetKHYH());
    v.Text("KHYH_SHENG", n->GetKHYH_SHENG());
    for (const char* g : {"JCJZD", "HJSZD", "LXDZ"})
        for (const char* part : {"_SHENG", "_SHI", "_QX", "_JD"}) {
            const std::string col = std::string(g) + part;
            v.Text(col, n->GetPropAsTextByName(col));
        }
    v.Text("ZZLX", n->GetZZLX()).Text("ZZHM", n->GetZZHM(), true).Text("GJ", n->GetGJ()).Int("XB", n->GetXB());
    v.Text("DZYX", n->GetDZYX()).Int("ZW", StrToIntDef(n->GetZW(), 0)).Text("XL", n->GetXL());
    v.Money("GRTZE", n->GetGRTZE(), 2).Money("GRTZBL", n->GetGRTZBL(), 4).Text("GXSJ", NowText());
    v.Bool("SFBMD", n->GetSFBMD(), *f).Int("RZSGLX", n->GetRZSGLX()).Text("ZRRDZDAH", n->GetZRRDZDAH());
    v.Text("ZRRDJXH", n->GetZRRDJXH()).Int("SBZT", n->GetSBZT()).Int("RZZT", n->GetRZZT()).Int("NSRZT", n->GetNSRZT());
    v.Text("FKXX", n->GetFKXX()).Text("BDDAH", n->GetBDDAH()).Bool("SFCJ", n->GetSFCJ(), *f);
    v.Bool("SFGL", n->GetSFGL(), *f).Bool("SFLS", n->GetSFLS(), *f).Text("BZ", n->GetBZ()).Int("SBFS", n->GetSBFS());
    v.Int("SFKCJCFY", n->GetSFKCJCFY()).Int("YHZH_YZZT", n->GetYHZH_YZZT()).Text("YHZH_YZXX", n->GetYHZH_YZXX());
    v.Text("YHYYWDMC", n->GetYHYYWDMC()).Text("RZNDJYQK", n->GetRZNDJYQK());
    const std::string where = FormatSQL(" WHERE KJYWRID = %d and nsrid = %q", {KJYWRID(), n->GetNSRID()});
    const std::string masked = v.Update(kNsrMainTable, where, true);
    LogDebug("[TNsrDAO.UpdateNsrjcxxzb]" + masked);
    return Execute(v.Update(kNsrMainTable, where, false), masked, "TNsrDAO.UpdateNsrjcxxzb");
}

bool TNsrDAO::UpdateNsrjcxxfb(INsrItem* item) {
    const auto sql = [&](bool masked) {
        const std::string other = item->GetWJR_QTZZHM();
        return FormatSQL(
            "UPDATE ARU_NSRJCXXFB SET WJR_XM = %s, WJR_QTZZLX = %q, WJR_QTZZHM = %q, WJR_CSGJ = %q, WJR_SCRJSJ = %q, "
            "WJR_YJLJSJ = %q, WJR_SSSY = %q WHERE KJYWRID = %d and NSRID = %q",
            {QuotedSQL(item->GetWJR_XM()), item->GetWJR_QTZZLX(), masked ? MaskText(other) : other,
             item->GetWJR_CSGJ(), DateText(item->GetWJR_SCRJSJ()), DateText(item->GetWJR_YJLJSJ()),
             item->GetWJR_SSSY(), KJYWRID(), item->GetNSRID()});
    };
    return Execute(sql(false), sql(true), "TNsrDAO.UpdateNsrjcxxfb");
}

int TNsrDAO::UpdateNsr(INsrItem* item) {
    try {
        const bool ok = InTransaction(*DB(), [&] {
            if (!UpdateNsrjcxxzb(item)) return false;
            if (!item->NeedWJRInfo()) return true;
            IPtr<IDBQuery> q = DB()->NewQuery();
            const std::string sql =
                FormatSQL("SELECT * FROM ARU_NSRJCXXFB WHERE NSRID=%q and KJYWRID=%d", {item->GetNSRID(), KJYWRID()});
            if (!q->OpenSQL(sql)) {
                LogError(Format("[TNsrDAO.UpdateNsr]执行SQL【%s】异常，原因：%s。", {sql, q->GetLastError()}));
                return false;
            }
            const bool exists = !q->Eof();
            q->Close();
            return exists ? UpdateNsrjcxxfb(item) : InsertNsrjcxxfb(item);
        });
        if (!ok) return -1;
        item->SetTagValue(kNsrStateKey, kNsrStateModified);
        return 0;
    } catch (const std::exception& e) {
        Fail("TNsrDAO.UpdateNsr", e);
        return -1;
    }
}

// A single page may come in the order of the last change (persons changed
// together by person id, as the primary key gives them); larger tables
// come in stored order, page after page from the last row read (a key,
// not an offset the engine would have to skip again).
int TNsrDAO::GetLoadNsrSQL(int64_t afterRow, bool ordered, int kjywrid, std::string& sql) {
    try {
        sql =
            "SELECT KJYWRID, NSRID, ZZLX, ZZHM, NSRSBH, GH, XM, GJ, XB, CSNY, JCJZD_SHENG, JCJZD_SHI, JCJZD_QX, "
            "JCJZD_JD, JCJZD_XXDZ, HJSZD_SHENG, HJSZD_SHI, HJSZD_QX, HJSZD_JD, HJSZD_XXDZ, LXDZ_SHENG, LXDZ_SHI, "
            "LXDZ_QX, LXDZ_JD, LXDZ_XXDZ, LXDH, DZYX, ZW, XL, SJLY, GRTZE, GRTZBL, GXSJ, KHYH, KHYH_SHENG, YHZH, "
            "SFBMD, RZSGLX, RZSGRQ, LZRQ, ZRRDJXH, ZRRDZDAH, SBZT, RZZT, NSRZT, FKXX, BDDAH, SFCJ, SFGL, SFLS, CJZH, "
            "LSZH, LRSJ, SBRZ, BZ, SBFS, SFKCJCFY, YHZH_YZZT, YHZH_YZXX, YHYYWDMC, RZNDJYQK, rowid AS LOADROW FROM "
            "ARU_NSRJCXXZB ";
        // A page after the last row read walks the table from that row on:
        // "+" keeps the engine off the agent's index, through which every
        // page would read and sort all of the agent's later rows.
        if (ordered)
            sql += FormatSQL("WHERE KJYWRID = %d order by GXSJ DESC, NSRID", {kjywrid});
        else
            sql += FormatSQL("WHERE +KJYWRID = %d AND rowid > %d order by rowid", {kjywrid, afterRow});
        sql += " LIMIT " + IntToStr(kPageRows);
        LogDebug("[TNsrDAO.GetLoadNsrSQL]" + sql);
        return 0;
    } catch (const std::exception& e) {
        Fail("TNsrDAO.GetLoadNsrSQL", e);
        return -1;
    }
}

int TNsrDAO::QueryNsrFromDB(int64_t afterRow, bool ordered, int kjywrid, IPtr<IDBQuery>& query) {
    try {
        std::string sql;
        if (GetLoadNsrSQL(afterRow, ordered, kjywrid, sql) != 0) {
            lastError_->SetErrorMsg("初始化人员信息失败。");
            LogError("[TNsrDAO.QueryNsrFromDB]初始化人员信息失败。");
            return -1;
        }
        if (!query) query = DB()->NewQuery();
        if (!query->OpenSQL(sql)) {
            LogError(Format("[TNsrDAO.QueryNsrFromDB]执行SQL【%s】异常，原因：%s。", {sql, query->GetLastError()}));
            lastError_->SetError(1000002, kDBOperationFailed);
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        Fail("TNsrDAO.QueryNsrFromDB", e);
        return -1;
    }
}

int TNsrDAO::CountNsrFromDB(IPtr<IDBQuery>& query, int kjywrid) {
    try {
        if (!query) query = DB()->NewQuery();
        const std::string sql = "SELECT COUNT(*) FROM ARU_NSRJCXXZB WHERE kjywrid=" + IntToStr(kjywrid);
        if (!query->OpenSQL(sql)) {
            LogError(Format("[TNsrDAO.CountNsrFromDB]执行SQL【%s】异常，原因：%s。", {sql, query->GetLastError()}));
            lastError_->SetError(1000002, kDBOperationFailed);
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        Fail("TNsrDAO.CountNsrFromDB", e);
        return -1;
    }
}

bool TNsrDAO::findNsridByMobilePhone(int kjywrid, const std::string& phone, int limit, IPtr<IStringList>& list) {
    try {
        IPtr<IDBQuery> q = GetGlobalDBQuery();
        const std::string sql = "SELECT nsrid FROM ARU_NSRJCXXZB WHERE kjywrid=" + IntToStr(kjywrid) +
                                " and nsrzt = 0 and lxdh = " + QuotedSQL(phone) + " order by nsrid limit " + IntToStr(limit);
        if (!q->OpenSQL(sql)) {
            lastError_->SetError(1000002, kDBOperationFailed);
            return false;
        }
        if (!list) list = GetListService()->NewStringList();
        list->Clear();
        for (; !q->Eof(); q->Next()) list->Add(q->GetFields()->FieldByName("nsrid")->GetAsString());
        q->Close();
        return true;
    } catch (const std::exception& e) {
        Fail("TNsrDAO.findNsridByMobilePhone", e);
        return false;
    }
}

bool TNsrDAO::DeleteDuplicateNsrItem(INsrItem* duplicate, INsrItem* kept) {
    IPtr<IDBMechanism> db;
    bool began = false;
    try {
        db = DB();
        std::vector<std::string> tables;
        IPtr<IDBQuery> q = db->NewQuery();
        if (!q->OpenSQL("SELECT name FROM sqlite_master WHERE type = 'table'")) {
            lastError_->SetError(1000002, kDBOperationFailed);
            LogError("[TNsrDAO.DeleteDuplicateNsrItem] 执行数据库操作失败，请联系主管税务机关。");
            return false;
        }
        for (; !q->Eof(); q->Next()) tables.push_back(q->GetFields()->GetField(0)->GetAsString());
        q->Close();
        IPtr<IDBCommand> cmd = db->NewCommand();
        began = db->BeginTrans();
        const int id = KJYWRID();
        static const std::set<std::string> staffTables = {"ARU_NSRJCXXZB", "ARU_NSRJCXXFB", "NSRJCXXZB",
                                                          "NSRJCXXFB",     "NSRJCXXBDB",    "NSRJCXXSBB"};
        for (const std::string& table : tables) {
            if (!db->FieldExists(table, "NSRID") || !db->FieldExists(table, "KJYWRID")) continue;
            const std::string upper = UpperCase(table);
            const std::string sql =
                upper.find("ARU_ZXFJKC_") != std::string::npos || staffTables.count(upper)
                    ? FormatSQL(" DELETE FROM %s WHERE NSRID=%q AND KJYWRID=%d  ",
                                {QuotedSQLName(table), duplicate->GetNSRID(), id})
                    : FormatSQL(" UPDATE %s SET NSRID=%q WHERE NSRID=%q AND KJYWRID=%d ",
                                {QuotedSQLName(table), kept->GetNSRID(), duplicate->GetNSRID(), id});
            if (!cmd->ExecuteSQL(sql)) {
                lastError_->SetError(1000002, kDBOperationFailed);
                LogError("[TNsrDAO.DeleteDuplicateNsrItem] LCmd.SQL = " + sql);
                if (began) db->RollbackTrans();
                return false;
            }
        }
        if (began && !db->CommitTrans()) {
            db->RollbackTrans();
            lastError_->SetError(1000002, kDBOperationFailed);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        Fail("TNsrDAO.DeleteDuplicateNsrItem", e);
        if (began) db->RollbackTrans();
        return false;
    }
}

namespace {
std::unique_ptr<TNsrDAO> g_dao;
}

TNsrDAO& GetNsrDAO() {
    if (!g_dao) g_dao = std::make_unique<TNsrDAO>();
    return *g_dao;
}

void FreeNsrDAO() { g_dao.reset(); }

}  // namespace kv
