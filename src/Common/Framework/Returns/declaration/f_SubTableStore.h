// What the declaration sub-table managers of the return modules share: the
// query and statement that fail with the sub-table's messages and log the
// SQL, a caught exception as error 1000001, a list saved row by row in one
// transaction level, and the row record, its list and the manager written
// once over a return's traits (f_SubTableIntf.h names what they
// implement).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"
#include "f_DBIntf.h"
#include "f_SubTableIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

class TSubTableStore {
public:
    // name: the manager's log name ("ARU_YKYJ_SBCBManager").
    TSubTableStore(std::string name, IErrorInfo& error) : name_(std::move(name)), error_(error) {}

    // False with "数据查询出错。" and the SQL logged under the operation.
    bool Open(const std::string& sql, const char* operation, IPtr<IDBQuery>& query);
    // Runs the statement on the command (a new one of the main connection
    // when nil); false with "数据保存出错。" and the SQL logged.
    bool Execute(const std::string& sql, IDBCommand* command);
    // Error 1000001 "[name.operation]" and the text; -1.
    int Failed(const char* operation, const std::exception& e);
    // Saves rows 0 .. count - 1 in one level: 0, or -1 at the first failure
    // (and nothing kept). An empty list is -1.
    int SaveAll(int count, const std::function<int(int index, IDBCommand* command)>& save);

private:
    std::string name_;
    IErrorInfo& error_;
};

// The list of a module's sub-table rows: Row gives the agent, month and
// income item that name a row.
template <class Row, class ListIntf>
class TSubTableItems : public TItems, public virtual ListIntf {
public:
    KV_INTERFACES(TItems, ListIntf)
    IPtr<Row> GetSBCBItem(int index) override { return Supports<Row>(GetItem(index)); }
    void SetSBCBItem(int index, Row* row) override { SetItem(index, row); }
    // The first row of the same agent, month and item; -1.
    int IndexOf(Row* row) override {
        if (!row) return -1;
        for (int i = 0; i < GetCount(); ++i) {
            IPtr<Row> r = GetSBCBItem(i);
            if (r && r->GetKJYWRID() == row->GetKJYWRID() && r->GetSDYF() == row->GetSDYF() &&
                r->GetSDXM() == row->GetSDXM())
                return i;
        }
        return -1;
    }
};

// A column of a return's own beyond those every sub-table keeps: an amount
// (Money) or a whole number (Count), with the row interface's accessors.
template <class Row>
struct TSubTableColumn {
    const char* Name;
    Currency (Row::*GetMoney)() = nullptr;
    void (Row::*SetMoney)(Currency) = nullptr;
    int32_t (Row::*GetCount)() = nullptr;
    void (Row::*SetCount)(int32_t) = nullptr;

    static TSubTableColumn Money(const char* name, Currency (Row::*get)(), void (Row::*set)(Currency)) {
        return {name, get, set, nullptr, nullptr};
    }
    static TSubTableColumn Count(const char* name, int32_t (Row::*get)(), void (Row::*set)(int32_t)) {
        return {name, nullptr, nullptr, get, set};
    }
};

// What a statement writes of a row: the key, the columns every sub-table
// keeps and the return's own, each as the literal the statement takes.
struct TSubTableValues {
    int32_t KJYWRID = 0;
    std::string SDYF, SDXM, KJYF;
    int32_t SBRS = 0, SBRC = 0;
    Currency SRE, MSSD, YBTSE;
    std::vector<std::pair<const char*, std::string>> Own;
};
// The INSERT, UPDATE (all but the key) or DELETE (by the key) of the row in
// table; empty for another type.
std::string SubTableStatement(const std::string& table, const std::string& type, const TSubTableValues& row);

// A value of the current row of a query; NULL reads as empty, 0 or zero.
std::string SubTableText(IDBFields& f, const char* name);
int32_t SubTableCount(IDBFields& f, const char* name);
Currency SubTableMoney(IDBFields& f, const char* name);

