// The storage of the instalment-filing detail rows: one manager per kind
// keeps the kind's rows of the current agent in the kind's detail table,
// hands out new rows and the grid columns, saves lists after the YHBA save
// protocol, removes a filing head whose last row was deleted and has the
// head recounted after every save. Stock-option rows are loaded and
// deleted, never inserted or updated.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_YHBA_FQBAMgrIntf.h"
#include "f_BusinessIntf.h"
#include "f_ARU_YHBA_FQBAStorage.h"
#include "f_DBIntf.h"
#include "f_BaseFuncsIntf.h"

namespace kv {

struct TFQBADetailStore {
    int32_t Kind;
    const char* DetailTable;
    const char* HeadTable;
    const char* ColumnFile;
    // nullptr: the kind is not inserted or updated. The insert is
    // prepared once a save and each row's values bound to it.
    const char* InsertSQL;
    void (*BindInsert)(IARU_YHBA_FQBAItem& row, IDBParamList& params);
    std::string (*UpdateSQL)(IARU_YHBA_FQBAItem& row);
};

class TARU_YHBA_FQBAInfoManager : public TARU_YHBA_FQBAStorage, public virtual IARU_YHBA_FQBAInfoManager {
    KV_BUSINESS_CLASS(TARU_YHBA_FQBAInfoManager, TARU_YHBA_FQBAStorage)
public:
    explicit TARU_YHBA_FQBAInfoManager(const TFQBADetailStore& store);
    KV_INTERFACES(TBusinessObject, IARU_YHBA_FQBAInfoManager)

    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    void NewItem(IPtr<IARU_YHBA_FQBAItem>& row) override;
    int LoadObjects(IPtr<IARU_YHBA_FQBAItems>& rows, IARU_YHBA_FQBAQueryCondition* condition,
                    IProgressView* progress) override;
    int SaveObjects(IARU_YHBA_FQBAItems* rows, const std::string& saveType, IProgressView* progress) override;
    IPtr<IColumnInfos> GetColumns() override;
    int ExportObjectsToFile(const std::string& fileName, IARU_YHBA_FQBADeclareInfo* head, IARU_YHBA_FQBAItems* rows,
                            IProgressView* progress) override;
    int PrintDeclareInfos(IARU_YHBA_FQBADeclareInfo* head, IARU_YHBA_FQBAItems* rows, bool preview,
                          IProgressView* progress) override;

    // After a delete: the filing head goes when the filing has no row left.
    void CheckExistDetails(const std::string& sdyf, const std::string& wysbh);

protected:
    // The print's steps: the rows as the report's records (nil when they
    // cannot be made), and the head's parameters with the report's files.
    virtual IPtr<IMemTable> DoCreatePrintDataSet(IARU_YHBA_FQBAItems& rows, IProgressView& progress);
    virtual int DoSetPrintParams(IARU_YHBA_FQBADeclareInfo* head, IARU_YHBA_FQBAItems& rows, IStringList& params,
                                 IStringList& extra, std::string& templateFile, std::string& descriptionFile,
                                 std::string& printerFile);

private:
    bool DefinePrintFields(IMemTable& data);
    void FillPrintRecord(IMemTable& data, IARU_YHBA_FQBAItem& row, int number);
    bool LoadColumnsInfo();
    // The property index each column of the query sets (kNoProp: none, kPersonColumn: the person).
    static constexpr int kNoProp = -1, kPersonColumn = -2;
    static std::vector<int> ColumnProps(IARU_YHBA_FQBAItem& row, IDBFields& fields);
    bool GetItemByDBQuery(IARU_YHBA_FQBAItem& row, IDBQuery& query, INsrItems* staff, const std::vector<int>& props);
    bool SaveRow(IARU_YHBA_FQBAItem& row, int type, IDBCommand& insert);
    int RecountHead(IARU_YHBA_FQBAItem& first);

    const TFQBADetailStore& FStore;
    IPtr<IColumnInfos> FColumns;
};

#define KV_FQBA_INFO_MANAGER(Class, Intf)                                 \
    class Class : public TARU_YHBA_FQBAInfoManager, public virtual Intf { \
        KV_BUSINESS_CLASS(Class, TARU_YHBA_FQBAInfoManager)               \
    public:                                                               \
        Class();                                                          \
        KV_INTERFACES(TARU_YHBA_FQBAInfoManager, Intf)                    \
    };
KV_FQBA_INFO_MANAGER(TARU_YHBA_FQBAInfoGPQQManager, IARU_YHBA_FQBAInfoGPQQManager)
KV_FQBA_INFO_MANAGER(TARU_YHBA_FQBAInfoGQJLManager, IARU_YHBA_FQBAInfoGQJLManager)
KV_FQBA_INFO_MANAGER(TARU_YHBA_FQBAInfoZZGBManager, IARU_YHBA_FQBAInfoZZGBManager)
#undef KV_FQBA_INFO_MANAGER

}  // namespace kv
