#include "f_ARU_DeclareInfoIntf.h"

#include <filesystem>

#include "f_BaseFuncsIntf.h"
#include "f_FileNames.h"
#include "f_VarConstIntf.h"

namespace kv {

// ---- TARU_DeclareInfo ---------------------------------------------------------------

TDeclareActions TARU_DeclareInfo::GetAllowedActions() const {
    const int32_t sbbz = GetSBBZ(), sblx = GetSBLX(), zfbz = GetZFBZ(), kkfkbz = GetKKFKBZ();
    TDeclareActions r;
    if (sbbz != 2) r.Include(daDeclare);
    if (sblx == 1 && sbbz != 2) r.Include(daRevokeAmend);
    if (sbbz == 2 && (zfbz == 2 || kkfkbz != 1)) r.Include(daFeedback);
    if (sbbz == 2 && GetSBFKBZ() == 3 && zfbz != 2) {
        r.Include(daStartAmend);
        if (kkfkbz == 0 || kkfkbz == 2 || kkfkbz == 3) r.Include(daCancel);
        if (kkfkbz == 0) r.Include(daPay);
    }
    return r;
}

std::string TARU_DeclareInfo::GetStateText() const {
    const int32_t sbbz = GetSBBZ(), sbfkbz = GetSBFKBZ();
    if (sbfkbz == 4) return "申报失败";
    if (sbbz == 0 || sbbz == 1) return "待申报";
    if (sbfkbz == 5) return "申报处理中";
    if (sbfkbz == 3) {
        switch (GetZFBZ()) {
            case 0:
                return "申报成功,作废失败";
            case 1:
                return "申报成功,作废成功";
            case 2:
            case -1:
                return "作废处理中";
            default:
                break;
        }
        switch (GetKKFKBZ()) {
            case 0:
                return "申报成功,待缴款";
            case 1:
                return "申报成功,缴款成功";
            case 2:
                return "申报成功,缴款失败";
            case 3:
                return "申报成功,无需缴款";
            case 4:
                return "申报成功,缴款已冻结";
            case 5:
                return "申报成功,缴款处理中";
            case 6:
                return "申报成功,缴款状态不明";
            default:
                return "";
        }
    }
    if (sbfkbz == 0 && sbbz == 2) return "申报待反馈";
    return "";
}

KV_PUBLISH(TARU_DeclareInfo) {
    using C = TARU_DeclareInfo;
    p.Prop("KJYWRID", &C::GetKJYWRID, &C::SetKJYWRID);
    p.Prop("SDYF", &C::GetSDYF, &C::SetSDYF);
    p.Prop("KJYF", &C::GetKJYF, &C::SetKJYF);
    p.Prop("WYSBH", &C::GetWYSBH, &C::SetWYSBH);
    p.Prop("SBRS", &C::GetSBRS, &C::SetSBRS);
    p.Prop("SBRC", &C::GetSBRC, &C::SetSBRC);
    p.Prop("SBCS", &C::GetSBCS, &C::SetSBCS);
    p.Prop("SRE", &C::GetSRE, &C::SetSRE);
    p.Prop("YNSE", &C::GetYNSE, &C::SetYNSE);
    p.Prop("YINGKJSE", &C::GetYINGKJSE, &C::SetYINGKJSE);
    p.Prop("YKJSE", &C::GetYKJSE, &C::SetYKJSE);
    p.Prop("YBTSE", &C::GetYBTSE, &C::SetYBTSE);
    p.Prop("SBLX", &C::GetSBLX, &C::SetSBLX);
    p.Prop("SBBZ", &C::GetSBBZ, &C::SetSBBZ);
    p.Prop("SBSJ", &C::GetSBSJ, &C::SetSBSJ);
    p.Prop("SBFKBZ", &C::GetSBFKBZ, &C::SetSBFKBZ);
    p.Prop("FKSJ", &C::GetFKSJ, &C::SetFKSJ);
    p.Prop("SBFKXX", &C::GetSBFKXX, &C::SetSBFKXX);
    p.Prop("ZFBZ", &C::GetZFBZ, &C::SetZFBZ);
    p.Prop("ZFPCH", &C::GetZFPCH, &C::SetZFPCH);
    p.Prop("KKFKBZ", &C::GetKKFKBZ, &C::SetKKFKBZ);
    p.Prop("KKFKXX", &C::GetKKFKXX, &C::SetKKFKXX);
    p.Prop("YZPZXH", &C::GetYZPZXH, &C::SetYZPZXH);
    p.Prop("YHDZSPHM", &C::GetYHDZSPHM, &C::SetYHDZSPHM);
    p.Prop("MD5BM", &C::GetMD5BM, &C::SetMD5BM);
    p.Prop("SBLSH", &C::GetSBLSH, &C::SetSBLSH);
    p.Prop("YBLSH", &C::GetYBLSH, &C::SetYBLSH);
    p.Prop("SBXH", &C::GetSBXH, &C::SetSBXH);
    p.Prop("YSBLSH", &C::GetYSBLSH, &C::SetYSBLSH);
    p.Prop("SYBZ", &C::GetSYBZ, &C::SetSYBZ);
    p.Prop("QDSY", &C::GetQDSY, &C::SetQDSY);
}

// ---- TARU_DeclareInfos --------------------------------------------------------------

IPtr<IARU_DeclareInfo> TARU_DeclareInfos::GetDeclareInfo(int index) {
    return Supports<IARU_DeclareInfo>(GetItem(index));
}

int TARU_DeclareInfos::IndexOfWYSBH(const std::string& wysbh) {
    for (int i = 0; i < GetCount(); ++i) {
        IPtr<IARU_DeclareInfo> r = GetDeclareInfo(i);
        if (r && r->GetWYSBH() == wysbh) return i;
    }
    return -1;
}

// ---- helpers --------------------------------------------------------------------------

std::string GetReportName(const std::string& reportCode) {
    static const std::pair<const char*, const char*> names[] = {{kReportCodeYKYJ, "综合所得预扣预缴表"},
                                                                {kReportCodeFLSD, "分类所得代扣代缴表"},
                                                                {kReportCodeFJM, "非居民代扣代缴表"},
                                                                {kReportCodeXSGZR, "限售股转让所得扣缴表"}};
    for (const auto& [code, name] : names)
        if (reportCode == code) return name;
    return {};
}

std::string MakeWYSBH(const std::string& reportCode, const std::string& agentCode, int sblx, int sbcs) {
    return Format("%s_%s_%s_%d_%.2d",
                  {reportCode, agentCode, FormatDateTime("yyyymmddhhnnsszzz", Now()), sblx, sbcs});
}

std::string BuildQueryFileName(const std::string& queryDataPath, const std::string& reportCode,
                               const std::string& djxh, const std::string& bmbh, const std::string& sdyf, int sbcs) {
    const std::string name = reportCode + "_" + djxh + "_" + bmbh + "_" + sdyf + "_" + IntToStr(sbcs) + ".dat";
    return IncludeTrailingPathDelimiter(queryDataPath) + CheckedFileName(name, "查询文件名");
}

std::string MakeQueryFileName(IARU_DeclareInfo* record) {
    std::string folder, djxh, bmbh;
    GetGlobalQueryFileOwner(folder, djxh, bmbh);
    return BuildQueryFileName(folder, record->GetReportCode(), djxh, bmbh, record->GetSDYF(), record->GetSBCS());
}

int EncryptToQueryFile(IARU_DeclareInfo* record, const std::string& sourceFile, std::string& errorText,
                       uint8_t mode) {
    KV_TRACE("EncryptToQueryFile");
    try {
        if (!record) {
            errorText = "申报对象错误！";
            return -1;
        }
        std::error_code ec;
        if (!std::filesystem::is_regular_file(sourceFile, ec)) {
            errorText = "源文件不存在！";
            return -1;
        }
        const std::string target = MakeQueryFileName(record);
        const std::string key = GetGlobalQueryFileKey();
        if (GetBaseFuncs()->SealFile(sourceFile, target, mode, key)) return 0;
        errorText = "系统异常，加密报文失败。";
    } catch (const std::exception& e) {
        LogError(std::string("[EncryptToQueryFile]") + e.what());
    }
    return -1;
}

// ---- what the hub gives ---------------------------------------------------------------

namespace {
const TQueryFileHubValues* g_hubValues = nullptr;
}

void SetQueryFileHubValues(const TQueryFileHubValues* values) { g_hubValues = values; }

std::string GetGlobalQueryFileKey() {
    if (g_hubValues) return g_hubValues->Key;
    const std::string key = GetGlobalVars()->GetQueryFileKey();
    if (key.empty()) throw Exception("当前安装缺少查询文件密钥！");
    return key;
}

void GetGlobalQueryFileOwner(std::string& queryDataPath, std::string& djxh, std::string& bmbh) {
    if (g_hubValues) {
        queryDataPath = g_hubValues->QueryDataPath;
        djxh = g_hubValues->DJXH;
        bmbh = g_hubValues->BMBH;
        return;
    }
    queryDataPath = GetGlobalSubAppInfo()->GetQueryDataPath();
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
    djxh = agent->GetDJXH();
    bmbh = agent->GetBMBH();
}

namespace {

// A property value as the INSERT takes it: integers and currency bare (the
// amount's exact decimal text), every other value a quoted literal.
std::string ValueSQL(IBusinessObject& record, int index) {
    switch (record.GetPropKind(index)) {
        case TBusinessPropKind::Integer:
        case TBusinessPropKind::Int64:
            return record.GetPropAsText(index);
        case TBusinessPropKind::Currency: {
            TVariant v;
            if (!record.GetPropValue(index, v)) throw Exception("金额属性" + record.GetPropName(index) + "无法读取。");
            return v.C.ToShortString();
        }
        default:
            return FormatSQL("%q", {record.GetPropAsText(index)});
    }
}

}  // namespace

std::string DeclareInfoSaveSQL(IBusinessObject& record, const char* table, bool created) {
    std::string columns, values;
    for (int i = 0; i < record.GetPropCount(); ++i) {
        columns += record.GetPropName(i) + ",";
        values += ValueSQL(record, i) + ",";
    }
    columns += "MARK";
    values += created ? "-1" : "0";
    return FormatSQL("INSERT OR REPLACE INTO %s(%s) VALUES(%s)", {table, columns, values});
}

std::string LatestDeclareInfosSQL(const char* table, int32_t agent) {
    return FormatSQL("SELECT * FROM %s A WHERE KJYWRID = %d AND SBCS = (SELECT MAX(SBCS) FROM %s B "
                     "WHERE B.KJYWRID = %d  AND B.SDYF = A.SDYF) ORDER BY SDYF DESC",
                     {table, agent, table, agent});
}

}  // namespace kv
