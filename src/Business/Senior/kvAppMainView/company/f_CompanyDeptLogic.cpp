#include "f_CompanyDeptLogic.h"

#include <random>
#include <unordered_set>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CompanyServices.h"
#include "f_JsonLimit.h"
#include "f_NetMgrIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv::appmain {

const char* const kChoiceCaptions[ccColumnCount] = {"单位名称",       "登记日期",   "主管税务机关",
                                                    "主管科所、分局", "课征主体登记类型", "纳税人状态",
                                                    "法人代表姓名",   "生产经营地址", "联系电话"};

namespace {

constexpr size_t kCodesPerRequest = 100;
constexpr const char* kHead = "国家税务总局";

// "data" of an answer: an array, or a text holding one.
nlohmann::json DataArray(const std::string& answer) {
    const nlohmann::json body = ParseJsonLimited(answer);
    if (!body.is_object() || !body.contains("data")) return nlohmann::json::array();
    nlohmann::json data = body["data"];
    if (data.is_string()) data = ParseJsonLimited(data.get<std::string>());
    return data.is_array() ? data : nlohmann::json::array();
}

std::string Member(const nlohmann::json& item, const char* key) {
    const auto it = item.find(key);
    return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int Between(std::mt19937& random, int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); }

void PostNames(INetManager& cloud, const std::vector<std::string>& codes, std::map<std::string, std::string>& names) {
    IPtr<INetInfo> request = cloud.NewNetInfo("NC002");
    if (!request) return LogError(cloud.GetErrorInfo()->GetErrorMsg());
    request->SetReqText(nlohmann::json{{"codeType", "DM_GY_SWJG"}, {"codes", codes}}.dump());
    if (cloud.HttpPost(request.get()) != 0) return LogError(cloud.GetErrorInfo()->GetErrorMsg());
    for (const nlohmann::json& item : DataArray(request->GetRespText()))
        if (item.is_object()) names[Member(item, "code")] = Member(item, "name");
}

std::string DateText(TDateTime date) { return date.Value > 0 ? FormatDateTime("yyyy-mm-dd", date) : std::string(); }

}  // namespace

std::map<std::string, std::string> LoadTaxAuthorityNames(const std::vector<std::string>& codes,
                                                         IProgressView* progress) {
    std::map<std::string, std::string> names;
    if (codes.empty()) return names;
    IPtr<INetManager> cloud = GetGlobalCloudNetManager();
    std::mt19937 random(std::random_device{}());
    const int ends[] = {Between(random, 20, 22), Between(random, 86, 90), Between(random, 98, 100)};
    if (progress) {
        progress->Start("正在处理，请稍候...", 100, "进度");
        progress->SetPosition(ends[0]);
    }
    const size_t batches = (codes.size() + kCodesPerRequest - 1) / kCodesPerRequest;
    for (size_t b = 0; b < batches; ++b) {
        const auto from = codes.begin() + b * kCodesPerRequest;
        const auto to = codes.begin() + std::min(codes.size(), (b + 1) * kCodesPerRequest);
        PostNames(*cloud, std::vector<std::string>(from, to), names);
        if (progress) progress->SetPosition(ends[0] + int((ends[1] - ends[0]) * (b + 1) / batches));
    }
    if (progress) {
        progress->SetPosition(ends[2]);
        progress->Finish();
    }
    return names;
}

std::string ShortAuthorityName(const std::string& name) {
    return name.rfind(kHead, 0) == 0 ? name.substr(std::string(kHead).size()) : name;
}

// ----- the company choice -----

