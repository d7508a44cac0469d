// The staff import: the workbook chosen, matched to the staff columns and
// read; the result window's save, re-read and export of refused rows.
#include <filesystem>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_DKDJPublics.h"
#include "f_ImportExcelResultVST.h"
#include "f_NsrMgrViewLogic.h"
#include "f_ShareDataIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"
#include "f_frmImportExcelRole.h"

namespace kv {
namespace {

void Tell(const std::string& text) { GetGlobalUIService()->ShowInfo(text); }

}  // namespace

bool TNsrMgrViewLogic::SelectImportFile(std::string& fileName) {
    IPtr<IShareDataInf> state = GetGlobalWorkState();
    if (state) state->BeginModal();
    const bool chosen =
        GetGlobalUIService()->OpenFileDialog(fileName, "导入Excel文件", "导入文件（*.xls;*.xlsx）|*.xls;*.xlsx");
    if (state) state->EndModal();
    return chosen && std::filesystem::is_regular_file(fileName);
}

bool TNsrMgrViewLogic::ImportFile(const std::string& fileName, TNsrImport& result) {
    KV_TRACE("TfrmNsrMgrView.DoImportExcel");
    IPtr<IShareDataInf> state = GetGlobalWorkState();
    if (state) state->SetWorkState(4);
    bool shown = false;
    try {
        result = {fileName, mgr_->NewNsrItems(), mgr_->NewNsrItems(), nullptr, nullptr};
        const std::string templ = std::filesystem::exists(TemplatePath()) ? TemplatePath() : std::string();
        std::string error;
        IPtr<IProgressView> progress = Progress(true);
        if (!GetExcelRoleText(fileName, mgr_->GetDBTable(), mgr_->GetColunms().get(), result.Roles, error,
                              progress.get(), templ)) {
            if (!error.empty()) Tell(error);
        } else {
            std::string rowIds;
            if (mgr_->ImportExcelObjects(fileName, result.Ok.get(), result.Wrong.get(), result.Roles.get(), rowIds,
                                         progress.get()) != 0) {
                ShowErrorInfo("导入纳税人信息", mgr_->GetLastError().get(), "关闭");
            } else {
                result.Columns = ImportResultColumns(mgr_->GetColunms().get(), result.Roles.get());
                shown = true;
            }
        }
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmNsrMgrView.DoImportExcel]") + e.what());
    }
    if (state) state->SetWorkState(5);
    return shown;
}

int TNsrMgrViewLogic::SaveImportedNsr(IItems* okItems) {
    IPtr<INsrItems> accepted = Supports<INsrItems>(okItems);
    if (!accepted) return -1;
    // From the end: the last row of a document is the one kept.
    IPtr<INsrItems> taken = mgr_->NewNsrItems();
    std::vector<bool> keep(accepted->GetCount(), false);
    for (int i = accepted->GetCount() - 1; i >= 0; --i) {
        IPtr<INsrItem> n = accepted->GetNsrItem(i);
        if (taken->IndexOfZZLXZZHM(n->GetZZLX(), n->GetZZHM()) >= 0) continue;
        taken->AddNsr(n.get());
        keep[i] = true;
    }
    IPtr<INsrItems> saved = mgr_->NewNsrItems();
    for (int i = 0; i < accepted->GetCount(); ++i)
        if (keep[i]) saved->AddNsr(accepted->GetNsrItem(i).get());
    const int result = mgr_->SaveObjects(saved.get(), "SAVETYPE=INSERT;", false, Progress(true).get());
    if (result == -1) {
        ShowErrorInfo("保存结果", mgr_->GetLastError().get(), "关闭");
        return result;
    }
    LoadData(true);
    accepted->Clear();
    return result;
}

int TNsrMgrViewLogic::ReimportExcel(const std::string& fileName, IItems* okItems, IExcelColumnInfoRecs* roles,
                                    IItems* errItems) {
    IPtr<INsrItems> ok = Supports<INsrItems>(okItems), wrong = Supports<INsrItems>(errItems);
    if (!ok || !wrong) return -1;
    std::string rowIds;
    const int result = mgr_->ImportExcelObjects(fileName, ok.get(), wrong.get(), roles, rowIds, Progress(true).get());
    if (result == -1) ShowErrorInfo("导入纳税人信息", mgr_->GetLastError().get(), "关闭");
    return result;
}

int TNsrMgrViewLogic::ExportImportErrors(IItems* errItems, IColumnInfos* columns) {
    IPtr<INsrItems> wrong = Supports<INsrItems>(errItems);
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    std::string name = Format("人员信息错误数据_%s_%s(%s)", {GetGlobalSystemBusinessInfo()->GetSDYF(),
                                                              agent->GetKJYWRMC(), agent->GetKJYWRBM()});
    if (!wrong || !GetGlobalUIService()->SaveFileDialog(name, "导出纳税人信息", ".xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx"))
        return -1;
    name = WithExtension(name, ".xlsx");
    if (!GetBaseFuncs()->CheckFilePath(name) || RefuseFileInUse(name)) return -1;
    const int result = mgr_->ExportExcelObjects(name, wrong.get(), columns, Progress(true).get());
    ShowErrorInfo("导出结果", mgr_->GetLastError().get(), "关闭");
    return result;
}

}  // namespace kv
