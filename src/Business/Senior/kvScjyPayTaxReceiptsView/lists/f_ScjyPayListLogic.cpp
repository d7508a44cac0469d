#include "f_ScjyPayListLogic.h"

#include <algorithm>
#include <cstring>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_ScjyPayViewServices.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

constexpr TReportTypeChoice kReportTypes[] = {{"-请选择-", 0}, {"预缴纳税申报", 1}, {"年度汇算清缴", 2}};

// Arrears states the lists leave out: -1, the office returned none for the
// record, and 6.
constexpr int32_t kNoArrears = -1;
constexpr int32_t kUnknownArrears = 6;

std::string MonthEdge(TDateTime date, bool last) {
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    return IsoDate(EncodeDate(y, m, last ? DaysInMonth(y, m) : 1));
}

void SetPeriod(TPeriodEdit& edit, const std::string& text) {
    edit.Hint.SetType(htNull);
    edit.Hint.SetText({});
    const TDateTime date = text.empty() ? TDateTime() : GetBaseFuncs()->TextToDate(text, TDateTime());
    if (date.Value == 0) {
        edit.Edit.Clear();
        return;
    }
    edit.Edit.SetCalendarMode(cmMonths);
    edit.Edit.SetDate(date);
}

// Takes up to excess from the columns above their least, in proportion to
// what each has over it; what was taken.
int Narrow(std::vector<int>& widths, const std::vector<int>& least, int excess) {
    int64_t spare = 0;
    for (size_t i = 0; i < widths.size(); ++i) spare += std::max(0, widths[i] - least[i]);
    if (spare <= 0 || excess <= 0) return 0;
    const int64_t cut = std::min<int64_t>(spare, excess);
    int64_t taken = 0, before = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        const int over = std::max(0, widths[i] - least[i]);
        // Rounded on the running total, so the cuts add up to cut exactly.
        const int64_t upTo = (before + over) * cut / spare - before * cut / spare;
        before += over;
        widths[i] -= int(upTo);
        taken += upTo;
    }
    return int(taken);
}

int32_t ArrearsState(ISCJYTaxPayItem& item) {
    IPtr<ISCJYQSXXItems> arrears = item.GetSCJYQSXXItems();
    return arrears ? arrears->GetQueryState() : kNoArrears;
}

}  // namespace

std::span<const TReportTypeChoice> ReportTypeChoices() { return kReportTypes; }

std::string LastErrorText(ISCJYTaxPayManager* manager) {
    IPtr<IErrorInfo> error = manager ? manager->GetLastError() : nullptr;
    return error ? error->GetErrorMsg() : std::string();
}

void ShowPayResultText(const std::string& text) { GetUIService()->ShowResultText(text, "保存;确定", "提示信息"); }

TScjyPayListLogic::TScjyPayListLogic(std::span<const TScjyPayColumn> columns) : columns_(columns) {}

void TScjyPayListLogic::InitSearchCondition() {
    TLogScope trace("InitSearchCondition");
    try {
        ReportType = 0;
        XM.clear();
        ZZHM.clear();
        TScjyPayViewServices& services = ScjyPayViewServices();
        std::string from, to;
        services.DefaultPeriod(services.KJYWRID(), from, to);
        SetPeriod(From, from);
        SetPeriod(To, to);
    } catch (const std::exception& e) {
        LogMethodError("InitSearchCondition", e);
    }
}

bool TScjyPayListLogic::Reload() {
    TLogScope trace("tmrLoadDataTimer");
    try {
        if (items_) items_->Clear();
        if (!LoadTaxPayItems()) return false;
        DownloadQSXX();
        AfterLoad();
        return true;
    } catch (const std::exception& e) {
        LogMethodError("tmrLoadDataTimer", e);
        return false;
    }
}

