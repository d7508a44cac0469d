#include "f_JsonLimit.h"

namespace kv {

using json = nlohmann::json;

json ParseJsonLimited(std::string_view text, std::string* error) {
    bool tooDeep = false;
    // The callback sees every value's depth; a refused container is never
    // built, nor anything inside it.
    const json::parser_callback_t limit = [&tooDeep](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= kMaxJsonDepth) {
            tooDeep = true;
            return false;
        }
        return !tooDeep;
    };
    json doc = json::parse(text.begin(), text.end(), limit, false);
    if (tooDeep) {
        if (error) *error = "JSON嵌套层数超过" + std::to_string(kMaxJsonDepth) + "层";
        return json(json::value_t::discarded);
    }
    if (doc.is_discarded() && error) *error = "不是有效的JSON";
    return doc;
}

std::string JsonText(const json& object, const char* key) {
    if (!object.is_object()) return {};
    const auto it = object.find(key);
    if (it == object.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number() || it->is_boolean()) return it->dump();
    return {};
}

}  // namespace kv
