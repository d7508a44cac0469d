// The staff list's commands: the pop-up lists, add, modify, batch change,
// delete, submit, abnormal staff, status update, exports, the template and
// the next step.
#include <filesystem>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_DKDJPublics.h"
#include "f_MenuManagerIntf.h"
#include "f_NsrMgrViewLogic.h"
#include "f_PlatformManagerIntf.h"
#include "f_ShareDataIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_UserConfigIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr int kBusy = 4, kIdle = 5;
constexpr const char* kNoneToModify = "没有选择修改的数据！";
constexpr const char* kXlsxFilter = "导出EXCEL文件（*.xlsx）|*.xlsx";

void Tell(const std::string& text) { GetGlobalUIService()->ShowInfo(text); }

// Busy while it lives; idle afterwards in every case.
class TBusyMark {
public:
    TBusyMark() : state_(GetGlobalWorkState()) {
        if (state_) state_->SetWorkState(kBusy);
    }
    ~TBusyMark() {
        if (state_) state_->SetWorkState(kIdle);
    }

private:
    IPtr<IShareDataInf> state_;
};

bool IsVerifying(int state) { return state == 1 || state == 3; }

template <class F>
void Guarded(const char* name, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmNsrMgrView.") + name + "]" + e.what());
    }
}

}  // namespace

TNsrViewDialogs TNsrViewDialogs::Missing() {
    auto missing = [](const char* caption) {
        Tell(Format("【%s】功能所在的组件未安装，暂不能使用。", {caption}));
    };
    TNsrViewDialogs d;
    d.EditNsr = [missing](INsrItem*, int) { return missing("人员信息"), 0; };
    d.SpecialSituations = [missing] { return missing("特殊情形处理"), false; };
    d.BatchChange = [missing](INsrItems*, std::string&, std::string&, std::string&, std::optional<TDateTime>&) {
        return missing("批量修改"), false;
    };
    d.DeclareConfirmation = [missing] { missing("扣缴申报确认"); };
    d.ExportKind = [missing] { return missing("导出"), 0; };
    d.ClerkStatus = [missing](uint8_t, uint8_t&) { return missing("状态更新"), false; };
    return d;
}

void TNsrMgrViewLogic::InitPopControl() {
    const bool hidden = GetGlobalUserConfig()->GetHideNsr();
    importEntries_ = {{"导入文件", "N_ImportFile"}, {"模板下载", "N_ModuleDownload"}};
    exportEntries_ = {{"选中人员", "DoExportSelected"}, {"全部人员", "DoExportAll"}};
    moreEntries_ = {{"修改", "miModify", false, editEnabled_},
                    {"删除", "miDel", true, editEnabled_},
                    {"批量修改", "miPLXG"},
                    {"自定义显示列", "miCustomShowCol"},
                    {"隐藏非正常人员", "miHideUnNomalNSR", !hidden},
                    {"显示非正常人员", "miShowUnNomalNSR", hidden},
                    {"状态更新", "miSFYZZT"},
                    {"特殊情形处理", "miNYCSFZ"},
                    {"扣缴申报确认", "miKJSBQR", true, GetGlobalKjywrInfo()->GetSFMYBMDBZ() != "1"}};
}

const std::vector<TNsrPopEntry>& TNsrMgrViewLogic::PopEntries(const std::string& button) const {
    if (button == "btnImport") return importEntries_;
    if (button == "btnExport") return exportEntries_;
    return moreEntries_;
}

TNsrPopEntry* TNsrMgrViewLogic::Entry(const std::string& name) {
    for (auto* list : {&importEntries_, &exportEntries_, &moreEntries_})
        for (TNsrPopEntry& e : *list)
            if (e.Name == name) return &e;
    return nullptr;
}

void TNsrMgrViewLogic::PopSelect(const std::string& name, const std::vector<INsrItem*>& selected) {
    const TNsrPopEntry* entry = Entry(name);
    if (!entry || !entry->Visible || !entry->Enabled) return;
    if (name == "N_ModuleDownload") return ModuleDownload();
    if (name == "DoExportSelected") return DoExportSelected(selected);
    if (name == "DoExportAll") return DoExportAll();
    if (name == "miModify") return ModifyNSR(selected), UpdateCounts();
    if (name == "miDel") return DeleteNSR(selected);
    if (name == "miPLXG") return BatchChange(selected), UpdateCounts();
    if (name == "miHideUnNomalNSR") return HideUnNomalNSR(true);
    if (name == "miShowUnNomalNSR") return HideUnNomalNSR(false);
    if (name == "miSFYZZT") return UpdateSFYZZT(selected);
    if (name == "miNYCSFZ") {
        if (dialogs_.SpecialSituations()) LoadData(true);
        return;
    }
    if (name == "miKJSBQR") return dialogs_.DeclareConfirmation();
}

