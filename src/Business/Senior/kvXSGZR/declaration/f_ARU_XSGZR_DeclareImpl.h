// The XSGZR declaration record (one row of ARU_FLSD_XSGZR_SBZB, a version
// of one agent's month; SBCS counts the versions) and the declaration
// manager that keeps those records in step with the month's income rows:
// the month's current record, re-totalled while the month is not filed,
// saving and loading, the checks before a filing, the filing and its
// feedback (f_ARU_XSGZR_DeclareFiling.cpp), the amendment, the
// invalidation and the payment result.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_XSGZR_DeclareIntf.h"
#include "f_DeclareManagerBase.h"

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

class TARU_XSGZR_DeclareManager : public TDeclareManagerBase, public virtual IARU_XSGZR_DeclareManager {
    KV_BUSINESS_CLASS(TARU_XSGZR_DeclareManager, TDeclareManagerBase)
public:
    TARU_XSGZR_DeclareManager();
    KV_INTERFACES(TDeclareManagerBase, IARU_XSGZR_DeclareManager)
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
    IPtr<IARU_DeclareInfos> NewDeclareInfos() override;
    int SaveDeclareInfo(IARU_DeclareInfo* info) override;
    IPtr<IARU_DeclareInfo> LoadData(const std::string& sdyf) override;
    int LoadData(IPtr<IItems>& list) override;
    // f_ARU_XSGZR_DeclareFiling.cpp
    int Declare(IARU_DeclareInfo* info, IProgressView* progress) override;
    int FeedBack(IARU_DeclareInfo* info, IProgressView* progress) override;
    // f_ARU_XSGZR_DeclareAmend.cpp: a new amendment version of a filed
    // month over a backup of its rows, or the backup put back and the
    // amendment gone; each all or nothing.
    int StartAmend(IARU_DeclareInfo* info, IProgressView* progress) override;
    int RevokeAmend(IARU_DeclareInfo* info, IProgressView* progress) override;
    // f_ARU_XSGZR_DeclareInvalid.cpp: only the month's current version.
    int InvalidDeclare(IARU_DeclareInfo* info, IProgressView* progress) override;
    // f_ARU_XSGZR_PaymentResult.cpp
    int GetTaxPaymentResult(IARU_DeclareInfo* info, IProgressView* progress) override;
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

private:
    // The month's totals from the income rows into the record: 0, or -1
    // (1000003 when the month has no rows).
    int DoLoadDeclareInfoFromXsgzr(const std::string& sdyf, IARU_DeclareInfo* info);
    // SBBZ, SBFKBZ and KKFKBZ as one declaration status code.
    static int SBStatus(IARU_DeclareInfo* info);
    // f_ARU_XSGZR_DeclareFiling.cpp
    bool PreFilingChecks();
    bool DoDeclare(IARU_DeclareInfo* info, IProgressView* progress);
    bool DoFeedBack(IARU_DeclareInfo* info, IProgressView* progress);
    bool AmendmentPaymentResult(IARU_DeclareInfo* info, std::string& message, IProgressView* progress);
    // f_ARU_XSGZR_DeclareAmend.cpp
    int DoStartAmendDeclare(IARU_DeclareInfo* info, IProgressView* progress);
    int DoRevokeAmend(IARU_DeclareInfo* info, IProgressView* progress);
    // f_ARU_XSGZR_DeclareInvalid.cpp; current: the month's current version
    // or nil (then the result is not stored).
    int DoInvalidDeclare(IARU_DeclareInfo* info, IARU_DeclareInfo* current, IProgressView* progress);
    bool ParseInvalidData(IARU_DeclareInfo* info, const std::string& answer, IProgressView* progress);
    // f_ARU_XSGZR_PaymentResult.cpp; mode 1 from the feedback of an
    // accepted amendment, mode 2 asked by the user.
    int DoGetTaxPaymentResult(IARU_DeclareInfo* info, int mode, IProgressView* progress);

    bool FInitialized = false;
    std::string FSDYF;
    IPtr<IARU_DeclareInfo> FCurrent;
};

// Re-totals the record from its month's rows and stores it through the
// declaration manager: true, or false with the reason in error.
bool Summarize(IARU_DeclareInfo* info, IErrorInfo* error);

// The income manager's re-totalling after the month's rows changed: the
// current record's totals, and those of a stored record of a month whose
// rows are all gone; true when nothing is to be stored.
bool SummarizeXSGZRDeclaration(IErrorInfo* error);

}  // namespace kv
