#include "f_InsuranceScheduleLogic.h"

#include <algorithm>
#include <filesystem>

#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_SYJKBXIntf.h"
#include "f_ARU_YKYJ_SYYLBXIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_IncomeExcel.h"
#include "f_SubAppInfoIntf.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"
#include "f_ServiceSlot.h"
#include "f_YKYJViewPublic.h"
#include "f_YKYJViewServices.h"

namespace kv {
namespace {

const TInsuranceKindTexts kKinds[] = {
    {"Tfrm_YKYJFuBFill_SYJKBX", "商业健康保险税前扣除情况明细表", "总商业健康保险费：", "商业健康保险费", 277,
     "请选择需要修改的商业健康保险。", "您%s无商业健康保险记录。", "zy/商业健康保险税前扣除情况明细表导入模板.xlsx",
     "商业健康保险税前扣除情况明细表导入模板", true},
    {"Tfrm_YKYJFuBFill_SYYLBX", "税延型商业养老保险税前扣除明细表", "总税延养老保险费：", "税延养老保险费", 249,
     "请选择需要修改的税延养老保险。", "您%s无税延养老保险记录。", "zy/税延型商业养老保险税前扣除明细表导入模板.xlsx",
     "税延型商业养老保险税前扣除明细表导入模板", false},
};

// The monthly cap of the health insurance the view warns of.
const Currency kHealthCap = Currency(200);

// ---- the managers ---------------------------------------------------------------------------

struct THealthTraits {
    using Manager = IARU_YKYJ_SYJKBXManager;
    using Summaries = IARU_YKYJ_SYJKBXSummaryItems;
    using Summary = IARU_YKYJ_SYJKBXSummaryItem;
    static IPtr<Manager> Get(IARU_YKYJ_CategoryManager& c) { return c.GetSYJKBXManager(); }
    static int Init(Manager& m, const std::string& sdyf, bool carry) { return m.Init(sdyf, 0, carry); }
    static IPtr<Summary> At(Summaries& list, int i) { return list.GetSYJKBXSummaryItem(i); }
};

struct TPensionTraits {
    using Manager = IARU_YKYJ_SYYLBXManager;
    using Summaries = IARU_YKYJ_SYYLBXSummaryItems;
    using Summary = IARU_YKYJ_SYYLBXSummaryItem;
    static IPtr<Manager> Get(IARU_YKYJ_CategoryManager& c) { return c.GetSYYLBXManager(); }
    static int Init(Manager& m, const std::string& sdyf, bool carry) { return m.Init(sdyf, carry); }
    static IPtr<Summary> At(Summaries& list, int i) { return list.GetSYYLBXSummaryItem(i); }
};

template <class T>
class TManagerInsuranceSchedule : public TInsuranceSchedule {
public:
    TManagerInsuranceSchedule() {
        IPtr<IARU_YKYJ_CategoryManager> category = GetYKYJCategoryManager();
        if (category) manager_ = T::Get(*category);
        if (!manager_) throw Exception("取不到保险附表管理。");
    }
    int Init(const std::string& sdyf, bool carryForward) override { return T::Init(*manager_, sdyf, carryForward); }
    IPtr<IErrorInfo> LastError() override { return manager_->GetLastError(); }
    int InvalidCount() override {
        IPtr<typename T::Summaries> zero = manager_->GetZeroSummaryItems();
        return zero ? zero->GetCount() : 0;
    }
    int ClearZeroList() override { return manager_->ClearZeroList(); }
    std::vector<TInsurancePerson> Persons() override {
        std::vector<TInsurancePerson> persons;
        IPtr<typename T::Summaries> list = manager_->GetSummaryItems();
        IPtr<IZZLXCodeDict> types = GetZZLXCodeDict();
        for (int i = 0; list && i < list->GetCount(); ++i) {
            IPtr<typename T::Summary> s = T::At(*list, i);
            TInsurancePerson p;
            if (IPtr<INsrItem> person = s ? s->GetNsr() : nullptr) {
                p.GH = person->GetGH();
                p.XM = person->GetXM();
                p.ZZLX = types->GetNameByCode(person->GetZZLX()).Text();
                p.ZZHM = person->GetZZHM();
            }
            if (s) {
                p.BXHJ = s->GetBXHJ();
                p.State = s->GetCheckState();
            }
            persons.push_back(std::move(p));
        }
        return persons;
    }
    int FilledPersons() override { return manager_->GetSummaryItems()->GetNsrCount(); }
    Currency DeductionTotal() override { return manager_->GetSummaryItems()->GetBQKCJEHJ(); }
    int Import(const std::string& fileName, int& entries) override {
        imported_ = manager_->NewSummaryItems();
        const int r = manager_->ImportObjectsFromFile(fileName, imported_, Progress().get());
        entries = imported_ ? imported_->GetCount() : 0;
        return r;
    }
    int SaveImported() override {
        return imported_ ? manager_->SaveObjects(imported_.get(), "SAVETYPE=INSERT;", Progress().get()) : -1;
    }
    int Export(IExportInfo* info) override {
        auto rows = manager_->NewItems();
        IPtr<typename T::Summaries> list = manager_->GetSummaryItems();
        for (int i = 0; i < list->GetCount(); ++i)
            if (IPtr<typename T::Summary> s = T::At(*list, i))
                for (int j = 0; j < s->GetItems()->GetCount(); ++j) rows->Add(s->GetItems()->GetItem(j).get());
        return manager_->ExportObjects(info, rows.get(), Progress().get());
    }
    IPtr<IInterface> Entry(int index) override {
        IPtr<typename T::Summaries> list = manager_->GetSummaryItems();
        return list && index >= 0 && index < list->GetCount() ? list->GetItem(index) : nullptr;
    }

private:
    static IPtr<IProgressView> Progress() { return GetUIService()->GetProgressView(); }

