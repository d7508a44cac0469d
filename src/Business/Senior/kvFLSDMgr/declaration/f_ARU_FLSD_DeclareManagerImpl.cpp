#include "f_ARU_FLSD_DeclareManagerImpl.h"

#include <algorithm>

#include "f_ARU_FLSD_MgrIntf.h"
#include "f_ARU_FLSD_Public.h"
#include "f_DeclareStatusBroadcast.h"
#include "f_PeriodPayment.h"
#include "f_TextSet.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {
int32_t CurrentAgent() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
    return agent->GetKJYWRID();
}

// The state a stored row is read over, so that no mark of an earlier month
// stays; YNSE is left as it is.
void ResetState(IARU_DeclareInfo& r) {
    const TDateTime empty(kEmptyDate);
    r.SetSBSJ(empty);
    r.SetFKSJ(empty);
    r.SetSBBZ(0);
    r.SetZFBZ(-2);
    r.SetSBCS(1);
    r.SetSBFKBZ(0);
    r.SetKKFKBZ(0);
    for (void (IARU_DeclareInfo::*set)(Currency) :
         {&IARU_DeclareInfo::SetSRE, &IARU_DeclareInfo::SetYINGKJSE, &IARU_DeclareInfo::SetYKJSE,
          &IARU_DeclareInfo::SetYBTSE})
        (r.*set)(Currency());
    r.SetSBRS(0);
    r.SetSBRC(0);
    r.SetSBFKXX("");
    r.SetKKFKXX("");
}

// Every column of the row that names a property of the record, as text.
void CopyColumns(IDBFields& fields, IARU_DeclareInfo& r) {
    for (int c = 0; c < fields.Count(); ++c) {
        const std::string name = fields.FieldName(c);
        IPtr<IDBValue> v = fields.GetField(c);
        if (!v || v->IsNull() || r.IndexOfProp(name) < 0) continue;
        r.SetPropAsTextByName(name, v->GetAsString());
    }
}

Currency CurrencyOf(IDBFields& fields, const char* name) {
    IPtr<IDBValue> v = fields.FieldByName(name);
    return v && !v->IsNull() ? v->AsCurrency() : Currency();
}

int32_t IntegerOf(IDBFields& fields, const char* name) {
    IPtr<IDBValue> v = fields.FieldByName(name);
    return v && !v->IsNull() ? v->AsInteger() : 0;
}

// One value of the record as the INSERT binds it.
void BindProp(IDBParamList& params, int index, IARU_DeclareInfo& r, int prop) {
    TVariant v;
    switch (r.GetPropKind(prop)) {
        case TBusinessPropKind::Integer:
            params.SetInt(index, StrToInt64Def(r.GetPropAsText(prop), 0));
            return;
        case TBusinessPropKind::Currency:
            if (!r.GetPropValue(prop, v)) throw Exception("金额属性" + r.GetPropName(prop) + "无法读取。");
            params.SetFloat(index, v.C.ToDouble());
            return;
        default:
            params.SetText(index, r.GetPropAsText(prop));
    }
}

}  // namespace

int TARU_FLSD_DeclareManager::Operated(int result) {
    FCurrent = nullptr;
    return result;
}

int TARU_FLSD_DeclareManager::Declare(IARU_DeclareInfo* info, IProgressView* progress) {
    return Operated(TDeclareOperationsCore::Declare(info, progress));
}

int TARU_FLSD_DeclareManager::FeedBack(IARU_DeclareInfo* info, IProgressView* progress) {
    return Operated(TDeclareOperationsCore::FeedBack(info, progress));
}

int TARU_FLSD_DeclareManager::StartAmend(IARU_DeclareInfo* info, IProgressView* progress) {
    return Operated(TDeclareOperationsCore::StartAmend(info, progress));
}

int TARU_FLSD_DeclareManager::RevokeAmend(IARU_DeclareInfo* info, IProgressView* progress) {
    return Operated(TDeclareOperationsCore::RevokeAmend(info, progress));
}

int TARU_FLSD_DeclareManager::InvalidDeclare(IARU_DeclareInfo* info, IProgressView* progress) {
    return Operated(TDeclareOperationsCore::InvalidDeclare(info, progress));
}

int TARU_FLSD_DeclareManager::GetTaxPaymentResult(IARU_DeclareInfo* info, IProgressView* progress) {
    return Operated(TDeclareOperationsCore::GetTaxPaymentResult(info, progress));
}

