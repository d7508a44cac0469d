#include "f_ReliefScheduleLogic.h"

#include <algorithm>

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_FileNames.h"
#include "f_VarConstIntf.h"

namespace kv {

std::string ReliefMonthTitle(const std::string& sdyf) { return GetBaseFuncs()->FormatPeriod(sdyf, "yyyy年MM月"); }

std::string ReliefPersonCell(INsrItem* p, const std::string& sdxm, int column) {
    switch (column) {
        case 0: return p ? p->GetGH() : "";
        case 1: return p ? p->GetXM() : "";
        case 2: return p ? GetZZLXCodeDict()->GetNameByCode(p->GetZZLX()).Text() : "";
        case 3: return p ? p->GetZZHM() : "";
        case 4: return GetSDXMCodeDict()->GetNameByCode(sdxm).Text();
        default: return "";
    }
}

std::string ReliefExportName(const std::string& kind, const std::string& monthTitle) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    return Format("%s_%s_%s", {PlainFileNamePart(agent ? agent->GetKJYWRMC() : std::string()), monthTitle, kind});
}

std::string FormatReliefAmount(const Currency& amount) { return GetBaseFuncs()->FormatAmount(amount.ToDouble(), 2); }

std::string LowerReliefKey(std::string s) {
    for (char& c : s) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return s;
}

void RemoveReliefResultFile(IErrorInfo* report) {
    if (!report || report->GetErrorCode() != 2 || !IsInModuleTempFolder(report->GetErrorMsg())) return;
    std::error_code ec;
    std::filesystem::remove(std::filesystem::u8path(report->GetErrorMsg()), ec);
}

void ShowReliefExportOutcome(bool done, IErrorInfo* error) {
    if (done) GetUIService()->ShowInfo("导出成功。");
    else if (error && !error->GetErrorMsg().empty()) ShowErrorInfo("导出结果", error, "关闭");
    else GetUIService()->ShowInfo("导出失败。");
}

}  // namespace kv
