// The steps a return's filing view takes alike in every return: the checks
// before a filing that ask the hub and the staff manager, the persons still
// to agree to the filing's confirmation invitation, the offer to pay, the
// payment result fetched, the export of the return's forms, and the log
// saved to a text file. The filing logics keep what differs between them.
#pragma once

#include <string>
#include <vector>

#include "f_CodeDictIntf.h"
#include "f_ReturnFilingServices.h"

namespace kv {

// A code's name in a dictionary; empty for none.
std::string CodeName(IBaseCodeDict* dict, const std::string& code);

// The declaration manager's last error shown as it is (empty for none).
void ShowDeclareError(TReturnFilingServices& services);

// Whether a filing of month may start: the declaration period, the persons
// of the month readable and none with a staff record not yet accepted.
// Shows why not.
bool DeclarePreconditions(TReturnFilingServices& services, const std::string& month);

// The time the invitations are reckoned from: the normal filing's for an
// amendment, now otherwise.
std::string InvitationTime(TReturnFilingServices& services, IARU_DeclareInfo* record);

// The persons of month still to agree to the confirmation invitation into
// invitations; a failure is shown and leaves invitations as it was.
void LoadPendingInvitations(TReturnFilingServices& services, const std::string& month, IARU_DeclareInfo* record,
                            IPtr<IInvitationList>& invitations);

// What the log says of the persons still to agree: the count, then each
// person (the list sorted by state and name) with the invitation's state.
std::vector<std::string> InvitationLines(IInvitationList& invitations);

// "申报成功，是否立即办理缴税业务？": yes opens the payment function.
void OfferPaymentNow(TReturnFilingServices& services);

// The payment result of record fetched; false after showing the failure.
bool FetchPaymentResult(TReturnFilingServices& services, IARU_DeclareInfo* record);

// The file names the export proposes: agent and month in a format each.
struct TReturnExportNames {
    const char* Hall;
    const char* Standard;
};
// The hall ("导出大厅表样", .zip) or standard form (.xlsx) of month: the
// hall's warning, the file dialog, an existing file replaced when asked and
// not in use, the export and its outcome.
void ExportReturnForm(TReturnFilingServices& services, bool hall, const std::string& month,
                      const TReturnExportNames& names);
// A chosen name, trimmed, with the extension unless it ends so (any case).
std::string ExportTargetName(const std::string& chosen, const std::string& extension);

// A filing action's button of the sending step.
struct TFilingActionButton {
    TDeclareAction Action;
    const char* Caption;
};
// The buttons of the actions a record allows, as every return's sending
// step shows them left to right after its export pop-up: 获取反馈, 发送申报,
// 作废申报, 更正申报, 撤销更正 (those allowed).
std::vector<TFilingActionButton> FilingActionButtons(const TDeclareActions& allowed);

// The log's lines as one text, "\r\n" between them.
std::string JoinLogLines(const std::vector<std::string>& lines);

// The log saved to a text file the clerk chooses; its folder opened.
void SaveFilingLog(const std::string& text);

}  // namespace kv
