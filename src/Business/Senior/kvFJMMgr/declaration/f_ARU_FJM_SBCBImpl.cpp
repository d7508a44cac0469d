// The FJM declaration sub-table: one row of totals per agent, income month
// and income item, read and written in ARU_FJM_SBCB.
#include "f_ARU_FJM_MgrIntf.h"
#include "f_SubTableStore.h"

namespace kv {
namespace {

class TARU_FJM_SBCBItem : public TSubTableRow<IARU_FJM_SBCBItem> {
    KV_BUSINESS_CLASS(TARU_FJM_SBCBItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_FJM_SBCBItem)
    Currency GetYINGKJSE() override { return FYINGKJSE; }
    Currency GetYKJSE() override { return FYKJSE; }
    Currency GetYNSE() override { return FYNSE; }
    void SetYINGKJSE(Currency v) override { FYINGKJSE = v; }
    void SetYKJSE(Currency v) override { FYKJSE = v; }
    void SetYNSE(Currency v) override { FYNSE = v; }
    void Assign(IARU_FJM_SBCBItem* source) override {
        if (!source) return;
        AssignColumns(*source);
        FYNSE = source->GetYNSE();
        FYINGKJSE = source->GetYINGKJSE();
        FYKJSE = source->GetYKJSE();
    }

private:
    Currency FYNSE, FYINGKJSE, FYKJSE;
};

KV_PUBLISH(TARU_FJM_SBCBItem) {
    using C = TARU_FJM_SBCBItem;
    PublishColumns(p);
    p.Prop("YNSE", &C::FYNSE);
    p.Prop("YINGKJSE", &C::FYINGKJSE);
    p.Prop("YKJSE", &C::FYKJSE);
}

struct TFJMSubTable : TSubTableTypes<IARU_FJM_SBCBItem, IARU_FJM_SBCBItems, IARU_FJM_SBCBManager, TARU_FJM_SBCBItem> {
    static constexpr const char* kTable = "ARU_FJM_SBCB";
    static const std::vector<TSubTableColumn<Row>>& Own() {
        using C = TSubTableColumn<Row>;
        static const std::vector<C> own = {C::Money("YINGKJSE", &Row::GetYINGKJSE, &Row::SetYINGKJSE),
                                           C::Money("YKJSE", &Row::GetYKJSE, &Row::SetYKJSE),
                                           C::Money("YNSE", &Row::GetYNSE, &Row::SetYNSE)};
        return own;
    }
};

class TARU_FJM_SBCBManager : public TSubTableManager<TFJMSubTable> {
    KV_BUSINESS_CLASS(TARU_FJM_SBCBManager, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_FJM_SBCBManager)
    KV_SERVICE_CLASS(TARU_FJM_SBCBManager)
};

KV_PUBLISH(TARU_FJM_SBCBManager) {}

void RegisterSBCB() { RegisterServiceClass(IARU_FJM_SBCBManager::IID, TARU_FJM_SBCBManager::ClassRef()); }
void UnregisterSBCB() { UnregisterServiceClass(IARU_FJM_SBCBManager::IID); }
const TServiceUnit g_sbcbUnit(&RegisterSBCB, &UnregisterSBCB);

}  // namespace
}  // namespace kv
