// Stand-ins of the host's company, operator, identity and declaration-
// password managers for the company forms: companies in memory, every call
// written down, each answer set by the test.
#pragma once

#include <string>
#include <vector>

#include "f_BaseFuncsIntf.h"
#include "f_CompanyServices.h"
#include "f_SysUtils.h"
#include "f_VarConstIntf.h"

namespace kv::test {

class TFakeDeclareInfo : public TInterfacedObject, public virtual ICompanyDeclareInfo {
public:
    KV_INTERFACES(TInterfacedObject, ICompanyDeclareInfo)
    TFakeDeclareInfo(int id, std::string text, int code) : id_(id), text_(std::move(text)), code_(code) {}
    int GetKJYWRID() override { return id_; }
    std::string GetStatusText() override { return text_; }
    int GetStatusCode() override { return code_; }

private:
    int id_;
    std::string text_;
    int code_;
};

class TFakeDeclareInfos : public TInterfacedObject, public virtual ICompanyDeclareInfos {
public:
    KV_INTERFACES(TInterfacedObject, ICompanyDeclareInfos)
    void Add(int id, const std::string& text, int code) {
        items_.push_back(IPtr<ICompanyDeclareInfo>::Adopt(new TFakeDeclareInfo(id, text, code)));
    }
    int GetCount() override { return int(items_.size()); }
    IPtr<ICompanyDeclareInfo> GetItem(int index) override { return items_[index]; }
    IPtr<ICompanyDeclareInfo> FindByKJYWRID(int id) override {
        for (const auto& i : items_)
            if (i->GetKJYWRID() == id) return i;
        return nullptr;
    }

private:
    std::vector<IPtr<ICompanyDeclareInfo>> items_;
};

class TFakeCompanies : public TInterfacedObject, public virtual IDKDJCompanyManager {
public:
    KV_INTERFACES(TInterfacedObject, IDKDJCompanyManager)

    std::vector<IPtr<IKjywrInfo>> Companies;
    std::vector<std::string> Calls;
    std::string Error, CrossAnswer;
    bool RegisterOk = true, SwitchOk = true;
    int UpdateResult = 0, SaveResult = 0, RulesResult = 0, CrossResult = 0, Mode = kLoginIdentity;
    IPtr<ICompanyDeclareInfos> States;
    ICompanyMgrView* Selector = nullptr;
    TDateTime SavedGXSJ{45000.5};
    int SavedFBMSBBABZ = -1;

    IPtr<IKjywrInfo> Add(const std::string& code, const std::string& name, int id, int cindex = 0) {
        IPtr<IKjywrInfo> c = GetGlobalVars()->NewKjywrInfo();
        c->SetKJYWRBM(code);
        c->SetKJYWRMC(name);
        c->SetKJYWRID(id);
        c->SetCINDEX(cindex);
        Companies.push_back(c);
        return c;
    }
    bool Called(const std::string& prefix) const {
        for (const std::string& c : Calls)
            if (c.rfind(prefix, 0) == 0) return true;
        return false;
    }

    int GetLoginState() override { return Mode; }
    void SetLoginState(int state) override { Mode = state; }
    bool Init() override { return true; }
    bool Login(IProgressView*) override { return true; }
    void SetRegisterView(IRegisterView*) override {}
    void SetCompanyMgrView(ICompanyMgrView* view) override { Selector = view; }
    void SetSelectCompanyView(ISelectCompanyView*) override {}
    void SetAddCompanyDeptView(IAddCompanyDeptView*) override {}
    void SetLoginView(ILoginView*) override {}
    void SetSelectDeptView(ISelectDeptView*) override {}
    void SetOperatorCollectView(IOperatorCollectView*) override {}
    void SetWelcomeView(IWelcomeView*) override {}
    void SetOnLogined(TLoginedProc) override {}
    ICompanyMgrView* MutilSelector() override { return Selector; }
    int IsOnline() override { return Mode; }
    void SetLoginMode(int mode) override { Mode = mode; }
    IPtr<IErrorInfo> GetErrorInfo() override {
        if (!error_) error_ = IPtr<IErrorInfo>::Adopt(new TErrorInfo);
        error_->SetErrorMsg(Error);
        return error_;
    }
    IPtr<IKjywrInfos> GetCompanies() override {
        Calls.push_back("GetCompanies");
        IPtr<IKjywrInfos> list = GetGlobalVars()->NewKjywrInfos();
        for (const IPtr<IKjywrInfo>& c : Companies)
            if (c->GetYXBZ()) list->Add(c.get());
        return list;
    }
    IPtr<IRegisterInfo> NewRegisterInfo() override { return GetDKDJCompanyManager()->NewRegisterInfo(); }
    IPtr<IKjywrInfo> RegisterCompany(IRegisterInfo* info, IProgressView*) override {
        Calls.push_back("RegisterCompany:" + info->GetNSRSBH() + ":" + std::to_string(info->GetSBMS()));
        if (!RegisterOk) return nullptr;
        return Add(info->GetNSRSBH(), "新单位", 100 + int(Companies.size()));
    }
    bool SwitchCompany(IKjywrInfo* company, const std::string& params, IProgressView*) override {
        Calls.push_back("SwitchCompany:" + company->GetKJYWRBM() + ":" + params);
        return SwitchOk;
    }
    int SaveCompany(IKjywrInfo* company, const std::string& params, IProgressView*) override {
        Calls.push_back("SaveCompany:" + params);
        if (SaveResult == 0) {
            company->SetGXSJ(SavedGXSJ);
            if (SavedFBMSBBABZ >= 0) company->SetFBMSBBABZ(SavedFBMSBBABZ);
        }
        return SaveResult;
    }
    int UpdateCompany(IKjywrInfo* company, const std::string& values) override {
        Calls.push_back("UpdateCompany:" + company->GetKJYWRBM() + ":" + values);
        return UpdateResult;
    }
    void RefreshAgent(IKjywrInfo* company, const std::string& params) override {
        Calls.push_back("RefreshAgent:" + company->GetKJYWRBM() + ":" + params);
    }
    bool DeleteCompany(IKjywrInfo* company, bool withData, const std::string& params) override {
        Calls.push_back("DeleteCompany:" + company->GetKJYWRBM() + ":" + (withData ? "1" : "0") + ":" + params);
        if (params == "YXBZ=0;" || params == "YXBZ=0") company->SetYXBZ(false);
        return true;
    }
    IPtr<ICompanyDeclareInfos> GetDeclareStates() override { return States; }
    int QueryCrossRegionCompanies(const std::string& request, std::string& answer, IProgressView*) override {
        Calls.push_back("Cross:" + request);
        answer = CrossAnswer;
        return CrossResult;
    }
    int DownloadRegionRules() override {
        Calls.push_back("DownloadRegionRules");
        return RulesResult;
    }
    void AfterFirstShow() override {}
    int LoginByDeclarePassword(IKjywrInfo*, int&, const std::string&, IProgressView*) override { return -1; }

private:
    IPtr<IErrorInfo> error_;
};

class TFakeOperator : public TInterfacedObject, public virtual ICZYManager {
public:
    KV_INTERFACES(TInterfacedObject, ICZYManager)
    std::string XM, SJ, GDDH, LXDZ, VerifyField, Error = "办税人员信息有误。";
    int SaveResult = 0;
    std::vector<std::string> Calls;

