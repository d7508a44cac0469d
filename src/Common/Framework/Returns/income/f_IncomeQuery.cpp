#include "f_IncomeQuery.h"

#include <string_view>

#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

// The stored order of a load statement, its last words.
constexpr const char* kLoadOrder = " order by t.rowid asc";
// The words a load statement starts with, and those that join the staff.
constexpr const char* kLoadHead = "SELECT t.* FROM ";
constexpr const char* kStaffJoin = " t LEFT JOIN ARU_NSRJCXXZB n ON ";

bool EndsWith(const std::string& text, std::string_view tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A load statement's table, "" for another statement.
std::string LoadTable(const std::string& sql) {
    const std::string_view head(kLoadHead);
    if (sql.compare(0, head.size(), head) != 0 || !EndsWith(sql, kLoadOrder)) return {};
    const size_t end = sql.find(' ', head.size());
    if (end == std::string::npos || sql.compare(end, 3, " t ") != 0) return {};
    return sql.substr(head.size(), end - head.size());
}

// A LIKE pattern finding the text anywhere; its own wildcards are taken
// literally.
std::string ContainsPattern(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return QuotedSQL("%" + escaped + "%") + " ESCAPE '\\'";
}

std::string Match(const char* column, const std::string& value, bool precise) {
    return precise ? Format("%s=%s", {column, QuotedSQL(value)})
                   : Format("%s LIKE %s", {column, ContainsPattern(value)});
}

// The name or number criterion that also finds a pseudo person's rows.
std::string OrPseudoPerson(const char* column, const std::string& value, bool precise, const std::string& nsrid) {
    return Format(" AND ((%s) OR (t.NSRID=%s))", {Match(column, value, precise), QuotedSQL(nsrid)});
}

}  // namespace

std::string StaffWhereSQL(IQueryCondition& c, bool& joinNsr) {
    IPtr<IZZLXCodeDict> zzlx = GetCodeDictService()->GetZZLXCodeDict();
    if (!zzlx) throw Exception("创建证件类型代码字典失败！");
    const bool precise = c.GetPreciseQuery();
    const std::string first = zzlx->GetSSGSGDZKey(), second = zzlx->GetNCXYSKey(), pseudoType = zzlx->GetDM50();
    std::string where;
    auto add = [&](const std::string& clause) {
        where += clause;
        joinNsr = true;
    };
    if (!c.GetGH().empty()) add(" AND " + Match("n.GH", c.GetGH(), precise));
    if (const std::string xm = c.GetXM(); !xm.empty()) {
        if (zzlx->GetSSGSGDZMC().find(xm) != std::string::npos) add(OrPseudoPerson("n.XM", xm, precise, first));
        else if (zzlx->GetNCXYSMC().find(xm) != std::string::npos) add(OrPseudoPerson("n.XM", xm, precise, second));
        else add(" AND " + Match("n.XM", xm, precise));
    }
    if (const std::string type = c.GetZZLX(); !type.empty()) {
        if (SameText(type, pseudoType))
            add(Format(" AND ((n.ZZLX=%s) OR (t.NSRID=%s) OR (t.NSRID=%s))",
                       {QuotedSQL(type), QuotedSQL(first), QuotedSQL(second)}));
        else
            add(" AND n.ZZLX=" + QuotedSQL(type));
    }
    if (const std::string zzhm = c.GetZZHM(); !zzhm.empty()) {
        if (zzhm == zzlx->GetSSGSGDZJHM()) add(OrPseudoPerson("n.ZZHM", zzhm, precise, first));
        else if (zzhm == zzlx->GetNCXYSZJHM()) add(OrPseudoPerson("n.ZZHM", zzhm, precise, second));
        else add(" AND " + Match("n.ZZHM", zzhm, precise));
    }
    if (c.GetSFCJLSGL() == 1) add(" AND (n.SFCJ=1 OR n.SFGL=1 OR n.SFLS=1) ");
    else if (c.GetSFCJLSGL() == 0) add(" AND n.SFCJ=0 AND n.SFGL=0 AND n.SFLS=0 ");
    if (c.GetSFWJR() == 1) add(Format(" AND n.ZZLX in (%s) ", {zzlx->GetOtherZZLXCodeSQL(",", "'")}));
    else if (c.GetSFWJR() == 0)
        add(Format(" AND ((n.ZZLX in (%s)) or (t.NSRID like %s))",
                   {zzlx->GetJMSFZCodeSQL(",", "'"), QuotedSQL(pseudoType + "\\_%") + " ESCAPE '\\'"}));
    if (!c.GetGJ().empty()) add(" AND n.GJ=" + QuotedSQL(c.GetGJ()));
    return where;
}

