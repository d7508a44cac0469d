#include "f_JZQKLogic.h"

#include <algorithm>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DeclareViewPublic.h"
#include "f_FLSDPublic.h"
#include "f_FLSDViewServices.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

constexpr const char* kBoth = "增加  删除";

// The dictionary's CR LF list as entries.
std::vector<std::string> Entries(const std::string& list) {
    std::vector<std::string> out;
    size_t from = 0;
    while (from < list.size()) {
        size_t end = list.find("\r\n", from);
        if (end == std::string::npos) end = list.size();
        out.push_back(list.substr(from, end - from));
        from = end + 2;
    }
    return out;
}

IPtr<IYXLZJZECodeDict> DonationTypes() { return GetCodeDictService()->GetYXLZJZECodeDict(); }

bool IsMoneyField(const std::string& field) {
    return field == "SJJZJEHZ" || field == "ZYKCJZEHZ" || field == "TotalJZJEByJZXXItems" || field == "JZJE";
}

IPtr<IARU_FLSD_JZXXManager> ManagerOrModule(IPtr<IARU_FLSD_JZXXManager> manager) {
    if (!manager) manager = ARU_FLSD_JZXXManager();
    if (!manager) throw Exception("创建捐赠信息管理接口失败！");
    return manager;
}

// The staff columns every donation grid shows alike; false for another field.
bool PersonCell(INsrItem* p, const std::string& field, std::string& text) {
    if (field == "GH") text = p ? p->GetGH() : "";
    else if (field == "XM") text = p ? p->GetXM() : "";
    else if (field == "ZZLX") text = TQtfbBaseLogic::IdentityTypeName(p);
    else if (field == "ZZHM") text = p ? p->GetZZHM() : "";
    else return false;
    return true;
}

}  // namespace

// ---- the attachment base --------------------------------------------------------------------

TQtfbBaseLogic::TQtfbBaseLogic(std::string layoutName)
    : sdyf_(FLSDViewServices().IncomeMonth()), layout_(std::move(layoutName)) {}

std::string TQtfbBaseLogic::MonthTitle() const { return GetBaseFuncs()->FormatPeriod(sdyf_, "yyyy年MM月"); }

// Names and codes in the dictionary's order, a code without a name left out.
std::vector<std::pair<std::string, std::string>> TQtfbBaseLogic::IdentityTypes() {
    std::vector<std::pair<std::string, std::string>> types{{kPrompt, kPrompt}};
    IPtr<IZZLXCodeDict> dict = GetZZLXCodeDict();
    for (const std::string& code : Entries(dict->GetCodeList())) {
        const std::string name = dict->GetNameByCode(code).Text();
        if (!name.empty()) types.emplace_back(name, code);
    }
    return types;
}

std::vector<std::pair<std::string, std::string>> TQtfbBaseLogic::FillStates() {
    return {{"全部", "0"}, {"未填写", "1"}, {"已填写", "2"}, {"填写不完整", "3"}};
}

int TQtfbBaseLogic::FillStateValue(const std::string& value) {
    return StrToIntDef(Trim(value), -1);
}

std::string TQtfbBaseLogic::PropertyText(IBusinessObject* record, const std::string& field) {
    if (!record || field.empty() || !record->HasProp(field)) return "";
    if (IsMoneyField(field)) {
        Currency c;
        return Currency::TryParse(record->GetPropAsTextByName(field), c) ? FormatMoney(c) : "";
    }
    return record->GetPropAsTextByName(field);
}

std::string TQtfbBaseLogic::IdentityTypeName(INsrItem* person) {
    return person ? GetZZLXCodeDict()->GetNameByCode(person->GetZZLX()).Text() : "";
}

std::string TQtfbBaseLogic::SummaryTypeText(int32_t jzlx) {
    IPtr<IYXLZJZECodeDict> types = DonationTypes();
    if (jzlx == types->GetLZBLCode_30()) return "限额扣除的教育和公益事业捐赠";
    if (jzlx == types->GetLZBLCode_100()) return "全额扣除的教育和公益事业捐赠";
    if (jzlx == types->GetLZBLCode_HH()) return "全额+限额";
    return "";
}

