// The filing bodies of the four deferred-tax kinds: the JSON document the
// tax authority reads out of the envelope's ywbw, one summary object of
// the head and one array with an object per detail row, every value a
// string.
#pragma once

#include <nlohmann/json.hpp>

#include "f_ARU_YHBA_DYBADeclareInfoIntf.h"
#include "f_ARU_YHBA_DYBAItemIntf.h"

namespace kv {

// Each clears the body and fills it from the head and its rows (checked
// and sorted): true when complete; false without a message for a head of
// another kind, with (1, "报文组织失败。") for a row without a person, and
// with (1000001, "[TARU_YHBA_DYBAManager.<writer>]" and the reason) on an
// exception.
bool DoWriteGenerateFSSGSDeclareJSon(IARU_YHBA_DYBADeclareItem* head, IARU_YHBA_DYBAItems* rows,
                                     nlohmann::json& body, IErrorInfo& error);
bool DoWriteGenerateSSGSDeclareJSon(IARU_YHBA_DYBADeclareItem* head, IARU_YHBA_DYBAItems* rows,
                                    nlohmann::json& body, IErrorInfo& error);
bool DoWriteGenerateJSRGDeclareJSon(IARU_YHBA_DYBADeclareItem* head, IARU_YHBA_DYBAItems* rows,
                                    nlohmann::json& body, IErrorInfo& error);
bool DoWriteGenerateNDBGDeclareJSon(IARU_YHBA_DYBADeclareItem* head, IARU_YHBA_DYBAItems* rows,
                                    nlohmann::json& body, IErrorInfo& error);

// The writer of a head kind (BALB); nullptr for another code.
using TDYBABodyWriter = bool (*)(IARU_YHBA_DYBADeclareItem*, IARU_YHBA_DYBAItems*, nlohmann::json&, IErrorInfo&);
TDYBABodyWriter DYBABodyWriter(const std::string& balb);

}  // namespace kv
