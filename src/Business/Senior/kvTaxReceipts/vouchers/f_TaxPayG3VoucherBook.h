// The bank-side voucher workbook: the template of ten sheets of one layout,
// one voucher a sheet, filled in place. The file channel's answer, the
// cloud channel's answer and a certificate's voucher fetched again are all
// written through it.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "f_ExcelServiceIntf.h"
#include "f_TaxPayG3Intf.h"
#include "f_TaxPayG3VoucherPrint.h"

namespace kv {

inline constexpr const char* kVoucherTemplate = "银行端查询缴税凭证.xlsx";

// What one sheet shows; an absent member leaves the template's cell.
struct TVoucherSheet {
    std::optional<std::string> Number;
    std::string Date;  // "YYYY年MM月DD日"
    IPtr<ITaxPayG3YHXXItem> Bank;
    std::optional<std::string> Deadline;
    std::optional<Currency> Total;
    std::optional<std::string> TotalInWords;
    std::optional<int> PrintCount;
    const TPrintItems* Items = nullptr;  // the detail rows; nil: none
};

class TVoucherBook {
public:
    static constexpr int kSheets = 10;

    // The template of the sub-application's templates folder; false with
    // the reason in Error().
    bool Open();
    void Fill(int index, const TVoucherSheet& sheet);
    // Deletes the sheets from the last down to index `count`.
    void KeepSheets(int count);
    // Saved as .xlsx; false with the reason in Error().
    bool Save(const std::string& target);
    const std::string& Error() const { return error_; }

private:
    IPtr<IExcelService> excel_;
    IPtr<IExcelSheets> sheets_;
    std::string error_;
};

// "YYYY年MM月DD日".
std::string VoucherDate(TDateTime date);
// The target of the n-th workbook (from 0) of one export: the chosen name
// as .xlsx, the second and later "<stem>_<n + 1>.xlsx" beside it.
std::string NumberedVoucherFile(const std::string& chosen, int n);

// The members of a cloud answer's levied items: the issue (NM006) and the
// certificate's voucher fetched again (NA013) name them apart.
struct TLeviedMembers {
    const char* Array;
    const char* Item;
    const char* SubItem;
};
inline constexpr TLeviedMembers kIssuedItems{"spMxInfoDTOs", "zsxmMc", "zspmMc"};
inline constexpr TLeviedMembers kReissuedItems{"spMxDTOS", "zsxmmc", "zspmmc"};

// An answer object with the object "data".
bool HasVoucherData(const nlohmann::json& answer);
// The member as currency rounded to cents; 0 when it is no number.
Currency JsonAmount(const nlohmann::json& object, const char* key);
// The levied items of the data; nil without the array.
const nlohmann::json* LeviedItems(const nlohmann::json& data, const char* array);

// The voucher sheet of a cloud answer's data: number, deadline "spXjqx",
// the total of the items' "sjje" and the items summed by name.
TVoucherSheet CloudVoucherSheet(const nlohmann::json& data, const TLeviedMembers& members, TPrintItems& items);

// A cloud answer's data as the workbook: the first sheet filled with the
// date and the bank (when given), the other sheets deleted only when the
// data has levied items, saved to the target; false with the reason.
bool WriteCloudVoucherBook(const nlohmann::json& data, const TLeviedMembers& members, const std::string& date,
                           ITaxPayG3YHXXItem* bank, const std::string& target, std::string& error);

}  // namespace kv
