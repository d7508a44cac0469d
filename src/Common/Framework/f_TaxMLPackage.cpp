#include "f_TaxMLPackage.h"

#include <filesystem>

#include "f_BaseFuncsIntf.h"
#include "f_FileNames.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

std::string Lines(const std::vector<std::string>& paths) {
    std::string list;
    for (const std::string& p : paths) list += p + "\r\n";
    return list;
}

}  // namespace

std::string ZipFilingPackage(const std::vector<std::string>& documents, const std::string& moduleTag) {
    const std::string package = GetGlobalSubAppInfo()->GetTempPath() + FormatDateTime("yyyymmddhhnnsszzz", Now()) +
                                Format("_%s.zip", {moduleTag});
    return GetBaseFuncs()->ZipFiles(Lines(documents), package) ? package : std::string();
}

namespace {

// The document zipped alone into the temporary folder under a new name:
// the zip's path, or empty when the zip failed.
std::string ZipDocument(const std::string& document, const char* extension) {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    const std::string zip = GetGlobalSubAppInfo()->GetTempPath() + funcs->NewUniqueID() + extension;
    return funcs->ZipFiles(document, zip) ? zip : std::string();
}

// The copy's folder and name for the record, or empty (logged) when its
// WYSBH is no plain file name.
std::string ReportCopyPath(IARU_DeclareInfo* record) {
    const std::string name = record->GetWYSBH();
    if (!IsSafeFileName(name)) {
        LogError("申报表备份跳过：申报唯一标识【" + name + "】不能用作文件名。");
        return {};
    }
    const std::string folder = GetGlobalSubAppInfo()->GetPath() + "Logs/Reports/";
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder + name + ".zip";
}

// Seals the zipped document as the copy; an empty zip is a failed zip.
void SealReportCopy(const std::string& copy, const std::string& zip) {
    if (zip.empty() || !GetBaseFuncs()->SealFile(zip, copy, 0, GetGlobalQueryFileKey()))
        LogError("申报表备份失败：" + copy);
}

// The query file from the zipped document (empty: the zip failed).
bool EncipherQueryFile(IARU_DeclareInfo* record, const std::string& document, const std::string& zip,
                       std::string& queryFile, IErrorInfo& error) {
    if (zip.empty()) {
        error.SetError(1, "系统异常，压缩报文失败。");
        return false;
    }
    const std::string target = GetGlobalSubAppInfo()->GetQueryDataPath() + record->GetSBLSH() + ".dat";
    if (!GetBaseFuncs()->CommonEncryptFile(zip, target, GetGlobalVars()->GetDataFileKey(), 1)) {
        error.SetError(1, "系统异常，加密报文失败。");
        return false;
    }
    std::string reason;
    if (EncryptToQueryFile(record, document, reason, 0) != 0) {
        // A query file of a failed run would be taken for a good one.
        std::error_code ec;
        fs::remove(target, ec);
        error.SetError(1, reason.empty() ? std::string("系统异常，加密报文失败。") : reason);
        return false;
    }
    queryFile = target;
    return true;
}

bool SafeSBLSH(IARU_DeclareInfo* record, IErrorInfo& error) {
    const std::string sblsh = record->GetSBLSH();
    if (IsSafeFileName(sblsh)) return true;
    error.SetError(1, "申报流水号【" + sblsh + "】不能用作文件名。");
    return false;
}

}  // namespace

void KeepSealedReportCopy(IARU_DeclareInfo* record, const std::string& document) {
    std::error_code ec;
    if (!record || !fs::is_regular_file(document, ec)) return;
    const std::string copy = ReportCopyPath(record);
    if (copy.empty()) return;
    const std::string zip = ZipDocument(document, ".zip");
    SealReportCopy(copy, zip);
    if (!zip.empty()) fs::remove(zip, ec);
}

bool WriteQueryFile(IARU_DeclareInfo* record, const std::string& document, std::string& queryFile, IErrorInfo& error) {
    return SafeSBLSH(record, error) &&
           EncipherQueryFile(record, document, ZipDocument(document, ".dat"), queryFile, error);
}

