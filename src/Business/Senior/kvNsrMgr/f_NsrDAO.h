// The SQL access of the staff records: the main table ARU_NSRJCXXZB and the
// foreigners' table ARU_NSRJCXXFB, both keyed by (KJYWRID, NSRID).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "f_DBIntf.h"
#include "f_TaxNsrIntf.h"

namespace kv {

class TNsrItems;

class TNsrDAO {
public:
    // Rows of one load statement.
    static constexpr int kPageRows = 10000;

    TNsrDAO();
    IPtr<IErrorInfo> GetLastError() { return lastError_; }

    void RefreshDBObjects();
    // True when a row of the person exists, or when a check failed.
    bool checkExistMxData(INsrItem* item, const std::string& month);
    bool checkExistZXKCData(INsrItem* item, const std::string& month);
    int DeleteNsr(INsrItem* item);
    bool DeleteNsrjcxxzb(INsrItem* item);
    bool DeleteNsrjcxxfb(INsrItem* item);
    int InsertNsr(INsrItem* item);
    bool InsertNsrjcxxfb(INsrItem* item);
    bool InsertNsrjcxxzb(INsrItem* item);
    int UpdateNsr(INsrItem* item);
    bool UpdateNsrjcxxzb(INsrItem* item);
    bool UpdateNsrjcxxfb(INsrItem* item);
    int GetLoadNsrSQL(int64_t afterRow, bool ordered, int kjywrid, std::string& sql);
    int QueryNsrFromDB(int64_t afterRow, bool ordered, int kjywrid, IPtr<IDBQuery>& query);
    int CountNsrFromDB(IPtr<IDBQuery>& query, int kjywrid);
    bool DeleteDuplicateNsrItem(INsrItem* duplicate, INsrItem* kept);
    bool findNsridByMobilePhone(int kjywrid, const std::string& phone, int limit, IPtr<IStringList>& list);

    // Reads the rows of an open load statement into records appended to
    // items; the number of rows read, -1 on failure.
    // lastRow gets the LOADROW of the last row read, when the query has it.
    int ReadNsrRows(IDBQuery* query, TNsrItems& items, IProgressView& progress, int64_t* lastRow = nullptr);
    // Sets the foreigners' fields of the agent's persons in items that need
    // them, from one statement; 0, -1 on failure.
    int ReadWjrProps(int kjywrid, TNsrItems& items);

private:
    bool CheckExist(INsrItem* item, const std::string& month, const std::vector<const char*>& tables,
                    const char* failText, const char* method);
    bool HasTable(const std::string& table);
    // Runs a statement; the trace and error logs get it with the personal
    // numbers masked.
    bool Execute(const std::string& sql, const std::string& masked, const char* method);
    IPtr<IDBMechanism> DB();
    int KJYWRID();
    void Fail(const char* method, const std::exception& e);

    IPtr<IDBQuery> query_;
    IPtr<IDBCommand> command_;
    IPtr<IErrorInfo> lastError_;
    std::set<std::string> tables_;
    bool tablesRead_ = false;
};

// The module's one DAO, made on first use and freed with the module.
TNsrDAO& GetNsrDAO();
void FreeNsrDAO();

// The text with all but its last four characters hidden.
std::string MaskText(const std::string& text);

}  // namespace kv
