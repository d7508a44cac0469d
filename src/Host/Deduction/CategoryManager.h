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
    int CheckBeforeDeclare(const std::string& params, IProgressView* progress) override;

private:
    // "XM（ZZHM）" of the persons of the year whose SBBZ is in states, one a line.
    int PersonsInStates(int agent, const std::string& year, const char* states, std::string& lines);
};

inline constexpr const char* kDownloadUnavailableText = "当前无法从税务机关下载专项附加扣除信息，请稍后再试。";

}  // namespace kvhost::deduction
