// The classified-income return with the tax office: filing (ND002), its
// feedback (ND003, ND004), invalidation (ND005), the payment result (NM002)
// and the amendment, as the return modules' shared operations over the
// FLSD declaration table, texts, package and backup pairs. The declaration
// manager hands these operations to it.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_FLSD_DeclareInfoImpl.h"
#include "f_DeclareOperations.h"

namespace kv {

class TFLSDDeclareOperations : public TDeclareOperationsCore {
    KV_BUSINESS_CLASS(TFLSDDeclareOperations, TDeclareOperationsCore)
public:
    TFLSDDeclareOperations();

    IPtr<IARU_DeclareInfo> NewDeclareInfo() override;
    // The main document of the record as its sealed query file; false
    // without a reason for a record of another kind.
    bool GenerateQueryFile(IARU_DeclareInfo* info, std::string& fileName, int option) override;
    int GenerateReport(IARU_DeclareInfo*, const std::string&, IProgressView*) override { return 0; }
    int IsDeclaredNextSDYF(IARU_DeclareInfo*) override { return -1; }
    bool CanDeclare() override { return true; }
    int CanDeclare(IProgressView*, const std::string&) override { return 0; }

protected:
    bool IsOwnRecord(IARU_DeclareInfo* info) override;
    std::vector<IPtr<IARU_DeclareInfo>> ReadRecords(IDBQuery& query) override;
    IPtr<IARU_DeclareInfo> NewMonthRecord(const std::string& sdyf) override;
    // Of the business calendar's withholding month.
    IPtr<IARU_DeclareInfo> NewFurtherRecord(const std::string& sdyf, int32_t sblx, int32_t sbcs) override;
    // An amendment is to be filed (SBBZ 1) and keeps the tax voucher number.
    void CompleteAmendment(IARU_DeclareInfo& amendment, IARU_DeclareInfo& filed) override;
    std::vector<std::string> PersonTables() override { return {"ARU_FLSD_MXB"}; }
    // Every person of the month once submitted to the tax office.
    bool PreFilingChecks(IARU_DeclareInfo* info, IProgressView* progress) override;
    // The package, then its totals stored in the record.
    bool GenerateReportFile(IARU_DeclareInfo* info, IStringList* files, IProgressView* progress) override;
    bool SaveSummary(IARU_DeclareInfo* record, const std::string& totals);
    std::unique_ptr<TAmendTableBackup> NewAmendBackup() override;
    // The status broadcast before the row is written.
    void BeforeSave(IARU_DeclareInfo* info) override;
};

}  // namespace kv
