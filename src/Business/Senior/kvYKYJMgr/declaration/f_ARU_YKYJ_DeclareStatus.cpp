// The declaration status broadcast of the YKYJ return, through the
// framework's broadcast of the return modules (report kind "1").
#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_DeclareStatusBroadcast.h"

namespace kv {

void TYKYJDeclareManager::DoSaveDeclareInfoToFile(IARU_DeclareInfo* info) {
    BroadcastDeclareStatus(*info, {kYKYJDeclareTable, "1", "TYKYJDeclareManager.DoSaveDeclareInfoToFile"},
                           *FLastError);
}

}  // namespace kv
