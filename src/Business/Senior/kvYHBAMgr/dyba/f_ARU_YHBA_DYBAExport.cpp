// A deferred-tax filing written into its kind's form: a copy of the kind's
// template with the head cells filled, then the persons — one sheet row per
// person entry for the equity-incentive kinds (the entry's sub-kind rows
// side by side), one sheet row per row for the others.
#include <filesystem>
#include <vector>

#include "f_ARU_YHBA_DYBAFormTexts.h"
#include "f_ARU_YHBA_DYBAItemManager.h"
#include "f_ARU_YHBA_ExportBook.h"
#include "f_BaseFuncsIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

enum class TCellForm { Text, Integer, Number, Ratio, Date };

// A row property written into a sheet column.
struct TRowCell {
    int Col;
    const char* Prop;
    TCellForm Form;
    // Written only by the row that starts the person entry's sheet row.
    bool EntryStartOnly = false;
};

// The columns the rows of one sub-kind write.
struct TSubKindCells {
    bool (*Is)(IARU_YHBA_DYBAItem&);
    std::vector<TRowCell> Cells;
};

// What differs between the kinds' forms.
struct TDYBAExportForm {
    const char* Template;
    const char* HeadMismatch;
    bool (*IsHead)(IARU_YHBA_DYBADeclareItem&);
    void (*WriteHead)(IExcelCells&, IARU_YHBA_DYBADeclareItem&);
    int FirstRow;
    // True: the rows of one person entry share a sheet row.
    bool MergesEntries;
    std::vector<TSubKindCells> SubKinds;
};

template <class I>
bool IsRowKind(IARU_YHBA_DYBAItem& row) {
    return Supports<I>(&row) != nullptr;
}

template <class I>
bool IsHeadKind(IARU_YHBA_DYBADeclareItem& head) {
    return Supports<I>(&head) != nullptr;
}

constexpr const char* kFilingNumberCaption = " 备案编号（主管税务机关填写）：";

void WriteFilingNumber(IExcelCells& s, IARU_YHBA_DYBADeclareItem& head) {
    s.SetCellText(0, 1, kFilingNumberCaption + head.GetDYBABH());
}

// The agent's name and registration number and the head's contact on row 3.
void WriteAgentRow(IExcelCells& s, IARU_YHBA_DYBADeclareItem& head, int name, int number, int contact, int phone) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    s.SetCellText(name, 3, agent->GetKJYWRMC());
    s.SetCellText(number, 3, agent->GetSWDJZH());
    s.SetCellText(contact, 3, head.GetLXR());
    s.SetCellText(phone, 3, head.GetLXDH());
}

void WriteFSSGSHead(IExcelCells& s, IARU_YHBA_DYBADeclareItem& head) {
    IPtr<IARU_YHBA_DYBAFSSGSDeclareInfo> h = Supports<IARU_YHBA_DYBAFSSGSDeclareInfo>(&head);
    WriteFilingNumber(s, head);
    WriteAgentRow(s, head, 3, 9, 14, 18);
    s.SetCellText(3, 5, DYBAIncentiveBoxes(head));
    s.SetCellInteger(12, 5, h->GetNSRS());
    s.SetCellInteger(18, 5, h->GetLYPJRS());
    s.SetCellText(6, 6, DYBAYesNoBoxes(h->GetBGSSFXZXHY()));
    s.SetCellText(15, 6, h->GetBDGSMC());
    s.SetCellText(6, 7, DYBAYesNoBoxes(h->GetBDGSSFXZXHY()));
    s.SetCellText(15, 7, h->GetBDGSNSRSBH());
}

void WriteSSGSHead(IExcelCells& s, IARU_YHBA_DYBADeclareItem& head) {
    IPtr<IARU_YHBA_DYBASSGSDeclareInfo> h = Supports<IARU_YHBA_DYBASSGSDeclareInfo>(&head);
    WriteFilingNumber(s, head);
    WriteAgentRow(s, head, 4, 7, 15, 18);
    s.SetCellText(12, 3, h->GetGPDM());
    s.SetCellText(4, 5, DYBAIncentiveBoxes(head));
}

void WriteJSRGHead(IExcelCells& s, IARU_YHBA_DYBADeclareItem& head) {
    IPtr<IARU_YHBA_DYBAJSRGDeclareInfo> h = Supports<IARU_YHBA_DYBAJSRGDeclareInfo>(&head);
    WriteFilingNumber(s, head);
    WriteAgentRow(s, head, 1, 3, 5, 7);
    std::string type;
    head.GetPropText("JSCGLX", type);
    s.SetCellText(1, 5, h->GetJSCGMC());
    s.SetCellText(3, 5, type);
    s.SetCellText(5, 5, h->GetFZBM());
    s.SetCellText(7, 5, h->GetJSCGZSBH());
    s.SetCellInteger(1, 7, h->GetSJRS());
    s.SetCellNumber(3, 7, h->GetPGJ().ToDouble());
    s.SetCellNumber(5, 7, h->GetJSCGYZ().ToDouble());
    s.SetCellNumber(7, 7, h->GetHLSF().ToDouble());
}

