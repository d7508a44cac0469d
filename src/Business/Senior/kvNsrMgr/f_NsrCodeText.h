// The code dictionaries the staff register reads, reached through the
// code-dictionary service. The small tables whose contents are fixed in the
// program (sex, person state, yes/no, position) answer from a built-in copy
// while the service has no dictionary of their kind; every other kind
// without a dictionary answers the empty text.
#pragma once

#include <string>

namespace kv {

enum class TNsrDict { ZZLX, GJDQ, NSRXB, NSRZT, RZSGCYLX, SIFU, XELI, RZNDJYQK, ZIWU, Banks, SSSY, SBFS };

// The name of a code; empty for an unknown code.
std::string NsrDictName(TNsrDict dict, const std::string& code);
// The code of a name; empty for an unknown name. ZZLX also reads "身份证"
// and "特殊证件类型"; GJDQ also takes a code. SSSY maps comma lists.
std::string NsrDictCode(TNsrDict dict, const std::string& name);
// Whether a dictionary of that kind can be asked at all.
bool NsrDictAvailable(TNsrDict dict);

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
// Read once from the dictionaries; the program's values where a dictionary
// cannot be had.
const TNsrCodes& NsrCodes();

// The yes/no dictionary: 1 "是", 0 "否", any other value "－请选择－"; a
// text gives 1 for a yes word, 0 for a no word, -1 otherwise.
std::string NsrYesNoName(int value);
int NsrYesNoValue(const std::string& text);

}  // namespace kv
