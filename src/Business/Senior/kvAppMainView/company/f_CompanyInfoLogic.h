// What the three settings views of the company do without their windows:
// the update of the tax base information (download or medium file) with
// its nine rows of times, the declarer's data kept locally, and the
// company's registered data with its department number.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "f_CompanyRules.h"
#include "f_RegisterWizardLogic.h"

namespace kv::appmain {

struct TRevenueRow {
    std::string Name, Before, After;
};

class TTaxInfoMgrLogic {
public:
    static constexpr int kRowCount = 9;
    void SetImportFile(const std::string& file) { file_ = file; }
    const std::string& ImportFile() const { return file_; }
    // The update; false when it was refused or failed (the company as before).
    bool DoSave(bool import);
    const std::vector<TRevenueRow>& Rows() const { return rows_; }
    // Told when department filing lapsed by the update.
    std::function<void()> DeptFilingLapsed;

private:
    void ShowTimes(TDateTime before, TDateTime after);
    std::string file_;
    std::vector<TRevenueRow> rows_;
};
// The menus a tax-information update decides: the reduction items' by the
// dictionary, the SFZDGS companies' by the company's flag.
void UpdateMenusAfterUpdate(IKjywrInfo& company);
// The platform's online icon after the login state.
void UpdateOnlineIcon();
// "yyyy-MM-dd hh:nn:ss"; "" for no time.
std::string UpdateTimeText(TDateTime time);
// The path of a medium file: ".zip" appended unless it has it.
std::string MediumFilePath(const std::string& name);

// The declarer's data, kept in the operator manager; Focus after a refusal.
class TDeclarerInfoLogic {
public:
    // True when something changed and was handed to the operator manager.
    bool Save(const TOperatorInput& input);
    TCompanyField Focus() const { return focus_; }

private:
    TCompanyField focus_ = cfNone;
};

// The registered data of the company view, caption and text; the hidden
// ones are not listed.
std::vector<std::pair<std::string, std::string>> CompanyInfoRows(IKjywrInfo& company);
// The department number shows only for department filing.
inline bool DeptNumberShown(IKjywrInfo& company) { return company.GetFBMSBBABZ() == 1; }

}  // namespace kv::appmain
