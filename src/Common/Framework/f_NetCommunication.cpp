#include "f_NetCommunication.h"

#include <pugixml.hpp>

#include "f_SysUtils.h"

namespace kv {

TCommRead ReadNetCommunication(const std::string& xml, const std::string& name, TServerEntry& entry) {
    pugi::xml_document doc;
    const bool loaded = bool(doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_auto));
    const pugi::xml_node root = loaded ? doc.child("ROOT") : pugi::xml_node();
    if (!root) return TCommRead::NoRoot;
    const auto text = [](const pugi::xml_node& n) { return Trim(n.text().get()); };
    for (const pugi::xml_node e : root.child("COMMUNICATIONS").children()) {
        if (e.type() != pugi::node_element || !SameText(text(e.child("NAME")), name)) continue;
        if (const pugi::xml_node server = e.child("SERVERS").child("SERVER")) {
            entry.Address = text(server.child("SERVERIP"));
            entry.Action = text(server.child("SERVERACTION"));
            entry.Port = StrToIntDef(text(server.child("PORT")), 0);
        }
        entry.HasTimeout = bool(e.child("TIMEOUT"));
        entry.Timeout = StrToIntDef(text(e.child("TIMEOUT")), 120);
        return TCommRead::Ok;
    }
    return TCommRead::NoEntry;
}

}  // namespace kv
