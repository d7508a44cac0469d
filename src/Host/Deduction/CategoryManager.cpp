#include "CategoryManager.h"

#include "DeductionStore.h"
#include "f_BaseFuncsIntf.h"
#include "f_SystemBusinessInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kvhost::deduction {

// The authority's deduction download is not among the loopback services:
// nothing newer can be fetched, and a download says so.
bool TCategoryManager::IsDownloadUpToDate(const std::string&, int) { return true; }

int TCategoryManager::DownloadAll(const std::string&, IProgressView*) {
    error_->Clear();
    return Fail(kDownloadUnavailableText);
}

int TCategoryManager::GetNsrDeclareState() {
    return Guarded("TCategoryManager.GetNsrDeclareState", [&] {
        TDeductionStore store;
        IPtr<IDBQuery> query = store.DB().NewQuery();
        const std::string sql = FormatSQL(
            "SELECT COUNT(*) AS N, SUM(CASE WHEN IFNULL(ZRRDZDAH, '') <> '' THEN 1 ELSE 0 END) AS S "
            "FROM ARU_NSRJCXXZB WHERE KJYWRID = %d AND IFNULL(NSRZT, 0) <> 1",
            {store.Agent()});
        if (!query->OpenSQL(sql)) return Fail("查询人员报送状态出错：" + query->GetLastError(), 2002007);
        const int all = query->GetFields()->FieldByName("N")->AsInteger();
        const int submitted = query->GetFields()->FieldByName("S")->AsInteger();
        if (all == 0 || submitted == 0) return 1;
        return submitted < all ? 2 : 0;
    });
}

int TCategoryManager::CheckBeforeDownload(const std::string&, IPtr<INsrItems>& list, IProgressView*) {
    return Guarded("TCategoryManager.CheckBeforeDownload", [&] {
        IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
        if (!staff) return Fail("创建纳税人管理接口失败！");
        list = staff->GetEmployeeNsrItems();
        return 0;
    });
}

int TCategoryManager::PersonsInStates(int agent, const std::string& year, const char* states, std::string& lines) {
    TDeductionStore store;
    IPtr<IDBQuery> query = store.DB().NewQuery();
    const std::string sql = FormatSQL(
        "SELECT N.XM, N.ZZHM FROM ARU_ZXFJKC_ZRRXXB Z JOIN ARU_NSRJCXXZB N ON N.KJYWRID = Z.KJYWRID AND "
        "N.NSRID = Z.NSRID WHERE Z.KJYWRID = %d AND Z.BSND = %q AND IFNULL(Z.SBBZ, 0) IN (",
        {agent, year}) + std::string(states) + ") ORDER BY N.GH, Z.NSRID";
    if (!query->OpenSQL(sql)) return Fail("查询专项附加扣除人员出错：" + query->GetLastError(), 2002007);
    int count = 0;
    for (IPtr<IDBFields> f = query->GetFields(); !query->Eof(); query->Next(), ++count)
        lines += f->FieldByName("XM")->GetAsString() + "（" + f->FieldByName("ZZHM")->GetAsString() + "）\r\n";
    return count;
}

bool TCategoryManager::HasZXFJKCData(int KJYWRID, const std::string& year) {
    return Guarded("TCategoryManager.HasZXFJKCData", [&] {
               TDeductionStore store;
               IPtr<IDBQuery> query = store.DB().NewQuery();
               const std::string sql = FormatSQL(
                   "SELECT (SELECT COUNT(*) FROM ARU_ZXFJKC_ZRRXXB WHERE KJYWRID = %d AND BSND = %q) + "
                   "(SELECT COUNT(*) FROM ARU_ZXFJKC_KCJEB WHERE KJYWRID = %d AND BSND = %q) AS N",
                   {KJYWRID, year, KJYWRID, year});
               if (!query->OpenSQL(sql)) return Fail("查询专项附加扣除信息出错：" + query->GetLastError(), 2002007);
               return query->GetFields()->FieldByName("N")->AsInteger() > 0 ? 1 : 0;
           }) == 1;
}

int TCategoryManager::CheckBeforePrefill(int KJYWRID, const std::string& year, std::string& result, int& kind) {
    return Guarded("TCategoryManager.CheckBeforePrefill", [&] {
        result.clear();
        kind = 1;
        std::string lines;
        const int count = PersonsInStates(KJYWRID, year, "0,1,3", lines);
        if (count <= 0) return count;
        result = "以下人员的专项附加扣除信息尚未报送成功，预填时不会包含其未报送的扣除：\r\n" + lines;
        return 1;
    });
}

int TCategoryManager::CheckBeforeDeclare(const std::string& params, IProgressView*) {
    return Guarded("TCategoryManager.CheckBeforeDeclare", [&] {
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        std::string year = funcs ? funcs->GetParamValue(params, "CurrYear") : std::string();
        if (year.empty())
            if (IPtr<ISystemBusinessInfo> info = GetGlobalSystemBusinessInfo()) year = info->GetSDYF().substr(0, 4);
        TDeductionStore store;
        std::string lines;
        const int count = PersonsInStates(store.Agent(), year, "0,1", lines);
        if (count < 0) return -1;
        if (count == 0) return 0;
        return Fail("以下人员的专项附加扣除信息尚未报送或尚未获取反馈，请先【报送】并【获取反馈】后再申报：\r\n" + lines, 1);
    });
}

}  // namespace kvhost::deduction
