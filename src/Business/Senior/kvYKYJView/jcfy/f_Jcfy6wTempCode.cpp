#include "f_Jcfy6wTempCode.h"

#include "f_BusinessIntf.h"
#include "f_DeclareManagerBase.h"
#include "f_ServiceIntf.h"
#include "f_UIIntf.h"
#include "f_UserConfigIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

IPtr<IProgressView> Progress() { return GetUIService()->GetProgressView(); }

void SetMark(const char* section, const std::string& year) {
    if (IPtr<IUserConfig> config = GetGlobalUserConfig()) config->WriteValue(section, TJcfyTipsLogic::MarkKey(year), "1");
}

}  // namespace

TJcfyTipsLogic::TJcfyTipsLogic(IARU_YKYJ_Jcfy6wManager* manager, TJcfyClock clock, TShowNotice show)
    : manager_(manager), clock_(std::move(clock)), show_(std::move(show)) {}

std::string TJcfyTipsLogic::MarkKey(const std::string& year) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    return std::to_string(agent ? agent->GetKJYWRID() : 0) + "_" + year;
}

bool TJcfyTipsLogic::Marked(const char* section, const std::string& year) {
    IPtr<IUserConfig> config = GetGlobalUserConfig();
    return config && config->ReadValue(section, MarkKey(year), "0") == "1";
}

std::string TJcfyTipsLogic::ErrorText() const {
    IPtr<IErrorInfo> error = manager_->GetLastError();
    return error ? error->GetErrorText() : std::string();
}

void TJcfyTipsLogic::ShowLastError() {
    const std::string text = ErrorText();
    if (!text.empty()) GetUIService()->ShowInfo(text);
}

void TJcfyTipsLogic::ShowJcfyTips(const std::string& month) {
    TLogScope trace("ShowJcfyTips");
    try {
        if (!manager_ || month.size() < 6 || month < "202101" || month.substr(4, 2) != "01") return;
        const std::string year = month.substr(0, 4), today = JcfyToday(clock_);
        switch (JcfyPhaseOf(*manager_, year, today, Progress().get())) {
            case TJcfyPhase::Local: ShowLocalTips(year); break;
            case TJcfyPhase::Remote: ShowRemoteTips(year); break;
            case TJcfyPhase::Failed: ShowLastError(); break;
            case TJcfyPhase::Unknown:
                LogError("[ShowJcfyTips] Now: " + today + " ASDYF: " + month + " QueryArchiveFlag返回未知的结果。");
                break;
            case TJcfyPhase::None: break;
        }
    } catch (const std::exception& e) {
        LogMethodError("ShowJcfyTips", e);
    }
}

void TJcfyTipsLogic::ShowLocalTips(const std::string& year) {
    if (!manager_ || Marked(kLocalSection, year)) return;
    bool found = false;
    if (TBusyWorkState busy("ShowJcfyLocalTips"); manager_->PreYearHasMatchedData(found, Progress().get()) != 0) {
        ShowLastError();
        return;
    }
    SetMark(kLocalSection, year);
    if (show_) show_(found ? TJcfyNotice::Tip1 : TJcfyNotice::Tip1Empty);
}

void TJcfyTipsLogic::ShowRemoteTips(const std::string& year) {
    if (!manager_ || Marked(kRemoteSection, year)) return;
    IPtr<IARU_YKYJ_Jcfy6wItems> stored = manager_->NewJcfy6wItems();
    {
        TBusyWorkState busy("ShowJcfyRemoteTips");
        manager_->LoadData(stored, Progress().get());
    }
    SetMark(kRemoteSection, year);
    if (show_) show_(stored && stored->GetCount() > 0 ? TJcfyNotice::Tip2Diff : TJcfyNotice::Tip2Empty);
}

bool TJcfyTipsLogic::ShowNoKczz(bool& empty) {
    IPtr<IARU_YKYJ_Jcfy6wItems> items = manager_->NewJcfy6wItems();
    if (manager_->DownloadNoKczz(items, Progress().get()) != 0) {
        ShowLastError();
        return false;
    }
    empty = !items || items->GetCount() == 0;
    if (empty) return true;
    GetUIService()->ShowResultText(
        Format("根据税务局端上年度的综合所得申报表信息，以下%d位已确认是否按6万元扣除累计减除费用的纳税人，"
               "被识别为不符合相关政策，系统已自动从名单中剔除。如您认为系统判断错误，可联系主管税务机关处理。",
               {items->GetCount()}) +
            "\r\n===================不符合政策名单====================" + JcfyPersonLines(*items),
        "保存;关闭", "不符合政策名单");
    return true;
}

bool TJcfyTipsLogic::ShowNeedConfirmed(bool& empty) {
    IPtr<IUIService> ui = GetUIService();
    IPtr<IARU_YKYJ_Jcfy6wItems> items = manager_->NewJcfy6wItems();
    if (manager_->DownloadNeedConfirmed(items, Progress().get()) != 0) {
        ShowLastError();
        return false;
    }
    empty = !items || items->GetCount() == 0;
    if (empty) return true;
    ui->ShowResultText(
        Format("根据税务局端上年度的综合所得申报表信息，以下%d位纳税人被识别为符合政策，可按6万元扣除累计减除费用。"
               "系统已默认按6万元扣除累计减除费用，如需调整，可通过【更多操作】-【减除费用扣除确认】功能修改。",
               {items->GetCount()}) +
            "\r\n===================符合政策名单====================" + JcfyPersonLines(*items),
        "保存;关闭", "符合政策但未确认名单");
    IPtr<IARU_YKYJ_Jcfy6wItems> failed = manager_->NewJcfy6wItems();
    if (manager_->SaveDatas(items.get(), failed, Progress().get()) != 0) {
        ShowLastError();
        return true;
    }
    if (failed && failed->GetCount() > 0) ShowJcfySaveResult(items->GetCount(), *failed);
    return true;
}

void TJcfyTipsLogic::CheckAgainstAuthority() {
    TLogScope trace("Tfrm_Jcfy6wTip2Diff.btnConfirmClick");
    if (!manager_) return;
    try {
        bool noKczzEmpty = false, needEmpty = false;
        const bool first = ShowNoKczz(noKczzEmpty);
        const bool second = ShowNeedConfirmed(needEmpty);
        if (first && second && noKczzEmpty && needEmpty)
            GetUIService()->ShowInfo("您之前确认的纳税人名单与税务局端生成的名单一致。请再次根据纳税人的实际收入情况和需要"
                                     "确认是否按照6万元扣除累计减除费用，如需调整，可通过【更多操作】-【减除费用扣除确认】"
                                     "功能修改。");
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_Jcfy6wTip2Diff.btnConfirmClick", e);
    }
}

}  // namespace kv
