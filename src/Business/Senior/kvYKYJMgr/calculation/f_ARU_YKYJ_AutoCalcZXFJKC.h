// The pre-fill of the wage rows' cumulative special additional deductions
// from the amounts the special-deduction module keeps (ARU_ZXFJKC_KCJEB):
// each valid deduction of a person counted over the months of the year up
// to the income month, added per kind and written into the person's wage
// row of the month, overwriting what was there or keeping every amount
// already entered.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "f_ARU_YKYJ_TaxCalcEnv.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv {

// The six cumulative amounts of one person, and the rowids of the
// person's wage rows of the month when they were read with the amounts.
struct TYKYJInfo {
    std::string NSRID;
    Currency ZNJYZC, SYLRZC, ZFZJZC, ZFDKLXZC, JXJYZC, YYZHZC;
    std::vector<int64_t> Rows;
};

// One deduction row of the special-deduction table.
struct TDeductionRow {
    std::string KCLX;
    TDateTime KCYXQQ, KCYXQZ;
    int YDBZ = 1;
};

// Whether a deduction applies in the income month sdyf ("yyyymm") to a
// person employed on rz (and left on lz, the empty date when not), and
// the number of months it counts: the row's amount is taken once for YDBZ
// 0, per month from the latest of 1 January, rz and the first valid day up
// to the earliest of the last valid day, the month's first day and lz for
// YDBZ 1, and for no month for any other YDBZ.
bool IsDeductionValid(const TDeductionRow& row, TDateTime rz, TDateTime lz, const std::string& sdyf, int& months);

class TAutoCalcZXFJKC {
public:
    // nsrs: the persons the run may fill.
    TAutoCalcZXFJKC(const std::string& sdyf, IProgressView* progress, INsrItems* nsrs);
    ~TAutoCalcZXFJKC();
    TAutoCalcZXFJKC(const TAutoCalcZXFJKC&) = delete;
    TAutoCalcZXFJKC& operator=(const TAutoCalcZXFJKC&) = delete;

    void SetCover(bool value) { FCover = value; }
    void SetAllNsr(bool value) { FAllNsr = value; }
    // 0 with "…成功【n】位人员…" as code 1; -1 with the reason, and no row
    // changed.
    int AutoDeduct();
    int AutoDeductNoCover();
    IPtr<IErrorInfo> GetLastError() { return FLastError; }

private:
    using TAmount = Currency TYKYJInfo::*;
    // The place of the person's computed amounts, added when first met.
    size_t InfoOf(const std::string& nsrid);
    // A kind other than the six leaves the amounts as they are.
    void AddData(size_t info, const std::string& kind, Currency amount);
    TAmount AmountOf(const std::string& kind) const;
    // The open statement, or nil with the failure set and logged.
    IPtr<IDBQuery> OpenQuery(const char* method, const std::string& sql);
    int QueryKCJEB();
    int UpdateZXFJKC();
    int UpdateZXFJKCNoCover();
    int GetCurYKYJData();
    // The overwrite mode's rows with deductions (their persons), and the
    // clearing of those no person's write covers; false with the reason set.
    std::string ClearedRowsSQL();
    bool Written(const std::string& nsrid) const;
    bool ClearUnwrittenRows();
    // Writes one person's amounts, into his rows by their rowids when they
    // are known; false with the reason set.
    bool WritePerson(const TYKYJInfo& amounts);
    // The run's message, code 1, after count persons were written.
    void Succeeded(int count);
    int Failed(const char* method, const std::exception& e);

    std::string FSDYF, FYear;
    IPtr<IProgressView> FProgress;
    IPtr<INsrItems> FNsrs;
    IPtr<IErrorInfo> FLastError;
    int32_t FAgent = 0;
    std::vector<std::pair<std::string, TAmount>> FKinds;
    // The computed amounts by person, in the order first met.
    std::vector<TYKYJInfo> FInfos;
    std::unordered_map<std::string, size_t> FInfoIndex;
    // The amounts already in the wage rows (no-overwrite mode).
    std::unordered_map<std::string, TYKYJInfo> FExisting;
    TPreparedSQL FSQL;
    bool FCover = false;
    bool FAllNsr = true;
};

}  // namespace kv
