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
    return Guarded("GenerateReportFile", [&] {
        FReportFiles.clear();
        FRecord = record;
        if (!record || !files) {
            Fail(1, "申报对象错误！");
            return false;
        }
        return GenerateBusinessReportFile(progress) &&
               PackageDocuments(files, GetModuleTag(), progress, [](const std::string& t) { LogError(t); });
    });
}

bool TReportFileGenerator::GenerateBusinessReportFile(IProgressView* progress) {
    return Guarded("GenerateBusinessReportFile", [&] {
        const std::pair<bool (TReportFileGenerator::*)(), int> steps[] = {
            {&TReportFileGenerator::DoGenerateYKYJ, 20},   {&TReportFileGenerator::DoGenerateJMSX, 40},
            {&TReportFileGenerator::DoGenerateSYJKBX, 50}, {&TReportFileGenerator::DoGenerateSYYLBX, 60},
            {&TReportFileGenerator::DoGenerateJZKCFB, 70},
        };
        for (const auto& [step, position] : steps) {
            if (!(this->*step)()) return false;
            Advance(progress, position);
        }
        Advance(progress, 80);
        return true;
    });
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
