// The XSGZR declaration manager as far as the income manager needs it: the
// month's declaration record (kept in memory), whether the month is
// declared (never, yet), the persons of the month's rows and the month's
// re-summary. Filing, feedback, amendment and the stored declaration table
// are not provided here; those calls answer -1 with a message that says so.
#pragma once

#include <string>

#include "f_ARU_XSGZR_DeclareIntf.h"

namespace kv {

class TARU_XSGZR_DeclareManager : public TBusinessObject, public virtual IARU_XSGZR_DeclareManager {
    KV_BUSINESS_CLASS(TARU_XSGZR_DeclareManager, TBusinessObject)
public:
    TARU_XSGZR_DeclareManager();
    KV_INTERFACES(TBusinessObject, IARU_XSGZR_DeclareManager, IARU_DeclareManager)
    KV_SERVICE_CLASS(TARU_XSGZR_DeclareManager)

    // Takes the income month of the business calendar.
    int Init() override;
    std::string GetSDYF() override { return FSDYF; }
    IPtr<IErrorInfo> GetLastError() override { return FError; }
    // The month's record, made (not stored) on first request: the agent,
    // the month and the withholding month, SBCS 1, not declared.
    IPtr<IARU_DeclareInfo> GetDeclareInfo() override;
    void SetSDYF(const std::string& sdyf) override;
    IPtr<IARU_DeclareInfo> NewDeclareInfo() override;
    IPtr<IARU_DeclareInfos> NewDeclareInfos() override { return New<TARU_DeclareInfos>(); }
    int SaveDeclareInfo(IARU_DeclareInfo* info) override;
    // Nothing is stored yet: no month has a record.
    IPtr<IARU_DeclareInfo> LoadData(const std::string&) override { return nullptr; }
    int LoadData(IPtr<IItems>& list) override;
    int Declare(IARU_DeclareInfo*, IProgressView*) override { return NotProvided("Declare"); }
    int FeedBack(IARU_DeclareInfo*, IProgressView*) override { return NotProvided("FeedBack"); }
    int StartAmend(IARU_DeclareInfo*, IProgressView*) override { return NotProvided("StartAmend"); }
    int RevokeAmend(IARU_DeclareInfo*, IProgressView*) override { return NotProvided("RevokeAmend"); }
    int InvalidDeclare(IARU_DeclareInfo*, IProgressView*) override { return NotProvided("InvalidDeclare"); }
    bool IsDeclared() override { return false; }
    // Forgets the month's record.
    void ReSet() override { FDeclareInfo = nullptr; }
    bool GenerateQueryFile(IARU_DeclareInfo*, std::string& fileName, int) override;
    int GetTaxPaymentResult(IARU_DeclareInfo*, IProgressView*) override {
        return NotProvided("GetTaxPaymentResult");
    }
    // The NSRIDs of the month's rows of the module's income item, each once,
    // the group pseudo-persons left out.
    int LoadAllNsridListBySDYF(const std::string& sdyf, IPtr<IStringList>& list) override;
    int IsDeclaredNextSDYF(IARU_DeclareInfo*) override { return NotProvided("IsDeclaredNextSDYF"); }
    void GetNormalDeclareByAmend(IARU_DeclareInfo*, IPtr<IARU_DeclareInfo>&) override {}

private:
    int NotProvided(const char* operation);

    IPtr<IErrorInfo> FError;
    std::string FSDYF;
    IPtr<IARU_DeclareInfo> FDeclareInfo;
};

// Re-totals the declaration record from the month's rows; the declaration
// table is not kept yet, so nothing is to be done and the result is true.
bool SummarizeXSGZRDeclaration(IARU_DeclareInfo* info, IErrorInfo* error);

}  // namespace kv
