// What both layouts share: the export folder made afresh, the record kept,
// the month's income rows read and checked, and the cell texts of codes.
#include "f_ARU_FJM_ExportExcel.h"

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DBIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

// The labour table adds the income already counted and the other costs;
// the other-income table has the dividend share of its own.
constexpr const char* kLabourSelect =
    "SELECT NSRID, SDXM, SRE, LJXQSR AS SRE2, MSSD, NULL AS CCYZ, YXKCSF, QT, ZYCB AS QT2, SQKCXMHJ, JCFY, ZYKCDJZE, "
    "YNSSDE, SL, SSKCS, YNSE, XDJM, JMSE, YKJSE, YBTSE, BZ, IFNULL(FY, 0) AS FY, XDSL, NULL AS JJBL "
    "FROM ARU_FJM_LDSDB WHERE KJYWRID = %d AND SDYF = %q ORDER BY SDXM";
constexpr const char* kOtherSelect =
    "SELECT NSRID, SDXM, SRE, NULL AS SRE2, MSSD, CCYZ, YXKCSF, QT, NULL AS QT2, SQKCXMHJ, JCFY, ZYKCDJZE, YNSSDE, "
    "SL, NULL AS SSKCS, YNSE, XDJM, JMSE, YKJSE, YBTSE, BZ, NULL AS FY, XDSL, JJBL "
    "FROM ARU_FJM_FLDSDB WHERE KJYWRID = %d AND SDYF = %q ORDER BY SDXM";

enum TCol {
    cNSRID, cSDXM, cSRE, cSRE2, cMSSD, cCCYZ, cYXKCSF, cQT, cQT2, cSQKCXMHJ, cJCFY, cZYKCDJZE, cYNSSDE, cSL, cSSKCS,
    cYNSE, cXDJM, cJMSE, cYKJSE, cYBTSE, cBZ, cFY, cXDSL, cJJBL, kCols
};

Currency Amount(IDBValue& v) { return v.IsNull() ? Currency() : v.AsCurrency(); }

}  // namespace

std::string TARU_FJM_AbstractExportExcel::ExportFolder() {
    // A folder of the return's own: another return's export empties only its own.
    return GetGlobalSubAppInfo()->GetPath() + "temp/ExportExcel/FJM/";
}

std::string TARU_FJM_AbstractExportExcel::Month() const { return FRecord->GetSDYF(); }

int TARU_FJM_AbstractExportExcel::ExportExcel(IFJMDeclareInfo* record, const std::string& fileName,
                                              IProgressView* progress, const std::string& params) {
    FRecord = record;
    return Run("TARU_FJM_AbstractExportExcel", ExportFolder(), record != nullptr, fileName, progress, params);
}

int TARU_FJM_AbstractExportExcel::ForEachRow(const char* block, bool labour,
                                             const std::function<int(const TFJMExportRow&)>& write) {
    const std::string where = std::string(ClassName()) + "." + block;
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
    const std::string sql = FormatSQL(labour ? kLabourSelect : kOtherSelect, {agent->GetKJYWRID(), Month()});
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        FError->SetError(1, kDBOperationFailed);
        LogErrorFmt(where + " 执行SQL【%s】异常，原因：%s。", {sql, query->GetLastError()});
        return -1;
    }
    struct TClose {
        IDBQuery& Query;
        ~TClose() { Query.Close(); }
    } close{*query};
    IPtr<IDBFields> fields = query->GetFields();
    IPtr<IDBValue> v[kCols];
    for (int c = 0; c < kCols; ++c) v[c] = fields->GetField(c);
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    IPtr<IZZLXCodeDict> zzlx = GetZZLXCodeDict();
    const std::string virtualIds[] = {zzlx->GetSSGSGDZKey(), zzlx->GetNCXYSKey(), zzlx->GetHZSBKey()};
    IPtr<ISDXMCodeDict> items = GetSDXMCodeDict();
    const std::string labourPrefix = items->GetDM0400().substr(0, 2);
    const std::string fees[] = {items->GetDM0500(), items->GetDM0600()};
    const std::string dividends[] = {items->GetDM0701(), "0702", "0709"};
    TFJMExportRow r;
    r.Labour = labour;
    for (; !query->Eof(); query->Next()) {
        r.NSRID = v[cNSRID]->GetAsString();
        r.Nsr = nullptr;
        bool organisation = false;
        for (const std::string& id : virtualIds) organisation = organisation || (!labour && !id.empty() && SameText(r.NSRID, id));
        if (!organisation) {
            const int at = staff ? staff->IndexOfNSRID(r.NSRID) : -1;
            if (at < 0) {
                FError->SetError(1, labour ? "导出申报表失败，明细数据中查询不到对应的人员信息。"
                                           : "组织申报文件失败，明细数据中查询不到对应的人员信息。");
                LogErrorFmt(where + " 纳税人ID【%s】无对应的人员信息。", {r.NSRID});
                return -1;
            }
            r.Nsr = staff->GetNsrItem(at);
        }
        r.SDXM = v[cSDXM]->GetAsString();
        r.SRE = Amount(*v[cSRE]) + Amount(*v[cSRE2]);
        r.MSSD = Amount(*v[cMSSD]);
        r.CCYZ = Amount(*v[cCCYZ]);
        r.YXKCSF = Amount(*v[cYXKCSF]);
        r.QT = Amount(*v[cQT]) + Amount(*v[cQT2]);
        r.SQKCXMHJ = Amount(*v[cSQKCXMHJ]);
        r.JCFY = Amount(*v[cJCFY]);
        r.ZYKCDJZE = Amount(*v[cZYKCDJZE]);
        r.YNSSDE = Amount(*v[cYNSSDE]);
        r.SL = Amount(*v[cSL]);
        r.SSKCS = Amount(*v[cSSKCS]);
        r.YNSE = Amount(*v[cYNSE]);
        r.JMSE = Amount(*v[cXDJM]) + Amount(*v[cJMSE]);
        r.YKJSE = Amount(*v[cYKJSE]);
        r.YBTSE = Amount(*v[cYBTSE]);
        r.BZ = v[cBZ]->GetAsString();
        r.FeeItem = labour && (r.SDXM.compare(0, 2, labourPrefix) == 0 || r.SDXM == fees[0] || r.SDXM == fees[1]);
        r.FY = r.FeeItem ? Amount(*v[cFY]) : Currency();
        r.XDSL = Amount(*v[cXDSL]);
        r.HasXDSL = !v[cXDSL]->IsNull() && r.XDSL != Currency::FromDouble(-1);
        bool dividend = false;
        for (const std::string& c : dividends) dividend = dividend || SameText(r.SDXM, c);
        r.JJBL = dividend ? Amount(*v[cJJBL]) : Currency();
        r.LJSRE = r.SRE - r.MSSD;
        r.LJQT = r.QT;
        if ((r.SL / 100).ToShortString() == "0") {
            FError->SetError(1, "系统检测到您本次申报数据中存在税率非法的异常数据。");
            LogErrorFmt("姓名：%s，证件类型：%s，证件号码：%s人员存在税率为：%s的异常数据。",
                        {r.Nsr ? r.Nsr->GetXM() : std::string(), r.Nsr ? r.Nsr->GetZZLX() : std::string(),
                         r.Nsr ? r.Nsr->GetZZHM() : std::string(), std::string("0")});
            return -1;
        }
        if (write(r) != 0) return -1;
    }
    return 0;
}

}  // namespace kv
