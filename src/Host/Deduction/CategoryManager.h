// The special-deduction service the shell and the return views ask: the
// download check, the staff submission state before a download and the
// state of the agent's deductions before the wage pre-fill and the filing,
// over the installation's deduction records.
#pragma once

#include "DeductionManagers.h"

namespace kvhost::deduction {

class TCategoryManager : public TManagerBase, public virtual IARU_ZXFJKC_CategoryManager {
public:
    KV_INTERFACES(TManagerBase, IARU_ZXFJKC_CategoryManager)
    KV_SERVICE_CLASS(TCategoryManager)

    bool IsDownloadUpToDate(const std::string& params, int reserved) override;
    int DownloadAll(const std::string& params, IProgressView* progress) override;
    IPtr<IErrorInfo> GetLastError() override { return error_; }
    int GetNsrDeclareState() override;
    int CheckBeforeDownload(const std::string& params, IPtr<INsrItems>& list, IProgressView* progress) override;
    bool HasZXFJKCData(int KJYWRID, const std::string& year) override;
    int CheckBeforePrefill(int KJYWRID, const std::string& year, std::string& result, int& kind) override;
    bool RecalcDeductionAmounts(INsrItems* persons, const std::string& year, IProgressView* progress) override;
    int CheckBeforeDeclare(const std::string& params, IProgressView* progress) override;
    // The deductions are kept under the person's NSRID, which a new archive
    // number leaves as it is: nothing follows.
    int SyncNsrChange(INsrItem*, const std::string&, IProgressView*) override { return 0; }

private:
    // The normal staff (of them the employees only) and how many of them
    // the office knows; false with the reason.
    bool StaffCounts(bool employeesOnly, int& all, int& submitted);
    // "XM（ZZHM）" of the persons of the year whose SBBZ is in states, one a line.
    int PersonsInStates(int agent, const std::string& year, const char* states, std::string& lines);
};

inline constexpr const char* kNoEmployeeText = "当前没有可下载专项附加扣除信息的雇员。";
inline constexpr const char* kStaffNotSubmittedText = "请先进行【人员信息采集】并报送成功后再进行下载更新。";
inline constexpr const char* kSomeNotSubmittedText =
    "有%d名雇员尚未报送人员信息，本次下载不包含其专项附加扣除信息。请先报送人员信息，或确认继续下载。";
inline constexpr const char* kDownloadUnavailableText = "当前无法从税务机关下载专项附加扣除信息，请稍后再试。";

}  // namespace kvhost::deduction
