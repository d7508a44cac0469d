// The project keeps its texts as UTF-8 std::string, Qt as QString: the two
// conversions every view makes.
#pragma once

#include <QString>
#include <string>

namespace kv {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }

}  // namespace kv
