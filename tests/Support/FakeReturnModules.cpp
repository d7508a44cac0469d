#include "FakeReturnModules.h"

#include "TestInstallation.h"

#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FLSD_MgrIntf.h"
#include "f_ARU_XSGZR_DeclareIntf.h"

namespace kv::test {
namespace {

TFakeReturnModules* g_modules = nullptr;

class TFakeDeclareInfo : public TARU_DeclareInfo {
public:
    explicit TFakeDeclareInfo(const std::string& reportCode) { SetReportCode(reportCode); }
};

// The manager of one module; finds its state at every call, so a manager
// the factory still caches after the test does no harm.
template <TFakeReturnModule TFakeReturnModules::*Module>
class TFakeDeclareManager : public TBusinessObject, public virtual IARU_XSGZR_DeclareManager {
    KV_BUSINESS_CLASS(TFakeDeclareManager, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_XSGZR_DeclareManager, IARU_DeclareManager)
    KV_SERVICE_CLASS(TFakeDeclareManager)

    int Init() override { return 0; }
    std::string GetSDYF() override { return {}; }
    IPtr<IErrorInfo> GetLastError() override { return error_; }
    IPtr<IARU_DeclareInfo> GetDeclareInfo() override { return nullptr; }
    void SetSDYF(const std::string&) override {}
    IPtr<IARU_DeclareInfo> NewDeclareInfo() override {
        return IPtr<IARU_DeclareInfo>(New<TFakeDeclareInfo>(State() ? State()->ReportCode : ""));
    }
    IPtr<IARU_DeclareInfos> NewDeclareInfos() override { return New<TARU_DeclareInfos>(); }
    int SaveDeclareInfo(IARU_DeclareInfo* info) override {
        TFakeReturnModule* m = State();
        if (!m || m->FailSave) return Fail(2);
        m->Saved.push_back(info->GetWYSBH());
        return 0;
    }
    IPtr<IARU_DeclareInfo> LoadData(const std::string&) override { return nullptr; }
    int LoadData(IPtr<IItems>& list) override {
        TFakeReturnModule* m = State();
        if (!m || m->FailLoad) return Fail(1);
        if (!list) list = New<TARU_DeclareInfos>();
        list->Clear();
        for (const IPtr<IARU_DeclareInfo>& r : m->Records) list->Add(r.get());
        return 0;
    }
    int Declare(IARU_DeclareInfo*, IProgressView*) override { return Fail(4); }
    int FeedBack(IARU_DeclareInfo* info, IProgressView*) override {
        TFakeReturnModule* m = State();
        if (!m || m->FailFeedBack) return Fail(3);
        m->FedBack.push_back(info->GetWYSBH());
        return 0;
    }
    int GetTaxPaymentResult(IARU_DeclareInfo* info, IProgressView*) override {
        TFakeReturnModule* m = State();
        if (!m || m->FailPaymentResult) return Fail(9);
        m->PaymentResults.push_back(info->GetWYSBH());
        return 0;
    }
    // Amendment and invalidation are not what the stand-ins serve.
    int StartAmend(IARU_DeclareInfo*, IProgressView*) override { return Fail(6); }
    int RevokeAmend(IARU_DeclareInfo*, IProgressView*) override { return Fail(7); }
    int InvalidDeclare(IARU_DeclareInfo*, IProgressView*) override { return Fail(8); }
    bool IsDeclared() override { return false; }
    void ReSet() override {}
    bool GenerateQueryFile(IARU_DeclareInfo*, std::string&, int) override { return false; }
    int LoadAllNsridListBySDYF(const std::string&, IPtr<IStringList>&) override { return Fail(5); }
    int IsDeclaredNextSDYF(IARU_DeclareInfo*) override { return 0; }
    void GetNormalDeclareByAmend(IARU_DeclareInfo*, IPtr<IARU_DeclareInfo>&) override {}

private:
    static TFakeReturnModule* State() { return g_modules ? &(g_modules->*Module) : nullptr; }
    int Fail(int call) {
        error_->SetError(2000 + call, State() ? State()->FailText : "模拟的申报模块已卸载。");
        return -1;
    }
    IPtr<IErrorInfo> error_ = New<TErrorInfo>();
};

template <TFakeReturnModule TFakeReturnModules::*Module>
const TPropTable& TFakeDeclareManager<Module>::ClassProps() {
    static const TPropTable table =
        TPropBuilder<TFakeDeclareManager>::Build("TFakeDeclareManager", TBusinessObject::ClassProps());
    return table;
}
template <TFakeReturnModule TFakeReturnModules::*Module>
void TFakeDeclareManager<Module>::PublishProps(TPropBuilder<TFakeDeclareManager>&) {}

using TFakeFLSDManager = TFakeDeclareManager<&TFakeReturnModules::FLSD>;
using TFakeFJMManager = TFakeDeclareManager<&TFakeReturnModules::FJM>;
using TFakeXSGZRManager = TFakeDeclareManager<&TFakeReturnModules::XSGZR>;

// A facade that hands out one manager of its module.
template <class Facade, class Manager>
class TFakeFacade : public TBusinessObject, public virtual Facade {
    KV_BUSINESS_CLASS(TFakeFacade, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, Facade)
    KV_SERVICE_CLASS(TFakeFacade)
    int ReSet() override { return 0; }
    IPtr<IARU_DeclareManager> GetDeclareManager() override { return manager_; }

private:
    IPtr<IARU_DeclareManager> manager_ = IPtr<IARU_DeclareManager>(New<Manager>());
};

template <class Facade, class Manager>
const TPropTable& TFakeFacade<Facade, Manager>::ClassProps() {
    static const TPropTable table = TPropBuilder<TFakeFacade>::Build("TFakeFacade", TBusinessObject::ClassProps());
    return table;
}
template <class Facade, class Manager>
void TFakeFacade<Facade, Manager>::PublishProps(TPropBuilder<TFakeFacade>&) {}

using TFakeFLSDFacade = TFakeFacade<IARU_FLSD_CategoryManager, TFakeFLSDManager>;
using TFakeFJMFacade = TFakeFacade<IARU_FJM_CategoryManager, TFakeFJMManager>;

struct TRegistration {
    const char* ReportCode;
    TGUID IID;
    TClass (*Class)();
};
const TRegistration kRegistrations[] = {
    {kReportCodeFLSD, IARU_FLSD_CategoryManager::IID, &TFakeFLSDFacade::ClassRef},
    {kReportCodeFJM, IARU_FJM_CategoryManager::IID, &TFakeFJMFacade::ClassRef},
    {kReportCodeXSGZR, IARU_XSGZR_DeclareManager::IID, &TFakeXSGZRManager::ClassRef},
};

}  // namespace

IPtr<IARU_DeclareInfo> TFakeReturnModule::Add(const std::string& wysbh, const std::string& sdyf, int sbbz,
                                              int sbfkbz, int kkfkbz) {
    IPtr<IARU_DeclareInfo> r(New<TFakeDeclareInfo>(ReportCode));
    r->SetWYSBH(wysbh);
    r->SetSDYF(sdyf);
    r->SetSBBZ(sbbz);
    r->SetSBFKBZ(sbfkbz);
    r->SetKKFKBZ(kkfkbz);
    Records.push_back(r);
    return r;
}

TFakeReturnModules::TFakeReturnModules(std::initializer_list<const char*> installed) {
    StartLinkedModules();  // the class list the stand-ins join
    g_modules = this;
    for (const char* code : installed) installed_.push_back(code);
    for (const TRegistration& r : kRegistrations)
        for (const std::string& code : installed_)
            if (code == r.ReportCode) RegisterServiceClass(r.IID, r.Class());
}

TFakeReturnModules::~TFakeReturnModules() {
    for (const TRegistration& r : kRegistrations)
        for (const std::string& code : installed_)
            if (code == r.ReportCode) UnregisterServiceClass(r.IID);
    g_modules = nullptr;
}

}  // namespace kv::test
