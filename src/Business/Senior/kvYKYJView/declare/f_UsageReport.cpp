#include "f_UsageReport.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_MorvDESCryptFile.h"
#include "f_NetMgrIntf.h"
#include "f_PlatformManagerIntf.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

int CurrentMonthNumber() {
    int year = 0, month = 0, day = 0;
    DecodeDate(Now(), year, month, day);
    return month;
}

std::string ProgramName() {
    std::string program = GetBaseFuncs()->ParamStr(0);
    if (program.empty()) {
        std::error_code ec;
        program = fs::read_symlink("/proc/self/exe", ec).string();
    }
    return fs::path(program).filename().string();
}

int DeclaredPersons() {
    IPtr<IARU_YKYJ_CategoryManager> category = GetYKYJCategoryManager();
    IPtr<IYKYJDeclareManager> declarations = category ? category->GetDeclareManager() : nullptr;
    IPtr<IARU_DeclareInfo> info = declarations ? declarations->GetDeclareInfo() : nullptr;
    return info ? info->GetSBRS() : 0;
}

}  // namespace

const char* TUsageReport::ConsentQuestion() {
    return "申报成功后，本软件可向税务机关云服务发送一份使用情况报告，帮助改进服务。报告包含：扣缴单位登记序号和部门编号、"
           "税款所属月份、申报人数、行政区划代码、地区代码、操作系统及其版本和补丁、本机网卡地址（MAC）、客户端组件版本、"
           "主程序名称、启动失败次数、缴税方式设置、本月数据加载时间、当前日期和时间。\r\n"
           "是否同意发送？您的选择将被记住，以后不再询问。";
}

bool TUsageReport::Consented() {
    IPtr<IUserConfig> user = GetGlobalUserConfig();
    if (!user) return false;
    const std::string answer = user->ReadValue(kConsentSection, kConsentKey, "");
    if (answer == "1" || answer == "0") return answer == "1";
    const bool agreed = GetUIService()->AskYesNo(ConsentQuestion());
    user->WriteValue(kConsentSection, kConsentKey, agreed ? "1" : "0");
    return agreed;
}

bool TUsageReport::startHotTrackZNJYMXB() {
    TLogScope trace("Tfrm_YKYJReportDeclare.startHotTrackZNJYMXB");
    try {
        if (!Consented()) return false;
        IPtr<INetManager> cloud = GetGlobalCloudNetManager();
        if (!cloud) throw Exception("网络管理接口不可用。");
        const bool accepted = cloud->SendHotTrackData(Build());
        if (accepted) ResetRunErrorCount();
        LogDebug("Tfrm_YKYJReportDeclare.startHotTrackZNJYMXB areacode=" + ReadAreaCode());
        return accepted;
    } catch (const std::exception& e) {
        LogError(std::string("[Tfrm_YKYJReportDeclare.startHotTrackZNJYMXB]") + e.what());
        return false;
    }
}

std::string TUsageReport::Build() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    IPtr<IPlatformManager> platform = GetGlobalPlatformManager();
    IPtr<IUserConfig> user = GetGlobalUserConfig();
    std::string key;
    if (!platform->GetSecret(kSecretSealedTextKey, key)) key.clear();
    nlohmann::ordered_json j;
    j["CJDM"] = "QRYR169161314";
    j["DWDJXH"] = agent ? agent->GetDJXH() : "";
    j["FBMBH"] = agent ? agent->GetBMBH() : "";
    j["SKSSYF"] = GetGlobalSystemBusinessInfo()->GetSDYF();
    j["XZQHDM"] = platform->GetDivisionText();
    j["CZXTBBH"] = platform->GetOSText();
    j["AREACODE"] = ReadAreaCode();
    j["SVCPACK"] = platform->GetServicePackText();
    j["WINVER"] = platform->GetWindowsVersionText();
    j["RUNFAILED"] = IntToStr(ReadRunErrorCount());
    j["MAC"] = platform->GetMac();
    j["ARUVER"] = key.empty() ? "" : ReadComponentVersion(root_ + "AppComs/Main/ARUKHDAppComs.app", key);
    const auto now = Now();  // one moment: the date and the time never straddle midnight
    j["XTRQ"] = FormatDateTime("yyyy-mm-dd", now);
    j["XTCJSJ"] = FormatDateTime("hh:nn:ss", now);
    j["NSRS"] = IntToStr(DeclaredPersons());
    j["MAINEXE"] = ProgramName();
    j["PAYTAX"] = user ? user->ReadValue("SysConfig", "payTax", "1") : "1";
    j["ARUKHDABCLOADTIME"] = user ? user->ReadValue("ARUKHDABCLOADTIME", IntToStr(CurrentMonthNumber()), "") : "";
    return j.dump();
}

std::string TUsageReport::ReadAreaCode() const {
    const std::string file = root_ + "AppComs/Main/DVStatic.cfg";
    if (!IsFile(file)) return {};
    return GetBaseFuncs()->ReadIniString(file, "StaticInfo", "areacode", "");
}

std::string TUsageReport::RunErrorFile() const { return root_ + "AppModules/ARUKHD/Logs/DrovaneARU_RunERR.ini"; }

int TUsageReport::ReadRunErrorCount() const {
    if (!IsFolder(root_ + "AppModules/ARUKHD/Logs/")) return 0;
    return StrToIntDef(GetBaseFuncs()->ReadIniString(RunErrorFile(), "DrovaneARU", "RunERR", "0"), 0);
}

void TUsageReport::ResetRunErrorCount() const {
    if (!IsFolder(root_ + "AppModules/ARUKHD/Logs/")) return;
    if (!GetBaseFuncs()->WriteIniString(RunErrorFile(), "DrovaneARU", "RunERR", "0"))
        LogError("[Tfrm_YKYJReportDeclare.ResetRunErrorCount]" + RunErrorFile());
}

std::string TUsageReport::ReadComponentVersion(const std::string& fileName, const std::string& key) {
    try {
        if (!IsFile(fileName)) return {};
        std::string plain;
        if (DecryptTextWithCheck(LoadStringFromFile(fileName), key, plain) != kSealedOk || plain.empty()) return {};
        const size_t from = plain.find("<VERSION>");
        const size_t to = plain.find("</VERSION>");
        if (from == std::string::npos || to == std::string::npos || from >= to) return {};
        return plain.substr(from + 9, to - from - 9);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace kv
