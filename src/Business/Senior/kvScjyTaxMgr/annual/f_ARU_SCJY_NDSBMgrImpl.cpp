#include "f_ARU_SCJY_NDSBMgrImpl.h"

#include <unordered_map>

#include "f_ARU_SCJY_FormExport.h"
#include "f_ARU_SCJY_InvestorStore.h"
#include "f_ARU_SCJY_YJSBMgrIntf.h"
#include "f_SysUtils.h"
#include "f_VarConstIntf.h"

namespace kv::scjy {
namespace {

constexpr int kAnnual = 2;         // BBLB of the annual return
constexpr int kPartnership = 3;    // QYLX
constexpr const char* kNoInvestors = "参数异常，投资者信息不能为空。";

const scjy::TReturnKind kAnnualReturn = {kAnnual, 6, "ARU_SCJY_NDSB_TZZXX", false};

std::string AgentPeriod(const char* alias, const std::string& skssqq, const std::string& skssqz) {
    return FormatSQL(std::string(alias) + "KJYWRID=%d AND " + alias + "SKSSQQ=%q AND " + alias + "SKSSQZ=%q",
                     {scjy::CurrentAgentId(), skssqq, skssqz});
}

// The investor's row into the empty columns c, the agent's key first.
void InvestorColumns(INDSBTZZItem& item, int32_t agent, scjy::TColumns& c) {
#define KV_SCJY_NDSB_TZZ_COUNT(T, N) +1
    c.Reserve(1 KV_SCJY_NDSBTZZ_PROPERTIES(KV_SCJY_NDSB_TZZ_COUNT));
#undef KV_SCJY_NDSB_TZZ_COUNT
    c.Int("KJYWRID", agent);
#define KV_SCJY_NDSB_TZZ_COLUMN(T, N) scjy::AddColumn(c, #N, item.Get##N());
    KV_SCJY_NDSBTZZ_PROPERTIES(KV_SCJY_NDSB_TZZ_COLUMN)
#undef KV_SCJY_NDSB_TZZ_COLUMN
}

}  // namespace

std::string InvestorName(INDSBTZZItem* Item) {
    IPtr<IHDXXTZZItem> assessed = Item ? Item->GetHDXXTZZItem() : nullptr;
    return assessed ? assessed->GetXM() : std::string();
}

KV_PUBLISH(TNDSBManager) {}

TNDSBManager::TNDSBManager()
    : FErrorInfo(NewModuleErrorInfo()),
      FNDSBQYItem(NewNDSBQYItem()),
      FNDSBTZZItems(NewNDSBTZZItems()),
      FSLXXManager(New<TSLXXManager>()),
      FYJXXManager(New<TYJXXManager>()) {}

bool TNDSBManager::CopyError(IErrorInfo* source) { return scjy::CopyError(FErrorInfo.get(), source); }

// ---- opening a period ---------------------------------------------------------------------

int TNDSBManager::Init(const std::string& SKSSQQ, const std::string& SKSSQZ) {
    KV_TRACE("TNDSBManager.Init");
    try {
        FErrorInfo->Clear();
        if (LoadNDSBData(SKSSQQ, SKSSQZ) != 0) return -1;
        if (FNDSBTZZItems->GetCount() > 0) return MatchWithHDXX(SKSSQQ, SKSSQZ);
        if (InitByHDXX(SKSSQQ, SKSSQZ) != 0) return -1;
        return SaveNDSBData();
    } catch (const std::exception& e) {
        LogMethodError("TNDSBManager.Init", e);
        return -1;
    }
}

int TNDSBManager::LoadNDSBData(const std::string& SKSSQQ, const std::string& SKSSQZ) {
    KV_TRACE("TNDSBManager.LoadNDSBData");
    try {
        FErrorInfo->Clear();
        if (SKSSQQ.empty() || SKSSQZ.empty()) return -1;
        return LoadNDSBQYItem(SKSSQQ, SKSSQZ, FNDSBQYItem.get()) && LoadNDSBTZZItems(SKSSQQ, SKSSQZ) ? 0 : -1;
    } catch (const std::exception& e) {
        LogMethodError("TNDSBManager.LoadNDSBData", e);
        return -1;
    }
}

bool TNDSBManager::LoadNDSBQYItem(const std::string& SKSSQQ, const std::string& SKSSQZ, INDSBQYItem* Item) {
    IPtr<INDSBQYItem> record = Item ? IPtr<INDSBQYItem>(Item) : NewNDSBQYItem();
    return GetNDSBQYItemFromDB("SELECT * FROM ARU_SCJY_NDSB_QYXX WHERE " + AgentPeriod("", SKSSQQ, SKSSQZ),
                               record.get());
}

bool TNDSBManager::GetNDSBQYItemFromDB(const std::string& sql, INDSBQYItem* Item) {
    IPtr<IDBQuery> query;
    if (!scjy::OpenQuery(GetGlobalDBMechanism().get(), sql, query)) {
        FErrorInfo->SetError(1, "查询年度汇缴申报企业信息失败。");
        LogError("[TNDSBManager.GetNDSBQYItemFromDB]查询年度汇缴申报企业信息失败。" + sql);
        return false;
    }
    if (!query->Eof()) scjy::SetFromRow(query.get(), Item);
    return true;
}

bool TNDSBManager::LoadNDSBTZZItems(const std::string& SKSSQQ, const std::string& SKSSQZ) {
    const std::string sql =
        "SELECT A.*, IFNULL(B.SBLX, 0) AS SBLX, IFNULL(B.SBZT, 1) AS SBZT FROM ARU_SCJY_NDSB_TZZXX A "
        "LEFT JOIN ARU_SCJY_SBZB B ON B.KJYWRID=A.KJYWRID AND B.NSRID=A.NSRID AND B.SKSSQQ=A.SKSSQQ AND "
        "B.SKSSQZ=A.SKSSQZ AND B.BBLB=2 WHERE " +
        AgentPeriod("A.", SKSSQQ, SKSSQZ);
    IPtr<IDBQuery> query;
    if (!scjy::OpenQuery(GetGlobalDBMechanism().get(), sql, query)) {
        FErrorInfo->SetError(1, "查询年度汇缴申报投资者信息失败。");
        LogError("[TNDSBManager.LoadNDSBTZZItems]查询年度汇缴申报投资者信息失败。" + sql);
        return false;
    }
    FNDSBTZZItems->Clear();
    for (; !query->Eof(); query->Next()) {
        IPtr<INDSBTZZItem> item = NewNDSBTZZItem();
        scjy::SetFromRow(query.get(), item.get());
        item->SetUPDATESTATUS(0);
        FNDSBTZZItems->Add(item.get());
    }
    return scjy::LoadSchedules<INDSBTZZItem, TNDSBTZZItem>(kAnnualReturn, SKSSQQ, SKSSQZ, *FNDSBTZZItems, FErrorInfo.get());
}

int TNDSBManager::InitByHDXX(const std::string& SKSSQQ, const std::string& SKSSQZ) {
    KV_TRACE("TNDSBManager.InitByHDXX");
    try {
        FErrorInfo->Clear();
        if (SKSSQQ.empty() || SKSSQZ.empty()) return -1;
        scjy::TAssessment assessment(SKSSQQ, SKSSQZ);
        IPtr<IHDXXQYItem> enterprise = assessment.Enterprise();
        if (!enterprise) return CopyError(assessment.Error().get()), -1;
        FNDSBQYItem->Clear();
        FNDSBQYItem->SetSKSSQQ(SKSSQQ);
        FNDSBQYItem->SetSKSSQZ(SKSSQZ);
        FNDSBQYItem->SetQYLX(enterprise->GetQYLX());

        IPtr<IHDXXTZZItems> investors = assessment.Investors();
        if (!investors) return CopyError(assessment.Error().get()), -1;
        FNDSBTZZItems->Clear();
        for (int i = 0; i < investors->GetCount(); ++i) {
            IPtr<INDSBTZZItem> item = NewNDSBTZZItem();
            if (InitNDSBTZZItem(item, SKSSQQ, SKSSQZ, investors->GetHDXXTZZItem(i).get()) == 0)
                FNDSBTZZItems->Add(item.get());
        }
        if (FNDSBQYItem->GetQYLX() == kPartnership) {
            // A partnership keeps the shares of its latest prepayment period.
            IPtr<IYJSBManager> prepayment = YJSBManager();
            IPtr<IYJSBTZZItems> latest = prepayment ? prepayment->NewYJSBTZZItems() : nullptr;
            if (!latest || !prepayment->GetLastFilledYJSBTZZItems(latest.get())) return FErrorInfo->Clear(), -1;
            scjy::TakeShares<INDSBTZZItem>(*latest, *FNDSBTZZItems);
        }
        if (!InitDeclareInfo(FNDSBTZZItems.get())) return -1;
        return CalculateEach(FNDSBTZZItems.get(), false, true);
    } catch (const std::exception& e) {
        LogMethodError("TNDSBManager.InitByHDXX", e);
        return -1;
    }
}

bool TNDSBManager::InitDeclareInfo(INDSBTZZItems* Items) {
    KV_TRACE("TNDSBManager.InitDeclareInfo");
    try {
        std::unordered_map<std::string, IPtr<ISCJYDeclareInfo>> byNsrid;
        if (!scjy::LoadDeclarations(kAnnual, FNDSBQYItem->GetSKSSQQ(), FNDSBQYItem->GetSKSSQZ(), byNsrid,
                                    FErrorInfo.get()))
            return false;
        for (int i = 0; Items && i < Items->GetCount(); ++i) {
            IPtr<INDSBTZZItem> item = Items->GetNDSBTZZItem(i);
            if (!item) continue;
            const auto found = byNsrid.find(item->GetNSRID());
            if (found == byNsrid.end()) {
                item->SetSCJYDeclareInfo(nullptr);
                continue;
            }
            item->SetSBZT(found->second->GetSBZT());
            item->SetSBLX(found->second->GetSBLX());
            item->SetSCJYDeclareInfo(found->second.get());
        }
        return true;
    } catch (const std::exception& e) {
        LogMethodError("TNDSBManager.InitDeclareInfo", e);
        FErrorInfo->SetError(1000001, std::string("[TNDSBManager.InitDeclareInfo]") + e.what());
        return false;
    }
}

// ---- saving -------------------------------------------------------------------------------

int TNDSBManager::SaveNDSBData() {
    KV_TRACE("TNDSBManager.SaveNDSBData");
    FErrorInfo->Clear();
    return DoSaveNDSBData(FNDSBTZZItems.get()) ? 0 : -1;
}

int TNDSBManager::SaveNDSBData(INDSBTZZItems* Items) {
    KV_TRACE("TNDSBManager.SaveNDSBData");
    return DoSaveNDSBData(Items) ? 0 : -1;
}

bool TNDSBManager::DoSaveNDSBData(INDSBTZZItems* Items) {
    try {
        FErrorInfo->Clear();
        if (!Items || Items->GetCount() == 0) return scjy::Fail(FErrorInfo.get(), kNoInvestors) == 0;
        const auto investors = scjy::StoredInvestors<INDSBTZZItem, TNDSBTZZItem>(*Items);
        // The new declaration records join their investors only once the
        // whole save has committed: a failed save leaves the held records
        // as they were.
        std::vector<scjy::TMadeDeclaration> made;
        scjy::TTransaction transaction(GetGlobalDBMechanism().get());
        if (!transaction.Started()) throw Exception("不能开始数据库事务。");
        // The agent asked once, with the first row.
        auto insert = [Items, agent = int32_t(0)](int index, scjy::TColumns& c) mutable {
            if (agent == 0) agent = scjy::CurrentAgentId();
            InvestorColumns(*Items->GetNDSBTZZItem(index), agent, c);
        };
        if (!SaveNDSBQYItem() || !scjy::SaveInvestors(kAnnualReturn, investors, insert, FErrorInfo.get()) ||
            !scjy::SaveDeclarations(kAnnualReturn, FNDSBQYItem->GetSKSSQQ(), FNDSBQYItem->GetSKSSQZ(), investors,
                                    made, FErrorInfo.get()))
            return false;
        if (!transaction.Commit()) throw Exception("提交数据库事务失败。");
        for (const scjy::TMadeDeclaration& m : made) Items->GetNDSBTZZItem(m.Index)->SetSCJYDeclareInfo(m.Info.get());
        return true;
    } catch (const std::exception& e) {
        LogMethodError("TNDSBManager.DoSaveNDSBData", e);
        FErrorInfo->SetError(1000001, std::string("[TNDSBManager.DoSaveNDSBData]") + e.what());
        return false;
    }
}

bool TNDSBManager::SaveNDSBQYItem() {
    scjy::TColumns c;
    c.Int("KJYWRID", scjy::CurrentAgentId());
#define KV_SCJY_NDSB_QY_COLUMN(T, N) scjy::AddColumn(c, #N, FNDSBQYItem->Get##N());
#define KV_SCJY_NDSB_QY_SUBTOTAL(T, N)
    KV_SCJY_NDSBQY_PROPERTIES(KV_SCJY_NDSB_QY_COLUMN, KV_SCJY_NDSB_QY_SUBTOTAL)
#undef KV_SCJY_NDSB_QY_SUBTOTAL
#undef KV_SCJY_NDSB_QY_COLUMN
    const std::string sql = "REPLACE INTO ARU_SCJY_NDSB_QYXX (" + c.names + ") VALUES (" + c.values + ")";
    if (scjy::Execute(GetGlobalDBMechanism().get(), sql)) return true;
    FErrorInfo->SetError(1, "保存年度汇缴申报企业信息失败。");
    LogError("[TNDSBManager.SaveNDSBQYItem]保存年度汇缴申报企业信息失败。" + sql);
    return false;
}

// ---- operations that come with the export -------------------------------------------------

int TNDSBManager::ExportNDSBData(const std::string& FileName, INDSBTZZItem* Item, IInterface* /*Holder*/) {
    scjy::TFormSource s;
    s.Form = scjy::TReturnForm::B;
    scjy::TakeInvestor(s, Item);
    if (FNDSBQYItem) {
        s.Enterprise = FNDSBQYItem.get();
        s.QYSKSSQQ = FNDSBQYItem->GetSKSSQQ();
        s.QYSKSSQZ = FNDSBQYItem->GetSKSSQZ();
        s.QYLX = FNDSBQYItem->GetQYLX();
    }
    return scjy::ExportReturnForm(s, FileName, FErrorInfo.get(), "TNDSBManager.ExportNDSBData");
}

namespace {
void RegisterNDSB() { RegisterServiceClass(INDSBManager::IID, TNDSBManager::ClassRef()); }
void UnregisterNDSB() { UnregisterServiceClass(INDSBManager::IID); }
const TServiceUnit g_ndsbUnit(&RegisterNDSB, &UnregisterNDSB);
}  // namespace

}  // namespace kv::scjy
