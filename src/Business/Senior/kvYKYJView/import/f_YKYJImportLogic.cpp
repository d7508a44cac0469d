#include "f_YKYJImportLogic.h"

#include <filesystem>
#include <unordered_set>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_ImportExcelResultVST.h"
#include "f_ShareDataIntf.h"
#include "f_SysConfigIntf.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"
#include "f_frmImportExcelRole.h"

namespace kv {
namespace {

void SetWorkState(int state) {
    if (IPtr<IShareDataInf> share = GetGlobalWorkState()) share->SetWorkState(state);
}

// Work state 4 while the import runs, 5 on every way out.
struct TWorkBracket {
    TWorkBracket() { SetWorkState(4); }
    ~TWorkBracket() { SetWorkState(5); }
};

// The host's modal bracket around a file dialog.
struct TModalBracket {
    IPtr<IShareDataInf> share = GetGlobalWorkState();
    TModalBracket() {
        if (share) share->BeginModal();
    }
    ~TModalBracket() {
        if (share) share->EndModal();
    }
};

IPtr<IProgressView> Progress() { return GetUIService()->GetProgressView(); }

void Range(IProgressView* progress, int from, int to) {
    if (!progress) return;
    progress->EndSubRange();
    progress->BeginSubRange(from, to);
}

void CloseProgress(IProgressView* progress) {
    if (!progress) return;
    progress->EndSubRange();
    progress->Finish();
}

}  // namespace

std::string TYKYJImportLogic::MonthText(const std::string& sdyf) {
    return sdyf.size() < 6 ? sdyf : sdyf.substr(0, 4) + "年" + sdyf.substr(4, 2) + "月";
}

bool TYKYJImportLogic::DoImport() {
    TLogScope trace("TFrm_YKYJView_ReportFill.DoImport");
    try {
        const TSDXMKind kind = fill_.Kind();
        if (kind == TSDXMKind::GZXJ || kind == TSDXMKind::AccumulateLWBC) {
            const TOptionDialog& dialog = kind == TSDXMKind::GZXJ ? WageOptions : LabourOptions;
            std::string month = fill_.Month();
            int option = ioNone;
            if (!dialog || dialog(month, option, Manager()) != 1) return false;
            if (option == ioPreMonth && kind == TSDXMKind::GZXJ) return DoImportFromPreMonth();
            if (option == ioZeroIncome)
                return kind == TSDXMKind::GZXJ ? DoImportZeroIncome() : DoImportZeroAccuLaborIncome();
            if (option != ioExcel) return false;
        }
        std::string file;
        return ChooseImportFile(file) && ImportExcel(file);
    } catch (const std::exception& e) {
        LogMethodError("TFrm_YKYJView_ReportFill.DoImport", e);
        return false;
    }
}

bool TYKYJImportLogic::ChooseImportFile(std::string& fileName) {
    TModalBracket modal;
    const bool chosen =
        GetUIService()->OpenFileDialog(fileName, "导入Excel文件", "导入文件（*.xls;*.xlsx）|*.xls;*.xlsx");
    return chosen && std::filesystem::is_regular_file(fileName);
}

IPtr<IColumnInfos> TYKYJImportLogic::ImportColumns() const {
    IPtr<IColumnInfos> columns = CreateColumnInfos();
    columns->Assign(Manager()->GetColunms().get());
    IPtr<ISysConfig> config = GetGlobalSysConfig();
    if (!config || !config->GetCanSyylbxUse())
        for (int i = columns->IndexOfFieldName("SYYLBX"); i >= 0; i = columns->IndexOfFieldName("SYYLBX"))
            columns->Delete(i);
    return columns;
}

bool TYKYJImportLogic::ImportExcel(const std::string& fileName) {
    TLogScope trace("TFrm_YKYJView_ReportFill.DoImportExcel");
    IPtr<IProgressView> progress = Progress();
    try {
        TWorkBracket work;
        note_.clear();
        IPtr<IARU_YKYJ_TaxItems> read = Manager()->NewTaxItems(), failed = Manager()->NewTaxItems();
        roles_ = nullptr;
        IPtr<IColumnInfos> columns = ImportColumns();
        std::string message;
        if (!GetExcelRoleText(fileName, Manager()->GetSDXM(), columns.get(), roles_, message, progress.get(),
                              Manager()->GetTempletFileName())) {
            if (!message.empty()) GetUIService()->ShowInfo(message);
            return false;
        }
        if (Manager()->ImportExcelObjects(fileName, read.get(), failed.get(), roles_.get(), note_, progress.get()) !=
            0) {
            ShowErrorInfo("导入结果", Manager()->GetLastError().get(), "关闭");
            return false;
        }
        progress->Start("正在导入数据，请稍候...", 100, "进度");
        IPtr<IColumnInfos> shown = ImportResultColumns(Manager()->GetColunms().get(), roles_.get());
        progress->SetPosition(33);
        IPtr<IBaseVSTMgr> ok, wrong;
        TBaseVSTMgrClass::CreateBaseVSTMgr(read.get(), shown.get(), ok);
        progress->SetPosition(50);
        TBaseVSTMgrClass::CreateBaseVSTMgr(failed.get(), shown.get(), wrong);
        progress->SetPosition(66);
        TImportResultCallbacks callbacks;
        callbacks.OnSave = [this](IItems* rows) { return DoSaveSuccData(rows); };
        callbacks.OnExport = [this](IItems* rows, IColumnInfos*) { return ExportErrors(rows); };
        callbacks.OnReload = [this](const std::string& name, IItems* okRows, std::string& note,
                                    IExcelColumnInfoRecs* roles,
                                    IItems* failedRows) { return ReImport(name, okRows, note, roles, failedRows); };
        if (ResultView) ResultView(fileName, ok.get(), wrong.get(), roles_.get(), note_, callbacks);
        progress->SetPosition(100);
        CloseProgress(progress.get());
        return true;
    } catch (const std::exception& e) {
        CloseProgress(progress.get());
        LogMethodError("TFrm_YKYJView_ReportFill.DoImportExcel", e);
        return false;
    }
}

std::vector<IARU_YKYJ_TaxItem*> TYKYJImportLogic::LastOfEachKey(IARU_YKYJ_TaxItems* rows) {
    std::vector<IARU_YKYJ_TaxItem*> taken;
    std::unordered_set<std::string> keys;
    for (int i = rows->GetCount() - 1; i >= 0; --i) {
        IARU_YKYJ_TaxItem* row = rows->GetTaxItem(i).get();
        if (row && keys.insert(row->GetItemKey()).second) taken.push_back(row);
    }
    return {taken.rbegin(), taken.rend()};
}

int TYKYJImportLogic::DoSaveSuccData(IItems* items) {
    TLogScope trace("TFrm_YKYJView_ReportFill.DoSaveSuccData");
    IPtr<IARU_YKYJ_TaxItems> rows = Supports<IARU_YKYJ_TaxItems>(items);
    if (!rows) return -1;
    IPtr<IProgressView> progress = Progress();
    int result = -1;
    try {
        Range(progress.get(), 0, 50);
        IPtr<IARU_YKYJ_TaxItems> save = Manager()->NewTaxItems();
        for (IARU_YKYJ_TaxItem* row : LastOfEachKey(rows.get())) save->AddTaxItem(row);
        std::string params = "SAVETYPE=INSERT;";
        result = Manager()->SaveObjects(save.get(), params, progress.get());
        if (result == 0) {
            rows->Clear();
            Range(progress.get(), 50, 100);
            fill_.LoadData({}, nullptr);
            fill_.ShowTSLHZInfo(true);
            GetGlobalVars()->WriteDKDJLog(Format("用户在所得月份[%s]导入收入[所得(%s)]信息[%d]条。",
                                                 {GetGlobalSystemBusinessInfo()->GetSDYF(), Manager()->GetSDXM(),
                                                  save->GetCount()}));
        }
        CloseProgress(progress.get());
        ShowErrorInfo("保存结果", Manager()->GetLastError().get(), "关闭");
    } catch (const std::exception& e) {
        CloseProgress(progress.get());
        LogMethodError("TFrm_YKYJView_ReportFill.DoSaveSuccData", e);
    }
    return result;
}

int TYKYJImportLogic::ReImport(const std::string& fileName, IItems* okRows, std::string& note,
                               IExcelColumnInfoRecs* roles, IItems* failedRows) {
    try {
        IPtr<IARU_YKYJ_TaxItems> ok = Supports<IARU_YKYJ_TaxItems>(okRows);
        IPtr<IARU_YKYJ_TaxItems> failed = Supports<IARU_YKYJ_TaxItems>(failedRows);
        const int result =
            Manager()->ImportExcelObjects(fileName, ok.get(), failed.get(), roles, note, Progress().get());
        if (result == -1) ShowErrorInfo("导入结果", Manager()->GetLastError().get(), "关闭");
        return result;
    } catch (const std::exception& e) {
        LogMethodError("TFrm_YKYJView_ReportFill.DoReImport", e);
        return -1;
    }
}

std::string TYKYJImportLogic::ErrorFileName() const {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    return Manager()->GetCaption() +
           Format("错误数据_%s_%s(%s)", {fill_.Month(), agent->GetKJYWRMC(), agent->GetKJYWRBM()});
}

int TYKYJImportLogic::ExportErrors(IItems* failedRows) {
    TLogScope trace("TFrm_YKYJView_ReportFill.DoExportError");
    try {
        std::string name = ErrorFileName();
        bool chosen;
        {
            TModalBracket modal;
            chosen = GetUIService()->SaveFileDialog(name, "导出Excel文件", ".xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx");
        }
        if (!chosen) return -1;
        TWorkBracket work;
        name = XlsxFileName(Trim(name));
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        if (!funcs->CheckSaveFile(name)) return -1;
        if (funcs->IsFileInUse(name)) {
            GetUIService()->ShowInfo("\"" + name + "\"文件正在被使用，请先关闭该文件，再进行本操作。");
            return -1;
        }
        IPtr<IExportInfo> info = Manager()->NewExportInfo();
        info->SetFileName(name);
        info->SetFileType(1);
        info->SetItems(failedRows);
        const int result = Manager()->ExportErrorObjects(info.get(), Progress().get());
        ShowErrorInfo("导出结果", Manager()->GetLastError().get(), "关闭");
        return result;
    } catch (const std::exception& e) {
        LogMethodError("TFrm_YKYJView_ReportFill.DoExportError", e);
        return -1;
    }
}

bool TYKYJImportLogic::DoImportFromPreMonth() {
    TLogScope trace("TFrm_YKYJView_ReportFill.DoImportFromPreMonth");
    IPtr<IProgressView> progress = Progress();
    try {
        IPtr<IARU_YKYJ_TaxItemManagerGZXJ> wages = Supports<IARU_YKYJ_TaxItemManagerGZXJ>(Manager());
        if (!wages) return false;
        Range(progress.get(), 0, 50);
        std::string text;
        if (wages->ImportFromPreMonth(fill_.Month(), text, nullptr, progress.get()) == -1) {
            CloseProgress(progress.get());
            ShowErrorInfo("导入结果", wages->GetLastError().get(), "保存;关闭");
            return false;
        }
        ShowErrorInfo("复制结果", wages->GetLastError().get(), "保存;关闭");
        Range(progress.get(), 50, 100);
        fill_.LoadData({}, nullptr);
        fill_.ShowTSLHZInfo(true);
        CloseProgress(progress.get());
        return true;
    } catch (const std::exception& e) {
        CloseProgress(progress.get());
        LogMethodError("TFrm_YKYJView_ReportFill.DoImportFromPreMonth", e);
        return false;
    }
}

bool TYKYJImportLogic::DoImportZeroIncome() { return GenerateZeroRows(false); }
bool TYKYJImportLogic::DoImportZeroAccuLaborIncome() { return GenerateZeroRows(true); }

bool TYKYJImportLogic::GenerateZeroRows(bool labour) {
    const char* method =
        labour ? "TFrm_YKYJView_ReportFill.DoImportZeroAccuLaborIncome" : "TFrm_YKYJView_ReportFill.DoImportZeroIncome";
    TLogScope trace(method);
    IPtr<IProgressView> progress = Progress();
    const char* nobody = labour ? "当前没有【任职受雇从业类型】为保险营销员或证券经纪人的人员，请先通过【人员信息采集】菜单进行确认。"
                                : "当前不存在可生成零工资的人员，请确认。";
    try {
        IPtr<IARU_YKYJ_TaxItemManagerGZXJ> wages = Supports<IARU_YKYJ_TaxItemManagerGZXJ>(Manager());
        IPtr<IARU_YKYJ_TaxItemManagerLWBCAccumulate> labourMgr =
            Supports<IARU_YKYJ_TaxItemManagerLWBCAccumulate>(Manager());
        if (labour ? !labourMgr : !wages) return false;
        Range(progress.get(), 0, 40);
        IPtr<INsrItems> persons;
        if (Manager()->LoadNsrByOption(persons, true, fill_.Month(), 0, progress.get(), Manager()->GetTaxItems().get()) ==
            -1) {
            CloseProgress(progress.get());
            ShowErrorInfo("生成结果", Manager()->GetLastError().get(), "关闭");
            return false;
        }
        if (!persons || persons->GetCount() == 0) {
            CloseProgress(progress.get());
            GetUIService()->ShowInfo(nobody);
            return false;
        }
        Range(progress.get(), 40, 95);
        const std::string params = "SDXM=0101;";
        IPtr<IARU_YKYJ_TaxItems> loaded = Manager()->GetTaxItems();
        const int result = labour ? labourMgr->GenerateZeroSRObjects(persons.get(), loaded.get(), params, progress.get())
                                  : wages->GenerateZeroSRObjects(persons.get(), loaded.get(), params, progress.get());
        if (result == -1) {
            CloseProgress(progress.get());
            ShowErrorInfo("生成结果", Manager()->GetLastError().get(), "关闭");
            return false;
        }
        Range(progress.get(), 95, 100);
        fill_.ShowGridData(true, false);
        fill_.ShowTSLHZInfo(true);
        CloseProgress(progress.get());
        const bool rows = Manager()->GetTaxItems()->GetCount() > 0;
        const std::string made = labour ? Format("系统已根据人员登记信息生成了[%s]月份的%s数据，请检查！",
                                                 {fill_.Month(), Manager()->GetCaption()})
                                        : "系统已根据人员登记信息生成了[" + fill_.Month() + "]月份的工资薪金数据，请检查！";
        GetUIService()->ShowInfo(rows ? made : labour ? "当前不存在可生成零报酬的人员，请确认。" : nobody);
        return true;
    } catch (const std::exception& e) {
        CloseProgress(progress.get());
        LogMethodError(method, e);
        return false;
    }
}

void TYKYJImportLogic::PromptCreateZeroIncome() {
    if (fill_.Kind() != TSDXMKind::GZXJ) return;
    IPtr<INsrItems> persons;
    Manager()->LoadNsrByOption(persons, true, fill_.Month(), 0, Progress().get(), Manager()->GetTaxItems().get());
}

std::string TYKYJImportLogic::EmptyMonthQuestion() const {
    const std::string month = MonthText(fill_.Month());
    if (fill_.Kind() == TSDXMKind::AccumulateLWBC)
        return Format("您本月[%s]还没有%s明细数据。", {month, Manager()->GetCaption()}) +
               "\r\n可以点击【确定】按钮使用自动导入向导";
    const std::string wage = GetSDXMCodeDict()->GetNameByCode("0101").Text();
    return Format("您本月[%s]还没有生成过%s明细数据。", {month, wage}) +
           Format("\r\n需要使用自动导入%s数据向导吗？", {wage});
}

int TYKYJImportLogic::RegisterCount() {
    IPtr<INsrItems> staff;
    std::string failure;
    IPtr<ITaxNsrManager> persons = GetTaxNsrManager();
    return persons && persons->TryGetNsrItems(staff, failure) && staff ? staff->GetCount() : 0;
}

void TYKYJImportLogic::LoadDataAfterProcess() {
    TLogScope trace("TFrm_YKYJView_ReportFill.LoadDataAfterProcess");
    try {
        if (fill_.Filed()) return;
        if (Manager()->GetTaxItems()->GetCount() > 0 || StaffCount() == 0)
            PromptCreateZeroIncome();
        else if (GetUIService()->AskYesNo(EmptyMonthQuestion()))
            DoImport();
        fill_.ShowGridData(true, false);
    } catch (const std::exception& e) {
        LogMethodError("TFrm_YKYJView_ReportFill.LoadDataAfterProcess", e);
    }
}

}  // namespace kv
