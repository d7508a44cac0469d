// The text of a PDF file as pdftotext (poppler-utils) reads it, with its
// layout kept: what a user sees on the printed page; and the pictures
// drawn in it.
#pragma once

#include <array>
#include <cstdio>
#include <string>

namespace kv::test {

namespace pdf_detail {
inline std::string Run(const std::string& tool, const std::string& pdf, const std::string& tail) {
    std::string quoted = "'";
    for (char c : pdf) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    const std::string command = tool + " " + quoted + "'" + tail + " 2>/dev/null";
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> buf{};
        size_t n = 0;
        while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
        ::pclose(p);
    }
    return out;
}
}  // namespace pdf_detail

inline std::string PdfText(const std::string& pdf) { return pdf_detail::Run("pdftotext -layout", pdf, " -"); }

// The pictures drawn in a PDF, as pdfimages (poppler-utils) lists them;
// -1 when the file cannot be read.
inline int PdfImageCount(const std::string& pdf) {
    const std::string list = pdf_detail::Run("pdfimages -list", pdf, "");
    // A heading line, a rule line, then one line per picture.
    int lines = 0;
    for (char c : list) lines += c == '\n';
    return lines < 2 ? -1 : lines - 2;
}

}  // namespace kv::test
