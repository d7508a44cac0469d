#include "f_ARU_XSGZR_ExportExcel.h"

#include <filesystem>

#include "f_ARU_XSGZR_DeclareIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_DKDJCompanyManagerIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_TaxItemCommon.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSheetMissing = "Excel模板文件读取出错。";
constexpr const char* kReadFailed = "读取文件出错。";
constexpr int kProgressSteps = 10;

// The agent's name as part of a file name: no folder separators.
std::string FileNamePart(std::string text) {
    for (char& c : text)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '_';
    return text;
}

IPtr<IKjywrInfo> Agent() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
    return agent;
}

// The rate as a fraction held to four decimals (a stored 20 gives 0.2).
Currency RateFraction(Currency percent) { return Currency::FromRaw(DivRoundHalfAway(percent.Raw(), 100)); }

IPtr<IExcelCells> FindSheet(IExcelService& excel, const std::string& name) {
    IPtr<IExcelWorkbook> book = excel.GetWorkbook();
    for (int i = 0; book && i < book->GetSheetCount(); ++i)
        if (book->GetSheetName(i) == name) return book->GetSheet(i);
    return nullptr;
}

// What a workbook column of a layout shows of the row.
enum class TCell { XM, ZZLXCodeName, ZZLXName, ZZHM, GJCodeName, ZQZH, GPDM, GPMC, MGJSJG, ZRGS, SRE, YZSFHJ, XSGYZ,
                   HLSF, YNSSDE, Rate, YNSE };
struct TLayoutColumn {
    int Col;
    TCell Cell;
};

const TLayoutColumn kHallColumns[] = {
    {0, TCell::XM},      {1, TCell::ZZLXCodeName}, {2, TCell::ZZHM},   {3, TCell::GJCodeName},
    {4, TCell::ZQZH},    {5, TCell::GPDM},         {6, TCell::GPMC},   {7, TCell::MGJSJG},
    {8, TCell::ZRGS},    {9, TCell::SRE},          {10, TCell::YZSFHJ}, {11, TCell::XSGYZ},
    {12, TCell::HLSF},   {13, TCell::YNSSDE},      {14, TCell::Rate},  {15, TCell::YNSE},
};
// Columns 0 (the running number), 4, 10 and 15 are not the row's.
const TLayoutColumn kStandardColumns[] = {
    {1, TCell::XM},     {2, TCell::ZZLXName}, {3, TCell::ZZHM},    {5, TCell::ZQZH},   {6, TCell::GPDM},
    {7, TCell::GPMC},   {8, TCell::MGJSJG},   {9, TCell::ZRGS},    {11, TCell::SRE},   {12, TCell::YZSFHJ},
    {13, TCell::XSGYZ}, {14, TCell::HLSF},    {16, TCell::YNSSDE}, {17, TCell::Rate},  {18, TCell::YNSE},
};

template <size_t N>
void WriteColumns(IExcelCells& s, int r, const TARU_XSGZR_ExcelRow& row, const TLayoutColumn (&columns)[N]) {
    for (const TLayoutColumn& c : columns) {
        switch (c.Cell) {
        case TCell::XM: s.SetCellText(c.Col, r, row.XM); break;
        case TCell::ZZLXCodeName: s.SetCellText(c.Col, r, row.ZZLX + "|" + ZZLXName(row.ZZLX)); break;
        case TCell::ZZLXName: s.SetCellText(c.Col, r, ZZLXName(row.ZZLX)); break;
        case TCell::ZZHM: s.SetCellText(c.Col, r, row.ZZHM); break;
        case TCell::GJCodeName: s.SetCellText(c.Col, r, row.GJ + "|" + GJName(row.GJ)); break;
        case TCell::ZQZH: s.SetCellText(c.Col, r, row.ZQZH); break;
        case TCell::GPDM: s.SetCellText(c.Col, r, row.GPDM); break;
        case TCell::GPMC: s.SetCellText(c.Col, r, row.GPMC); break;
        case TCell::MGJSJG: s.SetCellNumber(c.Col, r, GetBaseFuncs()->RoundTo(row.MGJSJG, 6)); break;
        case TCell::ZRGS: s.SetCellInteger(c.Col, r, row.ZRGS); break;
        case TCell::SRE: s.SetCellCurrency(c.Col, r, row.SRE); break;
        case TCell::YZSFHJ: s.SetCellCurrency(c.Col, r, row.YZSFHJ); break;
        case TCell::XSGYZ: s.SetCellCurrency(c.Col, r, row.XSGYZ); break;
        case TCell::HLSF: s.SetCellCurrency(c.Col, r, row.HLSF); break;
        case TCell::YNSSDE: s.SetCellCurrency(c.Col, r, row.YNSSDE); break;
        case TCell::Rate: s.SetCellCurrency(c.Col, r, RateFraction(row.SL)); break;
        case TCell::YNSE: s.SetCellCurrency(c.Col, r, row.YNSE); break;
        }
    }
}

