// What the TaxML generators of the return modules do alike with the
// documents they wrote: the filing package (a zip named by the time and the
// module tag in the temporary folder), the copy of the main document kept
// under Logs/Reports (sealed, as it holds names and ID numbers), and the
// enciphered query file of a filed record.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_UIIntf.h"

namespace kv {

// Zips the documents into "<TempPath>yyyymmddhhnnsszzz_<tag>.zip": the
// package's path, or empty when the zip failed.
std::string ZipFilingPackage(const std::vector<std::string>& documents, const std::string& moduleTag);

// The main document zipped and sealed as "<Path>Logs/Reports/<WYSBH>.zip";
// a record whose WYSBH is no plain file name keeps no copy. Failures are
// logged only: the copy is no part of the filing.
void KeepSealedReportCopy(IARU_DeclareInfo* record, const std::string& document);

// The main document as the record's query file "<QueryDataPath><SBLSH>.dat",
// zipped and enciphered under the data-file key, and registered with the
// query files: true with the path; false with the reason in error, and no
// query file left behind.
bool WriteQueryFile(IARU_DeclareInfo* record, const std::string& document, std::string& queryFile, IErrorInfo& error);

// Empties the module's temporary folder when it exists; logs what fails.
void ClearTempFolder(const char* tag);

// What a return's TaxML generator keeps for one request: the reason of the
// last failure and the documents written for the package, in order.
class TTaxMLGeneratorCore {
public:
    IPtr<IErrorInfo> GetLastError() { return FError; }
    // The documents of the last package, full paths.
    const std::vector<std::string>& ReportFiles() const { return FReportFiles; }

protected:
    TTaxMLGeneratorCore();

    // Runs body under "TReportFileGenerator.<operation>": entry and exit
    // traced, an exception logged and kept as error 1000001; false then.
    bool Guarded(const char* operation, const std::function<bool()>& body);
    void Fail(int code, const std::string& text) { FError->SetError(code, text); }
    static void Advance(IProgressView* progress, int position);
    // The documents zipped under the module tag: on true the list's only
    // line is the package and the progress at 90; on false error 1000001,
    // the failure told to log.
    bool PackageDocuments(IStringList* files, const std::string& moduleTag, IProgressView* progress,
                          void (*log)(const std::string&));

    IPtr<IErrorInfo> FError;
    std::vector<std::string> FReportFiles;
};

}  // namespace kv
