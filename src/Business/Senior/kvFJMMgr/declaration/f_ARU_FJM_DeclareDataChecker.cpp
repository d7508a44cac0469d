#include "f_ARU_FJM_DeclareDataChecker.h"

#include "f_DBIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

TFJMDeclareDataChecker::TFJMDeclareDataChecker() : FError(NewModuleErrorInfo()) {}

bool TFJMDeclareDataChecker::DOcheckNSRDjxh(const std::string& sdyf) {
    KV_TRACE("TFJMDeclareDataChecker.DOcheckNSRDjxh");
    try {
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
        const int32_t id = agent->GetKJYWRID();
        const std::string sql = FormatSQL(
            "SELECT 1 FROM ARU_NSRJCXXZB N WHERE N.KJYWRID = %d AND IFNULL(N.ZRRDZDAH, '') = '' AND N.NSRID IN "
            "(SELECT NSRID FROM ARU_FJM_LDSDB WHERE KJYWRID = %d AND SDYF = %q UNION "
            "SELECT NSRID FROM ARU_FJM_FLDSDB WHERE KJYWRID = %d AND SDYF = %q) LIMIT 1",
            {id, id, sdyf, id, sdyf});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) {
            FError->SetError(1, kDBOperationFailed);
            LogErrorFmt("DOcheckNSRDjxh 执行SQL【%s】异常，原因：%s。", {sql, query->GetLastError()});
            return false;
        }
        const bool found = !query->Eof();
        query->Close();
        if (!found) return true;
        FError->SetError(1, "存在人员信息采集后，从未报送成功过的人员，请从【人员信息采集】菜单进行【报送】和【获取反馈】。");
        return false;
    } catch (const std::exception& e) {
        const std::string text = std::string("[TFJMDeclareDataChecker.DOcheckNSRDjxh]") + e.what();
        LogError(text);
        FError->SetError(1000001, text);
        return false;
    }
}

}  // namespace kv
