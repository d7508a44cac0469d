#include "SuperBind.h"

#include <fstream>

#include "f_SysUtils.h"

namespace kv::download {

TJsonDataBinding::TJsonDataBinding() : document_(std::make_shared<json>()) {}

TJsonDataBinding::TJsonDataBinding(std::shared_ptr<json> document, json::json_pointer at)
    : document_(document ? std::move(document) : std::make_shared<json>()), at_(std::move(at)) {}

json& TJsonDataBinding::Json() {
    json& v = (*document_)[at_];
    if (v.is_null()) v = json::object();
    return v;
}

void TJsonDataBinding::Clear() { (*document_)[at_] = nullptr; }

void TJsonDataBinding::SetJson(json value) { (*document_)[at_] = std::move(value); }

void TJsonDataBinding::ParseText(const std::string& text) { LoadFromText(text, false); }

void TJsonDataBinding::LoadFromText(const std::string& text, bool strict) {
    SetJson(json::parse(text, nullptr, true, !strict));
}

std::string TJsonDataBinding::GetText() {
    json& v = Json();
    return v.is_string() ? v.get<std::string>() : v.dump();
}

std::string TJsonDataBinding::GetJsonText(bool indent, bool escape) {
    return Json().dump(indent ? 2 : -1, ' ', escape, json::error_handler_t::replace);
}

bool TJsonDataBinding::SaveToFile(const std::string& fileName, bool indent, bool escape) {
    const std::string text = GetJsonText(indent, escape);
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out << text;
    return out.good() && !text.empty();
}

std::string TJsonDataBinding::S(const std::string& key) {
    json& v = Json();
    if (!v.is_object()) return {};
    auto it = v.find(key);
    if (it == v.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

void TJsonDataBinding::SetS(const std::string& key, const std::string& value) {
    json& v = Json();
    if (!v.is_object()) v = json::object();
    v[key] = value;
}

json::json_pointer TJsonDataBinding::ArrayAt(const std::string& key) {
    json& v = Json();
    if (!v.is_object()) v = json::object();
    json& a = v[key];
    if (!a.is_array()) a = json::array();
    return at_ / key;
}

bool SameJsonText(const std::string& a, const std::string& b) { return SameText(a, b); }

}  // namespace kv::download
