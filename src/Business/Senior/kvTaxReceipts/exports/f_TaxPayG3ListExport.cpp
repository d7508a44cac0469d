// The lists of the payment views saved as workbooks: the batches with their
// levied items for printing (JKMX), the batch history (LSCX_PC) and the
// levied items of one batch (LSCX_MX), each filled into its template; the
// notice of a success reaches the view as a result file (code 2).
#include <algorithm>

#include "f_ExcelServiceIntf.h"
#include "f_TaxPayG3MgrImpl.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

constexpr const char* kWrongList = "数据集对象不正确。";

// The template opened in the Excel service, its active sheet filled and
// saved; the export's progress shown meanwhile.
class TListBook {
public:
    TListBook(const char* templateName, int records, IProgressView* view)
        : excel_(GetExcelService()), view_(ProgressViewOrDefault(view)), templ_(templateName) {
        view_->Start("正在导出", records, "导出进度");
    }
    ~TListBook() { view_->Finish(); }
    TListBook(const TListBook&) = delete;
    TListBook& operator=(const TListBook&) = delete;

    bool Open(IErrorInfo& error) {
        excel_->PrepareWorkbook();
        if (!excel_->Open(GetGlobalSubAppInfo()->GetTemplatesPath() + templ_)) {
            error.SetError(1, excel_->GetLastErrorText());
            return false;
        }
        sheet_ = excel_->GetWorkbook()->GetActiveSheet();
        return true;
    }
    // Before the record of that index.
    void Record(int index) {
        view_->SetPosition(index);
        view_->ProcessMessages();
    }
    void Put(int col, int row, const std::string& text) { sheet_->SetCellText(col, row, text); }
    int Save(const std::string& target, IErrorInfo& error) {
        if (excel_->SaveAs(XlsxFileName(target))) return 0;
        error.SetError(1, excel_->GetLastErrorText());
        return -1;
    }

private:
    IPtr<IExcelService> excel_;
    IPtr<IProgressView> view_;
    const char* templ_;
    IPtr<IExcelCells> sheet_;
};

std::string Period(const std::string& sdyf) { return GetBaseFuncs()->FormatPeriod(sdyf, "yyyy年MM月"); }
std::string Amount(Currency value) { return value.Round(2).ToString(2); }
std::string Rate(Currency value) { return Amount(value) + "%"; }
std::string DateText(TDate date) {
    return date.Value == 0 || date.Value <= kEmptyDate ? std::string() : IsoDate(date);
}
// A deducted batch that reports nothing paid paid what it owed.
Currency Paid(const std::string& kkfhdm, Currency sjse, Currency ybtse) {
    return kkfhdm == "000" && sjse == Currency() ? ybtse : sjse;
}

std::vector<IPtr<ITaxPayG3ZSPMItem>> LeviedItemsOf(ITaxPayG3ZSPMItems& items) {
    return EntriesOf<ITaxPayG3ZSPMItem>(items, "第%d条征收品目无法读取。");
}

// The levied item's columns from `first` on: name, rate, tax period, amount
// payable, then (LSCX_MX) the paid amount, and the deadline.
void PutLeviedItem(TListBook& book, int row, int first, const ITaxPayG3ZSPMItem& item, const std::string* paid) {
    int col = first;
    book.Put(col++, row, item.GetZSPMMC());
    book.Put(col++, row, Rate(item.GetSL()));
    book.Put(col++, row, DateText(item.GetSKSSQ_Q()));
    book.Put(col++, row, DateText(item.GetSKSSQ_Z()));
    book.Put(col++, row, Amount(item.GetYBTSE()));
    if (paid) book.Put(col++, row, *paid);
    book.Put(col, row, DateText(item.GetJKQX()));
}

}  // namespace

int TTaxPayG3Manager::ExprotObjects(IExportInfo* info, IProgressView* progress) {
    return Guarded("TTaxPayG3Manager.ExprotObjects", [&] {
        if (!info) {
            FLastError->SetError(1, "参数[AInfo]为空)");
            return -1;
        }
        if (!info->GetItems()) {
            FLastError->SetError(1, "数据集对象为空。");
            return -1;
        }
        return DoExprotObjects(info, ProgressViewOrDefault(progress).get());
    });
}

int TTaxPayG3Manager::DoExprotObjects(IExportInfo* info, IProgressView* progress) {
    return Guarded("TTaxPayG3Manager.DoExprotObjects", [&] {
        const std::string kind = info->GetExtraText(), target = info->GetFileName();
        IPtr<IItems> list = info->GetItems();
        int result = -1;
        if (kind == "JKMX" || kind == "LSCX_PC") {
            IPtr<ITaxPayG3PCItems> batches = Supports<ITaxPayG3PCItems>(list.get());
            if (!batches) {
                FLastError->SetError(1, kWrongList);
                return -1;
            }
            result = kind == "JKMX" ? DoExprotObjects_JKMX(target, batches.get(), progress)
                                    : DoExportObjects_LSCX_PC(target, batches.get(), progress);
        } else if (kind == "LSCX_MX") {
            IPtr<ITaxPayG3ZSPMItems> items = Supports<ITaxPayG3ZSPMItems>(list.get());
            if (!items) {
                FLastError->SetError(1, kWrongList);
                return -1;
            }
            result = DoExportObjects_LSCX_MX(target, items.get(), progress);
        } else {
            return -1;
        }
        if (result != 0) return result;
        SetMessageFileError(*FLastError, "保存成功。文件路径：" + target);
        return 0;
    });
}

