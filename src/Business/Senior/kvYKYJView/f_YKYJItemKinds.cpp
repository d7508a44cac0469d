#include "f_YKYJItemKinds.h"

#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

IPtr<IARU_YKYJ_TaxItemManager> FacadeManager(IARU_YKYJ_CategoryManager& f, TSDXMKind kind) {
    switch (kind) {
        case TSDXMKind::GZXJ: return f.GetTaxItemManagerGZXJ();
        case TSDXMKind::NTBC: return f.GetTaxItemManagerNTBC();
        case TSDXMKind::LWBC: return f.GetTaxItemManagerLWBC();
        case TSDXMKind::GCSD: return f.GetTaxItemManagerGCSD();
        case TSDXMKind::TXQSYFSD: return f.GetTaxItemManagerTXQSYFSD();
        case TSDXMKind::QNJ: return f.GetTaxItemManagerQNJ();
        case TSDXMKind::NJLQ: return f.GetTaxItemManagerNJLQ();
        case TSDXMKind::GQJL: return f.GetTaxItemManagerGQJL();
        case TSDXMKind::JCLDHTYCXBC: return f.GetTaxItemManagerJCLDHTYCXBC();
        case TSDXMKind::YQFZRSR: return f.GetTaxItemManagerYQFZRSR();
        case TSDXMKind::DWDJXZGSF: return f.GetTaxItemManagerDWDJXZGSF();
        case TSDXMKind::TQTX: return f.GetTaxItemManagerTQTX();
        case TSDXMKind::AccumulateLWBC: return f.GetTaxItemManagerAccumulateLWBC();
        case TSDXMKind::SSDYXSYYLJ: return f.GetTaxItemManagerSSDYXSYYLJ();
    }
    return nullptr;
}

std::vector<std::string> SummaryCodesOf(TSDXMKind kind, const std::string& ownCode) {
    if (kind != TSDXMKind::AccumulateLWBC && kind != TSDXMKind::LWBC) return {ownCode};
    IPtr<ISDXMCodeDict> d = GetSDXMCodeDict();
    if (kind == TSDXMKind::AccumulateLWBC) return {d->GetDM0402(), d->GetDM0403(), d->GetDM0489()};
    return {d->GetDM0401(), d->GetDM0499()};
}

}  // namespace kv