// The progress view ended on every way out of an export.
struct TProgressEnd {
    IProgressView& View;
    ~TProgressEnd() {
        View.Finish();
        View.ProcessMessages();
    }
};

}  // namespace

// ---- what both layouts share ----------------------------------------------------------

TARU_XSGZR_AbstractExportExcel::TARU_XSGZR_AbstractExportExcel() : FError(NewModuleErrorInfo()) {}

std::string TARU_XSGZR_AbstractExportExcel::WorkFolder() {
    // A folder of the return's own: another return's export empties only its own.
    return GetGlobalSubAppInfo()->GetPath() + "temp/ExportExcel/XSGZR/";
}

std::string TARU_XSGZR_AbstractExportExcel::TemplateFolder() { return GetGlobalSubAppInfo()->GetPath() + "Help/zy/"; }

std::string TARU_XSGZR_AbstractExportExcel::SDYF() const { return FDeclareInfo->GetSDYF(); }

int TARU_XSGZR_AbstractExportExcel::Failed(const std::string& method, const std::exception& e) {
    const std::string text = "[" + method + "]" + e.what();
    LogError(text);
    FError->SetError(1000001, text);
    return -1;
}

int TARU_XSGZR_AbstractExportExcel::ExportExcel(IARU_DeclareInfo* declareInfo, const std::string& fileName,
                                                const std::string& exportText, IProgressView* progress) {
    try {
        KV_TRACE("TARU_XSGZR_AbstractExportExcel.ExportExcel:[" + exportText + "]");
        const std::string work = WorkFolder();
        std::error_code ec;
        if (fs::exists(work, ec) && !GetBaseFuncs()->RemoveFolder(work))
            throw Exception(Format("清理临时目录[%s]失败。", {work}));
        fs::create_directories(work, ec);
        if (ec) throw Exception(Format("创建临时目录[%s]失败：%s", {work, ec.message()}));
        FDeclareInfo = declareInfo;
        FFileName = fileName;
        FExportText = exportText;
        FProgress = ProgressViewOrDefault(progress);
        if (!declareInfo) {
            FError->SetError(1, "参数异常。");
            LogError("TARU_XSGZR_AbstractExportExcel.ExportExcel ADeclareInfo = nil，提示：" + FError->GetErrorMsg());
            return -1;
        }
        FExcel = GetGlobalExcelService();
        return DoExportExcel();
    } catch (const std::exception& e) {
        return Failed("TARU_XSGZR_AbstractExportExcel.ExportExcel", e);
    }
}

bool TARU_XSGZR_AbstractExportExcel::SaveWorkbook(const std::string& fileName) {
    if (FExcel->SaveAs(fileName)) return true;
    FError->SetError(1, Format("写文件失败，失败原因：%s", {FExcel->GetLastErrorText()}));
    return false;
}

