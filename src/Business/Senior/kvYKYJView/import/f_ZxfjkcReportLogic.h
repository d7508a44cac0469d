// The special additional deduction reminder and check report without
// widgets: the month's "本月不再提示" settings of the logged-in user and the
// report's lines of the persons who left (L) and those without collected
// deduction data (U).
#pragma once

#include <string>
#include <vector>

#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_TaxNsrIntf.h"

namespace kv {

// What the check report shows: its memo's lines, the blocks of the kinds
// found and the height of the head they leave.
struct TZxfjkcReport {
    std::vector<std::string> Lines;
    bool Left = false, Uncollected = false;
    int TopHeight = 0;
};

class TZxfjkcReportLogic {
public:
    static constexpr const char* kHintKey = "ShowZxfjkcHintInZCGZXJ";
    static constexpr const char* kReportKey = "ShowZxfjkHint";
    static constexpr const char* kReportFile = "专项附加扣除享受情况校验.txt";
    static constexpr int kBothHeight = 125, kOneHeight = 75;

    // The setting of the current income month, "0" when unset.
    static std::string Setting(const std::string& key);
    static void SetSetting(const std::string& key, const std::string& value);
    static bool Silenced(const std::string& key) { return Setting(key) == "1"; }

    // "姓名 【证件类型：证件号码】".
    static std::string PersonLine(INsrItem* person);
    // The memo's lines: the U section, two empty lines, the L section, each
    // heading followed by 38 "=".
    static std::vector<std::string> ReportLines(INsrItems* left, INsrItems* uncollected);

    // The reminder's "确定": only a tick silences it for the month.
    static void ConfirmHint(bool ticked);
    // The wage manager's check before the calculation; false when nothing
    // is to be shown (silenced for the month, the check failed, nobody found).
    static bool Check(IARU_YKYJ_TaxItemManagerGZXJ& wages, TZxfjkcReport& report);
    // The box "本月不再提示": ticked silences the month at once, unticked
    // takes that back.
    static void TickReport(bool ticked);
    // "保存提示": the lines to a file the user names; false when not written.
    static bool SaveReport(const std::vector<std::string>& lines);
};

}  // namespace kv
