// The operations of a monthly return with the tax office, alike for every
// return kind that keeps its declaration record through the declaration
// core: filing (ND002) and its feedback (ND003, ND004 for an accepted
// return, then NM002 for an accepted amendment), invalidation (ND005) of
// the month's latest record only, the payment result (NM002), and the
// amendment started and revoked over a backup of the month's tables (each
// all-or-nothing, one transaction level). A kind gives its texts, its
// package of documents, its backup pairs and its further records, and
// hooks where it has a step of its own. Every return kind files here.
#pragma once

#include <memory>
#include <string>

#include "f_AmendTableBackup.h"
#include "f_DeclareManagerCore.h"

namespace kv {

// What each operation checks first and refuses with.
struct TDeclareOperationChecks {
    TActionCheck Declare, FeedBack, Invalid, Payment, StartAmend, RevokeAmend;
};

class TDeclareOperationsCore : public TDeclareManagerCore {
    KV_BUSINESS_CLASS(TDeclareOperationsCore, TDeclareManagerCore)
public:
    TDeclareOperationsCore(const TDeclareKind& kind, const TDeclareOperationChecks& checks)
        : TDeclareManagerCore(kind), FChecks(checks) {}

    // 0 when the tax office took the filing; a filing that cannot have
    // reached it leaves the record fileable again.
    int Declare(IARU_DeclareInfo* info, IProgressView* progress) override;
    // 0 with code 2 and the name of the message file in the last error.
    int FeedBack(IARU_DeclareInfo* info, IProgressView* progress) override;
    // 0 with the office's answer (code 1) in the last error; refused for a
    // record that is not the month's latest.
    int InvalidDeclare(IARU_DeclareInfo* info, IProgressView* progress) override;
    int GetTaxPaymentResult(IARU_DeclareInfo* info, IProgressView* progress) override;
    // On 0 the record is the new amendment, or the record current again.
    int StartAmend(IARU_DeclareInfo* info, IProgressView* progress) override;
    int RevokeAmend(IARU_DeclareInfo* info, IProgressView* progress) override;

protected:
    // What must hold before the record is locked; false with the reason.
    virtual bool PreFilingChecks(IARU_DeclareInfo* /*info*/, IProgressView* /*progress*/) { return true; }
    // The documents of the record zipped: on true the list's only line is
    // the package; false with the reason in the last error.
    virtual bool GenerateReportFile(IARU_DeclareInfo* info, IStringList* files, IProgressView* progress) = 0;
    // The backup of the month's tables an amendment works over.
    virtual std::unique_ptr<TAmendTableBackup> NewAmendBackup() = 0;
    // A further return of the month of the kind, not stored.
    virtual IPtr<IARU_DeclareInfo> NewFurtherRecord(const std::string& sdyf, int32_t sblx, int32_t sbcs) = 0;
    // What a kind's amendment takes from the filed record beyond what every
    // amendment takes.
    virtual void CompleteAmendment(IARU_DeclareInfo& /*amendment*/, IARU_DeclareInfo& /*filed*/) {}
    // What a kind refuses an invalidation for beyond the record's marks;
    // false with the reason.
    virtual bool MayInvalidate(IARU_DeclareInfo* /*info*/) { return true; }
    // Runs before an amendment starts, outside its transaction so that no
    // write waits on it: false with the reason (none when the user said no).
    virtual bool BeforeStartAmend(IARU_DeclareInfo* /*info*/, IProgressView* /*progress*/) { return true; }
    // The amendment is stored for good: what the kind tells the user.
    virtual void AmendStarted(IARU_DeclareInfo& /*amendment*/) {}
    // After an operation changed the month's record: read anew when next asked.
    virtual void ForgetCurrent() { FCurrent = nullptr; }

    bool DoDeclare(IARU_DeclareInfo* info, IProgressView* progress);
    bool DoFeedBack(IARU_DeclareInfo* info, IProgressView* progress);
    // Mode 1 after the feedback of an accepted amendment, 2 on request.
    int DoGetTaxPaymentResult(IARU_DeclareInfo* info, int mode, IProgressView* progress);
    int DoInvalidDeclare(IARU_DeclareInfo* info, IProgressView* progress);
    int DoStartAmendDeclare(IARU_DeclareInfo* info, IProgressView* progress);
    int DoRevokeAmend(IARU_DeclareInfo* info, IProgressView* progress);
    // The amendment of an accepted record: the next count, to be filed,
    // replacing the record's serial, its totals and cloud marks taken over.
    IPtr<IARU_DeclareInfo> AmendmentOf(IARU_DeclareInfo& filed);

private:
    bool BeginLevel(TDBTransaction& level, const char* operation);
    bool CommitLevel(TDBTransaction& level, const char* operation);

    TDeclareOperationChecks FChecks;
};

}  // namespace kv