    IPtr<typename T::Manager> manager_;
    IPtr<typename T::Summaries> imported_;
};

TFactorySlot<TInsuranceScheduleFactory>& Factory() { return LastingSlot<TFactorySlot<TInsuranceScheduleFactory>>(); }

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

}  // namespace

bool ImportSchedule(const std::function<int(const std::string&, int&)>& read,
                    const std::function<IPtr<IErrorInfo>()>& lastError, const std::function<int()>& save) {
    IPtr<IUIService> ui = GetUIService();
    std::string file;
    if (!ui->OpenFileDialog(file, "打开", "导入文件（*.xls;*.xlsx）|*.xls;*.xlsx")) return false;
    int entries = 0;
    const int r = read(file, entries);
    IPtr<IErrorInfo> report = lastError();
    if (r != 0) {
        ui->ShowInfo(report ? report->GetErrorMsg() : std::string());
        return false;
    }
    if (entries == 0) {
        ShowErrorInfo("导入结果", report.get(), "关闭");
        return false;
    }
    const std::string text = report ? report->GetErrorMsg() : std::string();
    IPtr<IResultDialog> dialog = ui->GetResultDialog();
    const bool isFile = report && report->GetErrorCode() == 2;
    const int chosen = isFile ? dialog->ShowFile(text, "继续导入;取消", "结果") : dialog->ShowText(text, "继续导入;取消", "结果");
    if (isFile) {
        std::error_code ec;
        std::filesystem::remove(text, ec);
    }
    if (chosen != 1) return false;
    if (save() == 0) return true;
    ui->ShowInfo("导入失败");
    return false;
}

const TInsuranceKindTexts& InsuranceKindTexts(TInsuranceKind kind) { return kKinds[size_t(kind)]; }

std::shared_ptr<TInsuranceSchedule> NewInsuranceSchedule(TInsuranceKind kind) {
    if (TInsuranceScheduleFactory make = Factory().Get()) return make(kind);
    if (kind == TInsuranceKind::Health) return std::make_shared<TManagerInsuranceSchedule<THealthTraits>>();
    return std::make_shared<TManagerInsuranceSchedule<TPensionTraits>>();
}

void SetInsuranceScheduleFactory(TInsuranceScheduleFactory factory) { Factory().Set(std::move(factory)); }

// ---- the logic ------------------------------------------------------------------------------

TInsuranceScheduleLogic::TInsuranceScheduleLogic(TInsuranceKind kind, TInsuranceScheduleHost& host)
    : kind_(kind), texts_(InsuranceKindTexts(kind)), host_(host), schedule_(NewInsuranceSchedule(kind)) {
    TYKYJViewServices& services = YKYJViewServices();
    const TYKYJDeclareState state = services.DeclareState();
    if (state.Exists) {
        period_ = services.IncomeMonth();
        editable_ = state.SBBZ != 2;
    }
}

std::string TInsuranceScheduleLogic::MonthTitle() const {
    return GetBaseFuncs()->FormatPeriod(period_, "yyyy年MM月");
}

void TInsuranceScheduleLogic::LoadData() {
    const std::string method = std::string(texts_.FormName) + ".LoadData";
    TLogScope trace(method.c_str());
    try {
        IPtr<IUIService> ui = GetUIService();
        // A filed month is only shown: nothing is carried into it or cleared from it.
        if (schedule_->Init(period_, editable_) != 0) {
            IPtr<IErrorInfo> e = schedule_->LastError();
            ui->ShowInfo(e ? e->GetErrorMsg() : std::string());
            return;
        }
        if (editable_ && schedule_->InvalidCount() > 0) {
            if (schedule_->ClearZeroList() != 0) {
                ui->ShowInfo("历史数据清除异常。");
                IPtr<IErrorInfo> e = schedule_->LastError();
                LogError(method + ": " + (e ? e->GetErrorMsg() : std::string()));
                return;
            }
            ui->ShowInfo("您本月存在无效数据，已经自动清除。");
        }
        Refresh();
    } catch (const std::exception& e) {
        LogMethodError(method.c_str(), e);
    }
}

void TInsuranceScheduleLogic::Refresh() {
    persons_ = schedule_->Persons();
    filled_ = schedule_->FilledPersons();
    total_ = schedule_->DeductionTotal();
    order_.resize(persons_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = int(i);
    ApplySort();
    host_.RowsChanged();
}

namespace {
std::string TextOf(const TInsurancePerson& p, int column) {
    switch (column) {
        case 0: return p.GH;
        case 1: return p.XM;
        case 2: return p.ZZLX;
        case 3: return p.ZZHM;
        case TInsuranceScheduleLogic::kAmountColumn: return p.BXHJ.ToString(2);
        case 5: return GetFillStateText(p.State);
    }
    return {};
}
}  // namespace

std::string TInsuranceScheduleLogic::CellText(int row, int column) const {
    const int entry = EntryIndex(row);
    return entry < 0 ? std::string() : TextOf(persons_[size_t(entry)], column);
}

TColor TInsuranceScheduleLogic::RowColor(int row) const {
    const int entry = EntryIndex(row);
    if (entry < 0) return clWhite;
    const int state = persons_[size_t(entry)].State;
    return state == 1 || state == 3 ? kIncompleteColor : clWhite;
}

std::string TInsuranceScheduleLogic::PersonsText() const { return std::to_string(filled_); }
std::string TInsuranceScheduleLogic::TotalText() const { return total_.ToString(2); }

void TInsuranceScheduleLogic::SortBy(int column) {
    if (column < 0 || column >= kColumns) return;
    ascending_ = column == sortColumn_ ? !ascending_ : true;
    sortColumn_ = column;
    ApplySort();
    host_.RowsChanged();
}

void TInsuranceScheduleLogic::ApplySort() {
    if (sortColumn_ < 0) return;
    const int column = sortColumn_;
    auto less = [&](int a, int b) {
        const TInsurancePerson &x = persons_[size_t(a)], &y = persons_[size_t(b)];
        // The amounts compare as money, never by their texts.
        if (column == kAmountColumn) return x.BXHJ < y.BXHJ;
        return Lower(TextOf(x, column)) < Lower(TextOf(y, column));
    };
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return ascending_ ? less(a, b) : less(b, a); });
}

