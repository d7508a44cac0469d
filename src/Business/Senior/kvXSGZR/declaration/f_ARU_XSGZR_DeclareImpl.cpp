#include "f_ARU_XSGZR_DeclareImpl.h"

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "f_ARU_FLSD_Public.h"
#include "f_ARU_XSGZR_MgrIntf.h"
#include "f_ARU_XSGZR_ReportFileGenerator.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_PeriodPayment.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

constexpr const char* kNoRows = "当前月份申报数据未填写！";

const TDeclareKind kXSGZRKind{"TARU_XSGZR_DeclareManager",
                              kXSGZRDeclareTable,
                              kReportCodeXSGZR,
                              kXSGZRBusinessType,
                              kXSGZRReportName,
                              "参数异常，非限售股转让所得报表不可保存。",
                              "AItem非限售股转让所得类型。"};

constexpr const char* kPaymentOtherKindLog =
    "TARU_XSGZR_DeclareManager.GetTaxPaymentResult ADeclareInfo未实现限售股申报信息类型。";

const TDeclareOperationChecks kXSGZRChecks{
    {daDeclare, "当前申报记录不可执行申报操作。", "TARU_XSGZR_DeclareManager.Declare ADeclareInfo = nil，提示：", true,
     "TARU_XSGZR_DeclareManager.Declare ADeclareInfo ADeclareInfo未实现限售股转让所得申报信息类型。", nullptr, true, true},
    {daFeedback, "当前申报记录不能执行获取反馈操作。", "TARU_XSGZR_DeclareManager.FeedBack 参数ADeclareInfo = nil。",
     false, "TARU_XSGZR_DeclareManager.FeedBack ADeclareInfo未实现限售股转让所得申报信息类型。"},
    {daCancel, "当前申报记录不可执行作废操作。", "TARU_XSGZR_DeclareManager.InvalidDeclare ADeclareInfo = nil，提示：",
     true, "TARU_XSGZR_DeclareManager.InvalidDeclare ADeclareInfo ADeclareInfo未实现限售股转让所得申报信息类型。",
     "作废申报参数异常。"},
    // A missing record counts as one of another kind.
    {daNull, "", kPaymentOtherKindLog, false, kPaymentOtherKindLog},
    {daStartAmend, "当前申报记录不可执行更正操作。", "TARU_XSGZR_DeclareManager.StartAmend ADeclareInfo = nil，提示：",
     true, "TARU_XSGZR_DeclareManager.StartAmend ADeclareInfo ADeclareInfo未实现预扣预缴申报信息类型。",
     "启动更正参数异常，请联系主管税务机关。"},
    {daRevokeAmend, "当前所得月份申报数据不可执行撤销更正操作。",
     "TARU_XSGZR_DeclareManager.RevokeAmend ADeclareInfo = nil，提示：", true,
     "TARU_XSGZR_DeclareManager.RevokeAmend ADeclareInfo ADeclareInfo未实现限售股转让所得申报信息类型。",
     "撤销更正参数异常，请联系服务主管税务机关。", false},
};

IPtr<IKjywrInfo> CurrentAgent() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
    return agent;
}

// The totals a stored record follows while it may still be filed.
bool SameTotals(IARU_DeclareInfo& a, IARU_DeclareInfo& b) {
    return a.GetSBRS() == b.GetSBRS() && a.GetSRE() == b.GetSRE() && a.GetYNSE() == b.GetYNSE() &&
           a.GetYINGKJSE() == b.GetYINGKJSE() && a.GetYBTSE() == b.GetYBTSE();
}

void CopyTotals(IARU_DeclareInfo& from, IARU_DeclareInfo& to) {
    to.SetSBRS(from.GetSBRS());
    to.SetSRE(from.GetSRE());
    to.SetYNSE(from.GetYNSE());
    to.SetYINGKJSE(from.GetYINGKJSE());
    to.SetYBTSE(from.GetYBTSE());
}

// The month's totals of the income rows, read by one statement: the texts
// a recount copies into a record that may still be filed, and the figures
// the summary after a change of the rows stores.
struct TMonthTotals {
    int32_t Agent = 0;
    std::string SDYF;
    bool Any = false;  // the statement gave its row
    int Persons = 0;
    int Rows = 0;
    Currency SRE, YNSE;
    // The recount's columns (the first kRecountColumns) that are not NULL,
    // by name, in the statement's order.
    std::vector<std::pair<std::string, std::string>> Texts;
};

