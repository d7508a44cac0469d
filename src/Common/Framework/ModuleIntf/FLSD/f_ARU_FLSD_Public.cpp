#include "f_ARU_FLSD_Public.h"

#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

// The summary declaration has no name in the identity-type dictionary.
constexpr const char* kSummaryName = "汇总申报";

struct TVirtualNsr {
    std::string ZZHM, XM;
};

}  // namespace

TFLSDPublic& FLSDPublic() {
    static TFLSDPublic instance;
    return instance;
}

std::string TFLSDPublic::GetKJYF() { return GetGlobalSystemBusinessInfo()->GetKJYF(); }
std::string TFLSDPublic::GetSDYF() { return GetGlobalSystemBusinessInfo()->GetSDYF(); }

IPtr<INsrItem> TFLSDPublic::GetNsrItem(const std::string& nsrid) {
    IPtr<ITaxNsrManager> manager = GetTaxNsrManager();
    if (!manager) return nullptr;
    IPtr<INsrItems> staff;
    std::string failure;
    if (manager->TryGetNsrItems(staff, failure)) {
        const int index = staff->IndexOfNSRID(nsrid);
        if (index >= 0) return staff->GetNsrItem(index);
    } else {
        LogError("[TaxNsrManager]" + failure);
    }
    return MakeVirtualNsr(nsrid);
}

IPtr<INsrItem> TFLSDPublic::MakeVirtualNsr(const std::string& nsrid) {
    IPtr<IZZLXCodeDict> zzlx = GetCodeDictService()->GetZZLXCodeDict();
    IPtr<ITaxNsrManager> manager = GetTaxNsrManager();
    if (!zzlx || !manager) return nullptr;
    const std::string code = zzlx->GetDM50();
    // Listed company's shareholders, rural credit cooperatives, summary declaration.
    const TVirtualNsr groups[] = {{zzlx->GetSSGSGDZJHM(), zzlx->GetSSGSGDZMC()},
                                  {zzlx->GetNCXYSZJHM(), zzlx->GetNCXYSMC()},
                                  {zzlx->GetHZSBZJHM(), kSummaryName}};
    for (const TVirtualNsr& group : groups) {
        if (group.ZZHM.empty() || nsrid != Format("%s_%s", {code, group.ZZHM})) continue;
        IPtr<INsrItem> item = manager->NewNsrItem();
        item->SetZZLX(code);
        item->SetNSRID(nsrid);
        item->SetZZHM(group.ZZHM);
        item->SetXM(group.XM);
        item->SetTag(kVirtualNsrTag);
        return item;
    }
    return nullptr;
}

bool TFLSDPublic::IsVirtualNsr(INsrItem* nsr) { return nsr && nsr->GetTag() == kVirtualNsrTag; }

std::string TFLSDPublic::MakeWYSBH(int sblx, int sbcs) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    return kv::MakeWYSBH(kReportCodeFLSD, agent ? agent->GetKJYWRBM() : std::string(), sblx, sbcs);
}

std::string TFLSDPublic::MakeWYSBHFor(IARU_DeclareInfo& declaration) {
    return MakeWYSBH(declaration.GetSBLX(), declaration.GetSBCS());
}

void TFLSDPublic::FindNsr(const std::string& nsrid, IPtr<INsrItem>& nsr) { nsr = FLSDPublic().GetNsrItem(nsrid); }

}  // namespace kv