IPtr<INsrItems> TNsrMgrViewLogic::ListOf(const std::vector<INsrItem*>& records) const {
    IPtr<INsrItems> list = mgr_->NewNsrItems();
    for (INsrItem* r : records) {
        if (!r) throw Exception("表格数据的关联对象为nil！");
        list->AddNsr(r);
    }
    return list;
}

void TNsrMgrViewLogic::AddNsr() {
    Guarded("btnAddClick", [&] {
        if (dialogs_.EditNsr(nullptr, 0) == 1) LoadData(true);
    });
}

void TNsrMgrViewLogic::ModifyNSR(const std::vector<INsrItem*>& selected) {
    Guarded("ModifyNSR", [&] {
        if (selected.empty()) return Tell(kNoneToModify);
        if (selected.size() > 1) return BatchChange(selected), UpdateCounts();
        if (dialogs_.EditNsr(selected.front(), 1) == 1) LoadData(true);
    });
}

void TNsrMgrViewLogic::BatchChange(const std::vector<INsrItem*>& selected) {
    Guarded("BatchChange", [&] {
        if (selected.empty()) return Tell(kNoneToModify);
        std::string prop, value, format;
        std::optional<TDateTime> lzrq;
        if (!dialogs_.BatchChange(ListOf(selected).get(), prop, value, format, lzrq)) return;
        // A person whose submission awaits its feedback keeps the values sent.
        std::vector<INsrItem*> changed;
        for (INsrItem* r : selected)
            if (r->GetSBZT() != 1) changed.push_back(r);
        // The leaving date goes with the status, and back when the change fails.
        std::vector<TDate> before;
        for (INsrItem* r : changed) before.push_back(r->GetLZRQ());
        if (lzrq)
            for (INsrItem* r : changed) r->SetLZRQ(TDate(*lzrq));
        IPtr<IProgressView> progress = changed.size() > 100 ? Progress(true) : nullptr;
        if (progress) progress->Start("正在处理", int(changed.size()), "进度");
        const int result = mgr_->PLXGSX(ListOf(changed).get(), prop, value, nullptr, progress.get());
        if (progress) progress->SetPosition(int(changed.size())), progress->Finish();
        if (result != 0) {
            for (size_t i = 0; i < changed.size(); ++i) changed[i]->SetLZRQ(before[i]);
            return Tell("批量修改数据失败！");
        }
        if (OnPageShown) OnPageShown();
        Tell("成功修改" + IntToStr(int64_t(changed.size())) + "条人员信息！");
    });
}

void TNsrMgrViewLogic::DeleteNSR(const std::vector<INsrItem*>& selected) {
    Guarded("DeleteNSR", [&] {
        if (selected.empty()) return Tell("请选择您要删除的纳税人信息。");
        const std::string question = selected.size() == 1
                                         ? Format("您确认要删除[%s]这个纳税人的信息吗？", {selected.front()->GetXM()})
                                         : Format("您确认要删除这[%d]个纳税人的信息吗？", {int(selected.size())});
        if (!GetGlobalUIService()->AskYesNo(question)) return;
        IPtr<INsrItems> doomed = ListOf(selected);
        const int result = mgr_->SaveObjects(doomed.get(), "SAVETYPE=DELETE;", false, Progress(true).get());
        ShowErrorInfo("删除结果", mgr_->GetLastError().get(), "关闭");
        if (result == -1) return;
        for (int i = 0; i < doomed->GetCount(); ++i) query_->Remove(doomed->GetNsrItem(i).get());
        mgr_->GetPageInfo()->RebuildPage();
        ShowGridData(false, false);
    });
}

void TNsrMgrViewLogic::SubmitNsr() {
    TBusyMark busy;
    Guarded("btnBSDJClick", [&] {
        if (GetGlobalKjywrInfo()->GetDJXH().empty())
            return Tell("当前单位为介质注册单位，需要重新安装并通过网络进行注册或导出数据到办税服务厅申报，"
                        "重装前请导出或备份需要的数据。");
        IPtr<INsrItems> all = mgr_->GetNsrItems(), waiting = mgr_->NewNsrItems();
        int added = 0;
        for (int i = 0; i < all->GetCount(); ++i) {
            IPtr<INsrItem> n = all->GetNsrItem(i);
            if (n->GetSBZT() != 0 || (n->GetNSRZT() == 1 && n->GetZRRDZDAH().empty())) continue;
            waiting->AddNsr(n.get());
            if (n->GetZRRDZDAH().empty()) ++added;
        }
        if (waiting->GetCount() == 0) return Tell("系统未检测到有待报送的人员需要提交。");
        const std::string count = IntToStr(waiting->GetCount());
        const std::string question =
            added ? "当前有[" + count + "]位人员信息需要报送，其中有[" + IntToStr(added) + "]位新增人员，请确认是否现在报送？"
                  : "当前有[" + count + "]位人员信息需要报送，请确认是否现在报送？";
        if (!GetGlobalUIService()->AskYesNo(question)) return;
        mgr_->DeclareNSRJCXXToCloud(waiting.get(), "", Progress(true).get());
        ShowErrorInfo("人员信息报送结果", mgr_->GetLastError().get(), "保存;关闭");
        LoadData(true);
    });
}

