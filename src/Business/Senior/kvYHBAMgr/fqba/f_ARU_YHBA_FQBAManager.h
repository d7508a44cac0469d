// The detail-row service of the instalment filings: it owns one kind
// manager per kind and passes every call to the kind it names.
#pragma once

#include "f_ARU_YHBA_FQBAInfoManager.h"

namespace kv {

class TARU_YHBA_FQBAManager : public TBusinessObject, public virtual IARU_YHBA_FQBAManager {
    KV_BUSINESS_CLASS(TARU_YHBA_FQBAManager, TBusinessObject)
public:
    KV_SERVICE_CLASS(TARU_YHBA_FQBAManager)
    TARU_YHBA_FQBAManager();
    KV_INTERFACES(TBusinessObject, IARU_YHBA_FQBAManager)

    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    void NewItem(int32_t kind, IPtr<IARU_YHBA_FQBAItem>& row) override;
    void GetColumns(int32_t kind, IPtr<IColumnInfos>& columns) override;
    void NewItems(IPtr<IARU_YHBA_FQBAItems>& rows) override;
    void NewQueryCondition(IPtr<IARU_YHBA_FQBAQueryCondition>& condition) override;
    int LoadObjects(IPtr<IARU_YHBA_FQBAItems>& rows, IARU_YHBA_FQBAQueryCondition* condition,
                    IProgressView* progress) override;
    int SaveObjects(int32_t kind, IARU_YHBA_FQBAItems* rows, const std::string& saveType,
                    IProgressView* progress) override;
    int ExportObjectsToFile(int32_t kind, const std::string& fileName, IARU_YHBA_FQBADeclareInfo* head,
                            IARU_YHBA_FQBAItems* rows, IProgressView* progress) override;
    int PrintDeclareInfos(int32_t kind, IARU_YHBA_FQBADeclareInfo* head, IARU_YHBA_FQBAItems* rows, bool preview,
                          IProgressView* progress) override;

private:
    IPtr<IARU_YHBA_FQBAInfoManager> KindManager(int32_t kind) const;
    int Failed(const char* name, const std::exception& e);

    IPtr<IErrorInfo> FLastError;
    IPtr<IARU_YHBA_FQBAInfoGPQQManager> FGPQQ;
    IPtr<IARU_YHBA_FQBAInfoGQJLManager> FGQJL;
    IPtr<IARU_YHBA_FQBAInfoZZGBManager> FZZGB;
};

}  // namespace kv
