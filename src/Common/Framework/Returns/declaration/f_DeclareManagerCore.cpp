#include "f_DeclareManagerCore.h"

#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

void FillNewDeclareInfo(IARU_DeclareInfo& info, const std::string& sdyf, bool businessKJYF, int32_t sblx,
                        int32_t sbcs) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
    info.SetSBLX(sblx);
    info.SetSBCS(sbcs);
    info.SetZFBZ(-2);
    info.SetSDYF(sdyf);
    info.SetKJYF(businessKJYF ? GetGlobalSystemBusinessInfo()->GetKJYF() : FormatDateTime("yyyymm", Now()));
    info.SetKJYWRID(agent->GetKJYWRID());
    info.SetWYSBH(MakeWYSBH(info.GetReportCode(), agent->GetKJYWRBM(), sblx, sbcs));
}

KV_PUBLISH(TDeclareManagerCore) {}

int TDeclareManagerCore::Init() {
    const std::string trace = Tag("Init");
    KV_TRACE(trace.c_str());
    try {
        FSDYF = GetGlobalSystemBusinessInfo()->GetSDYF();
        FInitialized = true;
        return 0;
    } catch (const std::exception& e) {
        Failed("Init", e);
        return -1;
    }
}

std::string TDeclareManagerCore::GetSDYF() {
    const std::string trace = Tag("GetSDYF");
    KV_TRACE(trace.c_str());
    if (!FInitialized) Init();
    return FSDYF;
}

void TDeclareManagerCore::SetSDYF(const std::string& sdyf) {
    const std::string trace = Tag("SetSDYF");
    KV_TRACE(trace.c_str());
    try {
        if (!IsPeriod(sdyf)) {
            FLastError->SetError(1, Format("所得月份[%s]不是有效的年月。", {sdyf}));
            return;
        }
        if (FInitialized && SameText(sdyf, FSDYF)) return;
        FSDYF = sdyf;
        FInitialized = true;
        FCurrent = nullptr;
        FindCurrent(sdyf, FCurrent);
    } catch (const std::exception& e) {
        Failed("SetSDYF", e);
    }
}

int TDeclareManagerCore::FindCurrent(const std::string& sdyf, IPtr<IARU_DeclareInfo>& record) {
    const int found = QueryCurrent(sdyf, record);
    if (found == 0) FLastError->SetError(1, "加载当前所得月份申报记录异常，请联系主管税务机关。");
    return found;
}

IPtr<IARU_DeclareInfo> TDeclareManagerCore::LoadData(const std::string& sdyf) {
    const std::string trace = Tag("LoadData");
    KV_TRACE(trace.c_str());
    try {
        IPtr<IARU_DeclareInfo> record;
        FindCurrent(sdyf, record);
        return record;
    } catch (const std::exception& e) {
        Failed("LoadData", e);
        return nullptr;
    }
}

int TDeclareManagerCore::LoadData(IPtr<IItems>& list) {
    const std::string trace = Tag("LoadData");
    KV_TRACE(trace.c_str());
    try {
        if (!list) list = IPtr<IItems>(New<TARU_DeclareInfos>());
        list->Clear();
        return QueryAllMonths(*list);
    } catch (const std::exception& e) {
        Failed("LoadData", e);
        return -1;
    }
}

IPtr<IARU_DeclareInfo> TDeclareManagerCore::GetDeclareInfo() {
    const std::string trace = Tag("GetDeclareInfo");
    KV_TRACE(trace.c_str());
    try {
        if (!FInitialized && Init() != 0) return nullptr;
        if (FCurrent) return FCurrent;
        IPtr<IARU_DeclareInfo> stored;
        // A month the database cannot read is not taken for a month without
        // a return: a new first return would replace the stored one.
        const int found = FindCurrent(FSDYF, stored);
        if (found < 0) return nullptr;
        if (found > 0) return FCurrent = stored;
        IPtr<IARU_DeclareInfo> first = NewMonthRecord(FSDYF);
        if (StoreDeclareInfo(first.get(), true) != 0) return nullptr;
        // The month's missing record is no failure once its first return is stored.
        FLastError->Clear();
        return FCurrent = first;
    } catch (const std::exception& e) {
        Failed("GetDeclareInfo", e);
        FCurrent = nullptr;
        return nullptr;
    }
}

bool TDeclareManagerCore::IsDeclared() {
    const std::string trace = Tag("IsDeclared");
    KV_TRACE(trace.c_str());
    IPtr<IARU_DeclareInfo> info = GetDeclareInfo();
    return info && info->GetSBBZ() == 2;
}

void TDeclareManagerCore::ReSet() {
    const std::string trace = Tag("ReSet");
    KV_TRACE(trace.c_str());
    FCurrent = nullptr;
    FInitialized = false;
}

IPtr<IARU_DeclareInfos> TDeclareManagerCore::NewDeclareInfos() {
    return IPtr<IARU_DeclareInfos>(New<TARU_DeclareInfos>());
}

int TDeclareManagerCore::SaveDeclareInfo(IARU_DeclareInfo* info) {
    const std::string trace = Tag("SaveDeclareInfo");
    KV_TRACE(trace.c_str());
    try {
        if (!IsOwnRecord(info)) {
            FLastError->SetError(1, FKind.OtherKindText);
            LogError(Tag("SaveDeclareInfo") + " " + FKind.OtherKindLog);
            return -1;
        }
        return StoreDeclareInfo(info, false);
    } catch (const std::exception& e) {
        Failed("SaveDeclareInfo", e);
        return -1;
    }
}

int TDeclareManagerCore::LoadAllNsridListBySDYF(const std::string& sdyf, IPtr<IStringList>& list) {
    const std::string trace = Tag("LoadAllNsridListBySDYF");
    KV_TRACE(trace.c_str());
    try {
        if (!list) list = GetListService()->NewStringList();
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
        std::string sql;
        for (const std::string& table : PersonTables())
            sql += (sql.empty() ? " " : " UNION ") + FormatSQL("SELECT NSRID FROM %s WHERE KJYWRID = %d AND SDYF = %q",
                                                               {table, agent->GetKJYWRID(), sdyf});
        sql += " ";
        IPtr<IDBQuery> query = GetGlobalDBQuery();
        if (!query->OpenSQL(sql)) {
            FLastError->SetError(1000002, kDBOperationFailed);
            LogErrorFmt("[" + Tag("LoadAllNsridListBySDYF") + "]出错:%s，SQL:%s", {query->GetLastError(), sql});
            return -1;
        }
        IPtr<IZZLXCodeDict> zzlx = GetCodeDictService()->GetZZLXCodeDict();
        if (!zzlx) throw Exception("创建证件类型代码接口失败！");
        const std::string placeholders[] = {zzlx->GetSSGSGDZKey(), zzlx->GetNCXYSKey(), zzlx->GetHZSBKey()};
        for (; !query->Eof(); query->Next()) {
            const std::string nsrid = query->GetFields()->GetField(0)->GetAsString();
            bool person = true;
            for (const std::string& p : placeholders) person = person && !SameText(nsrid, p);
            if (person) list->Add(nsrid);
        }
        query->Close();
        return 0;
    } catch (const std::exception& e) {
        Failed("LoadAllNsridListBySDYF", e);
        return -1;
    }
}

}  // namespace kv
