// The earlier months' base and the 60,000-yuan confirmations, as the peer
// answers them.
//
// ND001 {djxh, bmbh, sftshqqtbmsj "Y"/"N", skssqq, skssqz (one month)}
// answers data: the Base64 of a zip holding one JSON file
//   {"wqsbljslbDTOList": [{xh, bmbh, yspzzyxx, sbwqsjDTOList: [{zrrdah,
//    sdxmDm, ljsre, ljfy, ljmssr, ljzxkchj, ljqtkchj, ljzykcdjze, ljjmse,
//    ljyyjse, ybtse, ljjbjcfy}]}],
//    "wqsbWfhbmbhDTOList": [{xh, bmbh}]}
// built from the cumulative rows of the department's latest accepted return
// of the year before the month, persons mapped to their file numbers by the
// staff registry (TaxSimStaff.h); with "Y" it lists the other departments.
// ND007 {xskcnd, mxList [{zrrdah, sfxskc}] (at most 50)} keeps the
// confirmations per agent and year and answers errorList [{zrrdah, code}]
// for file numbers the registry does not know; a year that is empty, before
// 2021 or after the scripted "year" is refused with the business code.
// ND006 {xskcnd, pageNum, kczz?, sfkcqnjcfy?} pages them: data {total,
// pageSize, mxList [{zrrdah, sfqrkc}]}. NC003 {nd} answers data as the text
// {"gjbz": "Y"/"N"}.
//
// Control: POST /taxsim/accutax {"djxh", "rows": {bmbh: [income rows]}
// (instead of the filed ones), "departments": [bmbh...], "refuse": {"code",
// "message"} (the next ND001), "files": n (the archive's file count),
// "noJcfy": bool, "pageSize": n, "persons": {year: [{zrrdah, sfqrkc, kczz,
// sfkcqnjcfy}]}, "archived": {year: "Y"}, "year": "yyyy"}; GET
// /taxsim/accutax?djxh= reads the state.
#pragma once

#include "TaxSim.h"

namespace taxsim {

inline constexpr const char* kAccuBadRequest = "10070";
inline constexpr const char* kKc6wYearEmpty = "DC_BUSINESS_ERROR_ZHSDYKYJ_KCXXCJND_EMPTY";
inline constexpr const char* kKc6wYearOutOfRange = "DC_BUSINESS_ERROR_ZHSDYKYJ_XSKCND_BZFWN";
inline constexpr const char* kKc6wUnknownPerson = "DC_BUSINESS_ERROR_ZHSDYKYJ_ZRRDAH_BCZ";

void RegisterAccuTaxHandlers(TSimulator& sim);

}  // namespace taxsim
