// The checks of a month's YKYJ data before it is filed: per income kind the
// persons with an abnormal staff state or an employment type that does not
// fit the item, rows not yet calculated and persons not yet submitted; the
// special additional deductions of wages and summary-declared items; the
// persons an amendment added; the integrity of the wage rows; the persons
// never submitted successfully. A checker only reads. A failing check
// leaves its reason in GetLastError: code 1 with the message for the user,
// or 1000001 with the operation in square brackets and the failure.
#pragma once

#include <string>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_CommonIntf.h"
#include "f_DBIntf.h"
#include "f_UIIntf.h"

namespace kv {

// What a check run is about: the income month, its declaration record (nil
// when the run needs none) and the declaration manager that answers for the
// months around it.
struct TDeclareCheckScope {
    std::string SDYF;
    IPtr<IARU_DeclareInfo> Record;
    IARU_DeclareManager* Manager = nullptr;
};

// Reachable only from the checker itself: it has no identifier.
struct IYKYJDeclareDataChecker : virtual IInterface {
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual bool CheckWage() = 0;
    virtual bool CheckLabor() = 0;
    virtual bool CheckRoyalty() = 0;
    virtual bool CheckFranchise() = 0;
    // The first 50 wage rows of the month carry the record key's mark.
    virtual bool DoCheckWYID() = 0;
    // Nobody with rows of the month was never submitted successfully.
    virtual bool checkNSRDjxh() = 0;
    virtual bool CheckQNJ() = 0;
    virtual bool CheckNJLQ() = 0;
    virtual bool CheckLaborAccu() = 0;
    virtual bool CheckJCHT() = 0;
    virtual bool CheckYQFZRSR() = 0;
    virtual bool CheckDWDJXZGSF() = 0;
    virtual bool CheckNTBC() = 0;
    // The item's rows are all calculated, then its persons all submitted.
    virtual bool DoCalcCheck(const std::string& sdxm) = 0;
    // 1 when an amendment filed after the next month was declared adds
    // persons, 0 when not or when the check does not apply, -1 on a failure.
    virtual int HasAddTaxItemAfterAmend(IProgressView* progress) = 0;
    virtual bool CheckSSDYXSYYLJ() = 0;
    virtual bool CheckGQJL() = 0;
    virtual bool CheckTQTX() = 0;
};

class TYKYJDeclareDataChecker : public TInterfacedObject, public virtual IYKYJDeclareDataChecker {
public:
    explicit TYKYJDeclareDataChecker(TDeclareCheckScope scope);

    IPtr<IErrorInfo> GetLastError() override { return FErrorInfo; }
    bool CheckWage() override;
    bool CheckLabor() override;
    bool CheckRoyalty() override;
    bool CheckFranchise() override;
    bool DoCheckWYID() override;
    bool checkNSRDjxh() override;
    bool CheckQNJ() override;
    bool CheckNJLQ() override;
    bool CheckLaborAccu() override;
    bool CheckJCHT() override;
    bool CheckYQFZRSR() override;
    bool CheckDWDJXZGSF() override;
    bool CheckNTBC() override;
    bool DoCalcCheck(const std::string& sdxm) override;
    int HasAddTaxItemAfterAmend(IProgressView* progress) override;
    bool CheckSSDYXSYYLJ() override;
    bool CheckGQJL() override;
    bool CheckTQTX() override;

    // One per-kind check as the table of kinds describes it.
    enum class TLaborMode { None, General, Cumulative };
    struct TKindCheck;

private:
    bool RunKindCheck(const TKindCheck& check);
    // 0 no abnormal person (or the check does not apply), 1 found, -1 the
    // manager could not say.
    int DoCheckUnNormal(IARU_YKYJ_TaxItemManager& manager);
    bool DoCheckLaborFieldMath(IARU_YKYJ_TaxItemManager& manager, bool cumulative);
    bool DoDoCalcCheck(const std::string& sdxm);
    // 0 passed, -1 failed.
    int DoCheckZXFJKC();
    // The month's rows of the table with a cumulative deduction, after the
    // leading columns; nil, the failure noted, when they cannot be read.
    IPtr<IDBQuery> DeductionRows(const char* operation, const std::string& table, const char* leading);
    int DoCheckZXFJKCInWage(std::string& text);
    int DoCheckZXFJKCInHZSB(std::string& text);
    int DoHasAddTaxItemAfterAmend(IProgressView* progress);
    bool HasSDXMAddTaxItem(const std::string& table, std::string& text, IProgressView* progress,
                           const std::string& backupTable);
    bool DoHasSDXMAddTaxItem(const std::string& table, std::string& text, IProgressView* progress,
                             const std::string& backupTable);

    // The failure handling every logged operation shares.
    void Failed(const char* operation, const std::exception& e);
    bool DatabaseFailed(const char* logFormat, const std::string& sql, const std::string& reason);

    TDeclareCheckScope FScope;
    IPtr<IErrorInfo> FErrorInfo;
};

}  // namespace kv
