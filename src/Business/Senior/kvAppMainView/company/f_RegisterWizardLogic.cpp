#include "f_RegisterWizardLogic.h"

#include "Kestrune.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_CompanyServices.h"
#include "f_PlatformManagerIntf.h"
#include "f_SysConfigIntf.h"
#include "f_UserConfigIntf.h"
#include "f_VarConstIntf.h"

namespace kv::appmain {

const char* const kRegisterStepCaptions[kRegisterStepCount] = {"录入单位信息", "获取办税信息", "备案办税人员信息",
                                                               "设置数据自动备份"};

namespace {

bool Refuse(const TInputFault& fault, TCompanyField& focus) {
    focus = fault.Field;
    Say(fault.Message);
    return false;
}

bool SettingOn(TSysSetting setting) {
    TSettingValue value;
    std::string failure;
    return GetGlobalSysConfig()->ReadSetting(setting, value, failure) && value.Bool;
}

}  // namespace

// ----- step 1 and the new-company dialog -----

bool TBaseInfoStep::Save(const std::string& number, const std::string& confirm, IProgressView* progress,
                         const std::function<void(IKjywrInfo*)>& told) {
    KV_TRACE("TFrameBaseInfo_STD.SaveInfo");
    try {
        focus_ = cfNone;
        if (const TInputFault fault = CheckTaxNumber(number, confirm)) return Refuse(fault, focus_);
        IDKDJCompanyManager& manager = CompanyManager();
        IPtr<IRegisterInfo> info = NetworkRegistration(manager, number);
        if (IPtr<IKjywrInfos> earlier = manager.GetCompanies())
            for (int i = 0; i < earlier->Count(); ++i)
                manager.DeleteCompany(earlier->GetKjywrInfo(i).get(), false, CompanyValue("YXBZ", "0"));
        if (IPtr<IKjywrInfo> current = LoggedInCompany()) current->Clear();
        IPtr<IKjywrInfo> company = manager.RegisterCompany(info.get(), progress);
        if (!company) {
            ShowCompanyError();
            return false;
        }
        if (IPtr<IKjywrInfo> current = GetGlobalKjywrInfo()) current->AssignFrom(company.get());
        if (told) told(company.get());
        if (!manager.SwitchCompany(company.get(), CompanyValue("IgnoreLogin", "1"), progress)) ShowCompanyError();
        return true;
    } catch (const std::exception& e) {
        LogMethodError("TFrameBaseInfo_STD.SaveInfo", e);
        return false;
    }
}

bool TNewCompanyLogic::Save(const std::string& number, const std::string& confirm, IProgressView* progress) {
    try {
        focus_ = cfNone;
        if (const TInputFault fault = CheckTaxNumber(number, confirm)) return Refuse(fault, focus_);
        IDKDJCompanyManager& manager = CompanyManager();
        IPtr<IRegisterInfo> info = NetworkRegistration(manager, number);
        if (!manager.RegisterCompany(info.get(), progress)) {
            ShowCompanyError();
            return false;
        }
        Say("保存成功。");
        SaveOperatorRecord();
        return true;
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_NewCompany_STD.btnSaveClick", e);
        return false;
    }
}

void SaveOperatorRecord() {
    ICZYManager* op = OperatorManager();
    if (!op) return;
    op->MarkCollected(1);
    if (op->SaveOperator() != 0) Say(op->GetOperatorError());
}

// ----- step 2 -----

std::string ValidityDateText(const std::string& text) {
    const std::string t = Trim(text);
    if (t.empty() || t == "99999999") return {};
    if (t.size() == 8 && t.find_first_not_of("0123456789") == std::string::npos)
        return t.substr(0, 4) + "-" + t.substr(4, 2) + "-" + t.substr(6, 2);
    const TDateTime date = GetBaseFuncs()->TextToDate(t, TDateTime());
    return date.Value > 0 ? FormatDateTime("yyyy-mm-dd", date) : std::string();
}

TTaxInfoTexts LoadTaxInfoTexts() {
    KV_TRACE("TframeTaxInfo.InitFrame");
    TTaxInfoTexts texts;
    try {
        const std::string area = GetPlatformManager()->GetAreaCode();
        if (!area.empty())
            texts.Area = GetCodeDictService()->GetXZQHDMCodeDict()->GetFullName(area);
        IPtr<IZHCSCodeDict> dict = GetZHCSCodeDict();
        const std::string month = GetGlobalSystemBusinessInfo()->GetSDYF();
        // The month's figures, else those the dictionary holds without a month.
        const Currency wage = dict->GetDDZGPJGZBySDYF(month), ceiling = dict->GetZYKCGJJBySDYF(month);
        texts.AverageWage = GetBaseFuncs()->FormatAmount((wage.IsZero() ? dict->GetDDZGPJGZ() : wage).ToDouble(), 2);
        texts.FundCeiling =
            GetBaseFuncs()->FormatAmount((ceiling.IsZero() ? dict->GetZYKCGJJ() : ceiling).ToDouble(), 2);
        texts.ShowFundCeiling = SettingOn(TSysSetting::CheckZFGJJSX);
        if (IPtr<IKjywrInfo> company = LoggedInCompany()) texts.CompanyName = company->GetKJYWRMC();
        std::string from, to;
        dict->GetDDZGPJGZ_YXQQ(month, from);
        dict->GetDDZGPJGZ_YXQZ(month, to);
        texts.ValidFrom = ValidityDateText(from);
        texts.ValidTo = ValidityDateText(to);
    } catch (const std::exception& e) {
        LogMethodError("TframeTaxInfo.InitFrame", e);
    }
    return texts;
}

// ----- step 3 and the collector -----

TOperatorInput LoadOperatorInput() {
    TOperatorInput input;
    if (ICZYManager* op = OperatorManager()) input = {op->GetXM(), op->GetSJ(), op->GetGDDH(), op->GetLXDZ()};
    return input;
}

TInputFault CheckOperatorInput(const TOperatorInput& input) {
    if (Trim(input.XM).empty()) return {"请输入姓名。", cfName};
    if (Trim(input.SJ).empty()) return {"请输入手机号码。", cfMobile};
    if (!GetBaseFuncs()->CheckMobilePhone(Trim(input.SJ)))
        return {"请填写办税人员正确的11位手机号码（只能填写数字）。", cfMobile};
    return {};
}

namespace {

void HandOver(ICZYManager& op, const TOperatorInput& input) {
    op.SetXM(Trim(input.XM));
    op.SetSJ(Trim(input.SJ));
    op.SetGDDH(Trim(input.GDDH));
    op.SetLXDZ(Trim(input.LXDZ));
    op.MarkCollected(1);
}

std::string PlatformUserParams(const std::string& id, const TOperatorInput& input, const std::string& sync) {
    std::string params = sync;
    AddCompanyValue(params, "UserId", id);
    AddCompanyValue(params, "Mobile", Trim(input.SJ));
    AddCompanyValue(params, "Name", Trim(input.XM));
    AddCompanyValue(params, "Role", "admin");
    AddCompanyValue(params, "Address", Trim(input.LXDZ));
    return params;
}

}  // namespace

// The platform user of the declarer: updated when there is one, else added
// under the company's identifier. False when the platform refused the new one.
bool TellPlatformUser(const TOperatorInput& input) {
    IPtr<IPlatformManager> platform = GetPlatformManager();
    std::string id, name, account, mobile, role;
    platform->GetCurrentUser(id, name, account, mobile, role);
    if (!id.empty()) {
        platform->UpdateUser(PlatformUserParams(id, input, "SyncType=2;VerifyMobile=2"));
        return true;
    }
    try {
        IPtr<IKjywrInfo> company = GetGlobalKjywrInfo();
        const std::string kjywrid = company ? std::to_string(company->GetKJYWRID()) : std::string("0");
        std::string params = PlatformUserParams(kjywrid, input, "SyncType=2");
        AddCompanyValue(params, "KJYWRID", kjywrid);
        if (!platform->AddUser(params)) {
            Say("新增办税员信息失败。");
            return false;
        }
    } catch (const std::exception& e) {
        LogError(std::string("单企业新增办税员信息失败。") + e.what());
    }
    return true;
}

bool TOperatorStep::Save(const TOperatorInput& input) {
    const char* method = kind_ == okWizard ? "TframeTaxorCollect.SaveInfo" : "TFrmAddNewCompany.Step3To4";
    KV_TRACE(method);
    try {
        focus_ = cfNone;
        ICZYManager* op = OperatorManager();
        if (!op) return false;
        if (kind_ == okWizard)
            if (const TInputFault fault = CheckOperatorInput(input)) return Refuse(fault, focus_);
        HandOver(*op, input);
        if (kind_ == okCollector)
            if (const TInputFault fault = CheckOperatorInput(input)) return Refuse(fault, focus_);
        std::string field;
        if (op->VerifyOperator(field) != 0) {
            focus_ = field == "SJ" ? cfMobile : field == "XM" ? cfName : cfNone;
            Say(op->GetOperatorError());
            return false;
        }
        if (op->SaveOperator() == -1) {
            Say(op->GetOperatorError());
            return false;
        }
        return kind_ == okCollector || TellPlatformUser(input);
    } catch (const std::exception& e) {
        LogMethodError(method, e);
        return false;
    }
}

bool OperatorCollectNeeded() {
    ICZYManager* op = OperatorManager();
    return op && op->GetXM().empty();
}

// ----- step 4 -----

std::string CheckBackupCount(const std::string& count) {
    const int n = StrToIntDef(Trim(count), 0);
    if (n <= 0) return "备份的数据需要大于0份，请修改";
    if (n > 100) return "备份的数据不能大于100份，请修改";
    return {};
}

std::string BackupParams(const TBackupInput& input) {
    auto flag = [](bool on) { return on ? "1" : "0"; };
    return std::string("Enable=") + flag(input.Enable) + ";HintWhenBak=" + flag(input.HintWhenBak) +
           ";BackupPath=" + input.Folder + ";AutoDelete=" + flag(input.AutoDelete) + ";SaveLastCnt=" + input.Count;
}

bool TBackupStep::Save(const TBackupInput& input) {
    KV_TRACE("TframeDBBackup.SaveInfo");
    try {
        if (!input.Enable && !Ask("您未启用【自动备份】功能，若数据丢失或损坏，将无法恢复。是否确定不启用该功能？"))
            return false;
        const std::string params = BackupParams(input);
        if (const std::string fault = CheckBackupCount(input.Count); !fault.empty()) {
            Say(fault);
            return false;
        }
        if (CompareVersions(GetPlatformManager()->GetPlatformVersion(), kBackupVersion) < 0) return true;
        if (!kestrune::SetAutoDBSaveRestoreEx(params)) return false;
        GetGlobalUserConfig()->WriteValue("SysConfig", "DBBackupTip", "1");
        return true;
    } catch (const std::exception& e) {
        LogMethodError("TframeDBBackup.SaveInfo", e);
        return false;
    }
}

std::string TWelcomeCounter::Text() const { return Format("已加载 %d %%", {count_ / 10}); }

}  // namespace kv::appmain
