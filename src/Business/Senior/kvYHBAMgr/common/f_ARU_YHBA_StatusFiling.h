// Filing and feedback of the YHBA kinds whose head keeps a single status
// SBZT (0 未申报, 1 申报处理中, 2 申报成功, 3 申报失败) with its record number
// SBJLH, the serial number YBLSH of the last request, the feedback text
// FKXX and the filing number BABH, read and written by property name. The
// kind gives its body, its person check and its storage; the sending
// (NO007), the feedback (NO008), the status moves and the summary file are
// the same for all.
#pragma once

#include <functional>
#include <string>

#include "f_ARU_YHBA_FilingKinds.h"
#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"
#include "f_UIIntf.h"

namespace kv {

struct TYHBAStatusKind {
    TYHBAFilingKind Kind;
    // The trace and log name of the kind's manager ("TARU_YHBA_KJCGBAManager").
    const char* Manager;
    // The body of the head as JSON text (UTF-8); raises when it cannot be made.
    std::function<std::string(IInterface& head)> Body;
    // Whether every person of the head is in the loaded staff register.
    std::function<bool(IInterface& head)> PersonsKnown;
    // Stores the head as it is: 0, or -1 with the error information set.
    std::function<int(IInterface& head)> Store;
    // Gives a refused head a new number (head and children) and stores it
    // under that number in place of the old rows, as one transaction: -1
    // leaves the stored filing and the head's numbers as they were.
    std::function<int(IInterface& head)> StoreRenumbered;
    // A "still processing" answer: false keeps the fixed "申报处理中。" in
    // FKXX; true puts the answer's own message there and on the summary line.
    bool PendingTakesMessage = false;
};
// A refused head's new number and its store under it, as one transaction:
// 0 when both steps gave 0 and the transaction is committed; otherwise it
// is rolled back, restore puts the head's old numbers back and the error
// keeps what the steps left (the database failure when they left none).
int StoreRenumberedAtomically(IErrorInfo& error, const std::function<int()>& renumber,
                              const std::function<int()>& store, const std::function<void()>& restore);

inline constexpr const char* kYHBANoAnswer = "网络异常，未收到局端反馈信息，请稍后重试。";
inline constexpr const char* kYHBAProcessing = "申报处理中。";

class TYHBAStatusFiler {
public:
    TYHBAStatusFiler(const TYHBAStatusKind& kind, IErrorInfo& error) : FKind(kind), FError(error) {}

    // Sends the heads from the last to the first; refused heads leave the
    // list. 0 all sent, -1 none, else 1; the summary file in the error
    // information (code 2).
    int Declare(IItems* heads, IProgressView* progress);
    // Asks for the answer of each head, first to last; the same results.
    int Feedback(IItems* heads, IProgressView* progress);

private:
    enum class TOutcome { Failed, Filed, Pending };
    // The head at the index; false when it failed.
    using TStep = std::function<bool(IItems& heads, int index, IProgressView& view, std::string& summary)>;

    // Runs the step over the heads (from the last one when lastFirst) under
    // progress, then writes the summary file.
    int Walk(const char* method, IItems* heads, IProgressView* progress, const char* title, bool lastFirst,
             const TStep& step);

    bool CanDeclare(IBusinessObject& head, std::string& msg);
    int DoDeclare(IBusinessObject& head);
    bool CanFeedback(IBusinessObject& head, std::string& msg);
    TOutcome DoFeedback(IBusinessObject& head);
    TOutcome Refused(IBusinessObject& head, const std::string& reason);
    TOutcome Stored(IBusinessObject& head, TOutcome outcome);
    std::string Name(const char* method) const;
    int Failed(const char* method, const std::exception& e);

    const TYHBAStatusKind& FKind;
    IErrorInfo& FError;
};

}  // namespace kv
