// What the TaxML generators of the return modules do alike with the
// documents they wrote: the filing package (a zip named by the time and the
// module tag in the temporary folder), the copy of the main document kept
// under Logs/Reports (sealed, as it holds names and ID numbers), and the
// enciphered query file of a filed record.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_Currency.h"
#include "f_TaxMLWriter.h"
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

// The totals element of a main document: one element a total, in order.
template <size_t N>
void WriteTotalsElement(TTaxMLWriter& file, const char* element, const std::array<const char*, N>& names,
                        const std::array<Currency, N>& totals) {
    file.Raw(std::string("<") + element + ">");
    for (size_t i = 0; i < N; ++i) file.Element(names[i], totals[i].ToString(2));
    file.Raw(std::string("</") + element + ">");
}

// What a return's main document is made of, in the order written: the root
// under its schema, the head, <body> with the rows (and the totals after
// them), the affix.
struct TMainDocumentParts {
    std::string Namespace;
    const char* Root;
    const char* Schema;
    std::function<void(TTaxMLWriter&)> Head;
    std::function<bool(TTaxMLWriter&)> Body;
};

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

    // A step of the documents of a package and the progress position once
    // it is done.
    using TGenerateStep = std::pair<std::function<bool()>, int>;
    // The package of a record: the documents of the last request dropped,
    // error 1 "申报对象错误！" without a record or a list, otherwise the steps
    // run in order (stopping at the first that fails) and the documents
    // zipped under the module tag as PackageDocuments does.
    bool GeneratePackage(bool hasRecord, IStringList* files, const std::string& moduleTag, IProgressView* progress,
                         void (*log)(const std::string&), const std::vector<TGenerateStep>& steps);
    // The documents zipped under the module tag: on true the list's only
    // line is the package and the progress at 90; on false error 1000001,
    // the failure told to log.
    bool PackageDocuments(IStringList* files, const std::string& moduleTag, IProgressView* progress,
                          void (*log)(const std::string&));

    // The return's main document written to path.
    virtual bool WriteMainDocument(const std::string& path) = 0;
    // Whether the document just written keeps its sealed copy under
    // Logs/Reports.
    virtual bool KeepsReportCopy() const { return true; }
    bool WriteMainDocumentFile(const std::string& path, const TMainDocumentParts& parts);
    // The main document as the package's first document: written, listed,
    // its sealed copy kept, and enciphered as the record's query copy (a
    // failure of that is logged only: the filing does not need it).
    bool AddMainDocument(IARU_DeclareInfo* record, const std::string& path);
    // The main document alone as the record's query file; the module's
    // temporary folder is emptied after, whatever the outcome.
    bool MakeQueryFile(IARU_DeclareInfo* record, const std::string& path, std::string& queryFileName);

    IPtr<IErrorInfo> FError;
    std::vector<std::string> FReportFiles;
};

}  // namespace kv
