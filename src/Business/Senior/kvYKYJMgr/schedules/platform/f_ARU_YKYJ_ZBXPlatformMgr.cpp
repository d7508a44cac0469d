#include "f_ARU_YKYJ_ZBXPlatformMgr.h"

namespace kv {

IPtr<IARU_YKYJ_TaxItemManager> DeductionItemManager(const std::string& sdxm, std::string& match) {
    IPtr<ISDXMCodeDict> items = GetSDXMCodeDict();
    IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
    match = DeductionRecordCode(sdxm);
    if (sdxm == items->GetDM0100()) return facade->GetTaxItemManagerGZXJ();
    if (sdxm == items->GetDM0401() || sdxm == items->GetDM0499()) return facade->GetTaxItemManagerLWBC();
    if (sdxm == items->GetDM0402() || sdxm == items->GetDM0403() || sdxm == items->GetDM0489())
        return facade->GetTaxItemManagerAccumulateLWBC();
    if (sdxm == items->GetDM0110()) return facade->GetTaxItemManagerNJLQ();
    match.clear();
    return nullptr;
}

std::string DeductionRecordCode(const std::string& sdxm) {
    IPtr<ISDXMCodeDict> items = GetSDXMCodeDict();
    return sdxm == items->GetDM0100() ? items->GetDM0101() : sdxm;
}

std::string HealthBDZTCaption(const std::string& code) {
    static const std::pair<const char*, const char*> kCaptions[] = {
        {"01", "有效"}, {"02", "中止"}, {"03", "终止"}, {"00", "全部"}};
    for (const auto& [c, caption] : kCaptions)
        if (code == c) return caption;
    return {};
}

std::string DKZTCaptionOf(const std::string& code) { return code == "0" ? "未抵扣" : code == "1" ? "已抵扣" : ""; }


Currency PlatformAmount(const nlohmann::json& object, const char* key) {
    Currency amount;
    return Currency::TryParse(Trim(JsonText(object, key)), amount) ? amount : Currency();
}

Currency SubAmount(IARU_YKYJ_TaxItem& record, const std::string& name) {
    Currency amount;
    return Currency::TryParse(Trim(record.GetPropAsTextByName("BQQTKC." + name)), amount) ? amount : Currency();
}

void SetSubAmount(IARU_YKYJ_TaxItem& record, const std::string& name, Currency amount) {
    record.SetPropAsTextByName("BQQTKC." + name, amount.ToShortString());
}

std::string RecordErrorTexts(IARU_YKYJ_TaxItem& record) {
    std::string texts;
    const nlohmann::json entries = ParseJsonLimited(record.GetErrorMsg());
    if (!entries.is_array()) return texts;
    for (const nlohmann::json& e : entries) texts += "\r\n" + JsonText(e, "ErrorMsg") + "\r\n";
    return texts;
}

bool TryDeduction(IARU_YKYJ_TaxItem& record, const std::string& name, Currency amount, std::string& message) {
    SetSubAmount(record, name, amount);
    record.Calc("");
    record.Verify("");
    if (!record.HasVerifyError()) return true;
    message = RecordErrorTexts(record);
    return false;
}

namespace {
std::string PlainMonth(const std::string& month) {
    std::string m;
    for (char c : month)
        if (c != '-') m += c;
    return m;
}
}  // namespace

std::string MonthFirstDayText(const std::string& month) {
    return FormatDateTime("yyyy-mm-dd", GetBaseFuncs()->MonthFirstDay(PlainMonth(month)));
}

std::string MonthLastDayText(const std::string& month) {
    return FormatDateTime("yyyy-mm-dd", GetBaseFuncs()->MonthLastDay(PlainMonth(month)));
}

std::string StaffNumberOf(const std::string& zzlx, const std::string& zzhm, std::string* nsrid) {
    if (zzlx.empty()) return {};
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    const int i = staff ? staff->IndexOfZZLXZZHM(zzlx, zzhm) : -1;
    IPtr<INsrItem> person = i < 0 ? nullptr : staff->GetNsrItem(i);
    if (!person) return {};
    if (nsrid) *nsrid = person->GetNSRID();
    return person->GetGH();
}

}  // namespace kv
