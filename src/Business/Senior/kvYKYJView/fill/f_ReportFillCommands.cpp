#include "f_ReportFillCommands.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_DKDJPublics.h"
#include "f_ShareDataIntf.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr int kResultFile = 2;

std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool IsSummaryRecord(IARU_YKYJ_TaxItem* item) { return Supports<IARU_YKYJ_TaxItemHZXM>(item).get() != nullptr; }

void SetWorkState(int state) {
    if (IPtr<IShareDataInf> share = GetGlobalWorkState()) share->SetWorkState(state);
}

}  // namespace

TReportFillHooks& ReportFillHooks() {
    static auto* hooks = new TReportFillHooks;
    return *hooks;
}

void TReportFillCommands::Changed() {
    logic_.ShowGridData(false, false);
    logic_.ShowTSLHZInfo(true);
}

void TReportFillCommands::DoAddData(bool summary) {
    TLogScope trace(summary ? "TFrm_YKYJView_ReportFill.DoAddDataHZ" : "TFrm_YKYJView_ReportFill.DoAddData");
    try {
        auto& editor = summary ? ReportFillHooks().EditSummary : ReportFillHooks().EditDetail;
        if (editor && editor(logic_, nullptr, 0)) Changed();
    } catch (const std::exception& e) {
        LogMethodError(summary ? "TFrm_YKYJView_ReportFill.DoAddDataHZ" : "TFrm_YKYJView_ReportFill.DoAddData", e);
    }
}

void TReportFillCommands::DoModify(const std::vector<IARU_YKYJ_TaxItem*>& selected) {
    TLogScope trace("TFrm_YKYJView_ReportFill.DoModify");
    try {
        if (selected.empty()) {
            GetUIService()->ShowInfo("请选择修改数据！");
            return;
        }
        IARU_YKYJ_TaxItem* item = selected.front();
        if (!item) throw Exception("表格数据的关联对象为NIL！");
        auto& editor = IsSummaryRecord(item) ? ReportFillHooks().EditSummary : ReportFillHooks().EditDetail;
        if (editor && editor(logic_, item, logic_.EditorMode(1))) logic_.ShowTSLHZInfo(true);
    } catch (const std::exception& e) {
        LogMethodError("TFrm_YKYJView_ReportFill.DoModify", e);
    }
}

void TReportFillCommands::CombineErrorInfo(IErrorInfo* error) {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    if (!combined_) combined_ = New<TErrorInfo>();
    std::string file = combined_->GetErrorCode() == kResultFile ? combined_->GetErrorMsg() : std::string();
    std::string content = file.empty() ? std::string() : ReadAll(file);
    if (file.empty()) file = funcs->NewTempFileName(".~tmp");
    if (!content.empty()) content += "\r\n";
    if (error && error->GetErrorCode() == kResultFile) {
        content += ReadAll(error->GetErrorMsg());
        std::remove(error->GetErrorMsg().c_str());
    } else if (error) {
        content += error->GetErrorMsg();
    }
    if (Trim(content).empty()) content = "删除成功。";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    combinedText_ = content;
    combined_->SetError(kResultFile, file);
}

void TReportFillCommands::RemoveFromQueryItems(IARU_YKYJ_TaxItems& saved, bool summary) {
    TLogScope trace("TFrm_YKYJView_ReportFill.RemoveFromQueryItems");
    IPtr<IARU_YKYJ_TaxItems> loaded =
        summary ? logic_.Summary()->GetTaxItems() : logic_.Manager()->GetTaxItems();
    if (!loaded) return;
    for (int i = 0; i < saved.GetCount(); ++i) {
        IPtr<IARU_YKYJ_TaxItem> item = saved.GetTaxItem(i);
        if (item && item->GetTagValue("SAVERESULT") == "1") loaded->Remove(item.get());
    }
}

