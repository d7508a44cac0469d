// The scan-to-pay card of a QR payment voucher, drawn without a window: the
// module's background picture, the voucher's QR image (a PNG as Base64)
// at 0,32, the period above it, the investor and the amount the voucher
// collects below, in the kit's CJK font; and the files the cards of many
// vouchers are exported to.
#pragma once

#include <QImage>
#include <string>

#include "f_ARU_SCJY_TaxPayItemIntf.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"

namespace kv {

// The design's card is 320 high; its band below the code is 24 pixels
// deeper, for the amount under the investor.
inline constexpr int kCardWidth = 256, kCardHeight = 344;

// kCardWidth x kCardHeight, from the module's 256 x 320 picture, its band
// below the code drawn deeper.
QImage QRCardBackground();
// What the voucher collects: the record's arrears and late fees,
// "缴款金额：1,234.56元".
std::string QRCardAmountText(ISCJYTaxPayItem& record);

// The card of a record. Without its investor's staff record, or without a
// QR image that decodes as a PNG, the card is the background alone and
// drawn is false.
QImage DrawQRCard(ISCJYTaxPayItem& record, INsrItem* person, bool& drawn);

// "<SKSSQZ>_<name>_<ID number>_二维码缴税.png"; "/", "\", ".." and control
// characters of the name and number become "_", so the file stays in its
// folder.
std::string QRCardFileName(ISCJYTaxPayItem& record, INsrItem& person);
// The dated folder of a report kind's cards under the chosen one:
// prepayment (BBLB 1) or annual vouchers.
std::string QRCardFolderName(int32_t bblb, TDateTime today);

}  // namespace kv
