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

void KeepSealedReportCopy(IARU_DeclareInfo* record, const std::string& document) {
    std::error_code ec;
    if (!record || !fs::is_regular_file(document, ec)) return;
    const std::string name = record->GetWYSBH();
    if (!IsSafeFileName(name)) {
        LogError("申报表备份跳过：申报唯一标识【" + name + "】不能用作文件名。");
        return;
    }
    const std::string folder = GetGlobalSubAppInfo()->GetPath() + "Logs/Reports/";
    fs::create_directories(folder, ec);
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    const std::string zip = GetGlobalSubAppInfo()->GetTempPath() + funcs->NewUniqueID() + ".zip";
    if (!funcs->ZipFiles(document, zip) || !funcs->SealFile(zip, folder + name + ".zip", 0, GetGlobalQueryFileKey()))
        LogError("申报表备份失败：" + folder + name + ".zip");
    fs::remove(zip, ec);
}

bool WriteQueryFile(IARU_DeclareInfo* record, const std::string& document, std::string& queryFile, IErrorInfo& error) {
    const std::string sblsh = record->GetSBLSH();
    if (!IsSafeFileName(sblsh)) {
        error.SetError(1, "申报流水号【" + sblsh + "】不能用作文件名。");
        return false;
    }
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    const std::string zip = GetGlobalSubAppInfo()->GetTempPath() + funcs->NewUniqueID() + ".dat";
    const std::string target = GetGlobalSubAppInfo()->GetQueryDataPath() + sblsh + ".dat";
    if (!funcs->ZipFiles(document, zip)) {
        error.SetError(1, "系统异常，压缩报文失败。");
        return false;
    }
    if (!funcs->CommonEncryptFile(zip, target, GetGlobalVars()->GetDataFileKey(), 1)) {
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
        if (KeepsReportCopy()) KeepSealedReportCopy(record, path);
        return WriteQueryFile(record, path, queryFileName, *FError);
    });
    ClearTempFolder("TReportFileGenerator.GenerateQueryFile");
    return done;
}

}  // namespace kv
