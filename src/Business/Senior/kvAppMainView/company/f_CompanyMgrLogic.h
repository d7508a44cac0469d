// What the multi-company manager does without its window: the working list
// (ordered by CINDEX, filtered by the two search texts), the texts of the
// grid's columns, the sort by a column with the order of the declaration
// states, deleting, adding, the remark, the default order and entering a
// company with the check its login mode asks for.
#pragma once

#include <string>
#include <vector>

#include "f_CompanyRules.h"

namespace kv::appmain {

enum TCompanyMgrColumn : int {
    mcHidden,
    mcIndex,
    mcNumber,
    mcName,
    mcDept,
    mcDeptFiling,
    mcComprehensive,
    mcBusiness,
    mcRemark,
    mcEnter,
    mcColumnCount
};
extern const char* const kCompanyMgrCaptions[mcColumnCount];
// The rank of a declaration state in a sort; -1 for a text not listed.
int DeclareStateRank(const std::string& text);

// The refusal of a further company under the settings' limit; "" when allowed.
std::string CompanyLimitRefusal(int registered, bool controlled, int limit);

// How the selector shows its rows.
struct TCompanyMgrLook {
    bool DeleteVisible = false, AddVisible = false;
    bool DeptColumns = false, BusinessColumn = false, ComprehensiveColumn = true;
    int WidthChange = 0;  // against the base width
};

struct TCompanyMgrSummary {
    int Total = 0, ComprehensiveFiled = 0, BusinessFiled = 0, BusinessCount = 0;
    bool BusinessVisible = false;
    std::string TotalText() const { return std::to_string(Total); }
    std::string ComprehensiveText() const;
    std::string BusinessText() const;
};

class TCompanyMgrLogic {
public:
    // The selector's mode (the login mode) and its parameter text.
    void Prepare(int mode, const std::string& params);
    int Mode() const { return mode_; }

    // Reloads the companies and the declaration states.
    void Refresh();
    void LoadDeclareStates();
    void SetSearch(const std::string& number, const std::string& name);
    bool SearchEmpty() const { return searchEmpty_; }
    // "设定为默认排序" may be pressed.
    bool DefaultOrderEnabled() const { return searchEmpty_; }

    int RowCount() const { return int(rows_.size()); }
    IKjywrInfo* Row(int row) const { return rows_[row].get(); }
    std::string Text(int row, int column) const;
    const TCompanyMgrLook& Look() const { return look_; }
    TCompanyMgrSummary Summary() const;

    // Sorts by the column: a new one ascending, the same one toggles.
    void SortBy(int column);
    // Moves the row before its predecessor (-1) or after its successor (1);
    // the row's new index.
    int Move(int row, int step);
    bool OrderChanged() const { return orderChanged_; }

    // Refused with the message shown; true when the new-company dialog may open.
    bool MayAdd();
    // After the new-company dialog saved.
    void Added();
    // Deletes the companies of the rows (asking first); the logged-in one stays.
    void Delete(const std::vector<int>& rows);
    // Writes the remark; false (the row unchanged) when the manager refused.
    bool SetRemark(int row, const std::string& text);
    // Every row's CINDEX as its position, after the question.
    bool SaveDefaultOrder();

    // Entering a row's company: the checks of the login mode. True when the
    // dialog closes with OK; Chosen then holds the company (nil when the
    // logged-in company was entered again).
    enum TEnter { enStay, enSame, enChosen };
    TEnter Enter(int row);
    // The check of a company for a login mode (also the selector's preset company).
    bool CheckAuth(int mode, IKjywrInfo* company);

private:
    void Filter();
    std::string StateText(IKjywrInfo& company) const;
    std::string BusinessText(IKjywrInfo& company) const;

    int mode_ = 0;
    std::string params_;
    IPtr<IKjywrInfos> all_;
    std::vector<IPtr<IKjywrInfo>> rows_;
    IPtr<ICompanyDeclareInfos> states_, business_;
    std::string searchNumber_, searchName_;
    bool searchEmpty_ = true, orderChanged_ = false, ascending_ = true;
    int sortColumn_ = -1;
    TCompanyMgrLook look_;
};

}  // namespace kv::appmain
