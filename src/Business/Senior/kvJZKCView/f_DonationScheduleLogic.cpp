#include "f_DonationScheduleLogic.h"

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"

namespace kv {
namespace {

constexpr const char* kCaptions[] = {"姓名",     "证件号码", "所得项目", "捐赠凭证号", "受赠单位名称",
                                     "受赠单位纳税人识别号", "捐赠日期", "捐赠金额", "扣除比例", "实际扣除金额"};

bool IsDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    TDateTime dt;
    return TryEncodeDate(StrToIntDef(text.substr(0, 4), 0), StrToIntDef(text.substr(5, 2), 0),
                         StrToIntDef(text.substr(8, 2), 0), dt);
}

// The income items each return kind deducts donations from: the
// comprehensive income's wages; the classified income's interest,
// dividends and bonuses, property lease, property transfer and incidental
// items (not the expired pension item 0708); the non-residents' kinds.
const std::vector<std::string> kComprehensiveItems = {"0101"};
const std::vector<std::string> kClassifiedItems = {"0701", "0702", "0703", "0704", "0705", "0706", "0707",
                                                   "0709", "0799", "0801", "0899", "0904", "0905", "0999",
                                                   "1001", "1002", "1003", "1004", "1005", "1006", "1008", "1099"};
const std::vector<std::string> kNonResidentItems = {"0101", "0104", "0108", "0109", "0400", "0500", "0600",
                                                    "0701", "0707", "0799", "0899", "0900", "0905", "1001"};

}  // namespace

const std::vector<std::string>& TDonationScheduleLogic::IncomeItems(int kind) {
    switch (kind) {
        case kClassifiedDonations: return kClassifiedItems;
        case kNonResidentDonations: return kNonResidentItems;
        default: return kComprehensiveItems;
    }
}

const char* TDonationScheduleLogic::Caption(int column) {
    return column >= 0 && column < kColumns ? kCaptions[column] : "";
}

bool TDonationScheduleLogic::Load(const std::string& params, std::string& error) {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    sdyf_ = Trim(funcs->GetParamValue(params, "SDYF"));
    kind_ = StrToIntDef(funcs->GetParamValue(params, "MKLX"), kComprehensiveDonations);
    canModify_ = funcs->GetParamValue(params, "CanModify") != "0";
    changed_ = false;
    persons_.clear();
    rows_.clear();
    if (sdyf_.size() != 6 || StrToIntDef(sdyf_, 0) <= 0) {
        error = "参数异常：所得月份【" + sdyf_ + "】无效。";
        return false;
    }
    IPtr<IARU_ScheduleManager> schedules = ARU_ScheduleManager();
    if (!schedules) {
        error = "创建附表管理接口失败！";
        return false;
    }
    IPtr<IARU_ZYKCDJZZCSummaryItems> summaries;
    IPtr<IInterface> extra;
    if (schedules->LoadSchedule(summaries, extra, 1, sdyf_, kind_, 0) != 0) {
        error = schedules->GetLastError()->GetErrorMsg();
        return false;
    }
    for (int i = 0; summaries && i < summaries->GetCount(); ++i) {
        IPtr<IARU_ZYKCDJZZCSummaryItem> s = summaries->GetSummary(i);
        if (!s) continue;
        TDonationPerson p{s->GetNsrItem(), {}};
        IPtr<IARU_ZYKCDJZZCItems> items = s->GetItems();
        for (int d = 0; items && d < items->GetCount(); ++d)
            if (IPtr<IARU_ZYKCDJZZCItem> item = items->GetDonation(d))
                p.Lines.push_back({item->GetSDXM(), item->GetJZPZH(), item->GetSZDWMC(), item->GetSZDWNSRSBH(),
                                   item->GetJZRQ(), item->GetBZ(), item->GetJZJE(), item->GetKCJE(), item->GetKCBL()});
        persons_.push_back(std::move(p));
    }
    IndexRows();
    return true;
}

std::string TDonationScheduleLogic::CheckLine(const TDonationLine& l) {
    IPtr<ISDXMCodeDict> items = GetCodeDictService()->GetSDXMCodeDict();
    if (Trim(l.SDXM).empty() || !items || items->GetNameByCode(l.SDXM).Text().empty()) return "请选择有效的所得项目。";
    if (Trim(l.JZPZH).empty()) return "捐赠凭证号不能为空。";
    if (Trim(l.SZDWMC).empty()) return "受赠单位名称不能为空。";
    if (Trim(l.SZDWNSRSBH).empty()) return "受赠单位纳税人识别号不能为空。";
    if (!IsDate(l.JZRQ)) return "捐赠日期应为yyyy-mm-dd格式的有效日期。";
    if (l.JZJE <= Currency()) return "捐赠金额应大于0。";
    if (l.KCBL != 1 && l.KCBL != 2) return "扣除比例应为30%或100%。";
    if (l.KCJE <= Currency() || l.KCJE > l.JZJE) return "实际扣除金额应大于0且不大于捐赠金额。";
    return {};
}

