// What the payment channels share: members of an answer read as text, the
// request's agent number, and the texts that name a period and a batch or
// tell that a period has no arrears.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "f_JsonLimit.h"
#include "f_TaxPayG3Intf.h"

namespace kv {

// The SBXH as the JSON value it parses to: an integer when it is one that
// fits in 64 bits, else the text itself (so no digit is lost).
nlohmann::json SerialValue(const std::string& sbxh);

// The levied items of the batch as the cloud channel pays them
// ("kpSkDTOs"): sbxh, ybtskxh, sjje, znj, skssswjgDm, version.
nlohmann::json PaymentLinesOf(ITaxPayG3PCItem& batch);

// Posts the request with the business code through the cloud network
// manager; false when it fails, the manager's error then in error. The
// answer text is kept either way: a refusal names its code there.
bool PostToCloud(const char* code, const std::string& request, std::string& answer, IErrorInfo& error);

// A member of an answer as an amount: a number or a text of one (blanks
// around ignored); 0 for anything else.
Currency JsonMoney(const nlohmann::json& object, const char* key);

// DJXH of the current agent.
std::string PaymentAgentDjxh();

// "yyyy年MM月".
std::string PeriodName(const std::string& sdyf);
// The month, or both months joined by " 至 ".
std::string PeriodRangeName(const std::string& from, const std::string& to);
// "<month>未查询到您的欠税信息…", or both months in 【】 joined by "至".
std::string NoArrearsText(ITaxPayG3PCQueryCondition& condition);
// "【<month>】[<report name>]".
std::string BatchName(const ITaxPayG3PCItem& batch);

}  // namespace kv
