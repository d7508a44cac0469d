#include "f_ARU_FJM_DeclareImpl.h"

#include "f_ARU_FJM_MgrIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

int32_t AgentID() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
    return agent->GetKJYWRID();
}

// The persons with income rows of the month in either detail table.
int DistinctPersons(const std::string& sdyf, std::string& failure) {
    const int32_t agent = AgentID();
    const std::string sql = FormatSQL(
        "SELECT COUNT(*) AS RS FROM (SELECT NSRID FROM ARU_FJM_LDSDB WHERE KJYWRID = %d AND SDYF = %q "
        "UNION SELECT NSRID FROM ARU_FJM_FLDSDB WHERE KJYWRID = %d AND SDYF = %q)",
        {agent, sdyf, agent, sdyf});
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        failure = query->GetLastError();
        return -1;
    }
    IPtr<IDBValue> v = query->GetFields()->FieldByName("RS");
    return v && !v->IsNull() ? v->AsInteger() : 0;
}

}  // namespace

KV_PUBLISH(TFJMDeclareInfo) {}
KV_PUBLISH(TFJMDeclareManager) {}

TFJMDeclareManager::TFJMDeclareManager() : FLastError(NewModuleErrorInfo()) {}

int TFJMDeclareManager::NotYet() {
    FLastError->SetError(1, "暂不支持该功能。");
    return -1;
}

int TFJMDeclareManager::DatabaseFailed(const char* operation, const std::string& sql, const std::string& reason) {
    FLastError->SetError(1000002, "执行数据库操作失败，请联系主管税务机关。");
    LogError(std::string("TFJMDeclareManager.") + operation + " 执行SQL【" + sql + "】异常，原因：" + reason + "。");
    return -1;
}

int TFJMDeclareManager::Failed(const char* operation, const std::exception& e) {
    const std::string method = std::string("TFJMDeclareManager.") + operation;
    LogMethodError(method.c_str(), e);
    FLastError->SetError(1000001, "[" + method + "]" + e.what());
    return -1;
}

int TFJMDeclareManager::Init() {
    KV_TRACE("TFJMDeclareManager.Init");
    try {
        FSDYF = GetGlobalSystemBusinessInfo()->GetSDYF();
        FInitialized = true;
        return 0;
    } catch (const std::exception& e) {
        return Failed("Init", e);
    }
}

std::string TFJMDeclareManager::GetSDYF() {
    if (!FInitialized) Init();
    return FSDYF;
}

void TFJMDeclareManager::SetSDYF(const std::string& sdyf) {
    FSDYF = sdyf;
    FInitialized = true;
}

void TFJMDeclareManager::ReSet() { FInitialized = false; }

int TFJMDeclareManager::FindLatest(const std::string& sdyf, IPtr<IARU_DeclareInfo>& record) {
    record = nullptr;
    const int32_t agent = AgentID();
    const std::string sql = FormatSQL(
        "SELECT * FROM ARU_FJM_SBZB WHERE KJYWRID = %d AND SDYF = %q AND SBCS = (SELECT MAX(SBCS) FROM "
        "ARU_FJM_SBZB WHERE KJYWRID = %d AND SDYF = %q)",
        {agent, sdyf, agent, sdyf});
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) return DatabaseFailed("LoadData", sql, query->GetLastError());
    std::vector<IPtr<IARU_DeclareInfo>> rows = ReadDeclareInfos<TFJMDeclareInfo>(*query);
    if (rows.empty()) return 0;
    record = rows.front();
    return 1;
}

IPtr<IARU_DeclareInfo> TFJMDeclareManager::LoadData(const std::string& sdyf) {
    KV_TRACE("TFJMDeclareManager.LoadData");
    try {
        IPtr<IARU_DeclareInfo> record;
        FindLatest(sdyf, record);
        return record;
    } catch (const std::exception& e) {
        Failed("LoadData", e);
        return nullptr;
    }
}

int TFJMDeclareManager::LoadData(IPtr<IItems>& list) {
    KV_TRACE("TFJMDeclareManager.LoadData");
    try {
        if (!list) list = IPtr<IItems>(New<TARU_DeclareInfos>());
        list->Clear();
        const std::string sql = LatestDeclareInfosSQL("ARU_FJM_SBZB", AgentID());
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) return DatabaseFailed("LoadData", sql, query->GetLastError());
        for (const IPtr<IARU_DeclareInfo>& record : ReadDeclareInfos<TFJMDeclareInfo>(*query)) list->Add(record.get());
        return 0;
    } catch (const std::exception& e) {
        return Failed("LoadData", e);
    }
}

