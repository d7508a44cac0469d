#include "f_YKYJItemKinds.h"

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
    switch (kind) {
        case TSDXMKind::AccumulateLWBC: return {"0402", "0403", "0489"};
        case TSDXMKind::LWBC: return {"0401", "0499"};
        default: return {ownCode};
    }
}

}  // namespace kv
