// The equity-transfer schedule manager that the classified-income and
// non-resident modules both compile: the month's headers built from the
// equity-transfer income rows of the current agent and declaration month
// and the stored headers with their detail rows. A module gives its tables,
// its class name for traces, its income table, its declaration month and
// its record identities. The saves write each header with its rows all or
// nothing; the export writes one workbook per header from the template
// both returns share.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_GQZRIntf.h"
#include "f_BusinessIntf.h"
#include "f_DBIntf.h"

namespace kv {

struct TGQZRFBKind {
    const char* ClassName;    // traces and log lines
    const char* HeaderTable;  // one row per header
    const char* DetailTable;  // the detail rows of the headers
    std::string (*IncomeTable)();
    std::string (*DeclareMonth)();
    IPtr<IGQZR_ItemData> (*NewItem)();
    IPtr<IGQZR_ItemsData> (*NewItems)();
    IPtr<IGQZR_TransferorItem> (*NewTransferor)();
    IPtr<IGQZR_TransfereeItem> (*NewTransferee)();
    // A stored header stays to fill while its income row exists, whatever
    // its person's state; else only a normal person's row keeps it.
    bool StoredStayWithAnyPerson;
};

class TGQZRFBScheduleCore : public TBusinessObject, public virtual IGQZRFB_Schedule {
    KV_BUSINESS_CLASS(TGQZRFBScheduleCore, TBusinessObject)
public:
    explicit TGQZRFBScheduleCore(const TGQZRFBKind& kind);
    KV_INTERFACES(TBusinessObject, IGQZRFB_Schedule)

    IPtr<IErrorInfo> GetLastError() override { return FError; }
    IPtr<IGQZR_ItemsData> GetGQZRItems() override { return FItems; }
    IPtr<IGQZR_ItemsData> GetNoNeedItems() override { return FNoNeedItems; }
    bool GetCanDeclare() override;
    bool Init(int option, IProgressView* progress) override;
    IPtr<IGQZR_ItemData> NewGQZRItem() override;
    IPtr<IGQZR_ItemsData> NewGQZRItems() override { return FKind.NewItems(); }
    IPtr<IGQZR_MXItem> NewMXItem() override;
    IPtr<IGQZR_TransferorItem> NewTransferorItem() override { return FKind.NewTransferor(); }
    IPtr<IGQZR_TransfereeItem> NewTransfereeItem() override { return FKind.NewTransferee(); }
    void Clear() override;
    int SaveObject(IGQZR_ItemData* header, bool isDelete) override;
    int SaveObjects(IGQZR_ItemsData* headers, bool isDelete, IProgressView* progress) override;
    // f_EquityTransferScheduleExport.cpp
    int ExportObjects(IGQZR_ItemsData* unused, const std::string& folder, const std::string& unusedToo,
                      IProgressView* progress) override;

protected:
    const TGQZRFBKind& Kind() const { return FKind; }
    std::string Tag(const char* step) const { return std::string(FKind.ClassName) + "." + step; }
    // Logs the failure of the step and keeps it as the reason; false.
    bool Failed(const char* step, const std::exception& e);

private:
    // An equity-transfer income row of the month.
    struct TSource {
        std::string WYID, NSRID;
        bool NormalPerson = false;
    };

    // The month's equity-transfer income rows in row order; those of persons
    // not in a normal state only when stored headers stay with any person.
    bool LoadSourceData(IProgressView& progress);
    bool LoadExistData();
    bool Open(IDBQuery& query, const std::string& sql, const char* step);
    std::string SaveScript(IGQZR_ItemData& header, bool isDelete) const;
    bool DoSave(IGQZR_ItemData& header, bool isDelete);
    // Runs DoSave in a level of its own: a failing script leaves nothing.
    bool SaveAlone(IGQZR_ItemData& header, bool isDelete);
    bool DoExportObjects(const std::string& folder, IProgressView& view);

    const TGQZRFBKind& FKind;
    IPtr<IErrorInfo> FError;
    IPtr<IGQZR_ItemsData> FItems, FNoNeedItems;
    std::vector<TSource> FSource;
    int32_t FAgent = 0;
    std::string FSDYF;
};

}  // namespace kv
