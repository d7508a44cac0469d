#include "f_FQBADeclareLogic.h"

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_SysConfigIntf.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

constexpr const char* kCRLF = "\r\n";
const std::string kRule(51, '=');

struct TStateText {
    int32_t SBBZ, FKBZ;
    const char* Text;
};
constexpr TStateText kStates[] = {
    {0, 0, "未申报"}, {0, 4, "申报失败"}, {2, 3, "申报成功"}, {2, 5, "申报处理中"}};

std::string FiledAt(IARU_YHBA_FQBADeclareInfo& head) {
    return FormatDateTime("yyyy-mm-dd hh:nn:ss", head.GetFQBASJ());
}

IPtr<IProgressView> Progress() { return GetUIService()->GetProgressView(); }

void Info(const std::string& text) { GetUIService()->ShowInfo(text); }

}  // namespace

std::string FQBAStateText(int32_t sbbz, int32_t fkbz) {
    for (const TStateText& s : kStates)
        if (s.SBBZ == sbbz && s.FKBZ == fkbz) return s.Text;
    return {};
}

TFQBAHit FQBAHitOf(int rowCount, int x, int y, int checkLeft, int checkRight, int rowsTop, int rowsBottom) {
    if (rowCount <= 0) return TFQBAHit::NoRows;
    if (y > rowsBottom) return TFQBAHit::BelowRows;
    if (x >= checkLeft && x <= checkRight && y >= rowsTop) return TFQBAHit::CheckColumn;
    return TFQBAHit::Row;
}

TFQBADeclareHost TFQBADeclareHost::Default() {
    TFQBADeclareHost h;
    h.HasUnverifiedPersons = [] { return GetTaxNsrManager()->HasIdentityUnVerifiedData(); };
    h.IdentityTypeName = [](const std::string& zzlx) { return GetZZLXCodeDict()->GetNameByCode(zzlx).Text(); };
    h.IncomeMonth = [] { return GetGlobalSystemBusinessInfo()->GetSDYF(); };
    return h;
}

TFQBADeclareLogic::TFQBADeclareLogic(IPtr<IARU_YHBA_FQBADeclareInfoMgr> heads, IPtr<IARU_YHBA_FQBAManager> rows,
                                     TFQBADeclareHost host)
    : service_(std::move(heads)), rows_(std::move(rows)), host_(std::move(host)) {
    Reload();
}

// The load's result is not inspected: the list shows what came back.
void TFQBADeclareLogic::Reload() {
    sdyf_ = host_.IncomeMonth();
    heads_ = nullptr;
    if (service_) {
        service_->LoadObjects(heads_, sdyf_, Progress().get());
        if (!heads_) service_->NewDeclareInfos(heads_);
    }
    checked_.assign(heads_ ? size_t(heads_->GetCount()) : 0, false);
    boxToggled_ = false;
}

IPtr<IARU_YHBA_FQBADeclareInfo> TFQBADeclareLogic::Head(int row) const {
    return row >= 0 && row < RowCount() ? heads_->GetDeclareInfo(row) : nullptr;
}

std::string TFQBADeclareLogic::CellText(int row, int column) const {
    IPtr<IARU_YHBA_FQBADeclareInfo> head = Head(row);
    if (!head) return {};
    switch (column) {
        case 1: return IntToStr(row + 1);
        case 2: return head->GetFQBALBName();
        case 3: return head->GetFQBABH();
        case 4: return FiledAt(*head);
        case 5: return IntToStr(head->GetNSRS());
        case 6: return FQBAStateText(head->GetSBBZ(), head->GetFKBZ());
        default: return {};
    }
}

std::string TFQBADeclareLogic::MonthTitle() const { return GetBaseFuncs()->FormatPeriod(sdyf_, "yyyy年MM月"); }

std::string TFQBADeclareLogic::RecCount() const { return "共" + IntToStr(RowCount()) + "条记录"; }

bool TFQBADeclareLogic::ModifyEnabled() const {
    IPtr<IARU_YHBA_FQBADeclareInfo> first = Head(FirstChecked());
    return first ? first->GetSBBZ() == 0 : RowCount() > 0;
}

