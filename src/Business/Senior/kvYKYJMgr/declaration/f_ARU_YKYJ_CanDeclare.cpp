// The declaration manager's checks before a filing: the per-kind checks
// as one JSON answer, the whole-staff check, the check after an amendment,
// and what Declare runs of them before it locks the record.
#include <nlohmann/json.hpp>

#include <unordered_set>

#include "f_ARU_YKYJ_CheckSupport.h"
#include "f_ARU_YKYJ_Check_DeclareData.h"
#include "f_ARU_YKYJ_DeclareExchange.h"
#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_TaxItemCommon.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

using C = TYKYJDeclareDataChecker;
const std::string kRule(51, '-');

// The per-kind checks in the order they run, each under the key its
// message is filed with.
struct TKindEntry {
    const char* Key;
    bool (*Run)(C&);
};
const TKindEntry kKindEntries[] = {
    {"wage", [](C& c) { return c.CheckWage(); }},
    {"NTBC", [](C& c) { return c.CheckNTBC(); }},
    {"labor", [](C& c) { return c.CheckLabor(); }},
    {"laboraccu", [](C& c) { return c.CheckLaborAccu(); }},
    {"Royalty", [](C& c) { return c.CheckRoyalty(); }},
    {"Franchise", [](C& c) { return c.CheckFranchise(); }},
    {"qnj", [](C& c) { return c.CheckQNJ(); }},
    {"njlq", [](C& c) { return c.CheckNJLQ(); }},
    {"jcht", [](C& c) { return c.CheckJCHT(); }},
    {"yqfzrsr", [](C& c) { return c.CheckYQFZRSR(); }},
    {"dwdjxzgsf", [](C& c) { return c.CheckDWDJXZGSF(); }},
    {"SSDYXSYYLJ", [](C& c) { return c.CheckSSDYXSYYLJ(); }},
    {"TQTX", [](C& c) { return c.CheckTQTX(); }},
    {"JCHT", [](C& c) { return c.DoCalcCheck(NeedSDXMDict()->GetDM0108()); }},
    {"GRGQJL", [](C& c) { return c.CheckGQJL(); }},
};

std::string Lines(const std::vector<std::pair<const char*, std::string>>& failures) {
    std::string text;
    for (const auto& [key, message] : failures) text += (text.empty() ? "" : "\r\n") + message;
    return text;
}

// The whole-staff check: every employee of the register has a wage row in
// the month, every insurance agent, securities broker and intern a
// continuous-labour row, and nobody both. Its findings go to a message file
// (code 2) of the error given.
class TWholeClerkCheck {
public:
    TWholeClerkCheck(const TDeclareCheckScope& scope, IErrorInfo& error, IProgressView& progress)
        : scope_(scope), error_(error), progress_(progress) {}

    // 0 nothing found, 1 findings the user may accept, -1 blocking ones or
    // a failure.
    int Run();

private:
    int QueryWageData();
    int DoQueryLaborData();
    int DoCheckWageLaborFillSameTime();
    int DoWholeClerkCheck();
    // A step in its band of the progress view; an unexpected failure ends
    // it with -1.
    int Step(const char* name, int from, int to, int (TWholeClerkCheck::*step)());
    int DatabaseFailed(const char* logFormat, const std::string& sql);
    // Rows done of count, set only when the position changes.
    void Advance(size_t done, size_t count);

    const TDeclareCheckScope& scope_;
    IErrorInfo& error_;
    IProgressView& progress_;
    IPtr<IDBQuery> query_ = GetGlobalDBQuery();
    std::unordered_set<std::string> wages_, labourPersons_;
    std::vector<std::pair<std::string, std::string>> labour_;  // NSRID and item, every row
};

int TWholeClerkCheck::Run() {
    progress_.Start("正在检查全员明细数据，请稍候...", 100, "进度");
    TProgressEnd end{&progress_};
    struct TCloseQuery {
        IDBQuery& Query;
        ~TCloseQuery() { Query.Close(); }
    } close{*query_};
    if (Step("QueryWageData", 0, 30, &TWholeClerkCheck::QueryWageData) != 0) return -1;
    if (Step("DoQueryLaborData", 30, 50, &TWholeClerkCheck::DoQueryLaborData) != 0) return -1;
    if (!SystemMonthBeforeWithholding()) return Step("DoWholeClerkCheck", 70, 100, &TWholeClerkCheck::DoWholeClerkCheck);
    // A month filed late: nobody may have both kinds of rows, and only a
    // normal return is held against the whole register.
    if (const int conflict = Step("DoCheckWageLaborFillSameTime", 50, 70, &TWholeClerkCheck::DoCheckWageLaborFillSameTime))
        return conflict;
    if (!scope_.Record || scope_.Record->GetSBLX() != 0) return 0;
    return Step("DoWholeClerkCheck", 70, 100, &TWholeClerkCheck::DoWholeClerkCheck);
}

