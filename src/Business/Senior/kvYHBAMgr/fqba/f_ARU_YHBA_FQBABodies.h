// The filing bodies of the equity-award (GQJL) and capitalisation (ZZGB)
// instalment filings: the JSON document the tax authority reads out of the
// envelope's ywbw, the kind's summary object of the head and a list with
// one object per detail row, every value a string.
#pragma once

#include <string>

#include "f_ARU_YHBA_FQBADeclareInfoIntf.h"
#include "f_ARU_YHBA_FQBAMgrIntf.h"

namespace kv {

// The summary member and the detail list member of a kind's body; nullptr
// for a kind that is not filed.
const char* FQBASummaryMember(int32_t kind);
const char* FQBADetailMember(int32_t kind);

// Writes the compact JSON text of the kind's body of the head with its rows in list
// order (the rows are written one by one, never held as a whole tree).
// False with (1, "第%d行人员信息不存在。") for a row without its staff
// record, and without a message for a head of a kind that is not filed.
bool WriteFQBABody(int32_t kind, IARU_YHBA_FQBADeclareInfo& head, IARU_YHBA_FQBAItems& rows, std::string& text,
                   IErrorInfo& error);

}  // namespace kv