int TFJMDeclareManager::SaveDeclareInfo(IARU_DeclareInfo* info) {
    KV_TRACE("TFJMDeclareManager.SaveDeclareInfo");
    try {
        if (!info || info->GetReportCode() != kReportCodeFJM) {
            FLastError->SetError(1, "参数异常，非非居民代扣代缴表的申报记录不能保存。");
            return -1;
        }
        const std::string sql = DeclareInfoSaveSQL(*info, "ARU_FJM_SBZB", false);
        IPtr<IDBCommand> command = GetGlobalDBMechanism()->NewCommand();
        if (!command->ExecuteSQL(sql)) return DatabaseFailed("SaveDeclareInfo", sql, command->GetLastError());
        return 0;
    } catch (const std::exception& e) {
        return Failed("SaveDeclareInfo", e);
    }
}

IPtr<IARU_DeclareInfo> TFJMDeclareManager::GetDeclareInfo() { return LoadData(GetSDYF()); }

bool TFJMDeclareManager::IsDeclared() {
    IPtr<IARU_DeclareInfo> info = GetDeclareInfo();
    return info && info->GetSBBZ() == 2;
}

bool TFJMDeclareManager::SummarizeCurrent(IErrorInfo* error, IProgressView* progress) {
    KV_TRACE("TFJMDeclareManager.SummarizeCurrent");
    auto failed = [&]() {
        if (error) error->Assign(FLastError.get());
        return false;
    };
    try {
        const std::string sdyf = GetSDYF();
        IPtr<IARU_DeclareInfo> info;
        // A month the database cannot read is not taken for a month without
        // a record: the first record made for it would replace the stored one.
        const int found = FindLatest(sdyf, info);
        if (found < 0) return failed();
        if (found == 0) info = NewMonthRecord(sdyf);
        if (!Summarize(info.get(), error, progress)) return false;
        const std::string sql = DeclareInfoSaveSQL(*info, "ARU_FJM_SBZB", found == 0);
        IPtr<IDBCommand> command = GetGlobalDBMechanism()->NewCommand();
        if (!command->ExecuteSQL(sql)) {
            DatabaseFailed("SummarizeCurrent", sql, command->GetLastError());
            return failed();
        }
        return true;
    } catch (const std::exception& e) {
        Failed("SummarizeCurrent", e);
        return failed();
    }
}

IPtr<IARU_DeclareInfo> TFJMDeclareManager::NewMonthRecord(const std::string& sdyf) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
    IPtr<IARU_DeclareInfo> info = NewDeclareInfo();
    info->SetKJYWRID(agent->GetKJYWRID());
    info->SetSDYF(sdyf);
    info->SetKJYF(GetGlobalSystemBusinessInfo()->GetKJYF());
    info->SetSBLX(0);
    info->SetSBCS(1);
    info->SetZFBZ(-2);  // never invalidated
    info->SetWYSBH(MakeWYSBH(kReportCodeFJM, agent->GetKJYWRBM(), 0, 1));
    return info;
}

bool TFJMDeclareManager::Summarize(IARU_DeclareInfo* info, IErrorInfo* error, IProgressView*) {
    KV_TRACE("TFJMDeclareManager.Summarize");
    auto fail = [error](int code, const std::string& text) {
        if (error) error->SetError(code, text);
        return false;
    };
    try {
        if (!info) return fail(1, "没有要汇总的申报记录。");
        IPtr<IARU_FJM_SBCBManager> sbcb = ARU_FJM_SBCBManager();
        if (!sbcb) return fail(1, "创建申报从表管理接口失败！");
        IPtr<IARU_FJM_SBCBItems> rows;
        if (sbcb->GetSBCBItems(rows, info->GetSDYF()) != 0)
            return fail(sbcb->GetLastError()->GetErrorCode(), sbcb->GetLastError()->GetErrorMsg());
        std::string failure;
        const int persons = DistinctPersons(info->GetSDYF(), failure);
        if (persons < 0) return fail(1000002, "执行数据库操作失败，请联系主管税务机关。" + failure);
        int32_t sbrc = 0;
        Currency sre, ynse, yingkjse, ykjse, ybtse;
        for (int i = 0; rows && i < rows->GetCount(); ++i) {
            IPtr<IARU_FJM_SBCBItem> r = rows->GetSBCBItem(i);
            sbrc += r->GetSBRC();
            sre += r->GetSRE();
            ynse += r->GetYNSE();
            yingkjse += r->GetYINGKJSE();
            ykjse += r->GetYKJSE();
            ybtse += r->GetYBTSE();
        }
        info->SetSBRS(persons);
        info->SetSBRC(sbrc);
        info->SetSRE(sre);
        info->SetYNSE(ynse);
        info->SetYINGKJSE(yingkjse);
        info->SetYKJSE(ykjse);
        info->SetYBTSE(ybtse);
        return true;
    } catch (const std::exception& e) {
        LogMethodError("TFJMDeclareManager.Summarize", e);
        return fail(1000001, std::string("[TFJMDeclareManager.Summarize]") + e.what());
    }
}

}  // namespace kv
