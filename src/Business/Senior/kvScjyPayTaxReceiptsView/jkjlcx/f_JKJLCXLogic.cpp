#include "f_JKJLCXLogic.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_CommonIntf.h"
#include "f_DKDJPublics.h"
#include "f_PayTaxViewPublic.h"
#include "f_ScjyPayListLogic.h"
#include "f_ScjyPayViewServices.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr TJKJLCXColumn kColumns[] = {
    {"姓名", "XM", 90},
    {"证件类型", "ZZLX", 100},
    {"证件号码", "ZZHM", 180},
    {"税款所属期起", "SKSSQQ", 85},
    {"税款所属期止", "SKSSQZ", 85},
    {"报表类型", "BBLB", 100},
    {"应补/退税额", "ZSJE", 135, true},
    {"缴税金额", "ZFJE", 135, true},
    {"滞纳金", "ZNJ", 120, true},
    {"缴款日期", "JKRQ", 90},
};

constexpr const char* kNoRecords = "没有符合查询条件的缴款记录！";
constexpr const char* kNotRegistered = "该投资者信息未在【人员信息采集】功能中采集，无法显示完整的证件号码。";

fs::path PathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

IPtr<ISCJYTaxPayManager> Manager() {
    IPtr<ISCJYTaxPayManager> manager = ScjyPayViewServices().PayManager();
    if (!manager) throw Exception("创建生产经营网上缴款接口失败！");
    return manager;
}

std::string MonthEdge(TDateTime date, bool last) {
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    return IsoDate(EncodeDate(y, m, last ? DaysInMonth(y, m) : 1));
}

std::string IdTypeName(INsrItem& person) {
    return GetCodeDictService()->GetZZLXCodeDict()->GetNameByCode(person.GetZZLX()).Text();
}

std::string Lower(std::string s) {
    for (char& c : s) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return s;
}

}  // namespace

TJKJLCXLogic::TJKJLCXLogic() {
    last_ = Manager()->NewTaxPayCondition();
}

std::span<const TJKJLCXColumn> TJKJLCXLogic::Columns() { return kColumns; }

void TJKJLCXLogic::InitSearchCondition() {
    TLogScope trace("InitSearchCondition");
    try {
        ReportType = 0;
        TScjyPayViewServices& services = ScjyPayViewServices();
        std::string from, to;
        services.DefaultPeriod(services.KJYWRID(), from, to);
        for (auto [edit, text] : {std::pair{&From, from}, std::pair{&To, to}}) {
            edit->Hint.SetType(htNull);
            edit->Hint.SetText({});
            const TDateTime date = text.empty() ? TDateTime() : GetBaseFuncs()->TextToDate(text, TDateTime());
            edit->Edit.SetCalendarMode(cmMonths);
            if (date.Value == 0) edit->Edit.Clear();
            else edit->Edit.SetDate(date);
        }
        names_.clear();
        numbers_.clear();
        IPtr<INsrItems> staff = services.Staff();
        for (int i = 0; staff && i < staff->GetCount(); ++i) {
            IPtr<INsrItem> p = staff->GetNsrItem(i);
            if (!p || p->GetZRRDZDAH().empty()) continue;
            if (!p->GetXM().empty())
                names_.push_back({p->GetGH().empty() ? p->GetXM() : p->GetXM() + "[" + p->GetGH() + "]", p->GetXM_PY(), p});
            numbers_.push_back({p->GetZZHM() + "[" + p->GetXM() + "]", p->GetXM_PY(), p});
        }
        selected_ = nullptr;
        previous_ = nullptr;
    } catch (const std::exception& e) {
        LogMethodError("InitSearchCondition", e);
    }
}

void TJKJLCXLogic::CompleteSelect(INsrItem* person) {
    previous_ = selected_;
    selected_ = IPtr<INsrItem>(person);
}

bool TJKJLCXLogic::CheckQuery() { return CheckSKSSQQZ(From, To); }

IPtr<INsrItem> TJKJLCXLogic::PersonOf(ISCJYJKJLCXItem& record) const {
    return record.GetNSRID().empty() ? nullptr : ScjyPayViewServices().Person(record.GetNSRID());
}

bool TJKJLCXLogic::IsFilteredOut(const std::string& nsrid, ISCJYJKJLCXItem& record) const {
    return !nsrid.empty() && !SameText(record.GetNSRID(), nsrid);
}

void TJKJLCXLogic::Filter(const std::string& nsrid) {
    for (int i = 0; all_ && i < all_->GetCount(); ++i)
        if (IPtr<ISCJYJKJLCXItem> r = all_->GetItems(i); r && !IsFilteredOut(nsrid, *r)) shown_->Add(r.get());
}

