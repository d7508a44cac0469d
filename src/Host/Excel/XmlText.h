// Small XML text helpers of the workbook reader and writer.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kvhost::excel {

// Appends the text with its character references and the "_xHHHH_" escapes
// of the workbook format decoded.
void AppendDecoded(std::string& out, std::string_view raw);
// The character references alone (attribute values).
std::string DecodeReferences(std::string_view raw);
// The "_xHHHH_" escapes alone (pugixml decodes the references itself).
std::string DecodeOoxmlEscapes(std::string_view text);
// For element content and attribute values: control characters XML cannot
// carry are left out, bytes that are no UTF-8 and the other characters it
// cannot carry written as U+FFFD.
void AppendEscaped(std::string& out, std::string_view text);
// The name after any namespace prefix.
std::string_view LocalName(std::string_view qname);
// True when the part declares a document type (refused: no DTDs).
bool HasDoctype(std::string_view xml);
// The '>' closing the tag that starts at lt, quotes respected; npos when
// the text ends first.
size_t TagEnd(std::string_view xml, size_t lt);

struct Tag {
    size_t begin = 0, end = 0;  // '<' and one past '>'
    std::string_view name;  // qualified
    bool closing = false, empty = false;
    std::string_view attrs;  // after the name, without "/"
};

// The element tags of a text one after another; comments, character data,
// declarations and processing instructions are passed over.
class TagReader {
public:
    explicit TagReader(std::string_view xml) : xml_(xml) {}
    // The next tag; false at the end of the text, or where it ends inside a
    // tag or comment (then Cut()).
    bool Next(Tag& t);
    // Goes on from the offset (past an element read whole).
    void Seek(size_t at) { i_ = at; }
    bool Cut() const { return cut_; }

private:
    std::string_view xml_;
    size_t i_ = 0;
    bool cut_ = false;
};

// Every element tag of the fragment in order with its depth; stops when
// visit answers true.
void ForEachTag(std::string_view xml, const std::function<bool(const Tag&, int depth)>& visit);

// The decoded value of the tag's attribute by local name; empty when absent.
std::string AttrValue(const Tag& t, std::string_view local);

// A part name a package written here may carry: relative, no "." or ".."
// step, no empty step, no backslash, no control character.
bool SafePartName(std::string_view name);
// A name out of a file as a message shows it: at most 80 characters of it,
// bytes that are no UTF-8 or control characters as "?".
std::string ShownName(std::string_view name);

// The attributes of a start tag's text (after the name, before ">").
class AttrScanner {
public:
    explicit AttrScanner(std::string_view text) : s_(text) {}
    // The next attribute; false at the end. Values still hold references.
    bool Next(std::string_view& name, std::string_view& rawValue, std::string_view& whole);

private:
    std::string_view s_;
    size_t i_ = 0;
};

}  // namespace kvhost::excel
