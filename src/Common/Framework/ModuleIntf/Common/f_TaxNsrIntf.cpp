#include "f_TaxNsrIntf.h"

#include "f_ServiceIntf.h"

namespace kv {
namespace {
ITaxNsrManager* g_taxNsrManager = nullptr;  // no counted reference: the factory keeps it
}

IPtr<ITaxNsrManager> GetTaxNsrManager() {
    return TaggedSingletonService(g_taxNsrManager, "创建纳税人管理接口失败！", "[TaxNsrManager]");
}

}  // namespace kv
