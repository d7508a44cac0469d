// The wage manager and the cumulative special additional deductions: their
// pre-fill, their total of the month, the persons whose deductions look
// wrong before filing, and the warning when the clerk typed them.
#include "f_ARU_YKYJ_AutoCalcZXFJKC.h"
#include "f_ARU_YKYJ_MgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

int TARU_YKYJ_TaxItemManagerGZXJ::ZxfjkcYT(INsrItems* nsrs, const std::string& params, IProgressView* progress) {
    try {
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        IPtr<INsrItems> persons = nsrs ? IPtr<INsrItems>(nsrs) : GetTaxNsrManager()->GetNsrItems();
        const bool cover = funcs->GetParamValue(params, "FG") == "1";
        TAutoCalcZXFJKC run(DeclareSDYF(), progress, persons.get());
        run.SetCover(cover);
        run.SetAllNsr(funcs->GetParamValue(params, "FW") != "2");
        const int result = cover ? run.AutoDeduct() : run.AutoDeductNoCover();
        FErrorInfo->Assign(run.GetLastError().get());
        return result;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_TaxItemManagerGZXJ.ZxfjkcYT", e);
    }
}

Currency TARU_YKYJ_TaxItemManagerGZXJ::GetTotalZXFJKCHJLJ() {
    KV_TRACE("TARU_YKYJ_TaxItemManagerGZXJ.GetTotalZXFJKCHJLJ");
    try {
        const std::string month = DeclareSDYF();
        const std::string sql = FormatSQL("SELECT SUM(ZXFJKCHJLJ) FROM %s WHERE KJYWRID=%d AND SDYF=%q ",
                                          {GetTableName(), AgentID(), month});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) {
            FErrorInfo->SetError(2002025, Format("查询[%s]表[%s]所得月份的明细数据出错。", {GetTableName(), month}));
            return {};
        }
        return query->Eof() ? Currency() : query->GetFields()->GetField(0)->AsCurrency();
    } catch (const std::exception& e) {
        Failed("TARU_YKYJ_TaxItemManagerGZXJ.GetTotalZXFJKCHJLJ", e);
        return {};
    }
}

namespace {

// Persons who left by the period end with no cumulative deductions in their row.
constexpr const char* kLeftWithoutDeductions =
    "SELECT NSRID FROM %s A WHERE A.KJYWRID =%d AND SDYF =%q AND SDXM =%q    AND ZXFJKCHJLJ <= 0 AND EXISTS  "
    "(SELECT 1 FROM ARU_NSRJCXXZB B WHERE A.KJYWRID = B.KJYWRID AND A.NSRID = B.NSRID    AND A.ZZRQ >= CASE WHEN "
    "(B.LZRQ IS NULL) OR (Date(B.LZRQ) = '0100-01-01')    OR (B.LZRQ = '') THEN '9999-99-99' ELSE B.LZRQ END)";
// Persons declaring for themselves, not left, with cumulative deductions
// in their row but no deduction amounts of the year.
constexpr const char* kDeductionsWithoutData =
    "SELECT NSRID FROM %s A WHERE A.KJYWRID =%d AND SDYF =%q AND SDXM =%q  AND ZXFJKCHJLJ > 0 AND EXISTS  (SELECT 1 "
    "FROM ARU_NSRJCXXZB B WHERE A.KJYWRID = B.KJYWRID AND A.NSRID = B.NSRID    AND B.SBFS = 1    AND A.ZZRQ < CASE "
    "WHEN (B.LZRQ IS NULL) OR (Date(B.LZRQ) = '0100-01-01')    OR (B.LZRQ = '') THEN '9999-99-99' ELSE B.LZRQ END)  "
    "AND NOT EXISTS  (SELECT 1 FROM ARU_ZXFJKC_KCJEB C WHERE A.KJYWRID = C.KJYWRID AND A.NSRID = C.NSRID    AND "
    "C.BSND =%q)";

// The staff of the persons the statement lists, in its order; false when it fails (logged).
bool CollectPersons(const std::string& sql, INsrItems& staff, INsrItems& into) {
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        LogError(Format("[TARU_YKYJ_TaxItemManagerGZXJ.CheckZxfjkcYTJE]错误：%s，SQL：%s", {query->GetLastError(), sql}));
        return false;
    }
    for (; !query->Eof(); query->Next()) {
        const int at = staff.IndexOfNSRID(query->GetFields()->GetField(0)->GetAsString());
        if (at >= 0) into.AddNsr(staff.GetNsrItem(at).get());
    }
    query->Close();
    return true;
}

}  // namespace

