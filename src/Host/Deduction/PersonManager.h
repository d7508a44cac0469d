// The person manager of the deduction list and the per-taxpayer editor:
// the list page by page (one query per page), a person's deductions of a
// year, their checks, their save in one transaction and the deletion of
// persons one by one.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "DeductionManagers.h"
#include "HostApi.h"

namespace kvhost::deduction {

// Where a page of the person list begins: after the sort key (staff number,
// NSRID) of the last row of a page read before, then past the rows of the
// pages between; without a key, that many rows from the top, or (FromEnd)
// from the bottom, the page read backwards from its last row.
struct TPageStart {
    bool After = false;
    std::string GH, NsrId;
    int Skip = 0;
    bool FromEnd = false;
};

// The statement of one page of the person list, its searched texts left as
// parameters (then the key's two when the page starts after one).
KVHOST_API std::string PersonListPageSQL(int agent, IARU_ZXFJKC_ZRRXXQueryCondition& condition,
                                         const TPageStart& start, int limit);

// The paging of the person list: a page is read when it is chosen, from the
// key of the page before it where that page was read, so that the engine
// walks the staff number's index from there instead of skipping every row
// before the page again; a page nearer the end than any such key is read
// from the end of the index backwards.
class TPersonPages : public TBusinessObject, public virtual IPageInfo {
public:
    // Reads the page's rows into page; end gets the key of its last row
    // (After false when it has none to start a page after).
    using TLoader = std::function<bool(const TPageStart& start, int limit, IItems& page, TPageStart& end)>;

    TPersonPages();
    KV_INTERFACES(TBusinessObject, IPageInfo)

    // A new query: its record count and the first page.
    bool Start(int recordCount, TLoader loader, IItems* page);

    IPtr<IErrorInfo> GetErrorInfo() override { return error_; }
    int GetRecordCount() override { return recordCount_; }
    int GetPageCount() override;
    int GetPageSize() override { return pageSize_; }
    int GetPageIndex() override { return pageIndex_; }
    IPtr<IItems> GetSource() override { return page_; }
    IPtr<IItems> GetPageItems() override { return page_; }
    void SetPageIndex(int index) override;
    void SetPageSize(int size) override;
    int Init(IItems*, IItems* pageItems, int pageSize) override;
    bool NextPage() override;
    bool PriorPage() override;
    void GotoPage(int index) override { SetPageIndex(index); }
    bool IsLastPage() override { return pageIndex_ >= GetPageCount(); }
    bool IsFirstPage() override { return pageIndex_ <= 1; }
    void RebuildPage() override;
    int InitNew(IItems*, int pageSize) override;
    void SetRecordCount(int count) override { recordCount_ = count; }
    void SetRange(int from, int to) override {
        from_ = from;
        to_ = to;
    }
    void GetRange(int& from, int& to) override {
        from = from_;
        to = to_;
    }

private:
    bool Load(int index);

    IPtr<IErrorInfo> error_;
    TLoader loader_;
    std::map<int, TPageStart> ends_;  // the key of each page read since the rows last changed
    IPtr<IItems> page_;
    int recordCount_ = 0, pageSize_ = 1000, pageIndex_ = 0, from_ = 0, to_ = 0;
};

class TPersonManager : public TManagerBase, public virtual IARU_ZXFJKC_ZrrXXManager {
public:
    TPersonManager();
    KV_INTERFACES(TManagerBase, IARU_ZXFJKC_ZrrXXManager)
    KV_SERVICE_CLASS(TPersonManager)

    IPtr<IErrorInfo> GetLastError() override { return error_; }
    IPtr<IARU_ZXFJKC_ZRRXXQueryCondition> NewQueryCondition() override;
    IPtr<IARU_ZXFJKC_ZRRXXItems> NewItems() override;
    IPtr<IARU_ZXFJKC_ZRRXXItem> NewItem() override;
    IPtr<IARU_ZXFJKC_ZRRXXItems> GetItems() override { return items_; }
    IPtr<IPageInfo> GetPageInfo() override { return pages_; }
    int PrepareLoad(int& value) override;
    int LoadData(IPtr<IARU_ZXFJKC_ZRRXXItems>& items, IARU_ZXFJKC_ZRRXXQueryCondition* condition,
                 IProgressView* progress) override;
    int LoadItem(const std::string& KCND, INsrItem* nsr, IPtr<IARU_ZXFJKC_ZRRXXItem>& item) override;
    int VerifyItem(IARU_ZXFJKC_ZRRXXItem* item, std::string& params) override;
    int SaveItem(IARU_ZXFJKC_ZRRXXItem* item, const std::string& params) override;
    int DeleteItems(IARU_ZXFJKC_ZRRXXItems* items, const std::string& params, IProgressView* progress) override;
    int CheckBeforeSubmit(IARU_ZXFJKC_ZRRXXItems* items, IPtr<IARU_ZXFJKC_ZRRXXItems>& toSubmit, IInterface* reserved,
                          IProgressView* progress, const std::function<bool(bool, int)>& confirm) override;
    int Submit(IARU_ZXFJKC_ZRRXXItems* items, IProgressView* progress, IInterface* reserved) override;
    int GetFeedback(IARU_ZXFJKC_ZRRXXItems* items, IProgressView* progress, IInterface* reserved) override;
    int DownloadUpdates(INsrItems* persons, const std::string& params, IProgressView* progress) override;
    int MigrateLastYear(const std::string& params, IProgressView* progress) override;
    int GetNDQRState() override;
    int ExportItems(IExportInfo* info, IProgressView* progress, int reserved) override;

private:
    // The refusal of a person's record, "" when it may be saved.
    std::string Refusal(TPersonRecord& person);
    std::string SaveType(const std::string& params);
    // The records of the persons of a year, a few queries whatever their
    // number (LoadItem reads one person).
    int LoadItems(const std::string& KCND, const std::vector<IPtr<INsrItem>>& persons,
                  std::map<std::string, IPtr<TPersonRecord>>& records);
    int ExportStandard(const std::vector<IPtr<IARU_ZXFJKC_ZRRXXItem>>& persons, const std::string& year,
                       const std::string& target, bool zipped, IProgressView* progress);
    int ExportList(const std::vector<IPtr<IARU_ZXFJKC_ZRRXXItem>>& persons, const std::string& year,
                   const std::string& target, IProgressView* progress);
    // The text as the last error: itself when short, else a result file (code 2).
    int Report(const std::string& text, int result);

    // What the last CheckBeforeSubmit refused, reported with the
    // submission, and the persons it passed ("year|NSRID"): Submit sends
    // none but these.
    std::string refusedBeforeSubmit_;
    std::set<std::string> passedBeforeSubmit_;

    IPtr<IARU_ZXFJKC_ZRRXXItems> items_;
    IPtr<TPersonPages> pages_;
    bool sized_ = false;
};

}  // namespace kvhost::deduction
