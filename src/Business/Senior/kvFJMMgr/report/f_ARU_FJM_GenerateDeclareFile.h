// The TaxML documents of one month's non-resident return: the main
// document A061005020 (head, one row per income row of the labour and the
// other-income table, the totals), zipped into the filing package with the
// schedules that have rows; the sealed copy under Logs/Reports and the
// query file of a filed record. One generator serves one request of the
// declaration manager.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "f_ARU_FJM_DeclareIntf.h"
#include "f_TaxMLWriter.h"
#include "f_UIIntf.h"

namespace kv {

inline constexpr const char* kFJMMainDocument = "TaxMLBd_A061005020.xml";
inline constexpr int kFJMTotalCount = 14;

class TReportFileGenerator {
public:
    TReportFileGenerator();

    // Every document of the return, zipped: on true the list holds the
    // package's path as its only line.
    bool GenerateReportFile(IFJMDeclareInfo* record, IStringList* files, IProgressView* progress);
    // The main document alone, kept as the sealed query file of the record.
    bool GenerateQueryFile(IFJMDeclareInfo* record, std::string& queryFileName);
    IPtr<IErrorInfo> GetLastError() { return FError; }

    static std::string GetModuleCode() { return "FJM"; }
    // The documents of the last GenerateReportFile, full paths.
    const std::vector<std::string>& ReportFiles() const { return FReportFiles; }
    int DetailRowCount() const { return FDetailRowCount; }
    // The element names of the totals, in the order written.
    static const std::array<const char*, kFJMTotalCount>& TotalNames();

private:
    bool GenerateBusinessReportFile(IProgressView* progress);
    bool DoGenerateFJM();
    bool WriteMainDocument(const std::string& path);
    bool DoGenerateFJMHead(TTaxMLWriter& file);
    bool DoGenerateBody(TTaxMLWriter& file);
    bool DoGenerateFJMSDXMDetail(TTaxMLWriter& file);
    bool DoGenerateSummary(TTaxMLWriter& file);
    bool DoGenerateAffix(TTaxMLWriter& file);
    // The schedules: relief items, tax-treaty relief, equity transfer and
    // donations. They have no rows of their own yet and write nothing.
    bool DoGenerateJMSX() { return true; }
    bool DoGenerateSSXD() { return true; }
    bool DoGenerateGQZRFB() { return true; }
    bool DoGenerateJZKCFB() { return true; }
    std::string MainDocumentPath() const;
    // Runs body under the operation's name: entry and exit traced, an
    // exception logged and kept as error 1000001; false then.
    bool Guarded(const char* operation, const std::function<bool()>& body);
    void Fail(int code, const std::string& text) { FError->SetError(code, text); }

    friend class TFJMDetailWriter;

    IPtr<IErrorInfo> FError;
    IPtr<IFJMDeclareInfo> FRecord;
    std::vector<std::string> FReportFiles;
    std::array<Currency, kFJMTotalCount> FTotals{};
    int FDetailRowCount = 0;
};

}  // namespace kv
