// The YKYJ category facade: the managers of the income kinds as lazily made
// singletons, the declaration manager and the tax-deferred pension schedule.
#include "f_ARU_YKYJ_ErrorInfo.h"
#include "f_ARU_YKYJ_MgrImpl.h"
#include "f_ARU_YKYJ_TaxItemEnv.h"
#include "f_ARU_YKYJ_Verify.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

// Stands in for the declaration manager until the declaration side is
// built: the income month of the business calendar, no filed return, and
// the declaration record summed from the month's rows of ARU_YKYJ_SBCB.
class TYKYJDeclareStandIn : public TInterfacedObject, public virtual IARU_DeclareManager {
public:
    KV_INTERFACES(TInterfacedObject, IARU_DeclareManager)
    IPtr<IErrorInfo> GetLastError() override { return FError; }
    std::string GetSDYF() override { return TaxItemEnv().BusinessSDYF(); }
    bool IsDeclared() override { return false; }
    IPtr<IARU_DeclareInfo> GetDeclareInfo() override {
        KV_TRACE("TYKYJDeclareManager.GetDeclareInfo");
        IPtr<TARU_DeclareInfo> info = New<TARU_DeclareInfo>();
        try {
            IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
            const int32_t id = agent ? agent->GetKJYWRID() : 0;
            const std::string sdyf = GetSDYF();
            info->SetKJYWRID(id);
            info->SetSDYF(sdyf);
            info->SetKJYF(TaxItemEnv().BusinessKJYF());
            IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
            if (query->OpenSQL(FormatSQL("SELECT SUM(SBRS), SUM(SBRC), SUM(SRE), SUM(YBTSE) FROM ARU_YKYJ_SBCB WHERE "
                                         "KJYWRID=%d AND SDYF=%q",
                                         {id, sdyf})) &&
                !query->Eof()) {
                IPtr<IDBFields> f = query->GetFields();
                info->SetSBRS(f->GetField(0)->AsInteger());
                info->SetSBRC(f->GetField(1)->AsInteger());
                info->SetSRE(f->GetField(2)->AsCurrency());
                info->SetYBTSE(f->GetField(3)->AsCurrency());
            }
        } catch (const std::exception& e) {
            LogMethodError("TYKYJDeclareManager.GetDeclareInfo", e);
        }
        return info;
    }
    int IsDeclaredNextSDYF(IARU_DeclareInfo*) override { return 0; }
    void ReSet() override {}

private:
    IPtr<IErrorInfo> FError = NewYKYJErrorInfo();
};

class TARU_YKYJ_SYYLBXManager : public TInterfacedObject, public virtual IARU_YKYJ_SYYLBXManager {
public:
    KV_INTERFACES(TInterfacedObject, IARU_YKYJ_SYYLBXManager)
    IPtr<IErrorInfo> GetLastError() override { return FError; }
    Currency GetSyylbxSx(bool fixed, Currency a, Currency b) override {
        const Currency ceiling = 1000;
        try {
            if (fixed) return ceiling;
            return Min(Min(ceiling, MulDivRound2(b, 6, 100)), a);
        } catch (const std::exception& e) {
            LogError(std::string("[TARU_YKYJ_SYYLBXManager.GetSyylbxSx]") + e.what());
            if (FError) FError->SetError(1000001, e.what());
            return ceiling;
        }
    }

private:
    IPtr<IErrorInfo> FError = NewYKYJErrorInfo();
};

template <class T>
struct TLazy {
    IPtr<T> Instance;
    template <class Make>
    IPtr<T> Get(Make make) {
        if (!Instance) Instance = make();
        return Instance;
    }
};

class TARU_YKYJ_CategoryManager : public TBusinessObject, public virtual IARU_YKYJ_CategoryManager {
    KV_BUSINESS_CLASS(TARU_YKYJ_CategoryManager, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_CategoryManager)
    KV_SERVICE_CLASS(TARU_YKYJ_CategoryManager)

