// The chores after the home page's first show, in their order, each in its
// own guard: the page's handle to the host, the running marker for other
// programs ("OSTREL30_DKDJ_RUN" and Common/dkdjinfo.ini), the department
// number, the company manager's turn, the deduction-data check, the policy
// notice, the undeclared and unpaid warning (NQ004, once a day per agent
// and month) and the confirmation-list warnings; and what the page
// publishes to the host's run state.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace kv::appmain {

inline constexpr const char* kRunningEvent = "OSTREL30_DKDJ_RUN";
inline constexpr const char* kMarkerFile = "dkdjinfo.ini";
inline constexpr const char* kUndeclaredAndUnpaid = "     当前税款所属月份存在未申报和未缴税的情况，请及时确认和处理。";
inline constexpr const char* kUnpaidOnly = "     当前税款所属月份存在未缴税的情况，请及时确认和处理。";
inline constexpr const char* kUndeclaredOnly = "     当前税款所属月份存在未申报的情况，请及时确认和处理。";

// What the chores need of the page.
struct TStartupHooks {
    std::function<void()> PostReady;          // $411
    std::function<void()> AskDepartment;      // the department number dialog
    std::function<void()> ShowPolicyNotice;   // Tfrm_TipsNZJ, modal
    std::function<void(const std::string&)> ShowWarning;  // lblTop
};

// A grid cell the page publishes as a run-state element.
struct TPublishedCell {
    std::string Code, Caption;
    int Top = 0, Left = 0;
};

class THomePageStartup {
public:
    static void OnFinalEvent(const TStartupHooks& hooks);

    static void SignalRunning();
    static void WritePID();
    static void ShowHomePageHint();
    static bool PolicyNoticeDue();
    // "确定" of the policy notice: it is not shown again.
    static void ConfirmPolicyNotice();
    // The warning line's text; empty when there is nothing to say, or when
    // the query is not due or failed.
    static std::string UndeclaredWarning();
    static void ShowNotWhiteListEnterpriseTips();

    static void UpdateBaseInfo();
    static void UpdateHomePageBtn(QWidget* mainFrame);
    static void UpdateCurrentModule(const std::vector<TPublishedCell>& cells, int gridWidth, int gridHeight);
    // Publishes "Nav" when the platform's module and position changed since
    // lastKey (which then holds the new key); false when nothing changed.
    static bool PublishNavigation(std::string& lastKey);
};

}  // namespace kv::appmain
