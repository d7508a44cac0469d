#include "f_PayTaxYHDJKPZLogic.h"

#include <algorithm>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_DKDJPublics.h"
#include "f_PayTaxViewPublic.h"
#include "f_PayTaxViewServices.h"
#include "f_UIIntf.h"

namespace kv {

namespace {

constexpr const char* kAccountSection = "YHDJKPZ_FKRZH";
constexpr const char* kExportTitle = "导出银行端查询缴税凭证";
constexpr const char* kFirstVoucherMonth = "201909";

void Info(const std::string& text) { GetUIService()->ShowInfo(text); }

IPtr<ITaxPayG3Manager> Manager() {
    IPtr<ITaxPayG3Manager> manager = PayTaxViewServices().PayManager();
    if (!manager) throw Exception("税款缴纳模块不可用。");
    return manager;
}

// The host's shared progress view, for the call it is handed to.
IPtr<IProgressView> Progress() { return PayTaxViewServices().Progress(); }

std::string DateText(TDateTime date) {
    return date.Value == 0 || date.Value == kEmptyDate ? std::string() : FormatDateTime("yyyy-mm-dd", date);
}

std::string AgentKey() { return std::to_string(PayTaxViewServices().AgentID()); }

}  // namespace

bool EnsureBanks(IPtr<ITaxPayG3YHXXItems>& banks) {
    if (banks) return true;
    IPtr<ITaxPayG3Manager> manager = Manager();
    if (manager->DownLoadYHXX(banks, Progress().get()) == 0 && banks) return true;
    banks = nullptr;
    ShowErrorInfo("获取结果", manager->GetLastError().get(), "关闭");
    return false;
}

bool AskPayerBank(IPtr<ITaxPayG3YHXXItems>& banks,
                  const std::function<bool(ITaxPayG3YHXXItems*, IPtr<ITaxPayG3YHXXItem>&)>& choose,
                  IPtr<ITaxPayG3YHXXItem>& bank) {
    bank = nullptr;
    if (!GetUIService()->AskYesNo("是否需要导出缴款银行信息？")) return true;
    if (!EnsureBanks(banks)) return false;
    return choose && choose(banks.get(), bank);
}

// ---- the voucher view ---------------------------------------------------------------------

TPayTaxYHDJKPZLogic::TPayTaxYHDJKPZLogic() {
    TPayTaxViewServices& services = PayTaxViewServices();
    month_ = services.IncomeMonth();
    if (IPtr<ITaxPayG3Manager> manager = services.PayManager()) {
        vouchers_ = manager->NewYHDJKPZItems();
        batches_ = manager->NewPCItems();
        condition_ = manager->NewPCQueryCondition();
    }
    try {
        taxKind_ = services.TaxKindCode();
        lateFeeKind_ = services.LateFeeKindCode();
    } catch (const std::exception& e) {
        LogMethodError("TPayTaxYHDJKPZLogic", e);
    }
}

std::string TPayTaxYHDJKPZLogic::MonthLabel() const { return MonthCaption(month_); }

IPtr<ITaxPayYHDJKPZItem> TPayTaxYHDJKPZLogic::Voucher(int index) const {
    IPtr<ITaxPayYHDJKPZItem> v;
    if (vouchers_) vouchers_->GetItem(index, v);
    return v;
}

void TPayTaxYHDJKPZLogic::Load() {
    TLogScope trace("Tfrm_PayTaxYHDJKPZView.LoadVouchers");
    IPtr<ITaxPayG3Manager> manager = Manager();
    condition_->SetSDYF_Q(month_);
    condition_->SetSDYF_Z(month_);
    if (manager->LoadTaxPayYHDJKPZObject(condition_.get(), vouchers_, nullptr) == -1)
        ShowErrorInfo("获取结果", manager->GetLastError().get(), "关闭");
    cloud_ = false;
    for (int i = 0; i < Count(); ++i) {
        IPtr<IARU_DeclareInfo> d = Voucher(i)->GetDeclareInfo();
        if (d && d->GetSYBZ() == 1) cloud_ = true;
    }
    batches_->Clear();
    if (cloud_) {
        manager->DownLoadMX(batches_, condition_.get(), Progress().get());
        ShowErrorInfo("获取结果", manager->GetLastError().get(), "关闭");
    }
    ReLoadData();
    if (OnVouchersChanged) OnVouchersChanged();
}

IPtr<ITaxPayG3PCItem> TPayTaxYHDJKPZLogic::BatchOf(const std::string& key, bool bySBXH) const {
    for (int i = 0; batches_ && i < batches_->GetCount(); ++i) {
        IPtr<ITaxPayG3PCItem> b;
        batches_->GetItem(i, b);
        if (b && !key.empty() && (bySBXH ? b->GetSBXH() : b->GetWYSBH()) == key) return b;
    }
    return nullptr;
}

// A cloud-filed return's voucher is offered while its arrears stand: one
// never exported takes the arrears' amount, any other whose return is paid
// or whose arrears are gone leaves the list after its payment state was
// fetched.
void TPayTaxYHDJKPZLogic::ReLoadData() {
    TLogScope trace("Tfrm_PayTaxYHDJKPZView.ReLoadData");
    IPtr<ITaxPayG3Manager> manager = Manager();
    for (int i = Count() - 1; i >= 0; --i) {
        IPtr<ITaxPayYHDJKPZItem> v = Voucher(i);
        IPtr<IARU_DeclareInfo> d = v->GetDeclareInfo();
        if (!d || d->GetSYBZ() != 1) continue;
        IPtr<ITaxPayG3PCItem> batch = BatchOf(d->GetSBXH(), true);
        if (v->GetDYCS() < 1 && batch) {
            v->SetSJJE(batch->GetYBTSE());
            continue;
        }
        manager->GetTaxPaymentResult(v.get(), Progress().get());
        if (v->GetDYCS() < 1 || d->GetKKFKBZ() == 1 || !batch) vouchers_->Delete(i);
    }
}

std::string TPayTaxYHDJKPZLogic::CellText(ITaxPayYHDJKPZItem* voucher, int column) const {
    IPtr<IARU_DeclareInfo> d = voucher ? voucher->GetDeclareInfo() : nullptr;
    IPtr<ITaxPayG3PCItem> batch = d ? BatchOf(d->GetWYSBH(), false) : nullptr;
    if (!batch) return {};
    const TBatchDue due = BatchDue(*batch, taxKind_, lateFeeKind_);
    switch (column) {
        case 1: return GetReportName(d->GetReportCode());
        case 2: return DeclareTypeText(d->GetSBLX(), true);
        case 3: return AmountText(batch->GetYBTSE() - due.LateFee);
        case 4: return AmountText(due.LateFee);
        case 5: return DateText(batch->GetJKQX());
        default: return {};
    }
}

bool TPayTaxYHDJKPZLogic::Export(const std::vector<ITaxPayYHDJKPZItem*>& selected) {
    TLogScope trace("Tfrm_PayTaxYHDJKPZView.btnExportClick");
    if (selected.empty()) return Info("请选择需要导出银行端缴税凭证的记录。"), false;
    if (selected.size() > 1) return Info("一次导出只能勾选一条记录。"), false;
    IPtr<ITaxPayG3Manager> manager = Manager();
    if (manager->CompareYkjseWithHisDeclareInfo() == -1) {
        ShowErrorInfo(kExportTitle, manager->GetLastError().get(), "关闭");
        return false;
    }
    ITaxPayYHDJKPZItem& voucher = *selected[0];
    IPtr<IARU_DeclareInfo> d = voucher.GetDeclareInfo();
    if (!d) throw Exception("凭证没有申报记录。");
    TWorkStateBracket busy;
    std::string file;
    if (!ChooseExportFile("银行端缴款凭证", month_ + "_" + GetReportName(d->GetReportCode()) + "_缴税凭证", file))
        return false;
    IPtr<ITaxPayG3YHXXItem> bank;
    if (!AskPayerBank(banks_, ChooseBank, bank)) return false;
    voucher.SetYHXX(bank.get());
    return ExportTo(voucher, selected, file);
}

bool TPayTaxYHDJKPZLogic::ExportTo(ITaxPayYHDJKPZItem& voucher, const std::vector<ITaxPayYHDJKPZItem*>& selected,
                                   const std::string& file) {
    IPtr<ITaxPayG3Manager> manager = Manager();
    IPtr<ITaxPayYHDJKPZItems> list = manager->NewYHDJKPZItems();
    for (ITaxPayYHDJKPZItem* v : selected) list->Add(v);
    const bool cloud = voucher.GetDeclareInfo()->GetSYBZ() == 1;
    const int done = cloud ? manager->ExportYHJKPZ_Cloud(list.get(), batches_.get(), file, Progress().get())
                           : manager->ExportYHJKPZ(list.get(), file, Progress().get());
    if (done == -1) ShowErrorInfo(kExportTitle, manager->GetLastError().get(), "关闭");
    else Info("导出成功。");
    return true;
}

// ---- the bank choice ----------------------------------------------------------------------

TYHXXSelectLogic::TYHXXSelectLogic(IPtr<ITaxPayG3YHXXItems> banks) : banks_(std::move(banks)) {}

std::string TYHXXSelectLogic::RememberedAccount() {
    const std::string sealed = PayTaxViewServices().UserValue(kAccountSection, AgentKey(), "");
    return sealed.empty() ? std::string() : GetBaseFuncs()->DecodeText(sealed);
}

IPtr<ITaxPayG3YHXXItem> TYHXXSelectLogic::ItemOfAccount(const std::string& account) const {
    IPtr<ITaxPayG3YHXXItem> item;
    if (banks_ && !account.empty() && account != kPleaseChoose) banks_->FindByFKRZH(account, item);
    return item;
}

void TYHXXSelectLogic::Prepare() {
    bankNames_ = {kPleaseChoose};
    accounts_.clear();
    Bank = Account = kPleaseChoose;
    PayerName.clear();
    for (int i = 0; banks_ && i < banks_->GetCount(); ++i) {
        IPtr<ITaxPayG3YHXXItem> item;
        banks_->GetItem(i, item);
        if (item && std::find(bankNames_.begin(), bankNames_.end(), item->GetKHYHMC()) == bankNames_.end())
            bankNames_.push_back(item->GetKHYHMC());
    }
    const std::string remembered = RememberedAccount();
    IPtr<ITaxPayG3YHXXItem> item = ItemOfAccount(remembered);
    if (!item || std::find(bankNames_.begin(), bankNames_.end(), item->GetKHYHMC()) == bankNames_.end()) return;
    SelectBank(item->GetKHYHMC());
    if (std::find(accounts_.begin(), accounts_.end(), remembered) == accounts_.end()) return;
    Account = remembered;
    AccountChanged();
}

void TYHXXSelectLogic::SelectBank(const std::string& name) {
    Bank = name;
    PayerName.clear();
    accounts_ = {kPleaseChoose};
    for (int i = 0; banks_ && i < banks_->GetCount(); ++i) {
        IPtr<ITaxPayG3YHXXItem> item;
        banks_->GetItem(i, item);
        if (item && item->GetKHYHMC() == name) accounts_.push_back(item->GetFKRZH());
    }
    Account = accounts_.size() == 2 ? accounts_[1] : accounts_[0];
    AccountChanged();
}

void TYHXXSelectLogic::AccountChanged() {
    if (IPtr<ITaxPayG3YHXXItem> item = ItemOfAccount(Account)) PayerName = item->GetFKRMC();
}

TYHXXSelectLogic::TOutcome TYHXXSelectLogic::Confirm() {
    const bool bank = !Bank.empty() && Bank != kPleaseChoose;
    const bool account = !Account.empty() && Account != kPleaseChoose;
    chosen_ = nullptr;
    if (bank && account) {
        chosen_ = ItemOfAccount(Account);
        if (!chosen_) return Info("请选择付款人账号。"), soStay;
        // Sealed, so that the settings file never shows the account.
        PayTaxViewServices().SetUserValue(kAccountSection, AgentKey(), GetBaseFuncs()->EncodeText(Account));
        return soChosen;
    }
    if (bank) return Info("请选择付款人账号。"), soStay;
    return GetUIService()->AskYesNo("未选择[开户银行名称]和[付款人账号]，是否确定直接打印银行端缴税凭证？") ? soChosen
                                                                                                            : soStay;
}

// ---- the issued vouchers ------------------------------------------------------------------

TYHDYDYLogic::TYHDYDYLogic(IPtr<ITaxPayG3YHXXItems>& banks) : banks_(banks) {}

IPtr<ITaxPayJSPZItem> TYHDYDYLogic::Issued(int index) const {
    IPtr<ITaxPayJSPZItem> c;
    if (issued_) issued_->GetItem(index, c);
    return c;
}

void TYHDYDYLogic::Load(const std::string& month) {
    month_ = month;
    if (issued_) issued_->Clear();
    if (month < kFirstVoucherMonth) {
        Info("系统不支持查询当前税款所属期（一般为2019年9月之前）的银行端缴款凭证。");
        return;
    }
    IPtr<ITaxPayG3Manager> manager = Manager();
    IPtr<ITaxPayG3PCQueryCondition> condition = manager->NewPCQueryCondition();
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    condition->SetSDYF_Q(FormatDateTime("yyyy-mm-dd", funcs->MonthFirstDay(month)));
    condition->SetSDYF_Z(FormatDateTime("yyyy-mm-dd", funcs->MonthLastDay(month)));
    condition->SetJKZT(1);
    condition->SetSKJNFS("73");
    if (manager->DownLoadJSPZItems(issued_, condition.get(), Progress().get()) != 0) {
        if (issued_) issued_->Clear();
        Info(manager->GetLastError()->GetErrorMsg());
    }
}

std::string TYHDYDYLogic::CellText(int row, int column) const {
    IPtr<ITaxPayJSPZItem> c = Issued(row);
    if (!c) return {};
    switch (column) {
        case 0: return std::to_string(row + 1);
        case 1: return c->GetYZPZZLMC();
        case 2: return c->GetDZSPHM();
        case 3: return c->GetSPXJQX();
        case 4: return AmountText(c->GetSJZJE());
        case 5: return c->GetKJRQ();
        case 6: return c->GetJKZTMC();
        default: return {};
    }
}

void TYHDYDYLogic::Cancel(int row) {
    TLogScope trace("TfrmYHDYDYView.btnZFClick");
    IPtr<ITaxPayJSPZItem> c = Issued(row);
    if (!c) return Info("请选择需要作废的记录。");
    IPtr<IUIService> ui = GetUIService();
    if (!ui->AskYesNo("确认需要作废选中的银行端缴款凭证吗？")) return;
    IPtr<ITaxPayG3Manager> manager = Manager();
    manager->CancelYHJKPZ_Cloud(c.get(), Progress().get());
    const std::string text = manager->GetLastError()->GetErrorMsg();
    if (!text.empty()) ui->ShowResultText(text, "保存;确定", "提示信息");
    changed_ = true;
    Load(month_);
}

void TYHDYDYLogic::ReExport(int row) {
    TLogScope trace("TfrmYHDYDYView.btnReExport");
    IPtr<ITaxPayJSPZItem> c = Issued(row);
    if (!c) return Info("请选择需要重新导出的记录。");
    IPtr<IUIService> ui = GetUIService();
    if (!ui->AskYesNo("本功能是对凭证原始内容的重新导出，如需重新开具（如税款限缴日期已过还未缴税的），请先作废后再使用【导出】功能。"))
        return;
    TWorkStateBracket busy;
    const std::string kind = c->GetYZPZZLMC();
    std::string file;
    if (!ChooseExportFile("银行端缴款凭证",
                          PayTaxViewServices().IncomeMonth() + "_" + (kind.size() > 200 ? c->GetDZSPHM() : kind) + "_缴税凭证",
                          file))
        return;
    IPtr<ITaxPayG3YHXXItem> bank;
    if (!AskPayerBank(banks_, ChooseBank, bank)) return;
    IPtr<ITaxPayG3Manager> manager = Manager();
    if (manager->ReExportYHDJKPZ(c.get(), bank.get(), file, Progress().get()) == 0) Info("导出成功。");
    else ui->ShowResultText("导出失败，失败原因：" + manager->GetLastError()->GetErrorMsg(), "保存;确定", "提示信息");
}

}  // namespace kv
