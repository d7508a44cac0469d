#include "f_CompanyMgrLogic.h"

#include <algorithm>

#include "f_ARU_SCJY_DeclareSideIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CompanyAuth.h"
#include "f_RegisterWizardLogic.h"
#include "f_CompanyServices.h"
#include "f_SysConfigIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv::appmain {

const char* const kCompanyMgrCaptions[mcColumnCount] = {
    "", "序号", "纳税人识别号", "纳税人名称", "部门", "分部门申报", "综合所得申报", "经营所得预缴申报", "备注", "操作"};

namespace {

const char* const kStateOrder[] = {"申报处理中",
                                   "申报待反馈",
                                   "申报失败",
                                   "待申报",
                                   "申报成功,待缴款",
                                   "申报成功,缴款处理中",
                                   "申报成功,缴款失败",
                                   "申报成功,缴款状态不明",
                                   "申报成功,缴款已冻结",
                                   "申报成功,缴款成功",
                                   "申报成功,无需缴款",
                                   "作废处理中",
                                   "申报成功,作废失败",
                                   "申报成功,作废成功",
                                   "",
                                   "无需申报",
                                   "---"};

bool HasDepartments(IKjywrInfo& c) { return c.GetFBMSBBABZ() == 1 && c.GetFBMSBSFQY(); }

std::string DeptFilingText(IKjywrInfo& c) {
    return c.GetFBMSBBABZ() != 1 ? "未备案" : c.GetFBMSBSFQY() ? "已启用" : "未启用";
}

int Compare(const std::string& a, const std::string& b, bool caseless) {
    return caseless ? CompareText(a, b) : a.compare(b);
}

}  // namespace

int DeclareStateRank(const std::string& text) {
    for (int i = 0; i < int(std::size(kStateOrder)); ++i)
        if (text == kStateOrder[i]) return i;
    return -1;
}

std::string TCompanyMgrSummary::ComprehensiveText() const {
    return std::to_string(ComprehensiveFiled) + "/" + std::to_string(Total);
}
std::string TCompanyMgrSummary::BusinessText() const {
    return std::to_string(BusinessFiled) + "/" + std::to_string(BusinessCount);
}

void TCompanyMgrLogic::Prepare(int mode, const std::string& params) {
    mode_ = mode;
    params_ = params;
}

void TCompanyMgrLogic::LoadDeclareStates() {
    try {
        states_ = CompanyManager().GetDeclareStates();
        IPtr<ISCJYDecFeedManager> feed = SCJYDecFeedManager();
        business_ = feed ? feed->LoadCompanyDeclareInfos(GetUIService()->GetProgressView().get()) : nullptr;
    } catch (const std::exception& e) {
        LogMethodError("TFrmCompanyMgrView.LoadDeclareStates", e);
    }
}

void TCompanyMgrLogic::Refresh() {
    KV_TRACE("TFrmCompanyMgrView.RefreshKjywrInfos");
    try {
        all_ = CompanyManager().GetCompanies();
        Filter();
        const bool showDelete = GetBaseFuncs()->GetParamValue(params_, "ShowDelete") == "1";
        look_.DeleteVisible = showDelete && all_ && all_->Count() != 1;
        look_.AddVisible = showDelete || mode_ != kLoginOffline;
    } catch (const std::exception& e) {
        LogMethodError("TFrmCompanyMgrView.RefreshKjywrInfos", e);
    }
}

void TCompanyMgrLogic::Filter() {
    rows_.clear();
    look_.DeptColumns = look_.BusinessColumn = false;
    if (!all_) return;
    std::vector<IPtr<IKjywrInfo>> sorted;
    for (int i = 0; i < all_->Count(); ++i) sorted.push_back(all_->GetKjywrInfo(i));
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const IPtr<IKjywrInfo>& a, const IPtr<IKjywrInfo>& b) { return a->GetCINDEX() < b->GetCINDEX(); });
    const std::string number = Trim(searchNumber_), name = Trim(searchName_);
    for (const IPtr<IKjywrInfo>& c : sorted) {
        if ((number.empty() || c->GetKJYWRBM().find(number) != std::string::npos) &&
            (name.empty() || c->GetKJYWRMC().find(name) != std::string::npos))
            rows_.push_back(c);
        look_.DeptColumns = look_.DeptColumns || c->GetFBMSBSFQY();
        look_.BusinessColumn = look_.BusinessColumn || c->IsSCJYCompany();
    }
    look_.WidthChange = (look_.DeptColumns ? 250 : 0) - (look_.BusinessColumn ? 0 : 128);
}

