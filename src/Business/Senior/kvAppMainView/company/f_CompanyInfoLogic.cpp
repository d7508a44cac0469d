#include "f_CompanyInfoLogic.h"

#include <filesystem>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_CompanyServices.h"
#include "f_MenuManagerIntf.h"
#include "f_PlatformManagerIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv::appmain {
namespace {

const char* const kRevenueItems[TTaxInfoMgrLogic::kRowCount] = {
    "所得信息", "税收协定", "国籍地区", "平均工资", "减除费用", "商业健康保险", "公积金上限", "证件类型", "减免事项"};

bool Refuse(const std::string& message) {
    Say(message);
    return false;
}

}  // namespace

std::string UpdateTimeText(TDateTime time) {
    return time.Value > 0 ? FormatDateTime("yyyy-mm-dd hh:nn:ss", time) : std::string();
}

std::string MediumFilePath(const std::string& name) {
    const std::string ext = std::filesystem::path(name).extension().string();
    return SameText(ext, ".zip") ? name : name + ".zip";
}

void UpdateOnlineIcon() {
    std::string params;
    AddCompanyValue(params, "AppCode", "M9");
    AddCompanyValue(params, "NormalIcoImg", CompanyManager().IsOnline() != 0 ? "Images\\Navbar\\login_on.png"
                                                                               : "Images\\Navbar\\login_off.png");
    GetPlatformManager()->SetNavIcon("DV-ZXZT", params);
}

void UpdateMenusAfterUpdate(IKjywrInfo& company) {
    IPtr<IMenuManager> menus = GetMenuManager();
    if (!menus) return;
    std::string relief;
    if (menus->GetReliefFuncCode(relief)) {
        IPtr<ICodeDictService> dicts = GetCodeDictService();
        IPtr<IJMXXCodeDict> dict = dicts ? dicts->GetJMXXCodeDict() : nullptr;
        dict && !dict->GetValidJMSXDMList().empty() ? menus->ShowMenu(relief) : menus->HideMenu(relief);
    }
    std::string menu, item;
    menus->GetZDGSMenuCode(menu);
    if (!menus->GetZDGSFuncCode(item) || !menus->HasMenuCode(menu)) return;
    company.GetSFZDGS() ? menus->ShowMenu(item) : menus->HideMenu(item);
}

void TTaxInfoMgrLogic::ShowTimes(TDateTime before, TDateTime after) {
    if (rows_.empty())
        for (const char* item : kRevenueItems) rows_.push_back({item, {}, {}});
    for (TRevenueRow& row : rows_) {
        row.Before = UpdateTimeText(before);
        row.After = UpdateTimeText(after);
    }
}

bool TTaxInfoMgrLogic::DoSave(bool import) {
    KV_TRACE("Tfrm_TaxInfoMgr.DoSave");
    IPtr<IProgressView> progress;
    try {
        std::string params;
        if (import) {
            const std::string name = Trim(file_);
            if (name.empty()) return Refuse("您没有选择导入文件！");
            std::error_code ec;
            if (std::filesystem::is_directory(name, ec)) return Refuse("您输入的文件名称不存在或者文件类型不匹配！");
            const std::string path = MediumFilePath(name);
            if (!std::filesystem::is_regular_file(path, ec)) return Refuse(Format("选定文件【%s】不存在。", {path}));
            params = Format("%s=%s", {"MediaFile", path});
        }
        IPtr<IKjywrInfo> company = LoggedInCompany();
        if (!company) return Refuse("请先登录单位。");
        IPtr<IKjywrInfo> copy = GetGlobalVars()->NewKjywrInfo();
        copy->AssignFrom(company.get());
        company->SetGXSJ(TDateTime());
        progress = GetUIService()->GetProgressView();
        if (CompanyManager().SaveCompany(company.get(), params, progress.get()) != 0) {
            company->AssignFrom(copy.get());
            UpdateOnlineIcon();
            ShowCompanyError();
            return false;
        }
        UpdateOnlineIcon();
        progress->Start("正在处理，请稍候....", 100, "进度");
        ShowTimes(copy->GetGXSJ(), company->GetGXSJ());
        if (copy->GetFBMSBBABZ() != company->GetFBMSBBABZ() && company->GetFBMSBBABZ() == 0 && DeptFilingLapsed)
            DeptFilingLapsed();
        UpdateMenusAfterUpdate(*company);
        progress->SetPosition(30);
        progress->ProcessMessages();
        const bool rules = CompanyManager().DownloadRegionRules() == 0;
        progress->Finish();
        if (!rules) return Refuse("行政区划规则文件下载失败，" + CompanyError());
        if (!import) Say("办税信息下载成功！");
        GetGlobalVars()->WriteDKDJLog(import ? "通过介质导入更新办税信息。" : "通过网络下载更新办税信息。");
        return true;
    } catch (const std::exception& e) {
        if (progress) progress->Finish();
        LogMethodError("Tfrm_TaxInfoMgr.DoSave", e);
        return false;
    }
}