// ---- the list -----------------------------------------------------------------------------

TJZQKListLogic::TJZQKListLogic(IPtr<IARU_FLSD_JZXXManager> manager)
    : TQtfbBaseLogic("FLSD_QTFB_JZQKFB_List"), manager_(ManagerOrModule(std::move(manager))) {}

bool TJZQKListLogic::Start(const TQtfbSearch& search) {
    TLogScope trace("Tfrm_QtfbJZQKFB.tmrInitTimer");
    if (manager_->Init(sdyf_, "") != 0) {
        ShowErrorInfoDefault(manager_->GetLastError().get());
        return false;
    }
    Load(search);
    IPtr<IARU_FLSD_JZXXSummerys> useless = manager_->GetUseLessJZXXSummerys();
    return useless && useless->GetCount() > 0;
}

bool TJZQKListLogic::Load(const TQtfbSearch& search) {
    IPtr<IARU_FLSD_JZXXQueryCondition> c = manager_->NewQueryCondition();
    c->SetSDYF(sdyf_);
    c->SetGH(search.GH);
    c->SetXM(search.XM);
    c->SetZZHM(search.ZZHM);
    // "－请选择－" has no code: no filter.
    const std::string zzlx = Trim(search.ZZLX);
    c->SetZZLX(zzlx.empty() || zzlx == kPrompt ? std::string() : GetZZLXCodeDict()->GetCodeByName(zzlx).Text());
    c->SetTXZT(std::max(0, FillStateValue(search.TXZT)));
    IPtr<IARU_FLSD_JZXXSummerys> list = manager_->NewJZXXSummerys();
    if (manager_->LoadObjects(c.get(), list.get(), GetUIService()->GetProgressView().get()) != 0) {
        ShowErrorInfoDefault(manager_->GetLastError().get());
        return false;
    }
    summerys_ = list;
    return true;
}

bool TJZQKListLogic::Editable() const {
    IPtr<IARU_DeclareInfo> record = FLSDViewServices().DeclareRecord();
    return record && record->GetAllowedActions().Contains(daDeclare);
}

IPtr<IARU_FLSD_JZXXSummery> TJZQKListLogic::SummaryAt(int row) const {
    return row >= 0 && row < RowCount() ? summerys_->GetJZXXSummery(row) : nullptr;
}

std::string TJZQKListLogic::Cell(int row, const std::string& field) const {
    IPtr<IARU_FLSD_JZXXSummery> s = SummaryAt(row);
    if (!s) return "";
    if (field == "CZ") return Editable() ? "填写" : "查看";
    std::string text;
    if (PersonCell(s->GetNsr().get(), field, text)) return text;
    if (field == "TXZT") return GetFillStateName(s->GetTXZT());
    if (field == "JZLXHZ") return SummaryTypeText(s->GetJZLXHZ());
    return PropertyText(s.get(), field);
}

// ---- the edit frame -------------------------------------------------------------------------

TJZQKEditLogic::TJZQKEditLogic(IPtr<IARU_FLSD_JZXXManager> manager)
    : manager_(ManagerOrModule(std::move(manager))), working_(manager_->NewJZXXSummery()) {}

void TJZQKEditLogic::Show(IARU_FLSD_JZXXSummery* summary) {
    current_ = summary;
    if (summary) working_->Assign(summary);
    changed_ = false;
    if (RowCount() == 0 && editable_) working_->GetJZXXItems()->Add(NewLine().get());
}

