// What the print of a bank-side payment voucher shares between the file and
// the cloud channel: the report files, the text parameters taken from the
// agent and the payer's bank, the amounts as the voucher shows them, the
// levied items summed by name into the print table, and the call of the
// host's print engine.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "f_BaseFuncsIntf.h"
#include "f_ServiceIntf.h"
#include "f_TaxPayG3Intf.h"

namespace kv {

inline constexpr const char* kVoucherReport = "rpt_DKDJYHDJKPZ.rav";
inline constexpr const char* kVoucherReportCloud = "rpt_DKDJYHDJKPZ_Cloud.rav";
inline constexpr const char* kVoucherDataFile = "rpt_DKDJYHDJKPZ.xml";
inline constexpr const char* kPrinterSettingsFile = "PrinterSet.xml";

// "￥" and the grouped amount.
std::string YuanAmount(Currency amount);

// DQRQ, NSRSBH, NSRMC, SKSSSWJGDM, SKSSSWJGMC and, with a bank, FKRMC,
// KHYHMC and FKRZH.
void SetCommonPrintParams(IStringList& params, ITaxPayYHDJKPZItem& voucher);
// JKTS: pay before the deadline, or, printed after it, that it is past.
void SetDeadlineNote(IStringList& params, ITaxPayYHDJKPZItem& voucher, const std::string& deadline);

// The levied items of a voucher summed by item and sub-item name, in the
// order each name first appears.
class TPrintItems {
public:
    void Add(const std::string& item, const std::string& subItem, Currency amount);
    // ZSXMMC, ZSPMMC and YJSE: the key up to its first ":", the rest, the sum.
    void Fill(IMemTable& table) const;
    // Each key ("item:sub-item") with its sum, in order.
    const std::vector<std::pair<std::string, Currency>>& Sums() const { return sums_; }

private:
    std::vector<std::pair<std::string, Currency>> sums_;
};

// Defines the text fields ZSXMMC, ZSPMMC and YJSE and creates the table.
void DefinePrintFields(IMemTable& table);
// The host's new in-memory table and a new string list; raise when the
// host gives none.
IPtr<IMemTable> NewPrintTable();
IPtr<IStringList> NewPrintList();

// The print engine's call for the report of the sub-application's report
// folder; false with the engine's reason.
bool PrintVoucherReport(const char* report, IMemTable* table, IStringList* params, IStringList* pictures,
                        std::string& error);

}  // namespace kv
