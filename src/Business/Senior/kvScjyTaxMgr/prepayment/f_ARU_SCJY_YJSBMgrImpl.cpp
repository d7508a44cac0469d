#include "f_ARU_SCJY_YJSBMgrImpl.h"

#include <unordered_map>

#include "f_ARU_SCJY_FormExport.h"
#include "f_ARU_SCJY_InvestorStore.h"

#include "f_SysUtils.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv::scjy {
namespace {

constexpr int kPrepayment = 1;     // BBLB of the prepayment return
constexpr int kDonationKind = 4;   // its donation schedule

const scjy::TReturnKind kPrepaymentReturn = {kPrepayment, kDonationKind, "ARU_SCJY_YJSB_TZZXX", true};

std::string AgentPeriod(const char* alias, const std::string& skssqq, const std::string& skssqz) {
    return FormatSQL(std::string(alias) + "KJYWRID=%d AND " + alias + "SKSSQQ=%q AND " + alias + "SKSSQZ=%q",
                     {scjy::CurrentAgentId(), skssqq, skssqz});
}

// The investor's row into the empty columns c, the agent's key first.
void InvestorColumns(IYJSBTZZItem& item, int32_t agent, scjy::TColumns& c) {
#define KV_SCJY_TZZ_COUNT(T, N) +1
    c.Reserve(2 KV_SCJY_YJSBTZZ_PROPERTIES(KV_SCJY_TZZ_COUNT));
#undef KV_SCJY_TZZ_COUNT
    c.Int("KJYWRID", agent);
#define KV_SCJY_TZZ_COLUMN(T, N) scjy::AddColumn(c, #N, item.Get##N());
    KV_SCJY_YJSBTZZ_PROPERTIES(KV_SCJY_TZZ_COLUMN)
#undef KV_SCJY_TZZ_COLUMN
    c.Money("ZYKCDGRJZZC", item.GetZYKCDGRJZZC());
}

}  // namespace

std::string InvestorName(IYJSBTZZItem* Item) {
    IPtr<IHDXXTZZItem> assessed = Item ? Item->GetHDXXTZZItem() : nullptr;
    return assessed ? assessed->GetXM() : std::string();
}

int MonthOfText(const std::string& date) { return date.size() < 7 ? 0 : StrToIntDef(date.substr(5, 2), 0); }

KV_PUBLISH(TYJSBManager) {}

TYJSBManager::TYJSBManager()
    : FErrorInfo(NewModuleErrorInfo()),
      FQYItem(NewYJSBQYItem()),
      FTZZItems(NewYJSBTZZItems()),
      FSLXXManager(New<TSLXXManager>()),
      FYJXXManager(New<TYJXXManager>()) {}

bool TYJSBManager::CopyError(IErrorInfo* source) { return scjy::CopyError(FErrorInfo.get(), source); }

// ---- loading ------------------------------------------------------------------------------

int TYJSBManager::Init(const std::string& SKSSQQ, const std::string& SKSSQZ) {
    KV_TRACE("TYJSBManager.Init");
    try {
        FErrorInfo->Clear();
        if (SKSSQQ.empty() || SKSSQZ.empty()) return -1;
        if (!LoadYJSBQYItem(SKSSQQ, SKSSQZ, FQYItem.get())) return -1;
        return LoadYJSBTZZItems(SKSSQQ, SKSSQZ) ? 0 : -1;
    } catch (const std::exception& e) {
        LogMethodError("TYJSBManager.Init", e);
        return -1;
    }
}

bool TYJSBManager::LoadYJSBQYItem(const std::string& SKSSQQ, const std::string& SKSSQZ, IYJSBQYItem* Item) {
    IPtr<IYJSBQYItem> record = Item ? IPtr<IYJSBQYItem>(Item) : NewYJSBQYItem();
    return GetYJSBQYItemFromDB("SELECT * FROM ARU_SCJY_YJSB_QYXX WHERE " + AgentPeriod("", SKSSQQ, SKSSQZ),
                               record.get());
}

bool TYJSBManager::GetYJSBQYItemFromDB(const std::string& sql, IYJSBQYItem* Item) {
    IPtr<IDBQuery> query;
    if (!scjy::OpenQuery(GetGlobalDBMechanism().get(), sql, query)) {
        FErrorInfo->SetError(1, "查询预缴申报企业信息失败。");
        return false;
    }
    if (!query->Eof()) scjy::SetFromRow(query.get(), Item);
    return true;
}

bool TYJSBManager::GetYJSBTZZItemsFromDB(const std::string& sql, IYJSBTZZItems* Items) {
    IPtr<IDBQuery> query;
    if (!scjy::OpenQuery(GetGlobalDBMechanism().get(), sql, query)) {
        FErrorInfo->SetError(1, "查询预缴申报投资者信息失败。");
        return false;
    }
    Items->Clear();
    for (; !query->Eof(); query->Next()) {
        IPtr<IYJSBTZZItem> item = NewYJSBTZZItem();
        scjy::SetFromRow(query.get(), item.get());
        item->SetUPDATESTATUS(0);
        Items->Add(item.get());
    }
    return true;
}