constexpr int kRecountColumns = 6;

std::string MonthTotalsSQL(int32_t agent, const std::string& sdyf) {
    return FormatSQL(
        "SELECT count(DISTINCT NSRID) as SBRS,sum(SRE)*1.00 as SRE, sum(YNSE)*1.00 as YNSE, sum(YNSE)*1.00 as "
        "YINGKJSE,0.00 as YKJSE,0.00 as YBTSE,count(1) as SBRC FROM ARU_FLSD_XSGZRSDB  WHERE KJYWRID = %d AND "
        "SDYF = %q",
        {agent, sdyf});
}

// False with the statement and the engine's reason when it fails.
bool ReadMonthTotals(int32_t agent, const std::string& sdyf, TMonthTotals& totals, std::string& sql,
                     std::string& reason) {
    sql = MonthTotalsSQL(agent, sdyf);
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        reason = query->GetLastError();
        return false;
    }
    totals = TMonthTotals{};
    totals.Agent = agent;
    totals.SDYF = sdyf;
    totals.Any = !query->Eof();
    if (totals.Any) {
        IPtr<IDBFields> fields = query->GetFields();
        totals.Persons = fields->FieldByName("SBRS")->AsInteger();
        totals.Rows = fields->FieldByName("SBRC")->AsInteger();
        totals.SRE = fields->FieldByName("SRE")->AsCurrency();
        totals.YNSE = fields->FieldByName("YNSE")->AsCurrency();
        for (int c = 0; c < kRecountColumns && c < fields->Count(); ++c) {
            IPtr<IDBValue> v = fields->GetField(c);
            if (v && !v->IsNull()) totals.Texts.emplace_back(fields->FieldName(c), v->GetAsString());
        }
    }
    query->Close();
    return true;
}

// The totals the summary after a change of the rows read, lent to the
// recount of the current record it asks for first: the rows do not change
// in between, so the month is read once.
thread_local const TMonthTotals* g_lentTotals = nullptr;

class TLentTotals {
public:
    explicit TLentTotals(const TMonthTotals* totals) : before_(g_lentTotals) { g_lentTotals = totals; }
    ~TLentTotals() { g_lentTotals = before_; }
    TLentTotals(const TLentTotals&) = delete;
    TLentTotals& operator=(const TLentTotals&) = delete;

private:
    const TMonthTotals* before_;
};

const TMonthTotals* LentTotals(int32_t agent, const std::string& sdyf) {
    return g_lentTotals && g_lentTotals->Agent == agent && g_lentTotals->SDYF == sdyf ? g_lentTotals : nullptr;
}

}  // namespace

// ===== The record ======================================================================

TARU_XSGZR_DeclareInfo::TARU_XSGZR_DeclareInfo() { SetReportCode(kReportCodeXSGZR); }

TARU_XSGZR_DeclareInfo::TARU_XSGZR_DeclareInfo(int32_t sblx, int32_t sbcs) : TARU_XSGZR_DeclareInfo() {
    IPtr<IKjywrInfo> agent = CurrentAgent();
    SetSBLX(sblx);
    SetSBCS(sbcs);
    SetZFBZ(-2);
    SetSDYF(FLSDPublic().GetSDYF());
    SetKJYF(FLSDPublic().GetKJYF());
    SetKJYWRID(agent->GetKJYWRID());
    SetSCSJ(Now());
    SetWYSBH(MakeWYSBH(kReportCodeXSGZR, agent->GetKJYWRBM(), sblx, sbcs));
}

KV_PUBLISH(TARU_XSGZR_DeclareInfo) {
    using C = TARU_XSGZR_DeclareInfo;
    p.Prop("SCSJ", &C::GetSCSJ, &C::SetSCSJ);
    p.Prop("ZFSJ", &C::GetZFSJ, &C::SetZFSJ);
}

// ===== The manager: month, current record, saving and loading ==========================

KV_PUBLISH(TARU_XSGZR_DeclareManager) {}

TARU_XSGZR_DeclareManager::TARU_XSGZR_DeclareManager() : TDeclareOperationsCore(kXSGZRKind, kXSGZRChecks) {}

