// What both layouts share: the export folder made afresh, the record kept
// and the month's income rows read with their persons.
#include "f_ARU_FLSD_ExportExcel.h"

#include "f_ARU_FLSD_Public.h"
#include "f_BusinessIntf.h"
#include "f_DBIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

constexpr const char* kMonthRows = " SELECT * from ARU_FLSD_MXB WHERE KJYWRID = %d AND SDYF = %q ";

Currency Amount(IDBValue& v) { return v.IsNull() ? Currency() : v.AsCurrency(); }

}  // namespace

void TARU_FLSD_HallExcelHZData::ClearHallSummary() {
    for (Currency* c : {&SR, &MSSR, &CCYZ, &YXKCDSF, &TZDK, &QT, &SQKCXMHJ, &JCFY, &ZYKCDJZE, &YNSSDE, &YNSE, &JMSE,
                        &YINGKJSE, &YKJSE, &YBTSE})
        *c = Currency();
}

void TARU_FLSD_HallExcelHZData::AddAmounts(const TARU_FLSD_HallExcelHZData& o) {
    SR += o.SR;
    MSSR += o.MSSR;
    CCYZ += o.CCYZ;
    YXKCDSF += o.YXKCDSF;
    TZDK += o.TZDK;
    QT += o.QT;
    SQKCXMHJ += o.SQKCXMHJ;
    JCFY += o.JCFY;
    ZYKCDJZE += o.ZYKCDJZE;
    YNSSDE += o.YNSSDE;
    YNSE += o.YNSE;
    JMSE += o.JMSE;
    YINGKJSE += o.YINGKJSE;
    YKJSE += o.YKJSE;
    YBTSE += o.YBTSE;
}

std::string TARU_FLSD_AbstractExportExcel::ExportFolder() {
    // A folder of the return's own: another return's export empties only its own.
    return GetGlobalSubAppInfo()->GetPath() + "temp/ExportExcel/FLSD/";
}

int TARU_FLSD_AbstractExportExcel::ExportExcel(IARU_DeclareInfo* record, const std::string& fileName,
                                               IProgressView* progress, const std::string& caption) {
    FRecord = record;
    return Run("TARU_FLSD_AbstractExportExcel", ExportFolder(), record != nullptr, fileName, progress, caption);
}

IPtr<IDBQuery> TARU_FLSD_AbstractExportExcel::OpenQuery(const char* method, const std::string& sql) {
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (query->OpenSQL(sql)) return query;
    FError->SetError(1, kDBOperationFailed);
    LogErrorFmt(std::string(ClassName()) + "." + method + " 执行SQL【%s】异常，原因：%s。", {sql, query->GetLastError()});
    return nullptr;
}

int TARU_FLSD_AbstractExportExcel::ForEachRow(const char* method,
                                              const std::function<int(const TFLSDExportRow&)>& write) {
    const std::string where = std::string(ClassName()) + "." + method;
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
    IPtr<IDBQuery> query = OpenQuery(method, FormatSQL(kMonthRows, {agent->GetKJYWRID(), Month()}));
    if (!query) return -1;
    const TQueryClose close{*query};
    IPtr<IDBFields> f = query->GetFields();
    const auto col = [&f](const char* name) { return f->FieldByName(name); };
    const IPtr<IDBValue> nsrid = col("NSRID"), sdxm = col("SDXM"), bz = col("BZ"), sre = col("SRE"),
                         mssd = col("MSSD"), ccyz = col("CCYZ"), yxkcsf = col("YXKCSF"), tzdk = col("TZDK"),
                         qt = col("QT"), qthj = col("QTHJ"), sqkc = col("SQKCXMHJ"), jcfy = col("JCFY"),
                         zykc = col("ZYKCJZE"), jjbl = col("JJBL"), ynssde = col("YNSSDE"), sl = col("SL"),
                         ynse = col("YNSE"), jmse = col("JMSE"), yingkjse = col("YINGKJSE"), ykjse = col("YKJSE"),
                         ybtse = col("YBTSE");
    TFLSDExportRow r;
    for (; !query->Eof(); query->Next()) {
        r.NSRID = nsrid->GetAsString();
        r.Nsr = FLSDPublic().GetNsrItem(r.NSRID);
        if (!r.Nsr) {
            FError->SetError(1, "导出申报表失败，明细数据中查询不到对应的人员信息。");
            LogErrorFmt(where + " 纳税人ID【%s】无对应的人员信息。", {r.NSRID});
            return -1;
        }
        r.SDXM = sdxm->GetAsString();
        r.BZ = bz->GetAsString();
        r.JJBLText = jjbl->IsNull() ? std::string() : jjbl->AsCurrency().ToShortString();
        r.SRE = Amount(*sre);
        r.MSSD = Amount(*mssd);
        r.CCYZ = Amount(*ccyz);
        r.YXKCSF = Amount(*yxkcsf);
        r.TZDK = Amount(*tzdk);
        r.QT = Amount(*qt);
        r.QTHJ = Amount(*qthj);
        r.SQKCXMHJ = Amount(*sqkc);
        r.JCFY = Amount(*jcfy);
        r.ZYKCJZE = Amount(*zykc);
        r.JJBL = Amount(*jjbl);
        r.YNSSDE = Amount(*ynssde);
        r.SL = Amount(*sl);
        r.YNSE = Amount(*ynse);
        r.JMSE = Amount(*jmse);
        r.YINGKJSE = Amount(*yingkjse);
        r.YKJSE = Amount(*ykjse);
        r.YBTSE = Amount(*ybtse);
        if (write(r) != 0) return -1;
    }
    return 0;
}

}  // namespace kv
