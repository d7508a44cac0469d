#include "f_DYBADeclareLogic.h"

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_FQBADeclareLogic.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

void Info(const std::string& text) { GetUIService()->ShowInfo(text); }

constexpr const char* kDYBASentText = "递延纳税备案申报发送成功。";
IPtr<IProgressView> Progress() { return GetUIService()->GetProgressView(); }

std::string CategoryName(const std::string& balb) {
    IPtr<IDYBASBLBCodeDict> dict = GetCodeDictService()->GetDYBASBLBCodeDict();
    return dict ? dict->GetNameByCode(balb).Text() : balb;
}

}  // namespace

TDYBADeclareLogic::TDYBADeclareLogic() : manager_(ARU_YHBA_DYBAManager()) {
    if (!manager_) throw Exception("创建递延纳税备案管理接口失败！");
    Reload();
}

void TDYBADeclareLogic::Reload() {
    heads_ = manager_->NewDeclareItems();
    IPtr<IARU_YHBA_DYBAQueryCondition> c = manager_->NewQueryCondition();
    c->SetSDYF(GetGlobalSystemBusinessInfo()->GetSDYF());
    if (manager_->LoadObjects(heads_, c.get(), nullptr) != 0) Info(manager_->GetLastError()->GetErrorMsg());
    checked_.assign(size_t(RowCount()), false);
}

IPtr<IARU_YHBA_DYBADeclareItem> TDYBADeclareLogic::Head(int row) const {
    return row >= 0 && row < RowCount() ? heads_->GetDeclareItem(row) : nullptr;
}

const std::vector<std::string>& TDYBADeclareLogic::ColumnCaptions() {
    static const std::vector<std::string> captions = {"序号", "递延备案类别", "备案编号", "备案时间", "备案人数", "申报状态"};
    return captions;
}

std::string TDYBADeclareLogic::StateText(int row) const {
    IPtr<IARU_YHBA_DYBADeclareItem> head = Head(row);
    if (!head) return {};
    const std::string text = FQBAStateText(head->GetSBBZ(), head->GetFKBZ());
    return text.empty() ? "未申报" : text;
}

std::string TDYBADeclareLogic::CellText(int row, int column) const {
    IPtr<IARU_YHBA_DYBADeclareItem> head = Head(row);
    if (!head) return {};
    switch (column) {
        case 1: return IntToStr(row + 1);
        case 2: return CategoryName(head->GetBALB());
        case 3: return head->GetDYBABH();
        case 4: return FormatDateTime("yyyy-mm-dd hh:nn:ss", head->GetDYBASJ());
        case 5: return IntToStr(head->GetNSRS());
        case 6: return StateText(row);
        default: return {};
    }
}

std::string TDYBADeclareLogic::MonthTitle() const {
    return GetBaseFuncs()->FormatPeriod(GetGlobalSystemBusinessInfo()->GetSDYF(), "yyyy年MM月");
}

void TDYBADeclareLogic::SetChecked(int row, bool checked) {
    if (row >= 0 && row < int(checked_.size())) checked_[size_t(row)] = checked;
}

void TDYBADeclareLogic::CheckAll(bool checked) { checked_.assign(size_t(RowCount()), checked); }

std::vector<int> TDYBADeclareLogic::CheckedRows() const {
    std::vector<int> rows;
    for (size_t i = 0; i < checked_.size(); ++i)
        if (checked_[i]) rows.push_back(int(i));
    return rows;
}

bool TDYBADeclareLogic::DetailParams(int action, std::string& params, intptr_t handle) const {
    std::string id;
    int scan = 0;
    if (action != daAdd) {
        const std::vector<int> rows = CheckedRows();
        if (rows.empty()) {
            Info(action == daModify ? "请选择需要修改的数据项。" : "请选择需要查看的数据项。");
            return false;
        }
        IPtr<IARU_YHBA_DYBADeclareItem> head = Head(rows.front());
        id = head->GetWYID();
        // A filing sent to the office is only looked at.
        scan = action == daView || head->GetSBBZ() > 1 ? 2 : 1;
    }
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    params.clear();
    funcs->SetParamValue(params, "UNIQUEDECLAREID", id);
    funcs->SetParamValue(params, "DATASCAN", IntToStr(scan));
    funcs->SetParamValue(params, "Handle", std::to_string(handle));
    return true;
}

IPtr<IARU_YHBA_DYBADeclareItems> TDYBADeclareLogic::CheckedHeads(bool leaveFiled, std::string& refused) const {
    IPtr<IARU_YHBA_DYBADeclareItems> list = manager_->NewDeclareItems();
    for (int row : CheckedRows()) {
        if (leaveFiled && StateText(row) == kSuccess) {
            refused += (refused.empty() ? "" : "、") + Head(row)->GetDYBABH();
            continue;
        }
        list->AddDeclareItem(Head(row).get());
    }
    return list;
}

bool TDYBADeclareLogic::Delete() {
    std::string refused;
    IPtr<IARU_YHBA_DYBADeclareItems> list = CheckedHeads(true, refused);
    if (CheckedRows().empty()) {
        Info("请选择需要删除的数据项。");
        return false;
    }
    if (list->GetCount() == 0) {
        Info("所选备案已申报成功，不能删除。");
        return false;
    }
    if (!GetUIService()->AskYesNo("是否确认删除所选数据项？")) return false;
    if (manager_->SaveObjects(list.get(), "SAVETYPE=DELETE;", Progress().get()) != 0)
        ShowErrorInfo("删除结果", manager_->GetLastError().get(), "关闭");
    if (!refused.empty()) Info("已申报成功的备案[" + refused + "]未删除。");
    Reload();
    return true;
}

bool TDYBADeclareLogic::Send() {
    std::string refused;
    IPtr<IARU_YHBA_DYBADeclareItems> list = CheckedHeads(true, refused);
    if (CheckedRows().empty()) {
        Info("请选择需要申报的数据项。");
        return false;
    }
    if (list->GetCount() == 0) {
        Info("所选备案已申报成功，不可再次申报。");
        return false;
    }
    // Sent: the clerk is told so, as the instalment filings tell it.
    if (manager_->Declare(list.get(), Progress().get()) == 0) Info(kDYBASentText);
    else ShowErrorInfo("申报结果", manager_->GetLastError().get(), "关闭");
    Reload();
    return true;
}

bool TDYBADeclareLogic::Feedback() {
    std::string refused;
    IPtr<IARU_YHBA_DYBADeclareItems> list = CheckedHeads(false, refused);
    if (list->GetCount() == 0) {
        Info("请选择需要获取反馈的数据项。");
        return false;
    }
    manager_->FeedBack(list.get(), Progress().get());
    ShowErrorInfo("反馈结果", manager_->GetLastError().get(), "关闭");
    Reload();
    return true;
}

}  // namespace kv