void WriteNDBGBHead(IExcelCells& s, IARU_YHBA_DYBADeclareItem& head) {
    s.SetCellText(0, 1, "报告所属年 " + DYBAReportYear(head) + " 年");
    WriteAgentRow(s, head, 3, 13, 19, 23);
    s.SetCellText(4, 5, DYBAIncentiveBoxes(head));
}

using F = TCellForm;

// The four columns of a part of the annual report from its first column.
std::vector<TRowCell> ReportPart(int col, const char* zrgs, const char* zrcgbl, const char* sygs, const char* sycgbl) {
    return {{col, zrgs, F::Integer}, {col + 1, zrcgbl, F::Ratio}, {col + 2, sygs, F::Integer}, {col + 3, sycgbl, F::Ratio}};
}

std::vector<TRowCell> ReportCells() {
    std::vector<TRowCell> cells = ReportPart(4, "ZTQK_ZRGS", "ZTQK_ZRCGBL", "ZTQK_SYGS", "ZTQK_SYCGBL");
    cells.push_back({8, "SE", F::Number});
    for (const auto& part : {ReportPart(9, "GPQQ_ZRGS", "GPQQ_ZRCGBL", "GPQQ_SYGS", "GPQQ_SYCGBL"),
                             ReportPart(13, "XZXGP_ZRGS", "XZXGP_ZRCGBL", "XZXGP_SYGS", "XZXGP_SYCGBL"),
                             ReportPart(17, "GQJL_ZRGS", "GQJL_ZRCGBL", "GQJL_SYGS", "GQJL_SYCGBL"),
                             ReportPart(21, "JSRG_ZRGS", "JSRG_ZRCGBL", "JSRG_SYGS", "JSRG_SYCGBL")})
        cells.insert(cells.end(), part.begin(), part.end());
    return cells;
}

// By the head kind's code, "DYBA01" to "DYBA04".
const TDYBAExportForm* ExportForm(const std::string& balb) {
    static const std::vector<std::pair<std::string, TDYBAExportForm>> forms{
        {"DYBA01",
         {"非上市公司股权激励个人所得税递延纳税备案表导出模板.xlsx", "非上市公司递延备案接口转换失败！",
          IsHeadKind<IARU_YHBA_DYBAFSSGSDeclareInfo>, WriteFSSGSHead, 11, true,
          {{IsRowKind<IARU_YHBA_DYBAFSSGSGPQQItem>,
            {{4, "SYR", F::Date}, {5, "XQR", F::Date}, {6, "KCSR", F::Date}, {7, "QDCB", F::Number},
             {8, "GS", F::Integer}, {9, "CGBL", F::Ratio}}},
           {IsRowKind<IARU_YHBA_DYBAFSSGSXZXGPItem>,
            {{10, "SYR", F::Date}, {11, "JJR", F::Date}, {12, "KCSR", F::Date}, {13, "QDCB", F::Number},
             {14, "GS", F::Integer}, {15, "CGBL", F::Ratio}}},
           {IsRowKind<IARU_YHBA_DYBAFSSGSGQJLItem>,
            {{16, "SYR", F::Date}, {17, "KCSR", F::Date}, {18, "GS", F::Integer}, {19, "CGBL", F::Ratio}}}}}},
        {"DYBA02",
         {"上市公司股权激励个人所得税延期纳税备案表导出模板.xlsx", "上市公司延期备案接口转换失败！",
          IsHeadKind<IARU_YHBA_DYBASSGSDeclareInfo>, WriteSSGSHead, 9, true,
          {{IsRowKind<IARU_YHBA_DYBASSGSGPQQItem>,
            {{4, "RZSGYS", F::Integer, true}, {5, "XQR", F::Date}, {6, "XQRSJ", F::Number}, {7, "XQJ", F::Number},
             {8, "XQGS", F::Integer}}},
           {IsRowKind<IARU_YHBA_DYBASSGSXZXGPItem>,
            {{4, "RZSGYS", F::Integer, true}, {9, "GPDJR", F::Date}, {10, "GPDJRSJ", F::Number},
             {11, "JJR", F::Date}, {12, "JJRSJ", F::Number}, {13, "SJCZZE", F::Number}, {14, "BPCJJS", F::Integer},
             {15, "ZGPS", F::Integer}}},
           {IsRowKind<IARU_YHBA_DYBASSGSGQJLItem>,
            {{4, "RZSGYS", F::Integer, true}, {16, "SYR", F::Date}, {17, "SYRSJ", F::Number},
             {18, "JLGPS", F::Integer}}}}}},
        {"DYBA03",
         {"技术成果投资入股个人所得税递延纳税备案表导出模板.xlsx", "投资入股个人所得税递延纳税备案接口转换失败！",
          IsHeadKind<IARU_YHBA_DYBAJSRGDeclareInfo>, WriteJSRGHead, 10, false,
          {{IsRowKind<IARU_YHBA_DYBAJSRGItem>,
            {{4, "LXDZ", F::Text}, {5, "LXDH", F::Text}, {6, "GS", F::Integer}, {7, "CGBL", F::Ratio}}}}}},
        {"DYBA04",
         {"个人所得税递延纳税情况年度报告表导出模板.xlsx", "个人所得税递延纳税情况年度报告表接口转换失败！",
          IsHeadKind<IARU_YHBA_DYBANDBGBDeclareInfo>, WriteNDBGBHead, 10, false,
          {{IsRowKind<IARU_YHBA_DYBANDBGBItem>, ReportCells()}}}},
    };
    for (const auto& [code, form] : forms)
        if (code == balb) return &form;
    return nullptr;
}

