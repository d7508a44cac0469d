// What the tax engine's units share: the month and agent of every
// statement, the income managers' tables, and the typed reading of rows.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_BusinessIntf.h"
#include "f_DBIntf.h"

namespace kv {

// The declaration manager of the facade; raises when there is none.
IPtr<IARU_DeclareManager> CalcDeclareManager();
// The declaration manager's income month.
std::string CalcSDYF();
// The current withholding agent.
int32_t CalcAgentID();
// The income table a kind's manager reports; raises when the facade gives
// no manager.
std::string IncomeTable(IPtr<IARU_YKYJ_TaxItemManager> manager, const char* kind);
// Every published property of the record class found among the query's
// columns, read by the property's kind; NSRID attaches the person.
class TRowReader {
public:
    TRowReader(const TPropTable& props, IDBQuery& query);
    void Read(TBusinessObject& record) const;

private:
    struct TColumn {
        const TPropInfo* Prop;
        IPtr<IDBValue> Value;
    };
    std::vector<TColumn> columns_;
};

}  // namespace kv

#include <unordered_map>

namespace kv {

// Statements written for FormatSQL run as prepared statements: %s inserts
// its text (table names, fixed conditions), %d, %q and %f become bound
// parameters (amounts with two decimals). Each distinct text is prepared
// once and kept until Clear; a format is read once, so a statement used
// row after row costs its binding only.
class TPreparedSQL {
public:
    // False with the statement (values filled in) and the database's reason.
    bool Execute(std::string_view fmt, TVarRecs args, std::string& sql, std::string& error);
    // nil with the statement and reason when it cannot be opened.
    IPtr<IDBQuery> Open(std::string_view fmt, TVarRecs args, std::string& sql, std::string& error);
    void Clear();

private:
    // A format as read: which arguments are inserted as text, and the
    // statements made of it, by their inserted texts.
    template <class T>
    struct TPlan {
        std::string Fmt;
        std::vector<bool> Inserted;
        std::unordered_map<std::string, IPtr<T>> Statements;
        // Most calls repeat the statement of the one before.
        const std::pair<const std::string, IPtr<T>>* Last = nullptr;
    };
    template <class T>
    using TPlans = std::unordered_map<const char*, TPlan<T>>;
    template <class T>
    IPtr<T> Prepare(TPlans<T>& plans, std::string_view fmt, TVarRecs args);
    TPlans<IDBCommand> commands_;
    TPlans<IDBQuery> queries_;
};

}  // namespace kv
