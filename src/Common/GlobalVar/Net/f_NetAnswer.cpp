#include "f_NetAnswer.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "f_JsonLimit.h"
#include "f_SysUtils.h"

namespace kv {
namespace {

using json = nlohmann::json;

std::string MemberText(const json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_null()) return "null";
    return it->dump(-1, ' ', false, json::error_handler_t::replace);
}

json ParseObject(const std::string& text) {
    json doc = ParseJsonLimited(text);
    return doc.is_object() ? doc : json();
}

bool LoadXml(pugi::xml_document& doc, const std::string& xml) {
    return bool(doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_auto));
}

std::string Text(const pugi::xml_node& node) { return node.text().get(); }

}  // namespace

TJsonAnswer ReadJsonAnswer(const std::string& text, const TAnswerKeys& keys) {
    TJsonAnswer a;
    const json doc = ParseObject(text);
    if (!doc.is_object()) return a;
    a.Valid = true;
    a.Type = MemberText(doc, "type");
    a.Code = MemberText(doc, keys.Code);
    a.Message = MemberText(doc, keys.Message);
    a.Reason = MemberText(doc, keys.Reason);
    return a;
}

bool IsJsonObject(const std::string& text) { return ParseObject(text).is_object(); }

bool IsJsonRequestBody(const std::string& text) {
    const json doc = ParseJsonLimited(text);
    if (doc.is_object()) return true;
    if (!doc.is_array() || doc.empty()) return false;
    for (const json& element : doc)
        if (!element.is_object()) return false;
    return true;
}

bool SetJsonMember(std::string& objectText, const std::string& name, const std::string& value) {
    json doc = ParseObject(objectText);
    if (!doc.is_object()) return false;
    doc[name] = value;
    objectText = doc.dump(-1, ' ', false, json::error_handler_t::replace);
    return true;
}

std::string FeedbackPollBody(const std::string& yblsh) {
    return json{{"yblsh", yblsh}}.dump(-1, ' ', false, json::error_handler_t::replace);
}

TSBHead ReadSBHead(const std::string& xml) {
    TSBHead head;
    pugi::xml_document doc;
    if (!LoadXml(doc, xml) || !doc.document_element()) return head;
    const pugi::xml_node ggcw = doc.document_element().child("GGCW");
    if (!ggcw) {
        head.State = TSBHead::NoError;
        return head;
    }
    const pugi::xml_node code = ggcw.child("GGCWDM"), text = ggcw.child("GGCWXX");
    if (!code || !text) {
        head.State = TSBHead::Incomplete;
        return head;
    }
    head.Code = Trim(Text(code));
    head.Text = Text(text);
    head.State = head.Code.empty() ? TSBHead::NoError : TSBHead::Error;
    return head;
}

bool ReadSxfwCommunication(const std::string& xml, TSxfwServerTexts& texts) {
    pugi::xml_document doc;
    if (!LoadXml(doc, xml) || !doc.document_element()) return false;
    const pugi::xml_node root = doc.document_element();
    const auto take = [&](const char* name, bool& has, std::string& value) {
        const pugi::xml_node n = root.child(name);
        has = bool(n);
        value = Text(n);
    };
    take("SERVERIP", texts.HasServer, texts.Server);
    take("PORT", texts.HasPort, texts.Port);
    take("TIMEOUT", texts.HasTimeout, texts.Timeout);
    return true;
}

}  // namespace kv
