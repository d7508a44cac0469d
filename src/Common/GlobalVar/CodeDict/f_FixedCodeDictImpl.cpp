#include "f_FixedCodeDictImpl.h"

namespace kv {
namespace {

constexpr TCodeRow kEmploymentTypes[] = {
    {"10", "雇员"}, {"21", "保险营销员"}, {"22", "证券经纪人"}, {"23", "实习学生（全日制学历教育）"}, {"29", "其他"},
};
constexpr TCodeRow kTaxReasons[] = {
    {"10", "任职受雇"}, {"20", "提供临时劳务"}, {"30", "转让财产"}, {"40", "从事投资和经营活动"}, {"90", "其他"},
};
constexpr TCodeRow kResidenceDays[] = {
    {"0", "不超过90天"},
    {"1", "超过90天不满183天"},
    {"2", "不超过183天"},
    {"3", "满183天的年度连续不满六年"},
    {"4", "满183天的年度连续满六年"},
    {"5", "税收协定居民超过183天，但满183天的年度连续不满六年"},
};
constexpr TCodeRow kFirstJobs[] = {{"01", "当年首次入职学生"}, {"99", "当年首次入职其他人员"}};
constexpr TCodeRow kRatios[] = {{"1", "30%"}, {"2", "100%"}};
constexpr TCodeRow kFilingWays[] = {{"1", "明细申报"}, {"2", "汇总申报"}};
constexpr TCodeRow kInvitationStates[] = {{"0", "未发送"}, {"1", "不同意"}, {"2", "待确认"}, {"3", "同意"}};
constexpr TCodeRow kTaxKinds[] = {{"10", "正税"}, {"20", "滞纳金"}};
constexpr TCodeRow kRiskStates[] = {{"0", "已消除"}, {"1", "未消除"}, {"2", "已撤销"}};
constexpr TCodeRow kAnnuityWays[] = {{"01", "按月"}, {"02", "按季"}, {"03", "按年"}};
constexpr TCodeRow kAnnuityReasons[] = {{"01", "出国定居或个人死亡"}, {"02", "其他"}};

}  // namespace

TFixedCodeDict::TFixedCodeDict(const char* className, std::string dictName, std::string dictType,
                               std::span<const TCodeRow> rows, bool extrasFromNames)
    : TBaseCodeDict(std::move(dictName), std::move(dictType)),
      loadTrace_(std::string(className) + ".DoUpdateDict"),
      rows_(rows),
      extrasFromNames_(extrasFromNames) {}

int TFixedCodeDict::DoUpdateDict(int) {
    return RunLoad(loadTrace_.c_str(), [this] {
        Clear();
        LogUpdate();
        for (const TCodeRow& row : rows_) {
            Codes.Add(row.Code);
            Names.Add(row.Name);
        }
        if (extrasFromNames_)
            for (const std::string& name : Names.Items()) Extras.Add(name);
        OnLoaded();
        return 0;
    });
}

TRZSGCYLXCodeDict::TRZSGCYLXCodeDict()
    : TFixedCodeDict("TRZSGCYLXCodeDict", "任职受雇从业类型", "RZSGCYLX", kEmploymentTypes) {}
TSSSYCodeDict::TSSSYCodeDict() : TFixedCodeDict("TSSSYCodeDict", "涉税事由", "SSSY", kTaxReasons) {}
TLJJZTSCodeDict::TLJJZTSCodeDict() : TFixedCodeDict("TLJJZTSCodeDict", "累计居住天数", "", kResidenceDays) {}
TRZNDJYQKCodeDict::TRZNDJYQKCodeDict()
    : TFixedCodeDict("TRZNDJYQKCodeDict", "入职年度就业情况", "RZNDJYQK", kFirstJobs) {}
TKCBLCodeDict::TKCBLCodeDict() : TFixedCodeDict("TKCBLCodeDict", "", "", kRatios) {}
TSBFSCodeDict::TSBFSCodeDict() : TFixedCodeDict("TSBFSCodeDict", "申报方式类型", "SBFSLX", kFilingWays) {}
TYQQRZTCodeDict::TYQQRZTCodeDict() : TFixedCodeDict("TYQQRZTCodeDict", "邀请确认状态", "YQQRZT", kInvitationStates) {}
TSKZLCodeDict::TSKZLCodeDict() : TFixedCodeDict("TSKZLCodeDict", "税款种类代码", "SKZLDM", kTaxKinds) {}
TXSXZFXXCLXCodeDict::TXSXZFXXCLXCodeDict()
    : TFixedCodeDict("TXSXZFXXCLXCodeDict", "线上询证风险消除类型代码", "XSXZFXXCLX", kRiskStates) {}
TNJLQFSCodeDict::TNJLQFSCodeDict() : TFixedCodeDict("TNJLQFSCodeDict", "年金领取方式类型代码", "NJLQFS", kAnnuityWays) {}
TNJLQYYCodeDict::TNJLQYYCodeDict()
    : TFixedCodeDict("TNJLQYYCodeDict", "年金领取原因类型代码", "NJLQYY", kAnnuityReasons, false) {}

std::string TSSSYCodeDict::MapList(const char* method, const std::string& list, bool namesToCodes) {
    KV_TRACE(method);
    try {
        std::string out;
        for (const std::string& piece : SplitString(list, ',')) {
            const TDictText found = namesToCodes ? GetCodeByName(piece) : GetNameByCode(piece);
            if (!found.Text().empty()) (out += found.Text()) += ',';
        }
        if (!out.empty()) out.pop_back();
        return out;
    } catch (const std::exception& e) {
        Failed(method, e);
        return {};
    }
}

std::string TSSSYCodeDict::CodeListByNameList(const std::string& names) {
    return MapList("TSSSYCodeDict.CodeListByNameList", names, true);
}

std::string TSSSYCodeDict::NameListByCodeList(const std::string& codes) {
    return MapList("TSSSYCodeDict.NameListByCodeList", codes, false);
}

}  // namespace kv