int TWholeClerkCheck::Step(const char* name, int from, int to, int (TWholeClerkCheck::*step)()) {
    progress_.BeginSubRange(from, to);
    int result = -1;
    try {
        result = (this->*step)();
    } catch (const std::exception& e) {
        const std::string tag = std::string("[TYKYJDeclareManager.") + name + "]";
        LogError(tag + e.what());
        error_.SetError(1000001, tag + e.what());
    }
    progress_.EndSubRange();
    return result;
}

int TWholeClerkCheck::DatabaseFailed(const char* logFormat, const std::string& sql) {
    error_.SetError(1, kDBOperationFailed);
    LogErrorFmt(logFormat, {sql, query_->GetLastError()});
    return -1;
}

void TWholeClerkCheck::Advance(size_t done, size_t count) {
    const int position = int(done * 100 / (count + 1));
    if (position == progress_.GetPosition()) return;
    progress_.SetPosition(position);
    progress_.ProcessMessages();
}

int TWholeClerkCheck::QueryWageData() {
    using F = IARU_YKYJ_CategoryManager;
    IPtr<IARU_YKYJ_TaxItemManager> wages = NeedKindManager(&KindManager<IARU_YKYJ_TaxItemManagerGZXJ, &F::GetTaxItemManagerGZXJ>);
    const std::string sql = FormatSQL("SELECT DISTINCT NSRID FROM %s WHERE KJYWRID = %d AND SDYF = %q ",
                                      {wages->GetTableName(), CurrentAgentID(), scope_.SDYF});
    if (!query_->OpenSQL(sql)) return DatabaseFailed("QueryWageData 执行SQL：%s异常，原因：%s。", sql);
    std::vector<std::string> rows;
    for (; !query_->Eof(); query_->Next()) rows.push_back(query_->GetFields()->GetField(0)->GetAsString());
    query_->Close();
    for (size_t i = 0; i < rows.size(); ++i) {
        wages_.insert(rows[i]);
        Advance(i + 1, rows.size());
    }
    return 0;
}

int TWholeClerkCheck::DoQueryLaborData() {
    using F = IARU_YKYJ_CategoryManager;
    IPtr<IARU_YKYJ_TaxItemManager> labour = NeedKindManager(
        &KindManager<IARU_YKYJ_TaxItemManagerLWBCAccumulate, &F::GetTaxItemManagerAccumulateLWBC>);
    IPtr<ISDXMCodeDict> dict = NeedSDXMDict();
    const std::string items =
        FormatSQL("AND SDXM IN (%q, %q, %q)", {dict->GetDM0402(), dict->GetDM0403(), dict->GetDM0489()});
    const std::string sql = FormatSQL(" SELECT NSRID, SDXM FROM %s WHERE KJYWRID = %d AND SDYF = %q %s ",
                                      {labour->GetTableName(), CurrentAgentID(), scope_.SDYF, items});
    if (!query_->OpenSQL(sql))
        return DatabaseFailed("DoQueryLaborData 执行SQL：%s异常，原因：%s。", sql);
    for (; !query_->Eof(); query_->Next())
        labour_.emplace_back(query_->GetFields()->GetField(0)->GetAsString(),
                             query_->GetFields()->GetField(1)->GetAsString());
    query_->Close();
    for (size_t i = 0; i < labour_.size(); ++i) {
        labourPersons_.insert(labour_[i].first);
        Advance(i + 1, labour_.size());
    }
    return 0;
}

