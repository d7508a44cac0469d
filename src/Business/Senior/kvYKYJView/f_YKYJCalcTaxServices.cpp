#include "f_YKYJCalcTaxServices.h"

#include "f_ARU_YKYJ_DeclareIntf.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_TaxCalcMgrIntf.h"
#include "f_ARU_YKYJ_TaxCalcPreTaxIntf.h"
#include "f_CodeDictIntf.h"
#include "f_UIIntf.h"
#include "f_ServiceSlot.h"

namespace kv {
namespace {

template <class M>
IPtr<M> Required(IPtr<M> manager, const char* what) {
    if (!manager) throw Exception(std::string("取不到") + what + "。");
    return manager;
}

IPtr<IARU_YKYJ_CategoryManager> Category() { return Required(GetYKYJCategoryManager(), "所得项目管理"); }
IPtr<IYKYJTaxCalcManager> Calc() { return Required(YKYJTaxCalcManager(), "税款计算管理"); }
IPtr<IYKYJPreviousTaxManager> Previous() { return Required(YKYJPreviousTaxManager(), "往期累计数据管理"); }
IPtr<IYKYJDeclareManager> Declarations() { return Required(Category()->GetDeclareManager(), "申报管理"); }
// The host's shared progress view, held for the call it is given to.
IPtr<IProgressView> Progress() {
    IPtr<IUIService> ui = GetUIService();
    return ui ? ui->GetProgressView() : nullptr;
}

IPtr<IARU_YKYJ_TaxItemManager> ManagerOf(TCalcTaxKind kind) {
    IPtr<IARU_YKYJ_CategoryManager> c = Category();
    switch (kind) {
        case TCalcTaxKind::GZXJ: return c->GetTaxItemManagerGZXJ();
        case TCalcTaxKind::QNJ: return c->GetTaxItemManagerQNJ();
        case TCalcTaxKind::NTBC: return c->GetTaxItemManagerNTBC();
        case TCalcTaxKind::NJLQ: return c->GetTaxItemManagerNJLQ();
        case TCalcTaxKind::JCLDHTYCXBC: return c->GetTaxItemManagerJCLDHTYCXBC();
        case TCalcTaxKind::YQFZRSR: return c->GetTaxItemManagerYQFZRSR();
        case TCalcTaxKind::DWDJXZGSF: return c->GetTaxItemManagerDWDJXZGSF();
        case TCalcTaxKind::AccumulateLWBC: return c->GetTaxItemManagerAccumulateLWBC();
        case TCalcTaxKind::LWBC: return c->GetTaxItemManagerLWBC();
        case TCalcTaxKind::GCSD: return c->GetTaxItemManagerGCSD();
        case TCalcTaxKind::TXQSYFSD: return c->GetTaxItemManagerTXQSYFSD();
        case TCalcTaxKind::TQTX: return c->GetTaxItemManagerTQTX();
        case TCalcTaxKind::GQJL: return c->GetTaxItemManagerGQJL();
        case TCalcTaxKind::SSDYXSYYLJ: return c->GetTaxItemManagerSSDYXSYYLJ();
    }
    return nullptr;
}

class TManagerCalcTaxServices : public TCalcTaxServices {
public:
    std::string IncomeMonth() override { return Declarations()->GetSDYF(); }

    TCalcTaxDeclare Declaration() override {
        IPtr<IYKYJDeclareManager> declarations = Declarations();
        IPtr<IARU_DeclareInfo> info = declarations->LoadData(declarations->GetSDYF());
        if (!info) return {};
        return {info->GetSBBZ(), info->GetSBLX(), info->GetSBRS(), info->GetYBTSE(),
                declarations->IsDeclaredNextSDYF(info.get()) == 1};
    }

    TCalcTaxItemTotals ItemTotals(TCalcTaxKind kind) override {
        IPtr<IARU_YKYJ_TaxItemManager> manager = ManagerOf(kind);
        if (!manager) return {};
        TCalcTaxItemTotals totals{true, manager->GetSBRS(), manager->GetSRE(), manager->GetTotalYBTSE()};
        if (IPtr<IARU_YKYJ_TaxItemManagerGQJL> equity = Supports<IARU_YKYJ_TaxItemManagerGQJL>(manager.get()))
            totals.Income = equity->GetBQSRE();
        return totals;
    }

    std::string WageItemName() override {
        IPtr<IARU_YKYJ_TaxItemManager> wages = ManagerOf(TCalcTaxKind::GZXJ);
        return wages ? wages->GetCaption() : std::string();
    }

    bool HasSummaryDeclaredItems() override {
        IPtr<ICodeDictService> dicts = GetCodeDictService();
        IPtr<IHZSBKTXXCodeDict> summary = dicts ? dicts->GetHZSBKTXXCodeDict() : nullptr;
        return summary && !summary->GetCodesText().empty();
    }

    int WagePageSize() override {
        IPtr<IARU_YKYJ_TaxItemManager> wages = ManagerOf(TCalcTaxKind::GZXJ);
        IPtr<IPageInfo> page = wages ? wages->GetPageInfo() : nullptr;
        return page && page->GetPageSize() > 0 ? page->GetPageSize() : 1000;
    }

    bool HasCurrentDataDownloaded() override { return Previous()->HasCurrentDataDownloaded(); }

    int Download(int& entries, std::string& error) override {
        IPtr<IYKYJPreviousTaxManager> previous = Previous();
        IPtr<IYKYJPreviousTaxItems> items;
        const int result = previous->Download("", items, Progress().get());
        entries = items ? items->GetCount() : 0;
        IPtr<IErrorInfo> e = previous->GetLastError();
        error = e ? e->GetErrorMsg() : std::string();
        return result;
    }

    bool OnlineTaxBase() override { return Previous()->GetTaxBaseSource() == TTaxBaseSource::tbsOnline; }

    bool Init() override { return Calc()->Init(Progress().get()); }

    int UnCalcPersons() override {
        IPtr<INsrItems> persons = Calc()->UnCalcClerkList();
        return persons ? persons->GetCount() : -1;
    }

    int CalcTax(IStringList* persons, const std::string& sdxm, const std::string& params) override {
        return Calc()->CalcTax(persons, sdxm, params, Progress().get());
    }

    bool Summarize() override { return Calc()->Summarize(Progress().get()); }

    int LoadData(const std::string& sdxm, IPtr<IYKYJCalcItems>& items, const std::string& params) override {
        IPtr<IYKYJCalcItems> unmatched;
        return Calc()->LoadData(sdxm, items, unmatched, nullptr, params);
    }

    IPtr<IYKYJCalcItems> NewCalcItems() override { return Calc()->NewCalcItems(); }

    bool ExportItems(IYKYJCalcItems* items, const std::string& fileName, const std::string& params) override {
        return Calc()->ExportItems(items, fileName, Progress().get(), params);
    }

    IPtr<IErrorInfo> CalcError() override { return Calc()->GetLastError(); }
};

using TSlot = TServiceSlot<TCalcTaxServices>;

}  // namespace

TCalcTaxServices& CalcTaxServices() { return LastingSlot<TSlot>().Get<TManagerCalcTaxServices>(); }

void SetCalcTaxServices(std::shared_ptr<TCalcTaxServices> s) { LastingSlot<TSlot>().Set(std::move(s)); }

}  // namespace kv
