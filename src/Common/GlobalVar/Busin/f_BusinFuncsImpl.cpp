#include "f_BusinFuncsImpl.h"

namespace kv {
namespace {

constexpr int kDefaultBlockSize = 2000;
const char* const kCityRegions[] = {"2102", "3302", "3502", "3702", "4403"};

void LogFailedSQL(const char* method, const std::string& sql, const std::string& reason) {
    LogError(std::string("[") + method + "]" + Format("执行SQL【%s】异常，原因：%s。", {sql, reason}));
}

}  // namespace

struct TBusinFuncs::TBlockRun {
    const char* Method;
    std::string Table;
    std::string Head;   // the statement up to its WHERE
    std::string Where;  // "AND " and the caller's condition, or empty
    const char* SingleFailure;
    const char* BlockFailure;
};

std::vector<TKeyBlock> KeyBlocks(int64_t minKey, int64_t maxKey, int blockSize) {
    std::vector<TKeyBlock> blocks;
    if (maxKey < minKey) return blocks;
    if (blockSize < 1) blockSize = kDefaultBlockSize;
    const int64_t span = maxKey - minKey + 1;
    const int64_t count = span / blockSize + (span % blockSize ? 1 : 0);
    int64_t lower = minKey - 1;
    for (int64_t k = 1; k <= count; ++k) {
        const int64_t upper = k * blockSize + minKey;
        blocks.push_back({lower, upper});
        lower = upper;
    }
    return blocks;
}

IPtr<IDBMechanism> TBusinFuncs::DB() const {
    IPtr<IDBMechanism> db = context_.DBMechanism ? context_.DBMechanism() : nullptr;
    if (!db) throw Exception("数据库连接不可用");
    return db;
}

std::string TBusinFuncs::AgentValue(const char* prop) const {
    IPtr<IBusinessObject> agent = context_.KjywrInfo ? context_.KjywrInfo() : nullptr;
    return agent ? agent->GetPropAsTextByName(prop) : std::string();
}

std::string TBusinFuncs::MakeTempFileName(const std::string& name, const std::string& ext) {
    try {
        const std::string stamp = context_.FileStamp ? context_.FileStamp() : std::string();
        return context_.TempPath() + Format("%s_%s_%s", {name, AgentValue("KJYWRBM"), stamp}) + ext;
    } catch (const std::exception& e) {
        LogMethodError("TBusinFuncs.MakeTempFileName", e);
        return {};
    }
}

bool TBusinFuncs::UpdateDKDJCSB(const std::string& kind, const std::string& name, const std::string& value,
                                const std::string& remark) {
    KV_TRACE("TBusinFuncs.UpdateDKDJCSB");
    try {
        IPtr<IDBMechanism> db = DB();
        if (!db->TableExists("CSB")) return false;
        const std::string k = UpperCase(Trim(kind)), n = UpperCase(Trim(name));
        if (k.empty() || n.empty()) return false;
        const std::string v = Trim(value), r = Trim(remark);

        IPtr<IDBQuery> q = db->NewQuery();
        q->SetSQL(FormatSQL("SELECT 1 FROM CSB WHERE CSLX=%q and CSM=%q", {k, n}));
        if (!q->Open()) return false;
        const bool absent = q->Eof();
        q->Close();

        const std::string now = FormatDateTime("yyyy-mm-dd hh:nn:ss", Now());
        IPtr<IDBCommand> cmd = db->NewCommand();
        cmd->SetSQL(absent ? FormatSQL("INSERT INTO CSB(CSZ, GXSJ, CSLX, CSM, BZ) VALUES(%q, %q, %q, %q, %q)",
                                       {v, now, k, n, r})
                           : FormatSQL("UPDATE CSB SET CSZ=%q, GXSJ=%q, BZ=%q WHERE CSLX=%q AND CSM=%q",
                                       {v, now, r, k, n}));
        return cmd->Execute();
    } catch (const std::exception& e) {
        LogMethodError("TBusinFuncs.UpdateDKDJCSB", e);
        return false;
    }
}

bool TBusinFuncs::BlockDeleteTable(const std::string& table, std::string& error, const std::string& where) {
    KV_TRACE("TBusinFuncs.BlockDeleteTable");
    error.clear();
    try {
        if (Trim(table).empty()) {
            error = "表名不能为空！";
            return false;
        }
        return RunBlocks({"TBusinFuncs.BlockDeleteTable", table, "DELETE FROM " + table,
                          where.empty() ? std::string() : "AND " + where, "删除[%s]表数据时出错！",
                          "分段删除[%s]表%s为[%d-%d]间数据时出错！"},
                         error);
    } catch (const std::exception& e) {
        error = e.what();
        LogMethodError("TBusinFuncs.BlockDeleteTable", e);
        return false;
    }
}

bool TBusinFuncs::BlockUpdateTable(const std::string& table, const std::string& setText, std::string& error,
                                   const std::string& where) {
    KV_TRACE("TBusinFuncs.BlockUpdateTable");
    error.clear();
    try {
        if (Trim(table).empty()) {
            error = "表名不能为空！";
            return false;
        }
        if (Trim(setText).empty()) {
            error = "更新字段信息不能为空！";
            return false;
        }
        return RunBlocks({"TBusinFuncs.BlockUpdateTable", table, "UPDATE " + table + " SET " + setText,
                          where.empty() ? std::string() : "AND " + where, "更新[%s]表数据时出错！",
                          "分段更新[%s]表%s为[%d-%d]间数据时出错！"},
                         error);
    } catch (const std::exception& e) {
        error = e.what();
        LogMethodError("TBusinFuncs.BlockUpdateTable", e);
        return false;
    }
}

// Blocks already applied stay applied when a later one fails: no
// transaction spans them, so the error tells how far the run got.
bool TBusinFuncs::RunBlocks(const TBlockRun& run, std::string& error) {
    IPtr<IDBMechanism> db = DB();
    const std::string key = GetKeyField(run.Table);
    IPtr<IDBCommand> cmd = db->NewCommand();
    if (key.empty()) {
        const std::string sql = run.Head + " WHERE 1=1 " + run.Where + " ";
        if (cmd->ExecuteSQL(sql)) return true;
        LogFailedSQL(run.Method, sql, cmd->GetLastError());
        error = Format(run.SingleFailure, {run.Table});
        return false;
    }

    OnBlock();
    const int blockSize = context_.BlockSize ? context_.BlockSize() : kDefaultBlockSize;
    IPtr<IDBQuery> q = db->NewQuery();
    const std::string range =
        FormatSQL("SELECT max(%s) as max_id, min(%s) as min_id, count(*) as count1 FROM %s WHERE 1=1 %s",
                  {key, key, run.Table, run.Where});
    if (!q->OpenSQL(range)) {
        LogFailedSQL(run.Method, range, q->GetLastError());
        error = Format("查询[%s]表数据时出错！", {run.Table});
        return false;
    }
    IPtr<IDBFields> fields = q->GetFields();
    const int64_t maxKey = fields->FieldByName("max_id")->AsInt64();
    const int64_t minKey = fields->FieldByName("min_id")->AsInt64();
    const int64_t count = fields->FieldByName("count1")->AsInt64();
    q->Close();
    if (count <= 0) return true;

    const std::vector<TKeyBlock> blocks = KeyBlocks(minKey, maxKey, blockSize);
    for (size_t i = 0; i < blocks.size(); ++i) {
        const TKeyBlock& b = blocks[i];
        OnBlock();
        const std::string sql = run.Head + FormatSQL(" WHERE %s>%d and %s<=%d %s", {key, b.Lower, key, b.Upper, run.Where});
        if (!cmd->ExecuteSQL(sql)) {
            LogFailedSQL(run.Method, sql, cmd->GetLastError());
            error = Format(run.BlockFailure, {run.Table, key, b.Lower, b.Upper}) +
                    Format("已完成%d段，其余未处理。", {int64_t(i)});
            return false;
        }
        OnBlock();
    }
    OnBlock();
    return true;
}

std::string TBusinFuncs::GetKeyField(const std::string& table) {
    try {
        IPtr<IDBMechanism> db = DB();
        if (SameText(db->GetDBType(), "SQLITE")) return "ROWID";
        return db->FieldExists(table, "ID") ? "ID" : "";
    } catch (const std::exception& e) {
        LogMethodError("TBusinFuncs.GetKeyField", e);
        return {};
    }
}

std::string TBusinFuncs::MakeKjywrName(const std::string& text) {
    try {
        const std::string converted = context_.ConvertText ? context_.ConvertText(text) : text;
        return AgentValue("KJYWRBM") + "_" + converted;
    } catch (const std::exception& e) {
        LogMethodError("TBusinFuncs.MakeKjywrName", e);
        return {};
    }
}

std::string TBusinFuncs::GetRegionCode(IBusinessObject* agent) {
    try {
        IPtr<IBusinessObject> current;
        if (!agent) {
            current = context_.KjywrInfo ? context_.KjywrInfo() : nullptr;
            agent = current.get();
        }
        const std::string office = agent ? agent->GetPropAsTextByName("ZGSWJG") : std::string();
        const std::string piece = office.size() > 1 ? office.substr(1, 4) : std::string();
        // A piece ending in "00" is a province and none of the cities.
        for (const char* city : kCityRegions)
            if (piece == city) return piece;
        return piece.substr(0, 2);
    } catch (const std::exception& e) {
        LogMethodError("TBusinFuncs.GetRegionCode", e);
        return {};
    }
}

}  // namespace kv