int TJKJLCXLogic::Download(ISCJYTaxPayCondition* condition) {
    lastPerson_ = condition->GetNSRID();
    const int result = Manager()->DownLoadJKJLCXItems(all_, condition, ScjyPayViewServices().Progress().get());
    if (result != 0 && all_) all_->Clear();
    return result;
}

void TJKJLCXLogic::Load() {
    TLogScope trace("LoadSCJYJKJLCXItems");
    try {
        IPtr<ISCJYTaxPayManager> manager = Manager();
        IPtr<ISCJYTaxPayCondition> condition = manager->NewTaxPayCondition();
        condition->SetSKSSQQ(MonthEdge(From.Edit.Date(), false));
        condition->SetSKSSQZ(MonthEdge(To.Edit.Date(), true));
        const auto choices = ReportTypeChoices();
        condition->SetBBLB(ReportType >= 0 && ReportType < int(choices.size()) ? choices[size_t(ReportType)].BBLB : 0);
        const std::string nsrid = selected_ ? selected_->GetNSRID() : std::string();
        condition->SetNSRID(nsrid);
        const bool samePeriod = SameText(condition->GetSKSSQQ(), last_->GetSKSSQQ()) &&
                                SameText(condition->GetSKSSQZ(), last_->GetSKSSQZ()) &&
                                condition->GetBBLB() == last_->GetBBLB();
        // A download made for one investor does not hold the others.
        const bool keptFits = lastPerson_.empty() || SameText(lastPerson_, nsrid);
        if (samePeriod && keptFits && selected_ == previous_ && lastResult_ == 0) return;

        if (!shown_) shown_ = manager->NewJKJLCXItems();
        shown_->Clear();
        if (!samePeriod || !keptFits || lastResult_ != 0) {
            last_->SetSKSSQQ(condition->GetSKSSQQ());
            last_->SetSKSSQZ(condition->GetSKSSQZ());
            last_->SetBBLB(condition->GetBBLB());
            previous_ = selected_;
            lastResult_ = Download(condition.get());
            Filter(nsrid);
        } else {
            Filter(nsrid);
            if (shown_->GetCount() == 0) {
                previous_ = selected_;
                lastResult_ = Download(condition.get());
                if (lastResult_ == 0) Filter({});
            }
        }
        ShowAll();
        buttonsEnabled_ = true;
        if (shown_->GetCount() == 0) {
            const std::string error = LastErrorText(manager.get());
            GetUIService()->ShowInfo(error.empty() ? kNoRecords : error);
            buttonsEnabled_ = false;
        }
    } catch (const std::exception& e) {
        LogMethodError("LoadSCJYJKJLCXItems", e);
    }
}

void TJKJLCXLogic::ShowAll() {
    order_.resize(size_t(shown_ ? shown_->GetCount() : 0));
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = int(i);
}

IPtr<ISCJYJKJLCXItem> TJKJLCXLogic::Row(int row) const {
    return row >= 0 && row < Count() ? shown_->GetItems(order_[size_t(row)]) : nullptr;
}

std::string TJKJLCXLogic::CellText(int row, int column) const {
    IPtr<ISCJYJKJLCXItem> r = Row(row);
    if (!r || column < 0 || column >= int(std::size(kColumns))) return {};
    const std::string key = kColumns[column].Key;
    if (key == "XM") return r->GetXM();
    if (key == "ZZLX" || key == "ZZHM") {
        IPtr<INsrItem> person = PersonOf(*r);
        if (!person) return {};
        return key == "ZZLX" ? IdTypeName(*person) : person->GetZZHM();
    }
    if (key == "BBLB") return ScjyPayViewServices().ReportKindName(r->GetBBLB());
    if (key == "JKRQ") return r->GetPAYTIME();
    return SortKey(*r, key);
}

std::string TJKJLCXLogic::SortKey(ISCJYJKJLCXItem& r, const std::string& key) const {
    if (key == "XM" || key == "ZZLX" || key == "ZZHM") {
        IPtr<INsrItem> person = PersonOf(r);
        if (!person) return {};
        return key == "XM" ? person->GetXM() : key == "ZZLX" ? person->GetZZLX() : person->GetZZHM();
    }
    if (key == "SKSSQQ") return r.GetSKSSQQ();
    if (key == "SKSSQZ") return r.GetSKSSQZ();
    if (key == "BBLB") return IntToStr(r.GetBBLB());
    if (key == "ZSJE") return r.GetZSJE().ToString(2);
    if (key == "ZFJE") return r.GetZFJE().ToString(2);
    if (key == "ZNJ") return r.GetZNJ().ToString(2);
    if (key == "JKRQ") return r.GetPAYTIME();
    return {};
}

