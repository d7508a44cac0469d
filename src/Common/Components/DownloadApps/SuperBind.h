// Typed bindings over a JSON document: an object binding with a getter and
// a setter per key, and list bindings over JSON arrays. Every binding of a
// document shares the document: a binding is the document and the place of
// its value in it, so a change through one is seen through all.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace kv::download {

using json = nlohmann::json;

class TJsonDataBinding {
public:
    // A document of its own, "{}" when first read.
    TJsonDataBinding();
    TJsonDataBinding(std::shared_ptr<json> document, json::json_pointer at);
    virtual ~TJsonDataBinding() = default;

    // The held value; a null value becomes an empty object.
    json& Json();
    const std::shared_ptr<json>& Document() const { return document_; }
    const json::json_pointer& At() const { return at_; }

    void Clear();
    void SetJson(json value);
    // Lenient: comments allowed. Raises on text that is no JSON.
    void ParseText(const std::string& text);
    void LoadFromText(const std::string& text, bool strict);
    // A string as it is, any other value as JSON.
    std::string GetText();
    std::string GetJsonText(bool indent, bool escape);
    // True when more than zero characters were written.
    bool SaveToFile(const std::string& fileName, bool indent, bool escape);

    // The text under key: empty when missing, a non-string as JSON text.
    std::string S(const std::string& key);
    void SetS(const std::string& key, const std::string& value);
    // The array under key, created as "[]" when missing.
    json::json_pointer ArrayAt(const std::string& key);

private:
    std::shared_ptr<json> document_;
    json::json_pointer at_;
};

// A list over the JSON array of a binding's place; items are Item bindings
// made anew over the element at each call.
template <class Item = TJsonDataBinding>
class TJsonDataBindingList : public TJsonDataBinding {
public:
    using TJsonDataBinding::TJsonDataBinding;

    int Count() { return int(Array().size()); }
    // Nil (nullptr) outside the array.
    std::unique_ptr<Item> GetItem(int index) {
        if (index < 0 || index >= Count()) return nullptr;
        return std::make_unique<Item>(Document(), At() / size_t(index));
    }
    std::unique_ptr<Item> FindItem(const std::string& key, const std::string& value) {
        const int i = IndexOfKey(key, value);
        return i < 0 ? nullptr : GetItem(i);
    }
    void PutItem(int index, TJsonDataBinding* item) {
        if (index < 0 || index >= Count()) return;
        json value = item ? item->Json() : json::object();
        Array()[size_t(index)] = std::move(value);
    }
    void ReplaceItem(const std::string& key, const std::string& value, TJsonDataBinding* item) {
        const int i = IndexOfKey(key, value);
        if (i >= 0) PutItem(i, item);
    }
    std::unique_ptr<Item> First() { return GetItem(0); }
    std::unique_ptr<Item> Last() { return GetItem(Count() - 1); }
    std::unique_ptr<Item> Add() {
        Array().push_back(json::object());
        return GetItem(Count() - 1);
    }
    std::unique_ptr<Item> Insert(int index) {
        json& a = Array();
        index = std::clamp(index, 0, int(a.size()));
        a.insert(a.begin() + index, json::object());
        return GetItem(index);
    }
    void Delete(int index) {
        if (index >= 0 && index < Count()) Array().erase(size_t(index));
    }
    // The index of the element the item binds (the same element, not an
    // equal one); -1 when none.
    int IndexOfItem(TJsonDataBinding* item) {
        if (!item || item->Document() != Document()) return -1;
        json& a = Array();
        const json* target = &item->Json();
        for (size_t i = 0; i < a.size(); ++i)
            if (&a[i] == target) return int(i);
        return -1;
    }
    int IndexOfKey(const std::string& key, const std::string& value);
    int RemoveItem(TJsonDataBinding* item) { return RemoveAt(IndexOfItem(item)); }
    int RemoveByKey(const std::string& key, const std::string& value) { return RemoveAt(IndexOfKey(key, value)); }

private:
    json& Array() {
        json& a = Json();
        if (!a.is_array()) a = json::array();
        return a;
    }
    int RemoveAt(int index) {
        if (index >= 0) Delete(index);
        return index;
    }
};

// Compares without regard to ASCII letter case.
bool SameJsonText(const std::string& a, const std::string& b);

template <class Item>
int TJsonDataBindingList<Item>::IndexOfKey(const std::string& key, const std::string& value) {
    json& a = Array();
    for (size_t i = 0; i < a.size(); ++i) {
        const json& e = a[i];
        if (!e.is_object()) continue;
        auto it = e.find(key);
        if (it != e.end() && it->is_string() && SameJsonText(it->template get<std::string>(), value)) return int(i);
    }
    return -1;
}

}  // namespace kv::download
