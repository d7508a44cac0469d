// The export of the month's equity-transfer schedule: one workbook per
// header, from the installation's template, named by the person and month.
#include <filesystem>

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_EquityTransferSchedule.h"
#include "f_ExcelServiceIntf.h"
#include "f_FileNames.h"
#include "f_SubAppInfoIntf.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTemplateName = "非居民_个人股东股权转让信息表.xlsx";
constexpr int kFirstDetailRow = 10;
// The template's prepared detail rows; further rows are inserted.
constexpr int kPreparedRows = 5;

const char* DeclarerText(int32_t kind) {
    switch (kind) {
        case 0:
            return "□纳税人申报 ■扣缴义务人申报 □被投资企业申报";
        case 1:
            return "□纳税人申报 □扣缴义务人申报 ■被投资企业申报";
        default:
            return "□纳税人申报 □扣缴义务人申报 □被投资企业申报";
    }
}

void WriteHeader(IExcelCells& cells, IGQZR_ItemData& h) {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    cells.SetCellText(0, 1,
                      Format("所属期：%s至%s", {FormatDateTime("yyyy年mm月dd日", funcs->MonthFirstDay(h.GetSDYF())),
                                               FormatDateTime("yyyy年mm月dd日", funcs->MonthLastDay(h.GetSDYF()))}));
    cells.SetCellText(3, 2, DeclarerText(h.GetGQZRGRSDSSBLX()));
    cells.SetCellText(3, 3, agent ? agent->GetKJYWRBM() : std::string());
    cells.SetCellText(10, 3, agent ? agent->GetKJYWRMC() : std::string());
    cells.SetCellText(0, 7, h.GetBTZQYMC());
    cells.SetCellText(1, 7, h.GetBTZQYKJYWRBM());
    cells.SetCellNumber(3, 7, h.GetBTZQYZCZB().ToDouble());
    cells.SetCellText(5, 7, IsoDate(h.GetGQZRSJ()));
    const std::pair<int, Currency> assets[] = {{7, h.GetZRSQYZMJZCJE()}, {9, h.GetSSZB()},   {10, h.GetZBGJ()},
                                               {11, h.GetYYGJ()},         {12, h.GetWFPLR()}, {13, h.GetQTZCJE()},
                                               {14, h.GetYYGDZCDQYZRSJZCGYJZ()}};
    for (const auto& [col, value] : assets) cells.SetCellNumber(col, 7, value.ToDouble());
}

void WriteDetail(IExcelCells& cells, int r, INsrItem& person, IGQZR_MXItem& d) {
    cells.SetCellText(0, r, person.GetXM());
    cells.SetCellText(1, r, person.GetNSRSBH());
    cells.SetCellText(2, r, d.GetCRF_ZRHTBH());
    const Currency amounts[] = {d.GetCRF_GQZRFE(), d.GetCRF_ZRGQZQYZGFBZ(), d.GetCRF_GQZRHTXYJG(), d.GetCRF_GQYZ(),
                                d.GetCRF_XGHLSF()};
    for (int i = 0; i < 5; ++i) cells.SetCellNumber(3 + i, r, amounts[i].ToDouble());
    cells.SetCellText(8, r, d.GetCRF_SFFQDYNS() ? "是" : "否");
    cells.SetCellText(9, r, d.GetCRF_BABH());
    cells.SetCellText(10, r, d.GetSRF_SRFLX() == 1 ? "自然人" : "组织");
    cells.SetCellText(11, r, d.GetSRF_KJYWRMC());
    cells.SetCellText(12, r, d.GetSRF_KJYWRBM());
    cells.SetCellText(13, r, d.GetSRF_YGQCRFGX() == 1 ? "直系亲属" : "非直系亲属");
    cells.SetCellText(14, r, d.GetCRF_BZ() + " " + d.GetSRF_BZ());
}

std::string WorkbookName(INsrItem& person, IGQZR_ItemData& h) {
    return PlainFileNamePart(person.GetXM()) + "_" +
           PlainFileNamePart(GetZZLXCodeDict()->GetNameByCode(person.GetZZLX()).Text()) + "_" +
           PlainFileNamePart(person.GetZZHM()) + "_" + PlainFileNamePart(h.GetSDYF()) + "_个人股东股权转让信息表.xlsx";
}

}  // namespace

int TGQZRFBScheduleCore::ExportObjects(IGQZR_ItemsData*, const std::string& folder, const std::string&,
                                       IProgressView* progress) {
    KV_TRACE(Tag("ExportObjects"));
    try {
        FError->Clear();
        if (folder.empty()) {
            FError->SetError(1, "未指定保存的文件名。");
            LogError(Tag("ExportObjects") + " AFile为空。");
            return -1;
        }
        fs::create_directories(fs::path(folder));
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        return DoExportObjects(folder, *view) ? 0 : -1;
    } catch (const std::exception& e) {
        Failed("ExportObjects", e);
        return -1;
    }
}

bool TGQZRFBScheduleCore::DoExportObjects(const std::string& folder, IProgressView& view) {
    KV_TRACE(Tag("DoExportObjects"));
    if (FItems->GetCount() == 0 && !Init(0, nullptr)) return false;
    const std::string templ = GetGlobalSubAppInfo()->GetTemplatesPath() + kTemplateName;
    if (!fs::exists(fs::path(templ))) {
        FError->SetError(1, Format("模板文件【%s】不存在，请联系主管税务机关。", {templ}));
        LogError(Tag("DoExportObjects") + " " + FError->GetErrorMsg());
        return false;
    }
    TProgressScope scope(view, "正在导出数据，请稍候...", FItems->GetCount(), "进度");
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    IPtr<IExcelService> excel = GetGlobalExcelService();
    const std::string target = (fs::path(folder) / "").string();
    int visited = 0, written = 0;
    for (int i = 0; i < FItems->GetCount(); ++i) {
        IPtr<IGQZR_ItemData> h = FItems->GetGQZRItem(i);
        ++visited;
        const int at = h && staff ? staff->IndexOfNSRID(h->GetNSRID()) : -1;
        if (at < 0) continue;
        IPtr<INsrItem> person = staff->GetNsrItem(at);
        excel->Close();
        if (!excel->Open(templ)) {
            FError->SetError(1, excel->GetLastErrorText());
            return false;
        }
        IPtr<IExcelCells> cells = excel->GetWorkbook()->GetActiveSheet();
        WriteHeader(*cells, *h);
        IPtr<IGQZR_MXItems> rows = h->GetMXItems();
        for (int k = 0; rows && k < rows->GetCount(); ++k) {
            const int r = kFirstDetailRow + k;
            if (k >= kPreparedRows) cells->InsertRowsLike(r, 1, r - 1);
            if (IPtr<IGQZR_MXItem> d = rows->GetMXItem(k)) WriteDetail(*cells, r, *person, *d);
        }
        const bool saved = excel->SaveAs(target + WorkbookName(*person, *h));
        const std::string reason = excel->GetLastErrorText();
        excel->Close();
        if (!saved) {
            FError->SetError(1, reason);
            return false;
        }
        ++written;
        view.StepIt();
        view.ProcessMessages();
    }
    if (written == 0 && visited >= 1) {
        FError->SetError(1, "当前无有效的导出数据。");
        return false;
    }
    return true;
}

}  // namespace kv