int TARU_XSGZR_AbstractExportExcel::ForEachRow(const std::string& method,
                                               int (*write)(void* self, const TARU_XSGZR_ExcelRow&), void* self) {
    FProgress->SetPosition(0);
    FProgress->SetText(Format("正在导出[%d/%d]，请稍等", {FProgress->GetPosition() + 1, FProgress->GetMax()}));
    // The person's texts come from the row itself, so the rows of the
    // pseudo-persons (not in the staff table) are written too.
    const std::string sql = FormatSQL(
        "select x.*, n.NSRSBH as N_NSRSBH, n.ZRRDJXH as N_ZRRDJXH, n.ZRRDZDAH as N_ZRRDZDAH from ARU_FLSD_XSGZRSDB x "
        "left join ARU_NSRJCXXZB n on x.kjywrid = n.kjywrid and x.nsrid = n.nsrid where x.kjywrid = %d and x.SDYF = %q "
        "order by x.rowid",
        {GetGlobalAgentID(), SDYF()});
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        FError->SetError(1, kDBOperationFailed);
        LogErrorFmt(method + " 执行SQL【%s】异常，原因：%s。", {sql, query->GetLastError()});
        return -1;
    }
    IPtr<IDBFields> f = query->GetFields();
    auto text = [&](const char* name) { return f->FieldByName(name)->GetAsString(); };
    auto money = [&](const char* name) { return f->FieldByName(name)->AsCurrency(); };
    TARU_XSGZR_ExcelRow row;
    for (; !query->Eof(); query->Next()) {
        row.XM = Trim(text("XM"));
        row.ZZLX = text("ZZLX");
        row.ZZHM = text("ZZHM");
        if (row.XM.empty() || Trim(row.ZZLX).empty() || Trim(row.ZZHM).empty()) {
            LogErrorFmt("姓名[%s]、证件类型[%s]、证件号码[%s]为空！", {row.XM, row.ZZLX, row.ZZHM});
            FError->SetError(1, "存在异常数据，请联系主管税务机关。");
            return -1;
        }
        row.SL = money("SL");
        if (RateFraction(row.SL).Raw() == 0) {
            FError->SetError(1, "系统检测到您本次申报数据中存在税率非法的异常数据，无法完成申报。请联系主管税务机关处理。");
            LogErrorFmt("姓名：%s，证件类型：%s，证件号码：%s人员存在税率为：%s的异常数据。",
                        {row.XM, row.ZZLX, row.ZZHM, RateFraction(row.SL).ToString(4)});
            return -1;
        }
        row.GJ = text("GJ");
        row.ZQZH = text("ZQZH");
        row.GPDM = text("GPDM");
        row.GPMC = text("GPMC");
        row.MGJSJG = f->FieldByName("MGJSJG")->AsFloat();
        row.ZRGS = f->FieldByName("ZRGS")->AsInt64();
        row.SRE = money("SRE");
        row.YZSFHJ = money("YZSFHJ");
        row.XSGYZ = money("XSGYZ");
        row.HLSF = money("HLSF");
        row.YNSSDE = money("YNSSDE");
        row.YNSE = money("YNSE");
        if (write(self, row) != 0) return -1;
        FProgress->ProcessMessages();
    }
    return 0;
}

// ---- the tax hall's layout ------------------------------------------------------------

std::string TARU_XSGZR_ExportHallExcel::GetPartFileName(int n) const {
    const std::string agent = FileNamePart(Agent()->GetKJYWRMC());
    return WorkFolder() + (n == 0 ? Format("%s_限售股申报表_%s.xlsx", {agent, SDYF()})
                                  : Format("%s_限售股申报表_%s_%d.xlsx", {agent, SDYF(), n}));
}

std::string TARU_XSGZR_ExportHallExcel::ZipFileName() const {
    return WorkFolder() + Format("%s_限售股申报表_%s.zip", {FileNamePart(Agent()->GetKJYWRMC()), SDYF()});
}

int TARU_XSGZR_ExportHallExcel::DoExportExcel() {
    KV_TRACE("TARU_XSGZR_ExportHallExcel.DoExportExcel");
    try {
        FProgress->Start("", kProgressSteps, "进度");
        const TProgressEnd end{*FProgress};
        FRow = kFirstRow;
        FProgress->SetPosition(0);
        if (!OpenPartFile(0)) return -1;
        FSheet = FindSheet(*FExcel, kSheet);
        if (!FSheet) {
            FError->SetError(1, kSheetMissing);
            return -1;
        }
        if (ForEachRow("TARU_XSGZR_ExportHallExcel.DoExportXSGZR", &WriteRow, this) != 0) return -1;
        if (!SaveWorkbook(GetPartFileName(FOpenFile))) return -1;
        if (!Deliver()) return -1;
        FProgress->SetPosition(kProgressSteps);
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_XSGZR_ExportHallExcel.DoExportExcel", e);
    }
}

bool TARU_XSGZR_ExportHallExcel::Deliver() {
    const std::string zip = ZipFileName();
    std::string list;
    for (const std::string& file : FPartFiles) list += file + "\r\n";
    if (!GetBaseFuncs()->ZipFiles(list, zip)) {
        FError->SetError(1, Format("压缩文件失败：%s", {zip}));
        return false;
    }
    std::error_code ec;
    if (!fs::copy_file(zip, FFileName, fs::copy_options::overwrite_existing, ec)) {
        FError->SetError(1, Format("写文件失败，失败原因：%s", {ec ? ec.message() : FFileName}));
        return false;
    }
    return true;
}

