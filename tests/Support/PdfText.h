// The text of a PDF file as pdftotext (poppler-utils) reads it, with its
// layout kept: what a user sees on the printed page; where each word's
// glyphs stand on the page; and the pictures drawn in it.
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

// A word as pdftotext -bbox places it: the box of all its glyphs in points
// from the page's top left, also of glyphs a clip leaves undrawn.
struct TPdfWord {
    int Page;
    double XMin, YMin, XMax, YMax;
    std::string Text;
};

inline std::vector<TPdfWord> PdfWords(const std::string& pdf) {
    const std::string html = pdf_detail::Run("pdftotext -bbox", pdf, " -");
    std::vector<TPdfWord> words;
    int page = 0;
    const auto number = [&](size_t from, const char* name) {
        const size_t at = html.find(std::string(name) + "=\"", from);
        return at == std::string::npos ? 0.0 : std::atof(html.c_str() + at + std::char_traits<char>::length(name) + 2);
    };
    for (size_t at = 0; at < html.size();) {
        const size_t nextPage = html.find("<page ", at), nextWord = html.find("<word ", at);
        if (nextWord == std::string::npos) break;
        if (nextPage < nextWord) {
            ++page;
            at = nextPage + 1;
            continue;
        }
        const size_t open = html.find('>', nextWord), close = html.find("</word>", nextWord);
        if (open == std::string::npos || close == std::string::npos) break;
        words.push_back({page, number(nextWord, "xMin"), number(nextWord, "yMin"), number(nextWord, "xMax"),
                         number(nextWord, "yMax"), html.substr(open + 1, close - open - 1)});
        at = close;
    }
    return words;
}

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
