// The service of the reports on staff dispatched abroad: hands out the
// records, keeps the reports of the current agent in ARU_PYCJ_SBB and
// their persons in ARU_PYCJ_MXB, files them, fetches the answers and
// exchanges them with workbooks.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "f_ARU_YHBA_PYCJMgrIntf.h"
#include "f_BusinessIntf.h"
#include "f_DBIntf.h"

namespace kv {

class TARU_YHBA_PYCJBGBManager : public TBusinessObject, public virtual IARU_YHBA_PYCJBGBManager {
    KV_BUSINESS_CLASS(TARU_YHBA_PYCJBGBManager, TBusinessObject)
public:
    TARU_YHBA_PYCJBGBManager();
    KV_INTERFACES(TBusinessObject, IARU_YHBA_PYCJBGBManager)
    KV_SERVICE_CLASS(TARU_YHBA_PYCJBGBManager)

    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    IPtr<IARU_YHBA_PYCJBGBSBInfos> NewSBInfos() override;
    IPtr<IARU_YHBA_PYCJBGBSBInfo> NewSBInfo(const std::string& year) override;
    IPtr<IARU_YHBA_PYCJDetailItems> NewDetailItems() override;
    IPtr<IARU_YHBA_PYCJDetailItem> NewDetailItem(IARU_YHBA_PYCJBGBSBInfo* head) override;
    IPtr<IARU_YHBA_PYCJQueryCondition> NewQueryCondition() override;
    std::string GetSBZTText(int32_t code) override;
    int32_t GetSBZTCode(const std::string& name) override;
    int Declare(IARU_YHBA_PYCJBGBSBInfos* heads, IProgressView* progress) override;
    int Invalid(IARU_YHBA_PYCJBGBSBInfos* heads, IProgressView* progress) override;
    int Feedback(IARU_YHBA_PYCJBGBSBInfos* heads, IProgressView* progress) override;
    int LoadObjects(IPtr<IARU_YHBA_PYCJBGBSBInfos>& heads, IARU_YHBA_PYCJQueryCondition* condition,
                    IProgressView* progress) override;
    int LoadObject(const std::string& wysbh, IPtr<IARU_YHBA_PYCJBGBSBInfo>& head, IProgressView* progress) override;
    int SaveObject(IARU_YHBA_PYCJBGBSBInfo* head, IProgressView* progress) override;
    int DeleteObject(IARU_YHBA_PYCJBGBSBInfo* head) override;
    int DeleteObjects(IARU_YHBA_PYCJBGBSBInfos* heads, IProgressView* progress) override;
    int DeleteDetails(IARU_YHBA_PYCJBGBSBInfo* head, IARU_YHBA_PYCJDetailItems* rows,
                      IProgressView* progress) override;
    int ImportObject(const std::string& fileName, IARU_YHBA_PYCJBGBSBInfo* head, IProgressView* progress) override;
    int ExportObject(IARU_YHBA_PYCJBGBSBInfo* head, const std::string& fileName, IProgressView* progress) override;

    // The unique number of a new report of the current agent: its
    // KJYWRID, its code, the time stamp, the filing type and "01".
    std::string MakeWYSBH(int32_t sblx);
    // Fills the list with the stored rows of the head (a list is made when
    // none is given); false with the error set.
    bool LoadDetails(IARU_YHBA_PYCJBGBSBInfo& head, IPtr<IARU_YHBA_PYCJDetailItems>& rows);
    // The body of the filing request of the head and its rows, as JSON text.
    std::string FilingBody(IARU_YHBA_PYCJBGBSBInfo& head, IARU_YHBA_PYCJDetailItems& rows);

private:
    int Failed(const char* method, const std::exception& e);
    // Runs the statement; false with the database failure set and logged
    // in the caller's form (statement, reason).
    bool Execute(const std::string& sql, const char* logFormat);
    // Counts the stored persons and rewrites the head row (removed without persons).
    bool DoRelative4SBInfo(IARU_YHBA_PYCJBGBSBInfo& head);
    bool DeleteReports(IARU_YHBA_PYCJBGBSBInfos& heads, IProgressView& view, std::vector<std::string>& lines,
                       int& deleted);
    // Filing and feedback, in f_ARU_YHBA_PYCJFiling.cpp.
    using TPYCJHeadStep = std::function<void(IARU_YHBA_PYCJBGBSBInfo& head, std::vector<std::string>& lines)>;
    // Runs the step on each head under progress; the lines go to a result file.
    void EachHead(IARU_YHBA_PYCJBGBSBInfos& heads, IProgressView* progress, const TPYCJHeadStep& step);
    bool DoDeclareSingle(IARU_YHBA_PYCJBGBSBInfo& head, IARU_YHBA_PYCJDetailItems& rows);
    // stored: false when the answer could not be written (nothing changed).
    bool DoFeedBack(IARU_YHBA_PYCJBGBSBInfo& head, bool& stored);
    bool DoDecAndFeedSave(IARU_YHBA_PYCJBGBSBInfo& head);
    bool DoUpdateSBCS(IARU_YHBA_PYCJBGBSBInfo& head);
    std::string FeedbackLine(IARU_YHBA_PYCJBGBSBInfo& head);
    // The row of a sheet line, or nil with the line's message; in
    // f_ARU_YHBA_PYCJExcel.cpp.
    IPtr<IARU_YHBA_PYCJDetailItem> ImportedRow(const std::vector<std::string>& cells, int line,
                                               IARU_YHBA_PYCJBGBSBInfo& head, IARU_YHBA_PYCJBGBSBInfo& working,
                                               std::string& msg);
    // The filing counts of the persons already stored for the report.
    std::map<std::string, int32_t> StoredSBCS(IARU_YHBA_PYCJBGBSBInfo& head);

    IPtr<IErrorInfo> FLastError;
    std::map<int32_t, std::string> FSBZTNames;
    std::map<std::string, int32_t> FSBZTCodes;
};

inline constexpr const char* kPYCJClass = "TARU_YHBA_PYCJBGBManager";
inline constexpr const char* kPYCJBadParam = "参数异常。";

// The collected lines, one a line, in a result file named by the error
// (code 2).
void SetPYCJResultFile(IErrorInfo& error, const std::vector<std::string>& lines);
// A progress stop somewhere in [low, high].
int PYCJStopBetween(int low, int high);
// The head's BASJ as "yyyy-mm-dd hh:nn:ss".
std::string PYCJFilingTime(IARU_YHBA_PYCJBGBSBInfo& head);
// The agent's staff register; nil (logged) before the staff service is ready.
IPtr<INsrItems> PYCJStaff();

}  // namespace kv