bool TDeclarerInfoLogic::Save(const TOperatorInput& input) {
    KV_TRACE("Tfrm_TaxDeclarerInfoMgr.btnSaveClick");
    focus_ = cfNone;
    ICZYManager* op = OperatorManager();
    if (!op) return false;
    const std::string xm = Trim(input.XM), sj = Trim(input.SJ), gddh = Trim(input.GDDH), lxdz = Trim(input.LXDZ);
    if (xm.empty()) return focus_ = cfName, Refuse("姓名必须填写。");
    if (sj.empty()) return focus_ = cfMobile, Refuse("手机号必须填写。");
    if (sj.find_first_not_of("0123456789") != std::string::npos)
        return focus_ = cfMobile, Refuse("手机号码包含非数值型字符。");
    bool changed = false;
    auto change = [&changed](const std::string& now, const std::string& value, auto set) {
        if (SameText(now, value)) return;
        set(value);
        changed = true;
    };
    change(op->GetXM(), xm, [op](const std::string& v) { op->SetXM(v); });
    change(op->GetSJ(), sj, [op](const std::string& v) { op->SetSJ(v); });
    change(op->GetGDDH(), gddh, [op](const std::string& v) { op->SetGDDH(v); });
    change(op->GetLXDZ(), lxdz, [op](const std::string& v) { op->SetLXDZ(v); });
    if (!changed) return false;
    std::string field;
    if (op->VerifyOperator(field) != 0) {
        Say(op->GetOperatorError());
        LogError("Tfrm_TaxDeclarerInfoMgr.btnSaveClick:" + op->GetOperatorError() + ",字段名:" + field);
    } else {
        op->MarkCollected(1);
        if (op->SaveOperator() == -1) {
            Say("信息保存失败。");
            LogError("Tfrm_TaxDeclarerInfoMgr.btnSaveClick:" + op->GetOperatorError());
        } else {
            Say("保存成功。");
        }
    }
    IPtr<IPlatformManager> platform = GetPlatformManager();
    std::string id, name, account, mobile, role;
    platform->GetCurrentUser(id, name, account, mobile, role);
    std::string params = "SyncType=2;VerifyMobile=2";
    AddCompanyValue(params, "UserId", id);
    AddCompanyValue(params, "Mobile", sj);
    AddCompanyValue(params, "Name", xm);
    AddCompanyValue(params, "Role", "admin");
    AddCompanyValue(params, "Address", lxdz);
    platform->UpdateUser(params);
    return true;
}

std::vector<std::pair<std::string, std::string>> CompanyInfoRows(IKjywrInfo& c) {
    return {{"纳税人识别号", c.GetKJYWRBM()},   {"单位名称", c.GetKJYWRMC()},
            {"主管税务机关", c.GetZGSWJGMC()},  {"主管税务所(科、分局)", c.GetZGSWSKFJ_MC()},
            {"法定代表人(或单位负责人）", c.GetFRDB()}, {"财务负责人", c.GetCWFZR()},
            {"行业", c.GetHYMC()},               {"企业类型", c.GetJJLXMC()},
            {"地址", c.GetLXDZ()},               {"邮政编码", c.GetYZBM()}};
}

}  // namespace kv::appmain