bool TARU_FLSD_DeclareManager::SQLFailed(int code, const char* operation, const std::string& sql,
                                         const std::string& reason) {
    FLastError->SetError(code, kDBOperationFailed);
    LogError(std::string("TARU_FLSD_DeclareManager.") + operation + " 执行SQL【" + sql + "】失败，原因：" + reason + "。");
    return false;
}

int TARU_FLSD_DeclareManager::Init() {
    FCurrent = nullptr;
    return 0;
}

void TARU_FLSD_DeclareManager::ReSet() { FCurrent = nullptr; }

std::string TARU_FLSD_DeclareManager::GetSDYF() {
    FSDYF = FLSDPublic().GetSDYF();
    return FSDYF;
}

IPtr<IARU_DeclareInfo> TARU_FLSD_DeclareManager::GetDeclareInfo() {
    KV_TRACE("TARU_FLSD_DeclareManager.GetDeclareInfo");
    try {
        const std::string sdyf = GetSDYF();
        if (FCurrent && FCurrent->GetSDYF() == sdyf) return FCurrent;
        IPtr<IARU_DeclareInfo> record = NewDeclareInfo();
        LoadDeclareInfo(sdyf, *record);
        FCurrent = record;
        return record;
    } catch (const std::exception& e) {
        Failed("GetDeclareInfo", e);
        return nullptr;
    }
}

// A copy, so that what the caller does to its record does not show in the
// answers of the month's questions until it is stored and read again.
void TARU_FLSD_DeclareManager::KeepCurrent(IARU_DeclareInfo& record) {
    IPtr<IARU_DeclareInfo> kept = New<TARU_FLSD_DeclareInfo>();
    kept->AssignFrom(&record);
    FCurrent = kept;
}

IPtr<IARU_DeclareInfo> TARU_FLSD_DeclareManager::NewDeclareInfo() {
    return IPtr<IARU_DeclareInfo>(New<TARU_FLSD_DeclareInfo>(true));
}

bool TARU_FLSD_DeclareManager::LoadDeclareInfo(const std::string& sdyf, IARU_DeclareInfo& record) {
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    const std::string latest = FormatSQL(
        "SELECT * from ARU_FLSD_SBZB A where A.KJYWRID = %d and A.SDYF = %q AND A.SBCS = (SELECT MAX(B.SBCS) FROM "
        "ARU_FLSD_SBZB B WHERE B.KJYWRID = A.KJYWRID AND B.SDYF = A.SDYF)",
        {record.GetKJYWRID(), sdyf});
    IPtr<IDBQuery> query = db->NewQuery();
    if (!query->OpenSQL(latest)) return SQLFailed(1000002, "LoadDeclareInfo", latest, query->GetLastError());
    const bool stored = !query->Eof();
    if (stored) {
        ResetState(record);
        CopyColumns(*query->GetFields(), record);
    }
    query->Close();
    // The persons counted as the groups of the month's index (a sort), not
    // by a distinct count beside the sums (a search tree filled a row at a
    // time): the same number, NULL no person, as a distinct count has it.
    const std::string totals = FormatSQL(
        "SELECT (SELECT COUNT(*) FROM (SELECT NSRID FROM ARU_FLSD_MXB WHERE KJYWRID = %d AND SDYF = %q AND NSRID "
        "IS NOT NULL GROUP BY NSRID)) as SBRS,sum(SRE)*1.00 as SRE,sum(YINGKJSE)*1.00 as YINGKJSE,sum(YKJSE)*1.00 "
        "as YKJSE,sum(YBTSE)*1.00 as YBTSE FROM ARU_FLSD_MXB  WHERE KJYWRID = %d AND SDYF = %q",
        {record.GetKJYWRID(), sdyf, record.GetKJYWRID(), sdyf});
    query = db->NewQuery();
    if (!query->OpenSQL(totals)) return SQLFailed(1000002, "LoadDeclareInfo", totals, query->GetLastError());
    if (!query->Eof()) {
        if (!stored) {
            record.SetSBBZ(1);
            record.SetSBFKBZ(0);
        }
        IPtr<IDBFields> f = query->GetFields();
        record.SetSBRS(IntegerOf(*f, "SBRS"));
        record.SetSRE(CurrencyOf(*f, "SRE"));
        record.SetYINGKJSE(CurrencyOf(*f, "YINGKJSE"));
        record.SetYKJSE(CurrencyOf(*f, "YKJSE"));
        record.SetYBTSE(CurrencyOf(*f, "YBTSE"));
        query->Close();
        // An amendment owes only what the month has not paid yet.
        std::string why;
        if (!ChargeOnlyTheDifference(record, why)) {
            FLastError->SetError(1, why);
            return false;
        }
        SaveDeclareInfo(&record);
    }
    return true;
}

