// The bank-side payment vouchers the peer issues for unpaid returns, so
// that an agent pays them at a bank counter, and their cancellation.
//
// 6060 (TaxML file channel): the data part holds exactly SKCX.xml, a
// well-formed UTF-8 document whose root is taxML in the TaxML namespace
// (kTaxMLNamespace as default namespace), xsi:type "HXZGZS10007Request",
// the schema location naming kVoucherRequestSchema, with exactly the
// elements djxh (the requester), swjgdm (the office of the return's lines),
// nsrsbh (the requester's SENDER) and wysbh (a return seeded for the file
// channel, TaxSimFilePayment.h, not paid). The return's lines are issued as
// vouchers, one per value of a line's member "pzxh" (default "1"), in
// order; asking again gives the vouchers still issued. The answer holds
// SB_HEAD.xml and JKXX.xml: <taxML><jkxxGrid><jkxxGridlb> with dzsphm,
// jkqx, cnyjse (the amount in capital numerals), yjse, qrCode (Base64 of a
// bitmap file) and szxxGrid (szxxGridlb: zsxmMc, zspmMc, sjje) per voucher.
//
// NM006 (cloud): {"nsrlxDm": "1", "yhhbDm", "yhyywdDm", "yhzh" (texts),
// "nsrdah": <the requester>, "requestId": <never used before>, "jyqdDm":
// "13", "kpSkDTOs": [...]} with every kpSkDTO naming an open ledger line as
// NM004 checks them (TaxSimPayment.h). The lines become one voucher (the
// same voucher while it is issued): data {"dzsphm", "sjzje", "spXjqx",
// "spMxInfoDTOs": [{"zsxmMc", "zspmMc", "sjje" (a number)}]}.
//
// J015 (JSON channel, /dkdj/service/J015): {"pzzfxxGrid": [{"swjg",
// "dzsphm"}, ...]} (at least one, all texts); data has one {"dzsphm",
// "kkfhDm", "kkfhmc"} per entry: "000" when it names an issued voucher of
// the requester that is not paid (the voucher is cancelled), else "001"
// with the reason. NM007 (cloud): {"nsrlxDm": "1", "nsrdah": <the
// requester>, "dzsphm"}: SUCCESS when it cancels such a voucher, else a
// FAIL whose errorMessage says why.
//
// Control: POST /taxsim/bankvouchers {"djxh", "next": "headonly" |
// "nohead" | "nobody"} scripts the next 6060 answer (its head alone, the
// voucher file without the head, or an answer without any file (HAS_BODY
// "0")); {"djxh", "paid": dzsphm} marks an issued voucher
// paid (it can no longer be cancelled). GET ?djxh=.. reads the vouchers
// ({"dzsphm", "channel", "wysbh" or "lines", "yjse", "paid",
// "cancelled"}) and the SKCX.xml documents received.
#pragma once

#include "TaxSim.h"

namespace taxsim {

inline constexpr const char* kTaxMLNamespace = "http://www.chinatax.gov.cn/dataspec/";
inline constexpr const char* kVoucherRequestSchema = "TaxMLBw_HXZG_ZS_10007_Request_V1.0.xsd";

void RegisterVoucherHandlers(TSimulator& sim);

// 6060, J015 and NM007 without HTTP, for the simulator's own tests.
TTaxMLAnswer IssueVouchersByFile(const TTaxMLRequest& request, TAgent& agent);
json CancelVouchersByJson(const TRequest& request, TAgent& agent);
json CancelVoucherByCloud(const TRequest& request, TAgent& agent);

// The amount in hundredths in Chinese capital numerals, as the peer writes it.
std::string CapitalAmount(int64_t cents);

}  // namespace taxsim
