// What the basic-deduction (60,000 yuan) list, the dialog that adds a
// person and the notices of the year share: the clock they take "today"
// from, the phase of the deduction year on a day, the texts that replace
// the authority's refusals of a closed channel, and the result file of a
// save in which some persons failed.
#pragma once

#include <functional>
#include <string>

#include "f_ARU_YKYJ_TaxCalcJcfy6wIntf.h"
#include "f_SysUtils.h"

namespace kv {

// Today; the views pass the system clock, tests a fixed day.
using TJcfyClock = std::function<TDateTime()>;
TJcfyClock SystemJcfyClock();
std::string JcfyToday(const TJcfyClock& clock);

// What the dialogs work with: the module's manager and the system clock,
// unless a test or the screenshots set their own (nil and empty restore).
IPtr<IARU_YKYJ_Jcfy6wManager> JcfyViewManager();
void SetJcfyViewManager(IARU_YKYJ_Jcfy6wManager* manager);
TJcfyClock JcfyViewClock();
void SetJcfyViewClock(TJcfyClock clock);

// The deduction year: the first four characters of the system's income month.
std::string JcfyYear();

// Where the year Y stands on a day: before (Y-1)-12-01 nothing is asked yet;
// up to Y-01-15 the agent's own returns of last year give the list (local);
// after it the authority's list (remote). In the current calendar year the
// authority's archive flag decides after the 15th: 0 local, 3 remote, -1 the
// query failed (its reason left with the manager), any other value unknown.
enum class TJcfyPhase { None, Local, Remote, Failed, Unknown };
TJcfyPhase JcfyPhaseOf(IARU_YKYJ_Jcfy6wManager& manager, const std::string& year, const std::string& today,
                       IProgressView* progress);

// The text of a failed save: the authority's refusals of a year whose
// channel is closed (compared without case) give the replacement formatted
// with the year, any other error its own text.
std::string JcfyChannelText(IErrorInfo* error, const char* replacement, const std::string& year);

inline constexpr const char* kJcfyChannelClosedConfirm =
    "该渠道已不支持修改【%s】年度的确认结果，如需修改，请联系主管税务机关办理。";
inline constexpr const char* kJcfyChannelClosedAdd =
    "该渠道不再支持添加【%s】年度需要扣除6万减除费用的纳税人，如需添加，请联系主管税务机关办理。";

// The text of a save of `saved` persons of which those in failed were
// refused: the count line, then one line a failed person who still exists.
std::string JcfySaveResultText(int saved, IARU_YKYJ_Jcfy6wItems& failed);
// Writes it to a temporary result file and shows it ("提示", "关闭"); the
// file goes after showing. The text shown is handed back.
std::string ShowJcfySaveResult(int saved, IARU_YKYJ_Jcfy6wItems& failed);

// The person lines of the authority's lists: "姓名【…】证件类型【…】证件号码【…】".
std::string JcfyPersonLines(IARU_YKYJ_Jcfy6wItems& items);

}  // namespace kv