// The record of a row: the columns every return keeps. A return derives it
// with its own columns and Assign, publishing through PublishColumns.
template <class Intf>
class TSubTableRow : public TBusinessObject, public virtual Intf {
public:
    int32_t GetKJYWRID() override { return FKJYWRID; }
    std::string GetSDYF() override { return FSDYF; }
    std::string GetKJYF() override { return FKJYF; }
    std::string GetSDXM() override { return FSDXM; }
    int32_t GetSBRC() override { return FSBRC; }
    int32_t GetSBRS() override { return FSBRS; }
    Currency GetSRE() override { return FSRE; }
    Currency GetYBTSE() override { return FYBTSE; }
    Currency GetMSSD() override { return FMSSD; }
    IPtr<IErrorInfo> GetLastError() override { return FError; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetKJYF(const std::string& v) override { FKJYF = v; }
    void SetSDXM(const std::string& v) override { FSDXM = v; }
    void SetSBRC(int32_t v) override { FSBRC = v; }
    void SetSBRS(int32_t v) override { FSBRS = v; }
    void SetSRE(Currency v) override { FSRE = v; }
    void SetYBTSE(Currency v) override { FYBTSE = v; }
    void SetMSSD(Currency v) override { FMSSD = v; }

protected:
    // Every column every return keeps but MSSD.
    void AssignColumns(Intf& source) {
        FKJYWRID = source.GetKJYWRID();
        FSDYF = source.GetSDYF();
        FKJYF = source.GetKJYF();
        FSDXM = source.GetSDXM();
        FSBRC = source.GetSBRC();
        FSBRS = source.GetSBRS();
        FSRE = source.GetSRE();
        FYBTSE = source.GetYBTSE();
    }
    template <class Self>
    static void PublishColumns(TPropBuilder<Self>& p) {
        using B = TSubTableRow;
        p.Prop("KJYWRID", static_cast<int32_t Self::*>(&B::FKJYWRID));
        p.Prop("SDYF", static_cast<std::string Self::*>(&B::FSDYF));
        p.Prop("KJYF", static_cast<std::string Self::*>(&B::FKJYF));
        p.Prop("SDXM", static_cast<std::string Self::*>(&B::FSDXM));
        p.Prop("SBRC", static_cast<int32_t Self::*>(&B::FSBRC));
        p.Prop("SBRS", static_cast<int32_t Self::*>(&B::FSBRS));
        p.Prop("SRE", static_cast<Currency Self::*>(&B::FSRE));
        p.Prop("MSSD", static_cast<Currency Self::*>(&B::FMSSD));
        p.Prop("YBTSE", static_cast<Currency Self::*>(&B::FYBTSE));
    }

    int32_t FKJYWRID = 0;
    std::string FSDYF, FKJYF, FSDXM;
    int32_t FSBRC = 0, FSBRS = 0;
    Currency FSRE, FMSSD, FYBTSE;
    IPtr<IErrorInfo> FError = NewModuleErrorInfo();
};

// What a return's traits of its sub-table derive: its interfaces and its
// record (made by New), and the defaults its traits may hide: a month
// without rows leaves the caller's list as it was (kNoRowsNoList true: nil),
// a new row of a month holds zeros beyond its key (FillNew).
template <class RowIntf, class RowsIntf, class ManagerIntf, class RowRecord>
struct TSubTableTypes {
    using Row = RowIntf;
    using Rows = RowsIntf;
    using Manager = ManagerIntf;
    using Record = RowRecord;
    static constexpr bool kNoRowsNoList = false;
    static void FillNew(Row&) {}
};

// The sub-table manager of a return over its traits: TSubTableTypes with
// the table (kTable, the manager logs as kTable + "Manager") and the
// return's own columns (Own()).
template <class Traits>
class TSubTableManager : public TBusinessObject, public virtual Traits::Manager {
public:
    using Row = typename Traits::Row;
    using Rows = typename Traits::Rows;
    using Items = TSubTableItems<Row, Rows>;

    IPtr<IErrorInfo> GetLastError() override { return FError; }
    void NewSBCBItem(IPtr<Row>& row) override { row = IPtr<Row>(New<typename Traits::Record>()); }
    void NewSBCBItems(IPtr<Rows>& list) override { list = IPtr<Rows>(New<Items>()); }

    int GetSBCBItem(IPtr<Row>& row, const std::string& sdyf, const std::string& sdxm) override {
        KV_TRACE(Traced("GetSBCBItem"));
        try {
            IPtr<IDBQuery> query;
            if (!FStore.Open(FormatSQL(Select() + " and SDXM = %q", {GetGlobalAgentID(), sdyf, sdxm}), "GetSBCBItems",
                             query))
                return -1;
            if (!query->Eof()) {
                row = ReadRow(*query->GetFields());
                return 0;
            }
            NewSBCBItem(row);
            row->SetKJYWRID(GetGlobalAgentID());
            row->SetSDYF(sdyf);
            row->SetKJYF(sdyf);
            row->SetSDXM(sdxm);
            Traits::FillNew(*row);
            return 0;
        } catch (const std::exception& e) {
            return FStore.Failed("GetSBCBItem", e);
        }
    }

