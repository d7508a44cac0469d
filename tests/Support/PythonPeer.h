// The independent Excel peer of the tests: python3-openpyxl, run as a
// script that writes a workbook or prints what it reads (JSON).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kvtest {

// Runs the script with /usr/bin/python3 (the Debian interpreter, where
// openpyxl is installed); its standard output, or the failure.
inline std::string RunPython(const std::string& script, const std::vector<std::string>& args = {}) {
    namespace fs = std::filesystem;
    const fs::path file = fs::temp_directory_path() / ("kv_peer_" + std::to_string(::getpid()) + "_" +
                                                        std::to_string(std::rand()) + ".py");
    std::ofstream(file) << script;
    std::string cmd = "/usr/bin/python3 '" + file.string() + "'";
    for (const auto& a : args) cmd += " '" + a + "'";
    cmd += " 2>&1";
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf;
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
        const int rc = ::pclose(p);
        if (rc != 0) ADD_FAILURE() << "python failed: " << out;
    }
    fs::remove(file);
    return out;
}

// A new workbook with the rows (a JSON array of arrays of cells, null for an
// empty cell) on its first sheet from A1.
inline void WriteRowsWorkbook(const std::string& file, const std::string& rowsJson) {
    RunPython(R"(
import sys, json, openpyxl
wb = openpyxl.Workbook(); ws = wb.active
for r, row in enumerate(json.loads(sys.argv[2])):
    for c, v in enumerate(row):
        if v is not None: ws.cell(row=r + 1, column=c + 1, value=v)
wb.save(sys.argv[1])
)",
              {file, rowsJson});
}

}  // namespace kvtest
