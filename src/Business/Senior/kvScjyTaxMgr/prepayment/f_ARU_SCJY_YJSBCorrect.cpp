// The prepayment return's correction: started for a declared investor
// whose later periods are not declared, revoked while the correction is
// not declared again.
#include "f_ARU_SCJY_Correction.h"
#include "f_ARU_SCJY_Records.h"
#include "f_ARU_SCJY_YJSBMgrImpl.h"

#include "f_VarConstIntf.h"

namespace kv::scjy {
namespace {

using scjy::TCorrectionStep;

scjy::TManagerCorrection<IYJSBTZZItem, IYJSBTZZItems> Correction(IErrorInfo* error) {
    return {scjy::kPrepaymentCorrection, error, &IYJSBTZZItems::GetYJSBTZZItem, &scjy::InvestorName};
}

}  // namespace

bool TYJSBManager::LoadYJSBQYBGXX(const std::string& SKSSQQ, const std::string& SKSSQZ, IYJSBQYItem* Item,
                                  const std::string& NSRID) {
    return GetYJSBQYItemFromDB(FormatSQL("SELECT * FROM ARU_SCJY_YJSB_QYXXBG WHERE KJYWRID=%d AND SKSSQQ=%q AND "
                                         "SKSSQZ=%q AND NSRID=%q",
                                         {scjy::CurrentAgentId(), SKSSQQ, SKSSQZ, NSRID}),
                               Item);
}

int TYJSBManager::CheckCanRunGZForTZZItem(IYJSBTZZItem* Item) {
    KV_TRACE("TYJSBManager.CheckCanRunGZForTZZItem");
    try {
        FErrorInfo->Clear();
        if (!Item) return -1;
        const std::string name = scjy::InvestorName(Item);
        if (Item->GetSBZT() != 4) return scjy::Fail(FErrorInfo.get(), name + " 未申报成功，不能启动更正预缴申报。");
        const std::string sql = FormatSQL(
            "SELECT COUNT(*) AS N FROM ARU_SCJY_SBZB WHERE KJYWRID=%d AND NSRID=%q AND BBLB=1 AND SBZT IN (2, 4) AND "
            "SKSSQZ>%q",
            {scjy::CurrentAgentId(), Item->GetNSRID(), Item->GetSKSSQZ()});
        IPtr<IDBQuery> query;
        if (!scjy::OpenQuery(GetGlobalDBMechanism().get(), sql, query))
            return scjy::Fail(FErrorInfo.get(), name + " 查询当前税款所属期之后的申报数据失败，当前税款所属期不允许更正。");
        if (!query->Eof() && query->GetFields()->GetField(0)->AsInteger() > 0)
            return scjy::Fail(FErrorInfo.get(), "后期已申报，不允许更正申报。");
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TYJSBManager.CheckCanRunGZForTZZItem", e);
        return -1;
    }
}

int TYJSBManager::RunGZ(IYJSBTZZItems* Items, IProgressView* ProgressView) {
    KV_TRACE("TYJSBManager.RunGZ");
    return Correction(FErrorInfo.get())
        .Start(Items, ProgressView, [&](IYJSBTZZItem* item) { return DoRunGZ(item, nullptr); });
}

int TYJSBManager::DoRunGZ(IYJSBTZZItem* Item, IProgressView* ProgressView) {
    KV_TRACE("TYJSBManager.DoRunGZ");
    return Correction(FErrorInfo.get())
        .Investor(TCorrectionStep::Backup, Item, ProgressView,
                  [&](const std::string& table, IYJSBTZZItem* item) { return BackupDataByTableName(table, item); });
}

int TYJSBManager::BackupDataByTableName(const std::string& TableName, IYJSBTZZItem* Item) {
    return Correction(FErrorInfo.get()).Table(TCorrectionStep::Backup, TableName, Item);
}

int TYJSBManager::CheckCanRollBackGZForTZZItem(IYJSBTZZItem* Item) {
    KV_TRACE("TYJSBManager.CheckCanRollBackGZForTZZItem");
    return Correction(FErrorInfo.get()).CheckRollBack(Item, *FTZZItems, [&] {
        IPtr<IYJSBQYItem> copy = NewYJSBQYItem();
        if (!LoadYJSBQYBGXX(Item->GetSKSSQQ(), Item->GetSKSSQZ(), copy.get(), Item->GetNSRID())) return -1;
        return copy->Equals(FQYItem.get()) ? 0 : 1;
    });
}

int TYJSBManager::RollBackGZ(IYJSBTZZItems* Items, IProgressView* ProgressView) {
    KV_TRACE("TYJSBManager.RollBackGZ");
    return Correction(FErrorInfo.get())
        .Revoke(
            Items, ProgressView, [&](IYJSBTZZItem* item) { return DoRollBackGZ(item, nullptr); },
            [&](const std::string& SKSSQQ, const std::string& SKSSQZ) { return Init(SKSSQQ, SKSSQZ); },
            [&] { return CalculateTax(); }, [&] { return SaveObject(); });
}

int TYJSBManager::DoRollBackGZ(IYJSBTZZItem* Item, IProgressView* ProgressView) {
    KV_TRACE("TYJSBManager.DoRollBackGZ");
    return Correction(FErrorInfo.get())
        .Investor(TCorrectionStep::Restore, Item, ProgressView,
                  [&](const std::string& table, IYJSBTZZItem* item) { return RestoreDataByTableName(table, item); });
}

int TYJSBManager::RestoreDataByTableName(const std::string& TableName, IYJSBTZZItem* Item) {
    return Correction(FErrorInfo.get()).Table(TCorrectionStep::Restore, TableName, Item);
}

}  // namespace kv::scjy
