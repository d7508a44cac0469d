#include "f_JMSXEditLogic.h"

#include <algorithm>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_DeclareViewPublic.h"
#include "f_FLSDViewServices.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

constexpr const char* kBoth = "增加  删除";

std::string DayText(TDateTime d) { return FormatDateTime("yyyy-mm-dd", d); }

}  // namespace

TJMSXEditLogic::TJMSXEditLogic(int mode, IARU_FLSD_JMSummarys* list, int index, std::function<void()> saved,
                               IPtr<IARU_FLSD_JMXXManager> manager)
    : manager_(manager ? std::move(manager) : ARU_FLSD_JMXXManager()),
      mode_(mode),
      list_(list),
      index_(index),
      saved_cb_(std::move(saved)) {
    if (!manager_) throw Exception("创建减免信息管理接口失败！");
    working_ = manager_->NewJMSummary();
    TFLSDViewServices& services = FLSDViewServices();
    IPtr<IARU_DeclareInfo> record = services.DeclareRecord();
    editable_ = record && record->GetAllowedActions().Contains(daDeclare);
    const std::string month = services.IncomeMonth();
    firstDay_ = DayText(GetBaseFuncs()->MonthFirstDay(month));
    lastDay_ = DayText(GetBaseFuncs()->MonthLastDay(month));
}

void TJMSXEditLogic::Load() {
    if (!list_ || list_->GetCount() == 0) return;
    index_ = std::clamp(index_, 0, list_->GetCount() - 1);
    current_ = list_->GetSummary(index_);
    working_->Assign(current_.get());
    if (working_->GetJMItems()->GetCount() == 0 && editable_) working_->GetJMItems()->Add(NewLine().get());
    changed_ = false;
}

IPtr<IARU_FLSD_JMItem> TJMSXEditLogic::NewLine() const {
    IPtr<IARU_FLSD_JMItem> line = manager_->NewJMItem();
    line->SetKJYWRID(working_->GetKJYWRID());
    line->SetNsr(working_->GetNsr().get());
    line->SetNSRID(working_->GetNSRID());
    line->SetSDYF(working_->GetSDYF());
    line->SetJMFS(working_->GetJMFS());
    line->SetSDXM(working_->GetSDXM());
    return line;
}

std::string TJMSXEditLogic::PersonName() const {
    IPtr<INsrItem> p = working_->GetNsr();
    return p ? p->GetXM() : "";
}

std::string TJMSXEditLogic::DocumentType() const {
    IPtr<INsrItem> p = working_->GetNsr();
    return p ? GetZZLXCodeDict()->GetNameByCode(p->GetZZLX()).Text() : "";
}

std::string TJMSXEditLogic::DocumentNumber() const {
    IPtr<INsrItem> p = working_->GetNsr();
    return p ? p->GetZZHM() : "";
}

std::string TJMSXEditLogic::ItemName() const { return GetSDXMCodeDict()->GetNameByCode(working_->GetSDXM()).Text(); }

std::string TJMSXEditLogic::TotalText() const {
    return GetBaseFuncs()->FormatAmount(working_->GetJMJE().ToDouble(), 2);
}

int TJMSXEditLogic::RowCount() const { return working_->GetJMItems()->GetCount(); }

IPtr<IARU_FLSD_JMItem> TJMSXEditLogic::Line(int row) const {
    return row >= 0 && row < RowCount() ? working_->GetJMItems()->GetJMItem(row) : nullptr;
}

std::string TJMSXEditLogic::Cell(int row, const std::string& field) const {
    IPtr<IARU_FLSD_JMItem> line = Line(row);
    if (!line) return "";
    if (field == "XH") return std::to_string(row + 1);
    if (field == "CZ") return !editable_ ? "--" : row == RowCount() - 1 ? kBoth : "删除";
    IPtr<IJMXXYHCodeDict> dict = GetJMXXYHCodeDict();
    if (field == "JMSX") return dict->GetJMSXMCByDM(line->GetJMSX());
    if (field == "JMXZ") return dict->GetJMXZMCByDM(mode_, working_->GetSDXM(), line->GetJMSX(), line->GetJMXZ());
    if (field == "JMJE") return FormatMoney(line->GetJMJE());
    return "";
}

TColor TJMSXEditLogic::CellColor(int row, const std::string& field) const {
    if (field != "CZ") return 0;
    const std::string text = Cell(row, field);
    return !text.empty() && text != "--" ? kOperationColor : 0;
}

bool TJMSXEditLogic::CanEdit(const std::string& field) const {
    return editable_ && (field == "JMSX" || field == "JMXZ" || field == "JMJE");
}

std::unique_ptr<TPropertyEditLinkEx> TJMSXEditLogic::NewEditLink(int row, const std::string& field) {
    IPtr<IARU_FLSD_JMItem> line = Line(row);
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
    else
        link = std::make_unique<TCurrencyEditLink>(line.get(), 2, "JMJE");
    link->OnPropChanged = [this] { changed_ = true; };
    return link;
}

std::string TJMSXEditLogic::ClippedTextHint(int row, const std::string& field, int textWidth, int columnWidth) const {
    if (field != "JMSX" && field != "JMXZ") return "";
    if (textWidth + 2 * kCellMargin + kCellSpacing <= columnWidth) return "";
    return Cell(row, field);
}

std::string TJMSXEditLogic::OperationWordAt(const std::string& text, int x, int columnLeft, int columnWidth) {
    const size_t gap = text.find("  ");
    if (gap == std::string::npos) return text;
    return x < columnLeft + columnWidth / 2 ? text.substr(0, gap) : Trim(text.substr(gap));
}

void TJMSXEditLogic::RunOperation(int row, const std::string& word, const std::string& column1Caption) {
    if (!editable_ || !Line(row)) return;
    if (word == "增加") {
        working_->GetJMItems()->Add(NewLine().get());
        changed_ = true;
    } else if (word == "删除") {
        if (!GetUIService()->AskYesNo(Format("确认要删除第%d条%s吗？", {row + 1, column1Caption}))) return;
        working_->GetJMItems()->Delete(row);
        // The summary keeps a line to type into.
        if (RowCount() == 0) working_->GetJMItems()->Add(NewLine().get());
        changed_ = true;
    }
}

void TJMSXEditLogic::SaveClicked() {
    if (editable_ && changed_) Save();
}

bool TJMSXEditLogic::Save() {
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
    if (saved_cb_) saved_cb_();
    changed_ = false;
    GetUIService()->ShowInfo("保存成功。");
    return true;
}

bool TJMSXEditLogic::CanLeave() {
    if (!editable_ || !changed_) return true;
    switch (GetUIService()->AskThreeButtons("提示消息", "您的数据尚未保存,是否保存？", "保存;不保存;取消")) {
        case 1: return Save();
        case 2: changed_ = false; return true;
        default: return false;
    }
}

bool TJMSXEditLogic::Prev() {
    if (!CanLeave() || index_ <= 0) return false;
    --index_;
    Load();
    return true;
}

bool TJMSXEditLogic::Next() {
    if (!CanLeave() || !list_ || index_ + 1 >= list_->GetCount()) return false;
    ++index_;
    Load();
    return true;
}

}  // namespace kv
