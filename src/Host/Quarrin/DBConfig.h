// The connection configuration: an XML document whose root DBCONFIG lists
// the connections under DATABASES, one DATABASE element each.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarrin {

struct TDBConfigEntry {
    std::string Name;
    // With %LOCALDB% replaced by the entry's LOCALDB, quoted as a value.
    std::string ConnectionString;
};

// The enabled connections of the document; false with the reason when the
// document is malformed or names a connection this layer cannot serve.
bool ParseDBConfig(std::string_view xml, std::vector<TDBConfigEntry>& entries, std::string& error);

// The text of a configuration file: UTF-8 as it stands, otherwise read as
// GBK, the code page the files declare.
std::string ConfigFileText(std::string bytes);

}  // namespace quarrin
