// What the company choice and the three department dialogs do without
// their windows: the candidates of one tax number with their tax
// authorities' names (NC002) and the cross-region search, the department
// filing settings, the department choice and the department number of the
// logged-in company.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "f_CompanyRules.h"

namespace kv::appmain {

// The names of tax authority codes, asked in batches of 100 (NC002); codes
// the answer does not name stay out. A failed batch is logged.
std::map<std::string, std::string> LoadTaxAuthorityNames(const std::vector<std::string>& codes,
                                                         IProgressView* progress);
// Without the leading "国家税务总局".
std::string ShortAuthorityName(const std::string& name);

enum TChoiceColumn : int { ccName, ccDate, ccAuthority, ccOffice, ccKind, ccState, ccLegal, ccAddress, ccPhone, ccColumnCount };
extern const char* const kChoiceCaptions[ccColumnCount];

class TSelectQYXXLogic {
public:
    // Keeps the candidates and fills their missing authority names.
    void Pick(IKjywrInfos* candidates, IProgressView* progress);
    // Filters by the authority name and, with a number, by the cross-region
    // query; false (the rows as before) when the query failed.
    bool DoSearch(const std::string& authority, const std::string& crossNumber);
    int RowCount() const { return int(rows_.size()); }
    IKjywrInfo* Row(int row) const { return rows_[row].get(); }
    std::string Text(int row, int column) const;
    // The row's company after the question; nil when refused or not confirmed.
    IPtr<IKjywrInfo> Confirm(int row);
    // The cross-region request of the candidates.
    std::string CrossRegionRequest(const std::string& number) const;

private:
    std::vector<IPtr<IKjywrInfo>> candidates_, rows_;
};

// The department filing settings of a company.
inline constexpr const char* kDeptNumberHint = "请输入3位以内数字，如: 1，101";
inline constexpr const char* kDeptNameHint = "请输入10位以内汉字、数字、字母";
class TAddCompanyBMXXLogic {
public:
    explicit TAddCompanyBMXXLogic(IPtr<IKjywrInfo> company) : company_(std::move(company)) {}
    IKjywrInfo* Company() const { return company_.get(); }
    // False with the refusal shown; true closes the dialog with OK.
    bool Save(bool enabled, const std::string& number, const std::string& name);
    bool NumberRefused() const { return numberRefused_; }

private:
    IPtr<IKjywrInfo> company_;
    bool numberRefused_ = false;
};

// The department number of the logged-in company.
inline constexpr const char* kSetBMBHHint = "请输入3位以内数字";
bool SaveLoggedInDeptNumber(const std::string& number);

// The number in the company information view.
bool SaveCompanyDeptNumber(IKjywrInfo& company, const std::string& number);

}  // namespace kv::appmain
