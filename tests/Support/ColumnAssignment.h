// The column assignment a clerk makes, as the import tests make it: each
// importable column of a kind to the workbook column headed by its caption
// (with or without "*"), -1 when the workbook has none; columns left out
// are not offered at all.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "f_CommonIntf.h"
#include "f_ExcelColumnIntf.h"

namespace kv::test {

inline IPtr<IExcelColumnInfoRecs> AssignByCaption(IColumnInfos& cols, const std::vector<std::string>& headers,
                                                  const std::vector<std::string>& leaveOut = {}) {
    IPtr<IExcelColumnInfoRecs> recs = NewExcelColumnInfoRecs();
    for (int i = 0; i < cols.Count(); ++i) {
        IPtr<IColumnInfo> c = cols.GetItem(i);
        if (!c->GetIsImport()) continue;
        if (std::find(leaveOut.begin(), leaveOut.end(), c->GetPropName()) != leaveOut.end()) continue;
        int at = -1;
        for (size_t h = 0; h < headers.size(); ++h)
            if (StringReplace(headers[h], "*", "") == c->GetCaption()) at = int(h);
        recs->Add(NewExcelColumnInfoRec(c->GetPropName(), (c->GetIsMust() ? "*" : "") + c->GetCaption(),
                                        at < 0 ? "" : headers[size_t(at)], at).get());
    }
    return recs;
}

}  // namespace kv::test