bool TARU_XSGZR_ExportHallExcel::OpenPartFile(int n) {
    if (n == FOpenFile) return true;
    const std::string templ = TemplateFile();
    std::error_code ec;
    if (!fs::is_regular_file(templ, ec)) {
        FError->SetError(1, Format("[%s]模板文件没有找到。", {templ}));
        return false;
    }
    const std::string path = GetPartFileName(n);
    bool headerDue = false;
    if (!fs::exists(path, ec)) {
        if (!fs::copy_file(templ, path, ec)) {
            FError->SetError(1, Format("写文件失败，失败原因：%s", {ec.message()}));
            return false;
        }
        FPartFiles.push_back(path);
        headerDue = true;
    }
    if (FOpenFile >= 0 && !SaveWorkbook(GetPartFileName(FOpenFile))) return false;
    FExcel->Close();
    if (!FExcel->Open(path)) {
        const std::string why = FExcel->GetLastErrorText();
        FError->SetError(1, why.empty() ? kReadFailed : why);
        return false;
    }
    FOpenFile = n;
    if (!headerDue) return true;
    IPtr<IExcelCells> sheet = FindSheet(*FExcel, kSheet);
    return !sheet || DoExportMisc(*sheet) == 0;
}

bool TARU_XSGZR_ExportHallExcel::switchToFileEx() {
    if (FRow < kFirstRow + kRowsPerFile) return true;
    if (!OpenPartFile(FOpenFile + 1)) {
        LogError("[TARU_XSGZR_ExportHallExcel.switchToFileEx]转移到新文件失败：" + FError->GetErrorMsg());
        FError->SetError(1000001, "[TARU_XSGZR_ExportHallExcel.switchToFileEx]转移到新文件失败");
        return false;
    }
    FRow = kFirstRow;
    FSheet = FindSheet(*FExcel, kSheet);
    if (FSheet) return true;
    FError->SetError(1, kSheetMissing);
    return false;
}

int TARU_XSGZR_ExportHallExcel::DoExportMisc(IExcelCells& sheet) {
    try {
        IPtr<IKjywrInfo> agent = Agent();
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        IPtr<ICZYManager> operators = GetCZYManager();
        sheet.SetCellText(1, 2, agent->GetKJYWRBM());
        sheet.SetCellText(3, 2, agent->GetKJYWRMC());
        sheet.SetCellText(6, 2, operators ? operators->GetXM() : std::string());
        sheet.SetCellText(8, 2, FormatDateTime("yyyy-mm-dd", funcs->MonthFirstDay(SDYF())));
        sheet.SetCellText(10, 2, FormatDateTime("yyyy-mm-dd", funcs->MonthLastDay(SDYF())));
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_XSGZR_ExportHallExcel.DoExportMisc", e);
    }
}

int TARU_XSGZR_ExportHallExcel::WriteRow(void* self, const TARU_XSGZR_ExcelRow& row) {
    auto& me = *static_cast<TARU_XSGZR_ExportHallExcel*>(self);
    if (!me.switchToFileEx()) return -1;
    WriteColumns(*me.FSheet, me.FRow++, row, kHallColumns);
    return 0;
}

// ---- the standard form ----------------------------------------------------------------

int TARU_XSGZR_ExportStandardExcel::DoExportExcel() {
    KV_TRACE("TARU_XSGZR_ExportStandardExcel.DoExportExcel");
    try {
        FProgress->Start("", kProgressSteps, "进度");
        const TProgressEnd end{*FProgress};
        FRow = kFirstRow;
        FProgress->SetPosition(0);
        FExcel->Close();
        FExcel->Open(TemplateFile());
        FSheet = FindSheet(*FExcel, kSheet);
        if (!FSheet) {
            FError->SetError(1, kSheetMissing);
            return -1;
        }
        if (DoExportMisc() != 0 || DoExportXSGZR() != 0 || DoExportSummaryData() != 0) return -1;
        if (!SaveWorkbook(FFileName)) return -1;
        FProgress->SetPosition(kProgressSteps);
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_XSGZR_ExportStandardExcel.DoExportExcel", e);
    }
}

