// The annual return's correction: started for a declared investor,
// revoked while the correction is not declared again.
#include "f_ARU_SCJY_Correction.h"
#include "f_ARU_SCJY_NDSBMgrImpl.h"
#include "f_ARU_SCJY_Records.h"

#include "f_VarConstIntf.h"

namespace kv::scjy {
namespace {

using scjy::TCorrectionStep;

scjy::TManagerCorrection<INDSBTZZItem, INDSBTZZItems> Correction(IErrorInfo* error) {
    return {scjy::kAnnualCorrection, error, &INDSBTZZItems::GetNDSBTZZItem, &scjy::InvestorName};
}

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
    return Correction(FErrorInfo.get())
        .Start(Items, ProgressView, [&](INDSBTZZItem* item) { return DoRunGZ(item, nullptr); });
}

int TNDSBManager::DoRunGZ(INDSBTZZItem* Item, IProgressView* ProgressView) {
    KV_TRACE("TNDSBManager.DoRunGZ");
    return Correction(FErrorInfo.get())
        .Investor(TCorrectionStep::Backup, Item, ProgressView,
                  [&](const std::string& table, INDSBTZZItem* item) { return BackupDataByTableName(table, item); });
}

int TNDSBManager::BackupDataByTableName(const std::string& TableName, INDSBTZZItem* Item) {
    return Correction(FErrorInfo.get()).Table(TCorrectionStep::Backup, TableName, Item);
}

int TNDSBManager::CheckCanRollBackGZForTZZItem(INDSBTZZItem* Item) {
    KV_TRACE("TNDSBManager.CheckCanRollBackGZForTZZItem");
    return Correction(FErrorInfo.get()).CheckRollBack(Item, *FNDSBTZZItems, [&] {
        IPtr<INDSBQYItem> copy = NewNDSBQYItem();
        if (!LoadNDSBQYBGXX(Item->GetSKSSQQ(), Item->GetSKSSQZ(), Item->GetNSRID(), copy.get())) return -1;
        return copy->Equals(FNDSBQYItem.get()) ? 0 : 1;
    });
}

int TNDSBManager::RollBackGZ(INDSBTZZItems* Items, IProgressView* ProgressView) {
    KV_TRACE("TNDSBManager.RollBackGZ");
    return Correction(FErrorInfo.get())
        .Revoke(
            Items, ProgressView, [&](INDSBTZZItem* item) { return DoRollBackGZ(item, nullptr); },
            [&](const std::string& SKSSQQ, const std::string& SKSSQZ) { return Init(SKSSQQ, SKSSQZ); },
            [&] { return CalculateTax(); }, [&] { return SaveNDSBData(); });
}

int TNDSBManager::DoRollBackGZ(INDSBTZZItem* Item, IProgressView* ProgressView) {
    KV_TRACE("TNDSBManager.DoRollBackGZ");
    return Correction(FErrorInfo.get())
        .Investor(TCorrectionStep::Restore, Item, ProgressView,
                  [&](const std::string& table, INDSBTZZItem* item) { return RestoreDataByTableName(table, item); });
}

int TNDSBManager::RestoreDataByTableName(const std::string& TableName, INDSBTZZItem* Item) {
    return Correction(FErrorInfo.get()).Table(TCorrectionStep::Restore, TableName, Item);
}

}  // namespace kv::scjy
