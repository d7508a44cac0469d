#include "f_IncomeSave.h"

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

constexpr const char* kLine = "===================================================";

}  // namespace

const char* SaveOperationWord(const std::string& saveType) {
    if (saveType == "INSERT") return "新增";
    if (saveType == "UPDATE") return "更新";
    if (saveType == "DELETE") return "删除";
    return nullptr;
}

// ===== Save filter ===========================================================================

TSaveFilter::TSaveFilter() {
    stored_.reserve(256);
    seen_.reserve(256);
}

void TSaveFilter::AddStored(const std::string& key) { stored_.insert(UpperCase(key)); }

const char* TSaveFilter::Classify(const std::string& key) {
    std::string upper = UpperCase(key);
    if (stored_.count(upper)) return "UPDATE";
    return seen_.insert(std::move(upper)).second ? "INSERT" : "UPDATE";
}

IDBCommand& TPreparedCommands::For(const std::string& sql) {
    IPtr<IDBCommand>& command = commands_[sql];
    if (!command) {
        command = db_.NewCommand();
        command->SetSQL(sql);
    }
    return *command;
}

// ===== List-save report ======================================================================

TListSaveReport::TListSaveReport(const std::string& caption)
    : caption_(caption), text_(std::string(kLine) + "\r\n" + caption + " 保存信息\r\n" + kLine + "\r\n") {}

void TListSaveReport::Failed(const std::string& line) {
    if (!line.empty()) text_ += line + "\r\n";
}

void TListSaveReport::Saved(const std::string& saveType) {
    if (saveType == "INSERT") ++inserted_;
    else if (saveType == "UPDATE") ++updated_;
    else if (saveType == "DELETE") ++deleted_;
}

void TListSaveReport::Finish(int count, const std::string& sdyf, IErrorInfo& error) {
    text_ += Format("%s\r\n共处理[%d]条信息，其中新增[%d]条，修改[%d]条，删除[%d]条。\r\n%s\r\n",
                    {kLine, count, inserted_, updated_, deleted_, kLine});
    const std::string item = LogNamesItem ? "所得项目[" + caption_ + "]" : std::string();
    GetGlobalVars()->WriteDKDJLog(Format("所得月份[%s]%s：共导入[%d]条]信息，其中新增[%d]条，修改[%d]条，删除[%d]条。",
                                         {sdyf, item, count, inserted_, updated_, deleted_}));
    SetMessageFileError(error, text_);
}

// ===== Month deletion ========================================================================

std::vector<TMonthDeletion::TBlock> TMonthDeletion::DeleteBlocks(int64_t minId, int64_t maxId, int64_t blockSize) {
    std::vector<TBlock> blocks;
    if (blockSize < 1 || maxId < minId) return blocks;
    const int64_t span = maxId - minId + 1;
    const int64_t count = span / blockSize + (span % blockSize != 0 ? 1 : 0);
    int64_t lower = minId - 1;
    for (int64_t h = 1; h <= count; ++h) {
        const int64_t upper = minId + h * blockSize;
        blocks.push_back({lower, upper});
        lower = upper;
    }
    return blocks;
}

bool TMonthDeletion::SourceRangeSQL(const std::string& range, std::string& clause) {
    clause.clear();
    const std::string r = Trim(range);
    if (r.empty()) return true;
    const size_t comma = r.find(',');
    int64_t low = 0, high = 0;
    if (comma == std::string::npos || !TryStrToInt64(Trim(r.substr(0, comma)), low) ||
        !TryStrToInt64(Trim(r.substr(comma + 1)), high))
        return false;
    clause = Format(" and SJLY>=%d AND SJLY<=%d", {low, high});
    return true;
}

int TMonthDeletion::Run(IErrorInfo& error, IProgressView& progress) const {
    const int64_t blockSize = GetGlobalSysConfig()->GetBlockSize();
    if (blockSize < 1) {
        error.SetError(1, Format("分段删除的块大小[%d]必须大于0。", {blockSize}));
        return -1;
    }
    // The row key of the SQLite engine.
    const char* key = "ROWID";
    TProgressScope scope(progress, Format("正在清除[%s]月份数据", {Month}), 100, "进度");
    progress.SetPosition(0);
    progress.ProcessMessages();
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    const std::string rangeSQL = FormatSQL(
        "SELECT max(%s) as max_id, min(%s) as min_id, count(*) as count1 FROM %s WHERE KJYWRID=%d and SDYF=%q %s",
        {key, key, Table, Agent, Month, ItemFilter});
    IPtr<IDBQuery> query = db->NewQuery();
    if (!query->OpenSQL(rangeSQL)) {
        LogSQLError(rangeSQL, query->GetLastError(), "TMonthDeletion.Run");
        error.SetError(1, "查询[" + Table + "]表数据时出错！");
        return -1;
    }
    IPtr<IDBFields> f = query->GetFields();
    const int64_t maxId = f->FieldByName("max_id")->AsInt64(), minId = f->FieldByName("min_id")->AsInt64();
    const int64_t total = f->FieldByName("count1")->AsInt64();
    query->Close();
    progress.SetPosition(10);
    if (total == 0) return 0;
    const std::vector<TBlock> blocks = DeleteBlocks(minId, maxId, blockSize);
    IPtr<IDBCommand> command = db->NewCommand();
    for (size_t h = 0; h < blocks.size(); ++h) {
        progress.SetPosition(int(10 + int64_t(90) * int64_t(h) / int64_t(blocks.size())));
        progress.ProcessMessages();
        const auto [lower, upper] = blocks[h];
        // NOT INDEXED: the row key range picks the block, not the month's index
        // over every row of the month.
        const std::string sql =
            FormatSQL("DELETE FROM %s NOT INDEXED WHERE KJYWRID=%d and %s>%d and %s<=%d and SDYF=%q %s",
                      {Table, Agent, key, lower, key, upper, Month, ItemFilter}) +
            SourceClause;
        if (!command->ExecuteSQL(sql)) {
            LogSQLError(sql, command->GetLastError(), "TMonthDeletion.Run");
            error.SetError(1, Format("分段删除[%s]表ID为[%d-%d]间数据时出错！", {Table, lower, upper}));
            return -1;
        }
    }
    progress.SetPosition(100);
    GetGlobalVars()->WriteDKDJLog(Format("所得月份[%s]所得项目[%s]：删除整月数据。", {Month, Caption}));
    return 0;
}

}  // namespace kv
