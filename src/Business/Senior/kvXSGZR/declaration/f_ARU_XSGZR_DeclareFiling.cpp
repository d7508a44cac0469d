// What the XSGZR return adds to the shared filing path: the checks before
// a filing and its package (the return and the certificate request). No
// status file or event is written for this return.

#include "f_ARU_FLSD_Public.h"
#include "f_ARU_XSGZR_DeclareImpl.h"
#include "f_ARU_XSGZR_ReportFileGenerator.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

// The legal filing period, a state that may be filed, and the persons of
// the month: every one submitted to the tax office with success, and known
// to it by an archive number.
bool TARU_XSGZR_DeclareManager::PreFilingChecks(IARU_DeclareInfo*, IProgressView*) {
    if (!GetGlobalSystemBusinessInfo()->IsInDeclareTime()) {
        FLastError->SetError(1, "当前所选税款所属月份未到法定申报期，您无法提交申报表，请于法定申报期内办理申报。");
        return false;
    }
    if (!CanDeclare()) {
        // The reason of a failed check stays; a refused state says so.
        if (FLastError->GetErrorMsg().empty()) FLastError->SetError(1, "当前申报数据不可执行申报操作。");
        return false;
    }
    IPtr<IStringList> nsrids;
    if (LoadAllNsridListBySDYF(FLSDPublic().GetSDYF(), nsrids) != 0) return false;
    IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
    if (!staff) throw Exception("创建纳税人管理接口失败！");
    if (staff->HasDeclareFailData(nsrids.get(), GetUIService()->GetProgressView().get())) {
        FLastError->SetError(1, "您准备提交的申报表中，存在人员信息报送状态不是【报送成功】的人员，请先通过【人员信息采集】"
                                "功能报送成功后，再提交申报。");
        return false;
    }
    std::string message;
    if (!DOcheckNSRDjxh(message)) {
        if (!message.empty()) FLastError->SetError(1, message);
        return false;
    }
    return true;
}

bool TARU_XSGZR_DeclareManager::GenerateReportFile(IARU_DeclareInfo* record, IStringList* files,
                                                   IProgressView* progress) {
    TReportFileGenerator generator;
    if (generator.GenerateReportFile(Supports<IARU_XSGZR_DeclareInfo>(record).get(), files, progress)) return true;
    FLastError->Assign(generator.GetLastError().get());
    return false;
}

}  // namespace kv
