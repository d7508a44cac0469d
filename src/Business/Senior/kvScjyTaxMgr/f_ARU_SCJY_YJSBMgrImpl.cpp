#include "f_ARU_SCJY_YJSBMgrImpl.h"

#include <unordered_map>

#include "f_SysUtils.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr int kPrepayment = 1;     // BBLB of the prepayment return
constexpr int kDonationKind = 4;   // its donation schedule
constexpr const char* kNotYet = "该功能暂未提供。";

// One statement's column and value lists, in the order added.
struct TColumns {
    std::string names, values;
    void Add(const char* name, const std::string& sqlValue) {
        if (!names.empty()) names += ", ", values += ", ";
        names += name;
        values += sqlValue;
    }
    void Text(const char* name, const std::string& v) { Add(name, QuotedSQL(v)); }
    void Int(const char* name, int32_t v) { Add(name, IntToStr(v)); }
    void Money(const char* name, Currency v, int decimals = 2) {
        Add(name, Format(decimals == 4 ? "%16.4f" : "%16.2f", {v}));
    }
};

void AddColumn(TColumns& c, const char* name, const std::string& v) { c.Text(name, v); }
void AddColumn(TColumns& c, const char* name, int32_t v) { c.Int(name, v); }
void AddColumn(TColumns& c, const char* name, Currency v) {
    c.Money(name, v, std::string_view(name) == "FPBL" || std::string_view(name) == "YSSDL" ? 4 : 2);
}

std::string AgentPeriod(const char* alias, const std::string& skssqq, const std::string& skssqz) {
    return FormatSQL(std::string(alias) + "KJYWRID=%d AND " + alias + "SKSSQQ=%q AND " + alias + "SKSSQZ=%q",
                     {scjy::CurrentAgentId(), skssqq, skssqz});
}

std::string InvestorKey(IYJSBTZZItem* item) {
    return FormatSQL("KJYWRID=%d AND NSRID=%q AND SKSSQQ=%q AND SKSSQZ=%q",
                     {scjy::CurrentAgentId(), item->GetNSRID(), item->GetSKSSQQ(), item->GetSKSSQZ()});
}

// Investors by NSRID, each the first of its key.
std::unordered_map<std::string, IYJSBTZZItem*> IndexByNSRID(IYJSBTZZItems* items) {
    std::unordered_map<std::string, IYJSBTZZItem*> index;
    index.reserve(items->GetCount());
    for (int i = items->GetCount() - 1; i >= 0; --i)
        if (IPtr<IYJSBTZZItem> item = items->GetYJSBTZZItem(i)) index[item->GetNSRID()] = item.get();
    return index;
}

// Appends each loaded row to the list of its investor.
template <class Rows, class Target>
void Distribute(IItems* loaded, const std::unordered_map<std::string, IYJSBTZZItem*>& index, Target target) {
    for (int i = 0; i < loaded->GetCount(); ++i) {
        IPtr<Rows> row = Supports<Rows>(loaded->GetItem(i));
        if (!row) continue;
        const auto found = index.find(row->GetNSRID());
        if (found == index.end()) continue;
        if (IPtr<IItems> own = target(*found->second)) own->Add(row.get());
    }
}

}  // namespace

namespace scjy {

std::string InvestorName(IYJSBTZZItem* Item) {
    IPtr<IHDXXTZZItem> assessed = Item ? Item->GetHDXXTZZItem() : nullptr;
    return assessed ? assessed->GetXM() : std::string();
}

int MonthOf(const std::string& date) {
    if (date.size() < 7) return 0;
    return StrToIntDef(date.substr(5, 2), 0);
}

int PeriodMonths(IYJSBTZZItem* Item) { return MonthOf(Item->GetSKSSQZ()) - MonthOf(Item->GetSKSSQQ()) + 1; }

}  // namespace scjy

KV_PUBLISH(TYJSBManager) {}

TYJSBManager::TYJSBManager()
    : FErrorInfo(NewModuleErrorInfo()),
      FQYItem(NewYJSBQYItem()),
      FTZZItems(NewYJSBTZZItems()),
      FSLXXManager(New<TSLXXManager>()),
      FYJXXManager(New<TYJXXManager>()) {}