int TARU_YKYJ_TaxItemManagerGZXJ::CheckZxfjkcYTJE(IInterface*, IPtr<INsrItems>& noDeduction,
                                                  IPtr<INsrItems>& noData) {
    KV_TRACE("TARU_YKYJ_TaxItemManagerGZXJ.CheckZxfjkcYTJE");
    try {
        IPtr<ITaxNsrManager> manager = GetTaxNsrManager();
        if (!noDeduction) noDeduction = manager->NewNsrItems();
        if (!noData) noData = manager->NewNsrItems();
        IPtr<INsrItems> staff = manager->GetNsrItems();
        const std::string table = GetTableName(), month = DeclareSDYF(), item = GetSDXM(), year = month.substr(0, 4);
        if (!CollectPersons(FormatSQL(kLeftWithoutDeductions, {table, AgentID(), month, item}), *staff, *noDeduction))
            return -1;
        if (!CollectPersons(FormatSQL(kDeductionsWithoutData, {table, AgentID(), month, item, year}), *staff, *noData))
            return -1;
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemManagerGZXJ.CheckZxfjkcYTJE", e);
        return -1;
    }
}

int TARU_YKYJ_TaxItemManagerGZXJ::CheckZxfjkcChanged(IInterface*, IARU_YKYJ_TaxItem* item,
                                                     IARU_YKYJ_TaxItem* reference) {
    try {
        FErrorInfo->Clear();
        if (!item && !reference) {
            FErrorInfo->SetError(1, "待检查对象或者参照对象不存在。");
            return -1;
        }
        IPtr<IARU_YKYJ_TaxItemGZXJ> checked = Supports<IARU_YKYJ_TaxItemGZXJ>(item);
        if (!checked) {
            FErrorInfo->SetError(1, "不支持该待检查对象。");
            return -1;
        }
        IPtr<IARU_YKYJ_TaxItemGZXJ> before = Supports<IARU_YKYJ_TaxItemGZXJ>(reference);
        if (!before) {
            FErrorInfo->SetError(1, "不支持该参照对象。");
            return -1;
        }
        using TGetter = Currency (IARU_YKYJ_BQZXFJKC::*)();
        static constexpr TGetter kAmounts[] = {&IARU_YKYJ_BQZXFJKC::GetZNJYZC, &IARU_YKYJ_BQZXFJKC::GetDBYLZC,
                                               &IARU_YKYJ_BQZXFJKC::GetJXJYZC, &IARU_YKYJ_BQZXFJKC::GetSYLRZC,
                                               &IARU_YKYJ_BQZXFJKC::GetZFDKLXZC, &IARU_YKYJ_BQZXFJKC::GetZFZJZC,
                                               &IARU_YKYJ_BQZXFJKC::GetYYZHZC};
        IPtr<IARU_YKYJ_BQZXFJKC> now = checked->GetLJZXFJKC(), was = before->GetLJZXFJKC();
        bool same = true;
        for (TGetter amount : kAmounts) same = same && (now.get()->*amount)() == (was.get()->*amount)();
        if (same) return 0;
        FErrorInfo->SetError(1, "您手工填写了累计专项附加扣除，请确保依法合规享受扣除，不得虚假申报。"
                                "建议优先使用【预填专项附加扣除】功能填报。");
        return 1;
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemManagerGZXJ.CheckZxfjkcChanged", e);
        return -1;
    }
}

}  // namespace kv