std::string RecordWhereSQL(const TIncomeCriteria& c) {
    std::string where;
    if (!c.NSRID.empty()) where += " AND t.NSRID=" + QuotedSQL(c.NSRID);
    // One month as an equality: the month index then gives the rows in
    // stored order, so the load needs no sort of the whole month.
    if (!c.SDYF_Q.empty() && c.SDYF_Q == c.SDYF_Z) {
        where += " AND t.SDYF=" + QuotedSQL(c.SDYF_Q) + " ";
    } else {
        if (!c.SDYF_Q.empty()) where += " AND t.SDYF>=" + QuotedSQL(c.SDYF_Q) + " ";
        if (!c.SDYF_Z.empty()) where += " AND t.SDYF<=" + QuotedSQL(c.SDYF_Z) + " ";
    }
    if (c.QSRQ.Value != kEmptyDate) where += " AND t.QSRQ>=" + QuotedSQL(IsoDate(c.QSRQ)) + " ";
    if (c.ZZRQ.Value != kEmptyDate) where += " AND t.ZZRQ<=" + QuotedSQL(IsoDate(c.ZZRQ)) + " ";
    return where;
}

std::string IncomeLoadSQL(const std::string& table, int32_t agent, const std::string& where, bool joinNsr) {
    std::string sql = joinNsr ? FormatSQL("SELECT %s FROM %s t LEFT JOIN ARU_NSRJCXXZB n ON t.KJYWRID=n.KJYWRID and "
                                          "t.NSRID=n.NSRID WHERE t.KJYWRID=%d %s",
                                          {"t.*", table, agent, where})
                              : FormatSQL("SELECT %s FROM %s t  WHERE t.KJYWRID=%d %s", {"t.*", table, agent, where});
    sql += kLoadOrder;
    LogDebugFmt("查询SQL:%s", {sql});
    return sql;
}

std::string IncomeCountSQL(const std::string& sql) {
    const std::string_view order(kLoadOrder);
    const bool ordered = sql.size() >= order.size() && sql.compare(sql.size() - order.size(), order.size(), order) == 0;
    return "SELECT COUNT(*) FROM (" + (ordered ? sql.substr(0, sql.size() - order.size()) : sql) + ")";
}

std::string IncomeRowOrderSQL(const std::string& sql) {
    constexpr std::string_view head = "SELECT t.* FROM ", alias = " t  WHERE ", order = kLoadOrder;
    if (sql.size() < head.size() + order.size() || sql.compare(0, head.size(), head) != 0 ||
        sql.compare(sql.size() - order.size(), order.size(), order) != 0)
        return sql;
    const size_t at = sql.find(alias, head.size());
    if (at == std::string::npos || sql.find(' ', head.size()) != at) return sql;
    const std::string table = sql.substr(head.size(), at - head.size());
    const std::string rows = sql.substr(head.size() + table.size() + alias.size(),
                                        sql.size() - order.size() - (head.size() + table.size() + alias.size()));
    return "SELECT t.* FROM " + table + " t WHERE t.rowid IN (SELECT t.rowid FROM " + table + " t  WHERE " + rows +
           ")" + std::string(order);
}