bool TScjyPayListLogic::LoadTaxPayItems() {
    if (!CheckSKSSQQZ(From, To)) return false;
    IPtr<ISCJYTaxPayManager> manager = ScjyPayViewServices().PayManager();
    if (!manager) throw Exception("创建生产经营网上缴款接口失败！");
    IPtr<ISCJYTaxPayCondition> condition = manager->NewTaxPayCondition();
    IntArray options = MakeIntArray({});
    for (int option : LoadOptions()) options->Add(option);
    condition->SetLoadOptions(options.get());
    const auto choices = ReportTypeChoices();
    condition->SetBBLB(ReportType >= 0 && ReportType < int(choices.size()) ? choices[size_t(ReportType)].BBLB : 0);
    condition->SetXM(XM);
    condition->SetZZHM(ZZHM);
    condition->SetSKSSQQ(MonthEdge(From.Edit.Date(), false));
    condition->SetSKSSQZ(MonthEdge(To.Edit.Date(), true));
    if (manager->LoadTaxPayItems(items_, condition.get(), ScjyPayViewServices().Progress().get()) == -1) {
        GetUIService()->ShowInfo("查询缴款信息失败。");
        return false;
    }
    return true;
}

void TScjyPayListLogic::DownloadQSXX() {
    if (!items_ || items_->GetCount() == 0) return;
    IPtr<ISCJYTaxPayManager> manager = ScjyPayViewServices().PayManager();
    if (manager->DownLoadQSXX(items_.get(), ScjyPayViewServices().Progress().get()) == -1)
        ShowPayResultText(LastErrorText(manager.get()));
    DealQSXXInTaxPatItems(items_.get());
    for (int i = items_->GetCount() - 1; i >= 0; --i) {
        IPtr<ISCJYTaxPayItem> item = items_->GetItems(i);
        const int32_t state = item ? ArrearsState(*item) : kNoArrears;
        if (state == kNoArrears || state == kUnknownArrears) items_->Delete(i);
    }
}

IPtr<ISCJYTaxPayItem> TScjyPayListLogic::Row(int row) const {
    return row >= 0 && row < Count() ? items_->GetItems(row) : nullptr;
}

IPtr<ISCJYTaxPayItems> TScjyPayListLogic::Selected(const std::vector<int>& rows) const {
    IPtr<ISCJYTaxPayItems> selected = ScjyPayViewServices().PayManager()->NewTaxPayItems();
    for (int row : rows)
        if (IPtr<ISCJYTaxPayItem> item = Row(row)) selected->Add(item.get());
    return selected;
}

std::string TScjyPayListLogic::CellText(int row, int column) const {
    IPtr<ISCJYTaxPayItem> item = Row(row);
    if (!item || column < 0 || column >= int(columns_.size())) return {};
    TScjyPayViewServices& services = ScjyPayViewServices();
    IPtr<INsrItem> person = services.Person(item->GetNSRID());
    if (!person) return {};
    const std::string key = columns_[size_t(column)].Key;
    IPtr<ISCJYQSXXItems> arrears = item->GetSCJYQSXXItems();
    if (key == "XM") return item->GetXMStr();
    if (key == "ZZLX") return GetCodeDictService()->GetZZLXCodeDict()->GetNameByCode(person->GetZZLX()).Text();
    if (key == "ZZHM") return person->GetZZHM();
    if (key == "SKSSQQ") return item->GetSKSSQQ();
    if (key == "SKSSQZ") return item->GetSKSSQZ();
    if (key == "BBLB") return services.ReportKindName(item->GetBBLB());
    if (key == "SBLX") return services.DeclareTypeName(item->GetSBLX());
    if (key == "JKZT") {
        std::string name;
        if (IPtr<ISCJYTaxPayManager> manager = services.PayManager()) manager->GetJKZTName(item->GetJKZT(), name);
        return name;
    }
    if (key == "JKQX") return arrears ? arrears->GetExtraText() : std::string();
    if (key == "YBTYE") return arrears ? arrears->GetTotalDue().ToString(2) : std::string();
    if (key == "ZNJ") return arrears ? arrears->GetTotalLateFee().ToString(2) : std::string();
    return OwnCellText(*item, key);
}

std::vector<int> FitColumnWidths(std::vector<int> widths, const std::vector<int>& texts, const std::vector<int>& floors,
                                 int room) {
    if (texts.size() != widths.size() || floors.size() != widths.size() || room <= 0) return widths;
    int64_t total = 0;
    for (int w : widths) total += w;
    int excess = int(std::min<int64_t>(total - room, INT32_MAX));
    excess -= Narrow(widths, texts, excess);
    Narrow(widths, floors, excess);
    return widths;
}

}  // namespace kv
