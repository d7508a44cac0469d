// The XSGZR income manager's export: the month's rows (all of them, or
// those the clerk picked) into a new workbook, one sheet column per visible
// column, with the texts a person reads; and the export manager of the
// return's workbooks.
#include "f_ARU_FLSD_XSGMgrImpl.h"
#include "f_ARU_XSGZR_ExportExcel.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_TaxItemCommon.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kNothingToDo = "没有可处理的数据！";

bool IsNumberColumn(IColumnInfo& column) { return column.GetColumnType() == 2 || column.GetColumnType() == 3; }

}  // namespace

IPtr<IARU_ExportMgr> TARU_FLSD_XSGMgr::GetExportMgr() {
    if (!FExportMgr) FExportMgr = New<TXSGZRExportMgr>();
    return FExportMgr;
}

// ---- the cell texts -------------------------------------------------------------------

// The special document type ("50") stands for the shareholders a listed
// company or a rural credit union files for as one; on the two share
// items of the dictionary, the restricted shares' (限售股转让所得) and the
// shares' (股票转让所得), the office's workbook takes such a row without
// a document type.
bool TARU_FLSD_XSGMgr::BlanksDocumentType(IARU_FLSD_XSGItem& item) {
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    IPtr<IZZLXCodeDict> zzlx = dicts->GetZZLXCodeDict();
    IPtr<ISDXMCodeDict> sdxm = dicts->GetSDXMCodeDict();
    if (!zzlx || !sdxm || item.GetPropAsTextByName("ZZLX") != zzlx->GetDM50()) return false;
    const std::string code = item.GetPropAsTextByName("SDXM");
    return !code.empty() && (code == sdxm->GetXSGZRCode() || code == sdxm->GetCodeByName("股票转让所得").Text());
}

std::string TARU_FLSD_XSGMgr::GetExportText(IARU_FLSD_XSGItem& item, int column) {
    if (column < 0 || column >= FColumns->Count()) return {};
    IPtr<IColumnInfo> info = FColumns->GetItem(column);
    const std::string prop = info->GetPropName();
    if (prop == "ZZLX" && item.HasProp(prop) && BlanksDocumentType(item)) return {};
    if (item.HasProp(prop)) return DoConvertExportValue(item.GetPropAsTextByName(prop), *info);
    if (prop == "KJYWRID") return IntToStr(GetGlobalAgentID());
    if (prop == "SDYF" || prop == "KJYF") return GetBaseFuncs()->FormatPeriod(item.GetSDYF(), "yyyy年MM月");
    if (prop == "GXBZ") return "1";
    switch (info->GetColumnType()) {
    case 1: return "0";
    case 2:
    case 3: return "0.00";
    case 10: return "%";
    case 11: {
        IPtr<ISIFUCodeDict> yesNo = GetCodeDictService()->GetSIFUCodeDict();
        return yesNo ? yesNo->GetNameOfValue(0) : std::string();
    }
    default: return {};
    }
}

std::string TARU_FLSD_XSGMgr::DoConvertExportValue(const std::string& text, IColumnInfo& column) {
    const std::string prop = column.GetPropName();
    std::string value = text;
    if (prop == "ZZHM") {
        IPtr<IZZLXCodeDict> dict = GetCodeDictService()->GetZZLXCodeDict();
        if (dict && value == dict->GetHZSBZJHM()) value.clear();
    }
    if (prop == "ZZLX") return ZZLXName(value);
    if (prop == "SDYF" || prop == "KJYF") return MonthDisplayText(value);
    if (prop == "SDXM") return SDXMName(value);
    if (prop == "SL") {
        // The rate as a person writes it: 20%, not 20.00%.
        Currency rate;
        return (Currency::TryParse(value, rate) ? rate.ToShortString() : value) + "%";
    }
    if (prop == "GJ") return GJName(value);
    if (column.GetColumnType() == 11) return YesNoDisplayText(value);
    return value;
}

