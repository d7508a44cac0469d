// What the two channels of the bank-side payment vouchers share: the
// vouchers of a list, the declaration a voucher pays, its numbers and the
// texts both channels give.
#pragma once

#include <string>
#include <vector>

#include "f_TaxPayG3Intf.h"

namespace kv {

inline constexpr const char* kVoucherDownloadFailure =
    "下载【银行端查询缴款凭证】失败，可能已通过其他渠道进行了申报作废、银行端缴税凭证打印或缴款操作，请确认。";
inline constexpr const char* kNoVoucherInfo = "获取银行端缴款凭证信息失败。";
// The vouchers of the list; raises on an entry that is none.
std::vector<IPtr<ITaxPayYHDJKPZItem>> VouchersOf(ITaxPayYHDJKPZItems& list);
// Raises when the voucher has no declaration.
IPtr<IARU_DeclareInfo> DeclarationOf(const ITaxPayYHDJKPZItem& voucher);
// A voucher whose print time is the smallest date-time (or unset).
bool NeverPrinted(TDateTime printed);
// The numbers of a YHDZSPHM text joined by ",".
std::vector<std::string> VoucherNumbers(const std::string& joined);
// A voucher amount of a file-channel answer: the trimmed text as currency,
// 0 when it is no number.
Currency VoucherAmount(const std::string& text);
// The first batch of the declaration's SBXH; nil when none.
IPtr<ITaxPayG3PCItem> BatchOfDeclaration(ITaxPayG3PCItems* batches, const IARU_DeclareInfo& declaration);

}  // namespace kv
