// The equity-transfer schedule manager that the classified-income and
// non-resident modules both compile: the month's headers built from the
// equity-transfer income rows of the current agent and declaration month
// and the stored headers with their detail rows. A module gives its tables,
// its class name for traces, its income table, its declaration month and
// its record identities.
#pragma once

#include <string>
#include <utility>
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
    void Clear() override;

private:
    // The month's equity-transfer income rows of persons in a normal state,
    // as (WYID, NSRID) in row order.
    bool LoadSourceData(IProgressView& progress);
    bool LoadExistData();
    bool Open(IDBQuery& query, const std::string& sql, const char* step);
    std::string Tag(const char* step) const { return std::string(FKind.ClassName) + "." + step; }

    const TGQZRFBKind& FKind;
    IPtr<IErrorInfo> FError;
    IPtr<IGQZR_ItemsData> FItems, FNoNeedItems;
    std::vector<std::pair<std::string, std::string>> FSource;
    int32_t FAgent = 0;
    std::string FSDYF;
};

}  // namespace kv