void TCompanyMgrLogic::SetSearch(const std::string& number, const std::string& name) {
    searchNumber_ = number;
    searchName_ = name;
    searchEmpty_ = Trim(number).empty() && Trim(name).empty();
    Refresh();
    if (searchEmpty_) LoadDeclareStates();
}

std::string TCompanyMgrLogic::StateText(IKjywrInfo& company) const {
    IPtr<ICompanyDeclareInfo> state = states_ ? states_->FindByKJYWRID(company.GetKJYWRID()) : nullptr;
    return state ? state->GetStatusText() : "待申报";
}

std::string TCompanyMgrLogic::BusinessText(IKjywrInfo& company) const {
    if (!company.IsSCJYCompany()) return "---";
    IPtr<ICompanyDeclareInfo> info = business_ ? business_->FindByKJYWRID(company.GetKJYWRID()) : nullptr;
    return info ? info->GetStatusText() : "待申报";
}

std::string TCompanyMgrLogic::Text(int row, int column) const {
    IKjywrInfo& c = *rows_[row];
    switch (column) {
        case mcIndex: return std::to_string(row + 1);
        case mcNumber: return c.GetKJYWRBM();
        case mcName: return c.GetKJYWRMC();
        case mcDept: return HasDepartments(c) ? c.GetBMMC() + "[" + c.GetBMBH() + "]" : std::string();
        case mcDeptFiling: return DeptFilingText(c);
        case mcComprehensive: return StateText(c);
        case mcBusiness: return BusinessText(c);
        case mcRemark: return c.GetBZ();
        case mcEnter: return "进入";
        default: return {};
    }
}

TCompanyMgrSummary TCompanyMgrLogic::Summary() const {
    TCompanyMgrSummary s;
    s.Total = RowCount();
    if (states_)
        for (int i = 0; i < states_->GetCount(); ++i) s.ComprehensiveFiled += states_->GetItem(i)->GetStatusCode() == 3;
    if (all_)
        for (int i = 0; i < all_->Count(); ++i) {
            IPtr<IKjywrInfo> c = all_->GetKjywrInfo(i);
            if (!c->IsSCJYCompany()) continue;
            ++s.BusinessCount;
            IPtr<ICompanyDeclareInfo> info = business_ ? business_->FindByKJYWRID(c->GetKJYWRID()) : nullptr;
            s.BusinessFiled += info && info->GetStatusCode() == 4;
        }
    s.BusinessVisible = s.BusinessCount > 0;
    return s;
}

void TCompanyMgrLogic::SortBy(int column) {
    if (column == mcIndex || column == mcEnter || column == mcHidden) return;
    ascending_ = column == sortColumn_ ? !ascending_ : true;
    sortColumn_ = column;
    orderChanged_ = true;
    auto key = [this, column](IKjywrInfo& c) -> std::string {
        switch (column) {
            case mcNumber: return c.GetKJYWRBM();
            case mcName: return c.GetKJYWRMC();
            case mcDept: return c.GetBMBH();
            case mcDeptFiling: return DeptFilingText(c);
            case mcComprehensive: return StateText(c);
            case mcBusiness: return BusinessText(c);
            default: return c.GetBZ();
        }
    };
    const bool ranked = column == mcComprehensive || column == mcBusiness;
    const bool caseless = column == mcNumber || column == mcName || column == mcRemark;
    std::vector<std::pair<std::string, IPtr<IKjywrInfo>>> keyed;
    for (const IPtr<IKjywrInfo>& c : rows_) keyed.emplace_back(key(*c), c);
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        const int d = ranked ? DeclareStateRank(a.first) - DeclareStateRank(b.first)
                             : Compare(a.first, b.first, caseless);
        return ascending_ ? d < 0 : d > 0;
    });
    for (size_t i = 0; i < keyed.size(); ++i) rows_[i] = keyed[i].second;
}

int TCompanyMgrLogic::Move(int row, int step) {
    const int to = row + step;
    if (row < 0 || row >= RowCount() || to < 0 || to >= RowCount()) return row;
    std::swap(rows_[row], rows_[to]);
    orderChanged_ = true;
    return to;
}

bool TCompanyMgrLogic::MayAdd() {
    if (mode_ == kLoginOffline) {
        Say("当前为离线登录模式，请先在系统右上角点击【登录状态】切换到在线登录模式后再来执行此操作。");
        return false;
    }
    TSettingValue limited, limit;
    std::string failure;
    IPtr<ISysConfig> config = GetGlobalSysConfig();
    const bool controlled = config->ReadSetting(TSysSetting::IsCompanyCountCtrl, limited, failure) && limited.Bool &&
                            config->ReadSetting(TSysSetting::MaxCompanyCount, limit, failure);
    const std::string refusal = CompanyLimitRefusal(all_ ? all_->Count() : 0, controlled, limit.Int);
    if (refusal.empty()) return true;
    Say(refusal);
    return false;
}