void TReportFillCommands::DoDelete(const std::vector<IARU_YKYJ_TaxItem*>& selected) {
    TLogScope trace("TFrm_YKYJView_ReportFill.DoDelete");
    try {
        IPtr<IUIService> ui = GetUIService();
        IARU_YKYJ_TaxItemManager* manager = logic_.Manager();
        if (selected.empty()) {
            ui->ShowInfo("请选择要删除的信息！");
            return;
        }
        const std::string question =
            selected.size() > 1 ? "确认要删除这[" + std::to_string(selected.size()) + "]条信息？"
                                : "确认要删除[" + logic_.CellText(selected.front(), "XM") + "]这条信息？";
        if (!ui->AskYesNo(question)) return;
        IPtr<IARU_YKYJ_TaxItems> details = manager->NewTaxItems(), summaries = manager->NewTaxItems();
        for (IARU_YKYJ_TaxItem* item : selected) {
            if (!item) throw Exception("表格数据的关联对象为nil！");
            (logic_.SummaryOpen() && IsSummaryRecord(item) ? summaries : details)->AddTaxItem(item);
        }
        combined_ = nullptr;
        combinedText_.clear();
        std::string params = "SAVETYPE=DELETE;";
        IPtr<IProgressView> progress = ui->GetProgressView();
        int result = 0;
        if (details->GetCount() > 0) {
            result = manager->SaveObjects(details.get(), params, progress.get());
            CombineErrorInfo(manager->GetLastError().get());
            if (result == 0) RemoveFromQueryItems(*details, false);
        }
        if (logic_.SummaryOpen() && result == 0 && summaries->GetCount() > 0) {
            result = logic_.Summary()->SaveObjects(summaries.get(), params, progress.get());
            CombineErrorInfo(logic_.Summary()->GetLastError().get());
            if (result == 0) RemoveFromQueryItems(*summaries, true);
        }
        ShowErrorInfo("删除结果", combined_.get(), "关闭");
        if (result == 0) Changed();
    } catch (const std::exception& e) {
        LogMethodError("TFrm_YKYJView_ReportFill.DoDelete", e);
    }
}

void TReportFillCommands::MonthDelete() {
    TLogScope trace("TFrm_YKYJView_ReportFill.MonthDelete");
    try {
        IPtr<IUIService> ui = GetUIService();
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        IARU_YKYJ_TaxItemManager* manager = logic_.Manager();
        const std::string month = funcs->FormatPeriod(logic_.Month(), "yyyy年MM月");
        const std::string caption = manager->GetCaption();
        if (!ui->AskYesNo("确定删除整月[" + month + "]的" + caption + "明细数据吗？")) return;
        std::string params = "SAVETYPE=DELFFYF;";
        IPtr<IProgressView> progress = ui->GetProgressView();
        const bool failed = manager->SaveObjects(nullptr, params, progress.get()) == -1;
        if (failed) ShowErrorInfo("整月清除", manager->GetLastError().get(), "关闭");
        manager->GetTaxItems()->Clear();
        if (logic_.SummaryOpen() && !failed) {
            funcs->SetParamValue(params, "SDXM", manager->GetSDXM());
            if (logic_.Summary()->SaveObjects(nullptr, params, progress.get()) == -1)
                ShowErrorInfo("整月清除", logic_.Summary()->GetLastError().get(), "关闭");
            logic_.Summary()->GetTaxItems()->Clear();
        }
        if (!failed) {
            logic_.ShowGridData(true, false);
            ui->ShowInfo(month + "的" + caption + "明细数据删除成功！");
        }
        logic_.ShowTSLHZInfo(true);
    } catch (const std::exception& e) {
        LogMethodError("TFrm_YKYJView_ReportFill.MonthDelete", e);
    }
}

std::string TReportFillCommands::ExportFileName() const {
    return logic_.Month() + "_" + logic_.Manager()->GetCaption();
}

