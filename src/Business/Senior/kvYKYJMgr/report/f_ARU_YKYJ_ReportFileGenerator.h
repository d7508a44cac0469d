// The TaxML documents of one month's YKYJ return: the main form (head,
// detail rows, cumulative summary rows, totals) and the four schedules,
// zipped into the filing package, and the sealed query copies. One
// generator serves one request of the declaration manager.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "f_ARU_ScheduleIntf.h"
#include "f_ARU_YKYJ_DeclareIntf.h"
#include "f_ARU_YKYJ_ScheduleIntf.h"
#include "f_TaxMLPackage.h"
#include "f_TaxMLWriter.h"
#include "f_UIIntf.h"

namespace kv {

inline constexpr const char* kMainFormFileName = "TaxMLBd_A061005019.xml";
inline constexpr int kTaxMLTotalCount = 44;
// Error code of an unexpected failure while the documents are written.
inline constexpr int kReportFailure = 1000001;

// Where the schedules come from; empty members are taken from the YKYJ
// category facade and the host.
struct TReportSources {
    IPtr<IARU_YKYJ_JMXXManager> Reductions;
    IPtr<IARU_YKYJ_SYJKBXManager> HealthInsurance;
    IPtr<IARU_YKYJ_SYYLBXManager> PensionInsurance;
    IPtr<IARU_ScheduleManager> Donations;
};

class TReportFileGenerator : public TTaxMLGeneratorCore {
public:
    TReportFileGenerator();

    // Every document of the return, zipped: on true the list holds the
    // package's path as its only line.
    bool GenerateReportFile(IYKYJDeclareInfo* record, IStringList* files, IProgressView* progress);
    // The main form alone, kept as the sealed query file of the record.
    bool GenerateQueryFile(IYKYJDeclareInfo* record, std::string& queryFileName);

    void SetSources(const TReportSources& sources) { FSources = sources; }
    const std::array<Currency, kTaxMLTotalCount>& Totals() const { return FTotals; }
    int DetailRowCount() const { return FDetailRowCount; }

    static std::string GetModuleTag() { return "YKYJ"; }
    // The element names of the totals, in the order written.
    static const std::array<const char*, kTaxMLTotalCount>& TotalNames();

private:
    // f_ARU_YKYJ_ReportFileGenerator.cpp: frame, package, query files.
    bool DoGenerateYKYJ();
    bool WriteMainDocument(const std::string& path) override;
    bool KeepsReportCopy() const override;
    std::string MainFormPath() const;

    // f_ARU_YKYJ_ReportDetail.cpp: the detail rows.
    bool DoGenerateYKYJSDXMDetail(TTaxMLWriter& file);
    // f_ARU_YKYJ_ReportSummary.cpp: the cumulative summary rows.
    bool DoGenerateYKYJSDXMSummary(TTaxMLWriter& file);
    // f_ARU_YKYJ_ReportTotals.cpp: the totals element.
    bool DoGenerateSummary(TTaxMLWriter& file);
    // Adds the amount of a detail element to the total of the same name.
    void AddToTotal(int total, Currency amount) { FTotals[size_t(total)] += amount; }

    // f_ARU_YKYJ_ReportSchedules.cpp
    bool DoGenerateJMSX();
    bool DoGenerateSYJKBX();
    bool DoGenerateSYYLBX();
    bool DoGenerateJZKCFB();

    friend class TDetailWriter;

    IPtr<IYKYJDeclareInfo> FRecord;
    std::array<Currency, kTaxMLTotalCount> FTotals{};
    int FDetailRowCount = 0;
    TReportSources FSources;
};

// ---- texts shared by the row writers ----

// The element text of an amount: the shortest decimal text.
inline std::string AmountText(Currency value) { return value.ToShortString(); }
// The rate in percent as the fraction the documents carry (3 gives 0.03).
std::string RateText(Currency percent);
// The TaxML namespace of the installation's settings.
std::string TaxMLNamespace();
// The host's TaxML text of a value (escaped once, ready as markup).
std::string TaxMLText(const std::string& text);

}  // namespace kv
