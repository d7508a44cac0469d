#include "f_ARU_FLSD_Public.h"

#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

// The summary declaration has no name in the identity-type dictionary.
constexpr const char* kSummaryName = "汇总申报";

struct TVirtualNsr {
    std::string NSRID, ZZHM, XM;
};

// Listed company's shareholders, rural credit cooperatives, summary
// declaration, each with its id; a group the dictionary gives no document
// number has none.
std::vector<TVirtualNsr> VirtualGroups(IZZLXCodeDict& zzlx) {
    const std::string code = zzlx.GetDM50();
    const std::pair<std::string, std::string> named[] = {{zzlx.GetSSGSGDZJHM(), zzlx.GetSSGSGDZMC()},
                                                         {zzlx.GetNCXYSZJHM(), zzlx.GetNCXYSMC()},
                                                         {zzlx.GetHZSBZJHM(), kSummaryName}};
    std::vector<TVirtualNsr> groups;
    for (const auto& [zzhm, xm] : named)
        if (!zzhm.empty()) groups.push_back({Format("%s_%s", {code, zzhm}), zzhm, xm});
    return groups;
}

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
    for (const TVirtualNsr& group : VirtualGroups(*zzlx)) {
        if (nsrid != group.NSRID) continue;
        IPtr<INsrItem> item = manager->NewNsrItem();
        item->SetZZLX(zzlx->GetDM50());
        item->SetNSRID(nsrid);
        item->SetZZHM(group.ZZHM);
        item->SetXM(group.XM);
        item->SetTag(kVirtualNsrTag);
        return item;
    }
    return nullptr;
}

std::vector<std::string> TFLSDPublic::VirtualNsrIds() {
    IPtr<IZZLXCodeDict> zzlx = GetCodeDictService()->GetZZLXCodeDict();
    if (!zzlx || !GetTaxNsrManager()) return {};
    std::vector<std::string> ids;
    for (const TVirtualNsr& group : VirtualGroups(*zzlx)) ids.push_back(group.NSRID);
    return ids;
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
