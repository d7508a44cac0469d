// The declaration sub-table: one summary row per agent, income month and
// income item, read and written in ARU_YKYJ_SBCB.
#include "f_ARU_YKYJ_DeclareIntf.h"
#include "f_SubTableStore.h"

namespace kv {
namespace {

class TARU_YKYJ_SBCBItem : public TSubTableRow<IARU_YKYJ_SBCBItem> {
    KV_BUSINESS_CLASS(TARU_YKYJ_SBCBItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_SBCBItem)
    Currency GetKCJJCHJ() override { return FKCJJCHJ; }
    int32_t GetGXBZ() override { return FGXBZ; }
    void SetKCJJCHJ(Currency v) override { FKCJJCHJ = v; }
    void SetGXBZ(int32_t v) override { FGXBZ = v; }
    void Assign(IARU_YKYJ_SBCBItem* source) override {
        if (!source) return;
        AssignColumns(*source);
        FGXBZ = source->GetGXBZ();
    }

private:
    Currency FKCJJCHJ;
    int32_t FGXBZ = 0;
};

KV_PUBLISH(TARU_YKYJ_SBCBItem) {
    using C = TARU_YKYJ_SBCBItem;
    PublishColumns(p);
    p.Prop("KCJJCHJ", &C::FKCJJCHJ);
    p.Prop("GXBZ", &C::FGXBZ);
}

struct TYKYJSubTable
    : TSubTableTypes<IARU_YKYJ_SBCBItem, IARU_YKYJ_SBCBItems, IARU_YKYJ_SBCBManager, TARU_YKYJ_SBCBItem> {
    static constexpr const char* kTable = "ARU_YKYJ_SBCB";
    static constexpr bool kNoRowsNoList = true;
    static const std::vector<TSubTableColumn<Row>>& Own() {
        using C = TSubTableColumn<Row>;
        static const std::vector<C> own = {C::Money("KCJJCHJ", &Row::GetKCJJCHJ, &Row::SetKCJJCHJ),
                                           C::Count("GXBZ", &Row::GetGXBZ, &Row::SetGXBZ)};
        return own;
    }
    static void FillNew(Row& row) { row.SetGXBZ(1); }
};

class TARU_YKYJ_SBCBManager : public TSubTableManager<TYKYJSubTable> {
    KV_BUSINESS_CLASS(TARU_YKYJ_SBCBManager, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_SBCBManager)
    KV_SERVICE_CLASS(TARU_YKYJ_SBCBManager)
};

KV_PUBLISH(TARU_YKYJ_SBCBManager) {}

void RegisterSBCB() { RegisterServiceClass(IARU_YKYJ_SBCBManager::IID, TARU_YKYJ_SBCBManager::ClassRef()); }
void UnregisterSBCB() { UnregisterServiceClass(IARU_YKYJ_SBCBManager::IID); }
const TServiceUnit g_sbcbUnit(&RegisterSBCB, &UnregisterSBCB);

}  // namespace
}  // namespace kv