    int GetSBCBItems(IPtr<Rows>& list, const std::string& sdyf) override {
        KV_TRACE(Traced("GetSBCBItems"));
        try {
            if (Traits::kNoRowsNoList) list = nullptr;
            IPtr<IDBQuery> query;
            if (!FStore.Open(FormatSQL(Select(), {GetGlobalAgentID(), sdyf}), "GetSBCBItems", query)) return -1;
            if (query->Eof()) return 0;
            NewSBCBItems(list);
            for (IPtr<IDBFields> f = query->GetFields(); !query->Eof(); query->Next()) list->Add(ReadRow(*f).get());
            return 0;
        } catch (const std::exception& e) {
            if (Traits::kNoRowsNoList) list = nullptr;
            return FStore.Failed("GetSBCBItems", e);
        }
    }

    int SaveObject(Row* row, const std::string& params, IDBCommand* command) override {
        KV_TRACE(Traced("SaveObject"));
        try {
            if (!row) throw Exception("申报从表记录为空。");
            std::string type = GetBaseFuncs()->GetParamValue(params, "SAVETYPE");
            if (type == "INSERT") {
                // A row already stored is brought up to date instead.
                IPtr<IDBQuery> query;
                if (!FStore.Open(FormatSQL(std::string("SELECT * FROM ") + Traits::kTable +
                                               " WHERE KJYWRID = %d AND SDXM = %q AND SDYF = %q",
                                           {row->GetKJYWRID(), row->GetSDXM(), row->GetSDYF()}),
                                 "SaveObject", query))
                    return -1;
                if (!query->Eof()) type = "UPDATE";
            }
            return FStore.Execute(SubTableStatement(Traits::kTable, type, ValuesOf(*row)), command) ? 0 : -1;
        } catch (const std::exception& e) {
            return FStore.Failed("SaveObject", e);
        }
    }

    int SaveObjects(Rows* list, const std::string& params) override {
        KV_TRACE(Traced("SaveObjects"));
        try {
            if (!list) return -1;
            return FStore.SaveAll(list->GetCount(), [&](int i, IDBCommand* command) {
                return SaveObject(list->GetSBCBItem(i).get(), params, command);
            });
        } catch (const std::exception& e) {
            return FStore.Failed("SaveObjects", e);
        }
    }

private:
    static std::string Traced(const char* method) { return std::string(Traits::kTable) + "Manager." + method; }
    static std::string Select() {
        return std::string("Select * from ") + Traits::kTable + " where KJYWRID = %d and SDYF = %q";
    }

    // A row record from the current row of the query, by column name.
    IPtr<Row> ReadRow(IDBFields& f) {
        IPtr<Row> row;
        NewSBCBItem(row);
        row->SetKJYWRID(SubTableCount(f, "KJYWRID"));
        row->SetSDYF(SubTableText(f, "SDYF"));
        row->SetKJYF(SubTableText(f, "KJYF"));
        row->SetSDXM(SubTableText(f, "SDXM"));
        row->SetSBRC(SubTableCount(f, "SBRC"));
        row->SetSBRS(SubTableCount(f, "SBRS"));
        row->SetSRE(SubTableMoney(f, "SRE"));
        row->SetMSSD(SubTableMoney(f, "MSSD"));
        row->SetYBTSE(SubTableMoney(f, "YBTSE"));
        for (const TSubTableColumn<Row>& c : Traits::Own()) {
            if (c.SetMoney) (row.get()->*c.SetMoney)(SubTableMoney(f, c.Name));
            else (row.get()->*c.SetCount)(SubTableCount(f, c.Name));
        }
        return row;
    }

    static TSubTableValues ValuesOf(Row& r) {
        TSubTableValues v{r.GetKJYWRID(), r.GetSDYF(), r.GetSDXM(), r.GetKJYF(), r.GetSBRS(), r.GetSBRC(),
                          r.GetSRE(),     r.GetMSSD(), r.GetYBTSE(), {}};
        for (const TSubTableColumn<Row>& c : Traits::Own())
            v.Own.emplace_back(c.Name, c.GetMoney ? (r.*c.GetMoney)().ToString(2) : std::to_string((r.*c.GetCount)()));
        return v;
    }

    IPtr<IErrorInfo> FError = NewModuleErrorInfo();
    TSubTableStore FStore{std::string(Traits::kTable) + "Manager", *FError};
};

}  // namespace kv
