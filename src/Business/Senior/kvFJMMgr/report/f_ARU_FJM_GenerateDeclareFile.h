// The TaxML documents of one month's non-resident return: the main
// document A061005020 (head, one row per income row of the labour and the
// other-income table, the totals), zipped into the filing package with the
// schedules that have rows; the sealed copy under Logs/Reports and the
// query file of a filed record. One generator serves one request of the
// declaration manager.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "f_ARU_FJM_DeclareIntf.h"
#include "f_ARU_FJM_ScheduleIntf.h"
#include "f_CodeDictIntf.h"
#include "f_TaxMLPackage.h"
#include "f_TaxMLWriter.h"
#include "f_UIIntf.h"

namespace kv {

class TTaxMLScheduleWriter;

inline constexpr const char* kFJMMainDocument = "TaxMLBd_A061005020.xml";
inline constexpr int kFJMTotalCount = 14;

class TReportFileGenerator : public TTaxMLGeneratorCore {
public:
    TReportFileGenerator();

    // Every document of the return, zipped: on true the list holds the
    // package's path as its only line.
    bool GenerateReportFile(IFJMDeclareInfo* record, IStringList* files, IProgressView* progress);
    // The main document alone, kept as the sealed query file of the record.
    bool GenerateQueryFile(IFJMDeclareInfo* record, std::string& queryFileName);

    static std::string GetModuleCode() { return "FJM"; }
    int DetailRowCount() const { return FDetailRowCount; }
    // The element names of the totals, in the order written.
    static const std::array<const char*, kFJMTotalCount>& TotalNames();
    // The month's rows of an income table (0 labour, 1 other income) in
    // stored order; the agent and the month are its two parameters.
    static constexpr size_t kDetailTableCount = 2;
    static std::string DetailSQL(size_t table);

private:
    bool DoGenerateFJM();
    bool WriteMainDocument(const std::string& path) override;
    // f_ARU_FJM_ReportSchedules.cpp: relief items, tax-treaty relief,
    // equity transfer and donations, each packed only with rows.
    bool DoGenerateJMSX();
    bool DoGenerateSSXD();
    bool DoGenerateGQZRFB();
    bool DoGenerateJZKCFB();
    static IPtr<IARU_FJM_JMXXManager> ReliefManager();
    static void WriteTreatyRow(TTaxMLScheduleWriter& w, IARU_FJM_SSXDItem& r, IJMXXCodeDict& dict);
    std::string MainDocumentPath() const;

    friend class TFJMDetailWriter;

    IPtr<IFJMDeclareInfo> FRecord;
    std::array<Currency, kFJMTotalCount> FTotals{};
    int FDetailRowCount = 0;
};

}  // namespace kv
