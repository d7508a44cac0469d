// The per-kind checks and the special additional deductions. The
// amendment, integrity and submission checks are in
// f_ARU_YKYJ_Check_DeclareData_Amend.cpp.
#include "f_ARU_YKYJ_Check_DeclareData.h"

#include <unordered_set>
#include <vector>

#include "f_ARU_YKYJ_CheckSupport.h"
#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_TaxItemCommon.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

using F = IARU_YKYJ_CategoryManager;
using TCodeOf = std::string (ISDXMCodeDict::*)();
constexpr const char* kGeneralLabourCaption = "劳务报酬(一般劳务、其他非连续劳务)";
constexpr const char* kCumulativeLabourCaption = "劳务报酬(保险营销员、证券经纪人、其他连续劳务)";
// The summary-declared items of the month; the facade's manager of them
// names no table of its own yet.
constexpr const char* kSummaryTable = "ARU_YKYJ_HZSJMXB";

// Which of an item's rows a check looks at.
enum class TItemRows { All, One, GeneralLabour, CumulativeLabour };

// The items of a labour group as an SQL list of quoted codes.
std::string LabourItems(ISDXMCodeDict& dict, TItemRows items) {
    const std::vector<std::string> codes =
        items == TItemRows::GeneralLabour ? std::vector<std::string>{dict.GetDM0401(), dict.GetDM0499()}
                                       : std::vector<std::string>{dict.GetDM0402(), dict.GetDM0403(), dict.GetDM0489()};
    std::string list;
    for (const std::string& c : codes) list += (list.empty() ? "" : ",") + QuotedSQL(c);
    return list;
}

// The items DoCalcCheck knows, first match first: the code from the
// dictionary, the manager whose table holds the rows, the caption of the
// messages (nil: the dictionary's name) and the rows looked at.
struct TCalcKind {
    TCodeOf Code;
    TKindManagerOf Manager;
    const char* Caption;
    TItemRows Items;
};
const TCalcKind kCalcKinds[] = {
    {&ISDXMCodeDict::GetDM0100, &KindManager<IARU_YKYJ_TaxItemManagerGZXJ, &F::GetTaxItemManagerGZXJ>, nullptr,
     TItemRows::All},
    {&ISDXMCodeDict::GetDM0401, &KindManager<IARU_YKYJ_TaxItemManagerLWBC, &F::GetTaxItemManagerLWBC>,
     kGeneralLabourCaption, TItemRows::GeneralLabour},
    {&ISDXMCodeDict::GetDM0402, &KindManager<IARU_YKYJ_TaxItemManagerLWBC, &F::GetTaxItemManagerLWBC>,
     kCumulativeLabourCaption, TItemRows::CumulativeLabour},
    {&ISDXMCodeDict::GetDM0500, &KindManager<IARU_YKYJ_TaxItemManagerGCSD, &F::GetTaxItemManagerGCSD>, nullptr,
     TItemRows::One},
    {&ISDXMCodeDict::GetDM0600, &KindManager<IARU_YKYJ_TaxItemManagerTXQSYFSD, &F::GetTaxItemManagerTXQSYFSD>,
     nullptr, TItemRows::One},
    {&ISDXMCodeDict::GetDM0103, &KindManager<IARU_YKYJ_TaxItemManagerQNJ, &F::GetTaxItemManagerQNJ>, nullptr,
     TItemRows::One},
    {&ISDXMCodeDict::GetDM0110, &KindManager<IARU_YKYJ_TaxItemManagerNJLQ, &F::GetTaxItemManagerNJLQ>, nullptr,
     TItemRows::One},
    {&ISDXMCodeDict::GetDM0111, &KindManager<IARU_YKYJ_TaxItemManagerTQTX, &F::GetTaxItemManagerTQTX>, nullptr,
     TItemRows::One},
    {&ISDXMCodeDict::GetDM0108,
     &KindManager<IARU_YKYJ_TaxItemManagerJCLDHTYCXBC, &F::GetTaxItemManagerJCLDHTYCXBC>, nullptr, TItemRows::One},
    {&ISDXMCodeDict::GetDM0112, &KindManager<IARU_YKYJ_TaxItemManagerYQFZRSR, &F::GetTaxItemManagerYQFZRSR>, nullptr,
     TItemRows::One},
    {&ISDXMCodeDict::GetDM0113, &KindManager<IARU_YKYJ_TaxItemManagerDWDJXZGSF, &F::GetTaxItemManagerDWDJXZGSF>,
     nullptr, TItemRows::One},
    {&ISDXMCodeDict::GetDM0109, &KindManager<IARU_YKYJ_TaxItemManagerGQJL, &F::GetTaxItemManagerGQJL>, nullptr,
     TItemRows::One},
    {&ISDXMCodeDict::GetDM0107, &KindManager<IARU_YKYJ_TaxItemManagerNTBC, &F::GetTaxItemManagerNTBC>, nullptr,
     TItemRows::One},
    {&ISDXMCodeDict::GetDM0114, &KindManager<IARU_YKYJ_TaxItemManagerSSDYXSYYLJ, &F::GetTaxItemManagerSSDYXSYYLJ>,
     nullptr, TItemRows::One},
};

