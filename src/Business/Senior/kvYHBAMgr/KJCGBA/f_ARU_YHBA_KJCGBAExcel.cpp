// Filings read from and written to workbooks.
#include "f_ARU_YHBA_KJCGBAManager.h"

namespace kv {

int TARU_YHBA_KJCGBAManager::ImportObjects(const std::string&, IPtr<IARU_YHBA_KJCGBASBInfos>& heads, IProgressView*) {
    if (!heads) heads = NewSBInfos();
    FLastError->SetError(1, "暂不支持导入。");
    return -1;
}

int TARU_YHBA_KJCGBAManager::ExportObject(IARU_YHBA_KJCGBASBInfo*, const std::string&) {
    FLastError->SetError(1, "暂不支持导出。");
    return -1;
}

}  // namespace kv
