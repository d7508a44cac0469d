// The annual return's calculation: the enterprise's profit and adjusted
// income, each investor's deductions, tax, reliefs and prepaid tax, the
// Hainan relief, and the prepaid tax downloaded for the investors.
#include <type_traits>

#include "f_ARU_SCJY_JMXXImpl.h"
#include "f_ARU_SCJY_NDSBMgrImpl.h"

namespace kv::scjy {
namespace {

constexpr const char* kAnnualBusiness = "A061001032";
// The investor's own deduction of a year (5,000 a month).
const Currency kYearlyDeduction(60000);
// The Hainan free trade port caps the tax of high-end and scarce talent at
// 15 % of the taxable income (Ministry of Finance and State Taxation
// Administration notice 2020 No. 32).
const Currency kHainanBurden = Currency::FromRaw(1500);

using scjy::i128;
constexpr i128 S = Currency::Scale;

// The adjusted income after last years' losses that the investors share.
Currency Profit(INDSBQYItem& qy) { return qy.GetNSTZHSD() - qy.GetYQNDKS(); }

// scjy::ShareOf and scjy::AnnualDonationBase, on the interface or on the
// return's own record.
template <class Item>
i128 Share(Currency profit, Item& t) {
    return i128(profit.Raw()) * t.GetFPBL().Raw();
}

template <class Item>
Currency DonationBase(Currency profit, Item& t) {
    const i128 percent = 100 * S;
    const Currency deductions = t.GetYXKCDGRFYJQTKC() + t.GetTZDK();
    return Max(scjy::Ratio(Share(profit, t) - i128(deductions.Raw()) * percent, percent, 4), Currency());
}

}  // namespace

i128 ShareOf(INDSBQYItem& qy, INDSBTZZItem& t) { return Share(Profit(qy), t); }

Currency AnnualDonationBase(INDSBQYItem& qy, INDSBTZZItem& t) { return DonationBase(Profit(qy), t); }

int TNDSBManager::CalculateTax() {
    KV_TRACE("TNDSBManager.CalculateTax");
    try {
        INDSBQYItem& qy = *FNDSBQYItem;
        qy.CalcCBFYZE();
        qy.CalcNSTZZJE();
        qy.SetLRZE(qy.GetSRZE() - qy.GetCBFYZE() - qy.GetGZLXSR());
        qy.SetNSTZHSD(qy.GetNSTZZJE() + qy.GetLRZE() - qy.GetNSTZJSE());
        return CalculateEach(FNDSBTZZItems.get(), true, false);
    } catch (const std::exception& e) {
        LogMethodError("TNDSBManager.CalculateTax", e);
        return -1;
    }
}

int TNDSBManager::CalculateEach(INDSBTZZItems* Items, bool skipLocked, bool markChanged) {
    // Those that fail are named together, each with its own errors alone.
    // Only a failure writes the error record, which is empty before each
    // investor: emptied here and after each failure.
    std::string failures;
    IPtr<IJMSXManager> reliefs = JMSXManager();
    const Currency profit = Profit(*FNDSBQYItem);
    FErrorInfo->Clear();
    const auto calculate = [&](auto* item) {
        if (!item || (skipLocked && item->SBLock())) return;
        if (CalculateOne(item, reliefs.get(), profit) != 0) {
            failures += "\n\r" + scjy::InvestorName(item) + " 计算失败，原因为：" + FErrorInfo->GetErrorMsg();
            FErrorInfo->Clear();
        }
        if (markChanged) item->SetUPDATESTATUS(1);
    };
    if (TNDSBTZZItems* own = ExactObject<TNDSBTZZItems>(Items))
        own->EachItem(calculate);
    else
        for (int i = 0; i < Items->GetCount(); ++i) calculate(Items->GetNDSBTZZItem(i).get());
    FErrorInfo->Clear();
    if (failures.empty()) return 0;
    FErrorInfo->SetError(1, failures);
    return -1;
}

int TNDSBManager::CalculateTaxForTZZItem(INDSBTZZItem* Item) {
    KV_TRACE("TNDSBManager.CalculateTaxForTZZItem");
    return CalculateOne(Item, JMSXManager().get(), Profit(*FNDSBQYItem));
}

template <class Item>
int TNDSBManager::CalculateOne(Item* item, IJMSXManager* reliefs, Currency profit) {
    try {
        if (!item) return -1;
        if constexpr (!std::is_same_v<Item, TNDSBTZZItem>)
            if (TNDSBTZZItem* own = ExactObject<TNDSBTZZItem>(item)) return CalculateInvestor(*own, reliefs, profit);
        return CalculateInvestor(*item, reliefs, profit);
    } catch (const std::exception& e) {
        LogMethodError("TNDSBManager.CalculateTaxForTZZItem", e);
        return -1;
    }
}

// Item is the interface, or the return's own record class, whose figures
// are then read and written in place.
template <class Item>
int TNDSBManager::CalculateInvestor(Item& t, IJMSXManager* reliefs, Currency profit) {
    std::unique_ptr<scjy::TInvestorParts> held;
    scjy::TInvestorParts& parts = scjy::PartsOf<TNDSBTZZItem>(t, held);
    if (t.GetUPDATESTATUS() == 3) t.SetTZZJCFY(kYearlyDeduction);
    t.SetZXKCHJ(t.GetZXKC_JBYLAOBXF() + t.GetZXKC_JBYLBXF() + t.GetZXKC_SYBXF() + t.GetZXKC_ZFGJJ());
    t.SetZXFJKCHJ(t.GetZXFJKC_ZNJY() + t.GetZXFJKC_JXJY() + t.GetZXFJKC_DBYL() + t.GetZXFJKC_ZFDKLX() +
                  t.GetZXFJKC_ZFZJ() + t.GetZXFJKC_SYLR());
    t.SetYFQDDQTKCHJ(t.GetYFQDDQTKC_SYJKBX() + t.GetYFQDDQTKC_SYYLBX() + t.GetYFQDDQTKC_QT());
    t.SetYXKCDGRFYJQTKC(t.GetTZZJCFY() + t.GetZXKCHJ() + t.GetZXFJKCHJ() + t.GetYFQDDQTKCHJ());
    parts.SetDonationBase(DonationBase(profit, t));
    // The investor's share of the adjusted income after last years'
    // losses, less the deductions, rounded once.
    const i128 percent = 100 * S;
    const i128 share = Share(profit, t);
    const Currency taken = t.GetYXKCDGRFYJQTKC() + t.GetTZDK() + t.GetZYKCDGRJZZC();
    t.SetYNSSDE(Max(scjy::Ratio(share - i128(taken.Raw()) * percent, percent, 2), Currency()));
    Currency sl, sskcs;
    if (FSLXXManager->GetSLAndSSKCSByYNSSDE(sl, sskcs, t.GetYNSSDE()) != 0) return -1;
    t.SetSL(sl);
    t.SetSSKCS(sskcs);
    // The product rounded to the raw unit first, as Currency's product,
    // then the tax to cents, as Round(2).
    const Currency product = scjy::Ratio(i128(t.GetYNSSDE().Raw()) * sl.Raw(), S, 4);
    t.SetYNSE(scjy::Ratio(i128((product - sskcs).Raw()), 1, 2));
    t.SetJMSE(scjy::ReliefTotal(reliefs, parts.Reliefs.get(), parts.Treaty.get(), t.GetYNSSDE()));
    if (parts.Prepaid && parts.Prepaid->GetUPDATESTATUS() == 1 && DoCalculateYYJSE(&t) != 0) {
        if (FErrorInfo->GetErrorMsg().empty()) FErrorInfo->SetError(1, "计算已预缴税额失败。");
        return -1;
    }
    t.SetYBTSE(t.GetYNSE() - t.GetJMSE() - t.GetYYJSE());
    return 0;
}

int TNDSBManager::DoCalculateYYJSE(INDSBTZZItem* Item) { return scjy::CalculatePrepaid(*FYJXXManager, *Item); }

// ---- Hainan relief ------------------------------------------------------------------------

Currency TNDSBManager::CalcHnGdrcJmse(INDSBTZZItem* Item) {
    KV_TRACE("TNDSBManager.CalcHnGdrcJmse");
    try {
        if (!Item) return Currency();
        return Max((Item->GetYNSE() - Item->GetYNSSDE() * kHainanBurden).Round(2), Currency());
    } catch (const std::exception& e) {
        LogMethodError("TNDSBManager.CalcHnGdrcJmse", e);
        return Currency();
    }
}

int TNDSBManager::ReCalculateTaxForHnGdrcJmse(INDSBTZZItem* Item) {
    KV_TRACE("TNDSBManager.ReCalculateTaxForHnGdrcJmse");
    try {
        if (!Item || !Item->GetJMSXItems()) return -1;
        IPtr<IJMSXItem> hainan = Item->GetJMSXItems()->FindJMSXItem(scjy::kHainanItem, scjy::kHainanNature);
        if (!hainan) return 0;
        hainan->SetJMSE(CalcHnGdrcJmse(Item));
        Item->SetJMSE(scjy::ClaimedRelief(Item->GetJMSXItems().get(), Item->GetSSXDItem().get()));
        return CalculateTaxForTZZItem(Item) == -1 ? -1 : 0;
    } catch (const std::exception& e) {
        LogMethodError("TNDSBManager.ReCalculateTaxForHnGdrcJmse", e);
        return -1;
    }
}

// ---- special additional deductions --------------------------------------------------------

int TNDSBManager::ClearZxfjkc(INDSBTZZItem* Item) {
    KV_TRACE("TNDSBManager.ClearZxfjkc");
    try {
        FErrorInfo->Clear();
        if (!Item) return -1;
        for (auto set : {&INDSBTZZItem::SetZXFJKC_ZNJY, &INDSBTZZItem::SetZXFJKC_JXJY, &INDSBTZZItem::SetZXFJKC_DBYL,
                         &INDSBTZZItem::SetZXFJKC_ZFDKLX, &INDSBTZZItem::SetZXFJKC_ZFZJ, &INDSBTZZItem::SetZXFJKC_SYLR})
            (Item->*set)(Currency());
        CalculateTaxForTZZItem(Item);
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TNDSBManager.ClearZxfjkc", e);
        FErrorInfo->SetError(1000001, std::string("[TNDSBManager.ClearZxfjkc]") + e.what());
        return -1;
    }
}

// ---- prepaid tax --------------------------------------------------------------------------

int TNDSBManager::DownloadYJXX(const std::string& SKSSQQ, const std::string& SKSSQZ, INDSBTZZItems* Items,
                               IProgressView* ProgressView) {
    KV_TRACE("TNDSBManager.DownloadYJXX");
    try {
        FErrorInfo->Clear();
        return scjy::DownloadPrepaid<INDSBTZZItem>(*FYJXXManager, SKSSQQ, SKSSQZ, Items, kAnnualBusiness,
                                                   ProgressView, FErrorInfo.get());
    } catch (const std::exception& e) {
        LogMethodError("TNDSBManager.DownloadYJXX", e);
        return -1;
    }
}

}  // namespace kv::scjy