bool TYJSBManager::LoadYJSBTZZItems(const std::string& SKSSQQ, const std::string& SKSSQZ) {
    const std::string sql =
        "SELECT A.*, IFNULL(B.SBLX, 0) AS SBLX, IFNULL(B.SBZT, 1) AS SBZT FROM ARU_SCJY_YJSB_TZZXX A "
        "LEFT JOIN ARU_SCJY_SBZB B ON B.KJYWRID=A.KJYWRID AND B.NSRID=A.NSRID AND B.SKSSQQ=A.SKSSQQ AND "
        "B.SKSSQZ=A.SKSSQZ AND B.BBLB=1 WHERE " +
        AgentPeriod("A.", SKSSQQ, SKSSQZ);
    if (!GetYJSBTZZItemsFromDB(sql, FTZZItems.get())) return false;
    return LoadSchedules(SKSSQQ, SKSSQZ);
}

bool TYJSBManager::LoadSchedules(const std::string& SKSSQQ, const std::string& SKSSQZ) {
    return scjy::LoadSchedules<IYJSBTZZItem, TYJSBTZZItem>(kPrepaymentReturn, SKSSQQ, SKSSQZ, *FTZZItems, FErrorInfo.get());
}

bool TYJSBManager::GetLastFilledYJSBTZZItems(IYJSBTZZItems* Items) {
    KV_TRACE("TYJSBManager.GetLastFilledYJSBTZZItems");
    try {
        if (!Items) return false;
        const int32_t agent = scjy::CurrentAgentId();
        return GetYJSBTZZItemsFromDB(
            Format("SELECT * FROM ARU_SCJY_YJSB_TZZXX WHERE KJYWRID=%d AND SKSSQZ=(SELECT MAX(SKSSQZ) FROM "
                   "ARU_SCJY_YJSB_TZZXX WHERE KJYWRID=%d)",
                   {agent, agent}),
            Items);
    } catch (const std::exception& e) {
        LogMethodError("TYJSBManager.GetLastFilledYJSBTZZItems", e);
        return false;
    }
}

bool TYJSBManager::InitDeclareInfo(IYJSBTZZItems* Items) {
    KV_TRACE("TYJSBManager.InitDeclareInfo");
    try {
        std::unordered_map<std::string, IPtr<ISCJYDeclareInfo>> byNsrid;
        if (!scjy::LoadDeclarations(kPrepayment, FQYItem->GetSKSSQQ(), FQYItem->GetSKSSQZ(), byNsrid,
                                    FErrorInfo.get()))
            return false;
        for (int i = 0; Items && i < Items->GetCount(); ++i) {
            IPtr<IYJSBTZZItem> item = Items->GetYJSBTZZItem(i);
            const auto found = byNsrid.find(item->GetNSRID());
            if (found == byNsrid.end()) {
                item->SetDeclareInfo(nullptr);
                continue;
            }
            item->SetSBZT(found->second->GetSBZT());
            item->SetSBLX(found->second->GetSBLX());
            item->SetDeclareInfo(found->second.get());
        }
        return true;
    } catch (const std::exception& e) {
        LogMethodError("TYJSBManager.InitDeclareInfo", e);
        FErrorInfo->SetError(1000001, std::string("[TYJSBManager.InitDeclareInfo]") + e.what());
        return false;
    }
}

// ---- saving -------------------------------------------------------------------------------

int TYJSBManager::SaveObject() {
    KV_TRACE("TYJSBManager.SaveObject");
    FErrorInfo->Clear();
    return DoSaveYJSBData(FTZZItems.get()) ? 0 : -1;
}

int TYJSBManager::SaveYJSBData(IYJSBTZZItems* Items) {
    KV_TRACE("TYJSBManager.SaveYJSBData");
    return DoSaveYJSBData(Items) ? 0 : -1;
}

bool TYJSBManager::DoSaveYJSBData(IYJSBTZZItems* Items) {
    try {
        if (!Items || Items->GetCount() == 0) return false;
        const auto investors = scjy::StoredInvestors<IYJSBTZZItem, TYJSBTZZItem>(*Items);
        // The new declaration records join their investors only once the
        // whole save has committed: a failed save leaves the held records
        // as they were.
        std::vector<scjy::TMadeDeclaration> made;
        scjy::TTransaction transaction(GetGlobalDBMechanism().get());
        if (!transaction.Started()) throw Exception("不能开始数据库事务。");
        // The agent asked once, with the first row.
        auto insert = [Items, agent = int32_t(0)](int index, scjy::TColumns& c) mutable {
            if (agent == 0) agent = scjy::CurrentAgentId();
            InvestorColumns(*Items->GetYJSBTZZItem(index), agent, c);
        };
        if (!SaveYJSBQYItem() || !scjy::SaveInvestors(kPrepaymentReturn, investors, insert, FErrorInfo.get()) ||
            !scjy::SaveDeclarations(kPrepaymentReturn, FQYItem->GetSKSSQQ(), FQYItem->GetSKSSQZ(), investors, made,
                                    FErrorInfo.get()))
            return false;
        if (!transaction.Commit()) throw Exception("提交数据库事务失败。");
        for (const scjy::TMadeDeclaration& m : made) Items->GetYJSBTZZItem(m.Index)->SetDeclareInfo(m.Info.get());
        return true;
    } catch (const std::exception& e) {
        LogMethodError("TYJSBManager.DoSaveYJSBData", e);
        FErrorInfo->SetError(1000001, std::string("[TYJSBManager.DoSaveYJSBData]") + e.what());
        return false;
    }
}

