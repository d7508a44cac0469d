// The prepayment return's calculation by declaration method, its checks
// and the matching of a held return against the assessment.
#include <array>
#include <type_traits>

#include "f_ARU_SCJY_JMXXImpl.h"
#include "f_ARU_SCJY_YJSBMgrImpl.h"
#include "f_CodeDictIntf.h"
#include "f_SysUtils.h"
#include "f_VarConstIntf.h"

namespace kv::scjy {
namespace {

using scjy::i128;
using scjy::Ratio;
constexpr i128 S = Currency::Scale;

i128 R(Currency c) { return c.Raw(); }

constexpr std::array<const char*, 7> kMethodNames = {
    "据实预缴",
    "按上年应纳税所得额预缴",
    "核定应税所得率征收（能准确核算收入总额的）",
    "核定应税所得率征收（能准确核算成本费用的）",
    "按税务机关认可的其他方式（所得率）",
    "核定应纳税所得额征收",
    "按税务机关认可的其他方式（征收率）",
};

}  // namespace

std::string TYJSBManager::GetSBFSName(int SBFS) {
    if (SBFS >= 1 && SBFS <= int(kMethodNames.size())) return kMethodNames[SBFS - 1];
    LogError("[TYJSBManager.GetSBFSName] iSBFS = " + IntToStr(SBFS));
    return {};
}

// ---- the whole return ---------------------------------------------------------------------

int TYJSBManager::CalculateTax() {
    KV_TRACE("TYJSBManager.CalculateTax");
    try {
        FErrorInfo->Clear();
        IYJSBQYItem& qy = *FQYItem;
        const Currency srze = qy.GetSRZE(), cbfyze = qy.GetCBFYZE(), yssdl = qy.GetYSSDL();
        switch (qy.GetSBFS()) {
            case 1:
                qy.SetLRZE(srze - cbfyze);
                qy.SetBTZDWJYSD(qy.GetLRZE() - qy.GetYQNDKS());
                break;
            case 2: qy.SetLRZE(Currency()); break;
            case 3:
            case 5:
            case 7:
                qy.SetLRZE(Currency());
                qy.SetBTZDWJYSD(srze);
                break;
            case 4:
                qy.SetLRZE(Currency());
                qy.SetBTZDWJYSD(Ratio(R(cbfyze) * S, S - R(yssdl), 4));
                break;
            case 6: qy.SetLRZE(srze); break;
            default: break;
        }
        // Every investor is computed; those that fail are named together,
        // each with its own errors alone. Only a failure writes the error
        // record, which is empty before each investor: emptied above and
        // after each failure.
        std::string failures;
        IPtr<IJMSXManager> reliefs = JMSXManager();
        const TEnterprise enterprise = Enterprise();
        const auto calculate = [&](auto* item) {
            if (!item || item->SBLock()) return;
            if (CalculateOne(item, reliefs.get(), enterprise) != 0) {
                failures += "\n\r" + scjy::InvestorName(item) + " 计算失败，原因为：" + FErrorInfo->GetErrorMsg();
                FErrorInfo->Clear();
            }
        };
        if (TYJSBTZZItems* own = ExactObject<TYJSBTZZItems>(FTZZItems.get()))
            own->EachItem(calculate);
        else
            for (int i = 0; i < FTZZItems->GetCount(); ++i) calculate(FTZZItems->GetYJSBTZZItem(i).get());
        FErrorInfo->Clear();
        if (failures.empty()) return 0;
        FErrorInfo->SetError(1, failures);
        return -1;
    } catch (const std::exception& e) {
        LogMethodError("TYJSBManager.CalculateTax", e);
        return -1;
    }
}

int TYJSBManager::CalculateTaxForTZZItem(IYJSBTZZItem* Item) {
    KV_TRACE("TYJSBManager.CalculateTaxForTZZItem");
    FErrorInfo->Clear();
    return CalculateOne(Item, JMSXManager().get(), Enterprise());
}

TYJSBManager::TEnterprise TYJSBManager::Enterprise() {
    IYJSBQYItem& qy = *FQYItem;
    return {qy.GetSBFS(), qy.GetSRZE(), qy.GetCBFYZE(), qy.GetYSSDL(), qy.GetLRZE(), qy.GetYQNDKS(), qy.GetYYNSSDE()};
}

template <class Item>
int TYJSBManager::CalculateOne(Item* item, IJMSXManager* reliefs, const TEnterprise& qy) {
    try {
        if (!item) return -1;
        if constexpr (!std::is_same_v<Item, TYJSBTZZItem>)
            if (TYJSBTZZItem* own = ExactObject<TYJSBTZZItem>(item)) return RunMethod(*own, reliefs, qy);
        return RunMethod(*item, reliefs, qy);
    } catch (const std::exception& e) {
        LogMethodError("TYJSBManager.CalculateTaxForTZZItem", e);
        return -1;
    }
}

// ---- one investor -------------------------------------------------------------------------

// Item is the interface, or the return's own record class, whose figures
// are then read and written in place.
template <class Item>
int TYJSBManager::RunMethod(Item& t, IJMSXManager* reliefs, const TEnterprise& qy) {
    const int sbfs = qy.SBFS;
    if (sbfs < 1 || sbfs > 7) return 0;
    std::unique_ptr<scjy::TInvestorParts> held;
    scjy::TInvestorParts& parts = scjy::PartsOf<TYJSBTZZItem>(t, held);
    if (sbfs == 7) return CalculateByLevyRate(t, parts, reliefs, qy);
    const int months = scjy::PeriodMonths(t);
    const bool fresh = t.GetUPDATESTATUS() == 3;
    const Currency fpbl = t.GetFPBL(), yssdl = qy.YSSDL;
    if (sbfs == 1 || sbfs == 5) {
        if (fresh) t.SetTZZJCFY(Currency(5000 * months));
    } else {
        t.SetTZZJCFY(Currency());
    }
    const Currency deductions = t.GetTZZJCFY() + t.GetZXKCHJ() + t.GetYFQDDQTKCHJ();
    const i128 percent = 100 * S;  // FPBL / 100 in raw units
    switch (sbfs) {
        case 1: {
            const i128 share = R(qy.LRZE - qy.YQNDKS) * R(fpbl);
            parts.SetDonationBase(Max(Ratio(share - R(deductions) * percent, percent, 4), Currency()));
            t.SetYNSSDE(Ratio(share - R(deductions + t.GetZYKCDGRJZZC()) * percent, percent, 2));
            break;
        }
        case 2:
            if (fresh) t.SetYNSSDE(t.GetSNYYNSSDE() * months);
            break;
        case 3:
        case 5:
            t.SetYNSSDE(Ratio(R(qy.SRZE) * R(yssdl) * R(fpbl) - R(deductions) * percent * S, percent * S, 2));
            break;
        case 4: {
            const i128 den = percent * (S - R(yssdl));
            t.SetYNSSDE(Ratio(R(qy.CBFYZE) * R(yssdl) * R(fpbl) - R(deductions) * den, den, 2));
            break;
        }
        case 6: t.SetYNSSDE(Ratio(R(qy.YYNSSDE) * R(fpbl) * months, percent, 2)); break;
    }
    if (t.GetYNSSDE() < Currency()) t.SetYNSSDE(Currency());
    Currency sl, sskcs;
    if (FSLXXManager->GetSLAndSSKCSByYNSSDE(sl, sskcs, t.GetYNSSDE()) != 0) return -1;
    t.SetSL(sl);
    t.SetSSKCS(sskcs);
    t.SetYNSE(Ratio(R(t.GetYNSSDE()) * R(sl) - R(sskcs) * S, S, 2));
    const bool prepaid = sbfs != 1 || (parts.Prepaid && parts.Prepaid->GetUPDATESTATUS() == 1);
    return CalculateTail(t, parts, reliefs, sbfs, prepaid);
}

// What follows the tax: reliefs, prepaid tax and the tax still to pay.
template <class Item>
int TYJSBManager::CalculateTail(Item& t, const scjy::TInvestorParts& parts, IJMSXManager* reliefs, int SBFS,
                                bool prepaid) {
    t.SetJMSE(scjy::ReliefTotal(reliefs, parts.Reliefs.get(), parts.Treaty.get(), t.GetYNSSDE()));
    if (prepaid && DoCalculateYYJSE(&t) != 0) {
        if (FErrorInfo->GetErrorMsg().empty())
            FErrorInfo->SetError(1, scjy::InvestorName(&t) + " 计算已预缴税额失败。");
        return -1;
    }
    t.SetYBTSE(t.GetYNSE() - t.GetJMSE() - t.GetYYJSE());
    // A December period of the assessed methods refunds what was overpaid.
    if (t.GetYBTSE() < Currency() && !(SBFS >= 3 && scjy::MonthOf(t.GetSKSSQZ()) == 12)) t.SetYBTSE(Currency());
    return 0;
}

template <class Item>
int TYJSBManager::CalculateByLevyRate(Item& t, const scjy::TInvestorParts& parts, IJMSXManager* reliefs,
                                      const TEnterprise& qy) {
    t.SetTZZJCFY(Currency());
    const Currency tax = Ratio(R(qy.SRZE) * R(qy.YSSDL) * R(t.GetFPBL()), 100 * S * S, 2);
    Currency sl, sskcs;
    if (FSLXXManager->GetSLAndSSKCSByYNSE(sl, sskcs, tax) != 0) return -1;
    t.SetSL(sl);
    t.SetSSKCS(sskcs);
    if (sl.IsZero()) {
        LogError(scjy::InvestorName(&t) + " 按征收率计算的应纳税额" + tax.ToString(2) + "没有对应的税率。");
        FErrorInfo->SetError(1, scjy::InvestorName(&t) + " [应纳税额]不能小于0。");
        return -1;
    }
    t.SetYNSSDE(Max(Ratio((R(tax) + R(sskcs)) * S, R(sl), 2), Currency()));
    t.SetYNSE(tax);
    return CalculateTail(t, parts, reliefs, 7, true);
}

int TYJSBManager::DoCalculateYYJSE(IYJSBTZZItem* Item) { return scjy::CalculatePrepaid(*FYJXXManager, *Item); }

// ---- checks -------------------------------------------------------------------------------

int TYJSBManager::CheckYJSBData() {
    KV_TRACE("TYJSBManager.CheckYJSBData");
    try {
        FErrorInfo->Clear();
        return DoCheckYjsbData(FTZZItems.get());
    } catch (const std::exception& e) {
        LogMethodError("TYJSBManager.CheckYJSBData", e);
        return -1;
    }
}

int TYJSBManager::CheckYJSBData(IYJSBTZZItems* Items) {
    KV_TRACE("TYJSBManager.CheckYJSBData");
    try {
        FErrorInfo->Clear();
        return DoCheckYjsbData(Items);
    } catch (const std::exception& e) {
        LogMethodError("TYJSBManager.CheckYJSBData", e);
        FErrorInfo->SetError(1000001, std::string("[TYJSBManager.CheckYJSBData]") + e.what());
        return -1;
    }
}

int TYJSBManager::DoCheckYjsbData(IYJSBTZZItems* Items) {
    try {
        if (FQYItem->GetQYLX() == 3) {
            Currency total;
            for (int i = 0; i < FTZZItems->GetCount(); ++i)
                if (IPtr<IYJSBTZZItem> item = FTZZItems->GetYJSBTZZItem(i)) total += item->GetFPBL();
            if (total > Currency(100))
                return scjy::Fail(FErrorInfo.get(), "当前投资者分配比例合计超过100%，请修改分配比例后再申报。");
        }
        if (CheckYjsbData4Profit() != 0) return -1;
        for (int i = 0; Items && i < Items->GetCount(); ++i)
            if (CheckDataForTZZItem(Items->GetYJSBTZZItem(i).get()) != 0) return -1;
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TYJSBManager.DoCheckYjsbData", e);
        FErrorInfo->SetError(1000001, std::string("[TYJSBManager.DoCheckYjsbData]") + e.what());
        return -1;
    }
}

int TYJSBManager::CheckYjsbData4Profit() {
    try {
        IYJSBQYItem& qy = *FQYItem;
        const Currency zero;
        const char* message = nullptr;
        if (qy.GetLRZE() < zero && qy.GetYQNDKS() > zero) message = "[利润总额]为负数，[弥补以前年度亏损]只能填0。";
        else if (qy.GetSRZE() < zero) message = "[收入总额]不能小于0。";
        else if (qy.GetCBFYZE() < zero) message = "[成本费用]不能小于0。";
        else if (qy.GetYQNDKS() < zero) message = "[弥补以前年度亏损]不能小于0。";
        return message ? scjy::Fail(FErrorInfo.get(), message) : 0;
    } catch (const std::exception& e) {
        LogMethodError("TYJSBManager.CheckYjsbData4Profit", e);
        FErrorInfo->SetError(1000001, std::string("[TYJSBManager.CheckYjsbData4Profit]") + e.what());
        return -1;
    }
}

int TYJSBManager::CheckDataForTZZItem(IYJSBTZZItem* Item) {
    KV_TRACE("TYJSBManager.CheckDataForTZZItem");
    try {
        FErrorInfo->Clear();
        if (!Item) return -1;
        return CheckRules(Item);
    } catch (const std::exception& e) {
        LogMethodError("TYJSBManager.CheckDataForTZZItem", e);
        return -1;
    }
}

int TYJSBManager::CheckRules(IYJSBTZZItem* Item) {
    const std::string name = scjy::InvestorName(Item);
    auto fail = [&](const std::string& text) { return scjy::Fail(FErrorInfo.get(), name + text); };
    const Currency zero;
    const int months = scjy::PeriodMonths(*Item);
    IYJSBQYItem& qy = *FQYItem;

    const Currency limit(5000 * months), jcfy = Item->GetTZZJCFY();
    if (jcfy > limit || jcfy.Trunc(0) != jcfy || (jcfy.Raw() / Currency::Scale) % 5000 != 0)
        return fail(" [投资者减除费用]必须是5000的倍数且不能超过" + IntToStr(5000 * months) + "元！");
    if (Item->GetJMSE() > Item->GetYNSE()) return fail(" [减免税额]不能超过应纳税额！");
    if (Item->GetJMSE() != scjy::ClaimedRelief(Item->GetJMSXItems().get(), Item->GetSSXDItem().get()))
        return fail(" [减免税额]的主、附表填写金额不一致。");
    if (Item->GetSYJKBX() > Currency(2400)) return fail(" [商业健康保险]不能超过2400！");
    const Currency health = Item->GetSYJKBXItems() ? Item->GetSYJKBXItems()->GetTotalJZBQKCJE() : zero;
    if (Item->GetSYJKBX() != health) return fail(" [商业健康保险]的主、附表填写金额不一致。");
    // The pension cap names the figure it applied.
    const Currency byMonths(1000 * scjy::MonthOf(qy.GetSKSSQZ()));
    const Currency byIncome = Ratio(R(qy.GetSRZE()) * R(Item->GetFPBL()) * 600, 100 * S * S, 2);
    const Currency cap = Min(byMonths, byIncome);
    if (Item->GetSYYLBX() > cap) return fail(" [税延养老保险]不能超过" + cap.ToString(2) + "！");

    struct TFloor {
        Currency (IYJSBTZZItem::*get)();
        const char* text;
    };
    static const TFloor floors[] = {
        {&IYJSBTZZItem::GetFPBL, " [分配比例]不能小于0。"},
        {&IYJSBTZZItem::GetYNSSDE, " [应纳税所得额]不能小于0。"},
        {&IYJSBTZZItem::GetYNSE, " [应纳税额]不能小于0。"},
        {&IYJSBTZZItem::GetSL, " [税率]不能小于0。"},
        {&IYJSBTZZItem::GetSSKCS, " [速算扣除数]不能小于0。"},
        {&IYJSBTZZItem::GetYYJSE, " [已预缴税额]不能小于0。"},
        {&IYJSBTZZItem::GetSJYJ, " [实际已缴]不能小于0。"},
        {&IYJSBTZZItem::GetTZZJCFY, " [投资者减除费用]不能小于0。"},
        {&IYJSBTZZItem::GetJMSE, " [减免税额]不能小于0。"},
        {&IYJSBTZZItem::GetSYJKBX, " [商业健康保险]不能小于0。"},
        {&IYJSBTZZItem::GetSYYLBX, " [税延养老保险]不能小于0。"},
        {&IYJSBTZZItem::GetJBYLAOBXF, " [基本养老保险]不能小于0。"},
        {&IYJSBTZZItem::GetJBYLBXF, " [基本医疗保险]不能小于0。"},
        {&IYJSBTZZItem::GetSYBXF, " [失业保险]不能小于0。"},
        {&IYJSBTZZItem::GetZFGJJ, " [住房公积金]不能小于0。"},
        {&IYJSBTZZItem::GetQTKC, " [其他扣除]不能小于0。"},
        {&IYJSBTZZItem::GetZYKCDGRJZZC, " [准予扣除的捐赠额]不能小于0。"},
    };
    for (const TFloor& f : floors)
        if ((Item->*f.get)() < zero) return fail(f.text);

    Currency base;
    if (qy.GetSBFS() == 1) {
        if (Item->GetUPDATESTATUS() == 3) Item->SetTZZJCFY(limit);
        const Currency deductions = Item->GetTZZJCFY() + Item->GetZXKCHJ() + Item->GetYFQDDQTKCHJ();
        const i128 percent = 100 * S;
        base = Max(Ratio(R(qy.GetLRZE() - qy.GetYQNDKS()) * R(Item->GetFPBL()) - R(deductions) * percent, percent, 4),
                   zero);
    }
    const std::string donations = scjy::CheckDonations(Item->GetZYKCDJZZCSummaryItem().get(), Item->GetSKSSQQ(), base,
                                                       Item->GetZYKCDGRJZZC(), "准予扣除的捐赠额", false);
    if (!donations.empty()) return fail(donations);
    const Currency pension = Item->GetSYYLBXItems() ? Item->GetSYYLBXItems()->GetTotalBQKCJE() : zero;
    if (Item->GetSYYLBX() != pension) return fail(" [税延养老保险]的主、附表填写金额不一致。");
    if (!scjy::HalfLevyClaimedOrNotDue(Item->GetJMSXItems().get(), Item->GetSSXDItem().get(), Item->GetSKSSQQ(),
                                       Item->GetSKSSQZ(), Item->GetYNSSDE()))
        return scjy::Fail(FErrorInfo.get(), "纳税人符合个体工商户减半征收个人所得税优惠政策，但未享受该减免，请修改。");
    return 0;
}

}  // namespace kv::scjy