// The cumulative special additional deductions that must be whole
// multiples of their step, in the order they are checked.
struct TDeductionStep {
    const char* Column;
    int Step;  // yuan
    const char* Name;
};
const TDeductionStep kDeductionSteps[] = {
    {"ZNJYZCLJ", 500, "子女教育"},   {"YYZHZCLJ", 500, "婴幼儿照护费用"}, {"ZFDKLXZCLJ", 500, "住房贷款利息"},
    {"ZFZJZCLJ", 100, "住房租金"},   {"JXJYZCLJ", 400, "继续教育"},
};
constexpr const char* kDeductionColumns = "ZNJYZCLJ, ZFDKLXZCLJ, ZFZJZCLJ, JXJYZCLJ, YYZHZCLJ";
constexpr const char* kDeductionFilled =
    "((ZNJYZCLJ <> 0) OR (ZFDKLXZCLJ <> 0) OR (ZFZJZCLJ <> 0) OR (JXJYZCLJ <> 0) OR (YYZHZCLJ <> 0))";

// 0 and every whole multiple of the step pass, compared in the currency's
// own units: a fraction of a yuan fails.
bool WholeSteps(Currency amount, int step) { return amount.Raw() % Currency(step).Raw() == 0; }

// Whether a labour row's item fits the person's employment type.
class TEmploymentRule {
public:
    TEmploymentRule(bool cumulative, ISDXMCodeDict& items) : cumulative_(cumulative) {
        IPtr<IRZSGCYLXCodeDict> types = GetCodeDictService()->GetRZSGCYLXCodeDict();
        if (!types) throw Exception("创建任职受雇从业类型代码接口失败！");
        employee_ = types->GetEmployeeCode();
        intern_ = types->GetInternStudentCode();
        required_ = {{items.GetDM0402(), types->GetInsuranceAgentCode()},
                     {items.GetDM0403(), types->GetSecuritiesBrokerCode()},
                     {items.GetDM0489(), intern_}};
        otherContinuous_ = items.GetDM0489();
        late_ = SystemMonthBeforeWithholding();
        beforeInterns_ = GetGlobalSystemBusinessInfo()->GetSDYF() < "202007";
    }

    bool Mismatch(const std::string& type, const std::string& sdxm) const {
        // Filing an earlier month late: interns go with other continuous
        // labour alone, and only since interns were filed so (202007).
        if (late_) return !beforeInterns_ && ((type == intern_) != SameText(sdxm, otherContinuous_));
        if (!cumulative_) return type == employee_;
        for (const auto& [item, needed] : required_)
            if (SameText(sdxm, item)) return type != needed;
        return false;
    }

private:
    bool cumulative_, late_ = false, beforeInterns_ = false;
    std::string employee_, intern_, otherContinuous_;
    std::vector<std::pair<std::string, std::string>> required_;
};

