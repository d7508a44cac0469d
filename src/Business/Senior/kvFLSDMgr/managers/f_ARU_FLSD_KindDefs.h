// The four income kinds of the classified-income return as data: the
// caption and name, the column file, the default income item, the items a
// kind lists (in the order the statements name them) and those it accepts.
// The codes are read from the income-item dictionary when asked for.
#pragma once

#include <string>
#include <vector>

#include "f_CodeDictIntf.h"

namespace kv {

using TSDXMCode = std::string (ISDXMCodeDict::*)();

struct TFLSDKindDef {
    const char* Caption;      // "" takes the dictionary name of the group
    const char* Name;         // as the return writes it; "" likewise
    const char* ColumnFile;
    TSDXMCode DefaultItem;
    std::vector<TSDXMCode> Listed;
    // Accepted beside the listed ones.
    std::vector<TSDXMCode> AlsoAccepted;
    TSDXMCode GroupName = nullptr;  // the dictionary name of an empty caption
};

enum class TFLSDKind { LGH, CCZL, CCZRSD, ORSD };

const TFLSDKindDef& FLSDKindDef(TFLSDKind kind);

// The codes of a list, read from the dictionary (empty without one).
std::vector<std::string> FLSDKindCodes(const std::vector<TSDXMCode>& codes);
std::string FLSDKindCode(TSDXMCode code);

}  // namespace kv