int TTaxPayG3Manager::DoExprotObjects_JKMX(const std::string& fileName, ITaxPayG3PCItems* batches,
                                           IProgressView* progress) {
    return Guarded("TTaxPayG3Manager.DoExprotObjects_JKMX", [&] {
        if (!batches || batches->GetCount() == 0) return -1;
        const std::vector<IPtr<ITaxPayG3PCItem>> list = BatchesOf(*batches);
        TListBook book("缴款明细打印.xlsx", int(list.size()), progress);
        if (!book.Open(*FLastError)) return -1;
        book.Put(2, 1, CurrentPaymentAgent()->GetKJYWRMC());
        std::string earliest = list.front()->GetSDYF(), latest = earliest;
        int row = 3;
        for (size_t i = 0; i < list.size(); ++i) {
            book.Record(int(i));
            const ITaxPayG3PCItem& b = *list[i];
            earliest = std::min(earliest, b.GetSDYF());
            latest = std::max(latest, b.GetSDYF());
            book.Put(0, row, std::to_string(i + 1));
            book.Put(1, row, Period(b.GetSDYF()));
            book.Put(2, row, GetReportName(b.GetBBLB()));
            book.Put(7, row, Amount(b.GetYBTSE()));
            book.Put(8, row, DateText(b.GetJKQX()));
            ++row;
            for (const IPtr<ITaxPayG3ZSPMItem>& item : LeviedItemsOf(*b.GetZSPMItems()))
                PutLeviedItem(book, row++, 3, *item, nullptr);
        }
        book.Put(6, 1, Period(earliest));
        book.Put(8, 1, Period(latest));
        return book.Save(fileName, *FLastError);
    });
}

int TTaxPayG3Manager::DoExportObjects_LSCX_PC(const std::string& fileName, ITaxPayG3PCItems* batches,
                                              IProgressView* progress) {
    return Guarded("TTaxPayG3Manager.DoExportObjects_LSCX_PC", [&] {
        if (!batches || batches->GetCount() == 0) return -1;
        const std::vector<IPtr<ITaxPayG3PCItem>> list = BatchesOf(*batches);
        TListBook book("缴款批次查询.xlsx", int(list.size()), progress);
        if (!book.Open(*FLastError)) return -1;
        for (size_t i = 0; i < list.size(); ++i) {
            book.Record(int(i));
            const ITaxPayG3PCItem& b = *list[i];
            const int row = int(i) + 1;
            book.Put(0, row, std::to_string(i + 1));
            book.Put(1, row, Period(b.GetSDYF()));
            book.Put(2, row, GetReportName(b.GetBBLB()));
            book.Put(3, row, Amount(b.GetYBTSE()));
            book.Put(4, row, Amount(Paid(b.GetKKFHDM(), b.GetSJSE(), b.GetYBTSE())));
            book.Put(5, row, DateText(b.GetJKRQ()));
            book.Put(6, row, b.GetJKZTName(b.GetJKZT()));
        }
        return book.Save(fileName, *FLastError);
    });
}

int TTaxPayG3Manager::DoExportObjects_LSCX_MX(const std::string& fileName, ITaxPayG3ZSPMItems* items,
                                              IProgressView* progress) {
    return Guarded("TTaxPayG3Manager.DoExportObjects_LSCX_MX", [&] {
        if (!items || items->GetCount() == 0) return -1;
        const std::vector<IPtr<ITaxPayG3ZSPMItem>> list = LeviedItemsOf(*items);
        TListBook book("缴款明细查询.xlsx", int(list.size()), progress);
        // The batch of the first item decides how every row's paid amount reads.
        IPtr<ITaxPayG3PCItems> batches;
        if (LoadObjects(NewPCQueryCondition().get(), batches, nullptr) != 0) return -1;
        IPtr<ITaxPayG3PCItem> batch;
        batches->GetItem(batches->IndexOfYZPZXH(list.front()->GetYZPZXH()), batch);
        const std::string kkfhdm = batch ? batch->GetKKFHDM() : std::string();
        if (!book.Open(*FLastError)) return -1;
        for (size_t i = 0; i < list.size(); ++i) {
            book.Record(int(i));
            const ITaxPayG3ZSPMItem& item = *list[i];
            const std::string paid = Amount(Paid(kkfhdm, item.GetSJSE(), item.GetYBTSE()));
            PutLeviedItem(book, int(i) + 1, 0, item, &paid);
        }
        return book.Save(fileName, *FLastError);
    });
}

}  // namespace kv