bool TYJSBManager::CopyError(IErrorInfo* source) {
    if (source) FErrorInfo->Assign(source);
    return false;
}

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
    const auto index = IndexByNSRID(FTZZItems.get());
    IPtr<IJMSXManager> reliefs = JMSXManager();
    IPtr<ISYJKBXManager> health = SYJKBXManager();
    IPtr<ISYYLBXManager> pension = SYYLBXManager();
    IPtr<IARU_ScheduleManager> schedules = ARU_ScheduleManager();
    if (!reliefs || !health || !pension || !schedules) throw Exception("取不到减免或扣除附表服务。");

    IPtr<IJMSXItems> reliefRows = reliefs->NewJMSXItems();
    if (reliefs->LoadJMSXItems(SKSSQQ, SKSSQZ, kPrepayment, reliefRows) != 0)
        return CopyError(reliefs->GetLastError().get());
    Distribute<IJMSXItem>(reliefRows.get(), index, [](IYJSBTZZItem& i) { return IPtr<IItems>(i.GetJMSXItems()); });
    IPtr<ISYJKBXItems> healthRows = health->NewSYJKBXItems();
    if (health->LoadSYJKBXItems(SKSSQQ, SKSSQZ, kPrepayment, healthRows) != 0)
        return CopyError(health->GetLastError().get());
    Distribute<ISYJKBXItem>(healthRows.get(), index,
                            [](IYJSBTZZItem& i) { return IPtr<IItems>(i.GetSYJKBXItems()); });
    IPtr<ISYYLBXItems> pensionRows = pension->NewSYYLBXItems();
    if (pension->LoadSYYLBXItems(SKSSQQ, SKSSQZ, kPrepayment, pensionRows) != 0)
        return CopyError(pension->GetLastError().get());
    Distribute<ISYYLBXItem>(pensionRows.get(), index,
                            [](IYJSBTZZItem& i) { return IPtr<IItems>(i.GetSYYLBXItems()); });

    for (int i = 0; i < FTZZItems->GetCount(); ++i) {
        IPtr<IYJSBTZZItem> item = FTZZItems->GetYJSBTZZItem(i);
        IPtr<ISSXDItem> treaty;
        if (reliefs->LoadSSXDItem(item->GetNSRID(), SKSSQQ, SKSSQZ, kPrepayment, treaty) != 0)
            return CopyError(reliefs->GetLastError().get());
        if (IPtr<ISSXDItem> own = item->GetSSXDItem(); own && treaty) own->AssignFrom(treaty.get());
        else if (treaty) item->SetSSXDItem(treaty.get());
    }
    for (int i = 0; i < FTZZItems->GetCount(); ++i) {
        IPtr<IYJSBTZZItem> item = FTZZItems->GetYJSBTZZItem(i);
        IPtr<IARU_ZYKCDJZZCSummaryItem> summary;
        if (schedules->LoadZYKCDJZZCSummaryItem(summary, kDonationKind, item->GetNSRID(), SKSSQQ, SKSSQZ, 0) != 0)
            return CopyError(schedules->GetLastError().get());
        if (IPtr<IARU_ZYKCDJZZCSummaryItem> own = item->GetZYKCDJZZCSummaryItem(); own && summary)
            own->Assign(summary.get());
        else if (summary) item->SetZYKCDJZZCSummaryItem(summary.get());
    }
    return true;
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
        IPtr<ISCJYDecFeedManager> declarations = SCJYDecFeedManager();
        if (!declarations) throw Exception("取不到申报记录服务。");
        IPtr<ISCJYDeclareInfos> infos = declarations->NewDeclareInfos();
        IPtr<ISCJYDeclareQueryCondition> condition = declarations->NewDeclareQueryCondition();
        condition->SetBBLB(kPrepayment);
        condition->SetSKSSQQ(FQYItem->GetSKSSQQ());
        condition->SetSKSSQZ(FQYItem->GetSKSSQZ());
        if (declarations->LoadDeclareInfos(infos, condition.get(), 0) != 0)
            return CopyError(declarations->GetLastError().get());
        std::unordered_map<std::string, IPtr<ISCJYDeclareInfo>> byNsrid;
        for (int i = infos->GetCount() - 1; i >= 0; --i)
            if (IPtr<ISCJYDeclareInfo> info = infos->GetDeclareInfo(i)) byNsrid[info->GetNSRID()] = info;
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
        // The new declaration records join their investors only once the
        // whole save has committed: a failed save leaves the held records
        // as they were.
        std::vector<std::pair<IPtr<IYJSBTZZItem>, IPtr<ISCJYDeclareInfo>>> made;
        scjy::TTransaction transaction(GetGlobalDBMechanism().get());
        if (!transaction.Started()) throw Exception("不能开始数据库事务。");
        if (!SaveYJSBQYItem() || !SaveYJSBTZZItems(Items) || !SaveSCJYDeclareInfos(Items, made)) return false;
        if (!transaction.Commit()) throw Exception("提交数据库事务失败。");
        for (auto& [item, info] : made) item->SetDeclareInfo(info.get());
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
        TColumns c;
        c.Int("KJYWRID", scjy::CurrentAgentId());
