#include "f_TaxPayG3CloudText.h"

#include "f_BaseFuncsIntf.h"
#include "f_SysUtils.h"
#include "f_NetMgrIntf.h"
#include "f_TaxPayG3MgrImpl.h"
#include "f_VarConstIntf.h"

namespace kv {

nlohmann::json SerialValue(const std::string& sbxh) {
    int64_t value = 0;
    // Only a text that the integer writes back the same (no sign, no
    // leading zero) travels as a number.
    const bool canonical = !sbxh.empty() && sbxh.find_first_not_of("0123456789") == std::string::npos &&
                           (sbxh.size() == 1 || sbxh[0] != '0');
    if (canonical && TryStrToInt64(sbxh, value) && std::to_string(value) == sbxh) return value;
    return sbxh;
}

nlohmann::json PaymentLinesOf(ITaxPayG3PCItem& batch) {
    nlohmann::json lines = nlohmann::json::array();
    IPtr<ITaxPayG3ZSPMItems> items = batch.GetZSPMItems();
    for (int k = 0; k < items->GetCount(); ++k) {
        IPtr<ITaxPayG3ZSPMItem> z;
        items->GetItem(k, z);
        if (!z) throw Exception(Format("第%d条应征明细无法读取。", {k + 1}));
        lines.push_back({{"sbxh", z->GetSBXH()},
                         {"ybtskxh", IntToStr(z->GetYZPZMXXH())},
                         {"sjje", Format("%.2f", {z->GetYBTSE()})},
                         {"znj", Format("%.2f", {z->GetZNJ()})},
                         {"skssswjgDm", z->GetSKSSSWJGDM()},
                         {"version", z->GetVERSION()}});
    }
    return lines;
}

bool PostToCloud(const char* code, const std::string& request, std::string& answer, IErrorInfo& error) {
    IPtr<INetManager> manager = GetGlobalCloudNetManager();
    if (!manager) throw Exception("网络管理接口不可用。");
    IPtr<INetInfo> info = manager->NewNetInfo(code);
    if (!info) {
        error.Assign(manager->GetErrorInfo().get());
        return false;
    }
    info->SetReqText(request);
    const bool sent = manager->HttpPost(info.get()) == 0;
    answer = info->GetRespText();
    if (!sent) error.Assign(manager->GetErrorInfo().get());
    return sent;
}

Currency JsonMoney(const nlohmann::json& object, const char* key) {
    Currency value;
    return Currency::TryParse(Trim(JsonText(object, key)), value) ? value : Currency();
}

std::string PaymentAgentDjxh() { return CurrentPaymentAgent()->GetDJXH(); }

std::string PeriodName(const std::string& sdyf) { return GetBaseFuncs()->FormatPeriod(sdyf, "yyyy年MM月"); }

std::string PeriodRangeName(const std::string& from, const std::string& to) {
    return from == to ? PeriodName(from) : PeriodName(from) + " 至 " + PeriodName(to);
}

std::string NoArrearsText(ITaxPayG3PCQueryCondition& c) {
    if (c.GetSDYF_Q() != c.GetSDYF_Z())
        return "【" + PeriodName(c.GetSDYF_Q()) + "】至【" + PeriodName(c.GetSDYF_Z()) +
               "】未查询到您的欠税信息，请稍后点击【查询】按钮尝试重新获取。";
    return PeriodName(c.GetSDYF_Q()) + "未查询到您的欠税信息，请稍后点击【查询】按钮尝试重新获取。";
}

std::string BatchName(const ITaxPayG3PCItem& batch) {
    return "【" + PeriodName(batch.GetSDYF()) + "】[" + GetReportName(batch.GetBBLB()) + "]";
}

}  // namespace kv
