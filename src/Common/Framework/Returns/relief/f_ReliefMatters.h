// The relief matters the client names itself rather than the clerk: the
// reduction of disabled persons, lonely elderly and martyrs' families under
// the matter and nature the installed relief dictionaries list it with, and
// the exempt part of author's remuneration. The treaty relief keeps its own
// item (SXA031900042); the client once stored the disabled persons'
// reduction under that code, with the nature 0005012710, and a line stored
// so reads as the reduction's own matter and nature.
#pragma once

#include <string>

#include "f_SysUtils.h"

namespace kv::relief {

inline constexpr const char* kDisabledMatter = "SXA031900783";
inline constexpr const char* kDisabledNature = "0005049901";
inline constexpr const char* kDisabledMatterName = "残疾、孤老、烈属减征个人所得税";
inline constexpr const char* kFormerDisabledMatter = "SXA031900042";
inline constexpr const char* kFormerDisabledNature = "0005012710";

inline constexpr const char* kAuthorMatter = "SXA031999999";
inline constexpr const char* kAuthorNature = "0005129999";

// The matter and nature a line means: the disabled persons' former pair
// becomes the reduction's own, any other pair stays.
inline void ReadStoredMatter(std::string& matter, std::string& nature) {
    if (!SameText(matter, kFormerDisabledMatter) || nature != kFormerDisabledNature) return;
    matter = kDisabledMatter;
    nature = kDisabledNature;
}

}  // namespace kv::relief
