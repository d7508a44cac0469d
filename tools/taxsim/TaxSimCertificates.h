// The payment certificates (缴税凭证) the peer keeps for an agent: the
// bank-side vouchers it issued over the cloud channel (NM006) and the
// certificates a test seeds, and the voucher of one of them fetched again.
//
// NA012 (cloud): {"nsrlxDm": "1", "nsrdah": <the requester>, "dzsphm",
// "kjrqq", "kjrqz", "skssqq", "skssqz", "jkrqq", "jkrqz"}, all texts; data
// lists the requester's certificates whose period (the levied lines'
// skssqq..skssqz, "yyyy-mm-dd") meets skssqq..skssqz (an empty bound is
// open) and, with a dzsphm, only that one: {"dzsphm", "spXjqx", "sjzje",
// "kjrq", "jkrq" ("null" while unpaid), "jkzt" ("01" issued, "02" paid,
// "03" cancelled, "04" in processing), "skjnfs", "yzpzzlDTOS":
// [{"yzpzzlDm"}]} (a ledger line's "yzpzzlDm", BDA0611062 the YKYJ return's
// when it has none).
//
// NA013 (cloud): {"dzsphm", "nsrdah": <the requester>, "nsrlxDm": "1"};
// data {"dzsphm", "spXjqx", "spMxDTOS": [{"zsxmmc", "zspmmc", "sjje" (a
// number)}]} for a voucher of the requester, the text "null" for a seeded
// certificate without lines; another number is a FAIL.
//
// Control: POST /taxsim/certificates {"djxh", "certificates": [{element
// members, "lines": [{zsxmmc, zspmmc, sjje}] optional}]} appends seeded
// certificates; GET ?djxh=.. lists what NA012 would give without filters.
#pragma once

#include "TaxSim.h"

namespace taxsim {

void RegisterCertificateHandlers(TSimulator& sim);

// NA012 and NA013 without HTTP, for the simulator's own tests; the seeded
// certificates are kept as the array "certificates" of TAgent::Data.
json ListCertificates(const TRequest& request, TAgent& agent);
json FetchCertificateVoucher(const TRequest& request, TAgent& agent);

}  // namespace taxsim
