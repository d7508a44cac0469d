#include "f_PayTaxSKJNLogic.h"

#include <algorithm>
#include <cctype>

#include "f_BusinessIntf.h"
#include "f_DKDJPublics.h"
#include "f_OfficeHeldRequests.h"
#include "f_PayTaxViewPublic.h"
#include "f_PayTaxViewServices.h"
#include "f_UIIntf.h"

namespace kv {

namespace {

bool SameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::string DateText(TDateTime date) {
    return date.Value == 0 || date.Value == kEmptyDate ? std::string() : FormatDateTime("yyyy-mm-dd", date);
}

void Info(const std::string& text) { GetUIService()->ShowInfo(text); }

}  // namespace

TPayTaxSKJNLogic::TPayTaxSKJNLogic() : declarations_(New<TARU_DeclareInfos>()) {
    TPayTaxViewServices& services = PayTaxViewServices();
    month_ = services.IncomeMonth();
    FromMonth = ToMonth = MonthCaption(month_);
    if (IPtr<ITaxPayG3Manager> manager = services.PayManager()) {
        condition_ = manager->NewPCQueryCondition();
        batches_ = manager->NewPCItems();
        agreements_ = manager->NewXYItems();
    }
    try {
        taxKind_ = services.TaxKindCode();
        lateFeeKind_ = services.LateFeeKindCode();
    } catch (const std::exception& e) {
        LogMethodError("TPayTaxSKJNLogic", e);
    }
}

IPtr<ITaxPayG3Manager> TPayTaxSKJNLogic::Manager() const {
    IPtr<ITaxPayG3Manager> manager = PayTaxViewServices().PayManager();
    if (!manager || !condition_) throw Exception("税款缴纳模块不可用。");
    return manager;
}

void TPayTaxSKJNLogic::ShowLastError() const {
    const std::string text = Manager()->GetLastError()->GetErrorMsg();
    if (!text.empty()) Info(text);
}

std::string TPayTaxSKJNLogic::MonthLabel() const { return MonthCaption(month_); }

std::vector<std::string> TPayTaxSKJNLogic::MonthItems() const { return {kPleaseChoose, MonthCaption(month_)}; }

void TPayTaxSKJNLogic::InitData() {
    TLogScope trace("Tfrm_PayTaxG3SKJNMain.InitData");
    FromMonth = ToMonth = MonthCaption(month_);
    FillCondition();
    IPtr<ITaxPayG3Manager> manager = Manager();
    bool hasArrears = false;
    const int fed = manager->AutoFeedBack(condition_.get(), hasArrears, PayTaxViewServices().Progress().get());
    ShowLastError();
    if (fed != 0 || !DownloadAgreements()) {
        if (OnClose) OnClose();
        return;
    }
    if (!hasArrears) return;
    DownloadBatches();
    if (OnBatchesChanged) OnBatchesChanged();
}

void TPayTaxSKJNLogic::FillCondition() {
    condition_->SetSDYF_Q(FromMonth == kPleaseChoose ? std::string() : MonthOfCaption(FromMonth));
    condition_->SetSDYF_Z(ToMonth == kPleaseChoose ? std::string() : MonthOfCaption(ToMonth));
}

bool TPayTaxSKJNLogic::CheckMonthRange() {
    const bool noFrom = FromMonth == kPleaseChoose, noTo = ToMonth == kPleaseChoose;
    if (noFrom != noTo) {
        Info("所得月份选择不正确，请重新选择。");
        return false;
    }
    if (!noFrom && MonthOfCaption(FromMonth) > MonthOfCaption(ToMonth)) {
        Info("起始所得月份不能大于截止所得月份，请重新输入。");
        return false;
    }
    return true;
}

bool TPayTaxSKJNLogic::DownloadAgreements() {
    IPtr<ITaxPayG3Manager> manager = Manager();
    IPtr<ITaxPayG3XYItems> downloaded;
    if (manager->DownLoadXY(downloaded, PayTaxViewServices().Progress().get()) != 0) {
        ShowLastError();
        return false;
    }
    agreements_->Clear();
    for (int i = 0; downloaded && i < downloaded->GetCount(); ++i) {
        IPtr<ITaxPayG3XYItem> a;
        downloaded->GetItem(i, a);
        if (a && a->GetSFYX()) agreements_->Add(a.get());
    }
    if (agreements_->GetCount() > 0) return true;
    Info("在三期核心征管中未找到您单位有效的扣款三方协议信息，暂无法使用税款缴纳功能。");
    return false;
}

void TPayTaxSKJNLogic::DownloadBatches() {
    if (!CheckMonthRange()) return;
    FillCondition();
    IPtr<ITaxPayG3Manager> manager = Manager();
    manager->DownLoadMX(batches_, condition_.get(), PayTaxViewServices().Progress().get());
    ShowErrorInfo("获取结果", manager->GetLastError().get(), "关闭");
    LoadDeclareInfos();
}

void TPayTaxSKJNLogic::LoadDeclareInfos() { declarations_ = PayTaxViewServices().MonthDeclarations(month_); }

bool TPayTaxSKJNLogic::HistoryVisible() {
    IPtr<ITaxPayG3Manager> manager = PayTaxViewServices().PayManager();
    return manager && manager->CanFeedBack();
}

IPtr<ITaxPayG3PCItem> TPayTaxSKJNLogic::Batch(int index) const {
    IPtr<ITaxPayG3PCItem> b;
    if (batches_) batches_->GetItem(index, b);
    return b;
}

std::string TPayTaxSKJNLogic::CellText(ITaxPayG3PCItem* batch, int column) const {
    if (!batch) return {};
    switch (column) {
        case 1: return GetReportName(batch->GetBBLB());
        case 2:
            for (int i = 0; declarations_ && i < declarations_->GetCount(); ++i) {
                IPtr<IARU_DeclareInfo> d = declarations_->GetDeclareInfo(i);
                if (d && SameText(d->GetWYSBH(), batch->GetWYSBH())) return DeclareTypeText(d->GetSBLX());
            }
            return {};
        case 3: return AmountText(BatchDue(*batch, taxKind_, lateFeeKind_).Tax);
        case 4: return AmountText(BatchDue(*batch, taxKind_, lateFeeKind_).LateFee);
        case 5: return DateText(batch->GetJKQX());
        case 6: return batch->GetJKZTName(batch->GetJKZT());
        default: return {};
    }
}

Currency TPayTaxSKJNLogic::FooterSum(int column) const {
    Currency sum;
    for (int i = 0; i < BatchCount(); ++i) {
        IPtr<ITaxPayG3PCItem> b = Batch(i);
        // Each footer sums its own column: the batch's YBTSE holds the late
        // fee too, which the column shows apart.
        const TBatchDue due = BatchDue(*b, taxKind_, lateFeeKind_);
        if (column == 3) sum += due.Tax;
        else if (column == 4) sum += due.LateFee;
    }
    return sum;
}

std::string TPayTaxSKJNLogic::TickedTotal(const std::vector<ITaxPayG3PCItem*>& ticked) const {
    Currency sum;
    for (ITaxPayG3PCItem* b : ticked) sum += b->GetYBTSE();
    return AmountText(sum);
}

void TPayTaxSKJNLogic::Pay(const std::vector<ITaxPayG3PCItem*>& ticked) {
    TLogScope trace("Tfrm_PayTaxG3SKJNMain.btnTaxPayClick");
    if (ticked.size() > 1) return Info("一次缴款只能勾选一条缴款信息。");
    if (ticked.empty()) return Info("请选择需要缴款的记录。");
    IPtr<ITaxPayG3Manager> manager = Manager();
    IPtr<ITaxPayG3PCItems> toPay = manager->NewPCItems();
    for (ITaxPayG3PCItem* b : ticked) toPay->Add(b);
    if (!ChooseAgreement || !ChooseAgreement(agreements_, toPay)) return;
    for (int i = toPay->GetCount() - 1; i >= 0; --i) {
        IPtr<ITaxPayG3PCItem> b;
        toPay->GetItem(i, b);
        if (b && b->GetQDSY() == 1) toPay->Delete(i);
    }
    IPtr<IProgressView> progress = PayTaxViewServices().Progress();
    std::vector<IPtr<ITaxPayG3PCItem>> paid(ticked.begin(), ticked.end());
    if (toPay->GetCount() > 0) {
        if (WaitForResult) WaitForResult();
        manager->FeedBack_YB(condition_.get(), toPay.get(), progress.get());
        ShowErrorInfo("反馈结果", manager->GetLastError().get(), "关闭");
    }
    manager->DownLoadMX(batches_, condition_.get(), progress.get());
    if (OnBatchesChanged) OnBatchesChanged();
    RecheckWhileProcessing(paid);
}

void TPayTaxSKJNLogic::RecheckWhileProcessing(const std::vector<IPtr<ITaxPayG3PCItem>>& batches) {
    for (const IPtr<ITaxPayG3PCItem>& b : batches)
        if (b && b->GetKKFHDM() == "003") {
            if (RecheckLater) RecheckLater(OfficeWorkingSeconds());
            return;
        }
}

void TPayTaxSKJNLogic::Recheck() {
    TLogScope trace("Tfrm_PayTaxG3SKJNMain.Recheck");
    IPtr<ITaxPayG3Manager> manager = Manager();
    IPtr<ITaxPayG3PCQueryCondition> processing = manager->NewPCQueryCondition();
    processing->SetJKZT(psProcessing);
    IPtr<IProgressView> progress = PayTaxViewServices().Progress();
    IPtr<ITaxPayG3PCItems> waiting;
    if (manager->LoadObjects(processing.get(), waiting, progress.get()) != 0 || !waiting || waiting->GetCount() == 0)
        return;
    manager->FeedBack_YB(nullptr, waiting.get(), progress.get());
    ShowErrorInfo("反馈结果", manager->GetLastError().get(), "关闭");
    manager->DownLoadMX(batches_, condition_.get(), progress.get());
    if (OnBatchesChanged) OnBatchesChanged();
    // A batch the office still works on keeps its code in processing.
    std::vector<IPtr<ITaxPayG3PCItem>> asked;
    for (int i = 0; i < waiting->GetCount(); ++i) {
        IPtr<ITaxPayG3PCItem> b;
        waiting->GetItem(i, b);
        asked.push_back(b);
    }
    RecheckWhileProcessing(asked);
}

void TPayTaxSKJNLogic::FeedBack() {
    TLogScope trace("Tfrm_PayTaxG3SKJNMain.btnFeedBackClick");
    FillCondition();
    IPtr<ITaxPayG3Manager> manager = Manager();
    manager->FeedBack_YB(condition_.get(), nullptr, PayTaxViewServices().Progress().get());
    ShowErrorInfo("反馈结果", manager->GetLastError().get(), "关闭");
}

void TPayTaxSKJNLogic::Search() {
    TLogScope trace("Tfrm_PayTaxG3SKJNMain.btnSearchClick");
    // A range the query cannot answer is refused before anything is asked.
    if (!CheckMonthRange()) return;
    FillCondition();
    IPtr<ITaxPayG3Manager> manager = Manager();
    bool hasArrears = false;
    manager->AutoFeedBack(condition_.get(), hasArrears, PayTaxViewServices().Progress().get());
    ShowLastError();
    if (!hasArrears) return;
    DownloadBatches();
    if (OnBatchesChanged) OnBatchesChanged();
}

void TPayTaxSKJNLogic::Export(bool all, const std::vector<ITaxPayG3PCItem*>& ticked) {
    TLogScope trace(all ? "Tfrm_PayTaxG3SKJNMain.mnimiExportAllClick" : "Tfrm_PayTaxG3SKJNMain.mnimiExportCurPageClick");
    IPtr<ITaxPayG3Manager> manager = Manager();
    IPtr<ITaxPayG3PCItems> list = batches_;
    if (!all) {
        list = manager->NewPCItems();
        for (ITaxPayG3PCItem* b : ticked) list->Add(b);
    }
    if (!list || list->GetCount() == 0) return Info(all ? "列表无数据，无需导出" : "请先勾选待导出的数据");
    TWorkStateBracket busy;
    std::string file;
    if (!ChooseExportFile("税款缴纳明细", "缴款信息", file)) return;
    IPtr<IExportInfo> info = CreateExportInfo();
    info->SetFileType(1);
    info->SetFileName(file);
    info->SetExtraText("JKMX");
    info->SetItems(list.get());
    manager->ExprotObjects(info.get(), PayTaxViewServices().Progress().get());
    ShowErrorInfo("导出结果", manager->GetLastError().get(), "关闭");
}

}  // namespace kv