void TSelectQYXXLogic::Pick(IKjywrInfos* candidates, IProgressView* progress) {
    KV_TRACE("TfrmSelectQYXX.Pick");
    candidates_.clear();
    rows_.clear();
    if (!candidates) return;
    for (int i = 0; i < candidates->Count(); ++i) candidates_.push_back(candidates->GetKjywrInfo(i));
    std::vector<std::string> codes;
    std::unordered_set<std::string> seen;
    for (const IPtr<IKjywrInfo>& c : candidates_) {
        if (!c->GetZGSWJGMC().empty()) continue;
        for (const std::string& code : {c->GetZGSWJG(), c->GetZGSWSKFJ_DM()})
            if (!code.empty() && seen.insert(code).second) codes.push_back(code);
    }
    const std::map<std::string, std::string> names = LoadTaxAuthorityNames(codes, progress);
    auto nameOf = [&names](const std::string& code) {
        const auto it = names.find(code);
        return it == names.end() ? std::string() : it->second;
    };
    for (const IPtr<IKjywrInfo>& c : candidates_) {
        if (c->GetZGSWJGMC().empty()) c->SetZGSWJGMC(nameOf(c->GetZGSWJG()));
        if (c->GetZGSWSKFJ_MC().empty()) c->SetZGSWSKFJ_MC(nameOf(c->GetZGSWSKFJ_DM()));
    }
    DoSearch("", "");
}

std::string TSelectQYXXLogic::CrossRegionRequest(const std::string& number) const {
    nlohmann::json list = nlohmann::json::array();
    for (const IPtr<IKjywrInfo>& c : candidates_) list.push_back(c->GetDJXH());
    return nlohmann::json{{"wcjyhdssglzmbh", number}, {"djxhList", list}}.dump();
}

bool TSelectQYXXLogic::DoSearch(const std::string& authority, const std::string& crossNumber) {
    KV_TRACE("TfrmSelectQYXX.DoSearch");
    try {
        const std::string office = Trim(authority), number = Trim(crossNumber);
        std::unordered_set<std::string> allowed;
        if (!number.empty()) {
            std::string answer;
            if (CompanyManager().QueryCrossRegionCompanies(CrossRegionRequest(number), answer,
                                                           GetUIService()->GetProgressView().get()) == -1) {
                ShowCompanyError();
                return false;
            }
            const nlohmann::json body = ParseJsonLimited(answer);
            if (!body.is_object() || !body.contains("data") || !body["data"].is_array()) return false;
            for (const nlohmann::json& item : body["data"])
                if (item.is_object()) allowed.insert(Member(item, "djxh"));
        }
        rows_.clear();
        for (const IPtr<IKjywrInfo>& c : candidates_)
            if ((office.empty() || c->GetZGSWJGMC().find(office) != std::string::npos) &&
                (number.empty() || allowed.count(c->GetDJXH())))
                rows_.push_back(c);
        return true;
    } catch (const std::exception& e) {
        LogMethodError("TfrmSelectQYXX.DoSearch", e);
        return false;
    }
}

std::string TSelectQYXXLogic::Text(int row, int column) const {
    IKjywrInfo& c = *rows_[row];
    switch (column) {
        case ccName: return c.GetKJYWRMC();
        case ccDate: return DateText(c.GetDJRQ());
        case ccAuthority: return ShortAuthorityName(c.GetZGSWJGMC());
        case ccOffice: return ShortAuthorityName(c.GetZGSWSKFJ_MC());
        case ccKind: return c.GetKZZTDJLX_MC();
        case ccState: return c.GetNSRZTMC();
        case ccLegal: return c.GetFRDB();
        case ccAddress: return c.GetSCJYDZ();
        case ccPhone: return c.GetLXDH();
        default: return {};
    }
}

IPtr<IKjywrInfo> TSelectQYXXLogic::Confirm(int row) {
    if (row < 0 || row >= RowCount()) {
        Say("请选择一家企业！");
        return nullptr;
    }
    IPtr<IKjywrInfo> c = rows_[row];
    if (!Ask(Format("您选择的单位为【%s】，主管税务机关为【%s】，是否继续？", {c->GetKJYWRMC(), c->GetZGSWJGMC()})))
        return nullptr;
    return c;
}

// ----- the departments -----