int TWholeClerkCheck::DoCheckWageLaborFillSameTime() {
    TCheckStaff staff;
    int conflicts = 0;
    std::string lines;
    for (size_t i = 0; i < labour_.size(); ++i) {
        const auto& [nsrid, sdxm] = labour_[i];
        if (wages_.count(nsrid))
            if (IPtr<INsrItem> n = staff.Find(nsrid)) {
                ++conflicts;
                lines += "\r\n" + Format("姓名【%s】证件类型【%s】证件号码【%s】：不能同时填报“正常工资薪金所得”和“%s”。",
                                         {n->GetXM(), ZZLXName(n->GetZZLX()), n->GetZZHM(), SDXMName(sdxm)});
            }
        Advance(i + 1, labour_.size());
    }
    if (conflicts == 0) return 0;
    SetMessageFileError(error_, "以下" + IntToStr(conflicts) + "位纳税人同时填写了“正常工资薪金所得”" +
                                    "和“劳务报酬（保险营销员、证券经纪人、其他连续劳务）所得”，请确认。" + "\r\n" + kRule +
                                    lines);
    return -1;
}

// The persons missing from one kind of rows, and how many of them hold a
// resident identity card.
struct TMissing {
    std::string Lines;
    int Count = 0, Residents = 0;

    void Add(INsrItem& n, bool resident) {
        Lines += CheckPersonLine(n, "姓名:【%s】证件类型:【%s】证件号码:【%s】") + "\r\n";
        ++Count;
        Residents += resident;
    }
};

int TWholeClerkCheck::DoWholeClerkCheck() {
    IPtr<IRZSGCYLXCodeDict> types = GetCodeDictService()->GetRZSGCYLXCodeDict();
    IPtr<IZZLXCodeDict> documents = GetCodeDictService()->GetZZLXCodeDict();
    if (!types || !documents) throw Exception("创建代码字典接口失败！");
    const std::string employee = types->GetEmployeeCode(), agent = types->GetInsuranceAgentCode(),
                      broker = types->GetSecuritiesBrokerCode(), intern = types->GetInternStudentCode(),
                      residentCard = documents->GetDM201(), month = scope_.SDYF;
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    const TDateTime monthStart = funcs->MonthFirstDay(month);
    // Interns are filed with continuous labour from 202007 on.
    const bool internsFiled = month >= "202007";
    TCheckStaff staff;
    INsrItems& persons = staff.Items();
    const size_t count = size_t(persons.GetCount());
    TMissing wage, labour;
    for (size_t i = 0; i < count; ++i) {
        IPtr<INsrItem> n = persons.GetNsrItem(int(i));
        const TDateTime left = n->GetLZRQ();
        const bool counted = n->GetNSRZT() == 0 && !(left.Value != kEmptyDate && left < monthStart) &&
                             funcs->DateToMonthText(n->GetRZSGRQ()) <= month;
        if (counted) {
            const std::string type = IntToStr(n->GetRZSGLX());
            const bool resident = n->GetZZLX() == residentCard;
            if (type == employee && !wages_.count(n->GetNSRID())) wage.Add(*n, resident);
            if ((type == agent || type == broker || (type == intern && internsFiled)) &&
                !labourPersons_.count(n->GetNSRID()))
                labour.Add(*n, resident);
        }
        Advance(i + 1, count);
    }
    if (wage.Count == 0 && labour.Count == 0) return 0;
    const int answer = wage.Residents > 0 || labour.Residents > 0 ? -1 : 1;
    std::string wageBlock, labourBlock;
    if (wage.Count > 0)
        wageBlock = (wage.Residents == 0
                         ? Format("以下%d名人员未填写正常工资薪金所得，若是居民的需进行综合所得申报。若是非居民的请确保在非居民所得申报"
                                  "无住所个人正常工资薪金，以免影响员工的纳税记录和后续累计算税。",
                                  {wage.Count})
                         : Format("以下%d名人员未填写正常工资薪金所得，其中%d名人员的证件类型为居民身份证，需进行综合所得申报。其余人员"
                                  "若属于居民的要进行综合所得申报，非居民的请确保在非居民所得申报无住所个人正常工资薪金，以免影响员工的"
                                  "纳税记录和后续累计算税。",
                                  {wage.Count, wage.Residents})) +
                    "\r\n" + wage.Lines;
    if (labour.Count > 0)
        labourBlock = (labour.Residents == 0
                           ? Format("以下%d名人员未填写保险营销员/证券经纪人佣金收入/其他连续劳务报酬，若是居民的需进行综合所得申报，"
                                    "没有产生收入的可以零申报，以免影响员工的纳税记录和后续累计算税。",
                                    {labour.Count})
                           : Format("以下%d名人员未填写保险营销员/证券经纪人佣金收入/其他连续劳务报酬，其中%d名人员的证件类型为居民身份证，"
                                    "需进行综合所得申报，没有产生收入的可以零申报，以免影响员工的纳税记录和后续累计算税。",
                                    {labour.Count, labour.Residents})) +
                      "\r\n" + labour.Lines;
    std::string message = !wageBlock.empty() && !labourBlock.empty() ? wageBlock + "\r\n" + kRule + "\r\n" + labourBlock
                                                                      : wageBlock + labourBlock;
    if (answer == 1) message += "\r\n确定继续申报的请点击【继续申报】。";
    SetMessageFileError(error_, message);
    return answer;
}

}  // namespace

