#include "f_IniFiles.h"

#include <algorithm>

#include "f_SysUtils.h"

namespace kv {
namespace {

bool IsComment(const std::string& line) { return !line.empty() && (line[0] == ';' || line[0] == '#'); }

std::string OneLine(const std::string& value) {
    std::string v = value;
    std::replace(v.begin(), v.end(), '\r', ' ');
    std::replace(v.begin(), v.end(), '\n', ' ');
    return v;
}

}  // namespace

void TMemIniFile::SetText(const std::string& text) {
    sections_.clear();
    sections_.push_back({});
    size_t pos = 0;
    // A byte-order mark in front of the first line is not part of it.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        pos = end + 1;
        const std::string t = Trim(line);
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            sections_.push_back({Trim(t.substr(1, t.size() - 2)), {}});
            continue;
        }
        const size_t eq = t.find('=');
        if (t.empty() || IsComment(t) || eq == std::string::npos || eq == 0) {
            if (!t.empty() || end < text.size()) sections_.back().Lines.push_back({"", line});
            continue;
        }
        sections_.back().Lines.push_back({Trim(t.substr(0, eq)), Trim(t.substr(eq + 1))});
    }
    if (sections_.front().Lines.empty()) sections_.erase(sections_.begin());
}

std::string TMemIniFile::GetText() const {
    std::string out;
    for (const TSection& s : sections_) {
        if (!s.Name.empty() || &s != &sections_.front()) out += "[" + s.Name + "]\n";
        for (const TLine& l : s.Lines) out += l.Key.empty() ? l.Value + "\n" : l.Key + "=" + l.Value + "\n";
    }
    return out;
}

const TMemIniFile::TSection* TMemIniFile::Find(const std::string& section) const {
    for (const TSection& s : sections_)
        if (SameText(s.Name, section)) return &s;
    return nullptr;
}

TMemIniFile::TSection* TMemIniFile::Find(const std::string& section) {
    return const_cast<TSection*>(static_cast<const TMemIniFile*>(this)->Find(section));
}

std::string TMemIniFile::ReadString(const std::string& section, const std::string& key,
                                    const std::string& def) const {
    if (const TSection* s = Find(section))
        for (const TLine& l : s->Lines)
            if (!l.Key.empty() && SameText(l.Key, key)) return l.Value;
    return def;
}

void TMemIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    const std::string k = Trim(key);
    if (k.empty()) return;
    TSection* s = Find(section);
    if (!s) {
        sections_.push_back({Trim(section), {}});
        s = &sections_.back();
    }
    for (TLine& l : s->Lines)
        if (!l.Key.empty() && SameText(l.Key, k)) {
            l.Value = OneLine(value);
            return;
        }
    // After the last key, before trailing blank lines.
    auto at = s->Lines.end();
    while (at != s->Lines.begin() && std::prev(at)->Key.empty() && Trim(std::prev(at)->Value).empty()) --at;
    s->Lines.insert(at, {k, OneLine(value)});
}

bool TMemIniFile::SectionExists(const std::string& section) const { return Find(section) != nullptr; }

bool TMemIniFile::ValueExists(const std::string& section, const std::string& key) const {
    if (const TSection* s = Find(section))
        for (const TLine& l : s->Lines)
            if (!l.Key.empty() && SameText(l.Key, key)) return true;
    return false;
}

void TMemIniFile::EraseSection(const std::string& section) {
    std::erase_if(sections_, [&](const TSection& s) { return SameText(s.Name, section); });
}

void TMemIniFile::DeleteKey(const std::string& section, const std::string& key) {
    if (TSection* s = Find(section))
        std::erase_if(s->Lines, [&](const TLine& l) { return !l.Key.empty() && SameText(l.Key, key); });
}

std::vector<std::string> TMemIniFile::ReadSections() const {
    std::vector<std::string> r;
    for (const TSection& s : sections_)
        if (!s.Name.empty()) r.push_back(s.Name);
    return r;
}

std::vector<std::string> TMemIniFile::ReadSection(const std::string& section) const {
    std::vector<std::string> r;
    if (const TSection* s = Find(section))
        for (const TLine& l : s->Lines)
            if (!l.Key.empty()) r.push_back(l.Key);
    return r;
}

}  // namespace kv