#define KV_SCJY_QY_COLUMN(T, N) AddColumn(c, #N, FQYItem->Get##N());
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

bool TYJSBManager::SaveYJSBTZZItems(IYJSBTZZItems* Items) {
    if (!Items || Items->GetCount() == 0) return false;
    scjy::TTransaction transaction(GetGlobalDBMechanism().get());
    if (!transaction.Started()) return false;
    for (int i = 0; i < Items->GetCount(); ++i) {
        IPtr<IYJSBTZZItem> item = Items->GetYJSBTZZItem(i);
        if (!item || item->GetUPDATESTATUS() == 0) continue;
        if (!DoDeleteYJSBTZZItem(item.get())) return false;
        if (item->GetUPDATESTATUS() == 1 && !DoSaveYJSBTZZItem(item.get())) return false;
    }
    return transaction.Commit();
}

bool TYJSBManager::DoDeleteYJSBTZZItem(IYJSBTZZItem* Item) {
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    scjy::TTransaction transaction(db.get());
    if (!transaction.Started()) return false;
    const std::string q = Item->GetSKSSQQ(), z = Item->GetSKSSQZ(), id = Item->GetNSRID();
    if (!scjy::Execute(db.get(), "DELETE FROM ARU_SCJY_YJSB_TZZXX WHERE " + InvestorKey(Item))) {
        FErrorInfo->SetError(1, "删除投资者信息失败。");
        return false;
    }
    IPtr<IJMSXManager> reliefs = JMSXManager();
    if (reliefs->DeleteJMSX(q, z, kPrepayment, id) != 0) return CopyError(reliefs->GetLastError().get());
    IPtr<ISYJKBXManager> health = SYJKBXManager();
    if (health->DeleteSYJKBX(q, z, kPrepayment, id) != 0) return CopyError(health->GetLastError().get());
    IPtr<ISYYLBXManager> pension = SYYLBXManager();
    if (pension->DeleteSYYLBX(q, z, kPrepayment, id) != 0) return CopyError(pension->GetLastError().get());
    if (Item->GetUPDATESTATUS() == 2) {
        if (reliefs->DeleteSSXD(q, z, kPrepayment, id) != 0) return CopyError(reliefs->GetLastError().get());
        // An empty schedule of the investor's period removes its donations;
        // the held record keeps its rows until it leaves the list.
        IPtr<IARU_ScheduleManager> schedules = ARU_ScheduleManager();
        IPtr<IARU_ZYKCDJZZCSummaryItem> empty = schedules->NewZYKCDJZZCSummaryItem();
        if (IPtr<IARU_ZYKCDJZZCSummaryItem> own = Item->GetZYKCDJZZCSummaryItem()) empty->Assign(own.get());
        empty->GetItems()->Clear();
        if (!empty->GetNsrItem()) empty->SetNsrItem(GetTaxNsrManager()->GetNsrItemByNsrid(id).get());
        empty->SetSKSSQQ(q);
        empty->SetSKSSQZ(z);
        if (empty->GetNsrItem() && schedules->SaveZYKCDJZZCSummaryItem(empty.get(), kDonationKind, 1) != 0)
            return CopyError(schedules->GetLastError().get());
    }
    return transaction.Commit();
}