void TNsrMgrViewLogic::HideUnNomalNSR(bool hide) {
    Guarded(hide ? "DoHideUnNomalNSR" : "DoShowUnNomalNSR", [&] {
        GetGlobalUserConfig()->SetHideNsr(hide);
        const int abnormal = mgr_->GetNsrItems()->GetCount() - mgr_->GetNormalNsrItems()->GetCount();
        Tell(Format(hide ? "共隐藏[%d]条非正常纳税人信息。" : "共恢复[%d]条非正常纳税人信息。", {abnormal}));
        Entry("miHideUnNomalNSR")->Visible = !hide;
        Entry("miShowUnNomalNSR")->Visible = hide;
        search_.NSRZT = DefaultNsrzt();
        LoadData(true);
    });
}

void TNsrMgrViewLogic::UpdateSFYZZT(const std::vector<INsrItem*>& selected) {
    Guarded("DoUpdateSFYZZT", [&] {
        IPtr<INsrItems> copies = mgr_->NewNsrItems();
        uint8_t bits = 0;
        auto take = [&](INsrItem* n, bool identity, bool bank) {
            if (n->GetZRRDZDAH().empty() || !(identity || bank)) return;
            IPtr<INsrItem> copy = mgr_->NewNsrItem();
            copy->AssignFrom(n);
            copies->AddNsr(copy.get());
            bits |= (identity ? kClerkIdentity : 0) | (bank ? kClerkBank : 0);
        };
        if (!selected.empty()) {
            for (INsrItem* n : selected) take(n, IsVerifying(n->GetRZZT()), IsVerifying(n->GetYHZH_YZZT()));
            if (copies->GetCount() == 0) return Tell("当前选择的人员无需更新身份验证状态和银行卡状态。");
        } else {
            IPtr<INsrItems> normal = mgr_->GetNormalNsrItems();
            IPtr<IProgressView> progress = Progress(true);
            TProgressScope scope(*progress, "正在处理中，请稍候...", 100, "进度");
            int shown = -1;
            for (int i = 0, n = normal->GetCount(); i < n; ++i) {
                IPtr<INsrItem> r = normal->GetNsrItem(i);
                take(r.get(), r->GetRZZT() == 1, r->GetYHZH_YZZT() == 1);
                if (const int at = (i + 1) * 100 / n; at != shown) progress->SetPosition(shown = at);
                progress->ProcessMessages();
            }
            if (copies->GetCount() == 0) return Tell("当前无身份验证状态或银行卡状态为验证中的人员，无需更新。");
        }
        uint8_t chosen = bits;
        if (!dialogs_.ClerkStatus(bits, chosen)) return;
        if (mgr_->UpdateClerkStatus(copies.get(), chosen, Progress(true).get()) != 0)
            return Tell("失败原因：" + mgr_->GetLastError()->GetErrorMsg());
        ShowErrorInfo("更新结果", mgr_->GetLastError().get(), "保存;关闭");
        LoadData(true);
    });
}

// ---- exports and the template

std::string TNsrMgrViewLogic::WithExtension(const std::string& fileName, const std::string& ext) {
    const std::string name = Trim(fileName);
    const std::string own = std::filesystem::path(name).extension().string();
    return SameText(own, ext) ? name : name + ext;
}

bool TNsrMgrViewLogic::SaveDialog(std::string& fileName, const std::string& title, const std::string& ext,
                                  const std::string& filter) const {
    IPtr<IShareDataInf> state = GetGlobalWorkState();
    if (state) state->BeginModal();
    const bool chosen = GetGlobalUIService()->SaveFileDialog(fileName, title, ext, filter);
    if (state) state->EndModal();
    return chosen;
}

bool TNsrMgrViewLogic::RefuseFileInUse(const std::string& fileName) const {
    if (!GetBaseFuncs()->IsFileInUse(fileName)) return false;
    Tell("\"" + std::filesystem::path(fileName).filename().string() + "\"文件正在被使用，请先关闭该文件，再进行本操作。");
    return true;
}

