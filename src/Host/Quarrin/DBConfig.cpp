#include "DBConfig.h"

#include <pugixml.hpp>

#include "ConnectionString.h"
#include "f_SysUtils.h"

namespace quarrin {
namespace {

constexpr std::string_view kLocalDBMacro = "%LOCALDB%";

std::string Text(const pugi::xml_node& parent, const char* name) { return kv::Trim(parent.child(name).child_value()); }

bool IsSQLite(const std::string& type) { return kv::StartsText("SQLITE", type); }

// One DATABASE element; false with the reason when it cannot be served.
bool ReadEntry(const pugi::xml_node& db, TDBConfigEntry& entry, bool& enabled, std::string& error) {
    entry.Name = Text(db, "NAME");
    if (entry.Name.empty()) {
        error = "a DATABASE element has no NAME";
        return false;
    }
    enabled = !kv::SameText(Text(db, "ENABLE"), "False");
    if (!enabled) return true;
    std::string type = Text(db, "CONTYPE");
    if (type.empty()) type = Text(db, "DBTYPE");
    if (!IsSQLite(type)) {
        error = "connection " + entry.Name + ": unsupported database type \"" + type + "\"";
        return false;
    }
    const std::string localDB = Text(db, "LOCALDB");
    std::string constr = db.child("CONSTR").child_value();
    if (kv::Trim(constr).empty()) constr = "Data Source=" + std::string(kLocalDBMacro);
    // The path may hold ";" or quotes: it goes in as a quoted value.
    entry.ConnectionString = kv::StringReplace(constr, kLocalDBMacro, QuoteConnectionValue(localDB));
    return true;
}

}  // namespace

bool ParseDBConfig(std::string_view xml, std::vector<TDBConfigEntry>& entries, std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        error = std::string("malformed configuration: ") + parsed.description() + " at offset " +
                kv::IntToStr(parsed.offset);
        return false;
    }
    const pugi::xml_node databases = doc.child("DBCONFIG").child("DATABASES");
    if (!databases) {
        error = "the configuration has no DBCONFIG/DATABASES element";
        return false;
    }
    std::vector<TDBConfigEntry> found;
    for (const pugi::xml_node& db : databases.children("DATABASE")) {
        TDBConfigEntry entry;
        bool enabled = false;
        if (!ReadEntry(db, entry, enabled, error)) return false;
        if (enabled) found.push_back(std::move(entry));
    }
    if (found.empty()) {
        error = "the configuration has no enabled DATABASE";
        return false;
    }
    entries = std::move(found);
    return true;
}

std::string ConfigFileText(std::string bytes) {
    if (kv::IsUtf8(bytes)) return bytes;
    return kv::GbkToUtf8(bytes);
}

}  // namespace quarrin
