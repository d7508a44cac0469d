// The annual return's correction: started for a declared investor,
// revoked while the correction is not declared again.
#include "f_ARU_SCJY_Correction.h"
#include "f_ARU_SCJY_NDSBMgrImpl.h"
#include "f_ARU_SCJY_Records.h"

#include "f_VarConstIntf.h"

namespace kv {
namespace {

using scjy::kAnnualCorrection;
using scjy::TCorrectionStep;

}  // namespace

bool TNDSBManager::LoadNDSBQYBGXX(const std::string& SKSSQQ, const std::string& SKSSQZ, const std::string& NSRID,
                                  INDSBQYItem* Item) {
    return GetNDSBQYItemFromDB(FormatSQL("SELECT * FROM ARU_SCJY_NDSB_QYXXBG WHERE KJYWRID=%d AND SKSSQQ=%q AND "
                                         "SKSSQZ=%q AND NSRID=%q",
                                         {scjy::CurrentAgentId(), SKSSQQ, SKSSQZ, NSRID}),
                               Item);
}

int TNDSBManager::CheckCanRunGZForTZZItem(INDSBTZZItem* Item) {
    KV_TRACE("TNDSBManager.CheckCanRunGZForTZZItem");
    FErrorInfo->Clear();
    if (!Item) return -1;
    if (Item->GetSBZT() == 4) return 0;
    return scjy::Fail(FErrorInfo.get(), scjy::InvestorName(Item) + " 未申报成功，不能启动更正申报。");
}

int TNDSBManager::RunGZ(INDSBTZZItems* Items, IProgressView* ProgressView) {
    KV_TRACE("TNDSBManager.RunGZ");
    try {
        FErrorInfo->Clear();
        if (!Items || Items->GetCount() == 0) return -1;
        return scjy::StartEach(Items->GetCount(), ProgressView, FErrorInfo.get(), [&](int i, std::string& name) {
            IPtr<INDSBTZZItem> item = Items->GetNDSBTZZItem(i);
            name = scjy::InvestorName(item.get());
            return DoRunGZ(item.get(), nullptr);
        });
    } catch (const std::exception& e) {
        LogMethodError("TNDSBManager.RunGZ", e);
        return -1;
    }
}

int TNDSBManager::DoRunGZ(INDSBTZZItem* Item, IProgressView* ProgressView) {
    KV_TRACE("TNDSBManager.DoRunGZ");
    FErrorInfo->Clear();
    if (!Item) return -1;
    return scjy::CorrectInvestor(kAnnualCorrection, TCorrectionStep::Backup, scjy::KeyOf(*Item), ProgressView,
                                 FErrorInfo.get(),
                                 [&](const std::string& table) { return BackupDataByTableName(table, Item); });
}

int TNDSBManager::BackupDataByTableName(const std::string& TableName, INDSBTZZItem* Item) {
    if (!Item) return -1;
    return scjy::CopyCorrectionTable(kAnnualCorrection, TableName, TCorrectionStep::Backup, scjy::KeyOf(*Item),
                                     FErrorInfo.get());
}

int TNDSBManager::CheckCanRollBackGZForTZZItem(INDSBTZZItem* Item) {
    KV_TRACE("TNDSBManager.CheckCanRollBackGZForTZZItem");
    try {
        FErrorInfo->Clear();
        if (!Item) return -1;
        const scjy::TRollBackState state{
            scjy::InvestorName(Item), Item->GetSBLX(), Item->GetSBZT(),
            [&] {
                IPtr<INDSBQYItem> copy = NewNDSBQYItem();
                if (!LoadNDSBQYBGXX(Item->GetSKSSQQ(), Item->GetSKSSQZ(), Item->GetNSRID(), copy.get())) return -1;
                return copy->Equals(FNDSBQYItem.get()) ? 0 : 1;
            },
            [&] { return scjy::AnyLocked(*FNDSBTZZItems, &INDSBTZZItems::GetNDSBTZZItem); }};
        return scjy::CheckRollBack(state, FErrorInfo.get());
    } catch (const std::exception& e) {
        LogMethodError("TNDSBManager.CheckCanRollBackGZForTZZItem", e);
        return -1;
    }
}

int TNDSBManager::RollBackGZ(INDSBTZZItems* Items, IProgressView* ProgressView) {
    KV_TRACE("TNDSBManager.RollBackGZ");
    try {
        FErrorInfo->Clear();
        if (!Items || Items->GetCount() == 0) return -1;
        // The list may be the held one, which reloading replaces.
        const std::string from = Items->GetNDSBTZZItem(0)->GetSKSSQQ(), to = Items->GetNDSBTZZItem(0)->GetSKSSQZ();
        return scjy::RevokeEach(
            Items->GetCount(), ProgressView, FErrorInfo.get(),
            [&](int i, std::string& name) {
                IPtr<INDSBTZZItem> item = Items->GetNDSBTZZItem(i);
                name = scjy::InvestorName(item.get());
                return DoRollBackGZ(item.get(), nullptr);
            },
            {[&] { return Init(from, to); }, [&] { return CalculateTax(); }, [&] { return SaveNDSBData(); }});
    } catch (const std::exception& e) {
        LogMethodError("TNDSBManager.RollBackGZ", e);
        return -1;
    }
}

int TNDSBManager::DoRollBackGZ(INDSBTZZItem* Item, IProgressView* ProgressView) {
    KV_TRACE("TNDSBManager.DoRollBackGZ");
    FErrorInfo->Clear();
    if (!Item) return -1;
    return scjy::CorrectInvestor(kAnnualCorrection, TCorrectionStep::Restore, scjy::KeyOf(*Item), ProgressView,
                                 FErrorInfo.get(),
                                 [&](const std::string& table) { return RestoreDataByTableName(table, Item); });
}

int TNDSBManager::RestoreDataByTableName(const std::string& TableName, INDSBTZZItem* Item) {
    if (!Item) return -1;
    return scjy::CopyCorrectionTable(kAnnualCorrection, TableName, TCorrectionStep::Restore, scjy::KeyOf(*Item),
                                     FErrorInfo.get());
}

}  // namespace kv