// ---- the export -----------------------------------------------------------------------

int TARU_FLSD_XSGMgr::ExportObjects(const std::string& fileName, const std::string& option, IProgressView* progress,
                                    const std::string&, IStringList* wyids) {
    KV_TRACE("TARU_FLSD_XSGMgr.ExportObjects");
    try {
        FError->Clear();
        if (!EnsureInit()) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        return DoExportObjects(fileName, option, *view, wyids);
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_XSGMgr.ExportObjects", e);
    }
}

int TARU_FLSD_XSGMgr::DoExportObjects(const std::string& fileName, const std::string& option, IProgressView& view,
                                      IStringList* wyids) {
    KV_TRACE("TARU_FLSD_XSGMgr.DoExportObjects");
    try {
        const bool all = option == "all";
        // A list of its own: the page the views show stays as it is.
        IPtr<IARU_FLSD_XSGItems> loaded = NewTaxItems();
        if (DoLoadObjects(loaded, NewQueryCondition().get(), all ? "option=all;" : "", &view, nullptr, true, true) !=
                0 ||
            loaded->GetCount() == 0) {
            FError->SetError(1, kNothingToDo);
            return -1;
        }
        // The rows to write, in the order asked for.
        std::vector<IPtr<IARU_FLSD_XSGItem>> rows;
        if (all) {
            for (int i = 0; i < loaded->GetCount(); ++i)
                if (IPtr<IARU_FLSD_XSGItem> item = loaded->GetTaxItem(i)) rows.push_back(item);
        } else if (option == "lists" && wyids) {
            for (int i = 0; i < wyids->Count(); ++i)
                if (const int at = loaded->IndexOf(wyids->Get(i)); at >= 0) rows.push_back(loaded->GetTaxItem(at));
        }
        if (rows.empty()) {
            FError->SetError(1, kNothingToDo);
            return -1;
        }

        IPtr<IExcelService> excel = GetGlobalExcelService();
        excel->Close();
        IPtr<IExcelWorkbook> book = excel->GetWorkbook();
        IPtr<IExcelCells> sheet = book->GetCells();
        std::vector<int> visible;
        for (int i = 0; i < FColumns->Count(); ++i) {
            IPtr<IColumnInfo> column = FColumns->GetItem(i);
            if (!column->GetVisible()) continue;
            sheet->SetCellText(int(visible.size()), 0, column->GetCaption());
            visible.push_back(i);
        }
        view.Start("", int(rows.size()), "进度");
        const int count = int(rows.size());
        for (int r = 0; r < count; ++r) {
            view.SetPosition(r + 1);
            view.SetText(Format("正在导出[%d/%d]，请稍等", {r + 1, count}));
            view.ProcessMessages();
            IARU_FLSD_XSGItem& item = *rows[size_t(r)];
            for (size_t c = 0; c < visible.size(); ++c) {
                IPtr<IColumnInfo> column = FColumns->GetItem(visible[c]);
                if (column->GetPropName() == "MGJSJG")
                    sheet->SetCellText(int(c), r + 1, Format("%.15g", {item.GetMGJSJG()}));
                else if (IsNumberColumn(*column))
                    sheet->SetCellNumber(int(c), r + 1, StrToFloatDef(GetExportText(item, visible[c]), 0));
                else
                    sheet->SetCellText(int(c), r + 1, GetExportText(item, visible[c]));
            }
        }
        for (size_t c = 0; c < visible.size(); ++c) book->AutoFitColumn(int(c));
        if (!excel->SaveAs(fileName)) {
            FError->SetError(1, Format("写文件失败，失败原因：%s", {excel->GetLastErrorText()}));
            return -1;
        }
        view.Finish();
        FError->SetError(1, Format("成功导出%d条信息。", {count}));
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_XSGMgr.DoExportObjects", e);
    }
}

}  // namespace kv
