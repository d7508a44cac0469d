#include "f_ARU_YKYJ_DeclareExchange.h"

#include "f_VarConstIntf.h"

namespace kv {

std::string DeclareLogText(IARU_DeclareInfo* record, const char* what) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    return Format("ID[%d]税号[%s]登记序号[%s]所得月份[%s]报表类别[%s]：%s。",
                  {record->GetKJYWRID(), agent->GetKJYWRBM(), agent->GetDJXH(), record->GetSDYF(), kYKYJReportName,
                   what});
}

}  // namespace kv
