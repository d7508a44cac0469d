// What the agreement-deduction view "税款缴纳" loads, checks, shows and
// sends, without a window: the month range of the query, the feedback of
// earlier payments and whether anything is due, the valid agreements, the
// arrears batches of the filed returns with their declaration types, the
// ticked batches and their total, the payment with its wait and feedback,
// the state update and the list exports.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_TaxPayG3Intf.h"

namespace kv {

class TPayTaxSKJNLogic {
public:
    static constexpr const char* kModuleCode = "frmSKJN";
    // The month combos' first entry: no month chosen.
    static constexpr int kNoMonth = 0;

    TPayTaxSKJNLogic();

    // What the view does beside the manager; each set by the form, tests
    // their own.
    std::function<void()> OnClose;            // the view closes itself
    std::function<void()> OnBatchesChanged;   // the grid shows the batches again
    std::function<bool(IPtr<ITaxPayG3XYItems>, IPtr<ITaxPayG3PCItems>)> ChooseAgreement;  // ChoosePayTaxXY
    std::function<void()> WaitForResult;      // ShowAutoFeedback
    // Recheck after that many seconds: the office may still be carrying
    // out a payment whose result did not come back.
    std::function<void(int seconds)> RecheckLater;

    // The first load: the month, the combos, the feedback and whether
    // anything is due, the agreements, then the batches.
    void InitData();
    std::string MonthLabel() const;
    // The entries of each month combo: "－请选择－" and the income month.
    std::vector<std::string> MonthItems() const;
    // The combos' choices as shown: "－请选择－" or "yyyy年MM月".
    std::string FromMonth, ToMonth;
    bool CheckMonthRange();
    void FillCondition();
    bool DownloadAgreements();
    void DownloadBatches();
    void LoadDeclareInfos();
    bool HistoryVisible();

    int BatchCount() const { return batches_ ? batches_->GetCount() : 0; }
    IPtr<ITaxPayG3PCItem> Batch(int index) const;
    // Columns 1 to 6 of the grid.
    std::string CellText(ITaxPayG3PCItem* batch, int column) const;
    // The footer of the arrears (3) and late-fee (4) columns over all batches.
    Currency FooterSum(int column) const;
    // What the ticked batches owe, as the hidden label shows it.
    std::string TickedTotal(const std::vector<ITaxPayG3PCItem*>& ticked) const;

    // "立即缴款" over the ticked batches.
    void Pay(const std::vector<ITaxPayG3PCItem*>& ticked);
    // "更新状态".
    void FeedBack();
    // The payments still in processing asked again, the batches reloaded,
    // and asked once more later while any stays so.
    void Recheck();
    // "查 询".
    void Search();
    // "导出全部" (all) and "导出所选" (the ticked).
    void Export(bool all, const std::vector<ITaxPayG3PCItem*>& ticked);

    ITaxPayG3PCQueryCondition* Condition() const { return condition_.get(); }
    ITaxPayG3XYItems* Agreements() const { return agreements_.get(); }

private:
    IPtr<ITaxPayG3Manager> Manager() const;
    void ShowLastError() const;
    // Whether any of the batches still waits for the office's result, and
    // if so the recheck after the office's working time.
    void RecheckWhileProcessing(const std::vector<IPtr<ITaxPayG3PCItem>>& batches);

    IPtr<ITaxPayG3PCQueryCondition> condition_;
    IPtr<ITaxPayG3PCItems> batches_;
    IPtr<ITaxPayG3XYItems> agreements_;
    IPtr<IARU_DeclareInfos> declarations_;
    std::string month_, taxKind_, lateFeeKind_;
};

}  // namespace kv
