// What the home page loads, shows and runs, without a window: the pending
// notices and what a click on one or on "更多>>>" runs, the change of the
// income month, the staff cell's counts and the host menus of each show.
#pragma once

#include <string>
#include <vector>

#include "f_MainViewData.h"
#include "f_NoticeManagerIntf.h"

namespace kv::appmain {

inline constexpr const char* kNoNotices = "暂无待处理事项";
// The notice kinds the page lists, and those "更多>>>" opens.
inline constexpr const char* kNoticeTypes = "ZYSS;FXTS;ZYSSFX;XSXZ;QYSDSHC;QYSDSXSXZ";
inline constexpr const char* kMoreNoticeTypes = "ZYSS;FXTS;XSXZ;QYSDSHC;ZYSSFX;QYSDSXSXZ";
inline constexpr const char* kNoticeBadge = "ARU-ERVNU-MESSAGE";
inline constexpr int kNoticeLines = 5;

struct TNoticeLine {
    std::string Text, Date;
};

// The notice area as the page shows it.
struct TNoticeView {
    std::string Placeholder = kNoNotices;
    std::string Count = "(0)";
    // The list panel with "更多>>>" and its picture.
    bool ListShown = false;
    std::vector<TNoticeLine> Lines;
};

// What a month change came to.
struct TMonthChange {
    // The picked month is the current income month now.
    bool Switched = false;
    // The picker goes back to the current income month.
    bool ResetPicker = false;
    bool ClosePicker = false;
};

class THomePageLogic {
public:
    // "【风险提示】" and the other prefixes of the notice kinds.
    static std::string NoticePrefix(const std::string& type);

    void ResetNotices();
    // Loads the listed kinds; a failure is logged and shows the empty list.
    void LoadNotices();
    const TNoticeView& Notices() const { return view_; }
    int NoticeCount() const;
    // Runs the notice's view with its keys (the agent's tax office put in
    // its extension), reloads the notices and sets the host's badge.
    bool OpenNotice(int index);
    bool OpenMore();
    // The parameter text a notice is opened with; the extension changed as sent.
    static std::string NoticeParams(INoticeItem& notice);

    // The picked month against the current income month.
    TMonthChange ChangeMonth(int year, int month);

    // The staff cell's counts and lines; the cells dropped from the list
    // when they take no part in the refresh. True when the staff cell changed.
    static bool RefreshCounts(std::vector<IPtr<IFlowCell>>& cells, IFlowCell* staffCell);
    static void UpdateNavIcon();
    // The host's menus for this agent and payment type.
    static void InitMenus();

private:
    IPtr<INoticeList> list_;
    TNoticeView view_;
};

}  // namespace kv::appmain
