// The earlier months' tax base: the record, the list keyed by person and
// income item, and the service over ARU_YKYJ_WYLJB.
#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "f_ARU_YKYJ_TaxCalcPreTaxIntf.h"
#include "f_ARU_YKYJ_TaxCalcPublicImpl.h"

namespace kv {

class TYKYJPreviousTaxItem : public TYKYJCalcBase, public virtual IYKYJPreviousTaxItem {
    KV_BUSINESS_CLASS(TYKYJPreviousTaxItem, TYKYJCalcBase)
public:
    KV_INTERFACES(TYKYJCalcBase, IYKYJPreviousTaxItem)

    std::string GetSDXM() override { return FSDXM; }
    void SetSDXM(const std::string& value) override { FSDXM = value; }
#define KV_PRETAX_ITEM_AMOUNT_IMPL(N)                   \
    Currency Get##N() override { return F##N; }         \
    void Set##N(Currency value) override { F##N = value; }
    KV_PRETAX_ITEM_AMOUNTS(KV_PRETAX_ITEM_AMOUNT_IMPL)
#undef KV_PRETAX_ITEM_AMOUNT_IMPL
    uint32_t GetGXBZ() override { return FGXBZ; }
    void SetGXBZ(uint32_t value) override { FGXBZ = value; }
    bool Equals(IYKYJPreviousTaxItem* other) override;

    std::string FSDXM;
#define KV_PRETAX_ITEM_AMOUNT_FIELD(N) Currency F##N;
    KV_PRETAX_ITEM_AMOUNTS(KV_PRETAX_ITEM_AMOUNT_FIELD)
#undef KV_PRETAX_ITEM_AMOUNT_FIELD
    uint32_t FGXBZ = 0;
};

class TYKYJPreviousTaxItems : public TItems, public virtual IYKYJPreviousTaxItems {
public:
    void SetItem(int index, IInterface* item) override;
    void Clear() override;
    void Delete(int index) override;
    void Exchange(int index1, int index2) override;
    int Add(IInterface* item) override;

    IPtr<IYKYJPreviousTaxItem> GetPreviousTaxItem(int index) override;
    void SetPreviousTaxItem(int index, IYKYJPreviousTaxItem* item) override;
    IPtr<IYKYJPreviousTaxItems> ItemsOfNsr(const std::string& nsrid) override;
    IPtr<IYKYJPreviousTaxItems> ComprehensiveItemsOfNsr(const std::string& nsrid) override;
    IPtr<IYKYJPreviousTaxItem> Find(const std::string& nsrid, const std::string& sdxm) override;
    int IndexOf(const std::string& nsrid, const std::string& sdxm) override;

private:
    IPtr<IYKYJPreviousTaxItems> Select(const std::string& nsrid, bool comprehensiveOnly);
    std::unordered_map<std::string, int> FIndex;
    bool FStale = true;
};

class TYKYJPreviousTaxManager : public TBusinessObject, public virtual IYKYJPreviousTaxManager {
    KV_BUSINESS_CLASS(TYKYJPreviousTaxManager, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IYKYJPreviousTaxManager)
    KV_SERVICE_CLASS(TYKYJPreviousTaxManager)
    TYKYJPreviousTaxManager();

    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    int LoadData(IPtr<IYKYJPreviousTaxItems>& items, IProgressView* progress) override;
    int Download(const std::string& source, IPtr<IYKYJPreviousTaxItems>& items, IProgressView* progress) override;
    bool HasCurrentDataDownloaded() override;
    bool Summary(const std::string& sdxm, const std::string& field, Currency& value) override;
    TTaxBaseSource GetTaxBaseSource() override;
    void SetTaxBaseSource(TTaxBaseSource value) override;
    void ReSet() override { FSourceCached = false; }
    int HasTaxBaseChanged(const std::string& source, bool& changed, IProgressView* progress) override;

    int DoLoadData(IProgressView* progress, IYKYJPreviousTaxItems* items);
    int SaveObject(IYKYJPreviousTaxItem* item);
    // Replaces (deleteFirst) or adds to the month's base in one transaction.
    int SaveObjects(IYKYJPreviousTaxItems* items, bool deleteFirst, IProgressView* progress);
    // Runs the downloader of the source and stores what it gives: 0, 1 with
    // the warning of a missing previous month, -1.
    int DoDownloadData(TTaxBaseSource source, IYKYJPreviousTaxItems* items, IProgressView* progress);

private:
    int Failed(const char* method, const std::exception& e);
    std::string Month();
    int32_t Agent();

    bool FSourceCached = false;
    IPtr<IErrorInfo> FLastError;
    TTaxBaseSource FTaxBaseSource = TTaxBaseSource::tbsLocal;
    bool FTaxBaseChanged = false;
    // The summary cache per item and field, built for one agent and month
    // and dropped when the stored base changes.
    bool FSummaryDirty = true;
    std::string FSummaryKey;
    std::map<std::string, std::map<std::string, Currency>> FSummary;
};

}  // namespace kv
