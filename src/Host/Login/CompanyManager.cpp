// The company manager: the registered companies, the login with the views
// the main-view module lends it, and the company switch.
#include "../Platform/Installation.h"
#include "CompanyStore.h"
#include "LoginManagers.h"
#include "LoginService.h"
#include <openssl/crypto.h>

#include <filesystem>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_JsonLimit.h"
#include "f_NetMgrIntf.h"
#include "f_VarConstIntf.h"

namespace kvhost {

std::string LoginCredential();

namespace {

class TRegisterInfo : public kv::TInterfacedObject, public virtual kv::IRegisterInfo {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IRegisterInfo)
    std::string GetNSRSBH() override { return nsrsbh_; }
    void SetNSRSBH(const std::string& v) override { nsrsbh_ = v; }
    std::string GetNSRMC() override { return nsrmc_; }
    void SetNSRMC(const std::string& v) override { nsrmc_ = v; }
    int GetSBMS() override { return sbms_; }
    void SetSBMS(int v) override { sbms_ = v; }

private:
    std::string nsrsbh_, nsrmc_;
    int sbms_ = 1;
};

// The step's scripted answer; raises the unavailable service without one.
int Online(const std::string& step, std::string& text) {
    int code = -1;
    if (!TakeOnlineAnswer(step, code, text)) throw kv::Exception(kNoOnlineService);
    return code;
}

// The registered data of the answer ("key=value;" pairs) written into the
// company; its identifier stays its own.
void ApplyCompanyText(kv::IKjywrInfo& company, const std::string& text) {
    kv::IPtr<kv::IBaseFuncs> funcs = kv::GetBaseFuncs();
    for (const std::string& item : kv::SplitString(text, ';')) {
        const std::string key = kv::Trim(item.substr(0, item.find('=')));
        kv::TPropError ignored;
        if (!key.empty() && !kv::SameText(key, "KJYWRID"))
            company.TrySetPropAsTextByName(key, funcs->GetParamValue(text, key), &ignored);
    }
}

// The tax office's medium file: a zip holding kMediumEntry, the company's
// registered data as the online answer gives it, of the company's own tax
// number. Raises with the reason.
std::string ReadMediumFile(const std::string& file, kv::IKjywrInfo& company) {
    namespace fs = std::filesystem;
    kv::IPtr<kv::IBaseFuncs> funcs = kv::GetBaseFuncs();
    const fs::path folder = fs::path(kv::GetGlobalSubAppInfo()->GetTempPath()) / (funcs->FileStamp() + "medium");
    struct TCleanup {
        fs::path Folder;
        ~TCleanup() {
            std::error_code ec;
            fs::remove_all(Folder, ec);
        }
    } cleanup{folder};
    std::string list;
    if (!funcs->UnzipFileCapped(file, folder.string(), list, 16, int64_t(16) << 20))
        throw kv::Exception("介质文件无法解压，请选择税务机关提供的办税信息文件。");
    const fs::path entry = folder / kMediumEntry;
    std::error_code ec;
    if (!fs::is_regular_file(entry, ec)) throw kv::Exception("介质文件中没有办税信息。");
    const std::string text = kv::Trim(kv::LoadStringFromFile(entry.string()));
    if (!kv::SameText(kv::Trim(funcs->GetParamValue(text, "KJYWRBM")), company.GetKJYWRBM()))
        throw kv::Exception(kv::Format("介质文件不是扣缴义务人[%s]的办税信息。", {company.GetKJYWRBM()}));
    return text;
}

kv::IPtr<kv::IDBMechanism> MainDB() {
    kv::IPtr<kv::IDBMechanism> db = kv::GetGlobalDBMechanism();
    if (!db) throw kv::Exception("数据库连接不可用。");
    return db;
}

// The copy of a company the hub makes current: the list's record stays as
// it is when the current one changes.
kv::IPtr<kv::IKjywrInfo> CopyOf(kv::IKjywrInfo& company) {
    kv::IPtr<kv::IKjywrInfo> copy = kv::GetGlobalVars()->NewKjywrInfo();
    copy->AssignFrom(&company);
    return copy;
}

std::string Member(const nlohmann::json& unit, const char* key) {
    const auto it = unit.find(key);
    return it != unit.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The units the tax authority registered under the number (QY001); raises
// with the authority's reason.
kv::IPtr<kv::IKjywrInfos> QueryUnits(const std::string& nsrsbh) {
    kv::IPtr<kv::INetManager> cloud = kv::GetGlobalCloudNetManager();
    kv::IPtr<kv::INetInfo> request = cloud ? cloud->NewNetInfo("QY001") : nullptr;
    if (!request) throw kv::Exception(kNoOnlineService);
    request->SetReqText(nlohmann::json{{"nsrsbh", nsrsbh}}.dump());
    if (cloud->HttpPost(request.get()) != 0) throw kv::Exception(cloud->GetErrorInfo()->GetErrorMsg());
    const nlohmann::json answer = kv::ParseJsonLimited(request->GetRespText());
    kv::IPtr<kv::IKjywrInfos> units = kv::GetGlobalVars()->NewKjywrInfos();
    if (!answer.is_object() || !answer.contains("data") || !answer["data"].is_array()) return units;
    static const std::pair<const char*, const char*> fields[] = {
        {"djxh", "DJXH"},          {"nsrmc", "KJYWRMC"},         {"zgswjg", "ZGSWJG"},   {"zgswjgmc", "ZGSWJGMC"},
        {"zgswskfjDm", "ZGSWSKFJ_DM"}, {"zgswskfjMc", "ZGSWSKFJ_MC"}, {"kzztdjlxMc", "KZZTDJLX_MC"},
        {"nsrztMc", "NSRZTMC"},    {"fddbrxm", "FRDB"},          {"scjydz", "SCJYDZ"},   {"lxdh", "LXDH"}};
    for (const nlohmann::json& unit : answer["data"]) {
        if (!unit.is_object()) continue;
        kv::IPtr<kv::IKjywrInfo> company = kv::GetGlobalVars()->NewKjywrInfo();
        for (const auto& [key, prop] : fields) {
            kv::TPropError ignored;
            company->TrySetPropAsTextByName(prop, Member(unit, key), &ignored);
        }
        units->Add(company.get());
    }
    return units;
}

}  // namespace

kv::IErrorInfo& TDKDJCompanyManager::Error() {
    std::lock_guard<std::mutex> g(mu_);
    if (!error_) error_ = kv::IPtr<kv::IErrorInfo>::Adopt(new kv::TErrorInfo);
    return *error_;
}

kv::IPtr<kv::IErrorInfo> TDKDJCompanyManager::GetErrorInfo() {
    Error();
    std::lock_guard<std::mutex> g(mu_);
    return error_;
}

TDKDJCompanyManager::TViews TDKDJCompanyManager::Views() {
    std::lock_guard<std::mutex> g(mu_);
    return views_;
}

namespace {
std::mutex g_lentMu;
TLentCompanyViews g_lent;
}  // namespace

TLentCompanyViews LentCompanyViews() {
    std::lock_guard<std::mutex> g(g_lentMu);
    return g_lent;
}

#define KV_VIEW_SETTER(Setter, Type, Field) \
    void TDKDJCompanyManager::Setter(kv::Type* view) { \
        std::lock_guard<std::mutex> g(mu_);            \
        views_.Field = view;                           \
        std::lock_guard<std::mutex> lent(g_lentMu);    \
        g_lent.Field = view;                           \
    }
KV_VIEW_SETTER(SetRegisterView, IRegisterView, Register)
KV_VIEW_SETTER(SetCompanyMgrView, ICompanyMgrView, CompanyMgr)
KV_VIEW_SETTER(SetSelectCompanyView, ISelectCompanyView, SelectCompany)
KV_VIEW_SETTER(SetAddCompanyDeptView, IAddCompanyDeptView, AddCompanyDept)
KV_VIEW_SETTER(SetSelectDeptView, ISelectDeptView, SelectDept)
KV_VIEW_SETTER(SetOperatorCollectView, IOperatorCollectView, OperatorCollect)
KV_VIEW_SETTER(SetWelcomeView, IWelcomeView, Welcome)
#undef KV_VIEW_SETTER

namespace {
std::atomic<kv::ILoginView*> g_loginView{nullptr};
std::atomic<bool> g_interactive{false};
}  // namespace

void TDKDJCompanyManager::SetLoginView(kv::ILoginView* view) {
    std::lock_guard<std::mutex> g(mu_);
    views_.Login = view;
    g_loginView = view;
}

kv::ILoginView* CurrentLoginView() { return g_loginView; }
void SetInteractiveLogin(bool on) { g_interactive = on; }

void TDKDJCompanyManager::SetOnLogined(kv::TLoginedProc proc) {
    std::lock_guard<std::mutex> g(mu_);
    views_.Logined = proc;
}

kv::ICompanyMgrView* TDKDJCompanyManager::MutilSelector() { return Views().CompanyMgr; }

bool TDKDJCompanyManager::Init() {
    try {
        Error().Clear();
        kv::IPtr<kv::IGlobalVars> hub = kv::GetGlobalVars();
        if (!hub->GetInitialized() && hub->Init(kv::GetBaseFuncs()->ParamStr(1)) != 0) {
            Error().SetError(hub->GetLastError()->GetErrorCode(), hub->GetLastError()->GetErrorMsg());
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        kv::LogMethodError("TDKDJCompanyManager.Init", e);
        Error().SetError(-1, e.what());
        return false;
    }
}

void TDKDJCompanyManager::Enter(kv::IKjywrInfo* company) {
    if (company) kv::GetGlobalVars()->SetKjywrInfo(CopyOf(*company).get());
    if (kv::TLoginedProc logined = Views().Logined) logined(0);
}

bool TDKDJCompanyManager::SignInAsInstalled() {
    std::shared_ptr<const TInstallation> installation = CurrentInstallation();
    const std::string modeText = installation ? installation->Value("LoginMode") : std::string();
    const std::string token = LoginCredential();
    // Unless the installation says otherwise, a credential logs in online.
    const int mode = !modeText.empty() ? kv::StrToIntDef(modeText, -1) : token.empty() ? kv::kLoginOffline
                                                                                        : kv::kLoginIdentity;
    if (mode < kv::kLoginOffline || mode > kv::kLoginDeclarePassword)
        throw kv::Exception(kv::Format("安装设置的登录方式[%s]无效。", {modeText}));
    if (mode != kv::kLoginOffline) {
        if (token.empty()) throw kv::Exception("没有在线登录的凭据，无法在线登录。");
        kv::IPtr<kv::IIdentityManager> identity = kv::GetIdentityManager();
        identity->SetIdentity(token, "", "");
        identity->SetIdentityName(installation ? installation->Value("LoginName") : std::string());
        // The launcher's credential also stands for the declaration password.
        kv::GetSBMMManager()->SetToken(token);
    }
    kv::IPtr<kv::IKjywrInfo> company;
    if (kv::IPtr<kv::IDBMechanism> db = kv::GetGlobalDBMechanism()) {
        kv::IPtr<kv::IKjywrInfos> companies = LoadCompanies(*db);
        const std::string code = installation ? installation->Value("LoginCompany") : std::string();
        company = code.empty() ? companies->First() : companies->FindByKJYWRBM(code);
        if (!code.empty() && !company) throw kv::Exception(kv::Format("安装设置的登录单位[%s]未注册。", {code}));
    }
    SetLoginState(mode);
    Enter(company.get());
    return true;
}

bool TDKDJCompanyManager::Login(kv::IProgressView*) {
    try {
        Error().Clear();
        kv::ILoginView* view = Views().Login;
        if (!view || !g_interactive) return SignInAsInstalled();
        kv::IPtr<kv::IKjywrInfo> company;
        if (view->ShowLogin(company, kv::GetBaseFuncs()->ParamStr(1)) != 0) {
            Error().SetError(-1, "");
            return false;
        }
        // A login that named no unit (the account's) enters the first registered one.
        if (!company)
            if (kv::IPtr<kv::IKjywrInfos> registered = GetCompanies()) company = registered->First();
        Error().Clear();
        Enter(company.get());
        return true;
    } catch (const std::exception& e) {
        kv::LogMethodError("TDKDJCompanyManager.Login", e);
        Error().SetError(-1, e.what());
        return false;
    }
}

kv::IPtr<kv::IKjywrInfos> TDKDJCompanyManager::GetCompanies() {
    try {
        return LoadCompanies(*MainDB());
    } catch (const std::exception& e) {
        kv::LogMethodError("TDKDJCompanyManager.GetCompanies", e);
        Error().SetError(-1, e.what());
        return nullptr;
    }
}

kv::IPtr<kv::IRegisterInfo> TDKDJCompanyManager::NewRegisterInfo() {
    return kv::IPtr<kv::IRegisterInfo>::Adopt(new TRegisterInfo);
}

kv::IPtr<kv::IKjywrInfo> TDKDJCompanyManager::RegisterCompany(kv::IRegisterInfo* info, kv::IProgressView*) {
    try {
        Error().Clear();
        if (!info || kv::Trim(info->GetNSRSBH()).empty()) throw kv::Exception("请输入纳税人识别号。");
        kv::IPtr<kv::IDBMechanism> db = MainDB();
        if (LoadCompanies(*db)->FindByKJYWRBM(kv::Trim(info->GetNSRSBH())))
            throw kv::Exception(kv::Format("扣缴义务人[%s]已注册。", {kv::Trim(info->GetNSRSBH())}));
        std::string answer;
        int scripted = -1;
        kv::IPtr<kv::IKjywrInfo> company;
        if (TakeOnlineAnswer("RegisterCompany", scripted, answer)) {
            if (scripted != 0) throw kv::Exception(answer.empty() ? "注册失败。" : answer);
            company = kv::GetGlobalVars()->NewKjywrInfo();
        } else {
            // The tax authority's units of the number; one of several is picked.
            kv::IPtr<kv::IKjywrInfos> units = QueryUnits(kv::Trim(info->GetNSRSBH()));
            if (units->Count() == 0) throw kv::Exception("该纳税人识别号未在税务机关登记。");
            if (units->Count() == 1) company = units->First();
            else if (kv::ISelectCompanyView* pick = Views().SelectCompany) pick->Pick(units.get(), company);
            if (!company) throw kv::Exception("未选择要注册的单位。");
        }
        company->SetKJYWRBM(kv::Trim(info->GetNSRSBH()));
        company->SetSWDJZH(kv::Trim(info->GetNSRSBH()));
        if (!kv::Trim(info->GetNSRMC()).empty()) company->SetKJYWRMC(kv::Trim(info->GetNSRMC()));
        company->SetSBMS(info->GetSBMS());
        // The answer names the registration's fields ("DJXH=...;ZGSWJG=...").
        kv::IPtr<kv::IBaseFuncs> funcs = kv::GetBaseFuncs();
        for (const std::string& item : kv::SplitString(answer, ';')) {
            const std::string key = kv::Trim(item.substr(0, item.find('=')));
            kv::TPropError ignored;
            if (!key.empty()) company->TrySetPropAsTextByName(key, funcs->GetParamValue(answer, key), &ignored);
        }
        StoreCompany(*db, *company);
        return company;
    } catch (const std::exception& e) {
        kv::LogMethodError("TDKDJCompanyManager.RegisterCompany", e);
        Error().SetError(-1, e.what());
        return nullptr;
    }
}

bool TDKDJCompanyManager::SwitchCompany(kv::IKjywrInfo* company, const std::string& params, kv::IProgressView*) {
    try {
        Error().Clear();
        if (!company) throw kv::Exception("请选择要进入的扣缴义务人。");
        kv::IPtr<kv::IKjywrInfos> companies = LoadCompanies(*MainDB());
        kv::IPtr<kv::IKjywrInfo> stored = companies->FindByKJYWRID(company->GetKJYWRID());
        if (!stored) throw kv::Exception(kv::Format("扣缴义务人[%s]未注册。", {company->GetKJYWRBM()}));
        if (kv::GetBaseFuncs()->GetParamValue(params, "IgnoreLogin") != "1") {
            if (kv::ILoginView* view = Views().Login) {
                kv::IPtr<kv::IKjywrInfo> chosen = stored;
                if (view->ShowLogin(chosen, params) != 0) {
                    Error().SetError(-1, "");
                    return false;
                }
            }
        }
        Enter(stored.get());
        return true;
    } catch (const std::exception& e) {
        kv::LogMethodError("TDKDJCompanyManager.SwitchCompany", e);
        Error().SetError(-1, e.what());
        return false;
    }
}

int TDKDJCompanyManager::SaveCompany(kv::IKjywrInfo* company, const std::string& params, kv::IProgressView*) {
    try {
        Error().Clear();
        if (!company) throw kv::Exception("没有要保存的扣缴义务人。");
        const std::string medium = kv::GetBaseFuncs()->GetParamValue(params, "MediaFile");
        if (params.empty()) {
            std::string answer;
            if (Online("SaveCompany", answer) != 0) throw kv::Exception(answer.empty() ? "获取税务登记信息失败。" : answer);
            ApplyCompanyText(*company, answer);
        } else if (!medium.empty()) {
            const std::string text = ReadMediumFile(medium, *company);
            ApplyCompanyText(*company, text);
            if (kv::GetBaseFuncs()->GetParamValue(text, "GXSJ").empty()) company->SetGXSJ(kv::Now());
        }
        StoreCompany(*MainDB(), *company);
        return 0;
    } catch (const std::exception& e) {
        kv::LogMethodError("TDKDJCompanyManager.SaveCompany", e);
        Error().SetError(-1, e.what());
        return -1;
    }
}

int TDKDJCompanyManager::UpdateCompany(kv::IKjywrInfo* company, const std::string& values) {
    try {
        Error().Clear();
        if (!company) throw kv::Exception("没有要修改的扣缴义务人。");
        UpdateCompanyFields(*MainDB(), *company, values);
        return 0;
    } catch (const std::exception& e) {
        kv::LogMethodError("TDKDJCompanyManager.UpdateCompany", e);
        Error().SetError(-1, e.what());
        return -1;
    }
}

void TDKDJCompanyManager::RefreshAgent(kv::IKjywrInfo* company, const std::string&) {
    try {
        if (!company) return;
        kv::IPtr<kv::IKjywrInfo> current = kv::GetGlobalVars()->GetKjywrInfo();
        if (current && current->GetKJYWRID() == company->GetKJYWRID()) current->AssignFrom(company);
    } catch (const std::exception& e) {
        kv::LogMethodError("TDKDJCompanyManager.RefreshAgent", e);
    }
}

bool TDKDJCompanyManager::DeleteCompany(kv::IKjywrInfo* company, bool withData, const std::string& params) {
    try {
        Error().Clear();
        if (!company) throw kv::Exception("没有要删除的扣缴义务人。");
        kv::IPtr<kv::IDBMechanism> db = MainDB();
        if (kv::GetBaseFuncs()->GetParamValue(params, "YXBZ") == "0")
            UpdateCompanyFields(*db, *company, "YXBZ=0");
        else
            RemoveCompany(*db, company->GetKJYWRID(), withData);
        return true;
    } catch (const std::exception& e) {
        kv::LogMethodError("TDKDJCompanyManager.DeleteCompany", e);
        Error().SetError(-1, e.what());
        return false;
    }
}

kv::IPtr<kv::ICompanyDeclareInfos> TDKDJCompanyManager::GetDeclareStates() {
    try {
        kv::IPtr<kv::IDBMechanism> db = MainDB();
        kv::IPtr<kv::IKjywrInfos> companies = LoadCompanies(*db);
        return LoadDeclareStates(*db, *companies, kv::GetGlobalSystemBusinessInfo()->GetSDYF());
    } catch (const std::exception& e) {
        kv::LogMethodError("TDKDJCompanyManager.GetDeclareStates", e);
        Error().SetError(-1, e.what());
        return nullptr;
    }
}

int TDKDJCompanyManager::QueryCrossRegionCompanies(const std::string&, std::string& answer, kv::IProgressView*) {
    try {
        Error().Clear();
        std::string text;
        if (Online("QueryCrossRegionCompanies", text) != 0) throw kv::Exception(text.empty() ? "查询失败。" : text);
        answer = text;
        return 0;
    } catch (const std::exception& e) {
        kv::LogMethodError("TDKDJCompanyManager.QueryCrossRegionCompanies", e);
        Error().SetError(-1, e.what());
        return -1;
    }
}

int TDKDJCompanyManager::DownloadRegionRules() {
    try {
        std::string text;
        return Online("DownloadRegionRules", text) == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        kv::LogMethodError("TDKDJCompanyManager.DownloadRegionRules", e);
        Error().SetError(-1, e.what());
        return -1;
    }
}

void TDKDJCompanyManager::AfterFirstShow() {}

std::string TDKDJCompanyManager::GetCurrentDateText() { return kv::FormatDateTime("yyyy-mm-dd hh:nn:ss", kv::Now()); }

int TDKDJCompanyManager::LoginByDeclarePassword(kv::IKjywrInfo* company, int& mode, const std::string& json,
                                                kv::IProgressView*) {
    try {
        Error().Clear();
        if (!company) throw kv::Exception("请选择扣缴义务人。");
        if (kv::GetBaseFuncs()->GetJsonValue(json, "sbmm").empty()) throw kv::Exception("请输入申报密码。");
        std::string token;
        int rc = -1;
        if (!TakeOnlineAnswer("LoginByDeclarePassword", rc, token)) {
            if (!HasLoginService()) throw kv::Exception(kNoOnlineService);
            kv::IPtr<kv::IBaseFuncs> funcs = kv::GetBaseFuncs();
            nlohmann::json request = {{"djxh", company->GetDJXH()}, {"sbmm", funcs->GetJsonValue(json, "sbmm")},
                                      {"capText", funcs->GetJsonValue(json, "capText")},
                                      {"captchaId", funcs->GetJsonValue(json, "captchaId")}};
            const nlohmann::json answer = CallLoginService("/login/sbmm", request);
            OPENSSL_cleanse(request["sbmm"].get_ref<std::string&>().data(), request["sbmm"].get_ref<std::string&>().size());
            token = answer.value("token", "");
            rc = token.empty() ? -1 : answer.value("result", 0);
            if (rc == -1) throw kv::Exception("申报密码登录失败。");
        }
        if (rc != 0 && rc != 3) throw kv::Exception(token.empty() ? "申报密码登录失败。" : token);
        kv::GetSBMMManager()->SetToken(token);
        mode = kv::kLoginDeclarePassword;
        SetLoginMode(mode);
        return rc;
    } catch (const std::exception& e) {
        kv::LogMethodError("TDKDJCompanyManager.LoginByDeclarePassword", e);
        Error().SetError(-1, e.what());
        return -1;
    }
}

}  // namespace kvhost