IPtr<IARU_FLSD_JZXXItem> TJZQKEditLogic::NewLine() const {
    IPtr<IARU_FLSD_JZXXItem> line = manager_->NewJZXXItem();
    line->SetKJYWRID(working_->GetKJYWRID());
    line->SetNsr(working_->GetNsr().get());
    line->SetNSRID(working_->GetNSRID());
    line->SetJZLX(working_->GetJZLXHZ());
    line->SetSDYF(working_->GetSDYF());
    line->SetJZJE(Currency());
    return line;
}

std::string TJZQKEditLogic::PersonName() const {
    IPtr<INsrItem> p = working_->GetNsr();
    return p ? p->GetXM() : "";
}
std::string TJZQKEditLogic::DocumentType() const { return TQtfbBaseLogic::IdentityTypeName(working_->GetNsr().get()); }
std::string TJZQKEditLogic::DocumentNumber() const {
    IPtr<INsrItem> p = working_->GetNsr();
    return p ? p->GetZZHM() : "";
}
std::string TJZQKEditLogic::TypeText() const { return TQtfbBaseLogic::SummaryTypeText(working_->GetJZLXHZ()); }
std::string TJZQKEditLogic::ActualText() const { return FormatMoney(working_->GetSJJZJEHZ()); }
std::string TJZQKEditLogic::AllowedText() const { return FormatMoney(working_->GetZYKCJZEHZ()); }

int TJZQKEditLogic::RowCount() const { return working_->GetJZXXItems()->GetCount(); }

IPtr<IARU_FLSD_JZXXItem> TJZQKEditLogic::Line(int row) const {
    return row >= 0 && row < RowCount() ? working_->GetJZXXItems()->GetJZXXItem(row) : nullptr;
}

std::string TJZQKEditLogic::Cell(int row, const std::string& field) const {
    IPtr<IARU_FLSD_JZXXItem> line = Line(row);
    if (!line) return "";
    if (field == "XH") return std::to_string(row + 1);
    if (field == "CZ") return !editable_ ? "--" : row == RowCount() - 1 ? kBoth : "删除";
    if (field == "JZLX") return DonationTypes()->GetNameByCode(std::to_string(line->GetJZLX())).Text();
    if (field == "XMMC") return line->GetXMMC();
    if (field == "SJZDWMC") return line->GetSJZDWMC();
    if (field == "SJZDWKJYWRBM") return line->GetSJZDWKJYWRBM();
    if (field == "JZPZH") return line->GetJZPZH();
    if (field == "JZJE") return FormatMoney(line->GetJZJE());
    return "";
}

TColor TJZQKEditLogic::CellColor(int row, const std::string& field) const {
    if (field != "CZ") return 0;
    const std::string text = Cell(row, field);
    return !text.empty() && text != "--" ? TQtfbBaseLogic::kOperationColor : 0;
}

bool TJZQKEditLogic::MixedType() const { return working_->GetJZLXHZ() == DonationTypes()->GetLZBLCode_HH(); }

bool TJZQKEditLogic::CanEdit(const std::string& field) const {
    if (!editable_) return false;
    if (field == "JZLX") return MixedType();
    return field == "XMMC" || field == "SJZDWMC" || field == "SJZDWKJYWRBM" || field == "JZPZH" || field == "JZJE";
}

std::unique_ptr<TPropertyEditLinkEx> TJZQKEditLogic::NewEditLink(int row, const std::string& field) {
    IPtr<IARU_FLSD_JZXXItem> line = Line(row);
    if (!line || !CanEdit(field)) return nullptr;
    std::unique_ptr<TPropertyEditLinkEx> link;
    if (field == "JZLX") {
        IPtr<IYXLZJZECodeDict> types = DonationTypes();
        const std::string full = std::to_string(types->GetLZBLCode_100()), limited = std::to_string(types->GetLZBLCode_30());
        link = std::make_unique<TComboBoxEditLink>(line.get(), "JZLX", "SJZDWMC", full + "\r\n" + limited,
                                                   types->GetNameByCode(full).Text() + "\r\n" +
                                                       types->GetNameByCode(limited).Text(),
                                                   true);
    } else if (field == "JZJE") {
        link = std::make_unique<TCurrencyEditLink>(line.get(), 2, "JZJE");
    } else {
        link = std::make_unique<TEditLink>(line.get(), field);
    }
    link->OnPropChanged = [this] { changed_ = true; };
    return link;
}

