// "预填专项附加扣除" of the wage filling view, without widgets: the scope
// asked, the persons gathered, the special-deduction service's check and
// recalculation, then the wage manager's pre-fill of the persons' rows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "f_ARU_ZXFJKC_CategoryMgrIntf.h"
#include "f_ReportFillLogic.h"

namespace kv {

class TZxfjkcPrefill {
public:
    // (scope in and out, cover out, message out): 1 when confirmed.
    using TScopeDialog = std::function<int(int&, int&, std::string&)>;
    // The persons with duplicate collections: true to go on.
    using TCheckDialog = std::function<bool(const std::vector<std::string>&)>;

    explicit TZxfjkcPrefill(TReportFillLogic& fill);

    TScopeDialog AskScope;
    TCheckDialog AskGoOn;
    std::function<IPtr<IARU_ZXFJKC_CategoryManager>()> Deductions;

    // True when the rows were reloaded.
    bool Run(const std::vector<IARU_YKYJ_TaxItem*>& selected);

    // The check's result as lines: the text, or for kind 2 the lines of the
    // file it names (the file is removed).
    static std::vector<std::string> CheckLines(const std::string& result, int kind);

private:
    IPtr<INsrItems> Persons(int scope, const std::vector<IARU_YKYJ_TaxItem*>& selected) const;
    bool Prefill(IARU_YKYJ_TaxItemManagerGZXJ& wages, INsrItems* persons, int scope, int cover);

    TReportFillLogic& fill_;
};

}  // namespace kv
