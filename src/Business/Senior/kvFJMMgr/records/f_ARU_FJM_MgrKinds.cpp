// The thirteen FJM income kinds as data, the managers of the kinds built so
// far with their registration, and the lookup of managers by GUID.
#include <cstring>

#include "f_ARU_FJM_MgrImpl.h"
#include "f_ARU_FJM_WageKinds.h"
#include "f_ARU_FJM_PropertyKinds.h"
#include "f_ARU_FJM_ScheduleIntf.h"

namespace kv {
namespace {

using D = ISDXMCodeDict;
constexpr const char* kLabour = "ARU_FJM_LDSDB";
constexpr const char* kLabourBG = "ARU_FJM_LDSDBBG";
constexpr const char* kOther = "ARU_FJM_FLDSDB";
constexpr const char* kOtherBG = "ARU_FJM_FLDSDBBG";

using K = TIncomeColumnKind;

// The pension's row: the labour table's columns, GZNX always 0.
const TIncomeStatementDef* PensionStatements() {
    static const TIncomeStatementDef def = LabourStatementDef({{"GZNX", nullptr, K::Money}});
    return &def;
}

// In the order of the lookup by GUID. A kind's record class joins when the
// kind is built.
const TFJMKindDef kKinds[] = {
    {"TARU_FJM_TaxItemManagerWJRZCGZXJ", &D::GetDM0102, "无住所个人正常工资薪金所得", nullptr, true, kLabour,
     kLabourBG, "ARU_FJM_WJRZCGZXJ", &NewFJMItemOf<TARU_FJM_TaxItemWJRZCGZXJ>, &WageStatements},
    {"TARU_FJM_TaxItemManagerWJRYSYJJ", &D::GetDM0104, "无住所个人数月奖金", "无住所个人数月奖金", true, kLabour,
     kLabourBG, "ARU_FJM_WJRYSYJJMXB", nullptr, nullptr},
    {"TARU_FJM_TaxItemManagerJCLDHTYCXBC", &D::GetDM0108, "非居民解除劳动合同一次性补偿金",
     "解除劳动合同一次性补偿金", true, kLabour, kLabourBG, "ARU_FJM_JCLDHTYCXBC", nullptr, nullptr},
    {"TARU_FJM_TaxItemManagerGPQQXQSR", &D::GetDM0109, "非居民个人股权激励收入", "个人股权激励收入", true, kLabour,
     kLabourBG, "ARU_FJM_GPQQXQSR", nullptr, nullptr},
    // The labour family's group code joins the dictionary with the labour kind.
    {"TARU_FJM_TaxItemManagerLWBC", nullptr, "非居民劳务报酬所得", "劳务报酬所得", true, kLabour, kLabourBG,
     "ARU_FJM_LWBCMXB", nullptr, nullptr},
    {"TARU_FJM_TaxItemManagerGCSD", &D::GetDM0500, "非居民稿酬所得", "稿酬所得", false, kLabour, kLabourBG,
     "ARU_FJM_GCSD", nullptr, nullptr},
    {"TARU_FJM_TaxItemManagerTXQSYFSD", &D::GetDM0600, "非居民特许权使用费所得", "特许权使用费所得", false, kLabour,
     kLabourBG, "ARU_FJM_TXQSYF", &NewFJMItemOf<TARU_FJM_TaxItemTXQSYFSD>, &RoyaltyStatements},
    {"TARU_FJM_TaxItemManagerLGH", &D::GetDM0701, "非居民利息股息红利所得", "利息股息红利所得", false, kOther,
     kOtherBG, "ARU_FJM_LGH", &NewFJMItemOf<TARU_FJM_TaxItemLGH>, &InterestStatements},
    // The template is named after the lease family "0800"; the caption stays
    // the item's name, which the category configuration's report carries.
    {"TARU_FJM_TaxItemManagerQTCCZL", &D::GetDM0899, "非居民财产租赁所得", nullptr, false, kOther, kOtherBG,
     "ARU_FJM_CCZL", &NewFJMItemOf<TARU_FJM_TaxItemCCZL>, &LeaseStatements},
    {"TARU_FJM_TaxItemManagerCCZRSD", &D::GetDM0904, "非居民财产转让所得", "财产转让所得", false, kOther, kOtherBG,
     "ARU_FJM_CCZRSD", &NewFJMItemOf<TARU_FJM_TaxItemCCZRSD>, &TransferStatements},
    {"TARU_FJM_TaxItemManagerORSD", &D::GetDM1001, "非居民偶然所得", "偶然所得", false, kOther, kOtherBG,
     "ARU_FJM_ORSD", &NewFJMItemOf<TARU_FJM_TaxItemORSD>, &IncidentalStatements},
    {"TARU_FJM_TaxItemManagerQNJ", &D::GetDM0103, "非居民全年一次性奖金收入", "全年一次性奖金收入", true, kLabour,
     kLabourBG, "ARU_FJM_QNJ", &NewFJMItemOf<TARU_FJM_TaxItemQNJ>, &AnnualBonusStatements},
    {"TARU_FJM_TaxItemManagerSSDYXSYYLJ", &D::GetDM0114, "非居民税收递延型商业养老金", nullptr, true, kLabour,
     kLabourBG, "ARU_FJM_SSDYXSYYLJ", &NewFJMItemOf<TARU_FJM_TaxItemSSDYXSYYLJ>, &PensionStatements},
};

}  // namespace

const TFJMKindDef& FJMKind(const char* kind) {
    for (const TFJMKindDef& k : kKinds)
        if (std::strcmp(k.Kind + std::strlen("TARU_FJM_TaxItemManager"), kind) == 0) return k;
    throw Exception(Format("未知的非居民所得类型[%s]。", {kind}));
}

// ===== The tax-deferred commercial pension =============================================

KV_PUBLISH(TARU_FJM_TaxItemManagerSSDYXSYYLJ) {}

TARU_FJM_TaxItemManagerSSDYXSYYLJ::TARU_FJM_TaxItemManagerSSDYXSYYLJ()
    : TARU_FJM_TaxItemManager(FJMKind("SSDYXSYYLJ")) {}

void TARU_FJM_TaxItemManagerSSDYXSYYLJ::DoAfterModifyColumn(IARU_FJM_TaxItem* item, const std::string& propName) {
    IPtr<IARU_FJM_TaxItemSSDYXSYYLJ> pension = Supports<IARU_FJM_TaxItemSSDYXSYYLJ>(item);
    if (!pension) return;
    if (propName == "SRE") pension->SetMSSD(pension->GetExemptShare());
    else if (propName == "MSSD") pension->SetMSSD(Max(pension->GetMSSD(), pension->GetExemptShare()));
}

// ===== Registration and lookup ==========================================================

namespace {

struct TRegisteredKind {
    const TGUID& Guid;
    TClass (*Class)();
};

// The services of the kinds built so far, in the order of registration.
const TRegisteredKind kRegistered[] = {
    {IARU_FJM_TaxItemManagerWJRZCGZXJ::IID, &TARU_FJM_TaxItemManagerWJRZCGZXJ::ClassRef},
    {IARU_FJM_TaxItemManagerQNJ::IID, &TARU_FJM_TaxItemManagerQNJ::ClassRef},
    {IARU_FJM_TaxItemManagerSSDYXSYYLJ::IID, &TARU_FJM_TaxItemManagerSSDYXSYYLJ::ClassRef},
    {IARU_FJM_TaxItemManagerTXQSYFSD::IID, &TARU_FJM_TaxItemManagerTXQSYFSD::ClassRef},
    {IARU_FJM_TaxItemManagerLGH::IID, &TARU_FJM_TaxItemManagerLGH::ClassRef},
    {IARU_FJM_TaxItemManagerQTCCZL::IID, &TARU_FJM_TaxItemManagerQTCCZL::ClassRef},
    {IARU_FJM_TaxItemManagerCCZRSD::IID, &TARU_FJM_TaxItemManagerCCZRSD::ClassRef},
    {IARU_FJM_TaxItemManagerORSD::IID, &TARU_FJM_TaxItemManagerORSD::ClassRef},
};

void RegisterKinds() {
    for (const TRegisteredKind& k : kRegistered) RegisterServiceClass(k.Guid, k.Class());
}
void UnregisterKinds() {
    for (const TRegisteredKind& k : kRegistered) UnregisterServiceClass(k.Guid);
}
const TServiceUnit g_kindsUnit(&RegisterKinds, &UnregisterKinds);

template <class I>
IPtr<IBusinessObject> ObjectOf(const IPtr<I>& manager) {
    return manager ? Supports<IBusinessObject>(manager.get()) : nullptr;
}

}  // namespace

IPtr<IBusinessObject> GetTaxItemManagerByGUID(const TGUID& guid) {
    if (guid == IARU_FJM_TaxItemManagerWJRZCGZXJ::IID) return ObjectOf(ARU_FJM_TaxItemManagerWJRZCGZXJ());
    if (guid == IARU_FJM_TaxItemManagerWJRYSYJJ::IID) return ObjectOf(ARU_FJM_TaxItemManagerWJRYSYJJ());
    if (guid == IARU_FJM_TaxItemManagerJCLDHTYCXBC::IID) return ObjectOf(ARU_FJM_TaxItemManagerJCLDHTYCXBC());
    if (guid == IARU_FJM_TaxItemManagerGPQQXQSR::IID) return ObjectOf(ARU_FJM_TaxItemManagerGPQQXQSR());
    if (guid == IARU_FJM_TaxItemManagerLWBC::IID) return ObjectOf(ARU_FJM_TaxItemManagerLWBC());
    if (guid == IARU_FJM_TaxItemManagerGCSD::IID) return ObjectOf(ARU_FJM_TaxItemManagerGCSD());
    if (guid == IARU_FJM_TaxItemManagerTXQSYFSD::IID) return ObjectOf(ARU_FJM_TaxItemManagerTXQSYFSD());
    if (guid == IARU_FJM_TaxItemManagerLGH::IID) return ObjectOf(ARU_FJM_TaxItemManagerLGH());
    if (guid == IARU_FJM_TaxItemManagerQTCCZL::IID) return ObjectOf(ARU_FJM_TaxItemManagerQTCCZL());
    if (guid == IARU_FJM_TaxItemManagerCCZRSD::IID) return ObjectOf(ARU_FJM_TaxItemManagerCCZRSD());
    if (guid == IARU_FJM_TaxItemManagerORSD::IID) return ObjectOf(ARU_FJM_TaxItemManagerORSD());
    if (guid == IARU_FJM_TaxItemManagerQNJ::IID) return ObjectOf(ARU_FJM_TaxItemManagerQNJ());
    if (guid == IARU_FJM_TaxItemManagerSSDYXSYYLJ::IID) return ObjectOf(ARU_FJM_TaxItemManagerSSDYXSYYLJ());
    return nullptr;
}

IPtr<IBusinessObject> GetScheduleManagerByGUID(const TGUID& guid) {
    if (guid == IARU_FJM_JMXXManager::IID) return ObjectOf(ARU_FJM_JMXXManager());
    if (guid == IFJM_GQZRFB_Manager::IID) return ObjectOf(FJM_GQZRFB_Manager());
    return nullptr;
}

}  // namespace kv