bool TARU_XSGZR_DeclareManager::IsOwnRecord(IARU_DeclareInfo* info) {
    return bool(Supports<IARU_XSGZR_DeclareInfo>(info));
}

std::vector<IPtr<IARU_DeclareInfo>> TARU_XSGZR_DeclareManager::ReadRecords(IDBQuery& query) {
    std::vector<IPtr<IARU_DeclareInfo>> records = ReadDeclareInfos<TARU_XSGZR_DeclareInfo>(query);
    // What is left to pay of the tax: an amendment's paid tax is what the
    // month paid before it.
    for (const IPtr<IARU_DeclareInfo>& r : records) r->SetYBTSE(Max(Currency(), r->GetYNSE() - r->GetYKJSE()));
    return records;
}

int TARU_XSGZR_DeclareManager::Init() {
    KV_TRACE("TARU_XSGZR_DeclareManager.Init");
    try {
        FSDYF = FLSDPublic().GetSDYF();
        FInitialized = true;
        return 0;
    } catch (const std::exception& e) {
        Failed("Init", e);
        return -1;
    }
}

std::string TARU_XSGZR_DeclareManager::GetSDYF() {
    if (!FInitialized) Init();
    return FSDYF;
}

void TARU_XSGZR_DeclareManager::SetSDYF(const std::string& sdyf) {
    KV_TRACE("TARU_XSGZR_DeclareManager.SetSDYF");
    try {
        if (FInitialized && SameText(sdyf, FSDYF)) return;
        FSDYF = sdyf;
        FInitialized = true;
        FCurrent = LoadData(sdyf);
    } catch (const std::exception& e) {
        Failed("SetSDYF", e);
    }
}

IPtr<IARU_DeclareInfo> TARU_XSGZR_DeclareManager::NewDeclareInfo() {
    return IPtr<IARU_DeclareInfo>(New<TARU_XSGZR_DeclareInfo>());
}

IPtr<IARU_DeclareInfo> TARU_XSGZR_DeclareManager::NewMonthRecord(const std::string& sdyf) {
    IPtr<IARU_DeclareInfo> record(New<TARU_XSGZR_DeclareInfo>(0, 1));
    record->SetSDYF(sdyf);
    return record;
}

IPtr<IARU_DeclareInfo> TARU_XSGZR_DeclareManager::NewFurtherRecord(const std::string& sdyf, int32_t sblx,
                                                                    int32_t sbcs) {
    IPtr<IARU_DeclareInfo> record(New<TARU_XSGZR_DeclareInfo>(sblx, sbcs));
    record->SetSDYF(sdyf);
    record->SetKJYF(FormatDateTime("yyyymm", Now()));
    record->SetSBBZ(0);
    record->SetSBFKBZ(0);
    record->SetKKFKBZ(0);
    return record;
}

IPtr<IARU_DeclareInfo> TARU_XSGZR_DeclareManager::LoadData(const std::string& sdyf) {
    KV_TRACE("TARU_XSGZR_DeclareManager.LoadData");
    try {
        if (!FInitialized && Init() != 0) return nullptr;
        IPtr<IARU_DeclareInfo> record;
        QueryCurrent(sdyf, record);
        return record;
    } catch (const std::exception& e) {
        Failed("LoadData", e);
        return nullptr;
    }
}

int TARU_XSGZR_DeclareManager::LoadData(IPtr<IItems>& list) {
    KV_TRACE("TARU_XSGZR_DeclareManager.LoadData");
    try {
        if (!FInitialized && Init() != 0) return -1;
        if (!list) list = IPtr<IItems>(NewDeclareInfos());
        list->Clear();
        return QueryAllMonths(*list);
    } catch (const std::exception& e) {
        Failed("LoadData", e);
        return -1;
    }
}

