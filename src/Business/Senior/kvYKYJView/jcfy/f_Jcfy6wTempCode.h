// The notices of the basic-deduction year without their dialogs: which
// phase the income month and today give, the shown-once marks per agent and
// year in the user settings ("JcfyLocal", "JcfyRemote"), which notice comes,
// and the check "立即核对" against the authority's two lists. The dialogs and
// the show routines bind it (f_FrmJcfy6wTips).
#pragma once

#include <functional>
#include <string>

#include "f_Jcfy6wCommon.h"

namespace kv {

enum class TJcfyNotice { Tip1, Tip1Empty, Tip2Empty, Tip2Diff };

class TJcfyTipsLogic {
public:
    static constexpr const char* kLocalSection = "JcfyLocal";
    static constexpr const char* kRemoteSection = "JcfyRemote";

    using TShowNotice = std::function<void(TJcfyNotice)>;
    TJcfyTipsLogic(IARU_YKYJ_Jcfy6wManager* manager, TJcfyClock clock, TShowNotice show);

    // The notice of the month "yyyymm" when its phase has one.
    void ShowJcfyTips(const std::string& month);
    void ShowLocalTips(const std::string& year);
    void ShowRemoteTips(const std::string& year);

    // The agent's id "_" the year.
    static std::string MarkKey(const std::string& year);
    static bool Marked(const char* section, const std::string& year);

    // "立即核对": the persons the authority rejected, then those it found
    // eligible but not confirmed (saved as confirmed), then the agreement
    // when both lists came back empty.
    void CheckAgainstAuthority();

private:
    std::string ErrorText() const;
    void ShowLastError();
    bool ShowNoKczz(bool& empty);
    bool ShowNeedConfirmed(bool& empty);

    IPtr<IARU_YKYJ_Jcfy6wManager> manager_;
    TJcfyClock clock_;
    TShowNotice show_;
};

}  // namespace kv