// ===== The manager's operations ============================================================

bool TYKYJDeclareManager::RunKindChecks(const TDeclareCheckScope& scope, TKindFailures& failures) {
    IPtr<TYKYJDeclareDataChecker> checker = New<TYKYJDeclareDataChecker>(scope);
    for (const TKindEntry& kind : kKindEntries)
        if (!kind.Run(*checker)) failures.emplace_back(kind.Key, checker->GetLastError()->GetErrorMsg());
    return failures.empty();
}

bool TYKYJDeclareManager::CanDeclare() {
    KV_TRACE("TYKYJDeclareManager.CanDeclare");
    TKindFailures failures;
    try {
        const bool passed = RunKindChecks({GetSDYF(), nullptr, this}, failures);
        nlohmann::ordered_json failed = nlohmann::ordered_json::object();
        for (const auto& [key, message] : failures) failed[key] = message;
        FLastError->SetError(1, failed.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        return passed;
    } catch (const std::exception& e) {
        // A check that could not run is no pass.
        Failed("CanDeclare", e);
        return false;
    }
}

int TYKYJDeclareManager::RunNamedCheck(const TDeclareCheckScope& scope, const std::string& check,
                                       IProgressView* progress) {
    if (SameText(check, "WholeClerk")) return TWholeClerkCheck(scope, *FLastError, *progress).Run();
    if (SameText(check, "AfterAmend")) {
        IPtr<TYKYJDeclareDataChecker> checker = New<TYKYJDeclareDataChecker>(scope);
        const int answer = checker->HasAddTaxItemAfterAmend(progress);
        FLastError->Assign(checker->GetLastError().get());
        return answer;
    }
    return CanDeclare() ? 0 : -1;
}

int TYKYJDeclareManager::CanDeclare(IProgressView* progress, const std::string& params) {
    KV_TRACE("TYKYJDeclareManager.CanDeclare");
    try {
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        const std::string check = GetBaseFuncs()->GetParamValue(params, "Check");
        TDeclareCheckScope scope{GetSDYF(), nullptr, this};
        if (SameText(check, "WholeClerk") || SameText(check, "AfterAmend")) {
            // The month's record; one that cannot be read is no pass.
            scope.Record = GetDeclareInfo();
            if (!scope.Record) return -1;
        }
        return RunNamedCheck(scope, check, view.get());
    } catch (const std::exception& e) {
        Failed("CanDeclare", e);
        return -1;
    }
}

bool TYKYJDeclareManager::PreFilingChecks(IARU_DeclareInfo* record, IProgressView* progress) {
    KV_TRACE("TYKYJDeclareManager.PreFilingChecks");
    const TDeclareCheckScope scope{record->GetSDYF(), IPtr<IARU_DeclareInfo>(record), this};
    TKindFailures failures;
    if (!RunKindChecks(scope, failures)) {
        SetMessageFileError(*FLastError, Lines(failures));
        return false;
    }
    if (const int added = RunNamedCheck(scope, "AfterAmend", progress)) {
        // The added persons can be many.
        if (added > 0) SetMessageFileError(*FLastError, FLastError->GetErrorMsg());
        return false;
    }
    // Findings the user may accept were offered by the view before.
    if (RunNamedCheck(scope, "WholeClerk", progress) < 0) return false;
    IPtr<TYKYJDeclareDataChecker> checker = New<TYKYJDeclareDataChecker>(scope);
    if (!checker->DoCheckWYID() || !checker->checkNSRDjxh()) {
        FLastError->Assign(checker->GetLastError().get());
        return false;
    }
    FLastError->Clear();
    return true;
}

}  // namespace kv
