#include "Lists.h"

#include <algorithm>

#include "f_SysUtils.h"

namespace kvhost {
namespace {

std::mutex g_liveMu;
std::vector<TNamedClassList*>& Live() {
    static auto* v = new std::vector<TNamedClassList*>;
    return *v;
}
std::string& Owner() {
    static auto* s = new std::string;
    return *s;
}

}  // namespace

std::vector<TNamedClassList*> LiveClassLists() {
    std::lock_guard<std::mutex> g(g_liveMu);
    return Live();
}

void SetClassListOwner(const std::string& owner) {
    std::lock_guard<std::mutex> g(g_liveMu);
    Owner() = owner;
}

// ---- TStringList ----------------------------------------------------------

int TStringList::Count() {
    std::lock_guard<std::recursive_mutex> g(mu_);
    return int(lines_.size());
}
std::string TStringList::Get(int i) {
    std::lock_guard<std::recursive_mutex> g(mu_);
    return InRange(i) ? lines_[size_t(i)] : std::string();
}
void TStringList::Put(int i, const std::string& s) {
    std::lock_guard<std::recursive_mutex> g(mu_);
    if (InRange(i)) lines_[size_t(i)] = s;
}
int TStringList::Add(const std::string& s) {
    std::lock_guard<std::recursive_mutex> g(mu_);
    lines_.push_back(s);
    return int(lines_.size()) - 1;
}
void TStringList::Insert(int i, const std::string& s) {
    std::lock_guard<std::recursive_mutex> g(mu_);
    i = std::clamp(i, 0, int(lines_.size()));
    lines_.insert(lines_.begin() + i, s);
}
void TStringList::Delete(int i) {
    std::lock_guard<std::recursive_mutex> g(mu_);
    if (InRange(i)) lines_.erase(lines_.begin() + i);
}
void TStringList::Clear() {
    std::lock_guard<std::recursive_mutex> g(mu_);
    lines_.clear();
}
int TStringList::IndexOf(const std::string& s) {
    std::lock_guard<std::recursive_mutex> g(mu_);
    for (size_t i = 0; i < lines_.size(); ++i)
        if (kv::SameText(lines_[i], s)) return int(i);
    return -1;
}
int TStringList::IndexOfName(const std::string& name) {
    std::lock_guard<std::recursive_mutex> g(mu_);
    for (size_t i = 0; i < lines_.size(); ++i) {
        const size_t eq = lines_[i].find('=');
        if (eq != std::string::npos && kv::SameText(std::string_view(lines_[i]).substr(0, eq), name)) return int(i);
    }
    return -1;
}
std::string TStringList::GetName(int i) {
    std::lock_guard<std::recursive_mutex> g(mu_);
    if (!InRange(i)) return {};
    const size_t eq = lines_[size_t(i)].find('=');
    return eq == std::string::npos ? std::string() : lines_[size_t(i)].substr(0, eq);
}
std::string TStringList::GetValue(const std::string& name) { return GetValueDef(name, ""); }
std::string TStringList::GetValueDef(const std::string& name, const std::string& def) {
    std::lock_guard<std::recursive_mutex> g(mu_);
    const int i = IndexOfName(name);
    return i < 0 ? def : lines_[size_t(i)].substr(lines_[size_t(i)].find('=') + 1);
}
void TStringList::SetValue(const std::string& name, const std::string& value) {
    std::lock_guard<std::recursive_mutex> g(mu_);
    const int i = IndexOfName(name);
    if (i >= 0)
        lines_[size_t(i)] = name + "=" + value;
    else
        lines_.push_back(name + "=" + value);
}
std::string TStringList::GetText() {
    std::lock_guard<std::recursive_mutex> g(mu_);
    std::string r;
    for (const auto& l : lines_) r += l + "\r\n";
    return r;
}
void TStringList::SetText(const std::string& text) {
    std::lock_guard<std::recursive_mutex> g(mu_);
    lines_.clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t e = text.find_first_of("\r\n", start);
        if (e == std::string::npos) e = text.size();
        lines_.push_back(text.substr(start, e - start));
        if (e < text.size() && text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n') ++e;
        start = e + 1;
    }
}

// ---- TNamedClassList ------------------------------------------------------

TNamedClassList::TNamedClassList(std::string owner) : owner_(std::move(owner)) {
    std::lock_guard<std::mutex> g(g_liveMu);
    Live().push_back(this);
}
TNamedClassList::~TNamedClassList() {
    std::lock_guard<std::mutex> g(g_liveMu);
    auto& v = Live();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}
int TNamedClassList::Count() {
    std::lock_guard<std::mutex> g(mu_);
    return int(items_.size());
}
std::string TNamedClassList::GetName(int i) {
    std::lock_guard<std::mutex> g(mu_);
    return i >= 0 && size_t(i) < items_.size() ? items_[size_t(i)].first : std::string();
}
kv::TClass TNamedClassList::GetClass(int i) {
    std::lock_guard<std::mutex> g(mu_);
    return i >= 0 && size_t(i) < items_.size() ? items_[size_t(i)].second : nullptr;
}
void TNamedClassList::SetClass(int i, kv::TClass cls) {
    std::lock_guard<std::mutex> g(mu_);
    if (i >= 0 && size_t(i) < items_.size()) items_[size_t(i)].second = cls;
}
int TNamedClassList::Add(const std::string& name, kv::TClass cls) {
    std::lock_guard<std::mutex> g(mu_);
    items_.emplace_back(name, cls);
    index_[kv::UpperCase(name)] = int(items_.size()) - 1;
    return int(items_.size()) - 1;
}
int TNamedClassList::IndexOf(const std::string& name) {
    std::lock_guard<std::mutex> g(mu_);
    auto it = index_.find(kv::UpperCase(name));
    return it == index_.end() ? -1 : it->second;
}
void TNamedClassList::Delete(int i) {
    std::lock_guard<std::mutex> g(mu_);
    if (i < 0 || size_t(i) >= items_.size()) return;
    items_.erase(items_.begin() + i);
    Reindex();
}
void TNamedClassList::Reindex() {
    index_.clear();
    for (size_t i = 0; i < items_.size(); ++i) index_[kv::UpperCase(items_[i].first)] = int(i);
}
std::vector<std::string> TNamedClassList::Names() {
    std::lock_guard<std::mutex> g(mu_);
    std::vector<std::string> r;
    for (auto& it : items_) r.push_back(it.first);
    return r;
}

// ---- TNamedList -----------------------------------------------------------

std::string TNamedList::GetName(int i) {
    return i >= 0 && size_t(i) < items_.size() ? items_[size_t(i)].first : std::string();
}
kv::IPtr<kv::IInterface> TNamedList::GetItem(int i) {
    return i >= 0 && size_t(i) < items_.size() ? items_[size_t(i)].second : nullptr;
}
int TNamedList::Add(const std::string& name, kv::IInterface* item) {
    items_.emplace_back(name, kv::IPtr<kv::IInterface>(item));
    const int i = int(items_.size()) - 1;
    index_.try_emplace(kv::UpperCase(name), i);
    return i;
}
int TNamedList::IndexOf(const std::string& name) {
    const auto it = index_.find(kv::UpperCase(name));
    return it == index_.end() ? -1 : it->second;
}
void TNamedList::Delete(int i) {
    if (i < 0 || size_t(i) >= items_.size()) return;
    items_.erase(items_.begin() + i);
    index_.clear();
    for (size_t n = 0; n < items_.size(); ++n) index_.try_emplace(kv::UpperCase(items_[n].first), int(n));
}

// ---- TListService ---------------------------------------------------------

kv::IPtr<kv::INamedClassList> TListService::NewNamedClassList(int) {
    std::string owner;
    {
        std::lock_guard<std::mutex> g(g_liveMu);
        owner = Owner();
    }
    return kv::IPtr<kv::INamedClassList>::Adopt(new TNamedClassList(owner));
}
kv::IPtr<kv::INamedList> TListService::NewNamedList(int) {
    return kv::IPtr<kv::INamedList>::Adopt(new TNamedList);
}
kv::IPtr<kv::IStringList> TListService::NewStringList() {
    return kv::IPtr<kv::IStringList>::Adopt(new TStringList);
}

}  // namespace kvhost
