// What the deferred-tax heads and rows share: fields, accessors and
// publication from one property list, the codes of the filing kinds, row
// kinds and achievement types from their dictionaries, the defaults taken
// from the running client and setting a property from its text.
#pragma once

#include <cstdint>
#include <string>

#include "f_ARU_YHBA_Fields.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"

namespace kv {

// The fields, accessors and publication of a property list.
#define KV_DYBA_FIELD KV_YHBA_FIELD
#define KV_DYBA_ACCESS KV_YHBA_ACCESS
#define KV_DYBA_PUBLISH KV_YHBA_PUBLISH

// The dictionaries "递延纳税申报类型" (9012), "递延纳税数据类型" (9013) and
// "递延纳税备案技术成果类型" (9014); each raises when the service gives none.
IPtr<IDYBASBLBCodeDict> DYBAFilingKinds();
IPtr<IDYBASJLBCodeDict> DYBARowKinds();
IPtr<IDYBAJSCGCodeDict> DYBAAchievementTypes();

// The current income month; empty while the business calendar cannot be
// reached.
std::string CurrentIncomeMonth();

// Sets a property from text: nothing for a name the object does not have,
// 0 for a date from an empty text. False with the reason when the text
// does not fit.
bool SetPropFromText(TBusinessObject& object, const std::string& name, const std::string& text, TPropError* error);
// The same for the property of an index the object's class has, for a
// caller that looked the name up once for many objects of the class.
bool SetPropFromText(TBusinessObject& object, int index, const std::string& text, TPropError* error);

}  // namespace kv
