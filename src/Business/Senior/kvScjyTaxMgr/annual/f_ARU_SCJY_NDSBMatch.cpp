// The annual return brought in line with the assessment: the assessment
// record of every known investor refreshed, the newly assessed persons of
// the staff register added and calculated, and a changed enterprise type
// either rebuilds the return or asks for a correction.
#include "f_ARU_SCJY_NDSBMgrImpl.h"
#include "f_TaxNsrIntf.h"

namespace kv::scjy {
namespace {

constexpr int kDonationKind = 6;  // the annual return's donation schedule

}  // namespace

int TNDSBManager::MatchWithHDXX(const std::string& SKSSQQ, const std::string& SKSSQZ) {
    KV_TRACE("TNDSBManager.MatchWithHDXX");
    try {
        FErrorInfo->Clear();
        if (SKSSQQ.empty() || SKSSQZ.empty()) return -1;
        scjy::TAssessment assessment(SKSSQQ, SKSSQZ);
        IPtr<IHDXXTZZItems> investors = assessment.Investors();
        if (!investors) return assessment.QueryFailed(FErrorInfo.get());
        int locked = 0;
        for (int i = 0; i < FNDSBTZZItems->GetCount(); ++i)
            if (IPtr<INDSBTZZItem> item = FNDSBTZZItems->GetNDSBTZZItem(i); item && item->SBLock()) ++locked;

        IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
        IPtr<INDSBTZZItems> added = NewNDSBTZZItems();
        for (int i = 0; i < investors->GetCount(); ++i) {
            IPtr<IHDXXTZZItem> assessed = investors->GetHDXXTZZItem(i);
            IPtr<INsrItem> person = assessed ? staff->FindNsrItem(assessed->GetZZLX(), assessed->GetZZHM()) : nullptr;
            if (!person) continue;
            if (IPtr<INDSBTZZItem> held = FNDSBTZZItems->GetNDSBTZZItemByNSRID(person->GetNSRID())) {
                if (IPtr<IHDXXTZZItem> own = held->GetHDXXTZZItem()) own->AssignFrom(assessed.get());
                else held->SetHDXXTZZItem(assessed.get());
                continue;
            }
            IPtr<INDSBTZZItem> item = NewNDSBTZZItem();
            if (InitNDSBTZZItem(item, SKSSQQ, SKSSQZ, assessed.get()) != 0) continue;
            FNDSBTZZItems->Add(item.get());
            added->Add(item.get());
        }
        // Investors no longer assessed stay in the return.
        if (CalculateEach(added.get(), false, true) != 0) return -1;

        IPtr<IHDXXQYItem> enterprise = assessment.Enterprise();
        if (!enterprise) return assessment.QueryFailed(FErrorInfo.get());
        if (enterprise->GetQYLX() == FNDSBQYItem->GetQYLX()) return InitDeclareInfo(FNDSBTZZItems.get()) ? 0 : -1;
        if (locked > 0) {
            if (!InitDeclareInfo(FNDSBTZZItems.get())) return -1;
            FErrorInfo->SetError(1, "当前税款所属期核定信息发生变化，若需要采用新的核定信息，请先启动更正并重新进入当前菜单。");
            return 1;
        }
        if (InitByHDXX(SKSSQQ, SKSSQZ) == -1) return -1;
        FErrorInfo->SetError(1, "由于核定信息发生变化，需要重新填写当前属期的报表。");
        return 1;
    } catch (const std::exception& e) {
        LogMethodError("TNDSBManager.MatchWithHDXX", e);
        return -1;
    }
}

int TNDSBManager::InitNDSBTZZItem(IPtr<INDSBTZZItem>& Item, const std::string& SKSSQQ, const std::string& SKSSQZ,
                                  IHDXXTZZItem* HDXXItem) {
    try {
        if (!Item) Item = NewNDSBTZZItem();
        IPtr<IARU_ZYKCDJZZCSummaryItem> summary;
        if (!HDXXItem || !scjy::FillFromAssessment(*Item, *HDXXItem, SKSSQQ, SKSSQZ, kDonationKind, summary))
            return -1;
        if (IPtr<IHDXXTZZItem> own = Item->GetHDXXTZZItem()) own->AssignFrom(HDXXItem);
        else Item->SetHDXXTZZItem(HDXXItem);
        scjy::TakeDonations<TNDSBTZZItem>(*Item, summary.get());
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TNDSBManager.InitNDSBTZZItem", e);
        return -1;
    }
}

}  // namespace kv::scjy
