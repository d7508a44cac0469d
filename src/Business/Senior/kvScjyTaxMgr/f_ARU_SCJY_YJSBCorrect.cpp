// The prepayment return's correction: started for a declared investor
// whose later periods are not declared, revoked while the correction is
// not declared again.
#include "f_ARU_SCJY_Correction.h"
#include "f_ARU_SCJY_Records.h"
#include "f_ARU_SCJY_YJSBMgrImpl.h"

#include "f_VarConstIntf.h"

namespace kv {
namespace {

using scjy::kPrepaymentCorrection;
using scjy::TCorrectionStep;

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
    try {
        FErrorInfo->Clear();
        if (!Items || Items->GetCount() == 0) return -1;
        return scjy::StartEach(Items->GetCount(), ProgressView, FErrorInfo.get(), [&](int i, std::string& name) {
            IPtr<IYJSBTZZItem> item = Items->GetYJSBTZZItem(i);
            name = scjy::InvestorName(item.get());
            return DoRunGZ(item.get(), nullptr);
        });
    } catch (const std::exception& e) {
        LogMethodError("TYJSBManager.RunGZ", e);
        return -1;
    }
}

int TYJSBManager::DoRunGZ(IYJSBTZZItem* Item, IProgressView* ProgressView) {
    KV_TRACE("TYJSBManager.DoRunGZ");
    FErrorInfo->Clear();
    if (!Item) return -1;
    return scjy::CorrectInvestor(kPrepaymentCorrection, TCorrectionStep::Backup, scjy::KeyOf(*Item), ProgressView,
                                 FErrorInfo.get(),
                                 [&](const std::string& table) { return BackupDataByTableName(table, Item); });
}

int TYJSBManager::BackupDataByTableName(const std::string& TableName, IYJSBTZZItem* Item) {
    if (!Item) return -1;
    return scjy::CopyCorrectionTable(kPrepaymentCorrection, TableName, TCorrectionStep::Backup, scjy::KeyOf(*Item),
                                     FErrorInfo.get());
}

int TYJSBManager::CheckCanRollBackGZForTZZItem(IYJSBTZZItem* Item) {
    KV_TRACE("TYJSBManager.CheckCanRollBackGZForTZZItem");
    try {
        FErrorInfo->Clear();
        if (!Item) return -1;
        const scjy::TRollBackState state{
            scjy::InvestorName(Item), Item->GetSBLX(), Item->GetSBZT(),
            [&] {
                IPtr<IYJSBQYItem> copy = NewYJSBQYItem();
                if (!LoadYJSBQYBGXX(Item->GetSKSSQQ(), Item->GetSKSSQZ(), copy.get(), Item->GetNSRID())) return -1;
                return copy->Equals(FQYItem.get()) ? 0 : 1;
            },
            [&] { return scjy::AnyLocked(*FTZZItems, &IYJSBTZZItems::GetYJSBTZZItem); }};
        return scjy::CheckRollBack(state, FErrorInfo.get());
    } catch (const std::exception& e) {
        LogMethodError("TYJSBManager.CheckCanRollBackGZForTZZItem", e);
        return -1;
    }
}

int TYJSBManager::RollBackGZ(IYJSBTZZItems* Items, IProgressView* ProgressView) {
    KV_TRACE("TYJSBManager.RollBackGZ");
    try {
        FErrorInfo->Clear();
        if (!Items || Items->GetCount() == 0) return -1;
        // The list may be the held one, which reloading replaces.
        const std::string from = Items->GetYJSBTZZItem(0)->GetSKSSQQ(), to = Items->GetYJSBTZZItem(0)->GetSKSSQZ();
        return scjy::RevokeEach(
            Items->GetCount(), ProgressView, FErrorInfo.get(),
            [&](int i, std::string& name) {
                IPtr<IYJSBTZZItem> item = Items->GetYJSBTZZItem(i);
                name = scjy::InvestorName(item.get());
                return DoRollBackGZ(item.get(), nullptr);
            },
            {[&] { return Init(from, to); }, [&] { return CalculateTax(); }, [&] { return SaveObject(); }});
    } catch (const std::exception& e) {
        LogMethodError("TYJSBManager.RollBackGZ", e);
        return -1;
    }
}

int TYJSBManager::DoRollBackGZ(IYJSBTZZItem* Item, IProgressView* ProgressView) {
    KV_TRACE("TYJSBManager.DoRollBackGZ");
    FErrorInfo->Clear();
    if (!Item) return -1;
    return scjy::CorrectInvestor(kPrepaymentCorrection, TCorrectionStep::Restore, scjy::KeyOf(*Item), ProgressView,
                                 FErrorInfo.get(),
                                 [&](const std::string& table) { return RestoreDataByTableName(table, Item); });
}

int TYJSBManager::RestoreDataByTableName(const std::string& TableName, IYJSBTZZItem* Item) {
    if (!Item) return -1;
    return scjy::CopyCorrectionTable(kPrepaymentCorrection, TableName, TCorrectionStep::Restore, scjy::KeyOf(*Item),
                                     FErrorInfo.get());
}

}  // namespace kv
