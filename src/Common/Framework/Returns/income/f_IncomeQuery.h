// What the income-item managers of the return modules share when they read
// income rows and persons: the WHERE criteria of a query condition (the
// staff criteria that need the staff table, with the rows of the pseudo
// persons kept by their NSRID), the load statement, the matching of loaded
// records in memory, the staff query of a parameter text, and the persons
// listed by their rows of a month.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "f_BaseFuncsIntf.h"
#include "f_CommonIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv {

// The record criteria an income condition adds to the staff criteria.
// Texts are not set when empty, dates at kEmptyDate, amounts at -1.
struct TIncomeCriteria {
    std::string SDXM, NSRID, SDYF_Q, SDYF_Z;
    TDateTime QSRQ{kEmptyDate}, ZZRQ{kEmptyDate};
    Currency SRE_Q = Currency(-1), SRE_Z = Currency(-1);
};

template <class Condition>
TIncomeCriteria IncomeCriteriaOf(Condition& c) {
    return {c.GetSDXM(), c.GetNSRID(), c.GetSDYF_Q(), c.GetSDYF_Z(), c.GetQSRQ(), c.GetZZRQ(), c.GetSRE_Q(),
            c.GetSRE_Z()};
}

// ---- statements ---------------------------------------------------------------------

// The staff criteria as " AND …" clauses over the staff table n and the
// income table t; each sets joinNsr. A name or number of a pseudo person,
// and the pseudo identity type, also find the rows of those pseudo persons.
// Every text enters as a quoted literal; the wildcards of a partial match
// are taken literally.
std::string StaffWhereSQL(IQueryCondition& c, bool& joinNsr);
// The person, the months and the periods of the rows.
std::string RecordWhereSQL(const TIncomeCriteria& c);
// The rows of the agent in the table, in stored order, with the staff
// table joined only when joinNsr; logged as "查询SQL:%s".
std::string IncomeLoadSQL(const std::string& table, int32_t agent, const std::string& where, bool joinNsr);
// The count of the rows of a statement: a load statement's without its
// order, which the engine would otherwise sort every row for to count
// them, where it counts them along the month's index.
std::string IncomeCountSQL(const std::string& sql);
// A load statement without the staff table read in its stored order
// without the engine sorting whole rows: the rows' keys found along the
// month's index and sorted alone, then each row read by its key in that
// order. Any other statement as it stands.
std::string IncomeRowOrderSQL(const std::string& sql);
// Whether a load statement of IncomeLoadSQL joins the staff table.
bool IncomeJoinsStaff(const std::string& sql);
// The row ids of the rows a load statement gives, in no order: "" for a
// statement not of IncomeLoadSQL's form.
std::string IncomeRowIdSQL(const std::string& sql);
// The rows of a load statement's table with the ids, in stored order, as
// the load statement would give them: "" for a statement not of
// IncomeLoadSQL's form.
std::string IncomeRowsByIdSQL(const std::string& sql, const std::vector<int64_t>& ids);
// The income items of a manager: " AND SDXM = 'x'" for one, " AND SDXM IN
// ('x','y')" for several.
std::string SDXMFilterSQL(const std::vector<std::string>& items);

// ---- matching in memory -------------------------------------------------------------

// Whether a person counts as a foreigner for the SFWJR criterion.
using TForeignTest = std::function<bool(INsrItem&)>;

// The person criteria of a condition against a record's staff record
// (status, sex, employment type, the three flags, SFWJR, age); a criterion
// on a record without staff record fails.
bool PersonMatches(IQueryCondition& c, INsrItem* nsr, const TForeignTest& isForeign);

inline bool TextMatches(IBaseFuncs& funcs, const std::string& value, const std::string& criterion, bool precise) {
    if (criterion.empty()) return true;
    return precise ? SameText(value, criterion) : funcs.MatchWildcard(value, "*" + criterion + "*");
}

// A record against a condition: staff number, name and document number
// (partly, unless precise), identity type and country, the person, then
// the record criteria. Item gives the person fields, GetNsr, SDXM, the
// dates, SDYF, NSRID and SRE.
template <class Item>
bool IncomeRecordMatches(Item& item, IQueryCondition& c, const TIncomeCriteria& r, IBaseFuncs& funcs,
                         const TForeignTest& isForeign) {
    const bool precise = c.GetPreciseQuery();
    if (!TextMatches(funcs, item.GetGH(), c.GetGH(), precise) || !TextMatches(funcs, item.GetXM(), c.GetXM(), precise) ||
        !TextMatches(funcs, item.GetZZHM(), c.GetZZHM(), precise))
        return false;
    if (!c.GetZZLX().empty() && item.GetZZLX() != c.GetZZLX()) return false;
    if (!c.GetGJ().empty() && item.GetGJ() != c.GetGJ()) return false;
    if (!PersonMatches(c, item.GetNsr().get(), isForeign)) return false;
    if (!r.SDXM.empty() && item.GetSDXM() != r.SDXM) return false;
    if (r.QSRQ.Value != kEmptyDate && item.GetQSRQ().Value != r.QSRQ.Value) return false;
    if (r.ZZRQ.Value != kEmptyDate && item.GetZZRQ().Value != r.ZZRQ.Value) return false;
    if (!r.SDYF_Q.empty() && item.GetSDYF() < r.SDYF_Q) return false;
    if (!r.SDYF_Z.empty() && item.GetSDYF() > r.SDYF_Z) return false;
    if (!r.NSRID.empty() && !SameText(item.GetNSRID(), r.NSRID)) return false;
    if (r.SRE_Q != Currency(-1) && item.GetSRE() < r.SRE_Q) return false;
    if (r.SRE_Z != Currency(-1) && item.GetSRE() > r.SRE_Z) return false;
    return true;
}

// ---- persons ------------------------------------------------------------------------

// A staff query condition from a parameter text: "QUERYMATCH"=PRECISE,
// "ADVANCE"=TRUE, each non-empty "GH", "XM", "ZZLX", "ZZHM", "GJ", the
// status "NSRZT" (when absent: every status for an income month before the
// withholding month, else normal persons only), "SFGY", "SFGDTZZ",
// "SFCJLSGL", "SFWJR". The text is logged as "纳税人过滤条件:%s".
void FillStaffCondition(INsrQueryCondition& c, const std::string& params, bool monthBeforeKJYF);

// The lists of persons by their rows of the month that LoadNsrByOption gives.
struct TNsrOption {
    int Option;
    const char* Text;  // the progress text after "查询[" and the caption
    const char* Tail;  // the clause after the month's rows
};
// nil for an option that has none.
const TNsrOption* FindNsrOption(int option);

// The NSRIDs of the month's rows of the table and items, followed by the
// tail: false with the engine's text when the query fails.
bool IncomeNsrIdsOfMonth(const std::string& table, int32_t agent, const std::string& month,
                         const std::string& sdxmFilter, const std::string& tail, IProgressView& progress,
                         std::unordered_set<std::string>& ids, std::string& failure);
// The upper-cased keys of a list of NSRIDs.
std::unordered_set<std::string> NsrIdSet(const std::vector<std::string>& ids);

// Adds the staff of an option to out: for option 0 every person accepted
// whose NSRID is not collected, for 5 every collected person not accepted,
// else every collected person; the progress runs over the staff list.
void SelectNsrByOption(int option, INsrItems& staff, const std::unordered_set<std::string>& collected,
                       const std::function<bool(INsrItem&)>& accepted, INsrItems& out, IProgressView& progress);

}  // namespace kv
