#include "f_ReductionScheduleLogic.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "f_ARU_YKYJ_JMXXIntf.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_InsuranceScheduleLogic.h"
#include "f_FileNames.h"
#include "f_SysConfigIntf.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"
#include "f_ServiceSlot.h"
#include "f_YKYJViewPublic.h"
#include "f_YKYJViewServices.h"

namespace kv {
namespace {

// ---- the manager ----------------------------------------------------------------------------

class TManagerReductionSchedule : public TReductionSchedule {
public:
    TManagerReductionSchedule() {
        IPtr<IARU_YKYJ_CategoryManager> category = GetYKYJCategoryManager();
        if (category) manager_ = category->GetJMXXManager();
        if (!manager_) throw Exception("取不到减免事项附表管理。");
    }
    int Init(const std::string& sdyf) override { return manager_->Init(sdyf); }
    IPtr<IErrorInfo> LastError() override { return manager_->GetLastError(); }
    int InvalidCount() override {
        IPtr<IARU_YKYJ_JMSummarys> zero = manager_->GetZeroList();
        return zero ? zero->GetCount() : 0;
    }
    int ClearZeroList() override { return manager_->ClearZeroList(); }
    std::vector<TReductionLine> Lines(TReductionTab tab) override {
        std::vector<TReductionLine> lines;
        IPtr<IARU_YKYJ_JMSummarys> list = List(tab);
        IPtr<IZZLXCodeDict> types = GetZZLXCodeDict();
        IPtr<ISDXMCodeDict> items = GetSDXMCodeDict();
        for (int i = 0; list && i < list->GetCount(); ++i) {
            IPtr<IARU_YKYJ_JMSummary> s = list->GetSummary(i);
            TReductionLine line;
            if (s) {
                if (IPtr<INsrItem> p = s->GetNsrItem()) {
                    line.HasPerson = true;
                    line.GH = p->GetGH();
                    line.XM = p->GetXM();
                    line.ZZLX = types->GetNameByCode(p->GetZZLX()).Text();
                    line.ZZHM = p->GetZZHM();
                }
                line.NSRID = s->GetNSRID();
                line.SDXM = items->GetNameByCode(s->GetSDXM()).Text();
                line.JMJE = s->GetJMJE();
                line.State = s->GetFillState();
            }
            lines.push_back(std::move(line));
        }
        return lines;
    }
    IPtr<IInterface> Summary(TReductionTab tab, int index) override {
        IPtr<IARU_YKYJ_JMSummarys> list = List(tab);
        return list && index >= 0 && index < list->GetCount() ? list->GetItem(index) : nullptr;
    }
    bool ExemptionsEnabled() override { return GetGlobalSysConfig()->GetMSEnabled(); }
    std::string AgentName() override {
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        return agent ? agent->GetKJYWRMC() : std::string();
    }
    int ExportTemplate(const std::string& fileName) override {
        return manager_->ExportTemplate(fileName, Progress().get());
    }
    int Import(const std::string& fileName, int& entries) override {
        imported_ = manager_->NewJMSummarys();
        const int r = manager_->ImportJMFromFile(fileName, imported_, Progress().get());
        entries = imported_ ? imported_->GetCount() : 0;
        return r;
    }
    int SaveImported() override { return imported_ ? manager_->SaveObjects(imported_.get(), "", Progress().get()) : -1; }
    int Export(IExportInfo* info) override {
        return manager_->ExportObjects(manager_->GetJSSummarys().get(), manager_->GetMSSummarys().get(),
                                       Progress().get(), info);
    }

private:
    IPtr<IARU_YKYJ_JMSummarys> List(TReductionTab tab) {
        return tab == TReductionTab::Reductions ? manager_->GetJSSummarys() : manager_->GetMSSummarys();
    }
    static IPtr<IProgressView> Progress() { return GetUIService()->GetProgressView(); }