std::string TJZQKEditLogic::ClippedTextHint(int row, const std::string& field, int textWidth, int columnWidth) const {
    if (field != "XMMC" && field != "SJZDWMC" && field != "SJZDWKJYWRBM" && field != "JZPZH") return "";
    if (textWidth + 2 * kCellMargin + kCellSpacing <= columnWidth) return "";
    return Cell(row, field);
}

std::string TJZQKEditLogic::OperationWordAt(const std::string& text, int x, int columnLeft, int columnWidth) {
    const size_t gap = text.find("  ");
    if (gap == std::string::npos) return text;
    return x < columnLeft + columnWidth / 2 ? text.substr(0, gap) : Trim(text.substr(gap));
}

void TJZQKEditLogic::RunOperation(int row, const std::string& word) {
    if (!editable_ || !Line(row)) return;
    if (word == "增加") {
        working_->GetJZXXItems()->Add(NewLine().get());
        changed_ = true;
    } else if (word == "删除") {
        if (!GetUIService()->AskYesNo("确认删除？")) return;
        working_->GetJZXXItems()->Delete(row);
        if (RowCount() == 0) working_->GetJZXXItems()->Add(NewLine().get());
        changed_ = true;
    }
}

bool TJZQKEditLogic::Save() {
    if (!editable_) return false;
    if (manager_->VerifyJZXXSummary(working_.get()) != 0 || manager_->SaveObject(working_.get(), "") != 0) {
        ShowErrorInfoDefault(manager_->GetLastError().get());
        return false;
    }
    if (current_) current_->Assign(working_.get());
    changed_ = false;
    return true;
}

bool TJZQKEditLogic::Leave(bool& saved) {
    saved = false;
    if (!editable_ || !changed_) return true;
    switch (GetUIService()->AskThreeButtons("提示信息", "您的数据尚未保存，是否保存？", "保存;不保存;取消")) {
        case 1:
            if (!Save()) return false;
            saved = true;
            return true;
        case 2: changed_ = false; return true;
        default: return false;
    }
}

// ---- the error dialog ---------------------------------------------------------------------

TJZQKErrorInfoLogic::TJZQKErrorInfoLogic(std::string sdyf, IPtr<IARU_FLSD_JZXXManager> manager)
    : sdyf_(std::move(sdyf)), manager_(ManagerOrModule(std::move(manager))) {}

void TJZQKErrorInfoLogic::Fill() {
    rows_.clear();
    IPtr<IARU_FLSD_JZXXSummerys> useless = manager_->GetUseLessJZXXSummerys();
    for (int i = 0; useless && i < useless->GetCount(); ++i) rows_.push_back(useless->GetJZXXSummery(i));
}

IBusinessObject* TJZQKErrorInfoLogic::Row(int row) const {
    return row >= 0 && row < RowCount() ? static_cast<IBusinessObject*>(rows_[size_t(row)].get()) : nullptr;
}

std::string TJZQKErrorInfoLogic::Cell(int row, const std::string& field) const {
    if (row < 0 || row >= RowCount()) return "";
    IARU_FLSD_JZXXSummery& s = *rows_[size_t(row)];
    if (field == "CWXX") return kNoDeduction;
    std::string text;
    if (PersonCell(s.GetNsr().get(), field, text)) return text;
    if (field == "JZJE") return FormatMoney(s.GetZYKCJZEHZ());
    return TQtfbBaseLogic::PropertyText(&s, field);
}

bool TJZQKErrorInfoLogic::Clear() {
    if (manager_->DeleteUseLessData(sdyf_) == 0) return true;
    ShowErrorInfoDefault(manager_->GetLastError().get());
    return false;
}

}  // namespace kv
