#include "f_PayTaxChooseLogic.h"

#include "f_DKDJPublics.h"
#include "f_PayTaxViewPublic.h"
#include "f_PayTaxViewServices.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

// What the clerk reads once the payment went out: the manager's words,
// else how the batches stand (all paid, or waiting for the office's result).
std::string PaymentResultText(IErrorInfo& error, ITaxPayG3PCItems* batches) {
    if (!error.GetErrorMsg().empty()) return error.GetErrorMsg();
    bool paid = batches && batches->GetCount() > 0;
    for (int i = 0; batches && i < batches->GetCount(); ++i) {
        IPtr<ITaxPayG3PCItem> b;
        batches->GetItem(i, b);
        if (b && b->GetKKFHDM() != "000") paid = false;
    }
    return paid ? "缴款成功。" : "缴款请求已发送，缴款结果未知，请稍后更新状态。";
}

}  // namespace

TPayTaxChooseLogic::TPayTaxChooseLogic(IPtr<ITaxPayG3XYItems> agreements, IPtr<ITaxPayG3PCItems> batches)
    : agreements_(std::move(agreements)), batches_(std::move(batches)) {}

// The tax office of the first levied item of the first batch.
std::string TPayTaxChooseLogic::ArrearsOffice() const {
    IPtr<ITaxPayG3PCItem> batch;
    if (batches_) batches_->GetItem(0, batch);
    IPtr<ITaxPayG3ZSPMItems> items = batch ? batch->GetZSPMItems() : nullptr;
    IPtr<ITaxPayG3ZSPMItem> item;
    if (items) items->GetItem(0, item);
    return item ? item->GetSKSSSWJGDM() : std::string();
}

void TPayTaxChooseLogic::Prepare() {
    const std::string office = ArrearsOffice();
    if (agreements_ && !office.empty() && PayTaxViewServices().OnlyArrearsOfficeAgreements())
        for (int i = agreements_->GetCount() - 1; i >= 0; --i)
            if (Agreement(i)->GetSKSSSWJGDM() != office) agreements_->Delete(i);
    ticks_.assign(size_t(Count()), false);
    for (int i = 0; i < Count(); ++i) ticks_[size_t(i)] = !office.empty() && Agreement(i)->GetSKSSSWJGDM() == office;
}

IPtr<ITaxPayG3XYItem> TPayTaxChooseLogic::Agreement(int row) const {
    IPtr<ITaxPayG3XYItem> a;
    if (agreements_) agreements_->GetItem(row, a);
    return a;
}

std::string TPayTaxChooseLogic::CellText(int row, int column) const {
    IPtr<ITaxPayG3XYItem> a = Agreement(row);
    if (!a) return {};
    switch (column) {
        case 1: return a->GetSFXYH();
        case 2: return a->GetYHHBMC();
        case 3: return a->GetJKZHMC();
        case 4: return a->GetJKZH();
        default: return {};
    }
}

std::string TPayTaxChooseLogic::AmountText() const {
    IPtr<ITaxPayG3PCItem> batch;
    if (batches_) batches_->GetItem(0, batch);
    return kv::AmountText(batch ? batch->GetYBTSEHZ() : Currency()) + "元";
}

void TPayTaxChooseLogic::SetTicked(int row, bool on) {
    if (row < 0 || row >= int(ticks_.size())) return;
    if (on) ticks_.assign(ticks_.size(), false);
    ticks_[size_t(row)] = on;
}

int TPayTaxChooseLogic::TickedCount() const {
    int n = 0;
    for (bool t : ticks_) n += t;
    return n;
}

TPayTaxChooseLogic::TOutcome TPayTaxChooseLogic::Confirm() {
    IPtr<IUIService> ui = GetUIService();
    const int ticked = TickedCount();
    if (ticked > 1) {
        ui->ShowInfo("一次缴款只能勾选一条三方协议。");
        return coStay;
    }
    if (ticked == 0) {
        ui->ShowInfo("请选择一条三方协议。");
        return coStay;
    }
    int row = 0;
    while (!ticks_[size_t(row)]) ++row;
    TPayTaxViewServices& services = PayTaxViewServices();
    IPtr<ITaxPayG3Manager> manager = services.PayManager();
    if (!manager) return coRefused;
    const int sent = manager->PayTax_YB(Agreement(row).get(), batches_, services.Progress().get());
    IPtr<IErrorInfo> result = manager->GetLastError();
    if (result->GetErrorCode() != 2) {
        IPtr<IErrorInfo> words = NewModuleErrorInfo();
        words->SetError(1, PaymentResultText(*result, batches_.get()));
        result = words;
    }
    ShowErrorInfo("缴款结果", result.get(), "关闭");
    return sent == -1 ? coRefused : coPaid;
}

}  // namespace kv
