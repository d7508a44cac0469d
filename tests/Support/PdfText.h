// The text of a PDF file as pdftotext (poppler-utils) reads it, with its
// layout kept: what a user sees on the printed page.
#pragma once

#include <array>
#include <cstdio>
#include <string>

namespace kv::test {

inline std::string PdfText(const std::string& pdf) {
    std::string quoted = "'";
    for (char c : pdf) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    const std::string command = "pdftotext -layout " + quoted + "' - 2>/dev/null";
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> buf{};
        size_t n = 0;
        while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
        ::pclose(p);
    }
    return out;
}

}  // namespace kv::test