std::string CompanyLimitRefusal(int registered, bool controlled, int limit) {
    if (!controlled || registered < limit) return {};
    return Format("为保证系统正常运行，最多可添加%d户企业", {limit});
}

void TCompanyMgrLogic::Added() {
    LoadDeclareStates();
    orderChanged_ = true;
    Refresh();
}

void TCompanyMgrLogic::Delete(const std::vector<int>& rows) {
    std::vector<IPtr<IKjywrInfo>> chosen;
    for (int r : rows)
        if (r >= 0 && r < RowCount()) chosen.push_back(rows_[r]);
    if (chosen.empty()) return Say("请选择需要删除的企业。");
    bool withData = false;
    if (GetUIService()->AskWithCheckBox("确定删除所选单位吗？", "删除本单位全部数据", withData) != 1) return;
    // The data cannot come back: a second "否" keeps every company as it is.
    if (withData && !Ask("是否确定需要删除该单位全部数据？删除后数据将不可恢复，请谨慎操作！")) return;
    IPtr<IKjywrInfo> current = LoggedInCompany();
    for (const IPtr<IKjywrInfo>& c : chosen) {
        if (SameCompany(c.get(), current.get())) {
            Say("不能删除当前登录的企业。");
            continue;
        }
        if (!CompanyManager().DeleteCompany(c.get(), withData, "")) ShowCompanyError();
    }
    Refresh();
    orderChanged_ = true;
    SaveOperatorRecord();
    LoadDeclareStates();
}

bool TCompanyMgrLogic::SetRemark(int row, const std::string& text) {
    IKjywrInfo& c = *rows_[row];
    if (text == c.GetBZ()) return true;
    if (CompanyManager().UpdateCompany(&c, CompanyValue("BZ", text)) != 0) return false;
    c.SetBZ(text);
    return true;
}

bool TCompanyMgrLogic::SaveDefaultOrder() {
    if (!searchEmpty_ || !orderChanged_) return false;
    if (!Ask("您是否确认将当前列表的排序作为默认排序？")) return false;
    for (int i = 0; i < RowCount(); ++i) {
        rows_[i]->SetCINDEX(i);
        CompanyManager().UpdateCompany(rows_[i].get(), CompanyValue("CINDEX", std::to_string(i)));
    }
    orderChanged_ = false;
    return true;
}

bool TCompanyMgrLogic::CheckAuth(int mode, IKjywrInfo* company) {
    KV_TRACE("TFrmCompanyMgrView.CheckAuth");
    try {
        if (!company) return false;
        if (mode == kLoginOffline) return true;
        if (mode == kLoginIdentity || mode == kLoginIdentityTicket) {
            IIdentityManager& identity = IdentityManager();
            if (identity.HasAuthorization(company->GetDJXH()) != -1) return true;
            if (identity.SilentCheck(company, GetUIService()->GetProgressView().get()) == 0) return true;
        }
        return RunLoginAuth(company);
    } catch (const std::exception& e) {
        LogMethodError("TFrmCompanyMgrView.CheckAuth", e);
        return false;
    }
}

TCompanyMgrLogic::TEnter TCompanyMgrLogic::Enter(int row) {
    KV_TRACE("TFrmCompanyMgrView.EnterKjywrInfo");
    try {
        if (row < 0 || row >= RowCount()) return enStay;
        IPtr<IKjywrInfo> company = rows_[row];
        IPtr<IKjywrInfo> current = LoggedInCompany();
        if (SameCompany(company.get(), current.get()) && current->GetBZ() != "UnLocalInit") {
            LogDebug(Format("TFrmCompanyMgrView.VSTMainClick 当前企业【%s】已登录。", {current->GetKJYWRBM()}));
            return enSame;
        }
        ISBMMManager& sbmm = SbmmManager();
        const std::string saved = sbmm.GetCurrentValue();
        sbmm.SetCurrentValue("");
        if (!CheckAuth(mode_, company.get())) {
            sbmm.SetCurrentValue(saved);
            return enStay;
        }
        return enChosen;
    } catch (const std::exception& e) {
        LogMethodError("TFrmCompanyMgrView.EnterKjywrInfo", e);
        return enStay;
    }
}

}  // namespace kv::appmain