std::string StepFailure(const TDeductionStep& d) {
    return Format("【%s】不是0元或%d元的整数倍", {d.Name, d.Step});
}

void AppendLine(std::string& text, const std::string& entry) { text += (text.empty() ? "" : "\r\n") + entry; }

}  // namespace

// ===== The kinds ==========================================================================

struct TYKYJDeclareDataChecker::TKindCheck {
    TKindManagerOf Manager;
    TLaborMode Labor;
    TCodeOf Code;  // the item DoCalcCheck looks at
};

namespace {
using TKindCheck = TYKYJDeclareDataChecker::TKindCheck;
using TLaborMode = TYKYJDeclareDataChecker::TLaborMode;
const TKindCheck kWage{&KindManager<IARU_YKYJ_TaxItemManagerGZXJ, &F::GetTaxItemManagerGZXJ>,
                       TLaborMode::None, &ISDXMCodeDict::GetDM0100};
const TKindCheck kLabor{&KindManager<IARU_YKYJ_TaxItemManagerLWBC, &F::GetTaxItemManagerLWBC>,
                        TLaborMode::General, &ISDXMCodeDict::GetDM0401};
const TKindCheck kLaborAccu{&KindManager<IARU_YKYJ_TaxItemManagerLWBCAccumulate, &F::GetTaxItemManagerAccumulateLWBC>,
    TLaborMode::Cumulative, &ISDXMCodeDict::GetDM0402};
const TKindCheck kRoyalty{&KindManager<IARU_YKYJ_TaxItemManagerGCSD, &F::GetTaxItemManagerGCSD>,
                          TLaborMode::None, &ISDXMCodeDict::GetDM0500};
const TKindCheck kFranchise{&KindManager<IARU_YKYJ_TaxItemManagerTXQSYFSD, &F::GetTaxItemManagerTXQSYFSD>,
                            TLaborMode::None, &ISDXMCodeDict::GetDM0600};
const TKindCheck kQNJ{&KindManager<IARU_YKYJ_TaxItemManagerQNJ, &F::GetTaxItemManagerQNJ>,
                      TLaborMode::None, &ISDXMCodeDict::GetDM0103};
const TKindCheck kNJLQ{&KindManager<IARU_YKYJ_TaxItemManagerNJLQ, &F::GetTaxItemManagerNJLQ>,
                       TLaborMode::None, &ISDXMCodeDict::GetDM0110};
const TKindCheck kJCHT{&KindManager<IARU_YKYJ_TaxItemManagerJCLDHTYCXBC, &F::GetTaxItemManagerJCLDHTYCXBC>,
                       TLaborMode::None, &ISDXMCodeDict::GetDM0108};
const TKindCheck kYQFZRSR{&KindManager<IARU_YKYJ_TaxItemManagerYQFZRSR, &F::GetTaxItemManagerYQFZRSR>,
                          TLaborMode::None, &ISDXMCodeDict::GetDM0112};
const TKindCheck kDWDJXZGSF{&KindManager<IARU_YKYJ_TaxItemManagerDWDJXZGSF, &F::GetTaxItemManagerDWDJXZGSF>,
                            TLaborMode::None, &ISDXMCodeDict::GetDM0113};
const TKindCheck kNTBC{&KindManager<IARU_YKYJ_TaxItemManagerNTBC, &F::GetTaxItemManagerNTBC>,
                       TLaborMode::None, &ISDXMCodeDict::GetDM0107};
const TKindCheck kSSDYXSYYLJ{&KindManager<IARU_YKYJ_TaxItemManagerSSDYXSYYLJ, &F::GetTaxItemManagerSSDYXSYYLJ>,
                             TLaborMode::None, &ISDXMCodeDict::GetDM0114};
const TKindCheck kGQJL{&KindManager<IARU_YKYJ_TaxItemManagerGQJL, &F::GetTaxItemManagerGQJL>,
                       TLaborMode::None, &ISDXMCodeDict::GetDM0109};
const TKindCheck kTQTX{&KindManager<IARU_YKYJ_TaxItemManagerTQTX, &F::GetTaxItemManagerTQTX>,
                       TLaborMode::None, &ISDXMCodeDict::GetDM0111};
}  // namespace