std::string TReportFillCommands::WithExportExtension(const std::string& fileName) {
    const std::string name = Trim(fileName);
    const size_t dot = name.find_last_of('.');
    const bool has = dot != std::string::npos && name.find_first_of("/\\", dot) == std::string::npos &&
                     LowerCase(name.substr(dot)) == kExportExtension;
    return has ? name : name + kExportExtension;
}

void TReportFillCommands::DoExport(bool all) {
    TLogScope trace("TFrm_YKYJView_ReportFill.DoExport");
    try {
        IPtr<IUIService> ui = GetUIService();
        IARU_YKYJ_TaxItemManager* manager = logic_.Manager();
        std::string fileName = ExportFileName();
        IPtr<IShareDataInf> share = GetGlobalWorkState();
        if (share) share->BeginModal();
        const bool chosen = ui->SaveFileDialog(fileName, "导出" + manager->GetCaption(), "xlsx", kExportFilter);
        if (share) share->EndModal();
        if (!chosen) return;
        fileName = WithExportExtension(fileName);
        SetWorkState(4);
        if (GetBaseFuncs()->CheckSaveFile(fileName)) {
            IPtr<IExportInfo> info = manager->NewExportInfo();
            info->SetFileName(fileName);
            info->SetFileType(1);
            IPtr<IARU_YKYJ_TaxItems> rows = manager->NewTaxItems();
            if (all)
                for (IARU_YKYJ_TaxItem* item : logic_.Source()) rows->AddTaxItem(item);
            else
                for (int i = 0; i < logic_.PageRowCount(); ++i) rows->AddTaxItem(logic_.PageRow(i));
            info->SetItems(rows.get());
            manager->ExportObjects(info.get(), ui->GetProgressView().get());
            ShowErrorInfo("导出结果", manager->GetLastError().get(), "关闭");
        }
        SetWorkState(5);
    } catch (const std::exception& e) {
        SetWorkState(5);
        LogMethodError("TFrm_YKYJView_ReportFill.DoExport", e);
    }
}

void TReportFillCommands::AutoDeduction() {
    const TSDXMKind k = logic_.Kind();
    if (k == TSDXMKind::GZXJ || k == TSDXMKind::LWBC || k == TSDXMKind::AccumulateLWBC || k == TSDXMKind::NJLQ)
        GetUIService()->ShowInfo("由于系统升级改造，该功能暂时关闭，感谢您的理解和支持。");
    else
        LogDebug("该项目不能进行自动抵扣！");
}

}  // namespace kv

namespace kv {

void TReportFillCommands::BatchEdit(const TEditColRequest& request, const std::vector<IARU_YKYJ_TaxItem*>& selected) {
    TLogScope trace("TFrm_YKYJView_ReportFill.BatchEdit");
    try {
        IARU_YKYJ_TaxItemManager* manager = logic_.Manager();
        IPtr<IARU_YKYJ_TaxItems> rows = manager->NewTaxItems();
        auto add = [&](IARU_YKYJ_TaxItem* item) {
            if (item && !IsSummaryRecord(item)) rows->AddTaxItem(item);
        };
        if (request.Scope == esSelected)
            for (IARU_YKYJ_TaxItem* item : selected) add(item);
        else if (request.Scope == esPage)
            for (int i = 0; i < logic_.PageRowCount(); ++i) add(logic_.PageRow(i));
        else if (IPtr<IARU_YKYJ_TaxItems> all = manager->GetTaxItems())
            for (int i = 0; i < all->GetCount(); ++i) add(all->GetTaxItem(i).get());
        manager->ModifyEntireColumn(rows.get(), GetEditColOperatorText(request.Operator), request.ColumnCaption,
                                    request.Value, GetUIService()->GetProgressView().get());
        ShowErrorInfo(manager->GetCaption(), manager->GetLastError().get(), "关闭");
        Changed();
    } catch (const std::exception& e) {
        LogMethodError("TFrm_YKYJView_ReportFill.BatchEdit", e);
    }
}

}  // namespace kv