bool TYJSBManager::DoSaveYJSBTZZItem(IYJSBTZZItem* Item) {
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    scjy::TTransaction transaction(db.get());
    if (!transaction.Started()) return false;
    TColumns c;
    c.Int("KJYWRID", scjy::CurrentAgentId());
#define KV_SCJY_TZZ_COLUMN(T, N) AddColumn(c, #N, Item->Get##N());
    KV_SCJY_YJSBTZZ_PROPERTIES(KV_SCJY_TZZ_COLUMN)
#undef KV_SCJY_TZZ_COLUMN
    c.Money("ZYKCDGRJZZC", Item->GetZYKCDGRJZZC());
    if (!scjy::Execute(db.get(), "INSERT INTO ARU_SCJY_YJSB_TZZXX (" + c.names + ") VALUES (" + c.values + ")")) {
        FErrorInfo->SetError(1, "保存投资者信息失败。");
        return false;
    }
    IPtr<IJMSXManager> reliefs = JMSXManager();
    if (reliefs->SaveJMSX(Item->GetJMSXItems().get()) != 0) return CopyError(reliefs->GetLastError().get());
    IPtr<ISYJKBXManager> health = SYJKBXManager();
    if (health->SaveSYJKBX(Item->GetSYJKBXItems().get()) != 0) return CopyError(health->GetLastError().get());
    IPtr<ISYYLBXManager> pension = SYYLBXManager();
    if (pension->SaveSYYLBX(Item->GetSYYLBXItems().get()) != 0) return CopyError(pension->GetLastError().get());
    if (IPtr<ISSXDItem> treaty = Item->GetSSXDItem(); treaty && !Item->GetNSRID().empty())
        if (reliefs->SaveSSXD(treaty.get()) != 0) return CopyError(reliefs->GetLastError().get());
    if (IPtr<IARU_ZYKCDJZZCSummaryItem> summary = Item->GetZYKCDJZZCSummaryItem()) {
        // A record made by hand has a summary without its person yet.
        if (!summary->GetNsrItem()) {
            summary->SetNsrItem(GetTaxNsrManager()->GetNsrItemByNsrid(Item->GetNSRID()).get());
            summary->SetSKSSQQ(Item->GetSKSSQQ());
            summary->SetSKSSQZ(Item->GetSKSSQZ());
        }
        IPtr<IARU_ScheduleManager> schedules = ARU_ScheduleManager();
        if (schedules->SaveZYKCDJZZCSummaryItem(summary.get(), kDonationKind, 1) != 0)
            return CopyError(schedules->GetLastError().get());
    }
    return transaction.Commit();
}