TYKYJDeclareDataChecker::TYKYJDeclareDataChecker(TDeclareCheckScope scope)
    : FScope(std::move(scope)), FErrorInfo(NewModuleErrorInfo()) {}

void TYKYJDeclareDataChecker::Failed(const char* operation, const std::exception& e) {
    const std::string tag = std::string("[TYKYJDeclareDataChecker.") + operation + "]";
    LogError(tag + e.what());
    FErrorInfo->SetError(1000001, tag + e.what());
}

bool TYKYJDeclareDataChecker::DatabaseFailed(const char* logFormat, const std::string& sql,
                                             const std::string& reason) {
    FErrorInfo->SetError(1, kDBOperationFailed);
    LogErrorFmt(logFormat, {sql, reason});
    return false;
}

bool TYKYJDeclareDataChecker::CheckWage() {
    KV_TRACE("TYKYJDeclareDataChecker.CheckWage");
    try {
        return DoCheckZXFJKC() == 0 && RunKindCheck(kWage);
    } catch (const std::exception& e) {
        Failed("CheckWage", e);
        return false;
    }
}

// The other kinds have no handler of their own: an unexpected failure (a
// manager the facade cannot make) reaches the caller.
bool TYKYJDeclareDataChecker::CheckLabor() { return RunKindCheck(kLabor); }
bool TYKYJDeclareDataChecker::CheckLaborAccu() { return RunKindCheck(kLaborAccu); }
bool TYKYJDeclareDataChecker::CheckRoyalty() { return RunKindCheck(kRoyalty); }
bool TYKYJDeclareDataChecker::CheckFranchise() { return RunKindCheck(kFranchise); }
bool TYKYJDeclareDataChecker::CheckQNJ() { return RunKindCheck(kQNJ); }
bool TYKYJDeclareDataChecker::CheckNJLQ() { return RunKindCheck(kNJLQ); }
bool TYKYJDeclareDataChecker::CheckJCHT() { return RunKindCheck(kJCHT); }
bool TYKYJDeclareDataChecker::CheckYQFZRSR() { return RunKindCheck(kYQFZRSR); }
bool TYKYJDeclareDataChecker::CheckDWDJXZGSF() { return RunKindCheck(kDWDJXZGSF); }
bool TYKYJDeclareDataChecker::CheckNTBC() { return RunKindCheck(kNTBC); }
bool TYKYJDeclareDataChecker::CheckSSDYXSYYLJ() { return RunKindCheck(kSSDYXSYYLJ); }
bool TYKYJDeclareDataChecker::CheckGQJL() { return RunKindCheck(kGQJL); }
bool TYKYJDeclareDataChecker::CheckTQTX() { return RunKindCheck(kTQTX); }

// Abnormal persons, then for labour the employment types, then the rows'
// calculation and submission; the first step that fails ends the check.
bool TYKYJDeclareDataChecker::RunKindCheck(const TKindCheck& check) {
    IPtr<IARU_YKYJ_TaxItemManager> manager = NeedKindManager(check.Manager);
    if (DoCheckUnNormal(*manager) != 0) return false;
    if (check.Labor != TLaborMode::None && !DoCheckLaborFieldMath(*manager, check.Labor == TLaborMode::Cumulative))
        return false;
    return DoCalcCheck(((*NeedSDXMDict()).*check.Code)());
}

// ===== Abnormal persons and employment types ==============================================

