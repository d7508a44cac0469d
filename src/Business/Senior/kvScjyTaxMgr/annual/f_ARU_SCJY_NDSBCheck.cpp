// The annual return's checks before it is saved and declared: the
// enterprise figures, and each investor's limits, signs, schedules,
// donations, the Hainan relief and the half levy.
#include <array>

#include "f_ARU_SCJY_JMXXImpl.h"
#include "f_ARU_SCJY_NDSBMgrImpl.h"
#include "f_CodeDictIntf.h"
#include "f_DeductionStandards.h"
#include "f_SysUtils.h"
#include "f_VarConstIntf.h"

namespace kv::scjy {
namespace {

constexpr int kPartnership = 3;
constexpr const char* kNoInvestors = "参数异常，投资者信息不能为空。";
constexpr const char* kHainanUnclaimed = "该纳税人符合海南自贸港个人所得税优惠政策，但未享受该减免，请确认是否继续。";
constexpr const char* kHainanUnclaimedList =
    "以下纳税人符合海南自贸港个人所得税优惠政策，但未享受该减免，请确认是否继续。";
constexpr const char* kHainanChanged = "申报表信息发生变化，是否自动对海南自贸港高端紧缺人才进行减免税额的重新计算？";

using TGetter = Currency (INDSBTZZItem::*)();
using I = INDSBTZZItem;

// The yearly limits of the special additional deductions: a year of the
// monthly standards, continuing education with a qualification's amount
// besides a degree's.
Currency Yearly(TDeductionKind kind, int year) { return YearlyDeductionStandard(kind, TDeductionCase::Monthly, year); }

struct TCap {
    TGetter Get;
    const char* Caption;
    Currency (*Cap)(int year);
};
const TCap kCapsBeforeHousing[] = {
    {&I::GetZXFJKC_JXJY, "继续教育", [](int year) { return ContinuingEducationLimit(year, 12); }},
    {&I::GetZXFJKC_ZFDKLX, "住房贷款利息", [](int year) { return Yearly(TDeductionKind::HousingLoan, year); }},
    {&I::GetZXFJKC_ZFZJ, "住房租金", [](int year) { return Yearly(TDeductionKind::HousingRent, year); }},
};
const TCap kCapsAfterHousing[] = {
    {&I::GetZXFJKC_SYLR, "赡养老人", [](int year) { return Yearly(TDeductionKind::ElderlySupport, year); }},
};
// The commercial health insurance deducted in a year.
const Currency kHealthCap(2400);
// The tax-deferred pension: 6 % of the investor's share of the income, at
// most 12,000 a year.
const Currency kPensionCap(12000);

struct TFloor {
    TGetter Get;
    const char* Caption;
};
const TFloor kFloors[] = {
    {&I::GetFPBL, "分配比例"},
    {&I::GetTZZJCFY, "投资者减除费用"},
    {&I::GetZXKC_JBYLAOBXF, "基本养老保险"},
    {&I::GetZXKC_JBYLBXF, "基本医疗保险"},
    {&I::GetZXKC_SYBXF, "失业保险"},
    {&I::GetZXKC_ZFGJJ, "住房公积金"},
    {&I::GetZXFJKC_ZNJY, "子女教育"},
    {&I::GetZXFJKC_JXJY, "继续教育"},
    {&I::GetZXFJKC_DBYL, "大病医疗"},
    {&I::GetZXFJKC_ZFDKLX, "住房贷款利息"},
    {&I::GetZXFJKC_ZFZJ, "住房租金"},
    {&I::GetZXFJKC_SYLR, "赡养老人"},
    {&I::GetYFQDDQTKC_SYJKBX, "商业健康保险"},
    {&I::GetYFQDDQTKC_SYYLBX, "税延养老保险"},
    {&I::GetYFQDDQTKC_QT, "其他"},
    {&I::GetTZDK, "投资抵扣"},
    {&I::GetZYKCDGRJZZC, "准予扣除的个人捐赠支出"},
    {&I::GetYNSSDE, "应纳税所得额"},
    {&I::GetSL, "税率"},
    {&I::GetSSKCS, "速算扣除数"},
    {&I::GetYNSE, "应纳税额"},
    {&I::GetJMSE, "减免税额"},
    {&I::GetYYJSE, "已预缴税额"},
    {&I::GetSJYJ, "实际已缴"},
};

// The first cap the investor exceeds, as its message; empty when none.
template <size_t N>
std::string OverCap(const TCap (&caps)[N], INDSBTZZItem& item, int year) {
    for (const TCap& c : caps)
        if (const Currency cap = c.Cap(year); (item.*c.Get)() > cap)
            return std::string(" [") + c.Caption + "]不能超过" + cap.ToShortString() + "元！";
    return {};
}

}  // namespace

int TNDSBManager::CheckNDSBData() {
    KV_TRACE("TNDSBManager.CheckNDSBData");
    try {
        FErrorInfo->Clear();
        return DoCheckNDSBData(FNDSBTZZItems.get());
    } catch (const std::exception& e) {
        LogMethodError("TNDSBManager.CheckNDSBData", e);
        FErrorInfo->SetError(1000001, std::string("[TNDSBManager.CheckNDSBData]") + e.what());
        return -1;
    }
}

int TNDSBManager::CheckNDSBData(INDSBTZZItems* Items) {
    KV_TRACE("TNDSBManager.CheckNDSBData");
    try {
        if (!Items || Items->GetCount() == 0) return scjy::Fail(FErrorInfo.get(), kNoInvestors);
        return DoCheckNDSBData(Items);
    } catch (const std::exception& e) {
        LogMethodError("TNDSBManager.CheckNDSBData", e);
        FErrorInfo->SetError(1000001, std::string("[TNDSBManager.CheckNDSBData]") + e.what());
        return -1;
    }
}

int TNDSBManager::DoCheckNDSBData(INDSBTZZItems* Items) {
    try {
        if (FNDSBQYItem->GetQYLX() == kPartnership) {
            Currency total;
            for (int i = 0; i < FNDSBTZZItems->GetCount(); ++i)
                if (IPtr<INDSBTZZItem> item = FNDSBTZZItems->GetNDSBTZZItem(i)) total += item->GetFPBL();
            if (total > Currency(100))
                return scjy::Fail(FErrorInfo.get(), "当前投资者分配比例合计超过100%，请修改分配比例后再申报。");
        }
        if (CheckNDSBData4Profit() != 0) return -1;
        IPtr<IZZLXCodeDict> idTypes = GetZZLXCodeDict();
        std::string hainan;
        for (int i = 0; Items && i < Items->GetCount(); ++i) {
            IPtr<INDSBTZZItem> item = Items->GetNDSBTZZItem(i);
            const int result = CheckDataForTZZItem(item.get());
            if (result == -1 || result == 3) return result;
            if (result != 4) continue;
            IPtr<IHDXXTZZItem> assessed = item->GetHDXXTZZItem();
            hainan += "\n\r" + Format("%s【%s：%s】", {assessed->GetXM(), idTypes->GetNameByCode(assessed->GetZZLX()).Text(),
                                                      assessed->GetZZHM()});
        }
        if (hainan.empty()) return 0;
        FErrorInfo->SetError(1, kHainanUnclaimedList + hainan);
        return 4;
    } catch (const std::exception& e) {
        LogMethodError("TNDSBManager.DoCheckNDSBData", e);
        FErrorInfo->SetError(1000001, std::string("[TNDSBManager.DoCheckNDSBData]") + e.what());
        return -1;
    }
}

int TNDSBManager::CheckNDSBData4Profit() {
    KV_TRACE("TNDSBManager.CheckNDSBData4Profit");
    try {
        INDSBQYItem& qy = *FNDSBQYItem;
        const Currency zero;
        auto fail = [&](const std::string& text) { return scjy::Fail(FErrorInfo.get(), text); };
        if (qy.GetSRZE() < qy.GetGZLXSR()) return fail("[其中：国债利息收入]不能大于[收入总额]。");
        if (qy.GetNSTZHSD() > zero && qy.GetNSTZHSD() < qy.GetYQNDKS())
            return fail("[弥补以前年度亏损]不能大于[纳税调整后所得]。");
        if (qy.GetSRZE() < zero) return fail("[收入总额]不能小于0。");
        if (qy.GetGZLXSR() < zero) return fail("[国债利息收入]不能小于0。");
        for (const scjy::TAdjustment& item : scjy::Adjustments())
            if ((qy.*item.Get)() < zero) return fail(std::string("[纳税调整增加额]中[") + item.Caption + "]不能小于0。");
        if (qy.GetNSTZJSE() < zero) return fail("[纳税调整减少额]不能小于0。");
        if (qy.GetYQNDKS() < zero) return fail("[弥补以前年度亏损]不能小于0。");
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TNDSBManager.CheckNDSBData4Profit", e);
        FErrorInfo->SetError(1000001, std::string("[TNDSBManager.CheckNDSBData4Profit]") + e.what());
        return -1;
    }
}

int TNDSBManager::CheckDataForTZZItem(INDSBTZZItem* Item) {
    KV_TRACE("TNDSBManager.CheckDataForTZZItem");
    try {
        FErrorInfo->Clear();
        if (!Item) return -1;
        return CheckRules(Item);
    } catch (const std::exception& e) {
        LogMethodError("TNDSBManager.CheckDataForTZZItem", e);
        return -1;
    }
}

int TNDSBManager::CheckRules(INDSBTZZItem* Item) {
    INDSBTZZItem& t = *Item;
    const std::string name = scjy::InvestorName(Item);
    auto fail = [&](const std::string& text) { return scjy::Fail(FErrorInfo.get(), name + text); };
    const Currency zero;
    const int year = StrToIntDef(t.GetSKSSQQ().substr(0, 4), 0);

    if (std::string over = OverCap(kCapsBeforeHousing, t, year); !over.empty()) return fail(over);
    if (t.GetZXFJKC_ZFDKLX() > zero && t.GetZXFJKC_ZFZJ() > zero) return fail(" [住房贷款利息]与[住房租金]不能同时填写！");
    if (std::string over = OverCap(kCapsAfterHousing, t, year); !over.empty()) return fail(over);
    if (t.GetYFQDDQTKC_SYJKBX() > kHealthCap) return fail(" [商业健康保险]不能超过2400！");
    for (const TFloor& f : kFloors)
        if ((t.*f.Get)() < zero) return fail(std::string(" [") + f.Caption + "]不能小于0。");

    const Currency health = t.GetSYJKBXItems() ? t.GetSYJKBXItems()->GetTotalJZBQKCJE() : zero;
    if (t.GetYFQDDQTKC_SYJKBX() != health) return fail(" [商业健康保险]的主、附表填写金额不一致。");
    const Currency byIncome = scjy::Ratio(scjy::i128(FNDSBQYItem->GetSRZE().Raw()) * t.GetFPBL().Raw() * 600,
                                          scjy::i128(100) * Currency::Scale * Currency::Scale, 2);
    const Currency pensionCap = Min(kPensionCap, byIncome);
    if (t.GetYFQDDQTKC_SYYLBX() > pensionCap) return fail(" [税延养老保险]不能超过" + pensionCap.ToShortString() + "！");
    const Currency pension = t.GetSYYLBXItems() ? t.GetSYYLBXItems()->GetTotalBQKCJE() : zero;
    if (t.GetYFQDDQTKC_SYYLBX() != pension) return fail(" [税延养老保险]的主、附表填写金额不一致。");
    if (t.GetJMSE() > t.GetYNSE()) return fail(" [减免税额]不能超过应纳税额！");
    if (t.GetJMSE() != scjy::ClaimedRelief(t.GetJMSXItems().get(), t.GetSSXDItem().get()))
        return fail(" [减免税额]的主、附表填写金额不一致。");
    const std::string donations =
        scjy::CheckDonations(t.GetZYKCDJZZCSummaryItem().get(), t.GetSKSSQQ(), scjy::AnnualDonationBase(*FNDSBQYItem, t),
                             t.GetZYKCDGRJZZC(), "准予扣除的个人捐赠支出", true);
    if (!donations.empty()) return fail(donations);

    if (t.GetSFSYHNBMD() && IsHainanAgent()) {
        IPtr<IJMSXItem> hainan =
            t.GetJMSXItems() ? t.GetJMSXItems()->FindJMSXItem(scjy::kHainanItem, scjy::kHainanNature) : nullptr;
        if (!hainan) return FErrorInfo->SetError(1, kHainanUnclaimed), 4;
        if (hainan->GetJMSE() != CalcHnGdrcJmse(Item)) return FErrorInfo->SetError(1, kHainanChanged), 3;
    }
    if (!scjy::HalfLevyClaimedOrNotDue(t.GetJMSXItems().get(), t.GetSSXDItem().get(), t.GetSKSSQQ(), t.GetSKSSQZ(),
                                       t.GetYNSSDE()))
        return scjy::Fail(FErrorInfo.get(), "纳税人符合个体工商户减半征收个人所得税优惠政策，但未享受该减免，请修改。");
    return 0;
}

bool TNDSBManager::IsHainanAgent() {
    KV_TRACE("TNDSBManager.IsHainanAgent");
    try {
        IPtr<IBusinFuncs> funcs = GetGlobalVars()->GetBusinFuncs();
        return funcs && SameText(funcs->GetRegionCode(nullptr), "46");
    } catch (const std::exception& e) {
        LogMethodError("TNDSBManager.IsHainanAgent", e);
        return false;
    }
}

}  // namespace kv::scjy