// Every column orders by text, letter case ignored: amounts too, as shown
// with two decimals ("100.50" before "20.00").
void TJKJLCXLogic::Sort(int column, bool ascending) {
    if (column < 0 || column >= int(std::size(kColumns)) || !shown_) return;
    const std::string key = kColumns[column].Key;
    std::vector<std::string> keys(size_t(shown_->GetCount()));
    for (size_t i = 0; i < keys.size(); ++i) keys[i] = Lower(SortKey(*shown_->GetItems(int(i)), key));
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const int c = keys[size_t(a)].compare(keys[size_t(b)]);
        return ascending ? c < 0 : c > 0;
    });
}

std::string TJKJLCXLogic::IdNumberHint(int row, int column) const {
    if (column < 0 || column >= int(std::size(kColumns)) || std::string(kColumns[column].Key) != "ZZHM") return {};
    IPtr<ISCJYJKJLCXItem> r = Row(row);
    return r && r->GetNSRID().empty() ? kNotRegistered : std::string();
}

std::string TJKJLCXLogic::SuggestedExportName() {
    const auto choices = ReportTypeChoices();
    const std::string kind = ReportType > 0 && ReportType < int(choices.size()) ? choices[size_t(ReportType)].Text : "";
    return FormatDateTime("yyyy年mm月dd日", From.Edit.Date()) + "-" + FormatDateTime("yyyy年mm月dd日", To.Edit.Date()) +
           kind + "的缴款记录";
}

void TJKJLCXLogic::Export() {
    TLogScope trace("btnExportClick");
    try {
        if (!shown_ || shown_->GetCount() == 0) {
            GetUIService()->ShowInfo("没有需要导出的数据。");
            return;
        }
        std::string fileName;
        if (ChooseExportFile("缴款记录导出", SuggestedExportName(), fileName)) ExportTo(fileName);
    } catch (const std::exception& e) {
        LogMethodError("btnExportClick", e);
    }
}

void TJKJLCXLogic::ExportTo(const std::string& fileName) {
    IPtr<IExportInfo> info = CreateExportInfo();
    info->SetFileType(1);
    info->SetFileName(fileName);
    info->SetItems(shown_.get());
    IPtr<ISCJYTaxPayManager> manager = Manager();
    manager->ExportObjects(info.get(), ScjyPayViewServices().Progress().get());
    ShowErrorInfo("导出结果", manager->GetLastError().get(), "关闭");
}

void TJKJLCXLogic::OpenCertificates(const std::vector<int>& rows) {
    TLogScope trace("btnWSZMKJClick");
    try {
        IPtr<IUIService> ui = GetUIService();
        if (rows.empty()) {
            ui->ShowInfo("请先勾选需要开具完税证明的记录。");
            return;
        }
        IPtr<ISCJYTaxPayManager> manager = Manager();
        IPtr<ISCJYJKJLCXItems> list = manager->NewJKJLCXItems();
        for (int row : rows)
            if (IPtr<ISCJYJKJLCXItem> r = Row(row)) list->Add(r.get());
        if (!ui->AskYesNo("确认需要对选中的记录开具完税证明吗？")) return;
        TScjyPayViewServices& services = ScjyPayViewServices();
        const int result = manager->WSZMOpening(list.get(), services.Progress().get());
        ui->ShowResultText(LastErrorText(manager.get()), "保存;确定", "完税证明开具结果");
        if (result != 0) return;
        std::string folder;
        if (!ui->ChooseFolder(folder, "选择导出完税证明的文件夹", "")) return;
        std::error_code error;
        if (folder.empty() || !fs::is_directory(PathOf(folder), error)) {
            ui->ShowInfo("选择的文件夹目录不存在！");
            return;
        }
        const fs::path target =
            PathOf(folder) / PathOf("经营所得个人所得税完税证明_" + FormatDateTime("yyyymmdd", services.Now()));
        fs::create_directories(target);
        IPtr<IExportInfo> info = CreateExportInfo();
        const std::u8string name = target.u8string();
        info->SetFileName(std::string(name.begin(), name.end()) + "/");
        info->SetItems(list.get());
        if (manager->ExportWSZM(info.get(), services.Progress().get()) != 0) ui->ShowInfo(LastErrorText(manager.get()));
        else ui->ShowInfo("完税证明已保存到指定目录，请自行获取。");
    } catch (const std::exception& e) {
        LogMethodError("btnWSZMKJClick", e);
    }
}

}  // namespace kv