int TYKYJDeclareDataChecker::DoCheckUnNormal(IARU_YKYJ_TaxItemManager& manager) {
    KV_TRACE("TYKYJDeclareDataChecker.DoCheckUnNormal");
    try {
        IPtr<INsrItems> persons = GetTaxNsrManager()->NewNsrItems();
        if (manager.LoadNsrByOption(persons, true, FScope.SDYF, 5, nullptr, nullptr) != 0) {
            FErrorInfo->Assign(manager.GetLastError().get());
            return -1;
        }
        if (SystemMonthBeforeWithholding()) return 0;
        std::string lines;
        for (int i = 0; i < persons->GetCount(); ++i) {
            IPtr<INsrItem> n = persons->GetNsrItem(i);
            lines += CheckPersonLine(*n) +
                     (n->GetNSRZT() != 0 ? std::string("人员状态为：非正常")
                                         : "任职受雇从业类型为：" + EmploymentTypeName(n->GetRZSGLX())) +
                     "\r\n";
        }
        if (lines.empty()) return 0;
        FErrorInfo->SetError(1, Format("所得项目【%s】存在以下状态异常人员记录：", {manager.GetCaption()}) + "\r\n" + lines);
        return 1;
    } catch (const std::exception& e) {
        Failed("DoCheckUnNormal", e);
        return -1;
    }
}

bool TYKYJDeclareDataChecker::DoCheckLaborFieldMath(IARU_YKYJ_TaxItemManager& manager, bool cumulative) {
    KV_TRACE("TYKYJDeclareDataChecker.DoCheckLaborFieldMath");
    try {
        IPtr<ISDXMCodeDict> dict = NeedSDXMDict();
        // The cumulative rows lie in the general labour manager's table too.
        const std::string table = NeedKindManager(&KindManager<IARU_YKYJ_TaxItemManagerLWBC, &F::GetTaxItemManagerLWBC>)
                                      ->GetTableName();
        const std::string sql =
            FormatSQL("SELECT NSRID, SDXM FROM %s WHERE KJYWRID = %d AND SDYF = %q AND SDXM IN (%s)",
                      {table, CurrentAgentID(), FScope.SDYF,
                       LabourItems(*dict, cumulative ? TItemRows::CumulativeLabour : TItemRows::GeneralLabour)});
        IPtr<IDBQuery> query = GetGlobalDBQuery();
        if (!query->OpenSQL(sql))
            return DatabaseFailed("TYKYJDeclareDataChecker.DoCheckLaborFieldMath 执行SQL【%s】异常，原因：%s。", sql,
                                  query->GetLastError());
        const TEmploymentRule rule(cumulative, *dict);
        TCheckStaff staff;
        std::string text;
        for (; !query->Eof(); query->Next()) {
            const std::string nsrid = query->GetFields()->GetField(0)->GetAsString();
            const std::string sdxm = query->GetFields()->GetField(1)->GetAsString();
            IPtr<INsrItem> n = staff.Find(nsrid);
            if (!n) {
                text += "\r\n" + Format("纳税人ID【%s】对应人员数据丢失。", {nsrid});
            } else if (rule.Mismatch(IntToStr(n->GetRZSGLX()), sdxm)) {
                text += "\r\n" + Format("姓名[%s]证件类型[%s]证件号码[%s]任职受雇从业类型为[%s]。",
                                        {n->GetXM(), ZZLXName(n->GetZZLX()), n->GetZZHM(),
                                         EmploymentTypeName(n->GetRZSGLX())});
            }
        }
        query->Close();
        if (text.empty()) return true;
        FErrorInfo->SetError(
            1, Format("所得项目【%s】存在以下【人员信息采集】中人员的任职受雇从业类型与所得项目不匹配记录：",
                      {manager.GetCaption()}) +
                   text);
        return false;
    } catch (const std::exception& e) {
        Failed("DoCheckLaborFieldMath", e);
        return false;
    }
}

// ===== Uncalculated and unsubmitted persons ==============================================

bool TYKYJDeclareDataChecker::DoCalcCheck(const std::string& sdxm) {
    KV_TRACE("TYKYJDeclareDataChecker.DoCalcCheck");
    try {
        return DoDoCalcCheck(sdxm);
    } catch (const std::exception& e) {
        Failed("DoCalcCheck", e);
        return false;
    }
}