    std::string GetXM() override { return XM; }
    std::string GetSJ() override { return SJ; }
    std::string GetGDDH() override { return GDDH; }
    std::string GetLXDZ() override { return LXDZ; }
    void SetXM(const std::string& v) override { Calls.push_back("SetXM:" + v), XM = v; }
    void SetSJ(const std::string& v) override { Calls.push_back("SetSJ:" + v), SJ = v; }
    void SetGDDH(const std::string& v) override { Calls.push_back("SetGDDH:" + v), GDDH = v; }
    void SetLXDZ(const std::string& v) override { Calls.push_back("SetLXDZ:" + v), LXDZ = v; }
    void MarkCollected(int flag) override { Calls.push_back("MarkCollected:" + std::to_string(flag)); }
    int VerifyOperator(std::string& field) override {
        Calls.push_back("Verify");
        field = VerifyField;
        return VerifyField.empty() ? 0 : 1;
    }
    int SaveOperator() override {
        Calls.push_back("Save");
        return SaveResult;
    }
    std::string GetOperatorError() override { return Error; }
    bool IsLoginPasswordEnabled() override { return false; }
    void SetLoginPasswordEnabled(bool) override {}
    bool IsPasswordSetupDone() override { return true; }
    void SetPasswordSetupDone(bool) override {}
    bool GetRememberPassword() override { return false; }
    void SetRememberPassword(bool) override {}
    std::string GetLoginPassword() override { return {}; }
    int CheckLoginPassword(const std::string&, std::string&) override { return 0; }
    int SetLoginPassword(const std::string&) override { return 0; }
    int VerifyLoginPassword(const std::string&) override { return 0; }
};

class TFakeSbmm : public TInterfacedObject, public virtual ISBMMManager {
public:
    KV_INTERFACES(TInterfacedObject, ISBMMManager)
    std::string Value = "saved-value";
    std::vector<std::string> Sets;
    std::string GetToken() override { return {}; }
    void ClearToken() override {}
    void SetToken(const std::string&) override {}
    std::string GetCurrentValue() override { return Value; }
    void SetCurrentValue(const std::string& v) override { Sets.push_back(v), Value = v; }
    int CheckNewPassword(const std::string&, std::string&) override { return 0; }
    int ModifyPassword(const std::string&, const std::string&, std::string&, IProgressView*) override { return 0; }
};

// Every fake in, each test's own; out again at the end.
struct TFakeCompanyServices {
    IPtr<TFakeCompanies> Companies = IPtr<TFakeCompanies>::Adopt(new TFakeCompanies);
    IPtr<TFakeOperator> Operator = IPtr<TFakeOperator>::Adopt(new TFakeOperator);
    IPtr<TFakeSbmm> Sbmm = IPtr<TFakeSbmm>::Adopt(new TFakeSbmm);

    void Install() {
        appmain::ReplaceCompanyServices({IPtr<IDKDJCompanyManager>(Companies.get()), IPtr<ICZYManager>(Operator.get()),
                                         IPtr<ISBMMManager>(Sbmm.get()), GetIdentityManager()});
    }
};

}  // namespace kv::test
