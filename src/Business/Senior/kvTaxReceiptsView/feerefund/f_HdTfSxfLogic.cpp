#include "f_HdTfSxfLogic.h"

#include <cmath>
#include <cstring>
#include <ctime>

#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"
#include "f_DKDJPublics.h"
#include "f_PayTaxViewPublic.h"
#include "f_PayTaxViewServices.h"
#include "f_VarConstIntf.h"

namespace kv {

using nlohmann::json;

namespace {

constexpr const char* kNone = "— —";
constexpr const char* kClosedNotice =
    "根据相关政策规定，于3月31日起不再受理上年度手续费退税申请，如有疑问，请联系主管税务机关。";
constexpr const char* kUntickRefusal =
    "不可取消勾选未确认的单户核对清册，如您确实需要取消该笔数据，请前往办税服务厅办理。";
constexpr const char* kNoStatement = "没有结报单信息，请先获取并确认结报单。";

// The fields of the columns, the tick column and the row number excepted.
constexpr const char* kCheckFields[] = {"", "XH", "zsxmmc", "zspmmc", "dzsphm", "sjtje",
                                        "rtkrq", "skssswjgmc", "zgswskfjmc", "tf"};
constexpr const char* kStatementFields[] = {"XH",     "pzzlmc", "pzzgmc", "pzhm",   "qcjcsl",   "bqlqsl",  "bqtysl",
                                            "zsxmmc", "zspmmc", "se",     "bqzfsl", "bqsssl",   "bqtysjsl", "qmjcssl"};

struct TStateRow {
    std::vector<const char*> Codes;
    const char* Label;
    const char* Tip;
};
const TStateRow kStates[] = {
    {{"01"}, "已退付", "已发起退付，请关注退税到账情况，若款项一直未到账，请联系主管税务机关。"},
    {{"02"}, "退付失败", "账户信息有误，请维护正确的银行账户信息，如有问题，请前往办税服务厅办理或联系主管税务机关处理。"},
    {{"03"}, "审核未通过", "审核未通过，请联系主管税务机关或前往办税服务厅处理。"},
    {{"04", "05"}, "审核中", "审核中，请耐心等待。"},
    {{"06"}, "未申请", "未查询到您的退付申请。"},
    {{"07", "08"}, "审核通过，待退付", "审核通过，手续费退付等待中。"},
    {{"00"}, "状态不明", "未查询到对应的申请状态。"},
};

void Info(const std::string& text) { GetUIService()->ShowInfo(text); }
IPtr<IProgressView> Progress() { return PayTaxViewServices().Progress(); }

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    for (std::string line : SplitString(text, '\n')) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

bool Amount(const json& v, Currency& out) {
    if (v.is_number()) {
        out = Currency::FromDouble(v.get<double>());
        return true;
    }
    return v.is_string() && Currency::TryParse(v.get<std::string>(), out);
}

Currency RowAmount(const json& row) {
    Currency c;
    const auto it = row.find("sjtje");
    return it != row.end() && Amount(*it, c) ? c : Currency();
}

std::string DateText(const json& v) {
    if (v.is_string()) return v.get<std::string>().substr(0, 10);
    if (!v.is_number()) return {};
    std::time_t seconds = std::time_t(std::floor(v.get<double>() / 1000));
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return {};
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

IPtr<IHdTfSxfManager> Manager() {
    IPtr<IHdTfSxfManager> m = PayTaxViewServices().FeeRefundManager();
    if (!m) throw Exception("退付手续费模块不可用。");
    return m;
}

}  // namespace

TFeeRefundState FeeRefundState(const std::string& code, bool& known) {
    known = true;
    if (code.empty() || code == "null") return {kNone, "", false};
    for (const TStateRow& s : kStates)
        for (const char* c : s.Codes)
            if (code == c) return {s.Label, s.Tip, true};
    known = false;
    return {};
}

std::string FeeRefundCell(const json& row, const char* field) {
    const auto it = row.is_object() ? row.find(field) : row.end();
    if (it == row.end() || it->is_null()) return {};
    const std::string name = field;
    if (name == "rtkrq") return DateText(*it);
    if (name == "tf") {
        if (it->is_boolean()) return it->get<bool>() ? "是" : "否";
        return SameText(it->is_string() ? it->get<std::string>() : "", "true") ? "是" : "否";
    }
    if (name == "sjtje" || name == "se") {
        Currency c;
        return Amount(*it, c) ? AmountText(c) : std::string();
    }
    if (it->is_number()) return Format("%.0f", {it->get<double>()});
    const std::string text = it->is_string() ? it->get<std::string>() : it->dump();
    return text == "null" ? std::string() : text;
}

// ---- the check list and the statement -----------------------------------------------------

THdTfSxfLogic::THdTfSxfLogic() : manager_(PayTaxViewServices().FeeRefundManager()) {}

bool THdTfSxfLogic::Applied() const { return manager_ && manager_->IsConfirmed(); }

void THdTfSxfLogic::Init() {
    TLogScope trace("TFrm_HdTfSxf.tmrInitTimer");
    periodClosed_ = false;
    TPayTaxViewServices& services = PayTaxViewServices();
    const std::string today = FormatDateTime("yyyy-mm-dd", services.Now());
    const std::string year = today.substr(0, 4);
    const std::string previous = std::to_string(std::stoi(year) - 1);
    if (year + "-01-01" <= today && today <= year + "-03-30") {
        const std::string section = "TFSXFTips_" + year, key = std::to_string(services.AgentID());
        if (!reminded_ && services.UserValue(section, key, "") != "1") {
            bool checked = false;
            GetUIService()->ShowWithCheck("尊敬的扣缴义务人： \n\r       根据个人所得税法及其实施条例等相关规定，" + previous +
                                              "年度个人所得税代扣代缴手续费退库申请的截止时间为" + year +
                                              "年3月30日，如您符合个人所得税代扣代缴手续费的申请条件，请您尽快申请，并如实准确填报。",
                                          "我已知晓，无需再次提醒", checked);
            if (checked) services.SetUserValue(section, key, "1");
        }
        reminded_ = true;
    } else {
        periodClosed_ = true;
        Info(kClosedNotice);
    }
    DownLoad(false);
}

void THdTfSxfLogic::DownLoad(bool byUser) {
    TLogScope trace("TFrm_HdTfSxf.btnDownLoadClick");
    tickedTotal_ = Currency();
    IPtr<IHdTfSxfManager> m = Manager();
    const int result = m->DownLoad(0, Progress().get());
    ShowErrorInfo("查询退付手续费信息", m->GetLastError().get(), "保存;取消");
    downloaded_ = result == 0;
    if (result != 0) {
        numbers_ = {kNone};
        state_ = {kNone, "", false};
        return;
    }
    numbers_ = Lines(m->GetStatementNumbers());
    if (numbers_.empty()) numbers_ = {kNone};
    TakeCheckList();
    if (byUser || tab_ == tabNone) ShowCheckList();
}

void THdTfSxfLogic::SelectNumber(const std::string& number) {
    IPtr<IHdTfSxfManager> m = Manager();
    m->SetChosenBH(number);
    const std::string current = m->GetCurrentBH();
    TakeCheckList();
    if (current != kNone && !current.empty()) ShowCheckList();
}

void THdTfSxfLogic::TakeCheckList() {
    checkList_ = manager_ ? manager_->GetDetails() : json::array();
    if (!checkList_.is_array()) checkList_ = json::array();
    ticked_.assign(checkList_.size(), false);
    tickedTotal_ = Currency();
    // Before applying every row starts ticked; an application shows none.
    if (!Applied()) TickAll();
    RefreshState();
}

void THdTfSxfLogic::TickAll() {
    tickedTotal_ = Currency();
    for (size_t i = 0; i < checkList_.size(); ++i) {
        ticked_[i] = true;
        tickedTotal_ += RowAmount(checkList_[i]);
    }
}

void THdTfSxfLogic::RefreshState() {
    bool known = false;
    const TFeeRefundState s = FeeRefundState(manager_ ? manager_->GetSQZTDM() : "", known);
    if (known) state_ = s;
}

bool THdTfSxfLogic::SetTicked(int row, bool on) {
    if (row < 0 || row >= CheckCount() || Applied()) return false;
    if (on) {
        if (!ticked_[size_t(row)]) tickedTotal_ += RowAmount(checkList_[size_t(row)]);
        ticked_[size_t(row)] = true;
        return true;
    }
    Info(kUntickRefusal);
    TickAll();
    return false;
}

bool THdTfSxfLogic::SetAllTicked(bool on) {
    if (Applied()) return false;
    if (!on) Info(kUntickRefusal);
    TickAll();
    return on;
}

std::string THdTfSxfLogic::CheckText(int row, int column) const {
    if (row < 0 || row >= CheckCount() || column < 1 || column > 9) return {};
    if (column == 1) return std::to_string(row + 1);
    return FeeRefundCell(checkList_[size_t(row)], kCheckFields[column]);
}

std::string THdTfSxfLogic::StatementText(int row, int column) const {
    if (row < 0 || row >= StatementCount() || column < 0 || column > 13) return {};
    if (column == 0) return std::to_string(row + 1);
    return FeeRefundCell(statement_[size_t(row)], kStatementFields[column]);
}

void THdTfSxfLogic::ShowCheckList() {
    tab_ = tabCheckList;
    RefreshState();
}

bool THdTfSxfLogic::BuildStatement(const json& rows) {
    IPtr<IHdTfSxfManager> m = Manager();
    m->SetSelectedRows(rows);
    const int result = m->GetJBDResult(Progress().get());
    ShowErrorInfo("信息", m->GetLastError().get(), "关闭");
    if (result != 0) return false;
    statement_ = m->GetJBDData();
    if (!statement_.is_array()) statement_ = json::array();
    tab_ = tabStatement;
    RefreshState();
    return true;
}

bool THdTfSxfLogic::ShowStatement() {
    TLogScope trace("TFrm_HdTfSxf.btnJBDClick");
    if (Applied()) return BuildStatement(checkList_);
    json rows = json::array();
    Currency sum;
    for (size_t i = 0; i < checkList_.size(); ++i)
        if (ticked_[i]) {
            rows.push_back(checkList_[i]);
            sum += RowAmount(checkList_[i]);
        }
    if (!checkList_.empty() && rows.empty()) {
        Info("您必须先勾选需要退付的数据，已经退付过的数据请不要勾选。");
        return false;
    }
    if (!checkList_.empty() && sum <= Currency()) {
        Info("您勾选的数据，实缴退金额合计小于等于0，无需申请手续费退税。");
        return false;
    }
    return BuildStatement(rows);
}

TFeeRefundTotals THdTfSxfLogic::Totals() const {
    TFeeRefundTotals t;
    const std::string number = manager_ ? manager_->GetCurrentBH() : std::string();
    if (!checkList_.empty() && manager_) {
        t.Period = "结报期限  " + FormatDateTime("yyyy-mm-dd", manager_->GetJBRQQ()) + "  至  " +
                   FormatDateTime("yyyy-mm-dd", manager_->GetJBRQZ());
        t.Number = "编号    " + number;
    } else {
        t.Period = "结报期限  ";
        t.Number = std::string("编号    ") + kNone;
    }
    t.Tax = "税款金额  " + AmountText(manager_ ? manager_->GetSelectedAmount() : Currency()) + "元";
    t.Tickets = Format("票证数量单位  %.0f 份（枚）", {manager_ ? manager_->GetVoucherCount() : 0.0});
    const Currency total = Applied() ? manager_->GetRefundTotal() : tickedTotal_;
    t.Total = "实缴（退）金额合计    " + AmountText(total) + "元";
    return t;
}

TFeeRefundButtons THdTfSxfLogic::Buttons() const {
    TFeeRefundButtons b;
    const bool applied = Applied();
    if (tab_ == tabNone) return b;  // "下一步" shown and disabled until the first step shows
    b.NextVisible = tab_ == tabCheckList && !applied;
    b.NextEnabled = !applied;
    b.CancelVisible = applied;
    b.CancelEnabled = !checkList_.empty();
    b.PrevVisible = tab_ == tabStatement && !applied;
    b.ConfirmVisible = b.PrevVisible;
    b.ConfirmEnabled = !statement_.empty();
    if (periodClosed_) b.ConfirmEnabled = b.CancelEnabled = false;
    return b;
}

// ---- applying, withdrawing, exporting -----------------------------------------------------

void THdTfSxfLogic::Apply() {
    TLogScope trace("TFrm_HdTfSxf.btnConfirmClick");
    if (periodClosed_) return;
    IPtr<IHdTfSxfManager> m = Manager();
    const std::string banks = Trim(m->GetBankCodes());
    if (banks.empty() || banks == "null") return Info("无满足条件的退库银行账号，请先到税务机关报送银行账号。");
    if (!ConfirmApplication || !ConfirmApplication()) return;
    m->Confirm(0, Progress().get());
    ShowErrorInfo("确认退付手续费信息", m->GetLastError().get(), "保存;取消");
    tab_ = tabNone;
    Init();
}

void THdTfSxfLogic::Withdraw() {
    TLogScope trace("TFrm_HdTfSxf.btnCancelClick");
    try {
        if (periodClosed_) return;
        if (numbers_.size() >= 2) return Info("您已在办税服务厅办理过补结报业务，需前往办税服务厅进行撤销。");
        if (!GetUIService()->AskYesNo("是否确认要撤销申请？")) return;
        IPtr<IHdTfSxfManager> m = Manager();
        const int result = m->Cancel(0, Progress().get());
        ShowErrorInfo("撤销退付手续费信息", m->GetLastError().get(), "保存;取消");
        if (result != 0) return;
        tab_ = tabNone;
        Init();
    } catch (const std::exception& e) {
        LogMethodError("TFrm_HdTfSxf.btnCancelClick", e);
    }
}

void THdTfSxfLogic::Export() {
    TLogScope trace("TFrm_HdTfSxf.btnExportClick");
    if (checkList_.empty()) return Info(kNoStatement);
    const bool applied = Applied();
    if (!applied && tab_ != tabStatement) return Info("请先进入结报单确认环节。");
    if (applied && !BuildStatement(checkList_)) return;
    if (statement_.empty()) return Info(kNoStatement);
    int kind = 0;
    if (!ChooseExport || !ChooseExport(applied, kind)) return;
    const bool form = kind == 1;
    std::string file;
    if (!ChooseExportFile(form ? "导出代扣代缴手续费申请表" : "导出结报单和单户核对清册",
                          form ? "代扣代缴手续费申请表.xlsx" : "结报单和单户核对清册.xlsx", file))
        return;
    IPtr<IHdTfSxfManager> m = Manager();
    IPtr<IExportInfo> info = CreateExportInfo();
    info->SetExportKind(kind);
    info->SetFileName(file);
    m->ExportExcel(info.get(), Progress().get());
    ShowErrorInfo("导出结果", m->GetLastError().get(), "关闭");
}

std::string ExportChoiceRefusal(bool applied, int kind) {
    return applied && kind == 1 ? "您的退付手续费核对已发起申请退库，不支持导出代扣代缴手续费申请表！" : "";
}

// ---- the application ----------------------------------------------------------------------

namespace {

std::vector<std::string> WithPleaseChoose(const std::string& lines) {
    std::vector<std::string> out{kPleaseChoose};
    for (const std::string& l : Lines(lines)) out.push_back(l);
    return out;
}

bool Chosen(const std::vector<std::string>& list, int index) {
    return index > 0 && index < int(list.size()) && list[size_t(index)] != kPleaseChoose;
}

std::string At(const std::vector<std::string>& list, int index) {
    return Chosen(list, index) ? list[size_t(index)] : "";
}

}  // namespace

TSXFTFSQLogic::TSXFTFSQLogic(IPtr<IHdTfSxfManager> manager) : manager_(std::move(manager)) {
    if (IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo()) {
        AgentName = agent->GetKJYWRMC();
        AgentCode = agent->GetKJYWRBM();
    }
    if (!manager_) return;
    FeeText = "￥" + AmountText(manager_->GetFeeAmount());
    Banks = WithPleaseChoose(manager_->GetBankNames());
    bankCodes_ = WithPleaseChoose(manager_->GetBankCodes());
    Accounts = Branches = Payees = {kPleaseChoose};
    payments_ = manager_->GetHZQCData();
    if (!payments_.is_array()) payments_ = json::array();
}

void TSXFTFSQLogic::ChooseBank(int index) {
    Bank = index;
    manager_->SetYHDM(At(bankCodes_, index));
    Payees = Branches = {kPleaseChoose};
    Payee = Branch = 0;
    branchCodes_ = {kPleaseChoose};
    Accounts = WithPleaseChoose(manager_->GetAccounts());
    if (Accounts.size() == 2) ChooseAccount(1);
    else Account = 0;
}

void TSXFTFSQLogic::ChooseAccount(int index) {
    Account = index;
    manager_->SetYHZH(At(Accounts, index));
    Payees = {kPleaseChoose};
    Payee = 0;
    Branches = WithPleaseChoose(manager_->GetBranchNames());
    branchCodes_ = WithPleaseChoose(manager_->GetBranchCodes());
    if (Branches.size() == 2) ChooseBranch(1);
    else Branch = 0;
}

void TSXFTFSQLogic::ChooseBranch(int index) {
    Branch = index;
    manager_->SetKHYHWD(index > 0 && index < int(branchCodes_.size()) ? branchCodes_[size_t(index)] : "");
    Payees = WithPleaseChoose(manager_->GetAccountNames());
    if (Payees.size() == 2) ChoosePayee(1);
    else Payee = 0;
}

void TSXFTFSQLogic::ChoosePayee(int index) {
    Payee = index;
    if (!Chosen(Payees, index)) {
        CanCommit = false;
        return;
    }
    manager_->SetPayeeName(Payees[size_t(index)]);
    CanCommit = SameText(NormalizeName(AgentName), NormalizeName(Payees[size_t(index)]));
    if (!CanCommit) GetUIService()->ShowInfo("当前账号的收款人名称与贵单位名称不同，请更换账号或前往办税服务厅办理。");
}

bool TSXFTFSQLogic::Commit() {
    IPtr<IUIService> ui = GetUIService();
    if (!Chosen(Banks, Bank)) return ui->ShowInfo("请选择开户银行！"), false;
    if (!Chosen(Accounts, Account)) return ui->ShowInfo("请选择银行账户！"), false;
    if (!Chosen(Branches, Branch)) return ui->ShowInfo("请选择开户银行网点！"), false;
    const std::string code = At(bankCodes_, Bank);
    for (const char* refused : {"001", "011", "201", "202"})
        if (code == refused) return ui->ShowInfo("当前开户银行的银行卡不支持办理该业务，请确认。"), false;
    return ui->AskYesNo("税局将以您确认的结报单和退费申请作为退付手续费的依据，是否确认提交？");
}

int TSXFTFSQLogic::PaymentCount() const { return int(payments_.size()); }
json TSXFTFSQLogic::Payment(int row) const { return row >= 0 && row < PaymentCount() ? payments_[size_t(row)] : json(); }
std::string TSXFTFSQLogic::TotalText() const {
    return manager_ ? AmountText(manager_->GetRefundTotal()) : std::string("0.00");
}

std::string TSXFTFSQLogic::NormalizeName(const std::string& name) {
    std::string out;
    for (size_t i = 0; i < name.size();) {
        const auto at = [&](const char* s) { return name.compare(i, std::strlen(s), s) == 0; };
        if (name[i] == ' ') ++i;
        else if (at("　")) i += std::strlen("　");
        else if (at("（")) out += '(', i += std::strlen("（");
        else if (at("）")) out += ')', i += std::strlen("）");
        else out += name[i++];
    }
    return out;
}

}  // namespace kv