void WriteRowCell(IExcelCells& s, int sheetRow, IARU_YHBA_DYBAItem& row, const TRowCell& cell) {
    TVariant v;
    if (!row.GetPropValue(row.IndexOfProp(cell.Prop), v)) throw Exception(Format("明细缺少[%s]项。", {cell.Prop}));
    switch (cell.Form) {
        case F::Text: s.SetCellText(cell.Col, sheetRow, v.ToText()); break;
        case F::Integer: s.SetCellInteger(cell.Col, sheetRow, v.I); break;
        case F::Number: s.SetCellNumber(cell.Col, sheetRow, v.C.ToDouble()); break;
        case F::Ratio: s.SetCellText(cell.Col, sheetRow, v.C.ToShortString()); break;
        // An empty date stays an empty cell on the form.
        case F::Date: s.SetCellText(cell.Col, sheetRow, v.D == 0 ? "" : FormatDateTime("yyyy-mm-dd", TDateTime(v.D))); break;
    }
}

void WritePerson(IExcelCells& s, int sheetRow, IARU_YHBA_DYBAItem& row) {
    s.SetCellText(0, sheetRow, row.GetGH());
    s.SetCellText(1, sheetRow, row.GetXM());
    s.SetCellText(2, sheetRow, row.GetZZLX());
    s.SetCellText(3, sheetRow, row.GetZZHM());
}

const TSubKindCells* SubKindOf(const TDYBAExportForm& form, IARU_YHBA_DYBAItem& row) {
    for (const TSubKindCells& kind : form.SubKinds)
        if (kind.Is(row)) return &kind;
    return nullptr;
}

void WriteSubKind(IExcelCells& s, int sheetRow, IARU_YHBA_DYBAItem& row, const TSubKindCells& kind, bool startsEntry) {
    for (const TRowCell& cell : kind.Cells)
        if (startsEntry || !cell.EntryStartOnly) WriteRowCell(s, sheetRow, row, cell);
}

// The rows of one person entry (the list is sorted by ZZLX, ZZHM and XH)
// share a sheet row; each later entry's row is inserted first.
void WriteMergedEntries(IExcelCells& s, const TDYBAExportForm& form, IARU_YHBA_DYBAItems& rows) {
    int sheetRow = form.FirstRow - 1;
    std::string zzlx, zzhm;
    int32_t xh = 0;
    for (int i = 0; i < rows.GetCount(); ++i) {
        IPtr<IARU_YHBA_DYBAItem> row = rows.GetDYBAItem(i);
        if (!row) continue;
        const bool starts = i == 0 || !IsSameEntry(*row, zzlx, zzhm, xh);
        if (starts) {
            ++sheetRow;
            if (sheetRow > form.FirstRow) s.InsertRows(sheetRow, 1);
            WritePerson(s, sheetRow, *row);
        }
        if (const TSubKindCells* kind = SubKindOf(form, *row)) WriteSubKind(s, sheetRow, *row, *kind, starts);
        zzlx = row->GetZZLX(), zzhm = row->GetZZHM(), xh = row->GetXH();
    }
}

// Each row of the kind on its own sheet row; rows of another kind are left out.
void WriteRowPerRow(IExcelCells& s, const TDYBAExportForm& form, IARU_YHBA_DYBAItems& rows) {
    for (int i = 0; i < rows.GetCount(); ++i) {
        IPtr<IARU_YHBA_DYBAItem> row = rows.GetDYBAItem(i);
        const TSubKindCells* kind = row ? SubKindOf(form, *row) : nullptr;
        if (!kind) continue;
        const int sheetRow = form.FirstRow + i;
        if (i > 0) s.InsertRows(sheetRow, 1);
        WritePerson(s, sheetRow, *row);
        WriteSubKind(s, sheetRow, *row, *kind, true);
    }
}

