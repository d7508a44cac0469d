// The treaty report: one workbook per filled treaty record, made from the
// report template in a work folder of its own and zipped into the file the
// clerk chose. The person's name and document make the workbook's name,
// as file-name text only: every workbook stays in the work folder.
#pragma once

#include <string>

#include "f_ARU_FJM_JMXXIntf.h"

namespace kv {

inline constexpr const char* kTreatyReportTemplate = "非居民纳税人享受协定待遇信息报告表.xlsx";

struct TTreatyReportResult {
    int Written = 0;      // workbooks put in the zip
    std::string Failure;  // the text to show when it did not end well; empty on success
};

// "%s_%s_%s.xlsx" of the person's XM, document type name and number, with
// "(1)", "(2)" … before the extension while the name is taken in folder.
std::string TreatyWorkbookName(const std::string& folder, IARU_FJM_SSXDItem& record);

// Writes the records whose TXZT is not 1 from the template into folder and
// zips them into zipFile; the folder is removed after a good zip.
TTreatyReportResult WriteTreatyReport(IARU_FJM_SSXDItems& records, const std::string& templateFile,
                                      const std::string& folder, const std::string& zipFile);

}  // namespace kv
