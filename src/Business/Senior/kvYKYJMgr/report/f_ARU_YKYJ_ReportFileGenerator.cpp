#include "f_ARU_YKYJ_ReportFileGenerator.h"

#include <filesystem>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_DKDJCompanyManagerIntf.h"
#include "f_FileNames.h"
#include "f_KjywrInfoIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_SysConfigIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// The Logs/Reports copy is left out for very large returns.
constexpr int kBackupRowLimit = 50000;

void Progress(IProgressView* progress, int position) {
    if (!progress) return;
    progress->SetPosition(position);
    progress->ProcessMessages();
}

}  // namespace

std::string RateText(Currency percent) { return AmountText(percent / 100); }

std::string TaxMLNamespace() { return GetGlobalSysConfig()->GetTaxMLNamespace(); }

std::string TaxMLText(const std::string& text) { return GetBaseFuncs()->TaxMLText(text); }

TReportFileGenerator::TReportFileGenerator() : FError(NewModuleErrorInfo()) {}

void TReportFileGenerator::Fail(int code, const std::string& text) { FError->SetError(code, text); }

bool TReportFileGenerator::Guarded(const char* operation, const std::function<bool()>& body) {
    const std::string name = std::string("TReportFileGenerator.") + operation;
    TLogScope scope(name.c_str());
    try {
        return body();
    } catch (const std::exception& e) {
        const std::string text = "[" + name + "]" + e.what();
        LogError(text);
        Fail(kReportFailure, text);
        return false;
    }
}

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
        if (!GenerateBusinessReportFile(progress)) return false;
        const std::string package = GetGlobalSubAppInfo()->GetTempPath() + FormatDateTime("yyyymmddhhnnsszzz", Now()) +
                                    Format("_%s.zip", {GetModuleTag()});
        std::string list;
        for (const std::string& f : FReportFiles) list += f + "\r\n";
        if (!GetBaseFuncs()->ZipFiles(list, package)) {
            const std::string text = "组织申报文件失败。原因：压缩业务报文时失败。";
            LogError(text);
            Fail(kReportFailure, text);
            return false;
        }
        files->Clear();
        files->Add(package);
        Progress(progress, 90);
        return true;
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
            Progress(progress, position);
        }
        Progress(progress, 80);
        return true;
    });
}

bool TReportFileGenerator::WriteMainForm(const std::string& path) {
    FTotals.fill(Currency());
    TTaxMLWriter file;
    file.Open(path);
    file.Begin("zhsdykyjbgbYwbw", TaxMLNamespace(), "TaxMLBd_A061005019_v1.1.xsd");
    if (!DoGenerateYKYJHead(file) || !DoGenerateBody(file) || !DoGenerateAffix(file)) return false;
    file.End();
    file.Flush();
    file.Close();
    return true;
}

bool TReportFileGenerator::DoGenerateYKYJ() {
    return Guarded("DoGenerateYKYJ", [&] {
        const std::string path = MainFormPath();
        if (!WriteMainForm(path)) return false;
        FReportFiles.push_back(path);
        BackupReportFile();
        std::string error;
        if (EncryptToQueryFile(FRecord.get(), path, error, 0) != 0) LogError(error);
        return true;
    });
}

bool TReportFileGenerator::DoGenerateYKYJHead(TTaxMLWriter& file) {
    return Guarded("DoGenerateYKYJHead", [&] {
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        const std::string today = IsoDate(Now());
        const std::string sdyf = FRecord->GetSDYF();
        file.Raw("<head>");
        file.Element("sblxDm", std::to_string(FRecord->GetSBLX()));
        file.Element("kjywrlx", "2");
        file.Element("kjywrtyshxydm", agent->GetKJYWRBM());
        file.Escaped("kjywrmc", funcs->TaxMLText(agent->GetKJYWRMC()));
        file.Element("kjywrdjxh", agent->GetDJXH());
        file.Element("skssqq", IsoDate(funcs->MonthFirstDay(sdyf)));
        file.Element("skssqz", IsoDate(funcs->MonthLastDay(sdyf)));
        file.Element("tbrq1", today);
        file.Element("sffbmsb", agent->GetFBMSBSFQY() ? "Y" : "N");
        file.Element("bmbh", agent->GetBMBH());
        file.Element("bmmc", agent->GetBMMC());
        file.Escaped("fddbrfzrxm", funcs->TaxMLText(agent->GetFRDB()));
        const int login = GetDKDJCompanyManager()->GetLoginState();
        if (login == kLoginIdentity || login == kLoginIdentityTicket) {
            file.Element("jbrxm", GetIdentityManager()->GetIdentityName());
        } else {
            const std::string filer = agent->GetBSRXM();
            file.Escaped("jbrxm", funcs->TaxMLText(filer.empty() ? std::string("未实名") : filer));
        }
        for (const char* empty : {"dljgr", "dljgjbrxm", "dljgjbrzyzjhm"}) file.Element(empty, "");
        file.Element("dlsbrq", today);
        file.Element("zgswjgDm", agent->GetZGSWSKFJ_DM());
        file.Escaped("zgswjgMc", funcs->TaxMLText(agent->GetZGSWSKFJ_MC()));
        file.Element("slrDm", "99999999999");
        file.Element("slrxm", "受理人");
        file.Element("slrq", today);
        file.Element("jdxzDm", agent->GetJDXZDM());
        file.Raw("</head>");
        return true;
    });
}

