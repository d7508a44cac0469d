// The communication file NetCommunication.ncc as the network managers and
// the views read it: the server of a named communication entry.
#pragma once

#include <string>

namespace kv {

// A server as a communication file names it.
struct TServerEntry {
    std::string Address, Action;
    int Port = 0;
    int Timeout = 120;
    bool HasTimeout = false;
};
enum class TCommRead { Ok, NoRoot, NoEntry };
// The entry of the tax authority's cloud services (the filings, the
// payments and their pages).
inline constexpr const char* kCloudCommunication = "GRSDSFSJSCOMMUNICATION";
// The first entry under ROOT/COMMUNICATIONS whose NAME is name ignoring
// case. An entry without SERVERS/SERVER leaves address, action and port as
// they were; a SERVER without SERVERIP or SERVERACTION gives an empty value.
TCommRead ReadNetCommunication(const std::string& xml, const std::string& name, TServerEntry& entry);
// The cloud communication's server of a communication file as the views
// read it; false when the file, its ROOT (both logged) or the entry is
// missing, the out values then as they were.
bool GetHttpServerInfo(const std::string& file, std::string& server, std::string& action, int& port, int& timeout);

}  // namespace kv
