// The exporters' common step, the two row records and what the workbook
// writers share.
#include "f_ARU_YKYJ_ExportExcel.h"

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

void TARU_YKYJ_HallExcelDetailData::Clear() {
    Nsr = nullptr;
    for (Currency* c : {&BQSR, &BQFY, &BQMSSR, &JBYLAOBXF, &JBYLBXF, &SYBXF, &ZFGJJ, &BQZXKCHJ, &ZNJY, &SYLR, &ZFDKLX,
                        &ZFZJ, &JXJY, &YYZH, &LJZXKCHJ, &NJ, &SYJKBX, &SYYLBX, &YXKCDSF, &QT, &QTKCHJ, &BQZYKCDJZE,
                        &YNSSDE, &YNSE, &BQJMSE, &BQYKJSE})
        *c = Currency();
}

void TARU_YKYJ_HallExcelDetailData::SumUp() {
    BQZXKCHJ = JBYLAOBXF + JBYLBXF + SYBXF + ZFGJJ;
    LJZXKCHJ = ZNJY + SYLR + ZFDKLX + ZFZJ + JXJY + YYZH;
    QTKCHJ = NJ + SYJKBX + SYYLBX + YXKCDSF + QT;
}

void TARU_YKYJ_HallExcelSummaryHZData::Clear() {
    const Currency sl = SL, sskcs = SSKCS;
    const std::string sdxm = SDXM, bz = BZ;
    *this = TARU_YKYJ_HallExcelSummaryHZData();
    SL = sl;
    SSKCS = sskcs;
    SDXM = sdxm;
    BZ = bz;
}

TARU_YKYJ_AbstractExportExcel::TARU_YKYJ_AbstractExportExcel() : FError(NewModuleErrorInfo()) {}

std::string TARU_YKYJ_AbstractExportExcel::WorkFolder() {
    // A folder of the return's own: another return's export empties only its own.
    return GetGlobalSubAppInfo()->GetPath() + "temp/ExportExcel/YKYJ/";
}

std::string TARU_YKYJ_AbstractExportExcel::TemplateFolder() { return GetGlobalSubAppInfo()->GetPath() + "Help/zy/"; }

int TARU_YKYJ_AbstractExportExcel::Failed(const std::string& method, const std::exception& e) {
    const std::string text = "[" + method + "]" + e.what();
    LogError(text);
    FError->SetError(1000001, text);
    return -1;
}

IPtr<IDBQuery> TARU_YKYJ_AbstractExportExcel::OpenQuery(const std::string& method, const std::string& sql) {
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (query->OpenSQL(sql)) return query;
    FError->SetError(1, kDBOperationFailed);
    LogErrorFmt(method + " 执行SQL【%s】异常，原因：%s。", {sql, query->GetLastError()});
    return nullptr;
}

int TARU_YKYJ_AbstractExportExcel::ExportExcel(IARU_DeclareInfo* declareInfo, const std::string& outputPath,
                                               const std::string& params, IProgressView* progress) {
    try {
        const std::string trace = "TARU_YKYJ_AbstractExportExcel.ExportExcel:[" + params + "]";
        KV_TRACE(trace.c_str());
        FDeclareInfo = declareInfo;
        FOutputPath = outputPath;
        FParams = params;
        FProgress = ProgressViewOrDefault(progress);
        if (!declareInfo) {
            FError->SetError(1, "参数异常。");
            LogError("TARU_YKYJ_AbstractExportExcel.ExportExcel ADeclareInfo = nil，提示：" + FError->GetErrorMsg());
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_AbstractExportExcel.ExportExcel", e);
    }
}

namespace hall {

bool IsCumulativeItem(const std::string& sdxm) {
    IPtr<ISDXMCodeDict> d = GetSDXMCodeDict();
    return sdxm == d->GetDM0101() || sdxm == d->GetDM0402() || sdxm == d->GetDM0403() || sdxm == d->GetDM0489();
}

namespace {
// Ten-thousandths of the rate as a fraction (percent ÷ 100, four decimals).
int64_t RateFraction(Currency percent) { return DivRoundHalfAway(percent.Raw(), 100); }
}  // namespace

std::string RateText(Currency percent, Currency quickDeduction) {
    return Format("%s(%s)", {Currency::FromRaw(RateFraction(percent)).ToString(2), quickDeduction.ToString(2)});
}

bool IsZeroRate(Currency percent) { return RateFraction(percent) == 0; }

std::string FileNamePart(const std::string& text) {
    std::string name = text;
    for (char& c : name)
        if (c == '/' || c == '\\' || (unsigned char)c < 0x20) c = '_';
    return name;
}

std::string IdTypeText(INsrItem& person) {
    return person.GetZZLX() + "|" + GetZZLXCodeDict()->GetNameByCode(person.GetZZLX()).Text();
}

std::string NationalityText(INsrItem& person) {
    return "__" + person.GetGJ() + "__" + GetCodeDictService()->GetGJDQCodeDict()->GetNameByCode(person.GetGJ()).Text();
}

void WritePerson(IExcelCells& sheet, int col, int row, INsrItem* person) {
    if (!person) return;
    sheet.SetCellText(col, row, person->GetXM());
    sheet.SetCellText(col + 1, row, IdTypeText(*person));
    sheet.SetCellText(col + 2, row, person->GetZZHM());
    sheet.SetCellText(col + 3, row, NationalityText(*person));
}

}  // namespace hall

}  // namespace kv