bool TARU_FLSD_DeclareManager::LoadAllDeclareInfos(IItems& list) {
    const std::string sql = LatestDeclareInfosSQL(kFLSDDeclareTable, CurrentAgent());
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) return SQLFailed(1000002, "LoadAllDeclareInfos", sql, query->GetLastError());
    for (const IPtr<IARU_DeclareInfo>& record : ReadDeclareInfos<TARU_FLSD_DeclareInfo>(*query)) list.Add(record.get());
    return true;
}

IPtr<IARU_DeclareInfo> TARU_FLSD_DeclareManager::LoadData(const std::string& sdyf) {
    KV_TRACE("TARU_FLSD_DeclareManager.LoadData");
    try {
        IPtr<IARU_DeclareInfo> record = NewDeclareInfo();
        if (!LoadDeclareInfo(sdyf, *record)) return nullptr;
        if (sdyf == GetSDYF()) KeepCurrent(*record);
        return record;
    } catch (const std::exception& e) {
        Failed("LoadData", e);
        return nullptr;
    }
}

int TARU_FLSD_DeclareManager::LoadData(IPtr<IItems>& list) {
    KV_TRACE("TARU_FLSD_DeclareManager.LoadData");
    try {
        if (!list) list = IPtr<IItems>(NewDeclareInfos());
        list->Clear();
        return LoadAllDeclareInfos(*list) ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("LoadData", e), -1;
    }
}

int TARU_FLSD_DeclareManager::SaveDeclareInfo(IARU_DeclareInfo* info) {
    KV_TRACE("TARU_FLSD_DeclareManager.SaveDeclareInfo");
    try {
        if (!info || info->GetReportCode() != kReportCodeFLSD) {
            FLastError->SetError(1, "参数异常，非分类所得申报表不可保存。");
            LogError("TARU_FLSD_DeclareManager.SaveDeclareInfo 申报记录为空或不是分类所得申报表。");
            return -1;
        }
        std::string columns, marks;
        for (int i = 0; i < info->GetPropCount(); ++i) {
            columns += (i ? "," : "") + info->GetPropName(i);
            marks += i ? ",?" : "?";
        }
        const std::string sql = Format("INSERT OR REPLACE INTO ARU_FLSD_SBZB(%s) VALUES(%s)", {columns, marks});
        // The broadcast compares with the row as it is still stored.
        DoSaveDeclareInfoToFile(info);
        IPtr<IDBCommand> command = GetGlobalDBMechanism()->NewCommand();
        command->SetSQL(sql);
        IPtr<IDBParamList> params = command->GetParams();
        for (int i = 0; i < info->GetPropCount(); ++i) BindProp(*params, i + 1, *info, i);
        if (!command->Execute()) {
            SQLFailed(1, "SaveDeclareInfo", sql, command->GetLastError());
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("SaveDeclareInfo", e), -1;
    }
}

void TARU_FLSD_DeclareManager::DoSaveDeclareInfoToFile(IARU_DeclareInfo* info) {
    if (!info) return;
    BroadcastDeclareStatus(*info, {kFLSDDeclareTable, "2", "TARU_FLSD_DeclareManager.DoSaveDeclareInfoToFile"},
                           *FLastError);
}

bool TARU_FLSD_DeclareManager::IsDeclared() {
    IPtr<IARU_DeclareInfo> record = GetDeclareInfo();
    return record && !record->GetAllowedActions().Contains(daDeclare);
}

bool TARU_FLSD_DeclareManager::CanDeclare() {
    IPtr<IARU_DeclareInfo> record = GetDeclareInfo();
    return record && record->GetSBBZ() == 1;
}

int TARU_FLSD_DeclareManager::CanDeclare(IProgressView*, const std::string&) {
    try {
        return CanDeclare() ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("CanDeclare", e), -1;
    }
}

int TARU_FLSD_DeclareManager::LoadAllNsridListBySDYF(const std::string& sdyf, IPtr<IStringList>& list) {
    KV_TRACE("TARU_FLSD_DeclareManager.LoadAllNsridListBySDYF");
    std::string sql;
    try {
        if (!list) list = GetListService()->NewStringList();
        // Each person once, where it first comes along the month's index, as
        // a distinct selection lists them; kept apart here by a hash of the
        // values (with their storage class) instead of the engine's search
        // tree filled a row at a time; the texts seen are kept in blocks, not
        // a node and a string each.
        sql = FormatSQL("SELECT NSRID, (NSRID IS NULL) + 2 * (typeof(NSRID) = 'blob') FROM ARU_FLSD_MXB WHERE "
                        "KJYWRID = %d AND SDYF = %q",
                        {CurrentAgent(), sdyf});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) {
            FLastError->SetError(1000002, kDBOperationFailed);
            LogErrorFmt("[TARU_FLSD_DeclareManager.LoadAllNsridListBySDYF]出错:%s，SQL:%s", {query->GetLastError(), sql});
            return -1;
        }
        const std::vector<std::string> groups = FLSDPublic().VirtualNsrIds();
        IPtr<IDBFields> fields = query->GetFields();
        IPtr<IDBValue> value = fields->GetField(0), storage = fields->GetField(1);
        TTextSet seen[3];  // of a text, NULL, a blob
        for (; !query->Eof(); query->Next()) {
            const int kind = storage->AsInteger();
            const std::string nsrid = value->GetAsString();
            if (!seen[kind >= 0 && kind < 3 ? kind : 0].Insert(nsrid)) continue;
            if (std::find(groups.begin(), groups.end(), nsrid) == groups.end()) list->Add(nsrid);
        }
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FLSD_DeclareManager.LoadAllNsridListBySDYF", e);
        return -1;
    }
}

