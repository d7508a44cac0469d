#include "f_ARU_YKYJ_ReportFileGenerator.h"

#include "f_ARU_DeclareInfoIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_SysConfigIntf.h"
#include "f_TaxMLPackage.h"
#include "f_TaxMLRowTexts.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

// The Logs/Reports copy is left out for very large returns.
constexpr int kBackupRowLimit = 50000;

}  // namespace

std::string RateText(Currency percent) { return AmountText(percent / 100); }

std::string TaxMLNamespace() { return GetGlobalSysConfig()->GetTaxMLNamespace(); }

std::string TaxMLText(const std::string& text) { return GetBaseFuncs()->TaxMLText(text); }

TReportFileGenerator::TReportFileGenerator() = default;

std::string TReportFileGenerator::MainFormPath() const {
    return GetGlobalSubAppInfo()->GetTempPath() + kMainFormFileName;
}

bool TReportFileGenerator::GenerateReportFile(IYKYJDeclareInfo* record, IStringList* files, IProgressView* progress) {
    FRecord = record;
    // The last step only moves the progress on before the package is zipped.
    return GeneratePackage(record != nullptr, files, GetModuleTag(), progress,
                           [](const std::string& t) { LogError(t); },
                           {{[this] { return DoGenerateYKYJ(); }, 20},
                            {[this] { return DoGenerateJMSX(); }, 40},
                            {[this] { return DoGenerateSYJKBX(); }, 50},
                            {[this] { return DoGenerateSYYLBX(); }, 60},
                            {[this] { return DoGenerateJZKCFB(); }, 70},
                            {[] { return true; }, 80}});
}

bool TReportFileGenerator::WriteMainDocument(const std::string& path) {
    FTotals.fill(Currency());
    return WriteMainDocumentFile(
        path, {TaxMLNamespace(), "zhsdykyjbgbYwbw", "TaxMLBd_A061005019_v1.1.xsd",
               [this](TTaxMLWriter& file) {
                   WriteDeclareHead(file, FRecord->GetSBLX(), FRecord->GetSDYF(), "zgswjgDm", "zgswjgMc");
               },
               [this](TTaxMLWriter& file) {
                   if (!DoGenerateYKYJSDXMDetail(file)) return false;
                   if (FRecord->GetSYBZ() == 0 && !DoGenerateYKYJSDXMSummary(file)) return false;
                   return DoGenerateSummary(file);
               }});
}

bool TReportFileGenerator::DoGenerateYKYJ() {
    return Guarded("DoGenerateYKYJ", [&] { return AddMainDocument(FRecord.get(), MainFormPath()); });
}

// The copy under Logs/Reports holds names and ID numbers: it is sealed like
// the query files, never kept as a plain zip, and not kept at all for the
// largest returns.
bool TReportFileGenerator::KeepsReportCopy() const { return FDetailRowCount <= kBackupRowLimit; }

bool TReportFileGenerator::GenerateQueryFile(IYKYJDeclareInfo* record, std::string& queryFileName) {
    FRecord = record;
    return MakeQueryFile(record, MainFormPath(), queryFileName);
}

}  // namespace kv