bool TYKYJDeclareDataChecker::DoDoCalcCheck(const std::string& sdxm) {
    IPtr<ISDXMCodeDict> dict = NeedSDXMDict();
    const TCalcKind* kind = nullptr;
    for (const TCalcKind& k : kCalcKinds)
        if (!kind && SameText(((*dict).*k.Code)(), sdxm)) kind = &k;
    if (!kind) {
        FErrorInfo->SetError(1, Format("参数异常：【%s】不是有效的综合所得填写类型。 ", {sdxm}));
        LogErrorFmt("TYKYJDeclareDataChecker.DoCalcCheck 参数：ASDXM = %s，提示：%s。",
                    {sdxm, FErrorInfo->GetErrorMsg()});
        return false;
    }
    const std::string caption = kind->Caption ? kind->Caption : SDXMName(sdxm);
    std::string items;
    if (kind->Items == TItemRows::One) items = FormatSQL(" AND SDXM = %q", {sdxm});
    if (kind->Items == TItemRows::GeneralLabour || kind->Items == TItemRows::CumulativeLabour)
        items = " AND SDXM IN (" + LabourItems(*dict, kind->Items) + ")";
    const std::string table = NeedKindManager(kind->Manager)->GetTableName();
    const int32_t agent = CurrentAgentID();
    TCheckStaff staff;
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    const auto failed = [&](const std::string& sql) {
        return DatabaseFailed("TYKYJDeclareDataChecker.DoCalcCheck 执行SQL【%s】异常，原因：%s。", sql,
                              query->GetLastError());
    };
    // Rows still marked changed since the last calculation.
    std::string sql = FormatSQL("SELECT DISTINCT NSRID FROM %s WHERE KJYWRID = %d AND SDYF = %q AND GXBZ = %d %s",
                                {table, agent, FScope.SDYF, 1, items});
    if (!query->OpenSQL(sql)) return failed(sql);
    if (!query->Eof()) {
        std::string message = Format("以下人员%s未计算税款：", {caption}) + "\r\n";
        for (; !query->Eof(); query->Next()) {
            const std::string nsrid = query->GetFields()->GetField(0)->GetAsString();
            IPtr<INsrItem> n = staff.Find(nsrid);
            message += n ? CheckPersonLine(*n) + "\r\n" : Format("【%s】无效的纳税人ID", {nsrid});
        }
        query->Close();
        FErrorInfo->SetError(1, message);
        return false;
    }
    query->Close();
    // Persons whose staff record has no archive number were never submitted.
    sql = FormatSQL("SELECT A.NSRID FROM %s A, ARU_NSRJCXXZB B ON A.KJYWRID = B.KJYWRID AND A.NSRID = B.NSRID WHERE "
                    "A.KJYWRID = %d AND SDYF = %q AND IFNULL(B.ZRRDZDAH, '') = %q %s",
                    {table, agent, FScope.SDYF, "", items});
    if (!query->OpenSQL(sql)) return failed(sql);
    if (query->Eof()) {
        query->Close();
        return true;
    }
    std::string message = Format("以下人员未报送，无法申报【%s】：", {caption}) + "\r\n";
    std::unordered_set<std::string> named;
    for (; !query->Eof(); query->Next()) {
        const std::string nsrid = query->GetFields()->GetField(0)->GetAsString();
        IPtr<INsrItem> n = staff.Find(nsrid);
        if (!n)
            message += Format("【%s】无效的纳税人ID", {nsrid});
        else if (named.insert(n->GetNSRID()).second)
            message += CheckPersonLine(*n) + "\r\n";
    }
    query->Close();
    FErrorInfo->SetError(1, message);
    return false;
}

// ===== Special additional deductions =======================================================

int TYKYJDeclareDataChecker::DoCheckZXFJKC() {
    try {
        std::string wage, summary;
        const int inWage = DoCheckZXFJKCInWage(wage);
        const int inSummary = DoCheckZXFJKCInHZSB(summary);
        if (inWage == 0 && inSummary == 0) return 0;
        std::string message = "以下待申报的记录中专项附加扣除存在不合法数据，不能申报：";
        if (!wage.empty()) message += "\r\n" + wage;
        if (!summary.empty()) message += "\r\n" + summary;
        // Without a text the reason the failing part left stays.
        if (!wage.empty() || !summary.empty()) FErrorInfo->SetError(1, message);
        return -1;
    } catch (const std::exception& e) {
        LogError(std::string("[TYKYJDeclareDataChecker.DoCheckZXFJKC]") + e.what());
        return -1;
    }
}

