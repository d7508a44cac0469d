// What the income-item managers of the return modules share when they write
// income rows: the save filter that turns the insert of a stored record
// (or of one met before in the batch) into an update, the commands of a
// save prepared once each, the report of a list save with its counts and
// operation-log line, and the deletion of a month in blocks of row ids.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "f_CommonIntf.h"
#include "f_DBIntf.h"
#include "f_UIIntf.h"

namespace kv {

// "新增", "更新" or "删除" of a save type; nil for any other text.
const char* SaveOperationWord(const std::string& saveType);

// The keys stored in the month and those met in the batch, upper-cased.
class TSaveFilter {
public:
    TSaveFilter();
    void AddStored(const std::string& key);
    int StoredCount() const { return int(stored_.size()); }
    // Room for this many stored keys.
    void ReserveStored(int keys) { stored_.reserve(size_t(keys > 0 ? keys : 0)); }
    // Room for the keys of a batch of this many records.
    void ReserveBatch(int records) { seen_.reserve(size_t(records > 0 ? records : 0)); }
    // "UPDATE" for a stored key or one met before in the batch; else
    // "INSERT", and the key counts as met.
    const char* Classify(const std::string& key);

private:
    std::unordered_set<std::string> stored_, seen_;
};

// The commands of one save, one per statement text, each prepared once.
class TPreparedCommands {
public:
    explicit TPreparedCommands(IDBMechanism& db) : db_(db) {}
    IDBCommand& For(const std::string& sql);

private:
    IDBMechanism& db_;
    std::unordered_map<std::string, IPtr<IDBCommand>> commands_;
};

// The report of a list save: a head naming the kind, a line for each record
// that was not saved, and the totals.
class TListSaveReport {
public:
    explicit TListSaveReport(const std::string& caption);
    void Failed(const std::string& line);
    // Counts a saved record by its save type.
    void Saved(const std::string& saveType);
    int Inserted() const { return inserted_; }
    int Updated() const { return updated_; }
    int Deleted() const { return deleted_; }
    // Ends the text with the totals of count records, writes the operation
    // log line of the month and hands the text over as the name of a
    // report file (code 2).
    void Finish(int count, const std::string& sdyf, IErrorInfo& error);
    const std::string& Text() const { return text_; }
    // The operation-log line names the kind as its income item; the
    // summary items' line names none.
    bool LogNamesItem = true;

private:
    std::string caption_, text_;
    int inserted_ = 0, updated_ = 0, deleted_ = 0;
};

// The whole-month deletion of an income table in blocks of row ids, each
// block one statement.
class TMonthDeletion {
public:
    // Row ids from Lower (exclusive) to Upper (inclusive).
    struct TBlock {
        int64_t Lower, Upper;
    };
    // Blocks of blockSize ids from the least id on; none for an empty span.
    static std::vector<TBlock> DeleteBlocks(int64_t minId, int64_t maxId, int64_t blockSize);
    // A data-source range "a,b" as the clause " and SJLY>=a AND SJLY<=b"
    // (empty for a blank range); false when a part is no integer.
    static bool SourceRangeSQL(const std::string& range, std::string& clause);

    std::string Table, Month, Caption;
    int32_t Agent = 0;
    // The manager's items (" AND SDXM …") and the data-source clause.
    std::string ItemFilter, SourceClause;

    // Deletes the month's rows: 0 (also when there are none, without a log
    // line), or -1 with the reason as error 1. The caller's transaction
    // decides whether the blocks deleted before a failure stay deleted.
    int Run(IErrorInfo& error, IProgressView& progress) const;
};

}  // namespace kv