bool TDonationScheduleLogic::AddLine(const std::string& nsrid, const TDonationLine& line, std::string& error) {
    if (!canModify_) {
        error = "本月已申报，不能修改捐赠扣除明细。";
        return false;
    }
    if (error = CheckLine(line); !error.empty()) return false;
    size_t at = persons_.size();
    for (size_t i = 0; i < persons_.size(); ++i)
        if (persons_[i].Person && SameText(persons_[i].Person->GetNSRID(), nsrid)) at = i;
    if (at == persons_.size()) {
        IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
        IPtr<INsrItem> person = staff ? staff->GetNsrItemByNsrid(nsrid) : nullptr;
        if (!person) {
            error = "请选择人员。";
            return false;
        }
        persons_.push_back({person, {}});
    }
    persons_[at].Lines.push_back(line);
    changed_ = true;
    IndexRows();
    return true;
}

bool TDonationScheduleLogic::RemoveRow(int row) {
    if (!canModify_ || row < 0 || row >= int(rows_.size())) return false;
    const auto [person, line] = rows_[row];
    // The person stays with fewer lines (or none), so the save removes what was stored.
    persons_[person].Lines.erase(persons_[person].Lines.begin() + line);
    changed_ = true;
    IndexRows();
    return true;
}

bool TDonationScheduleLogic::Save(std::string& error) {
    if (!canModify_) {
        error = "本月已申报，不能修改捐赠扣除明细。";
        return false;
    }
    IPtr<IARU_ScheduleManager> schedules = ARU_ScheduleManager();
    if (!schedules) {
        error = "创建附表管理接口失败！";
        return false;
    }
    IPtr<IARU_ZYKCDJZZCSummaryItems> list = schedules->NewSummaryItems();
    for (const TDonationPerson& p : persons_) {
        IPtr<IARU_ZYKCDJZZCSummaryItem> summary = schedules->NewSummaryItem();
        summary->SetNsrItem(p.Person.get());
        summary->SetSSQ(sdyf_);
        for (const TDonationLine& l : p.Lines) {
            IPtr<IARU_ZYKCDJZZCItem> d = schedules->NewDonation();
            d->SetSDXM(l.SDXM);
            d->SetJZPZH(Trim(l.JZPZH));
            d->SetSZDWMC(Trim(l.SZDWMC));
            d->SetSZDWNSRSBH(Trim(l.SZDWNSRSBH));
            d->SetJZRQ(l.JZRQ);
            d->SetJZJE(l.JZJE);
            d->SetKCBL(l.KCBL);
            d->SetKCJE(l.KCJE);
            d->SetBZ(l.BZ);
            summary->GetItems()->Add(d.get());
        }
        list->Add(summary.get());
    }
    if (schedules->SaveReturnSchedule(list.get(), kind_) != 0) {
        error = schedules->GetLastError()->GetErrorMsg();
        return false;
    }
    changed_ = false;
    return true;
}

void TDonationScheduleLogic::IndexRows() {
    rows_.clear();
    for (int p = 0; p < int(persons_.size()); ++p)
        for (int l = 0; l < int(persons_[p].Lines.size()); ++l) rows_.push_back({p, l});
}

std::string TDonationScheduleLogic::CellText(int row, int column) const {
    if (row < 0 || row >= int(rows_.size())) return {};
    const TDonationPerson& p = persons_[rows_[row].first];
    const TDonationLine& l = p.Lines[rows_[row].second];
    switch (column) {
        case 0: return p.Person ? p.Person->GetXM() : std::string();
        case 1: return p.Person ? p.Person->GetZZHM() : std::string();
        case 2: {
            IPtr<ISDXMCodeDict> items = GetCodeDictService()->GetSDXMCodeDict();
            return items ? items->GetNameByCode(l.SDXM).Text() : l.SDXM;
        }
        case 3: return l.JZPZH;
        case 4: return l.SZDWMC;
        case 5: return l.SZDWNSRSBH;
        case 6: return l.JZRQ;
        case 7: return l.JZJE.ToString(2);
        case 8: return l.KCBL == 1 ? "30%" : "100%";
        case 9: return l.KCJE.ToString(2);
        default: return {};
    }
}

}  // namespace kv
