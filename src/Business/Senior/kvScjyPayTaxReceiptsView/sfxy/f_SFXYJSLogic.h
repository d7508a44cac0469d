// The agreement payment list "三方协议缴税" without a window: the payment
// lists' load with each record's agreements, their one-time download per
// withholding agent, the agreement chosen per row, "更新三方协议" and the
// pay button (payment kind 1, paid by the agreements).
#pragma once

#include <vector>

#include "f_ScjyPayListLogic.h"

namespace kv {

class TSFXYJSLogic : public TScjyPayListLogic {
public:
    TSFXYJSLogic();

    // The index of the agreement column.
    static int AgreementColumn();

    // The drop-down of a row: its agreements as bank - account, and the
    // index of the one chosen (-1: none).
    std::vector<std::string> AgreementTexts(int row) const;
    int ChosenAgreement(int row) const;
    // A paid row keeps its agreement.
    void ChooseAgreement(int row, int index);

    // "更新三方协议" over the chosen rows.
    void UpdateAgreements(const std::vector<int>& rows);
    // "立即缴款": true when the list is to be loaded again.
    bool Pay(const std::vector<int>& rows);

protected:
    std::vector<int> LoadOptions() const override { return {0, 1}; }
    void AfterLoad() override { DownloadSFXY(); }
    std::string OwnCellText(ISCJYTaxPayItem& item, const std::string& key) const override;

private:
    void DownloadSFXY();
};

}  // namespace kv