bool TReportFileGenerator::DoGenerateBody(TTaxMLWriter& file) {
    return Guarded("DoGenerateBody", [&] {
        file.Raw("<body>");
        if (!DoGenerateYKYJSDXMDetail(file)) return false;
        if (FRecord->GetSYBZ() == 0 && !DoGenerateYKYJSDXMSummary(file)) return false;
        if (!DoGenerateSummary(file)) return false;
        file.Raw("</body>");
        return true;
    });
}

bool TReportFileGenerator::DoGenerateAffix(TTaxMLWriter& file) {
    return Guarded("DoGenerateAffix", [&] {
        file.Raw("<bodyAffix>text</bodyAffix>");
        return true;
    });
}

// The copy under Logs/Reports holds names and ID numbers: it is sealed like
// the query files, never kept as a plain zip.
void TReportFileGenerator::BackupReportFile() {
    const std::string form = MainFormPath();
    std::error_code ec;
    if (FDetailRowCount > kBackupRowLimit || !fs::is_regular_file(form, ec)) return;
    const std::string name = FRecord->GetWYSBH();
    if (!IsSafeFileName(name)) {
        LogError("申报表备份跳过：申报唯一标识【" + name + "】不能用作文件名。");
        return;
    }
    const std::string folder = GetGlobalSubAppInfo()->GetPath() + "Logs/Reports/";
    fs::create_directories(folder, ec);
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    const std::string zip = GetGlobalSubAppInfo()->GetTempPath() + funcs->NewUniqueID() + ".zip";
    if (!funcs->ZipFiles(form, zip) || !funcs->SealFile(zip, folder + name + ".zip", 0, GetGlobalQueryFileKey()))
        LogError("申报表备份失败：" + folder + name + ".zip");
    fs::remove(zip, ec);
}

bool TReportFileGenerator::GenerateQueryFile(IYKYJDeclareInfo* record, std::string& queryFileName) {
    const bool done = Guarded("GenerateQueryFile", [&] {
        FRecord = record;
        if (!record) {
            Fail(1, "申报对象错误！");
            return false;
        }
        const std::string form = MainFormPath();
        if (!WriteMainForm(form)) return false;
        BackupReportFile();
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        const std::string zip = GetGlobalSubAppInfo()->GetTempPath() + funcs->NewUniqueID() + ".dat";
        const std::string sblsh = record->GetSBLSH();
        if (!IsSafeFileName(sblsh)) {
            Fail(1, "申报流水号【" + sblsh + "】不能用作文件名。");
            return false;
        }
        const std::string target = GetGlobalSubAppInfo()->GetQueryDataPath() + sblsh + ".dat";
        if (!funcs->ZipFiles(form, zip)) {
            Fail(1, "系统异常，压缩报文失败。");
            return false;
        }
        if (!funcs->CommonEncryptFile(zip, target, GetGlobalVars()->GetDataFileKey(), 1)) {
            Fail(1, "系统异常，加密报文失败。");
            return false;
        }
        std::string error;
        if (EncryptToQueryFile(record, form, error, 0) != 0) {
            // A query file of a failed run would be taken for a good one.
            std::error_code ec;
            fs::remove(target, ec);
            Fail(1, error.empty() ? std::string("系统异常，加密报文失败。") : error);
            return false;
        }
        queryFileName = target;
        return true;
    });
    try {
        const std::string temp = GetGlobalSubAppInfo()->GetTempPath();
        std::error_code ec;
        if (fs::is_directory(temp, ec)) GetBaseFuncs()->ClearFolder(temp, 1);
    } catch (const std::exception& e) {
        LogError(std::string("[TReportFileGenerator.GenerateQueryFile]") + e.what());
    }
    return done;
}

}  // namespace kv