    int ReSet() override {
        KV_TRACE("TARU_YKYJ_CategoryManager.ReSet");
        try {
            if (FDeclare.Instance) FDeclare.Instance->ReSet();
            for (IARU_YKYJ_TaxItemManager* m : Managers()) {
                m->ClearQuery();
                m->ClearMemItems();
            }
            return 0;
        } catch (const std::exception& e) {
            LogMethodError("TARU_YKYJ_CategoryManager.ReSet", e);
            return -1;
        }
    }
    IPtr<IARU_DeclareManager> GetDeclareManager() override {
        return FDeclare.Get([] { return IPtr<IARU_DeclareManager>(New<TYKYJDeclareStandIn>()); });
    }
    IPtr<IARU_YKYJ_SYYLBXManager> GetSYYLBXManager() override {
        return FSYYLBX.Get([] { return IPtr<IARU_YKYJ_SYYLBXManager>(New<TARU_YKYJ_SYYLBXManager>()); });
    }

#define KV_FACADE_GETTER(Kind, Class)                                                           \
    IPtr<IARU_YKYJ_TaxItemManager##Kind> GetTaxItemManager##Kind() override {                   \
        return F##Kind.Get([] { return IPtr<IARU_YKYJ_TaxItemManager##Kind>(New<Class>()); });  \
    }
    KV_FACADE_GETTER(GZXJ, TARU_YKYJ_TaxItemManagerGZXJ)
    KV_FACADE_GETTER(LWBC, TARU_YKYJ_TaxItemManagerLWBC)
    KV_FACADE_GETTER(LWBCAccumulate, TARU_YKYJ_TaxItemManagerAccumulateLWBC)
    KV_FACADE_GETTER(GCSD, TARU_YKYJ_TaxItemManagerGCSD)
    KV_FACADE_GETTER(TXQSYFSD, TARU_YKYJ_TaxItemManagerTXQSYFSD)
    KV_FACADE_GETTER(QNJ, TARU_YKYJ_TaxItemManagerQNJ)
    KV_FACADE_GETTER(NJLQ, TARU_YKYJ_TaxItemManagerNJLQ)
    KV_FACADE_GETTER(GQJL, TARU_YKYJ_TaxItemManagerGQJL)
    KV_FACADE_GETTER(JCLDHTYCXBC, TARU_YKYJ_TaxItemManagerJCLDHTYCXBC)
    KV_FACADE_GETTER(TQTX, TARU_YKYJ_TaxItemManagerTQTX)
    KV_FACADE_GETTER(YQFZRSR, TARU_YKYJ_TaxItemManagerYQFZRSR)
    KV_FACADE_GETTER(DWDJXZGSF, TARU_YKYJ_TaxItemManagerDWDJXZGSF)
    KV_FACADE_GETTER(NTBC, TARU_YKYJ_TaxItemManagerNTBC)
    KV_FACADE_GETTER(SSDYXSYYLJ, TARU_YKYJ_TaxItemManagerSSDYXSYYLJ)
#undef KV_FACADE_GETTER

private:
    std::vector<IARU_YKYJ_TaxItemManager*> Managers() {
        std::vector<IARU_YKYJ_TaxItemManager*> all;
        auto add = [&](auto& lazy) {
            if (lazy.Instance) all.push_back(lazy.Instance.get());
        };
        add(FGZXJ), add(FLWBC), add(FLWBCAccumulate), add(FGCSD), add(FTXQSYFSD), add(FQNJ), add(FNJLQ);
        add(FGQJL), add(FJCLDHTYCXBC), add(FTQTX), add(FYQFZRSR), add(FDWDJXZGSF), add(FNTBC), add(FSSDYXSYYLJ);
        return all;
    }

    TLazy<IARU_DeclareManager> FDeclare;
    TLazy<IARU_YKYJ_SYYLBXManager> FSYYLBX;
    TLazy<IARU_YKYJ_TaxItemManagerGZXJ> FGZXJ;
    TLazy<IARU_YKYJ_TaxItemManagerLWBC> FLWBC;
    TLazy<IARU_YKYJ_TaxItemManagerLWBCAccumulate> FLWBCAccumulate;
    TLazy<IARU_YKYJ_TaxItemManagerGCSD> FGCSD;
    TLazy<IARU_YKYJ_TaxItemManagerTXQSYFSD> FTXQSYFSD;
    TLazy<IARU_YKYJ_TaxItemManagerQNJ> FQNJ;
    TLazy<IARU_YKYJ_TaxItemManagerNJLQ> FNJLQ;
    TLazy<IARU_YKYJ_TaxItemManagerGQJL> FGQJL;
    TLazy<IARU_YKYJ_TaxItemManagerJCLDHTYCXBC> FJCLDHTYCXBC;
    TLazy<IARU_YKYJ_TaxItemManagerTQTX> FTQTX;
    TLazy<IARU_YKYJ_TaxItemManagerYQFZRSR> FYQFZRSR;
    TLazy<IARU_YKYJ_TaxItemManagerDWDJXZGSF> FDWDJXZGSF;
    TLazy<IARU_YKYJ_TaxItemManagerNTBC> FNTBC;
    TLazy<IARU_YKYJ_TaxItemManagerSSDYXSYYLJ> FSSDYXSYYLJ;
};

KV_PUBLISH(TARU_YKYJ_CategoryManager) {}

void RegisterFacade() {
    RegisterServiceClass(IARU_YKYJ_CategoryManager::IID, TARU_YKYJ_CategoryManager::ClassRef());
}
void UnregisterFacade() { UnregisterServiceClass(IARU_YKYJ_CategoryManager::IID); }
const TServiceUnit g_facadeUnit(&RegisterFacade, &UnregisterFacade);

}  // namespace
}  // namespace kv
