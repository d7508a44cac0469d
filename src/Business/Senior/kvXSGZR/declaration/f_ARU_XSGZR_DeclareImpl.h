// The XSGZR declaration record (one row of ARU_FLSD_XSGZR_SBZB, a version
// of one agent's month; SBCS counts the versions) and the declaration
// manager that keeps those records in step with the month's income rows:
// the month's current record, re-totalled while the month is not filed,
// saving and loading, the checks before a filing and what the return adds
// to the shared filing path.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "f_ARU_XSGZR_DeclareIntf.h"
#include "f_DeclareOperations.h"

namespace kv {

inline constexpr const char* kXSGZRDeclareTable = "ARU_FLSD_XSGZR_SBZB";
inline constexpr const char* kXSGZRBusinessType = "A061005002";
inline constexpr const char* kXSGZRReportName = "限售股转让所得";

class TARU_XSGZR_DeclareInfo : public TARU_DeclareInfo, public virtual IARU_XSGZR_DeclareInfo {
    KV_BUSINESS_CLASS(TARU_XSGZR_DeclareInfo, TARU_DeclareInfo)
public:
    // An empty record of the report kind "SB0636".
    TARU_XSGZR_DeclareInfo();
    // A new version of the current month for the current agent: not
    // invalidated, the months of the business calendar, made now.
    TARU_XSGZR_DeclareInfo(int32_t sblx, int32_t sbcs);
    KV_INTERFACES(TARU_DeclareInfo, IARU_XSGZR_DeclareInfo)

    TDateTime GetSCSJ() const override { return FSCSJ; }
    TDateTime GetZFSJ() const override { return FZFSJ; }
    int32_t GetTag() const override { return FTag; }
    std::string GetSBLXText() const override { return GetSBLX() == 0 ? "正常申报" : "更正申报"; }
    void SetSCSJ(TDateTime v) override { FSCSJ = v; }
    void SetZFSJ(TDateTime v) override { FZFSJ = v; }
    void SetTag(int32_t v) override { FTag = v; }

private:
    TDateTime FSCSJ, FZFSJ;
    int32_t FTag = 0;
};

// The month, its current record and the loads are the module's own (the
// month is the income module's, the record follows its rows); filing,
// feedback, invalidation, the payment result and the amendment are the
// return modules' shared operations over the XSGZR texts, package and backup.
class TARU_XSGZR_DeclareManager : public TDeclareOperationsCore, public virtual IARU_XSGZR_DeclareManager {
    KV_BUSINESS_CLASS(TARU_XSGZR_DeclareManager, TDeclareOperationsCore)
public:
    TARU_XSGZR_DeclareManager();
    KV_INTERFACES(TDeclareOperationsCore, IARU_XSGZR_DeclareManager)
    KV_SERVICE_CLASS(TARU_XSGZR_DeclareManager)

    int Init() override;
    std::string GetSDYF() override;
    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    // The current month's record: the stored one, its totals taken from the
    // rows while it may still be filed, or a new one stored when the month
    // has rows; nil with 1000003 when it has none.
    IPtr<IARU_DeclareInfo> GetDeclareInfo() override;
    void SetSDYF(const std::string& sdyf) override;
    IPtr<IARU_DeclareInfo> NewDeclareInfo() override;
    IPtr<IARU_DeclareInfo> LoadData(const std::string& sdyf) override;
    int LoadData(IPtr<IItems>& list) override;
    // The cached record allows asking for feedback.
    bool IsDeclared() override;
    void ReSet() override;
    bool GenerateQueryFile(IARU_DeclareInfo* info, std::string& fileName, int option) override;
    // The persons of the month's rows of the module's income item, each
    // once, the pseudo-persons left out.
    int LoadAllNsridListBySDYF(const std::string& sdyf, IPtr<IStringList>& list) override;
    int IsDeclaredNextSDYF(IARU_DeclareInfo*) override { return -1; }
    // The current record's marks allow a filing and, unless it is sent,
    // no person of the month is abnormal.
    bool CanDeclare() override;
    int CanDeclare(IProgressView*, const std::string&) override { return CanDeclare() ? 0 : -1; }

    // The month's persons whose staff record is not normal: false with
    // their lines in the error.
    bool CheckSBData();
    // False with the message when a person of the month was never
    // submitted to the tax office successfully (no archive number).
    bool DOcheckNSRDjxh(std::string& message);

protected:
    bool IsOwnRecord(IARU_DeclareInfo* info) override;
    std::vector<IPtr<IARU_DeclareInfo>> ReadRecords(IDBQuery& query) override;
    // The month's first version, its totals not read yet.
    IPtr<IARU_DeclareInfo> NewMonthRecord(const std::string& sdyf) override;
    // Of the income module's month, withheld this month, not filed.
    IPtr<IARU_DeclareInfo> NewFurtherRecord(const std::string& sdyf, int32_t sblx, int32_t sbcs) override;
    std::vector<std::string> PersonTables() override { return {"ARU_FLSD_XSGZRSDB"}; }
    // f_ARU_XSGZR_DeclareFiling.cpp: the legal filing period, the record's
    // state and persons, every person submitted with an archive number.
    bool PreFilingChecks(IARU_DeclareInfo* info, IProgressView* progress) override;
    // The return and the certificate request zipped (f_ARU_XSGZR_ReportFileGenerator.h).
    bool GenerateReportFile(IARU_DeclareInfo* info, IStringList* files, IProgressView* progress) override;
    // f_ARU_XSGZR_DeclareAmend.cpp: the month's income rows into their twin.
    std::unique_ptr<TAmendTableBackup> NewAmendBackup() override;
    // The XSGZR return's own step: the user confirms the amendment, as it
    // stands for the later months too.
    bool BeforeStartAmend(IARU_DeclareInfo* info, IProgressView* progress) override;
    // The month is the income module's: it is read anew with the record.
    void ForgetCurrent() override { ReSet(); }

private:
    // The month's totals from the income rows into the record: 0, or -1
    // (1000003 when the month has no rows).
    int DoLoadDeclareInfoFromXsgzr(const std::string& sdyf, IARU_DeclareInfo* info);
    // SBBZ, SBFKBZ and KKFKBZ as one declaration status code.
    static int SBStatus(IARU_DeclareInfo* info);
};

// Re-totals the record from its month's rows and stores it through the
// declaration manager: true, or false with the reason in error.
bool Summarize(IARU_DeclareInfo* info, IErrorInfo* error);

// The income manager's re-totalling after the month's rows changed: the
// current record's totals, and those of a stored record of a month whose
// rows are all gone; true when nothing is to be stored.
bool SummarizeXSGZRDeclaration(IErrorInfo* error);

}  // namespace kv