void TInsuranceScheduleLogic::Edit(int focusedRow, bool anySelected) {
    try {
        const int entry = EntryIndex(focusedRow);
        if (entry < 0) return;
        IPtr<IUIService> ui = GetUIService();
        if (!anySelected) {
            ui->ShowInfo(texts_.NoSelection);
            return;
        }
        const Currency total = persons_[size_t(entry)].BXHJ;
        if (texts_.CapWarning && total > kHealthCap)
            ui->ShowInfo("您当前所得月份填写的商业健康保险费为【" + total.ToString(2) + "】,已超上限【" +
                         kHealthCap.ToString(2) + "】，请注意。");
        host_.OpenEditor(focusedRow);
    } catch (const std::exception& e) {
        LogMethodError((std::string(texts_.FormName) + ".btnEditClick").c_str(), e);
    }
}

void TInsuranceScheduleLogic::AfterSave() {
    host_.NotifyMainView();
    Refresh();
}

void TInsuranceScheduleLogic::Import() {
    try {
        if (!ImportSchedule(*schedule_)) return;
        host_.NotifyMainView();
        GetUIService()->ShowInfo("导入成功");
        LoadData();
    } catch (const std::exception& e) {
        LogMethodError((std::string(texts_.FormName) + ".pmImportFileClick").c_str(), e);
    }
}

void TInsuranceScheduleLogic::DownloadTemplate() {
    try {
        const std::string file = GetGlobalSubAppInfo()->GetHelpPath() + texts_.ImportTemplate;
        if (kv::DownloadTemplate(file, texts_.TemplateName) == TTemplateDownload::Missing)
            GetUIService()->ShowInfo("模板文件不存在！");
    } catch (const std::exception& e) {
        LogMethodError((std::string(texts_.FormName) + ".pmDownloadClick").c_str(), e);
    }
}

void TInsuranceScheduleLogic::Export() {
    try {
        IPtr<IUIService> ui = GetUIService();
        if (persons_.empty()) {
            ui->ShowInfo(Format(texts_.EmptyExport, {MonthTitle()}));
            return;
        }
        IPtr<IExportInfo> info;
        if (!host_.ChooseExport(texts_.Title, info) || !info) return;
        if (schedule_->Export(info.get()) == 0) {
            ui->ShowInfo("导出成功。");
            return;
        }
        IPtr<IErrorInfo> e = schedule_->LastError();
        if (e && !e->GetErrorMsg().empty()) ShowErrorInfo("导出结果", e.get(), "关闭");
        else ui->ShowInfo("导出失败。");
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJFuBFill.btnExportClick", e);
    }
}

}  // namespace kv
