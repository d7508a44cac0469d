// An INI text held in memory: the settings files of the sub-applications and
// the users, and the deciphered settings data file. Section and key names
// compare without regard to ASCII letter case, as INI files do; the order of
// sections, keys and comment lines is kept when the text is written back.
#pragma once

#include <string>
#include <vector>

namespace kv {

class TMemIniFile {
public:
    // Lines end with LF or CR LF; "[name]" opens a section, "key=value" sets a
    // key (both trimmed), lines beginning with ";" or "#" are comments.
    void SetText(const std::string& text);
    // Lines ended by LF.
    std::string GetText() const;

    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    // A line break inside the value would end the line early, so it is kept
    // out of the stored text as a blank.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& key) const;
    void EraseSection(const std::string& section);
    void DeleteKey(const std::string& section, const std::string& key);
    std::vector<std::string> ReadSections() const;
    std::vector<std::string> ReadSection(const std::string& section) const;
    void Clear() { sections_.clear(); }

private:
    struct TLine {
        std::string Key;    // empty for a comment or blank line
        std::string Value;  // the whole line for a comment
    };
    struct TSection {
        std::string Name;   // empty for the lines before the first section
        std::vector<TLine> Lines;
    };
    const TSection* Find(const std::string& section) const;
    TSection* Find(const std::string& section);

    std::vector<TSection> sections_;
};

}  // namespace kv