void ClearTempFolder(const char* tag) {
    try {
        const std::string temp = GetGlobalSubAppInfo()->GetTempPath();
        std::error_code ec;
        if (!temp.empty() && fs::is_directory(temp, ec)) GetBaseFuncs()->ClearFolder(temp, 1);
    } catch (const std::exception& e) {
        LogError(std::string("[") + tag + "]" + e.what());
    }
}

TTaxMLGeneratorCore::TTaxMLGeneratorCore() : FError(NewModuleErrorInfo()) {}

bool TTaxMLGeneratorCore::Guarded(const char* operation, const std::function<bool()>& body) {
    const std::string name = std::string("TReportFileGenerator.") + operation;
    TLogScope scope(name.c_str());
    try {
        return body();
    } catch (const std::exception& e) {
        const std::string text = "[" + name + "]" + e.what();
        LogError(text);
        Fail(1000001, text);
        return false;
    }
}

void TTaxMLGeneratorCore::Advance(IProgressView* progress, int position) {
    if (!progress) return;
    progress->SetPosition(position);
    progress->ProcessMessages();
}

bool TTaxMLGeneratorCore::GeneratePackage(bool hasRecord, IStringList* files, const std::string& moduleTag,
                                          IProgressView* progress, void (*log)(const std::string&),
                                          const std::vector<TGenerateStep>& steps) {
    return Guarded("GenerateReportFile", [&] {
        FReportFiles.clear();
        if (!hasRecord || !files) {
            Fail(1, "申报对象错误！");
            return false;
        }
        const bool written = Guarded("GenerateBusinessReportFile", [&] {
            for (const auto& [step, position] : steps) {
                if (!step()) return false;
                Advance(progress, position);
            }
            return true;
        });
        return written && PackageDocuments(files, moduleTag, progress, log);
    });
}

bool TTaxMLGeneratorCore::PackageDocuments(IStringList* files, const std::string& moduleTag, IProgressView* progress,
                                           void (*log)(const std::string&)) {
    const std::string package = ZipFilingPackage(FReportFiles, moduleTag);
    if (package.empty()) {
        const std::string text = "组织申报文件失败。原因：压缩业务报文时失败。";
        log(text);
        Fail(1000001, text);
        return false;
    }
    files->Clear();
    files->Add(package);
    Advance(progress, 90);
    return true;
}

bool TTaxMLGeneratorCore::WriteMainDocumentFile(const std::string& path, const TMainDocumentParts& parts) {
    return Guarded("WriteMainDocument", [&] {
        TTaxMLWriter file;
        file.Open(path);
        file.Begin(parts.Root, parts.Namespace, parts.Schema);
        parts.Head(file);
        file.Raw("<body>");
        if (!parts.Body(file)) return false;
        file.Raw("</body>");
        file.Raw("<bodyAffix>text</bodyAffix>");
        file.End();
        file.Flush();
        file.Close();
        return true;
    });
}

bool TTaxMLGeneratorCore::AddMainDocument(IARU_DeclareInfo* record, const std::string& path) {
    if (!WriteMainDocument(path)) return false;
    FReportFiles.push_back(path);
    if (KeepsReportCopy()) KeepSealedReportCopy(record, path);
    std::string error;
    if (EncryptToQueryFile(record, path, error, 0) != 0) LogError(error);
    return true;
}

bool TTaxMLGeneratorCore::MakeQueryFile(IARU_DeclareInfo* record, const std::string& path,
                                        std::string& queryFileName) {
    const bool done = Guarded("GenerateQueryFile", [&] {
        if (!record) {
            Fail(1, "申报对象错误！");
            return false;
        }
        if (!WriteMainDocument(path)) return false;
        // The copy and the query file hold the same zip of the document:
        // it is made once for both.
        const std::string copy = KeepsReportCopy() ? ReportCopyPath(record) : std::string();
        const bool named = SafeSBLSH(record, *FError);
        if (copy.empty() && !named) return false;
        const std::string zip = ZipDocument(path, ".dat");
        if (!copy.empty()) SealReportCopy(copy, zip);
        return named && EncipherQueryFile(record, path, zip, queryFileName, *FError);
    });
    ClearTempFolder("TReportFileGenerator.GenerateQueryFile");
    return done;
}

}  // namespace kv
