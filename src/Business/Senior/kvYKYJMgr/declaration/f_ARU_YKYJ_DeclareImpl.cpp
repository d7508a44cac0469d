#include "f_ARU_YKYJ_DeclareImpl.h"

#include "f_ARU_YKYJ_GenerateReport.h"
#include "f_ARU_YKYJ_ReportFileGenerator.h"

#include <vector>

#include "f_VarConstIntf.h"

namespace kv {

namespace {

const TDeclareKind kYKYJKind{"TYKYJDeclareManager", kYKYJDeclareTable, kYKYJReportCode, "A061005019",
                             "综合所得预扣预缴"};

IPtr<IKjywrInfo> CurrentAgent() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
    return agent;
}

}  // namespace

int32_t CurrentAgentID() { return CurrentAgent()->GetKJYWRID(); }

// ===== The record ======================================================================

TYKYJDeclareInfo::TYKYJDeclareInfo() { SetReportCode(kYKYJReportCode); }

TYKYJDeclareInfo::TYKYJDeclareInfo(const std::string& sdyf) : TYKYJDeclareInfo() {
    FillNew(sdyf, GetGlobalSystemBusinessInfo()->GetKJYF(), 0, 1);
}

TYKYJDeclareInfo::TYKYJDeclareInfo(const std::string& sdyf, int32_t sblx, int32_t sbcs) : TYKYJDeclareInfo() {
    FillNew(sdyf, FormatDateTime("yyyymm", Now()), sblx, sbcs);
}

void TYKYJDeclareInfo::FillNew(const std::string& sdyf, const std::string& kjyf, int32_t sblx, int32_t sbcs) {
    IPtr<IKjywrInfo> agent = CurrentAgent();
    SetSBLX(sblx);
    SetSBCS(sbcs);
    SetZFBZ(-2);
    SetSDYF(sdyf);
    SetKJYF(kjyf);
    SetKJYWRID(agent->GetKJYWRID());
    SetSCSJ(Now());
    SetWYSBH(MakeWYSBH(kYKYJReportCode, agent->GetKJYWRBM(), sblx, sbcs));
}

std::string TYKYJDeclareInfo::GetKKFKXX() const {
    static const std::string zeroDeduction = "缴款成功，扣款金额[0.00]";
    std::string text = TARU_DeclareInfo::GetKKFKXX();
    if (GetSYBZ() != 1 || GetYBTSE() <= Currency(0)) return text;
    const size_t at = text.find(zeroDeduction);
    if (at != std::string::npos) text.replace(at, zeroDeduction.size(), "缴款成功");
    return text;
}

KV_PUBLISH(TYKYJDeclareInfo) {
    using C = TYKYJDeclareInfo;
    p.Prop("SCSJ", &C::GetSCSJ, &C::SetSCSJ);
    p.Prop("ZFSJ", &C::GetZFSJ, &C::SetZFSJ);
}

// ===== The manager: month, current record, saving and loading ==========================

KV_PUBLISH(TYKYJDeclareManager) {}

TYKYJDeclareManager::TYKYJDeclareManager() : TDeclareManagerBase(kYKYJKind) {}

bool TYKYJDeclareManager::IsOwnRecord(IARU_DeclareInfo* info) { return bool(Supports<IYKYJDeclareInfo>(info)); }

std::vector<IPtr<IARU_DeclareInfo>> TYKYJDeclareManager::ReadRecords(IDBQuery& query) {
    return ReadDeclareInfos<TYKYJDeclareInfo>(query);
}

int TYKYJDeclareManager::Init() {
    KV_TRACE("TYKYJDeclareManager.Init");
    try {
        FSDYF = GetGlobalSystemBusinessInfo()->GetSDYF();
        FInitialized = true;
        return 0;
    } catch (const std::exception& e) {
        Failed("Init", e);
        return -1;
    }
}

std::string TYKYJDeclareManager::GetSDYF() {
    KV_TRACE("TYKYJDeclareManager.GetSDYF");
    if (!FInitialized) Init();
    return FSDYF;
}