int TARU_XSGZR_DeclareManager::DoLoadDeclareInfoFromXsgzr(const std::string& sdyf, IARU_DeclareInfo* info) {
    TMonthTotals read;
    const TMonthTotals* totals = LentTotals(info->GetKJYWRID(), sdyf);
    if (!totals) {
        std::string sql, reason;
        if (!ReadMonthTotals(info->GetKJYWRID(), sdyf, read, sql, reason)) {
            LogErrorFmt("DoLoadDeclareInfoFromXsgzr SQL执行失败[%s]，原因：%s", {sql, reason});
            FLastError->SetError(1000002, kDBOperationFailed);
            return -1;
        }
        totals = &read;
    }
    if (totals->Persons == 0) {
        FLastError->SetError(1000003, kNoRows);
        return -1;
    }
    info->SetSBBZ(1);
    info->SetSBFKBZ(0);
    for (const auto& [column, text] : totals->Texts)
        if (const int prop = info->IndexOfProp(column); prop >= 0) info->SetPropAsText(prop, text);
    return 0;
}

IPtr<IARU_DeclareInfo> TARU_XSGZR_DeclareManager::GetDeclareInfo() {
    KV_TRACE("TARU_XSGZR_DeclareManager.GetDeclareInfo");
    try {
        if (Init() != 0) return nullptr;
        FLastError->Clear();
        if (FCurrent && FCurrent->GetSDYF() == FLSDPublic().GetSDYF() &&
            FCurrent->GetKJYWRID() == CurrentAgent()->GetKJYWRID())
            return FCurrent;
        IPtr<IARU_DeclareInfo> stored;
        const int found = QueryCurrent(GetSDYF(), stored);
        if (found < 0) return nullptr;
        if (found > 0) {
            if (stored->GetAllowedActions().Contains(daDeclare)) {
                IPtr<TARU_XSGZR_DeclareInfo> rows = New<TARU_XSGZR_DeclareInfo>(0, 1);
                if (DoLoadDeclareInfoFromXsgzr(GetSDYF(), rows.get()) != 0) return nullptr;
                if (!SameTotals(*rows, *stored)) {
                    CopyTotals(*rows, *stored);
                    StoreDeclareInfo(stored.get(), true);
                }
            }
            return FCurrent = stored;
        }
        FCurrent = NewMonthRecord(GetSDYF());
        if (DoLoadDeclareInfoFromXsgzr(GetSDYF(), FCurrent.get()) != 0 || StoreDeclareInfo(FCurrent.get(), true) != 0) {
            FCurrent = nullptr;
            return nullptr;
        }
        return FCurrent;
    } catch (const std::exception& e) {
        Failed("GetDeclareInfo", e);
        FCurrent = nullptr;
        return nullptr;
    }
}

bool TARU_XSGZR_DeclareManager::IsDeclared() {
    return FCurrent && FCurrent->GetAllowedActions().Contains(daFeedback);
}

void TARU_XSGZR_DeclareManager::ReSet() {
    KV_TRACE("TARU_XSGZR_DeclareManager.ReSet");
    FCurrent = nullptr;
    FInitialized = false;
}

bool TARU_XSGZR_DeclareManager::GenerateQueryFile(IARU_DeclareInfo* info, std::string& fileName, int) {
    KV_TRACE("TARU_XSGZR_DeclareManager.GenerateQueryFile");
    try {
        IPtr<IARU_XSGZR_DeclareInfo> record = Supports<IARU_XSGZR_DeclareInfo>(info);
        if (!record) {
            FLastError->SetError(1, "参数异常，非限售股转让所得报表不可生成查询文件。");
            return false;
        }
        TReportFileGenerator generator;
        if (generator.GenerateQueryFile(record.get(), fileName)) return true;
        FLastError->Assign(generator.GetLastError().get());
        return false;
    } catch (const std::exception& e) {
        Failed("GenerateQueryFile", e);
        return false;
    }
}