int TARU_XSGZR_ExportStandardExcel::DoExportMisc() {
    try {
        IPtr<IKjywrInfo> agent = Agent();
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        const std::string blanks(51, ' ');
        FSheet->SetCellText(0, 1, "扣缴义务人编码：" + agent->GetKJYWRBM());
        FSheet->SetCellText(0, 2, "税款所属期:" + FormatDateTime("yyyy年mm月dd日", funcs->MonthFirstDay(SDYF())) + "至" +
                                      FormatDateTime("yyyy年mm月dd日", funcs->MonthLastDay(SDYF())) + blanks +
                                      "填表日期：" + FormatDateTime("yyyy年mm月dd日", Today()) + blanks +
                                      "金额单位：元（列至角分）");
        FSheet->SetCellText(4, 3, agent->GetKJYWRMC());
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_XSGZR_ExportStandardExcel.DoExportMisc", e);
    }
}

int TARU_XSGZR_ExportStandardExcel::RowCount() {
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    const std::string sql = FormatSQL("select count(*) from ARU_FLSD_XSGZRSDB where kjywrid = %d and SDYF = %q",
                                      {GetGlobalAgentID(), SDYF()});
    if (!query->OpenSQL(sql) || query->Eof()) {
        FError->SetError(1, kDBOperationFailed);
        LogErrorFmt("TARU_XSGZR_ExportStandardExcel.DoExportXSGZR 执行SQL【%s】异常，原因：%s。",
                    {sql, query->GetLastError()});
        return -1;
    }
    return query->GetFields()->GetField(0)->AsInteger();
}

int TARU_XSGZR_ExportStandardExcel::DoExportXSGZR() {
    try {
        const int rows = RowCount();
        if (rows < 0) return -1;
        if (rows > kPreparedRows && !FSheet->InsertRows(kFirstRow + 1, rows - kPreparedRows))
            throw Exception(Format("插入[%d]行失败。", {rows - kPreparedRows}));
        return ForEachRow("TARU_XSGZR_ExportStandardExcel.DoExportXSGZR", &WriteRow, this);
    } catch (const std::exception& e) {
        return Failed("TARU_XSGZR_ExportStandardExcel.DoExportXSGZR", e);
    }
}

int TARU_XSGZR_ExportStandardExcel::WriteRow(void* self, const TARU_XSGZR_ExcelRow& row) {
    auto& me = *static_cast<TARU_XSGZR_ExportStandardExcel*>(self);
    const int r = me.FRow++;
    me.FSheet->SetCellText(0, r, IntToStr(r - 8));
    WriteColumns(*me.FSheet, r, row, kStandardColumns);
    me.FTotals.YZSFHJ += row.YZSFHJ;
    me.FTotals.YNSSDE += row.YNSSDE;
    me.FTotals.YNSE += row.YNSE;
    return 0;
}

int TARU_XSGZR_ExportStandardExcel::DoExportSummaryData() {
    try {
        const int row = std::max(FRow, kTotalsRow);
        FSheet->SetCellCurrency(12, row, FTotals.YZSFHJ);
        FSheet->SetCellCurrency(16, row, FTotals.YNSSDE);
        FSheet->SetCellCurrency(18, row, FTotals.YNSE);
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_XSGZR_ExportStandardExcel.DoExportSummaryData", e);
    }
}

// ---- the export manager ---------------------------------------------------------------

KV_PUBLISH(TXSGZRExportMgr) {}

TXSGZRExportMgr::TXSGZRExportMgr() : FError(NewModuleErrorInfo()) {}

int TXSGZRExportMgr::Run(const char* method, TARU_XSGZR_AbstractExportExcel& exporter, const std::string& fileName,
                         const std::string& exportText, IProgressView* progress) {
    KV_TRACE(method);
    try {
        FError->Clear();
        IPtr<IARU_DeclareInfo> info = GetXSGZRDeclareManager()->GetDeclareInfo();
        const int result = exporter.ExportExcel(info.get(), fileName, exportText, progress);
        if (result != 0) FError->Assign(exporter.GetLastError().get());
        return result;
    } catch (const std::exception& e) {
        const std::string text = std::string("[") + method + "]" + e.what();
        LogError(text);
        FError->SetError(1000001, text);
        return -1;
    }
}

int TXSGZRExportMgr::ExportStandardExcel(const std::string& fileName, IProgressView* progress) {
    TARU_XSGZR_ExportStandardExcel exporter;
    return Run("TXSGZRExportMgr.ExportStandardExcel", exporter, fileName, "", progress);
}

int TXSGZRExportMgr::ExportHallExcel(const std::string& fileName, const std::string& exportText,
                                     IProgressView* progress) {
    TARU_XSGZR_ExportHallExcel exporter;
    return Run("TXSGZRExportMgr.ExportHallExcel", exporter, fileName, exportText, progress);
}

}  // namespace kv
