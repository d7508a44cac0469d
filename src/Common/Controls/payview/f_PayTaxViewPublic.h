// What the payment views share: the month as the views show it, the
// declaration kinds and types by name, the tax and the late fee of a
// batch from its levied items, amounts as text, and the choice of the
// workbook an export writes, the UnionPay page's address.
#pragma once

#include <string>

#include "f_Currency.h"
#include "f_TaxPayG3Intf.h"

namespace kv {

// "yyyyMM" as "yyyy年MM月".
std::string MonthCaption(const std::string& sdyf);
// "yyyy年MM月" back to "yyyyMM"; empty for another text.
std::string MonthOfCaption(const std::string& caption);

// 0 "正常申报", 1 "更正申报", with supplements 3 "补录申报"; else empty.
std::string DeclareTypeText(int sblx, bool withSupplement = false);

// The tax and the late fee of a batch: the tax is what the levied items
// of the tax kind owe; a late-fee item counts its whole amount as late fee,
// any other its own late fee.
struct TBatchDue {
    Currency Tax, LateFee;
};
TBatchDue BatchDue(ITaxPayG3PCItem& batch, const std::string& taxKind, const std::string& lateFeeKind);

// Two decimals, no grouping.
std::string AmountText(Currency value);

// The name without its folder.
std::string FileNameOnly(const std::string& path);
// The name with ".xlsx" appended unless it ends so in any case.
std::string WithXlsxExtension(const std::string& fileName);

// The workbook an export writes: the save dialog under the title with the
// suggested name, the extension, a refusal when another program holds the
// file, nothing when it cannot be written. False when there is nothing to
// write to.
bool ChooseExportFile(const std::string& title, const std::string& suggested, std::string& fileName);

// The page server of the communication file: host and port, the port
// text "0" when the file names none.
struct TUnionPayServer {
    std::string Host;
    std::string Port = "0";
};
TUnionPayServer ReadUnionPayServer(const std::string& communicationFile);
// The page address of a payment; empty when the host is not an http or
// https address (nothing is then opened).
std::string UnionPayPageAddress(const TUnionPayServer& server, const std::string& content);
// Opens a payment page's address, alone, in the system browser; false when
// it did not open.
bool OpenPageInBrowser(const std::string& url);

}  // namespace kv