// ---- check states ----------------------------------------------------------------------

void TFQBADeclareLogic::BoxToggled(int row, bool checked) {
    if (row < 0 || row >= RowCount()) return;
    checked_[size_t(row)] = checked;
    boxToggled_ = true;
}

bool TFQBADeclareLogic::MouseUp(TFQBAHit hit, int row) {
    const auto only = [this](int r) {
        UncheckAll();
        if (r >= 0 && r < RowCount()) checked_[size_t(r)] = true;
    };
    switch (hit) {
        case TFQBAHit::NoRows: return false;
        case TFQBAHit::BelowRows: UncheckAll(); return false;
        case TFQBAHit::Row: only(row); return RowCount() == 1;
        case TFQBAHit::CheckColumn:
            if (!boxToggled_) {
                only(row);
                return RowCount() == 1;
            }
            return CheckedRows().size() == checked_.size();
    }
    return false;
}

void TFQBADeclareLogic::CheckAll(bool checked) { checked_.assign(checked_.size(), checked); }

void TFQBADeclareLogic::UncheckAll() { CheckAll(false); }

std::vector<int> TFQBADeclareLogic::CheckedRows() const {
    std::vector<int> rows;
    for (size_t i = 0; i < checked_.size(); ++i)
        if (checked_[i]) rows.push_back(int(i));
    return rows;
}

int TFQBADeclareLogic::FirstChecked() const {
    for (size_t i = 0; i < checked_.size(); ++i)
        if (checked_[i]) return int(i);
    return -1;
}

// ---- the detail view -------------------------------------------------------------------

std::string TFQBADeclareLogic::ParamsFor(TFQBAAction action, int row, intptr_t handle) const {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    std::string params;
    funcs->SetParamValue(params, "Handle", IntToStr(int64_t(handle)));
    funcs->SetParamValue(params, "OWNEREDITTYPE", IntToStr(int(action)));
    IPtr<IARU_YHBA_FQBADeclareInfo> head = action == faAdd ? nullptr : Head(row);
    funcs->SetParamValue(params, "UNIQUEDECLAREID", head ? head->GetWYSBH() : std::string());
    const bool scan = action == faView || (head && head->GetSBBZ() != 0);
    funcs->SetParamValue(params, "DATASCAN", scan ? "1" : "0");
    return params;
}

bool TFQBADeclareLogic::DetailParams(TFQBAAction action, std::string& params, intptr_t handle) const {
    if ((action == faModify || action == faView) && FirstChecked() < 0) {
        Info(action == faModify ? "请选择需要修改的数据项。" : "请选择需要查看的数据项。");
        return false;
    }
    params = ParamsFor(action, FirstChecked(), handle);
    return true;
}

std::string TFQBADeclareLogic::OpenParams(intptr_t handle) const { return ParamsFor(faOpen, FirstChecked(), handle); }

// ---- commands --------------------------------------------------------------------------

bool TFQBADeclareLogic::Delete() {
    const std::vector<int> rows = CheckedRows();
    if (rows.empty()) {
        Info("请选择需要删除的数据。");
        return false;
    }
    IPtr<IARU_YHBA_FQBADeclareInfos> list;
    service_->NewDeclareInfos(list);
    std::string notice;
    for (int r : rows) {
        IPtr<IARU_YHBA_FQBADeclareInfo> head = Head(r);
        if (head->GetSBBZ() != 0) notice += "备案时间：" + FiledAt(*head) + " 为已申报数据，不可删除。" + kCRLF;
        else list->AddDeclareInfo(head.get());
    }
    const int n = int(rows.size());
    if (!GetUIService()->AskYesNo(Format("确认要删除这%d条信息？", {n}))) return false;
    if (n == 1 && list->GetCount() == 0) {
        Info("已申报数据不可删除。");
        return false;
    }
    if (service_->SaveObjects(list.get(), "SAVETYPE=DELETE;", Progress().get()) != 0) {
        const std::string msg = service_->GetLastError()->GetErrorMsg();
        Info(msg);
        LogError("Tfrm_FQBAMain.DeleteData：" + msg);
        return false;
    }
    if (n == 1) {
        Info("数据删除成功。");
    } else {
        const std::string report = notice + kRule + kCRLF + "共处理[" + IntToStr(n) + "]条数据，可删除数据共[" +
                                   IntToStr(list->GetCount()) + "]条" + kCRLF + kRule + kCRLF;
        GetUIService()->ShowResultDialog(report, "关闭", "删除结果");
    }
    Reload();
    return true;
}

