#include "f_FJMReliefEditLogic.h"

#include <algorithm>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_FJMPublic.h"
#include "f_FJMViewServices.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

constexpr const char* kBoth = "增加  删除";

bool IsPlainProp(IBusinessObject& o, int i) {
    const TBusinessPropKind k = o.GetPropKind(i);
    return k != TBusinessPropKind::Object && k != TBusinessPropKind::Interface && k != TBusinessPropKind::Method;
}

std::string Lower(std::string s) {
    for (char& c : s) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return s;
}

// Any plain property's text differing, case aside.
bool PropsDiffer(IBusinessObject& a, IBusinessObject& b) {
    if (a.GetPropCount() != b.GetPropCount()) return true;
    for (int i = 0; i < a.GetPropCount(); ++i)
        if (IsPlainProp(a, i) && Lower(a.GetPropAsText(i)) != Lower(b.GetPropAsText(i))) return true;
    return false;
}

std::string DayText(TDateTime d) { return FormatDateTime("yyyy-mm-dd", d); }

}  // namespace

TFJMReliefEditLogic::TFJMReliefEditLogic(int mode, IARU_FJM_JMSummarys* list, int index,
                                         std::function<void()> onSaved)
    : manager_(GetJMXXManager()), mode_(mode), list_(list), index_(index), onSaved_(std::move(onSaved)) {
    if (!manager_) throw Exception("取不到减免信息管理。");
    working_ = manager_->NewJMSummary();
    TFJMViewServices& services = FJMViewServices();
    editable_ = !services.IsDeclared();
    const std::string month = services.IncomeMonth();
    firstDay_ = DayText(GetBaseFuncs()->MonthFirstDay(month));
    lastDay_ = DayText(GetBaseFuncs()->MonthLastDay(month));
}

std::string TFJMReliefEditLogic::LayoutName() const {
    return mode_ == 1 ? "FLSD_QTFB_JMSXFB_MSSREdit" : "FLSD_QTFB_JMSXFB_JMSXEdit";
}

bool TFJMReliefEditLogic::PrevEnabled() const { return index_ > 0 && list_ && list_->GetCount() > 1; }

bool TFJMReliefEditLogic::NextEnabled() const {
    return list_ && list_->GetCount() > 1 && list_->GetCount() != index_ + 1;
}

void TFJMReliefEditLogic::Load() {
    if (!list_ || list_->GetCount() == 0) return;
    index_ = std::clamp(index_, 0, list_->GetCount() - 1);
    current_ = list_->GetSummary(index_);
    working_->Assign(current_.get());
    if (working_->GetJMItems()->GetCount() == 0 && editable_) working_->GetJMItems()->Add(NewLine().get());
    dirty_ = false;
}

IPtr<IARU_FJM_JMItem> TFJMReliefEditLogic::NewLine() const {
    IPtr<IARU_FJM_JMItem> line = manager_->NewJMItem();
    line->SetKJYWRID(working_->GetKJYWRID());
    line->SetNsr(working_->GetNsr().get());
    line->SetNSRID(working_->GetNSRID());
    line->SetSDYF(working_->GetSDYF());
    line->SetJMFS(working_->GetJMFS());
    line->SetSDXM(working_->GetSDXM());
    return line;
}

std::string TFJMReliefEditLogic::PersonName() const {
    IPtr<INsrItem> p = working_->GetNsr();
    return p ? p->GetXM() : "";
}

std::string TFJMReliefEditLogic::DocumentType() const {
    IPtr<INsrItem> p = working_->GetNsr();
    return p ? GetZZLXCodeDict()->GetNameByCode(p->GetZZLX()).Text() : "";
}

std::string TFJMReliefEditLogic::DocumentNumber() const {
    IPtr<INsrItem> p = working_->GetNsr();
    return p ? p->GetZZHM() : "";
}

std::string TFJMReliefEditLogic::ItemName() const { return GetSDXMCodeDict()->GetNameByCode(working_->GetSDXM()).Text(); }

std::string TFJMReliefEditLogic::TotalText() const {
    return GetBaseFuncs()->FormatAmount(working_->GetJMJE().ToDouble(), 2);
}

int TFJMReliefEditLogic::RowCount() const { return working_->GetJMItems()->GetCount(); }

IPtr<IARU_FJM_JMItem> TFJMReliefEditLogic::Line(int row) const {
    return row >= 0 && row < RowCount() ? working_->GetJMItems()->GetJMItem(row) : nullptr;
}

std::string TFJMReliefEditLogic::Cell(int row, const std::string& field) const {
    IPtr<IARU_FJM_JMItem> line = Line(row);
    if (!line) return "";
    if (field == "XH") return std::to_string(row + 1);
    if (field == "CZ") return !editable_ ? "--" : row == RowCount() - 1 ? kBoth : "删除";
    IPtr<IJMXXYHCodeDict> dict = GetJMXXYHCodeDict();
    if (field == "JMSX") return dict->GetJMSXMCByDM(line->GetJMSX());
    if (field == "JMXZ") return dict->GetJMXZMCByDM(mode_, working_->GetSDXM(), line->GetJMSX(), line->GetJMXZ());
    if (field == "JMJE") return FormatMoney(line->GetJMJE());
    return "";
}

TColor TFJMReliefEditLogic::CellColor(int row, const std::string& field) const {
    const std::string text = Cell(row, field);
    return field == "CZ" && !text.empty() && text != "--" ? kOperationColor : 0;
}