void TYKYJDeclareManager::SetSDYF(const std::string& sdyf) {
    KV_TRACE("TYKYJDeclareManager.SetSDYF");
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

int TYKYJDeclareManager::FindCurrent(const std::string& sdyf, IPtr<IARU_DeclareInfo>& record) {
    const int found = QueryCurrent(sdyf, record);
    if (found == 0) FLastError->SetError(1, "加载当前所得月份申报记录异常，请联系主管税务机关。");
    return found;
}

IPtr<IARU_DeclareInfo> TYKYJDeclareManager::LoadData(const std::string& sdyf) {
    KV_TRACE("TYKYJDeclareManager.LoadData");
    try {
        IPtr<IARU_DeclareInfo> record;
        FindCurrent(sdyf, record);
        return record;
    } catch (const std::exception& e) {
        Failed("LoadData", e);
        return nullptr;
    }
}

int TYKYJDeclareManager::LoadData(IPtr<IItems>& list) {
    KV_TRACE("TYKYJDeclareManager.LoadData");
    try {
        if (!list) list = IPtr<IItems>(New<TARU_DeclareInfos>());
        list->Clear();
        return QueryAllMonths(*list);
    } catch (const std::exception& e) {
        Failed("LoadData", e);
        return -1;
    }
}

IPtr<IARU_DeclareInfo> TYKYJDeclareManager::GetDeclareInfo() {
    KV_TRACE("TYKYJDeclareManager.GetDeclareInfo");
    try {
        if (!FInitialized && Init() != 0) return nullptr;
        if (FCurrent) return FCurrent;
        IPtr<IARU_DeclareInfo> stored;
        // A month the database cannot read is not taken for a month without
        // a return: a new first return would replace the stored one.
        const int found = FindCurrent(FSDYF, stored);
        if (found < 0) return nullptr;
        if (found > 0) return FCurrent = stored;
        FCurrent = IPtr<IARU_DeclareInfo>(New<TYKYJDeclareInfo>(FSDYF));
        if (StoreDeclareInfo(FCurrent.get(), true) != 0) FCurrent = nullptr;
        return FCurrent;
    } catch (const std::exception& e) {
        Failed("GetDeclareInfo", e);
        FCurrent = nullptr;
        return nullptr;
    }
}

bool TYKYJDeclareManager::IsDeclared() {
    KV_TRACE("TYKYJDeclareManager.IsDeclared");
    IPtr<IARU_DeclareInfo> info = GetDeclareInfo();
    return info && info->GetSBBZ() == 2;
}

void TYKYJDeclareManager::ReSet() {
    KV_TRACE("TYKYJDeclareManager.ReSet");
    FCurrent = nullptr;
    FInitialized = false;
}

IPtr<IARU_DeclareInfo> TYKYJDeclareManager::NewDeclareInfo() {
    return IPtr<IARU_DeclareInfo>(New<TYKYJDeclareInfo>());
}

IPtr<IARU_DeclareInfos> TYKYJDeclareManager::NewDeclareInfos() {
    return IPtr<IARU_DeclareInfos>(New<TARU_DeclareInfos>());
}

int TYKYJDeclareManager::SaveDeclareInfo(IARU_DeclareInfo* info) {
    KV_TRACE("TYKYJDeclareManager.SaveDeclareInfo");
    try {
        if (!Supports<IYKYJDeclareInfo>(info)) {
            FLastError->SetError(1, "参数异常，非预扣预缴报表不可保存。");
            LogError("TYKYJDeclareManager.SaveDeclareInfo AItem非预扣预缴类型。");
            return -1;
        }
        return StoreDeclareInfo(info, false);
    } catch (const std::exception& e) {
        Failed("SaveDeclareInfo", e);
        return -1;
    }
}

bool TYKYJDeclareManager::GenerateQueryFile(IARU_DeclareInfo* info, std::string& fileName, int) {
    KV_TRACE("TYKYJDeclareManager.GenerateQueryFile");
    if (!Supports<IYKYJDeclareInfo>(info)) {
        FLastError->SetError(1, "参数异常，非预扣预缴报表不可生成查询文件。");
        return false;
    }
    try {
        TReportFileGenerator generator;
        if (generator.GenerateQueryFile(Supports<IYKYJDeclareInfo>(info).get(), fileName)) return true;
        FLastError->Assign(generator.GetLastError().get());
        return false;
    } catch (const std::exception& e) {
        Failed("GenerateQueryFile", e);
        return false;
    }
}

int TYKYJDeclareManager::GenerateReport(IARU_DeclareInfo* info, const std::string& fileName, IProgressView* progress) {
    KV_TRACE("TYKYJDeclareManager.GenerateReport");
    try {
        TARU_YKYJ_GenerateReport writer;
        const int result = writer.GenerateReport(info, fileName, progress);
        if (result != 0) FLastError->Assign(writer.GetLastError().get());
        return result;
    } catch (const std::exception& e) {
        Failed("TYKYJDeclareManager.GenerateReport", e);
        return -1;
    }
}

namespace {
void RegisterDeclareManager() {
    RegisterServiceClass(kYKYJDeclareManagerClassID, TYKYJDeclareManager::ClassRef());
}
void UnregisterDeclareManager() { UnregisterServiceClass(kYKYJDeclareManagerClassID); }
const TServiceUnit g_declareUnit(&RegisterDeclareManager, &UnregisterDeclareManager);
}  // namespace

}  // namespace kv