namespace {

std::string DeptValues(const std::string& number, const std::string& name, const std::string& enabled) {
    std::string text;
    AddCompanyValue(text, "BMBH", number);
    AddCompanyValue(text, "BMMC", name);
    AddCompanyValue(text, "FBMSBSFQY", enabled);
    return text;
}

bool StoreDept(IKjywrInfo& company, const std::string& values) {
    IDKDJCompanyManager& manager = CompanyManager();
    if (manager.UpdateCompany(&company, values) != 0) {
        ShowCompanyError();
        return false;
    }
    Say("部门设置成功。");
    manager.RefreshAgent(&company, values);
    return true;
}

// The number of a department dialog: not empty nor the placeholder, up to three digits.
bool CheckDeptNumber(const std::string& number, const char* placeholder) {
    if (number.empty() || number == placeholder) {
        Say("部门编号不能为空。");
        return false;
    }
    if (!GetBaseFuncs()->CheckBMBH(number)) {
        Say("部门编号只能为三位以内的数字");
        return false;
    }
    return true;
}

// Whether another department of the company's tax number holds the number;
// the company's own record does not count, so its number may be saved again.
bool NumberUsed(IKjywrInfo& company, bool enabled, const std::string& number) {
    IPtr<IKjywrInfos> all = CompanyManager().GetCompanies();
    for (int i = 0; all && i < all->Count(); ++i) {
        IPtr<IKjywrInfo> c = all->GetKjywrInfo(i);
        if (c->GetKJYWRID() != company.GetKJYWRID() && SameText(c->GetKJYWRBM(), company.GetKJYWRBM()) && c->GetFBMSBBABZ() == 1 &&
            c->GetFBMSBSFQY() == enabled && SameText(c->GetBMBH(), number))
            return true;
    }
    return false;
}

}  // namespace

bool TAddCompanyBMXXLogic::Save(bool enabled, const std::string& number, const std::string& name) {
    KV_TRACE("TFrmAddCompanyBMXX.btnSaveClick");
    numberRefused_ = false;
    try {
        const std::string bmbh = Trim(number);
        if (enabled && !CheckDeptNumber(bmbh, kDeptNumberHint)) {
            numberRefused_ = true;
            return false;
        }
        if (company_->GetFBMSBSFQY() && NumberUsed(*company_, enabled, bmbh)) {
            numberRefused_ = true;
            Say("当前部门编号已被本企业使用，请输入其他部门编号。");
            return false;
        }
        const std::string bmmc = Trim(name) == kDeptNameHint ? std::string() : Trim(name);
        return StoreDept(*company_, DeptValues(bmbh, bmmc, enabled ? "True" : "False"));
    } catch (const std::exception& e) {
        LogMethodError("TFrmAddCompanyBMXX.btnSaveClick", e);
        return false;
    }
}

bool SaveLoggedInDeptNumber(const std::string& number) {
    KV_TRACE("TfrmSetBMBH.btnOKClick");
    try {
        const std::string bmbh = Trim(number);
        if (!CheckDeptNumber(bmbh, kSetBMBHHint)) return false;
        IPtr<IKjywrInfo> company = LoggedInCompany();
        if (!company) return false;
        return StoreDept(*company, DeptValues(bmbh, bmbh, "1"));
    } catch (const std::exception& e) {
        LogMethodError("TfrmSetBMBH.btnOKClick", e);
        return false;
    }
}

bool SaveCompanyDeptNumber(IKjywrInfo& company, const std::string& number) {
    KV_TRACE("Tfrm_CompanyInfo.btnSaveClick");
    try {
        const std::string bmbh = Trim(number);
        if (company.GetFBMSBBABZ() == 1) {
            if (bmbh.empty()) {
                Say("请输入部门编号。");
                return false;
            }
            if (!GetBaseFuncs()->CheckBMBH(bmbh)) {
                Say("部门编号只能为三位以内的数字");
                return false;
            }
        }
        if (bmbh != company.GetBMBH() &&
            !Ask("综合所得税款计算时，仅支持获取相同部门编号的往期累计数，请确认是否继续修改部门编号？"))
            return false;
        if (CompanyManager().UpdateCompany(&company, DeptValues(bmbh, bmbh, "1")) != 0) {
            ShowCompanyError();
            return false;
        }
        Say("保存成功。");
        return true;
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_CompanyInfo.btnSaveClick", e);
        return false;
    }
}

}  // namespace kv::appmain
