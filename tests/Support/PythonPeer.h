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

// A workbook whose sheet "首页" holds in A1 an inline string of bytes that
// are no UTF-8 (张三 in GBK, as a program that ignores the declared encoding
// writes it) and in A2 a plain one.
inline void WriteNonUtf8Workbook(const std::string& file) {
    RunPython(R"(
import sys, zipfile
main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
pkg = "http://schemas.openxmlformats.org/package/2006/relationships"
office = "application/vnd.openxmlformats-officedocument.spreadsheetml."
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr("[Content_Types].xml", '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Override PartName="/xl/workbook.xml" ContentType="' + office + 'sheet.main+xml"/>'
        '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="' + office + 'worksheet+xml"/></Types>')
    z.writestr("_rels/.rels", '<Relationships xmlns="' + pkg + '"><Relationship Id="r" Type="' + rel +
        '/officeDocument" Target="xl/workbook.xml"/></Relationships>')
    z.writestr("xl/workbook.xml", '<workbook xmlns="' + main + '" xmlns:r="' + rel + '"><sheets>'
        '<sheet name="首页" sheetId="1" r:id="rId1"/></sheets></workbook>')
    z.writestr("xl/_rels/workbook.xml.rels", '<Relationships xmlns="' + pkg + '"><Relationship Id="rId1" Type="' +
        rel + '/worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
    z.writestr("xl/worksheets/sheet1.xml", b'<worksheet xmlns="' + main.encode() + b'"><sheetData>'
        b'<row r="1"><c r="A1" t="inlineStr"><is><t>\xd5\xc5\xc8\xfd</t></is></c></row>'
        b'<row r="2"><c r="A2" t="inlineStr"><is><t>plain</t></is></c></row></sheetData></worksheet>')
)",
              {file});
}

}  // namespace kvtest