int TARU_XSGZR_DeclareManager::LoadAllNsridListBySDYF(const std::string& sdyf, IPtr<IStringList>& list) {
    KV_TRACE("TARU_XSGZR_DeclareManager.LoadAllNsridListBySDYF");
    try {
        if (!list) list = GetListService()->NewStringList();
        IPtr<IARU_FLSD_XSGMgr> income = ARU_FLSD_XSGMgr();
        IPtr<IZZLXCodeDict> zzlx = GetCodeDictService()->GetZZLXCodeDict();
        if (!zzlx) throw Exception("创建证件类型代码接口失败！");
        std::unordered_set<std::string> seen = {zzlx->GetSSGSGDZKey(), zzlx->GetNCXYSKey(), zzlx->GetHZSBKey()};
        const std::string sql = FormatSQL("SELECT NSRID FROM %s WHERE KJYWRID=%d AND SDYF=%q AND SDXM =%q",
                                          {income->GetDBTable(), CurrentAgent()->GetKJYWRID(), sdyf, income->GetSDXM()});
        IPtr<IDBQuery> query = GetGlobalDBQuery();
        if (!query->OpenSQL(sql)) {
            FLastError->SetError(1000002, kDBOperationFailed);
            LogErrorFmt("[TARU_YKYJ_CategoryManager.LoadAllNsridListBySDYF]出错:%s，SQL:%s", {query->GetLastError(), sql});
            return -1;
        }
        for (; !query->Eof(); query->Next()) {
            const std::string nsrid = query->GetFields()->GetField(0)->GetAsString();
            if (seen.insert(nsrid).second) list->Add(nsrid);
        }
        query->Close();
        return 0;
    } catch (const std::exception& e) {
        Failed("LoadAllNsridListBySDYF", e);
        return -1;
    }
}

// ===== The checks before a filing ======================================================

int TARU_XSGZR_DeclareManager::SBStatus(IARU_DeclareInfo* info) {
    const int sbbz = info->GetSBBZ(), sbfkbz = info->GetSBFKBZ(), kkfkbz = info->GetKKFKBZ();
    LogDebug(Format("SBStatus,SBBZ:%d, SBFKBZ:%d, KKFKBZ:%d", {sbbz, sbfkbz, kkfkbz}));
    int status = 255;
    if (sbbz == 0) {
        status = 0;
    } else if (sbbz == 1) {
        status = 3;
    } else if (sbbz == 2 && sbfkbz == 3) {
        status = kkfkbz == 0 || kkfkbz == 2 ? 5 : kkfkbz == 1 ? 7 : kkfkbz == 3 ? 8 : kkfkbz == 4 ? 9 : 255;
    } else if (sbbz == 2) {
        status = 4;
    } else if (sbbz == 3) {
        status = 99;
    }
    LogDebug(Format("SBStatus,Result:%d", {status}));
    return status;
}

bool TARU_XSGZR_DeclareManager::CanDeclare() {
    KV_TRACE("TARU_XSGZR_DeclareManager.CanDeclare");
    try {
        IPtr<IARU_DeclareInfo> record = GetDeclareInfo();
        if (!record) return false;
        const int status = SBStatus(record.get());
        const bool allowed = status == 0 || (status >= 3 && status <= 98);
        return IsDeclared() ? allowed : allowed && CheckSBData();
    } catch (const std::exception& e) {
        Failed("CanDeclare", e);
        return false;
    }
}

bool TARU_XSGZR_DeclareManager::CheckSBData() {
    KV_TRACE("TARU_XSGZR_DeclareManager.CheckSBData");
    IPtr<IARU_FLSD_XSGMgr> income = ARU_FLSD_XSGMgr();
    IPtr<INsrItems> abnormal = GetTaxNsrManager()->NewNsrItems();
    if (income->LoadNsrByOption(abnormal, true, nullptr, 5, "") != 0) {
        FLastError->Assign(income->GetLastError().get());
        return false;
    }
    if (abnormal->GetCount() == 0) return true;
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    IPtr<IZZLXCodeDict> zzlx = dicts->GetZZLXCodeDict();
    std::string text = Format("所得项目【%s】存在以下非正常人员记录，请修改。",
                              {dicts->GetSDXMCodeDict()->GetNameByCode(income->GetSDXM()).Text()});
    for (int i = 0; i < abnormal->GetCount(); ++i) {
        IPtr<INsrItem> person = abnormal->GetNsrItem(i);
        text += "\r\n" + Format("姓名【%s】证件类型【%s】证件号码【%s】。",
                                {person->GetXM(), zzlx->GetNameByCode(person->GetZZLX()).Text(), person->GetZZHM()});
    }
    FLastError->SetError(1, text);
    return false;
}

