// The YKYJ category facade: every manager of the module as a singleton made
// on first request, and the reset of the income-kind managers' records when
// the user moves to another return.
#include "f_ARU_YKYJ_CategoryMgrImpl.h"

#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_ARU_YKYJ_ExportImpl.h"
#include "f_ARU_YKYJ_JMXXMgrImpl.h"
#include "f_ARU_YKYJ_MgrImpl.h"
#include "f_ARU_YKYJ_QueryImpl.h"
#include "f_ARU_YKYJ_ScheduleMgrImpl.h"
#include "f_ARU_YKYJ_TaxCalcPreTaxIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

// The cache lives as a service of the factory, so that it goes with the
// factory's services and a new client (or test) starts with new managers.
struct IYKYJManagerCache : virtual IInterface {
    KV_DECLARE_IID("{7F3A9C21-5B4E-4D8A-9E16-C2B0A4D3F871}");
};

class TYKYJManagerCache : public TInterfacedObject, public virtual IYKYJManagerCache {
public:
    KV_INTERFACES(TInterfacedObject, IYKYJManagerCache)
    ~TYKYJManagerCache() override {
        for (int i = int(TFacadeSlot::Count) - 1; i >= 0; --i) Entries[i] = nullptr;
    }
    IPtr<IInterface> Entries[int(TFacadeSlot::Count)];
};

TYKYJManagerCache* g_cache = nullptr;  // announced to the factory

TYKYJManagerCache& Cache() {
    if (g_cache) return *g_cache;
    IPtr<IServiceFactory> factory = GetServiceFactory();
    if (!factory) throw Exception("创建所得项目管理接口失败！");
    IPtr<TYKYJManagerCache> cache = New<TYKYJManagerCache>();
    factory->RegisterService(IYKYJManagerCache::IID, static_cast<IYKYJManagerCache*>(cache.get()));
    g_cache = cache.get();
    void** slot = reinterpret_cast<void**>(&g_cache);
    if (!factory->HasReference(slot)) factory->AddReference(slot);
    return *g_cache;
}

template <class I, class C>
IPtr<I> Cached(TFacadeSlot slot, const char* getter) {
    try {
        IPtr<IInterface>& entry = FacadeEntry(slot);
        if (!entry) entry = IPtr<I>(New<C>());
        return Supports<I>(entry);
    } catch (const std::exception& e) {
        LogError(std::string("[TARU_YKYJ_CategoryManager.") + getter + "]" + e.what());
        return nullptr;
    }
}

// ClearMemItems of a kind manager; raises the failure text.
void Clear(IARU_YKYJ_TaxItemManager* manager, const char* failure) {
    if (!manager || manager->ClearMemItems() != 0) throw Exception(failure);
}

