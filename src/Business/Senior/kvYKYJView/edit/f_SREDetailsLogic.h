// The income details "境内外所得明细填写" of wage and equity-incentive rows of
// persons without a resident identity card, without their widgets.
#pragma once

#include <map>
#include <string>

#include "f_ARU_YKYJ_MgrIntf.h"

namespace kv {

// The domestic and foreign days and pay of a row: a working copy of the
// record that takes the four values and recomputes the totals.
class TSREDetailsLogic {
public:
    TSREDetailsLogic(IARU_YKYJ_TaxItemManager* manager, IARU_YKYJ_TaxItem* record)
        : manager_(manager), record_(record) {}

    // The working copy; false (logged) when it cannot be made.
    bool Init();
    // The head texts and the six values as shown.
    std::string Head(const std::string& field) const;
    std::string Value(const std::string& field) const;
    // The four editable values typed; the totals follow (edtJNTSExit).
    void Take(const std::string& jnts, const std::string& jwts, const std::string& jnzf, const std::string& jwzf);
    // "确定": true when the record took the details; the field hints of
    // the refused values otherwise.
    bool Save(const std::string& jnts, const std::string& jwts, const std::string& jnzf, const std::string& jwzf);
    const std::string& Hint(const std::string& field) const;

private:
    IPtr<IARU_YKYJ_TaxItemManager> manager_;
    IPtr<IARU_YKYJ_TaxItem> record_, copy_;
    std::map<std::string, std::string> hints_;
};

}  // namespace kv
