// The housing rent "住房租金" without a window: a grid of leases over the
// kind's record. Its own rules: the lessor (an organisation has no ID
// type), the deduction validity from the lease dates inside the year, and
// the house address, edited in four levels by an editor that writes the
// row's codes itself.
#pragma once

#include "f_ZXFJKCAddress.h"
#include "f_ZXFJKCKindEditLogic.h"

namespace kv {

class TZXFJKCZFZJEditLogic : public TZXFJKCGridKindLogic {
public:
    TZXFJKCZFZJEditLogic();

    TGJDQMgr::TBoxState SearchState(int row, int column) override;
    // The row's address codes and the names its editor shows.
    TAddressLevels AddressOf(int row) const;
    // The address editor's names: the codes go into the row at once; the
    // row's check of the address follows (a refusal is shown, the codes
    // stay). False when nothing changed or it was refused.
    bool EndAddressEdit(int row, const TAddressLevels& names);

protected:
    IPtr<IARU_ZXFJKC_SBZB> KindOf(IARU_ZXFJKC_ZRRXXItem& person) override;
    void SetKindOf(IARU_ZXFJKC_ZRRXXItem& person, IARU_ZXFJKC_SBZB* zb) override;
    TZXFJKCChoices KindChoices(IARU_ZXFJKC_SBMXB& row, int column) const override;
    std::string KindText(IARU_ZXFJKC_SBMXB& row, int column) const override;
    std::string WriteValue(IARU_ZXFJKC_SBMXB& copy, int column, const std::string& text) override;
    bool AfterChange(IARU_ZXFJKC_SBMXB& before, IARU_ZXFJKC_SBMXB& copy, const std::string& prop) override;
};

}  // namespace kv