bool IncomeJoinsStaff(const std::string& sql) {
    const std::string table = LoadTable(sql);
    return !table.empty() && sql.compare(std::string_view(kLoadHead).size() + table.size(),
                                         std::string_view(kStaffJoin).size(), kStaffJoin) == 0;
}

std::string IncomeRowIdSQL(const std::string& sql) {
    if (LoadTable(sql).empty()) return {};
    const std::string_view head(kLoadHead), order(kLoadOrder);
    return "SELECT t.rowid FROM " + sql.substr(head.size(), sql.size() - head.size() - order.size());
}

std::string IncomeRowsByIdSQL(const std::string& sql, const std::vector<int64_t>& ids) {
    const std::string table = LoadTable(sql);
    if (table.empty()) return {};
    std::string list;
    list.reserve(ids.size() * 8);
    for (const int64_t id : ids) list += (list.empty() ? "" : ",") + std::to_string(id);
    return std::string(kLoadHead) + table + " t WHERE t.rowid IN (" + list + ")" + kLoadOrder;
}

std::string SDXMFilterSQL(const std::vector<std::string>& items) {
    if (items.size() == 1) return " AND SDXM = " + QuotedSQL(items.front());
    std::string list;
    for (const std::string& item : items) list += (list.empty() ? "" : ",") + QuotedSQL(item);
    return " AND SDXM IN (" + list + ")";
}

// ===== In memory =============================================================================

namespace {

int AgeOf(TDateTime birth) {
    if (birth.Value <= kEmptyDate) return 0;
    int by, bm, bd, ny, nm, nd;
    DecodeDate(birth, by, bm, bd);
    DecodeDate(Now(), ny, nm, nd);
    return ny - by - ((nm < bm || (nm == bm && nd < bd)) ? 1 : 0);
}

}  // namespace

bool PersonMatches(IQueryCondition& c, INsrItem* nsr, const TForeignTest& isForeign) {
    if (c.GetNSRZT() != -1 && (!nsr || nsr->GetNSRZT() != c.GetNSRZT())) return false;
    if (c.GetXB() != -1 && (!nsr || nsr->GetXB() != c.GetXB())) return false;
    if (c.GetSFGY() != -1 && (!nsr || nsr->GetRZSGLX() != c.GetSFGY())) return false;
    if (c.GetSFCJLSGL() != 255) {
        const bool flagged = nsr && (nsr->GetSFCJ() || nsr->GetSFGL() || nsr->GetSFLS());
        if (flagged != (c.GetSFCJLSGL() == 1)) return false;
    }
    if (c.GetSFWJR() != 255 && (nsr && isForeign(*nsr)) != (c.GetSFWJR() == 1)) return false;
    if (nsr) {
        const int age = AgeOf(nsr->GetCSNY());
        if (age < c.GetAGE_Q() || age > c.GetAGE_Z()) return false;
    }
    return true;
}

// ===== Persons ===============================================================================

void FillStaffCondition(INsrQueryCondition& c, const std::string& params, bool monthBeforeKJYF) {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    auto has = [&](const char* key) { return funcs->HasParam(params, key); };
    auto value = [&](const char* key) { return funcs->GetParamValue(params, key); };
    c.SetPreciseQuery(value("QUERYMATCH") == "PRECISE");
    if (has("ADVANCE")) c.SetHasAdvOption(value("ADVANCE") == "TRUE");
    LogDebugFmt("纳税人过滤条件:%s", {params});
    auto text = [&](const char* key, auto set) {
        if (const std::string v = value(key); !v.empty()) set(v);
    };
    text("GH", [&](const std::string& v) { c.SetGH(v); });
    text("XM", [&](const std::string& v) { c.SetXM(v); });
    text("ZZLX", [&](const std::string& v) { c.SetZZLX(v); });
    text("ZZHM", [&](const std::string& v) { c.SetZZHM(v); });
    text("GJ", [&](const std::string& v) { c.SetGJ(v); });
    c.SetNSRZT(has("NSRZT") ? StrToIntDef(value("NSRZT"), 0) : (monthBeforeKJYF ? -1 : 0));
    if (has("SFGY")) c.SetSFGY(StrToIntDef(value("SFGY"), -1));
    auto flag = [&](const char* key) { return uint8_t(StrToIntDef(value(key), 255)); };
    if (has("SFGDTZZ")) c.SetSFGDTZZ(flag("SFGDTZZ"));
    if (has("SFCJLSGL")) c.SetSFCJLSGL(flag("SFCJLSGL"));
    if (has("SFWJR")) c.SetSFWJR(flag("SFWJR"));
}

