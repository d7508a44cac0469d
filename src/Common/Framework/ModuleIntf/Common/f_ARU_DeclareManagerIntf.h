// The declaration manager that every return module offers for its
// declaration records, and what the managers share of it: the names of the
// actions a record allows and the log line of an action its marks refuse.
#pragma once

#include <string>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_CommonIntf.h"
#include "f_UIIntf.h"

namespace kv {

// The declaration manager of a return kind: one declaration record per
// income month of the current agent, the highest SBCS the current one.
// Failures leave their reason in GetLastError.
struct IARU_DeclareManager : virtual IInterface {
    KV_DECLARE_IID("{C7825ACD-BDDD-44C9-92E7-1669F85A5193}");
    // Takes the income month of the business calendar: 0, or -1.
    virtual int Init() = 0;
    // The income month ("yyyymm") of the return the manager works on.
    virtual std::string GetSDYF() = 0;
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // The declaration record of the current month, stored as a new return
    // when the month has none; nil when it cannot be stored.
    virtual IPtr<IARU_DeclareInfo> GetDeclareInfo() = 0;
    // Works on another month from now on.
    virtual void SetSDYF(const std::string& sdyf) = 0;
    // An empty record of the kind.
    virtual IPtr<IARU_DeclareInfo> NewDeclareInfo() = 0;
    virtual IPtr<IARU_DeclareInfos> NewDeclareInfos() = 0;
    // Stores the record (a record of another kind is refused): 0, or -1.
    virtual int SaveDeclareInfo(IARU_DeclareInfo* info) = 0;
    // The current record of the month; nil when there is none.
    virtual IPtr<IARU_DeclareInfo> LoadData(const std::string& sdyf) = 0;
    // The current record of every month of the agent, newest month first,
    // into the list (a new IARU_DeclareInfos when nil): 0, or -1.
    virtual int LoadData(IPtr<IItems>& list) = 0;
    // By a condition: empty gives LoadData(list); else a JSON object whose
    // "SDYF" names a month, whose record (when it can be read) is the one
    // entry. The list is emptied first (a new IARU_DeclareInfos when nil): 0,
    // or -1 for a condition that is no JSON object.
    virtual int LoadData(const std::string& condition, IPtr<IItems>& list);
    // Files the record's return with the tax office: 0, or -1. A failure
    // that cannot have reached the office leaves the record fileable again;
    // one that may have reached it leaves it waiting for feedback.
    virtual int Declare(IARU_DeclareInfo* info, IProgressView* progress) = 0;
    // Asks the tax office for the result of the filing (or, for a return it
    // accepted, whether it is still in force) and takes it into the record:
    // 0 with the message file (error code 2), or -1.
    virtual int FeedBack(IARU_DeclareInfo* info, IProgressView* progress) = 0;
    // Starts an amendment of a filed return: the month's tables backed up
    // and a new current record (SBLX 1, SBCS + 1) that the record takes, in
    // one transaction: 0 (with the message file, error code 2, when a copy
    // of the form was written), or -1 and nothing changed.
    virtual int StartAmend(IARU_DeclareInfo* info, IProgressView* progress) = 0;
    // Revokes the amendment: the month's tables back as they were before
    // it, its record deleted and the record the one before it, in one
    // transaction: 0, or -1 and nothing changed.
    virtual int RevokeAmend(IARU_DeclareInfo* info, IProgressView* progress) = 0;
    // Asks the tax office to invalidate the filed return of the month's
    // current record; the answer (code 1, also on success) says how it went:
    // 0 when it was asked and answered, -1 otherwise.
    virtual int InvalidDeclare(IARU_DeclareInfo* info, IProgressView* progress) = 0;
    // The return of the current month has been sent.
    virtual bool IsDeclared() = 0;
    // Forgets the month and its record.
    virtual void ReSet() = 0;
    // Writes the query file of a filed return; false with the reason.
    virtual bool GenerateQueryFile(IARU_DeclareInfo* info, std::string& fileName, int option) = 0;
    // Writes the record's declaration form as an Excel workbook to fileName
    // (a full path): 0, or -1 with the reason. A return kind without such a
    // form writes none.
    virtual int GenerateReport(IARU_DeclareInfo* /*info*/, const std::string& /*fileName*/,
                               IProgressView* /*progress*/) {
        return -1;
    }
    // Asks the tax office how the return's tax stands and takes the payment
    // mark and text into the record and the payment table: 0, or -1 and the
    // record as it was.
    virtual int GetTaxPaymentResult(IARU_DeclareInfo* info, IProgressView* progress) = 0;
    // The NSRID of every person with income rows in the month, each once,
    // into the list (a new one when nil): 0, or -1.
    virtual int LoadAllNsridListBySDYF(const std::string& sdyf, IPtr<IStringList>& list) = 0;
    // 1 when the month after the record's has been declared (or is being
    // amended), 0 when not, -1 on a failure.
    virtual int IsDeclaredNextSDYF(IARU_DeclareInfo* info) = 0;
    // The normal return that the amendment amends; normal stays as it is
    // when there is none.
    virtual void GetNormalDeclareByAmend(IARU_DeclareInfo* amend, IPtr<IARU_DeclareInfo>& normal) = 0;
    // The checks of the month's data before filing. A return kind without
    // checks of its own finds nothing.
    // The per-kind checks, all of them: true when each passed; the error
    // (code 1) holds a JSON object of the failed kinds' messages, "{}" when
    // none failed.
    virtual bool CanDeclare() { return true; }
    // The check "Check" of params names: "WholeClerk" (the whole staff
    // register against the month's rows) or "AfterAmend" (persons an
    // amendment added), any other the per-kind checks. 0 nothing found, 1
    // findings the user may accept, -1 blocking findings or a failure; the
    // findings in the error, a long text as a message file (code 2).
    virtual int CanDeclare(IProgressView* /*progress*/, const std::string& /*params*/) { return 0; }
};


// "daDeclare" … "daNull".
const char* DeclareActionName(TDeclareAction action);
// The names of the actions in value order, joined by ","; empty for none.
std::string DeclareActionNames(TDeclareActions actions);
// The error-log line of an action the record's marks do not allow.
void LogRefusedDeclareAction(IARU_DeclareInfo& info, TDeclareAction refused);

}  // namespace kv