void ShowFileInUse(const std::string& file) {
    const std::string name = std::filesystem::path(file).filename().string();
    GetGlobalUIService()->ShowInfo("\"" + name + "\"文件正在被使用，请先关闭该文件，再进行本操作。");
}

}  // namespace

bool IsSameEntry(IARU_YHBA_DYBAItem& row, const std::string& zzlx, const std::string& zzhm, int32_t xh) {
    return row.GetZZLX() == zzlx && row.GetZZHM() == zzhm && row.GetXH() == xh;
}

void TARU_YHBA_DYBAItemManager::GetExportTemplateFile(std::string& path) {
    const TDYBAExportForm* form = ExportForm(HeadKindCode(FKind));
    path = form ? GetGlobalSubAppInfo()->GetTemplatesPath() + form->Template : std::string();
}

int TARU_YHBA_DYBAItemManager::ExportObject(IARU_YHBA_DYBADeclareItem* head, IExportInfo* info,
                                            IProgressView* progress) {
    KV_TRACE(Method("ExportObject"));
    FLastError->Clear();
    IPtr<IProgressView> view = ProgressViewOrDefault(progress);
    return DoExportObject(head, info, view.get()) == 0 ? 0 : -1;
}

int TARU_YHBA_DYBAItemManager::DoExportObject(IARU_YHBA_DYBADeclareItem* head, IExportInfo* info, IProgressView*) {
    try {
        IPtr<IARU_YHBA_DYBAItems> rows = info ? Supports<IARU_YHBA_DYBAItems>(info->GetItems()) : nullptr;
        if (!head || !rows || rows->GetCount() == 0) {
            FLastError->SetError(1, "没有可处理的数据！");
            return -1;
        }
        const std::string target = info->GetFileName();
        std::error_code ec;
        if (std::filesystem::exists(target, ec) && GetGlobalBaseFuncs()->IsFileInUse(target)) {
            ShowFileInUse(target);
            return -1;
        }
        std::string path;
        GetExportTemplateFile(path);
        if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
            FLastError->SetError(1, "递延备案导出模板不存在！");
            return -1;
        }
        if (rows->SortBy("ZZLX", "ZZHM", true, true) != 0) {
            FLastError->SetError(1, "排序失败");
            return -1;
        }
        return WriteWorkbook(path, target, *head, *rows);
    } catch (const std::exception& e) {
        return Failed("DoExportObject", e);
    }
}

// The filled template is saved only when every cell was written: a refused
// or broken fill leaves no workbook at the target.
int TARU_YHBA_DYBAItemManager::WriteWorkbook(const std::string& path, const std::string& target,
                                             IARU_YHBA_DYBADeclareItem& head, IARU_YHBA_DYBAItems& rows) {
    IPtr<IExcelService> excel = GetGlobalExcelService();
    excel->PrepareWorkbook();
    IPtr<IExcelWorkbook> book = excel->Open(path) ? excel->GetWorkbook() : nullptr;
    IPtr<IExcelCells> sheet = book ? book->GetSheet(0) : nullptr;
    if (!sheet) {
        FLastError->SetError(1, Format("写文件失败，失败原因：%s", {excel->GetLastErrorText()}));
        excel->Close();
        return -1;
    }
    if (DoWriteToExcel(*excel, *sheet, head, rows) != 0) {
        excel->Close();
        return -1;
    }
    return SaveYHBAExport(*excel, target, *FLastError) ? 0 : -1;
}

int TARU_YHBA_DYBAItemManager::DoWriteToExcel(IExcelService&, IExcelCells& sheet, IARU_YHBA_DYBADeclareItem& head,
                                              IARU_YHBA_DYBAItems& rows) {
    const TDYBAExportForm* form = nullptr;
    try {
        form = ExportForm(HeadKindCode(FKind));
        if (!form) throw Exception("未知的递延备案类型。");
        if (!form->IsHead(head)) {
            FLastError->SetError(1, form->HeadMismatch);
            return -1;
        }
    } catch (const std::exception& e) {
        return Failed("DoWriteToExcel", e);
    }
    try {
        form->WriteHead(sheet, head);
        if (form->MergesEntries) WriteMergedEntries(sheet, *form, rows);
        else WriteRowPerRow(sheet, *form, rows);
        return 0;
    } catch (const std::exception& e) {
        LogMethodError(Method("DoWriteToExcel").c_str(), e);
        FLastError->SetError(1000001, "写导出数据出错!");
        return -1;
    }
}

}  // namespace kv