    IPtr<IARU_YKYJ_JMXXManager> manager_;
    IPtr<IARU_YKYJ_JMSummarys> imported_;
};

TFactorySlot<TReductionScheduleFactory>& Factory() { return LastingSlot<TFactorySlot<TReductionScheduleFactory>>(); }

std::string TextOf(const TReductionLine& l, int column) {
    switch (column) {
        case 0: return l.GH;
        case 1: return l.XM;
        case 2: return l.ZZLX;
        case 3: return l.ZZHM;
        case 4: return l.SDXM;
        case TReductionScheduleLogic::kAmountColumn: return l.JMJE.ToString(2);
        case 6: return GetFillStateText(l.State);
    }
    return {};
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// A line without a staff record passes the person filters.
bool Passes(const TReductionLine& l, const TReductionFilter& f) {
    auto contains = [&](const std::string& value, const std::string& part) {
        return part.empty() || !l.HasPerson || value.find(part) != std::string::npos;
    };
    return contains(l.GH, f.GH) && contains(l.XM, f.XM) && contains(l.ZZHM, f.ZZHM) &&
           (f.State == "全部" || f.State == GetFillStateText(l.State));
}

void ShowFailure(IErrorInfo* e, const char* fallback) {
    if (e && !e->GetErrorMsg().empty()) ShowErrorInfo("导出结果", e, "关闭");
    else GetUIService()->ShowInfo(fallback);
}

}  // namespace

std::shared_ptr<TReductionSchedule> NewReductionSchedule() {
    if (TReductionScheduleFactory make = Factory().Get()) return make();
    return std::make_shared<TManagerReductionSchedule>();
}

void SetReductionScheduleFactory(TReductionScheduleFactory factory) { Factory().Set(std::move(factory)); }

// ---- the logic ------------------------------------------------------------------------------

TReductionScheduleLogic::TReductionScheduleLogic(TReductionScheduleHost& host)
    : host_(host), schedule_(NewReductionSchedule()) {
    TYKYJViewServices& services = YKYJViewServices();
    sdyf_ = services.IncomeMonth();
    editable_ = services.DeclareState().SBBZ != 2;
}

std::string TReductionScheduleLogic::MonthTitle() const { return GetBaseFuncs()->FormatPeriod(sdyf_, "yyyy年MM月"); }

void TReductionScheduleLogic::LoadData() {
    TLogScope trace("Tfrm_YKYJFuBFill_JMSE.LoadData");
    try {
        IPtr<IUIService> ui = GetUIService();
        if (schedule_->Init(sdyf_) != 0) {
            IPtr<IErrorInfo> e = schedule_->LastError();
            ui->ShowInfo(e ? e->GetErrorMsg() : std::string());
            return;
        }
        ReadLines();
        for (size_t t = 0; t < 2; ++t) {
            shown_[t].resize(lines_[t].size());
            for (size_t i = 0; i < shown_[t].size(); ++i) shown_[t][i] = int(i);
            ApplySort(TReductionTab(t));
        }
        Recount();
        // A filed month is only shown: its invalid rows stay as they were filed.
        if (editable_ && schedule_->InvalidCount() > 0) {
            if (schedule_->ClearZeroList() != 0) {
                IPtr<IErrorInfo> e = schedule_->LastError();
                ui->ShowInfo(e ? e->GetErrorMsg() : std::string());
            } else {
                ui->ShowInfo("减免附表附表本月存在无效数据，已经自动清除");
            }
        }
        if (lines_[0].empty() && !lines_[1].empty()) tab_ = TReductionTab::Exemptions;
        host_.RowsChanged();
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJFuBFill_JMSE.LoadData", e);
    }
}

void TReductionScheduleLogic::ReadLines() {
    lines_[0] = schedule_->Lines(TReductionTab::Reductions);
    lines_[1] = schedule_->Lines(TReductionTab::Exemptions);
}

// Over the lines shown: a person counts once, a line not filled adds nothing.
void TReductionScheduleLogic::Recount() {
    for (size_t t = 0; t < 2; ++t) {
        std::set<std::string> persons;
        Currency amount;
        for (int i : shown_[t]) {
            const TReductionLine& l = lines_[t][size_t(i)];
            if (l.State == 1) continue;
            persons.insert(l.NSRID);
            amount += l.JMJE;
        }
        totals_[t] = {int(persons.size()), amount};
    }
}

const TReductionLine* TReductionScheduleLogic::LineOf(TReductionTab tab, int row) const {
    const std::vector<int>& shown = Shown(tab);
    if (row < 0 || row >= int(shown.size())) return nullptr;
    return &lines_[size_t(tab)][size_t(shown[size_t(row)])];
}

std::string TReductionScheduleLogic::CellText(TReductionTab tab, int row, int column) const {
    const TReductionLine* l = LineOf(tab, row);
    return l ? TextOf(*l, column) : std::string();
}

TColor TReductionScheduleLogic::RowColor(TReductionTab tab, int row) const {
    const TReductionLine* l = LineOf(tab, row);
    return l && (l->State == 1 || l->State == 3) ? kIncompleteColor : clWhite;
}

IPtr<IInterface> TReductionScheduleLogic::SummaryOf(TReductionTab tab, int row) const {
    const std::vector<int>& shown = Shown(tab);
    if (row < 0 || row >= int(shown.size())) return nullptr;
    return schedule_->Summary(tab, shown[size_t(row)]);
}

void TReductionScheduleLogic::Search(const TReductionFilter& filter) {
    const size_t t = size_t(tab_);
    shown_[t].clear();
    for (size_t i = 0; i < lines_[t].size(); ++i)
        if (Passes(lines_[t][i], filter)) shown_[t].push_back(int(i));
    ApplySort(tab_);
    host_.RowsChanged();
}

void TReductionScheduleLogic::Reset() {
    for (size_t t = 0; t < 2; ++t) {
        shown_[t].resize(lines_[t].size());
        for (size_t i = 0; i < shown_[t].size(); ++i) shown_[t][i] = int(i);
    }
    Search({});
}

void TReductionScheduleLogic::SortBy(TReductionTab tab, int column) {
    if (column < 0 || column >= kOperationColumn) return;
    const size_t t = size_t(tab);
    ascending_[t] = column == sortColumn_[t] ? !ascending_[t] : true;
    sortColumn_[t] = column;
    ApplySort(tab);
    host_.RowsChanged();
}

void TReductionScheduleLogic::ApplySort(TReductionTab tab) {
    const size_t t = size_t(tab);
    const int column = sortColumn_[t];
    if (column < 0) return;
    const std::vector<TReductionLine>& lines = lines_[t];
    auto less = [&](int a, int b) {
        const TReductionLine &x = lines[size_t(a)], &y = lines[size_t(b)];
        if (column == kAmountColumn) return x.JMJE < y.JMJE;
        return Lower(TextOf(x, column)) < Lower(TextOf(y, column));
    };
    const bool up = ascending_[t];
    std::stable_sort(shown_[t].begin(), shown_[t].end(), [&](int a, int b) { return up ? less(a, b) : less(b, a); });
}

void TReductionScheduleLogic::Edit(int focusedRow, bool anySelected) {
    try {
        if (focusedRow < 0 || focusedRow >= RowCount(tab_)) return;
        if (!anySelected) {
            GetUIService()->ShowInfo(tab_ == TReductionTab::Reductions ? "请选择需要修改的减免税额。"
                                                                       : "请选择需要修改的免税收入。");
            return;
        }
        host_.OpenEditor(tab_, focusedRow);
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJFuBFill_JMSE.btnEditClick", e);
    }
}

void TReductionScheduleLogic::AfterSave() {
    host_.NotifyMainView();
    ReadLines();
    Recount();
    host_.RowsChanged();
}

void TReductionScheduleLogic::DownloadTemplate() {
    TLogScope trace("Tfrm_YKYJFuBFill_JMSE.DoDownloadTemplate");
    try {
        IPtr<IUIService> ui = GetUIService();
        std::string file = "综合所得减免事项附表导入模板.xlsx";
        if (!ui->SaveFileDialog(file, "保存", ".xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx")) return;
        if (Lower(std::filesystem::path(file).extension().string()) != ".xlsx") file += ".xlsx";
        if (schedule_->ExportTemplate(file) != 0) ShowFailure(schedule_->LastError().get(), "导出失败。");
        else ui->ShowInfo("导出成功。");
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJFuBFill_JMSE.DoDownloadTemplate", e);
    }
}

void TReductionScheduleLogic::Import() {
    TLogScope trace("Tfrm_YKYJFuBFill_JMSE.DoImport");
    try {
        IPtr<IUIService> ui = GetUIService();
        if (!ImportSchedule(*schedule_)) return;
        IPtr<IErrorInfo> notices = schedule_->LastError();
        if (notices && !notices->GetErrorMsg().empty()) ui->ShowResultText(notices->GetErrorMsg(), "保存;关闭", "结果");
        else ui->ShowInfo("导入成功");
        host_.NotifyMainView();
        LoadData();
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJFuBFill_JMSE.DoImport", e);
    }
}

void TReductionScheduleLogic::Export() {
    TLogScope trace("Tfrm_YKYJFuBFill.btnExportClick");
    try {
        IPtr<IUIService> ui = GetUIService();
        if (lines_[0].empty() && lines_[1].empty()) {
            ui->ShowInfo(Format("您%s无减免事项和税收协定记录。", {MonthTitle()}));
            return;
        }
        IPtr<IExportInfo> info = CreateExportInfo();
        // The agent's name is data: it may not lead the file out of the chosen folder.
        info->SetFileName(Format("%s_%s_综合所得减免事项附表", {PlainFileNamePart(schedule_->AgentName()), MonthTitle()}));
        if (!host_.ChooseExport(info)) return;
        if (schedule_->Export(info.get()) != 0) ShowFailure(schedule_->LastError().get(), "导出失败。");
        else ui->ShowInfo("导出成功。");
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJFuBFill.btnExportClick", e);
    }
}

}  // namespace kv
