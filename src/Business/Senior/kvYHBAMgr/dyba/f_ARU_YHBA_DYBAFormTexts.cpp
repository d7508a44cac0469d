#include "f_ARU_YHBA_DYBAFormTexts.h"

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

bool IsSet(int32_t flag) { return GetGlobalBaseFuncs()->TextToBool(IntToStr(flag)); }

std::string Box(int32_t flag, const char* caption) { return std::string(IsSet(flag) ? "■" : "□") + caption + " "; }

}  // namespace

std::string DYBAYesNoBoxes(int32_t flag) { return IsSet(flag) ? "■是 □否" : "□是 ■否"; }

std::string DYBAIncentiveBoxes(IARU_YHBA_DYBADeclareItem& head) {
    if (IPtr<IARU_YHBA_DYBAFSSGSDeclareInfo> h = Supports<IARU_YHBA_DYBAFSSGSDeclareInfo>(&head))
        return Box(h->GetGQJLFSGPQQ(), "股票（权）期权") + Box(h->GetGQJLFSXZXGP(), "限制性股票") +
               Box(h->GetGQJLFSGQJL(), "股权奖励");
    if (IPtr<IARU_YHBA_DYBASSGSDeclareInfo> h = Supports<IARU_YHBA_DYBASSGSDeclareInfo>(&head))
        return Box(h->GetGQJLFSGPQQ(), "股票期权") + Box(h->GetGQJLFSXZXGP(), "限制性股票") +
               Box(h->GetGQJLFSGQJL(), "股权奖励");
    if (IPtr<IARU_YHBA_DYBANDBGBDeclareInfo> h = Supports<IARU_YHBA_DYBANDBGBDeclareInfo>(&head))
        return Box(h->GetGQJLFSGPQQ(), "股票期权") + Box(h->GetGQJLFSXZXGP(), "限制性股票") +
               Box(h->GetGQJLFSGQJL(), "股权奖励") + Box(h->GetGQJLFSJSRG(), "技术成果投资入股");
    return {};
}

std::string DYBAReportYear(IARU_YHBA_DYBADeclareItem& head) { return Trim(head.GetSDYF()).substr(0, 4); }

}  // namespace kv
