// The income-item managers of the YKYJ facade by kind, as the chooser and the
// filling view reach them, and the summary-declared codes a kind counts in.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_YKYJ_MgrIntf.h"

namespace kv {

// In the order the chooser initialises them.
enum class TSDXMKind {
    GZXJ, NTBC, LWBC, GCSD, TXQSYFSD, QNJ, NJLQ, GQJL, JCLDHTYCXBC, YQFZRSR, DWDJXZGSF, TQTX, AccumulateLWBC,
    SSDYXSYYLJ
};
inline constexpr int kSDXMKinds = 14;

// The facade's manager of a kind; nil when it has none.
IPtr<IARU_YKYJ_TaxItemManager> FacadeManager(IARU_YKYJ_CategoryManager& facade, TSDXMKind kind);

// The summary-declared codes counted with a kind: the two labour kinds'
// sub-items, else the kind's own code.
std::vector<std::string> SummaryCodesOf(TSDXMKind kind, const std::string& ownCode);

}  // namespace kv
