#include "f_ZxfjkcReportLogic.h"

#include "f_CodeDictIntf.h"
#include "f_ImportDialogShare.h"
#include "f_UIIntf.h"
#include "f_UserConfigIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

int CountOf(INsrItems* persons) { return persons ? persons->GetCount() : 0; }

void AddSection(std::vector<std::string>& lines, const char* heading, INsrItems* persons) {
    lines.push_back(heading);
    lines.push_back(std::string(38, '='));
    for (int i = 0; i < persons->GetCount(); ++i)
        lines.push_back(TZxfjkcReportLogic::PersonLine(persons->GetNsrItem(i).get()));
}

}  // namespace

std::string TZxfjkcReportLogic::Setting(const std::string& key) {
    return GetGlobalUserConfig()->ReadValue(key, GetGlobalSystemBusinessInfo()->GetSDYF(), "0");
}

void TZxfjkcReportLogic::SetSetting(const std::string& key, const std::string& value) {
    GetGlobalUserConfig()->WriteValue(key, GetGlobalSystemBusinessInfo()->GetSDYF(), value);
}

std::string TZxfjkcReportLogic::PersonLine(INsrItem* person) {
    const std::string type = GetCodeDictService()->GetZZLXCodeDict()->GetNameByCode(person->GetZZLX()).Text();
    return person->GetXM() + " 【" + type + "：" + person->GetZZHM() + "】";
}

std::vector<std::string> TZxfjkcReportLogic::ReportLines(INsrItems* left, INsrItems* uncollected) {
    std::vector<std::string> lines;
    if (CountOf(uncollected) > 0) AddSection(lines, "未采集专项附加扣除信息但享受了扣除的人员", uncollected);
    if (!lines.empty()) lines.insert(lines.end(), 2, std::string());
    if (CountOf(left) > 0) AddSection(lines, "未享受专项附加扣除的离职人员", left);
    return lines;
}

void TZxfjkcReportLogic::ConfirmHint(bool ticked) {
    if (ticked) SetSetting(kHintKey, "1");
}

bool TZxfjkcReportLogic::Check(IARU_YKYJ_TaxItemManagerGZXJ& wages, TZxfjkcReport& report) {
    if (Silenced(kReportKey)) return false;
    IPtr<INsrItems> left, uncollected;
    if (wages.CheckZxfjkcYTJE(nullptr, left, uncollected) == -1) return false;
    report.Left = CountOf(left.get()) > 0;
    report.Uncollected = CountOf(uncollected.get()) > 0;
    if (!report.Left && !report.Uncollected) return false;
    report.Lines = ReportLines(left.get(), uncollected.get());
    report.TopHeight = report.Left && report.Uncollected ? kBothHeight : kOneHeight;
    return true;
}

void TZxfjkcReportLogic::TickReport(bool ticked) { SetSetting(kReportKey, ticked ? "1" : "0"); }

bool TZxfjkcReportLogic::SaveReport(const std::vector<std::string>& lines) {
    std::string name = kReportFile;
    if (!GetUIService()->SaveFileDialog(name, "保存", "txt", "所有文件(*.txt)|*.txt")) return false;
    if (SaveTextLines(lines, name)) return true;
    GetUIService()->ShowInfo("保存失败");
    return false;
}

}  // namespace kv
