// Small XML text helpers of the workbook reader and writer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kvhost::excel {

// Appends the text with its character references and the "_xHHHH_" escapes
// of the workbook format decoded.
void AppendDecoded(std::string& out, std::string_view raw);
// The "_xHHHH_" escapes alone (pugixml decodes the references itself).
std::string DecodeOoxmlEscapes(std::string_view text);
// For element content and attribute values; characters XML cannot carry are
// left out.
void AppendEscaped(std::string& out, std::string_view text);
// The name after any namespace prefix.
std::string_view LocalName(std::string_view qname);
// True when the part declares a document type (refused: no DTDs).
bool HasDoctype(std::string_view xml);
// The '>' closing the tag that starts at lt, quotes respected; npos when
// the text ends first.
size_t TagEnd(std::string_view xml, size_t lt);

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
