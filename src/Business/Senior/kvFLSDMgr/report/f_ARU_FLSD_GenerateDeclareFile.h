// The TaxML documents of one month's classified-income return: the main
// document A061005018 (head, one row per income row of ARU_FLSD_MXB in row
// order, the fifteen totals) and its attachments (the relief report, the
// donation and equity-transfer schedules: _ReportSchedules.cpp), zipped
// into the filing package with the totals handed back; the sealed copy
// under Logs/Reports and the query file of a filed record. One generator
// serves one request of the declaration manager.
#pragma once

#include <array>
#include <string>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_TaxMLPackage.h"
#include "f_TaxMLWriter.h"
#include "f_UIIntf.h"

namespace kv {

inline constexpr const char* kFLSDMainDocument = "TaxMLBd_A061005018.xml";
inline constexpr int kFLSDTotalCount = 15;

class TReportFileGenerator : public TTaxMLGeneratorCore {
public:
    TReportFileGenerator();

    // Every document of the return, zipped: on true the list holds the
    // package's path as its only line.
    // totals receives MakeTotalsJson.
    bool GenerateReportFile(IARU_DeclareInfo* record, IStringList* files, std::string& totals,
                            IProgressView* progress);
    // The main document alone, kept as the sealed query file of the record.
    bool GenerateQueryFile(IARU_DeclareInfo* record, std::string& queryFileName);

    static std::string GetModuleCode() { return "FLSD"; }
    static std::string GetReportKind() { return "SB0702"; }
    int DetailRowCount() const { return FDetailRowCount; }
    // The element names of the totals, in the order written.
    static const std::array<const char*, kFLSDTotalCount>& TotalNames();
    // A page of the month's income rows after a row, in row order: the
    // agent, the month, the row and the page's size are its parameters.
    static std::string DetailPageSQL();
    // The running totals after the last main document.
    const std::array<Currency, kFLSDTotalCount>& Totals() const { return FTotals; }
    // {"sre", "ynse", "yingkjse", "ybtse"} of the last main document, as
    // JSON numbers.
    std::string MakeTotalsJson() const;

private:
    // The main document and the attachments, in the package's order; stops
    // at the first that fails.
    bool GenerateBusinessReportFile();
    bool DoGenerateDKDJ();
    bool DoGenerateJMSX();
    bool DoGenerateJZKCFB();
    bool DoGenerateGQZRFB();
    bool WriteMainDocument(const std::string& path) override;
    std::string MainDocumentPath() const;

    friend class TFLSDDetailWriter;

    IPtr<IARU_DeclareInfo> FRecord;
    std::array<Currency, kFLSDTotalCount> FTotals{};
    int FDetailRowCount = 0;
};

}  // namespace kv
