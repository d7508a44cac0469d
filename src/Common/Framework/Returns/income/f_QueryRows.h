// The rows of an open query as income records, for the record lists of the
// return modules that page a large month: the map from the query's columns
// to a record class's properties (TLoadProps), and the query that such a
// list turns into records a block at a time (TQueryRows).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"
#include "f_DBIntf.h"

namespace kv {

// Each column of a result names the record property it fills: by position
// in the record class's table, or by name where the map has no table.
class TLoadProps {
public:
    explicit TLoadProps(const TPropTable* props = nullptr) : props_(props) {}
    const TPropTable* Props() const { return props_; }
    void Init(int columnCount);
    // The first property of that name, letter case ignored; none when the
    // table has no such property.
    void SetColumn(int column, const std::string& propName);
    // Writes the current row's text of the column into the record through
    // its text conversion; raises the conversion's failure. A column that
    // fills nothing, or holds NULL, leaves the record's value alone.
    void LoadColumn(int column, IBusinessObject& item, IDBFields& fields) const;
    // The same from the column's value object, held for all the rows.
    void LoadColumn(int column, IBusinessObject& item, IDBValue& value) const;

private:
    bool Maps(int column) const;

    const TPropTable* props_;
    std::vector<int> positions_;
    std::vector<std::string> names_;
};

// An open query whose rows a list makes into records as they are asked for.
class TQueryRows {
public:
    // What makes a record of a row: 0 and the record, else non-zero with
    // the reason.
    template <class Item>
    using TMakeRecord =
        std::function<int(IPtr<Item>& item, const std::string& sdxm, std::string& errorText, const std::string& nsrid)>;

    ~TQueryRows() { Close(); }

    // Binds the query at its first row: its rows counted (the query reads
    // forward only, so it runs again from the first), the columns SDXM and
    // NSRID found, and every other column mapped through the column list
    // to the property of the column of its field name.
    void Bind(IDBQuery* query, IColumnInfos* columns, std::unique_ptr<TLoadProps> map);
    // Closes the query and forgets it.
    void Close();
    bool IsOpen() const { return query_ && open_; }
    bool IsBound() const { return query_ != nullptr; }
    IPtr<IDBQuery> DataSet() const { return query_; }
    int RowCount() const { return rowCount_; }
    int SDXMColumn() const { return sdxmColumn_; }
    int NSRIDColumn() const { return nsridColumn_; }

    // Makes the current row into a record and moves on, closing the query
    // after its last row. Raises why the row cannot be made.
    template <class Item>
    IPtr<Item> TakeRow(const TMakeRecord<Item>& make) {
        std::string sdxm, nsrid;
        CurrentKeys(sdxm, nsrid);
        if (!make) throw Exception("TQueryTaxItems的OnNewTaxItem属性未设置，无法查询数据！");
        IPtr<Item> item;
        std::string errorText;
        if (make(item, sdxm, errorText, nsrid) != 0)
            throw Exception(Format("TQueryTaxItems从数据集获取[%s]数据出错：%s", {sdxm, errorText}));
        if (!item) throw Exception(Format("TQueryTaxItems从OnNewTaxItem中创建[%s]税项失败。", {sdxm}));
        FillAndMove(*item);
        return item;
    }

    // Takes rows in blocks of step (at least 1) while the query is open and
    // made() does not pass index; take makes and keeps one row.
    void FetchUntil(int index, const std::function<int()>& made, int step, const std::function<void()>& take);

private:
    // The income item and person of the current row; raises when the query
    // has no income item column or is at its end.
    void CurrentKeys(std::string& sdxm, std::string& nsrid);
    void FillAndMove(IBusinessObject& item);

    IPtr<IDBQuery> query_;
    IPtr<IDBFields> fields_;
    std::unique_ptr<TLoadProps> map_;
    bool open_ = false;
    int rowCount_ = 0;
    int sdxmColumn_ = -1, nsridColumn_ = -1;
};

}  // namespace kv
