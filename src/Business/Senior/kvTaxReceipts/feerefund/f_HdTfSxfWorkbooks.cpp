// The fee refund's two workbooks, filled from their templates: the
// statement with the single-household reconciliation list, and the
// application form.
#include "f_HdTfSxfImpl.h"

#include "f_ExcelServiceIntf.h"
#include "f_HdTfSxfRows.h"
#include "f_JsonLimit.h"
#include "f_KjywrInfoIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_TaxPayG3CloudText.h"
#include "f_TaxPayG3MgrImpl.h"
#include "f_VarConstIntf.h"

namespace kv {

using json = nlohmann::json;

// ===== Workbooks ========================================================================

int THdTfSxfManager::ExportExcel(IExportInfo* info, IProgressView*) {
    KV_TRACE("THdTfSxfManager.ExportExcel");
    FError->Clear();
    try {
        if (!info) {
            FError->SetError(1, "导出信息不正确！");
            return -1;
        }
        if (info->GetFileName().empty()) {
            FError->SetError(1, "选择保存目录！");
            return -1;
        }
        return info->GetExportKind() != 0 ? DoExportDKDJSXFSQB(*info) : DoExportJBD(*info);
    } catch (const std::exception& e) {
        LogMethodError("THdTfSxfManager.ExportExcel", e);
        return -1;
    }
}

int THdTfSxfManager::SaveExport(const std::string& fileName, bool saved) {
    saved = saved && GetExcelService()->SaveAs(fileName);
    FError->SetError(1, saved ? "导出成功！" : "导出失败！");
    return saved ? 0 : -1;
}

namespace {

constexpr const char* kApplicationTemplate = "代扣代缴手续费申请表.xlsx";
constexpr const char* kStatementTemplate = "结报单和单户核对清册.xlsx";
// The prepared rows of the templates before any row is put in.
constexpr int kApplicationFirstRow = 5, kApplicationRows = 9, kApplicationTotalRow = 14;
constexpr int kStatementFirstRow = 7, kStatementRows = 9, kStatementTotalRow = 16;
constexpr int kListFirstRow = 2;

// The statement row's columns from the first, and which are counts.
struct TStatementColumn {
    const char* Key;
    bool Count;
};
const TStatementColumn kStatementColumns[] = {
    {"pzzlmc", false}, {"pzzgmc", false}, {"pzhm", false},   {"qcjcsl", true},   {"bqlqsl", true},
    {"bqtysl", true},  {"zsxmmc", false}, {"zspmmc", false}, {"se", false},      {"bqzfsl", true},
    {"bqsssl", true},  {"bqtysjsl", true}, {"qmjcssl", true}};

void Put(IExcelCells& cells, int col, int row, const std::string& text) { cells.GetCell(col, row)->SetText(text); }

int64_t CountOf(const json& row, const char* key) {
    const auto it = row.find(key);
    if (it == row.end()) return 0;
    if (it->is_number()) return int64_t(it->get<double>());
    return StrToIntDef(Field(row, key), 0);
}

// Opens the template of the module's templates folder as the current workbook.
IPtr<IExcelService> OpenTemplate(const char* name) {
    IPtr<IExcelService> excel = GetExcelService();
    excel->PrepareWorkbook();
    if (!excel->Open(GetGlobalSubAppInfo()->GetTemplatesPath() + name))
        throw Exception(std::string("打开模板文件[") + name + "]失败：" + excel->GetLastErrorText());
    return excel;
}

}  // namespace

// Confirmed statements list the current statement's sub-items as the
// unconfirmed ones list the chosen rows'.
int THdTfSxfManager::DoExportDKDJSXFSQB(IExportInfo& info) {
    json confirmed = json::array();
    if (FConfirmed) {
        TSubItemRows summary(PastYear());
        for (const json& row : FDetails)
            if (!Blank(Field(row, "zspmmc"))) summary.Add(Field(row, "zspmmc"), JsonMoney(row, "sjtje"));
        confirmed = summary.Rows();
    }
    const json& rows = FConfirmed ? confirmed : FHZQCRows;
    if (!rows.is_array() || rows.empty()) {
        FError->SetError(1, "没有需要导出的数据！");
        return -1;
    }
    IPtr<IExcelService> excel = OpenTemplate(kApplicationTemplate);
    IPtr<IExcelCells> cells = excel->GetWorkbook()->GetActiveSheet();
    IPtr<IKjywrInfo> agent = CurrentPaymentAgent();
    Put(*cells, 2, 2, agent->GetKJYWRMC());
    Put(*cells, 5, 2, agent->GetKJYWRBM());
    const int count = int(rows.size());
    const int extra = count - kApplicationRows;
    if (extra > 0) {
        if (!cells->InsertRowsLike(kApplicationFirstRow, extra, kApplicationFirstRow))
            throw Exception("申请表的行数超出工作表范围。");
        for (int i = 0; i < extra; ++i) cells->MergeCells(2, kApplicationFirstRow + i, 3, kApplicationFirstRow + i);
    }
    for (int i = 0; i < count; ++i) {
        const json& row = rows[size_t(i)];
        Put(*cells, 1, kApplicationFirstRow + i, Field(row, "zspmmc"));
        Put(*cells, 2, kApplicationFirstRow + i, Field(row, "zsNd"));
        Put(*cells, 4, kApplicationFirstRow + i, Field(row, "dzsphm"));
        Put(*cells, 5, kApplicationFirstRow + i, JsonMoney(row, "sjtje").ToString(2));
    }
    const int total = std::max(count + kApplicationFirstRow, kApplicationTotalRow);
    Put(*cells, 5, total, FRefundTotal.ToString(2));
    Put(*cells, 2, total + 1, FFee.ToString(2));
    return SaveExport(info.GetFileName(), true);
}

int THdTfSxfManager::DoExportJBD(IExportInfo& info) {
    if (!FJBDRows.is_array() || FJBDRows.empty()) {
        FError->SetError(1, "没有需要导出的数据！");
        return -1;
    }
    IPtr<IExcelService> excel = OpenTemplate(kStatementTemplate);
    IPtr<IExcelCells> cells = excel->GetSheets()->GetSheetByName("结报单");
    if (!cells) throw Exception(std::string("模板文件[") + kStatementTemplate + "]缺少工作表[结报单]。");
    IPtr<IKjywrInfo> agent = CurrentPaymentAgent();
    Put(*cells, 1, 3,
        FormatDateTime("yyyy年mm月dd日", FJBRQQ) + "  至  " + FormatDateTime("yyyy年mm月dd日", FJBRQZ));
    Put(*cells, 10, 1, FCurrentBH);
    Put(*cells, 10, 2, Format(" %.0f 份（枚）", {FVoucherCount}));
    Put(*cells, 10, 3, " " + FSelectedAmount.ToString(2) + "元");
    Put(*cells, 1, 4, agent->GetKJYWRMC());
    Put(*cells, 7, 4, agent->GetKJYWRBM());
    const int count = int(FJBDRows.size());
    if (count > kStatementRows &&
        !cells->InsertRowsLike(kStatementFirstRow, count - kStatementRows, kStatementFirstRow))
        throw Exception("结报单的行数超出工作表范围。");
    int64_t sums[std::size(kStatementColumns)] = {};
    for (int i = 0; i < count; ++i) {
        const json& row = FJBDRows[size_t(i)];
        for (size_t c = 0; c < std::size(kStatementColumns); ++c) {
            const TStatementColumn& column = kStatementColumns[c];
            if (column.Count) sums[c] += CountOf(row, column.Key);
            Put(*cells, int(c), kStatementFirstRow + i,
                column.Count ? std::to_string(CountOf(row, column.Key)) : Field(row, column.Key));
        }
    }
    const int total = std::max(count + kStatementFirstRow, kStatementTotalRow);
    for (size_t c = 0; c < std::size(kStatementColumns); ++c)
        if (kStatementColumns[c].Count) Put(*cells, int(c), total, std::to_string(sums[c]));
    Put(*cells, 8, total, FSelectedAmount.ToString(2));

    IPtr<IExcelCells> list = excel->GetSheets()->GetSheetByName("单户核对清册");
    if (!list) throw Exception(std::string("模板文件[") + kStatementTemplate + "]缺少工作表[单户核对清册]。");
    for (size_t i = 0; FSelectedRows.is_array() && i < FSelectedRows.size(); ++i) {
        const json& row = FSelectedRows[i];
        const int r = kListFirstRow + int(i);
        const TDateTime entered = LocalTime(row, "rtkrq");
        const std::string texts[] = {std::to_string(i + 1),
                                     agent->GetKJYWRBM(),
                                     agent->GetKJYWRMC(),
                                     Field(row, "zsxmmc"),
                                     Field(row, "zspmmc"),
                                     Field(row, "dzsphm"),
                                     JsonMoney(row, "sjtje").ToString(2),
                                     entered == kSmallestDate ? std::string() : FormatDateTime("yyyy-mm-dd", entered),
                                     "",
                                     Field(row, "skssswjgmc"),
                                     Field(row, "zgswskfjmc"),
                                     "",
                                     row.value("tf", json()) == true ? "是" : "否"};
        for (int c = 0; c < int(std::size(texts)); ++c) Put(*list, c, r, texts[size_t(c)]);
    }
    return SaveExport(info.GetFileName(), true);
}

}  // namespace kv