bool TFJMReliefEditLogic::CanEdit(const std::string& field) const {
    return editable_ && field != "XH" && field != "CZ";
}

std::unique_ptr<TPropertyEditLinkEx> TFJMReliefEditLogic::NewEditLink(int row, const std::string& field) {
    IPtr<IARU_FJM_JMItem> line = Line(row);
    if (!line || !CanEdit(field)) return nullptr;
    IPtr<IJMXXYHCodeDict> dict = GetJMXXYHCodeDict();
    const std::string sdxm = working_->GetSDXM();
    std::unique_ptr<TPropertyEditLinkEx> link;
    if (field == "JMSX")
        link = std::make_unique<TComboBoxEditLink>(line.get(), "JMSX", "JMXZ",
                                                   dict->GetJMSXDMListInPeriod(mode_, sdxm, firstDay_, lastDay_),
                                                   dict->GetJMSXMCListInPeriod(mode_, sdxm, firstDay_, lastDay_), true);
    else if (field == "JMXZ")
        link = std::make_unique<TComboBoxEditLink>(
            line.get(), "JMXZ", "", dict->GetJMXZDMListInPeriod(mode_, sdxm, line->GetJMSX(), firstDay_, lastDay_),
            dict->GetJMXZMCListInPeriod(mode_, sdxm, line->GetJMSX(), firstDay_, lastDay_), true);
    else if (field == "JMJE")
        link = std::make_unique<TCurrencyEditLink>(line.get(), 2, "JMJE");
    if (link) link->OnPropChanged = [this] { dirty_ = true; };
    return link;
}

std::string TFJMReliefEditLogic::ClippedTextHint(int row, const std::string& field, int textWidth,
                                                 int columnWidth) const {
    // Only the names of the line's matter and nature are texts of the record.
    if (field != "JMSX" && field != "JMXZ") return "";
    if (textWidth + 2 * kCellMargin + kCellSpacing <= columnWidth) return "";
    return Cell(row, field);
}

std::string TFJMReliefEditLogic::OperationWordAt(const std::string& text, int x, int columnLeft, int columnWidth) {
    const size_t gap = text.find("  ");
    if (gap == std::string::npos) return text;
    return x < columnLeft + columnWidth / 2 ? text.substr(0, gap) : Trim(text.substr(gap));
}

void TFJMReliefEditLogic::AddLine() {
    working_->GetJMItems()->Add(NewLine().get());
    dirty_ = true;
}

void TFJMReliefEditLogic::RunOperation(int row, const std::string& word, const std::string& column1Caption) {
    if (!editable_ || !Line(row)) return;
    if (word == "增加") {
        AddLine();
    } else if (word == "删除") {
        if (!GetUIService()->AskYesNo(Format("确认要删除第%d条%s吗？", {row + 1, column1Caption}))) return;
        working_->GetJMItems()->Delete(row);
        dirty_ = true;
    }
}

void TFJMReliefEditLogic::SaveClicked() {
    if (!editable_) return;
    if (dirty_ || working_->GetJMJE() != working_->GetMXJMJE()) Save();
    else GetUIService()->ShowInfo("保存成功");
}

bool TFJMReliefEditLogic::Save() {
    if (manager_->VerifyJMSummary(working_.get()) == -1) {
        ShowErrorInfo("校验失败", manager_->GetLastError().get(), "关闭");
        return false;
    }
    if (manager_->SaveObject(working_.get(), "") == -1) {
        ShowErrorInfo("保存失败", manager_->GetLastError().get(), "关闭");
        return false;
    }
    saved_ = true;
    if (current_) current_->Assign(working_.get());
    if (onSaved_) onSaved_();
    dirty_ = false;
    GetUIService()->ShowInfo("保存成功。");
    return true;
}

bool TFJMReliefEditLogic::Differ(IARU_FJM_JMSummary* a, IARU_FJM_JMSummary* b) {
    if (a == b) return false;
    if (!a || !b) return true;
    if (PropsDiffer(*a, *b)) return true;
    if (a->GetNsr().get() != b->GetNsr().get()) return true;
    IPtr<IARU_FJM_JMItems> la = a->GetJMItems(), lb = b->GetJMItems();
    if (la.get() == lb.get()) return false;
    if (!la || !lb || la->GetCount() != lb->GetCount()) return true;
    for (int i = 0; i < la->GetCount(); ++i)
        if (PropsDiffer(*la->GetJMItem(i), *lb->GetJMItem(i))) return true;
    return false;
}

bool TFJMReliefEditLogic::CanLeave() {
    if (!editable_ || !current_) return true;
    // The empty line a summary without lines opens with is no change.
    const bool onlyTheNewLine = !dirty_ && current_->GetJMItems()->GetCount() == 0 && RowCount() == 1;
    if (onlyTheNewLine || !Differ(working_.get(), current_.get())) return true;
    switch (GetUIService()->AskThreeButtons("提示消息", "您的数据尚未保存,是否保存？", "保存;不保存;取消")) {
        case 1: return Save();
        case 2: dirty_ = false; return true;
        default: return false;
    }
}

bool TFJMReliefEditLogic::Prev() {
    if (!CanLeave() || index_ <= 0) return false;
    --index_;
    Load();
    return true;
}

bool TFJMReliefEditLogic::Next() {
    if (!CanLeave() || !list_ || index_ + 1 >= list_->GetCount()) return false;
    ++index_;
    Load();
    return true;
}

}  // namespace kv
