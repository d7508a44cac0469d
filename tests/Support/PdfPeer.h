// The independent PDF peer of the tests: the text pdftotext (poppler-utils)
// reads from a PDF, pages separated by form feeds.
#pragma once

#include <array>
#include <cstdio>
#include <string>

namespace kvtest {

inline std::string PdfText(const std::string& file) {
    std::string out;
    if (FILE* p = ::popen(("pdftotext -layout '" + file + "' - 2>&1").c_str(), "r")) {
        std::array<char, 4096> buf;
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
        ::pclose(p);
    }
    return out;
}

}  // namespace kvtest
