// The code dictionaries the staff register reads, each asked of the
// code-dictionary service when it is used (the service keeps them loaded).
// A dictionary that cannot be had answers as one that knows nothing: empty
// names and codes.
#pragma once

#include <string>

#include "f_ShortText.h"

namespace kv {

// The code/name dictionaries of the staff fields.
enum class TNsrDict { ZZLX, NSRXB, NSRZT, RZSGCYLX, XELI, RZNDJYQK, ZIWU, Banks, SBFS };

// The name of a code; empty for an unknown code.
std::string NsrDictName(TNsrDict dict, const std::string& code);
// The code of a name; empty for an unknown name. ZZLX also reads "身份证"
// and "特殊证件类型".
std::string NsrDictCode(TNsrDict dict, const std::string& name);

// The authority's ID-type code of a local one and back; empty when the
// dictionary knows none. Whether the authority verifies persons of the
// ID type.
std::string NsrAuthorityZZLX(const std::string& zzlx);
std::string NsrLocalZZLX(const std::string& authorityCode);
bool NsrAuthorityVerifies(const std::string& zzlx);

// Countries and regions: whether a code has a name; the display (short) name
// of a code; the code of a name, a display name or a code, the dictionary's
// default country for any other text.
bool NsrCountryKnown(const std::string& code);
std::string NsrCountryDisplayName(const std::string& code);
std::string NsrCountryCode(const std::string& text);

// The yes/no dictionary: the text of a value (1 "是", 0 "否", any other
// "－请选择－") and the value of a text (1 a yes word, 0 a no word, -1
// otherwise).
std::string NsrYesNoName(int value);
int NsrYesNoValue(const std::string& text);

// Tax-related reasons: comma lists of codes to comma lists of names and back.
std::string NsrTaxReasonNames(const std::string& codes);
std::string NsrTaxReasonCodes(const std::string& names);

// An address as its division codes, and the levels of the division tree.
struct TNsrDivisions {
    std::string Province, City = {}, County = {}, Street = {};
};
enum class TNsrDivision { Province, City, County, Street };
// The name of the division of that level of the address; empty when a code
// on the way is not in the tree.
std::string NsrDivisionName(TNsrDivision level, const TNsrDivisions& codes);
// The code of the division of that level named so, within the divisions of
// the address above it; empty when a name on the way is not in the tree.
std::string NsrDivisionCode(TNsrDivision level, const TNsrDivisions& codes, const std::string& name);

// Fixed codes of the dictionaries, as the record's defaults and rules use
// them.
struct TNsrCodes {
    std::string ResidentCard = "201";  // ZZLX of the resident identity card
    std::string OtherPersonalID = "299";
    std::string ForeignerCode = "99";
    std::string China = "156";
    std::string Employee = "10";       // RZSGLX of an employee
    int DefaultSBFS = 1;
    int DefaultSFKCJCFY = 1;
};
// Read from the dictionaries once they can be had; until then the values
// the dictionaries fix.
const TNsrCodes& NsrCodes();

}  // namespace kv