bool TFQBADeclareLogic::CanSend(IARU_YHBA_FQBADeclareInfo& head, std::string& msg) {
    msg.clear();
    IPtr<IARU_YHBA_FQBAItems> rows;
    IPtr<IARU_YHBA_FQBAQueryCondition> condition;
    rows_->NewItems(rows);
    rows_->NewQueryCondition(condition);
    condition->SetWYSBH(head.GetWYSBH());
    condition->SetSDYF(head.GetSDYF());
    condition->SetBALB(head.GetFQBALB());
    rows_->LoadObjects(rows, condition.get(), Progress().get());
    for (int i = 0; rows && i < rows->GetCount(); ++i) {
        IPtr<INsrItem> nsr = rows->GetFQBAItem(i)->GetNSR();
        if (!nsr || nsr->GetNSRZT() == 0) continue;
        if (!msg.empty()) msg += "\n\r";
        msg += Format("姓名[%s]证件类型[%s]证件号码[%s]，人员状态为[非正常]，请修改。",
                      {nsr->GetXM(), host_.IdentityTypeName(nsr->GetZZLX()), nsr->GetZZHM()});
    }
    if (!msg.empty()) return false;
    if (head.GetSBBZ() != 0) {
        msg = "备案时间：" + FiledAt(head) + " 为已申报数据，不可再次申报。";
        return false;
    }
    return true;
}

bool TFQBADeclareLogic::Send() {
    if (host_.HasUnverifiedPersons() &&
        !GetUIService()->AskYesNo("【人员信息采集】中，存在身份信息验证不通过且为正常状态的人员，请核实是否采集正确。"
                                  "填写无误的，点击【确定】继续报送；存在错误的，请及时修正或做非正常处理。"))
        return false;
    const std::vector<int> rows = CheckedRows();
    if (rows.empty()) {
        Info("请选择申报的数据。");
        return false;
    }
    IPtr<IARU_YHBA_FQBADeclareInfos> list;
    service_->NewDeclareInfos(list);
    for (int r : rows) {
        IPtr<IARU_YHBA_FQBADeclareInfo> head = Head(r);
        std::string msg;
        if (!CanSend(*head, msg)) {
            Info(msg);
            UncheckAll();
            return false;
        }
        list->AddDeclareInfo(head.get());
    }
    if (service_->Declare(list.get(), Progress().get()) == -1)
        LogError("Tfrm_FQBAMain.btnFSSBClick: " + service_->GetLastError()->GetErrorMsg());
    ShowErrorInfo("发送申报", service_->GetLastError().get(), "关闭");
    Reload();
    return true;
}

bool TFQBADeclareLogic::Feedback() {
    const std::vector<int> rows = CheckedRows();
    if (rows.empty()) {
        Info("请选择申报的数据。");
        return false;
    }
    IPtr<IARU_YHBA_FQBADeclareInfos> list;
    service_->NewDeclareInfos(list);
    for (int r : rows) {
        IPtr<IARU_YHBA_FQBADeclareInfo> head = Head(r);
        if (head->GetSBBZ() == 0 && head->GetFKBZ() == 0) {
            Info("报表状态为[未申报]的报表不允许获取反馈");
            UncheckAll();
            return false;
        }
        list->AddDeclareInfo(head.get());
    }
    if (service_->Feedback(list.get(), Progress().get()) == -1)
        LogError("Tfrm_FQBAMain.btnHQFKClick: " + service_->GetLastError()->GetErrorMsg());
    ShowErrorInfo("反馈结果", service_->GetLastError().get(), "关闭");
    Reload();
    return true;
}

}  // namespace kv