void TNsrMgrViewLogic::DoExportSelected(const std::vector<INsrItem*>& selected) {
    Guarded("DoExportSelected", [&] {
        if (selected.empty()) return Tell("请选择您要导出的纳税人信息。");
        ExportByKind(ListOf(selected).get(), false);
    });
}

void TNsrMgrViewLogic::DoExportAll() {
    Guarded("DoExportAll", [&] { ExportByKind(query_.get(), true); });
}

void TNsrMgrViewLogic::ExportByKind(INsrItems* items, bool all) {
    const int kind = dialogs_.ExportKind();
    if (kind == 1) return DoExport(items);
    if (kind == 2 || kind == 3) DoExportForm(all ? allTabs_.get() : items, kind == 2);
}

void TNsrMgrViewLogic::DoExport(INsrItems* items) {
    std::string name = foreign_ ? "境外人员信息列表" : "境内人员信息列表";
    if (!SaveDialog(name, "导出纳税人信息", ".xlsx",
                    std::string(kXlsxFilter) + "|导出文本文件（*.txt）|*.txt"))
        return;
    const bool text = SameText(std::filesystem::path(Trim(name)).extension().string(), ".txt");
    name = WithExtension(name, text ? ".txt" : ".xlsx");
    TBusyMark busy;
    if (!GetBaseFuncs()->CheckSaveFile(name)) return;
    IPtr<IExportInfo> info = mgr_->NewExportInfo();
    info->SetFileName(name);
    info->SetExportKind(1);
    info->SetFileType(text ? 0 : 1);
    info->SetItems(items);
    mgr_->ExprotObjects(info.get(), Progress(true).get());
    ShowErrorInfo("导出结果", mgr_->GetLastError().get(), "关闭");
}

void TNsrMgrViewLogic::DoExportForm(INsrItems* items, bool hall) {
    if (!items) return;
    const std::string month = FormatDateTime("yyyymm", host_.Today());
    std::string name = Format(hall ? "%s_个人所得税基础信息A表采集_%s" : "%s_集中申报自动计算名单表_%s",
                              {GetGlobalKjywrInfo()->GetKJYWRMC(), month});
    if (!SaveDialog(name, "导出纳税人信息", ".xlsx", kXlsxFilter)) return;
    name = WithExtension(name, ".xlsx");
    TBusyMark busy;
    if (!GetBaseFuncs()->CheckSaveFile(name) || RefuseFileInUse(name)) return;
    IPtr<IExportInfo> info = mgr_->NewExportInfo();
    info->SetFileName(name);
    info->SetExportKind(1);
    info->SetFileType(1);
    info->SetItems(items);
    if (hall) mgr_->ExprotObjects_BSDT(info.get(), Progress(true).get());
    else mgr_->ExportObjects_JZSB(info.get(), Progress(true).get());
    ShowErrorInfo("导出结果", mgr_->GetLastError().get(), "关闭");
}

std::string TNsrMgrViewLogic::TemplatePath() const {
    return GetGlobalSubAppInfo()->GetHelpPath() + "zy/人员信息采集导入模板.xlsx";
}

void TNsrMgrViewLogic::ModuleDownload() {
    Guarded("ModuleDownload", [&] {
        const std::string source = TemplatePath();
        if (!std::filesystem::exists(source)) return Tell("模板文件不存在！");
        std::string name = "人员信息采集导入模板.xlsx";
        if (!GetGlobalUIService()->SaveFileDialog(name, "保存", ".xlsx", kXlsxFilter)) return;
        name = WithExtension(name, ".xlsx");
        if (!GetBaseFuncs()->CheckFilePath(name) || RefuseFileInUse(name)) return;
        std::error_code failed;
        std::filesystem::copy_file(source, name, std::filesystem::copy_options::overwrite_existing, failed);
        if (!failed) Tell("人员信息采集导入模板下载成功！");
        else Tell(Format("模板文件保存失败，原因：%s", {failed.message()}));
    });
}

void TNsrMgrViewLogic::NextStep(bool canClose) {
    Guarded("btnSBBBSClick", [&] {
        if (!canClose) return;
        // The return's function as the menus name it for this installation.
        IPtr<IMenuManager> menus = GetMenuManager();
        std::string entry = menus ? menus->GetMenuEntry("300-06-01-00-00") : std::string();
        if (entry.empty()) entry = GetGlobalSubAppInfo()->GetCode() + "300-06-01-00-00";
        std::string params;
        if (!GetGlobalPlatformManager()->CallFunction(0, entry, params)) Tell("综合所得申报未能打开，详情请查看日志。");
    });
}

}  // namespace kv