const TNsrOption* FindNsrOption(int option) {
    static const TNsrOption kOptions[] = {{0, "]纳税人无记录数据", ""},
                                          {1, "]纳税人无收入数据", "GROUP BY NSRID HAVING SUM(SRE)=0"},
                                          {2, "]纳税人有收入数据", "GROUP BY NSRID HAVING SUM(SRE)<>0"},
                                          {5, "]纳税人非正常数据", "GROUP BY NSRID"}};
    for (const TNsrOption& o : kOptions)
        if (o.Option == option) return &o;
    return nullptr;
}

bool IncomeNsrIdsOfMonth(const std::string& table, int32_t agent, const std::string& month,
                         const std::string& sdxmFilter, const std::string& tail, IProgressView& progress,
                         std::unordered_set<std::string>& ids, std::string& failure) {
    const std::string sql =
        FormatSQL("SELECT NSRID FROM %s WHERE KJYWRID=%d AND SDYF=%q %s %s", {table, agent, month, sdxmFilter, tail});
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        failure = query->GetLastError();
        LogSQLError(sql, failure, "IncomeNsrIdsOfMonth");
        return false;
    }
    std::vector<std::string> rows;
    for (IPtr<IDBValue> nsrid = query->GetFields()->GetField(0); !query->Eof(); query->Next())
        rows.push_back(nsrid->GetAsString());
    query->Close();
    progress.SetMax(int(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i % 100 == 0) {
            progress.SetPosition(int(i));
            progress.SetText(Format("正在校验[%s]所得月份的明细数据[%d/%d]，请稍等", {month, int(i + 1), int(rows.size())}));
            progress.ProcessMessages();
        }
        ids.insert(UpperCase(rows[i]));
    }
    return true;
}

std::unordered_set<std::string> NsrIdSet(const std::vector<std::string>& ids) {
    std::unordered_set<std::string> set(ids.size());
    for (const std::string& id : ids) set.insert(UpperCase(id));
    return set;
}

void SelectNsrByOption(int option, INsrItems& staff, const std::unordered_set<std::string>& collected,
                       const std::function<bool(INsrItem&)>& accepted, INsrItems& out, IProgressView& progress) {
    const int count = staff.GetCount();
    progress.SetMax(count);
    // A keyed register holds each person once: an empty keyed list takes
    // them without their keys, which it builds if it is ever searched.
    struct TAppendOnly {
        INsrItems& List;
        const bool On;
        TAppendOnly(INsrItems& list, bool on) : List(list), On(on) {
            if (On) List.SetUseHash(false);
        }
        ~TAppendOnly() {
            if (!On) return;
            List.SetUseHash(true);
            List.SetNeedReHash(true);
        }
    } appendOnly(out, out.GetCount() == 0 && out.GetUseHash() && staff.GetUseHash());
    for (int i = 0; i < count; ++i) {
        progress.SetPosition(i);
        if (i % 100 == 0) progress.ProcessMessages();
        IPtr<INsrItem> nsr = staff.GetNsrItem(i);
        const bool listed = collected.count(UpperCase(nsr->GetNSRID())) > 0;
        const bool take = option == 0 ? !listed && accepted(*nsr) : option == 5 ? listed && !accepted(*nsr) : listed;
        if (take) out.AddNsr(nsr.get());
    }
}

}  // namespace kv
