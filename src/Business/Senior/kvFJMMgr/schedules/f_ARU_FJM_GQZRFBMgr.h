// The manager of the month's equity-transfer schedule: a header for every
// equity-transfer income row, the stored headers with their rows attached
// (or set apart when their income row is gone), and the saves, each header
// with its rows all or nothing; the export of one workbook per header.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "f_ARU_FJM_GQZRFBImpl.h"
#include "f_ARU_FJM_ScheduleIntf.h"
#include "f_BusinessIntf.h"
#include "f_DBIntf.h"

namespace kv {

// What a module's equity-transfer schedule is built from.
struct TGQZRFBModule {
    const char* ClassName;    // in traces and log lines
    const char* HeaderTable;  // one row per header
    const char* DetailTable;  // the headers' rows
    const char* SourceTable;  // the income rows of equity transfer
};

class TFJM_GQZRFB_Manager : public TBusinessObject, public virtual IFJM_GQZRFB_Manager {
    KV_BUSINESS_CLASS(TFJM_GQZRFB_Manager, TBusinessObject)
public:
    TFJM_GQZRFB_Manager();
    KV_INTERFACES(TBusinessObject, IFJM_GQZRFB_Manager)
    KV_SERVICE_CLASS(TFJM_GQZRFB_Manager)

    void ReSet() override;
    IPtr<IErrorInfo> GetLastError() override { return FError; }
    IPtr<IFJM_GQZR_Items> GetGQZRItems() override { return FItems; }
    IPtr<IFJM_GQZR_Items> GetNoNeedItems() override { return FNoNeed; }
    bool GetCanDeclare() override;
    bool Init(const std::string& unused, IProgressView* progress) override;
    IPtr<IFJM_GQZR_Item> NewGQZRItem() override { return New<TFJM_GQZR_Item>(); }
    IPtr<IFJM_GQZR_Items> NewGQZRItems() override { return New<TFJM_GQZR_Items>(); }
    IPtr<IFJM_GQZR_MXItem> NewMXItem() override { return New<TFJM_GQZR_MXItem>(); }
    int SaveObject(IFJM_GQZR_Item* header, bool isDelete) override;
    int SaveObjects(IFJM_GQZR_Items* headers, bool isDelete, IProgressView* progress) override;
    // f_ARU_FJM_GQZRFBExport.cpp
    int ExportObjects(IFJM_GQZR_Items* unused, const std::string& folder, const std::string& unusedToo,
                      IProgressView* progress) override;

private:
    // An equity-transfer income row of the month.
    struct TSource {
        std::string WYID, NSRID;
        bool NormalPerson = false;
    };

    bool LoadSourceData(IProgressView& progress);
    bool LoadExistData();
    bool LoadDetails(IFJM_GQZR_MXItems& rows);
    bool DoSave(IFJM_GQZR_Item& header, bool isDelete);
    // Runs DoSave in a level of its own: a failing script leaves nothing.
    bool SaveAlone(IFJM_GQZR_Item& header, bool isDelete);
    std::string SaveScript(IFJM_GQZR_Item& header, bool isDelete);
    bool Open(const std::string& sql, const char* step, IPtr<IDBQuery>& query);
    bool Failed(const char* step, const std::exception& e);
    bool DoExportObjects(const std::string& folder, IProgressView& view);
    std::string Tagged(const char* step) const { return std::string(FModule.ClassName) + "." + step; }

    const TGQZRFBModule& FModule;
    IPtr<IErrorInfo> FError;
    IPtr<TFJM_GQZR_Items> FItems, FNoNeed;
    std::vector<TSource> FSources;
    std::unordered_map<std::string, int> FSourceIndex;
    int32_t FAgent = 0;
    std::string FSDYF;
};

}  // namespace kv