bool TARU_XSGZR_DeclareManager::DOcheckNSRDjxh(std::string& message) {
    KV_TRACE("TARU_XSGZR_DeclareManager.DOcheckNSRDjxh");
    const int32_t agent = CurrentAgent()->GetKJYWRID();
    const std::string sql = FormatSQL(
        "SELECT 1 FROM ARU_NSRJCXXZB N WHERE N.KJYWRID = %d AND IFNULL(N.ZRRDZDAH, '') = '' AND N.NSRID IN "
        "(SELECT X.NSRID FROM ARU_FLSD_XSGZRSDB X WHERE X.KJYWRID = %d AND X.SDYF = %q) LIMIT 1",
        {agent, agent, GetSDYF()});
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        DatabaseFailed("DOcheckNSRDjxh 执行SQL【%s】异常，原因：%s。", sql, query->GetLastError());
        return false;
    }
    const bool found = !query->Eof();
    query->Close();
    if (!found) return true;
    message = "存在人员信息采集后，从未报送成功过的人员，请从【人员信息采集】菜单进行【报送】和【获取反馈】。";
    return false;
}

// ===== Re-totalling after the rows changed =============================================

bool Summarize(IARU_DeclareInfo* info, IErrorInfo* error) {
    KV_TRACE("f_ARU_XSGZR_DeclareImpl.Summarize");
    if (!info) {
        error->SetError(1, "未指定申报信息。");
        LogError("f_ARU_XSGZR_DeclareImpl.Summarize ADeclare = nil");
        return false;
    }
    TMonthTotals read;
    const TMonthTotals* totals = LentTotals(info->GetKJYWRID(), info->GetSDYF());
    if (!totals) {
        std::string sql, reason;
        if (!ReadMonthTotals(info->GetKJYWRID(), info->GetSDYF(), read, sql, reason)) {
            error->SetError(1, kDBOperationFailed);
            LogErrorFmt("f_ARU_XSGZR_DeclareImpl.Summarize 执行SQL：%s异常，原因：%s。", {sql, reason});
            return false;
        }
        totals = &read;
    }
    if (!totals->Any) return true;
    IPtr<IARU_XSGZR_DeclareManager> manager = GetXSGZRDeclareManager();
    IPtr<IARU_DeclareInfo> totalled = manager->NewDeclareInfo();
    totalled->AssignFrom(info);
    totalled->SetSBRS(totals->Persons);
    totalled->SetSBRC(totals->Rows);
    totalled->SetSRE(totals->SRE);
    totalled->SetYNSE(totals->YNSE);
    totalled->SetYINGKJSE(totals->YNSE);
    totalled->SetYBTSE(Currency());
    if (info->GetSBLX() == 1) {
        // An amendment owes only what the month has not paid yet.
        Currency paid;
        std::string why;
        if (!PeriodPaidBefore(*info, paid, why)) {
            error->SetError(1, why);
            return false;
        }
        totalled->SetYKJSE(paid);
    }
    if (manager->SaveDeclareInfo(totalled.get()) != 0) {
        error->Assign(manager->GetLastError().get());
        return false;
    }
    info->AssignFrom(totalled.get());
    return true;
}

bool SummarizeXSGZRDeclaration(IErrorInfo* error) {
    IPtr<IARU_XSGZR_DeclareManager> manager = GetXSGZRDeclareManager();
    // The month read once for the current record's recount and its summary;
    // where that read fails, each reads (and reports) on its own.
    TMonthTotals totals;
    std::string sql, reason;
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    const bool read = agent && ReadMonthTotals(agent->GetKJYWRID(), FLSDPublic().GetSDYF(), totals, sql, reason);
    TLentTotals lent(read ? &totals : nullptr);
    IPtr<IARU_DeclareInfo> record = manager->GetDeclareInfo();
    if (!record && manager->GetLastError()->GetErrorCode() == 1000003) {
        // All rows of the month are gone: a stored record that may still be
        // filed follows them to zero; without one there is nothing to do.
        record = manager->LoadData(manager->GetSDYF());
        if (!record || !record->GetAllowedActions().Contains(daDeclare)) return true;
    }
    return Summarize(record.get(), error);
}

namespace {

void RegisterDeclareManager() {
    RegisterServiceClass(IARU_XSGZR_DeclareManager::IID, TARU_XSGZR_DeclareManager::ClassRef());
}
void UnregisterDeclareManager() { UnregisterServiceClass(IARU_XSGZR_DeclareManager::IID); }
const TServiceUnit g_declareUnit(&RegisterDeclareManager, &UnregisterDeclareManager);

}  // namespace

}  // namespace kv