void TARU_FLSD_DeclareManager::LogRefusedOperation(IARU_DeclareInfo* info, TDeclareAction refused) {
    if (info) LogRefusedDeclareAction(*info, refused);
}

bool Summarize(IARU_DeclareInfo* record, IErrorInfo* error) {
    KV_TRACE("f_ARU_FLSD_DeclareManagerImpl.Summarize");
    try {
        if (!record) {
            if (error) error->SetError(1, "未指定申报信息。");
            LogError("f_ARU_FLSD_DeclareManagerImpl.Summarize ADeclare = nil");
            return false;
        }
        const std::string sql = FormatSQL(
            "SELECT COUNT(DISTINCT NSRID) AS SBRS, COUNT(1) AS SBRC, SUM(SRE) + 0.0 AS SRE, SUM(YNSE) + 0.0 AS YNSE, "
            "SUM(YINGKJSE) + 0.0 AS YINGKJSE,SUM(YBTSE) + 0.0 AS YBTSE FROM ARU_FLSD_MXB WHERE KJYWRID = %d AND SDYF = %q",
            {record->GetKJYWRID(), record->GetSDYF()});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) {
            if (error) error->SetError(1, kDBOperationFailed);
            LogErrorFmt("f_ARU_FLSD_DeclareManagerImpl.Summarize 执行SQL：%s异常，原因：%s。", {sql, query->GetLastError()});
            return false;
        }
        if (query->Eof()) return true;
        IPtr<TARU_FLSD_DeclareInfo> copy = New<TARU_FLSD_DeclareInfo>();
        copy->AssignFrom(record);
        IPtr<IDBFields> f = query->GetFields();
        copy->SetSBRS(IntegerOf(*f, "SBRS"));
        copy->SetSBRC(IntegerOf(*f, "SBRC"));
        copy->SetSRE(CurrencyOf(*f, "SRE"));
        copy->SetYNSE(CurrencyOf(*f, "YNSE"));
        copy->SetYINGKJSE(CurrencyOf(*f, "YINGKJSE"));
        const Currency tax = CurrencyOf(*f, "YBTSE");
        query->Close();
        // An amendment owes only what the month has not paid yet.
        Currency owed;
        std::string why;
        if (!OwedAfterPeriodPayment(*copy, tax, owed, why)) {
            if (error) error->SetError(1, why);
            return false;
        }
        copy->SetYBTSE(owed);
        IPtr<IARU_FLSD_CategoryManager> facade = GetFLSDCategoryManager();
        IPtr<IARU_DeclareManager> manager = facade ? facade->GetDeclareManager() : nullptr;
        if (!manager) throw Exception("创建填写报表模式管理接口失败！");
        if (manager->SaveDeclareInfo(copy.get()) != 0) {
            IPtr<IErrorInfo> reason = manager->GetLastError();
            if (error && reason) error->SetError(reason->GetErrorCode(), reason->GetErrorMsg());
            return false;
        }
        record->AssignFrom(copy.get());
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[Summarize]") + e.what());
        if (error) error->SetError(1000001, e.what());
        return false;
    }
}

}  // namespace kv
