// What the declaration sub-table interfaces of every return declare alike:
// the columns of a row (the month's totals of one income item of an
// agent), the typed access of their list and the manager that reads and
// writes them. A return's interface derives from these (Self is that
// interface, so every return has bases of its own) and declares its own
// columns and the values its Assign takes.
#pragma once

#include <cstdint>
#include <string>

#include "f_CommonIntf.h"
#include "f_DBIntf.h"

namespace kv {

// One row; KJYWRID, SDYF and SDXM name it.
template <class Self>
struct ISubTableRowColumns : virtual IBusinessObject {
    virtual int32_t GetKJYWRID() = 0;
    virtual std::string GetSDYF() = 0;
    virtual std::string GetKJYF() = 0;
    virtual std::string GetSDXM() = 0;
    virtual int32_t GetSBRC() = 0;
    virtual int32_t GetSBRS() = 0;
    virtual Currency GetSRE() = 0;
    virtual Currency GetYBTSE() = 0;
    virtual Currency GetMSSD() = 0;
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual void SetKJYWRID(int32_t v) = 0;
    virtual void SetSDYF(const std::string& v) = 0;
    virtual void SetKJYF(const std::string& v) = 0;
    virtual void SetSDXM(const std::string& v) = 0;
    virtual void SetSBRC(int32_t v) = 0;
    virtual void SetSBRS(int32_t v) = 0;
    virtual void SetSRE(Currency v) = 0;
    virtual void SetYBTSE(Currency v) = 0;
    virtual void SetMSSD(Currency v) = 0;
};

template <class Self, class Row>
struct ISubTableRowList : virtual IItems {
    // nil outside the range
    virtual IPtr<Row> GetSBCBItem(int index) = 0;
    virtual void SetSBCBItem(int index, Row* row) = 0;
    // The first row of the same agent, month and item (totals aside), -1
    // when none.
    virtual int IndexOf(Row* row) = 0;
};

// Reads are of the current agent; writes use the row's own KJYWRID. Every
// call goes to the database; failures leave their reason in GetLastError.
template <class Self, class Row, class Rows>
struct ISubTableManager : virtual IBusinessObject {
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual void NewSBCBItem(IPtr<Row>& row) = 0;
    virtual void NewSBCBItems(IPtr<Rows>& list) = 0;
    // SaveObject of every row, all or none (a savepoint inside a caller's
    // transaction): 0, or the first failure's -1; -1 for an empty list.
    virtual int SaveObjects(Rows* list, const std::string& params) = 0;
    // By "SAVETYPE" of params: INSERT (an UPDATE when the row is stored),
    // UPDATE or DELETE, through the command given or a new one; 0, or -1
    // with "数据保存出错。".
    virtual int SaveObject(Row* row, const std::string& params, IDBCommand* command) = 0;
    // The month's rows in a new list: 0, or -1. When there are none the
    // return's interface says what becomes of the list.
    virtual int GetSBCBItems(IPtr<Rows>& list, const std::string& sdyf) = 0;
    // The stored row of the month and item, or a new row (the month as
    // KJYF too, zero totals) that is not stored; -1 with "数据查询出错。"
    // when the query fails.
    virtual int GetSBCBItem(IPtr<Row>& row, const std::string& sdyf, const std::string& sdxm) = 0;
};

}  // namespace kv
