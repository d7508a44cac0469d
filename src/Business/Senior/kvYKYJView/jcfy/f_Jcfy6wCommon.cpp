#include "f_Jcfy6wCommon.h"

#include <filesystem>
#include <fstream>

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_DeclareManagerBase.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr int kResultFile = 2;

// The authority's codes of a year it no longer takes through this channel.
constexpr const char* kChannelClosedCodes[] = {
    "DC_BUSINESS_ERROR_ZHSDYKYJ_KCXXCJND_EMPTY", "DC_BUSINESS_ERROR_ZHSDYKYJ_XSKCND_BZFWN",
    "DC_BUSINESS_ERROR_ZHSDYKYJ_SFQYGJSJ_PZEMPTY", "DC_BUSINESS_ERROR_ZHSDYKYJ_QYGJSJ_BKCJ"};

IPtr<IARU_YKYJ_Jcfy6wManager>& ViewManager() {
    static auto* manager = new IPtr<IARU_YKYJ_Jcfy6wManager>;
    return *manager;
}

TJcfyClock& ViewClock() {
    static auto* clock = new TJcfyClock;
    return *clock;
}

}  // namespace

IPtr<IARU_YKYJ_Jcfy6wManager> JcfyViewManager() { return ViewManager() ? ViewManager() : ARU_YKYJ_Jcfy6wManager(); }
void SetJcfyViewManager(IARU_YKYJ_Jcfy6wManager* manager) { ViewManager() = manager; }
TJcfyClock JcfyViewClock() { return ViewClock() ? ViewClock() : SystemJcfyClock(); }
void SetJcfyViewClock(TJcfyClock clock) { ViewClock() = std::move(clock); }

TJcfyClock SystemJcfyClock() {
    return [] { return Now(); };
}

std::string JcfyToday(const TJcfyClock& clock) { return IsoDate(clock ? clock() : Now()); }

std::string JcfyYear() {
    IPtr<ISystemBusinessInfo> info = GetGlobalSystemBusinessInfo();
    return info ? info->GetSDYF().substr(0, 4) : std::string();
}

TJcfyPhase JcfyPhaseOf(IARU_YKYJ_Jcfy6wManager& manager, const std::string& year, const std::string& today,
                       IProgressView* progress) {
    const int y = StrToIntDef(year, 0);
    if (y <= 0) return TJcfyPhase::None;
    if (today < std::to_string(y - 1) + "-12-01") return TJcfyPhase::None;
    if (today <= year + "-01-15") return TJcfyPhase::Local;
    if (today.substr(0, 4) != year) return TJcfyPhase::Remote;
    TBusyWorkState busy("QueryArchiveFlag");
    switch (manager.QueryArchiveFlag("", progress)) {
        case -1: return TJcfyPhase::Failed;
        case 0: return TJcfyPhase::Local;
        case 3: return TJcfyPhase::Remote;
        default: return TJcfyPhase::Unknown;
    }
}

std::string JcfyChannelText(IErrorInfo* error, const char* replacement, const std::string& year) {
    if (!error) return {};
    for (const char* code : kChannelClosedCodes)
        if (SameText(error->GetErrorMsg(), code)) return Format(replacement, {year});
    return error->GetErrorText();
}

std::string JcfySaveResultText(int saved, IARU_YKYJ_Jcfy6wItems& failed) {
    const int refused = failed.GetCount();
    std::string text = Format("本次共保存%d位纳税人的确认结果，其中成功%d位，失败%d位。失败清单如下：",
                              {saved, saved - refused, refused});
    for (int i = 0; i < refused; ++i) {
        IPtr<INsrItem> nsr = failed.GetJcfy6wItem(i)->GetNsr();
        if (nsr) text += Format("\r\n姓名[%s]证件号码[%s]", {nsr->GetXM(), nsr->GetZZHM()});
    }
    return text;
}

std::string ShowJcfySaveResult(int saved, IARU_YKYJ_Jcfy6wItems& failed) {
    const std::string text = JcfySaveResultText(saved, failed);
    const std::string file = GetBaseFuncs()->NewTempFileName(".~tmp");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    IPtr<IErrorInfo> error = New<TErrorInfo>();
    error->SetError(kResultFile, file);
    ShowErrorInfo("提示", error.get(), "关闭");
    std::error_code ec;  // the host's temporary folder may lie outside the module's
    std::filesystem::remove(file, ec);
    return text;
}

std::string JcfyPersonLines(IARU_YKYJ_Jcfy6wItems& items) {
    IPtr<IZZLXCodeDict> zzlx = GetCodeDictService()->GetZZLXCodeDict();
    std::string lines;
    for (int i = 0; i < items.GetCount(); ++i) {
        IPtr<INsrItem> nsr = items.GetJcfy6wItem(i)->GetNsr();
        if (!nsr) continue;
        const std::string type = zzlx && !nsr->GetZZLX().empty() ? zzlx->GetNameByCode(nsr->GetZZLX()).Text() : "";
        lines += Format("\r\n姓名【%s】证件类型【%s】证件号码【%s】", {nsr->GetXM(), type, nsr->GetZZHM()});
    }
    return lines;
}

}  // namespace kv
