// The deduction cases read from the special-deduction tables: a person
// shares the support of the elderly when a record of the year with living
// supported persons says "not an only child" (NSRSF other than "10"); the
// children are the living rows of the two children's kinds, one a child;
// a house's loans are deducted from the month of the earliest first
// repayment to the last month the time limit leaves the latest.
#include "f_ARU_YKYJ_DeductionCases.h"

#include <algorithm>

#include "f_DeductionStandards.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

// A row the clerk deleted keeps CZBZ 2 until its deletion is submitted.
constexpr const char* kLiving = "IFNULL(%s.CZBZ, 0) <> 2";

constexpr const char* kSharedElderlySQL =
    "SELECT Z.NSRID FROM ARU_ZXFJKC_SYLRZB Z WHERE Z.KJYWRID = %d AND Z.BSND = %q%s AND IFNULL(Z.NSRSF, '') NOT IN "
    "('', '10') AND EXISTS (SELECT 1 FROM ARU_ZXFJKC_SYLRMXB M WHERE M.KJYWRID = Z.KJYWRID AND M.BSND = Z.BSND AND "
    "M.NSRID = Z.NSRID AND M.MXLX = 0 AND %s)";
// A child is its identity number; a row without one counts by itself.
constexpr const char* kChildrenSQL =
    "SELECT Z.NSRID, COUNT(DISTINCT CASE WHEN IFNULL(Z.ZNZZHM, '') = '' THEN Z.MXID ELSE IFNULL(Z.ZNZZLX, '') || ':' "
    "|| Z.ZNZZHM END) FROM %s Z WHERE Z.KJYWRID = %d AND Z.BSND = %q%s AND %s GROUP BY Z.NSRID";

constexpr const char* kLoansSQL =
    "SELECT Z.NSRID, Z.GJJ_SCHKRQ, Z.GJJ_DKQX, Z.SYD_SCHKRQ, Z.SYD_DKQX FROM ARU_ZXFJKC_ZFDKZCMXB Z WHERE "
    "Z.KJYWRID = %d AND Z.BSND = %q%s AND %s";

using TCases = std::unordered_map<std::string, TPersonDeductionCase>;

// The loan of columns first (its first repayment) and first + 1 (its term)
// widens the case's window; a loan without a first repayment says nothing.
void AddLoan(TPersonDeductionCase& c, IDBFields& f, int first) {
    const std::string date = f.GetField(first)->GetAsString();
    const int year = date.size() >= 7 ? StrToIntDef(date.substr(0, 4), 0) : 0;
    if (year < 1900) return;
    const int from = year * 100 + StrToIntDef(date.substr(5, 2), 1);
    const int to = LastPeriodOfTerm(TDeductionKind::HousingLoan, TDeductionCase::Monthly, from,
                                    f.GetField(first + 1)->AsInteger());
    c.LoanFrom = c.LoanFrom ? std::min(c.LoanFrom, from) : from;
    c.LoanTo = std::max(c.LoanTo, to);
}

// Applies each row of a statement to the case of its person (column 0).
template <class Apply>
bool ReadRows(const std::string& sql, TCases& cases, Apply apply) {
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        LogError(Format("读取专项附加扣除信息出错：%s，SQL：%s", {query->GetLastError(), sql}));
        return false;
    }
    for (IPtr<IDBFields> f = query->GetFields(); !query->Eof(); query->Next())
        apply(cases[f->GetField(0)->GetAsString()], *f);
    query->Close();
    return true;
}

// The cases of the year's persons with records; person "" reads them all.
TCases ReadCases(int agent, int year, const std::string& nsrid) {
    TCases cases;
    const std::string y = IntToStr(year);
    const std::string person = nsrid.empty() ? std::string() : FormatSQL(" AND Z.NSRID = %q", {nsrid});
    const std::string living = Format(kLiving, {"Z"});
    ReadRows(FormatSQL(kSharedElderlySQL, {agent, y, person, Format(kLiving, {"M"})}), cases,
             [](TPersonDeductionCase& c, IDBFields&) { c.SiblingShare = true; });
    ReadRows(FormatSQL(kChildrenSQL, {"ARU_ZXFJKC_ZNJYMXB", agent, y, person, living}), cases,
             [](TPersonDeductionCase& c, IDBFields& f) { c.Children = f.GetField(1)->AsInteger(); });
    ReadRows(FormatSQL(kChildrenSQL, {"ARU_ZXFJKC_YYZHMXB", agent, y, person, living}), cases,
             [](TPersonDeductionCase& c, IDBFields& f) { c.Infants = f.GetField(1)->AsInteger(); });
    ReadRows(FormatSQL(kLoansSQL, {agent, y, person, living}), cases, [](TPersonDeductionCase& c, IDBFields& f) {
        AddLoan(c, f, 1);
        AddLoan(c, f, 3);
    });
    return cases;
}

thread_local TDeductionCasesOfYear* g_active = nullptr;

}  // namespace

TPersonDeductionCase ReadPersonDeductionCase(int agent, const std::string& nsrid, int year) {
    try {
        if (nsrid.empty()) return {};
        TCases cases = ReadCases(agent, year, nsrid);
        auto it = cases.find(nsrid);
        return it == cases.end() ? TPersonDeductionCase{} : it->second;
    } catch (const std::exception& e) {
        LogMethodError("ReadPersonDeductionCase", e);
        return {};
    }
}

TDeductionCasesOfYear::TDeductionCasesOfYear(int agent, int year) : FAgent(agent), FYear(year), FOuter(g_active) {
    g_active = this;
}

TDeductionCasesOfYear::~TDeductionCasesOfYear() { g_active = FOuter; }

TDeductionCasesOfYear* TDeductionCasesOfYear::Active(int agent, int year) {
    for (TDeductionCasesOfYear* s = g_active; s; s = s->FOuter)
        if (s->FAgent == agent && s->FYear == year) return s;
    return nullptr;
}

TPersonDeductionCase TDeductionCasesOfYear::Of(const std::string& nsrid) {
    try {
        if (!FLoaded) {
            FCases = ReadCases(FAgent, FYear, "");
            FLoaded = true;
        }
    } catch (const std::exception& e) {
        LogMethodError("TDeductionCasesOfYear.Of", e);
        FLoaded = true;
    }
    auto it = FCases.find(nsrid);
    return it == FCases.end() ? TPersonDeductionCase{} : it->second;
}

}  // namespace kv
