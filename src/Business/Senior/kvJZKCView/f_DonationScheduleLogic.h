// The donation schedule of a return's month "个人所得税公益慈善事业捐赠扣除明细表"
// without its widgets: the persons of the month with their donations as
// the host's schedule service keeps them for the return kind (MKLX), a
// donation added to a person of the staff register after its checks, one
// removed, and the month saved back; a filed month (CanModify 0) is only
// shown.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_ScheduleIntf.h"
#include "f_Currency.h"

namespace kv {

struct TDonationLine {
    std::string SDXM, JZPZH, SZDWMC, SZDWNSRSBH, JZRQ, BZ;
    Currency JZJE, KCJE;
    int KCBL = 2;  // 1 up to 30 % of the income, 2 in full
};

struct TDonationPerson {
    IPtr<INsrItem> Person;
    std::vector<TDonationLine> Lines;
};

class TDonationScheduleLogic {
public:
    static constexpr const char* kCaption = "个人所得税公益慈善事业捐赠扣除明细表";
    static constexpr int kColumns = 10;

    // The month (SDYF), the return kind (MKLX) and CanModify of the
    // parameters; false with the reason.
    bool Load(const std::string& params, std::string& error);
    bool Save(std::string& error);
    // The line checked and added to the person of the NSRID; false with
    // the reason and nothing added.
    bool AddLine(const std::string& nsrid, const TDonationLine& line, std::string& error);
    // The row of Rows() removed; false outside the rows or when read-only.
    bool RemoveRow(int row);

    // One row a donation: (person, line) indexes.
    const std::vector<std::pair<int, int>>& Rows() const { return rows_; }
    std::string CellText(int row, int column) const;
    static const char* Caption(int column);
    const std::string& Month() const { return sdyf_; }
    int ReturnKind() const { return kind_; }
    bool CanModify() const { return canModify_; }
    bool Changed() const { return changed_; }
    // Empty when the line may be filed, else why not.
    static std::string CheckLine(const TDonationLine& line);
    // The income items a return kind deducts donations from, in the order
    // they are offered.
    static const std::vector<std::string>& IncomeItems(int kind);

private:
    void IndexRows();

    std::string sdyf_;
    int kind_ = kComprehensiveDonations;
    bool canModify_ = true, changed_ = false;
    std::vector<TDonationPerson> persons_;
    std::vector<std::pair<int, int>> rows_;
};

}  // namespace kv