class TARU_YKYJ_CategoryManager : public TBusinessObject, public virtual IARU_YKYJ_CategoryManager {
    KV_BUSINESS_CLASS(TARU_YKYJ_CategoryManager, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_CategoryManager)
    KV_SERVICE_CLASS(TARU_YKYJ_CategoryManager)

#define KV_GETTER(Name, Intf, Class, Slot) \
    IPtr<Intf> Name() override { return Cached<Intf, Class>(TFacadeSlot::Slot, #Name); }
    KV_GETTER(GetTaxItemManagerGZXJ, IARU_YKYJ_TaxItemManagerGZXJ, TARU_YKYJ_TaxItemManagerGZXJ, GZXJ)
    KV_GETTER(GetTaxItemManagerLWBC, IARU_YKYJ_TaxItemManagerLWBC, TARU_YKYJ_TaxItemManagerLWBC, LWBC)
    KV_GETTER(GetTaxItemManagerGCSD, IARU_YKYJ_TaxItemManagerGCSD, TARU_YKYJ_TaxItemManagerGCSD, GCSD)
    KV_GETTER(GetTaxItemManagerTXQSYFSD, IARU_YKYJ_TaxItemManagerTXQSYFSD, TARU_YKYJ_TaxItemManagerTXQSYFSD,
              TXQSYFSD)
    KV_GETTER(GetJMXXManager, IARU_YKYJ_JMXXManager, TARU_YKYJ_JMXXManager, JMXX)
    KV_GETTER(GetSYJKBXManager, IARU_YKYJ_SYJKBXManager, TARU_YKYJ_SYJKBXManager, SYJKBX)
    KV_GETTER(GetSYYLBXManager, IARU_YKYJ_SYYLBXManager, TARU_YKYJ_SYYLBXManager, SYYLBX)
    KV_GETTER(GetZBXZDDKManager, IARU_YKYJ_ZBXZDDKManager, TARU_YKYJ_ZBXZDDKManager, ZBXZDDK)
    KV_GETTER(GetZBXSYJKBXManager, IARU_YKYJ_ZBXSYJKBXManager, TARU_YKYJ_ZBXSYJKBXManager, ZBXSYJKBX)
    KV_GETTER(GetZBXSYYLBXManager, IARU_YKYJ_ZBXSYYLBXManager, TARU_YKYJ_ZBXSYYLBXManager, ZBXSYYLBX)
    KV_GETTER(GetDeclareManager, IYKYJDeclareManager, TYKYJDeclareManager, Declare)
    KV_GETTER(GetQueryManager, IARU_YKYJ_QueryManager, TARU_YKYJ_QueryManager, Query)
    KV_GETTER(GetTaxItemManagerQNJ, IARU_YKYJ_TaxItemManagerQNJ, TARU_YKYJ_TaxItemManagerQNJ, QNJ)
    KV_GETTER(GetTaxItemManagerNJLQ, IARU_YKYJ_TaxItemManagerNJLQ, TARU_YKYJ_TaxItemManagerNJLQ, NJLQ)
    KV_GETTER(GetTaxItemManagerTQTX, IARU_YKYJ_TaxItemManagerTQTX, TARU_YKYJ_TaxItemManagerTQTX, TQTX)
    KV_GETTER(GetTaxItemManagerJCLDHTYCXBC, IARU_YKYJ_TaxItemManagerJCLDHTYCXBC,
              TARU_YKYJ_TaxItemManagerJCLDHTYCXBC, JCLDHTYCXBC)
    KV_GETTER(GetTaxItemManagerGQJL, IARU_YKYJ_TaxItemManagerGQJL, TARU_YKYJ_TaxItemManagerGQJL, GQJL)
    KV_GETTER(GetTaxItemManagerAccumulateLWBC, IARU_YKYJ_TaxItemManagerLWBCAccumulate,
              TARU_YKYJ_TaxItemManagerAccumulateLWBC, AccumulateLWBC)
    KV_GETTER(GetTaxItemManagerHZXM, IARU_YKYJ_TaxItemManagerHZXM, TARU_YKYJ_TaxItemManagerHZXM, HZXM)
    KV_GETTER(GetTaxItemManagerYQFZRSR, IARU_YKYJ_TaxItemManagerYQFZRSR, TARU_YKYJ_TaxItemManagerYQFZRSR, YQFZRSR)
    KV_GETTER(GetTaxItemManagerDWDJXZGSF, IARU_YKYJ_TaxItemManagerDWDJXZGSF, TARU_YKYJ_TaxItemManagerDWDJXZGSF,
              DWDJXZGSF)
    KV_GETTER(GetTaxItemManagerNTBC, IARU_YKYJ_TaxItemManagerNTBC, TARU_YKYJ_TaxItemManagerNTBC, NTBC)
    KV_GETTER(GetExportMgr, IARU_ExportMgr, TYKYJExportMgr, Export)
    KV_GETTER(GetTaxItemManagerSSDYXSYYLJ, IARU_YKYJ_TaxItemManagerSSDYXSYYLJ, TARU_YKYJ_TaxItemManagerSSDYXSYYLJ,
              SSDYXSYYLJ)
#undef KV_GETTER

    int ReSet() override {
        KV_TRACE("TARU_YKYJ_CategoryManager.ReSet");
        try {
            // Stops at the first manager that fails; the later ones keep their records.
            Clear(GetTaxItemManagerGZXJ().get(), "工资薪金清除失败");
            Clear(GetTaxItemManagerQNJ().get(), "全年一次性奖金清除失败");
            Clear(GetTaxItemManagerLWBC().get(), "劳务报酬清除失败");
            Clear(GetTaxItemManagerGCSD().get(), "稿酬所得清除失败");
            Clear(GetTaxItemManagerTXQSYFSD().get(), "特许权使用费所得清除失败");
            Clear(GetTaxItemManagerNJLQ().get(), "年金领取所得清除失败");
            Clear(GetTaxItemManagerJCLDHTYCXBC().get(), "解除劳动合同一次性补偿所得清除失败");
            Clear(GetTaxItemManagerYQFZRSR().get(), "央企负责人收入清除失败");
            Clear(GetTaxItemManagerDWDJXZGSF().get(), "单位低价向职工售房清除失败");
            Clear(GetTaxItemManagerNTBC().get(), "内退一次性补偿清除失败");
            Clear(GetTaxItemManagerSSDYXSYYLJ().get(), "税收递延型商业养老金清除失败");
            if (IPtr<IYKYJDeclareManager> declare = GetDeclareManager()) declare->ReSet();
            // The cached tax-base source follows the new month.
            if (IPtr<IYKYJPreviousTaxManager> previous = YKYJPreviousTaxManager()) previous->ReSet();
            return 0;
        } catch (const std::exception& e) {
            LogError(std::string("[TARU_YKYJ_CategoryManager.ReSet]") + e.what());
            return -1;
        }
    }
};

KV_PUBLISH(TARU_YKYJ_CategoryManager) {}

void RegisterFacade() {
    RegisterServiceClass(IARU_YKYJ_CategoryManager::IID, TARU_YKYJ_CategoryManager::ClassRef());
}
void UnregisterFacade() { UnregisterServiceClass(IARU_YKYJ_CategoryManager::IID); }
const TServiceUnit g_facadeUnit(&RegisterFacade, &UnregisterFacade);

}  // namespace

IPtr<IInterface>& FacadeEntry(TFacadeSlot slot) { return Cache().Entries[int(slot)]; }

IPtr<IYKYJDeclareManager> FacadeDeclareManager() {
    IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
    IPtr<IYKYJDeclareManager> declare = facade ? facade->GetDeclareManager() : nullptr;
    if (!declare) throw Exception("创建申报管理接口失败！");
    return declare;
}

}  // namespace kv