bool TYJSBManager::SaveYJSBQYItem() {
    KV_TRACE("TYJSBManager.SaveYJSBQYItem");
    try {
        scjy::TColumns c;
        c.Int("KJYWRID", scjy::CurrentAgentId());
#define KV_SCJY_QY_COLUMN(T, N) scjy::AddColumn(c, #N, FQYItem->Get##N());
        KV_SCJY_YJSBQY_PROPERTIES(KV_SCJY_QY_COLUMN)
#undef KV_SCJY_QY_COLUMN
        const std::string sql = "REPLACE INTO ARU_SCJY_YJSB_QYXX (" + c.names + ") VALUES (" + c.values + ")";
        if (scjy::Execute(GetGlobalDBMechanism().get(), sql)) return true;
        FErrorInfo->SetError(1, "保存预缴申报企业信息失败。");
        return false;
    } catch (const std::exception& e) {
        LogMethodError("TYJSBManager.SaveYJSBQYItem", e);
        return false;
    }
}

int TYJSBManager::DeleteInvalidYJSBTZZItems() {
    KV_TRACE("TYJSBManager.DeleteInvalidYJSBTZZItems");
    if (SaveObject() != 0) return -1;
    for (int i = FTZZItems->GetCount() - 1; i >= 0; --i)
        if (IPtr<IYJSBTZZItem> item = FTZZItems->GetYJSBTZZItem(i); item && item->GetUPDATESTATUS() == 2)
            FTZZItems->Delete(i);
    return 0;
}

void TYJSBManager::ResetTax() {
    KV_TRACE("TYJSBManager.ResetTax");
    for (auto set : {&IYJSBQYItem::SetSRZE, &IYJSBQYItem::SetCBFYZE, &IYJSBQYItem::SetLRZE, &IYJSBQYItem::SetYQNDKS,
                     &IYJSBQYItem::SetBTZDWJYSD})
        (FQYItem.get()->*set)(Currency());
    for (int i = 0; i < FTZZItems->GetCount(); ++i) {
        IPtr<IYJSBTZZItem> item = FTZZItems->GetYJSBTZZItem(i);
        if (!item) continue;
        for (auto set : {&IYJSBTZZItem::SetSNYYNSSDE, &IYJSBTZZItem::SetYNSSDE, &IYJSBTZZItem::SetYNSE,
                         &IYJSBTZZItem::SetSL, &IYJSBTZZItem::SetSSKCS, &IYJSBTZZItem::SetYYJSE,
                         &IYJSBTZZItem::SetSJYJ, &IYJSBTZZItem::SetSJYuJ, &IYJSBTZZItem::SetTZZJCFY,
                         &IYJSBTZZItem::SetJMSE, &IYJSBTZZItem::SetSYJKBX, &IYJSBTZZItem::SetSYYLBX,
                         &IYJSBTZZItem::SetJBYLAOBXF, &IYJSBTZZItem::SetJBYLBXF, &IYJSBTZZItem::SetSYBXF,
                         &IYJSBTZZItem::SetZFGJJ, &IYJSBTZZItem::SetQTKC, &IYJSBTZZItem::SetYBTSE,
                         &IYJSBTZZItem::SetZYKCDGRJZZC})
            (item.get()->*set)(Currency());
        item->SetUPDATESTATUS(3);
    }
}

// ---- operations that come with the export ------------------------------------------------

int TYJSBManager::ExportYJSBData(const std::string& FileName, IYJSBTZZItem* Item, IInterface* /*Holder*/) {
    scjy::TFormSource s;
    s.Form = scjy::TReturnForm::A;
    scjy::TakeInvestor(s, Item);
    if (FQYItem) {
        s.Enterprise = FQYItem.get();
        s.QYSKSSQQ = FQYItem->GetSKSSQQ();
        s.QYSKSSQZ = FQYItem->GetSKSSQZ();
        s.QYLX = FQYItem->GetQYLX();
        s.SBFS = FQYItem->GetSBFS();
    }
    return scjy::ExportReturnForm(s, FileName, FErrorInfo.get(), "TYJSBManager.ExportYJSBData");
}

namespace {
void RegisterYJSB() { RegisterServiceClass(IYJSBManager::IID, TYJSBManager::ClassRef()); }
void UnregisterYJSB() { UnregisterServiceClass(IYJSBManager::IID); }
const TServiceUnit g_yjsbUnit(&RegisterYJSB, &UnregisterYJSB);
}  // namespace

}  // namespace kv::scjy