bool TYJSBManager::SaveSCJYDeclareInfos(IYJSBTZZItems* Items,
                                        std::vector<std::pair<IPtr<IYJSBTZZItem>, IPtr<ISCJYDeclareInfo>>>& made) {
    if (!Items || Items->GetCount() == 0) return false;
    IPtr<ISCJYDecFeedManager> declarations = SCJYDecFeedManager();
    if (!declarations) throw Exception("取不到申报记录服务。");
    IPtr<ISCJYDeclareInfos> loaded = declarations->NewDeclareInfos();
    IPtr<ISCJYDeclareQueryCondition> condition = declarations->NewDeclareQueryCondition();
    condition->SetBBLB(kPrepayment);
    condition->SetSKSSQQ(FQYItem->GetSKSSQQ());
    condition->SetSKSSQZ(FQYItem->GetSKSSQZ());
    if (declarations->LoadDeclareInfos(loaded, condition.get(), 0) != 0) {
        if (IPtr<IUIService> ui = GetUIService()) ui->ShowInfo(declarations->GetLastError()->GetErrorMsg());
        return CopyError(declarations->GetLastError().get());
    }
    std::unordered_map<std::string, IPtr<ISCJYDeclareInfo>> byNsrid;
    for (int i = loaded->GetCount() - 1; i >= 0; --i)
        if (IPtr<ISCJYDeclareInfo> info = loaded->GetDeclareInfo(i)) byNsrid[info->GetNSRID()] = info;
    IPtr<ISCJYDeclareInfos> toCreate = declarations->NewDeclareInfos();
    IPtr<ISCJYDeclareInfos> toDelete = declarations->NewDeclareInfos();
    for (int i = 0; i < Items->GetCount(); ++i) {
        IPtr<IYJSBTZZItem> item = Items->GetYJSBTZZItem(i);
        if (!item || item->GetUPDATESTATUS() == 0) continue;
        const auto found = byNsrid.find(item->GetNSRID());
        if (found != byNsrid.end()) {
            if (item->GetUPDATESTATUS() == 2) toDelete->Add(found->second.get());
            continue;
        }
        // An investor leaving the return gets no declaration record.
        if (item->GetUPDATESTATUS() == 2) continue;
        IPtr<ISCJYDeclareInfo> info = declarations->NewDeclareInfo();
        info->SetNSRID(item->GetNSRID());
        info->SetSKSSQQ(item->GetSKSSQQ());
        info->SetSKSSQZ(item->GetSKSSQZ());
        info->SetBBLB(kPrepayment);
        info->SetSBLX(item->GetSBLX());
        info->SetSBZT(1);
        toCreate->Add(info.get());
        made.emplace_back(item, info);
        byNsrid[item->GetNSRID()] = info;
    }
    if (toCreate->GetCount() > 0 && declarations->InsertDeclareInfos(toCreate.get()) != 0) {
        LogError("生成申报记录失败。");
        return CopyError(declarations->GetLastError().get());
    }
    if (toDelete->GetCount() > 0 && declarations->DeleteDeclareInfos(toDelete.get()) != 0) {
        LogError("删除申报记录失败。");
        return CopyError(declarations->GetLastError().get());
    }
    return true;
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

// ---- operations that come with the correction and the queries ----------------------------

int TYJSBManager::ExportYJSBData(const std::string&, IYJSBTZZItems*) { return scjy::Fail(FErrorInfo.get(), kNotYet); }
int TYJSBManager::CheckCanRunGZForTZZItem(IYJSBTZZItem*) { return scjy::Fail(FErrorInfo.get(), kNotYet); }
int TYJSBManager::RunGZ(IYJSBTZZItems*, IProgressView*) { return scjy::Fail(FErrorInfo.get(), kNotYet); }
int TYJSBManager::CheckCanRollBackGZForTZZItem(IYJSBTZZItem*) { return scjy::Fail(FErrorInfo.get(), kNotYet); }
int TYJSBManager::RollBackGZ(IYJSBTZZItems*, IProgressView*) { return scjy::Fail(FErrorInfo.get(), kNotYet); }
int TYJSBManager::QueryYqjnxx(const std::string&, const std::string&, IPtr<IYQJNInfo>&) {
    return scjy::Fail(FErrorInfo.get(), kNotYet);
}
int TYJSBManager::QuerySfscsb(const std::string&, const std::string&, IPtr<IYQJNInfo>&) {
    return scjy::Fail(FErrorInfo.get(), kNotYet);
}
int TYJSBManager::SaveYqjnqygm(const std::string&, const std::string&) { return scjy::Fail(FErrorInfo.get(), kNotYet); }

namespace {
void RegisterYJSB() { RegisterServiceClass(IYJSBManager::IID, TYJSBManager::ClassRef()); }
void UnregisterYJSB() { UnregisterServiceClass(IYJSBManager::IID); }
const TServiceUnit g_yjsbUnit(&RegisterYJSB, &UnregisterYJSB);
}  // namespace

}  // namespace kv