IPtr<IDBQuery> TYKYJDeclareDataChecker::DeductionRows(const char* operation, const std::string& table,
                                                     const char* leading) {
    const std::string sql = FormatSQL("SELECT %s%s FROM %s WHERE KJYWRID = %d AND SDYF = %q AND %s",
                                      {leading, kDeductionColumns, table, CurrentAgentID(), FScope.SDYF,
                                       kDeductionFilled});
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (query->OpenSQL(sql)) return query;
    FErrorInfo->SetError(1, kDBOperationFailed);
    LogErrorFmt("TYKYJDeclareDataChecker.%s 执行SQL【%s】异常，原因：%s。", {operation, sql, query->GetLastError()});
    return nullptr;
}

int TYKYJDeclareDataChecker::DoCheckZXFJKCInWage(std::string& text) {
    KV_TRACE("TYKYJDeclareDataChecker.DoCheckZXFJKCInWage");
    try {
        const std::string table =
            NeedKindManager(&KindManager<IARU_YKYJ_TaxItemManagerGZXJ, &F::GetTaxItemManagerGZXJ>)->GetTableName();
        IPtr<IDBQuery> query = DeductionRows("DoCheckZXFJKCInWage", table, "NSRID, ");
        if (!query) return -1;
        TCheckStaff staff;
        std::unordered_set<std::string> failing;
        IPtr<IDBFields> fields = query->GetFields();
        for (; !query->Eof(); query->Next()) {
            const std::string nsrid = fields->GetField(0)->GetAsString();
            IPtr<INsrItem> n = staff.Find(nsrid);
            if (!n) {
                AppendLine(text, Format("【%s】无效的纳税人ID", {nsrid}));
                continue;
            }
            const std::string prefix = CheckPersonLine(*n) + "：";
            for (const TDeductionStep& d : kDeductionSteps)
                if (!WholeSteps(fields->FieldByName(d.Column)->AsCurrency(), d.Step)) {
                    AppendLine(text, prefix + StepFailure(d));
                    failing.insert(n->GetNSRID());
                }
        }
        query->Close();
        return failing.empty() ? 0 : -1;
    } catch (const std::exception& e) {
        LogError(std::string("[TYKYJDeclareDataChecker.DoCheckZXFJKCInWage]") + e.what());
        return -1;
    }
}

int TYKYJDeclareDataChecker::DoCheckZXFJKCInHZSB(std::string& text) {
    KV_TRACE("TYKYJDeclareDataChecker.DoCheckZXFJKCInHZSB");
    try {
        IPtr<IDBQuery> query = DeductionRows("DoCheckZXFJKCInHZSB", kSummaryTable, "");
        if (!query) return -1;
        int counts[std::size(kDeductionSteps)] = {};
        IPtr<IDBFields> fields = query->GetFields();
        for (; !query->Eof(); query->Next())
            for (size_t i = 0; i < std::size(kDeductionSteps); ++i)
                counts[i] += !WholeSteps(fields->FieldByName(kDeductionSteps[i].Column)->AsCurrency(),
                                         kDeductionSteps[i].Step);
        query->Close();
        for (size_t i = 0; i < std::size(kDeductionSteps); ++i)
            if (counts[i] > 0) AppendLine(text, Format("%d条汇总申报：", {counts[i]}) + StepFailure(kDeductionSteps[i]));
        return text.empty() ? 0 : -1;
    } catch (const std::exception& e) {
        LogError(std::string("[TYKYJDeclareDataChecker.DoCheckZXFJKCInHZSB]") + e.what());
        return -1;
    }
}

}  // namespace kv
