// A streaming writer of the return modules' TaxML documents: the envelope, elements whose text
// it escapes, and markup passed as it is (tags, and texts the host's TaxML
// text operation has already escaped). Output is UTF-8, buffered and written
// when flushed; a failed write raises.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace kv {

// An element's name with its two tags, made once for an element written
// row after row.
struct TTaxMLTag {
    TTaxMLTag() = default;
    explicit TTaxMLTag(std::string_view name)
        : Name(name), Open("<" + Name + ">"), Close("</" + Name + ">") {}
    std::string Name, Open, Close;
};

class TTaxMLWriter {
public:
    TTaxMLWriter() = default;
    ~TTaxMLWriter();
    TTaxMLWriter(const TTaxMLWriter&) = delete;
    TTaxMLWriter& operator=(const TTaxMLWriter&) = delete;

    // Creates or truncates the file; raises when it cannot.
    void Open(const std::string& path);
    // The declaration line, CR LF and the opening root tag; xmlbh is the
    // document's version text where its report names one.
    void Begin(std::string_view type, std::string_view nameSpace, std::string_view schema,
               std::string_view xmlbh = "String");
    void End() { Raw("</taxML>"); }

    void Raw(std::string_view markup) { buf_ += markup; }
    // <name>escaped text</name>
    void Element(std::string_view name, std::string_view text);
    void Element(const TTaxMLTag& tag, std::string_view text);
    // <name>markup</name>, the text already escaped once.
    void Escaped(std::string_view name, std::string_view markup);
    // What Element and Escaped would write, for an element written again
    // and again with the same text; raises as they do.
    static std::string ElementMarkup(std::string_view name, std::string_view text);
    static std::string EscapedMarkup(std::string_view name, std::string_view markup);

    void Flush();
    void Close();
    const std::string& Path() const { return path_; }

private:
    void Tag(std::string_view name, bool closing);
    // <name>content</name>, the content as it is.
    void Wrapped(std::string_view name, std::string_view content);
    std::FILE* file_ = nullptr;
    std::string path_, buf_;
};

}  // namespace kv
