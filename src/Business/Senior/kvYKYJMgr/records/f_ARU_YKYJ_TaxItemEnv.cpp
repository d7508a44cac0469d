// The income records' environment in a running client.
#include "f_ARU_YKYJ_TaxItemEnv.h"

#include "f_ARU_YKYJ_DeductionCases.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

class TClientTaxItemEnv final : public TTaxItemEnv {
public:
    // The standard of the month worked on, from the table of the periods:
    // the issued parameters give nothing until their rules come down.
    Currency MonthlyBasicDeduction() override { return BasicDeductionOf(BusinessSDYF()); }
    Currency BasicDeductionOf(const std::string& sdyf) override { return GetZHCSCodeDict()->GetYZSFYKCSBySDYF(sdyf); }
    Currency HousingFundCap(const std::string& sdyf) override { return GetZHCSCodeDict()->GetZYKCGJJBySDYF(sdyf); }
    Currency AnnuityCap(const std::string& sdyf) override { return GetZHCSCodeDict()->GetZYKCNJBySDYF(sdyf); }
    Currency AnnualAverageWage() override { return GetZHCSCodeDict()->GetDDZGNDPJGZ(); }
    Currency MaxMonthlyRent() override {
        IPtr<IZFZJDKJECodeDict> dict = GetCodeDictService()->GetZFZJDKJECodeDict();
        return dict ? dict->GetMaxAmount() : Currency();
    }
    bool Setting(TYKYJSetting setting) override {
        IPtr<ISysConfig> config = GetGlobalSysConfig();
        switch (setting) {
            case TYKYJSetting::CheckZFGJJSX: return config->GetCheckZFGJJSX();
            case TYKYJSetting::CXGJJYXKC: return config->GetCXGJJYXKC();
            case TYKYJSetting::CheckNJSX: return config->GetCheckNJSX();
            case TYKYJSetting::CXNJYXKC: return config->GetCXNJYXKC();
        }
        return false;
    }
    int AgentNJBABZ() override {
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        return agent ? agent->GetNJBABZ() : 0;
    }
    std::string BusinessSDYF() override { return GetGlobalSystemBusinessInfo()->GetSDYF(); }
    std::string BusinessKJYF() override { return GetGlobalSystemBusinessInfo()->GetKJYF(); }
    std::string DeclareSDYF() override {
        IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
        IPtr<IARU_DeclareManager> declare = facade ? facade->GetDeclareManager() : nullptr;
        return declare ? declare->GetSDYF() : BusinessSDYF();
    }
    Currency SyylbxCeiling() override {
        IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
        IPtr<IARU_YKYJ_SYYLBXManager> schedule = facade ? facade->GetSYYLBXManager() : nullptr;
        return schedule ? schedule->GetSyylbxSx(true, Currency(), Currency(), Currency()) : Currency(1000);
    }
    TEmploymentCodes EmploymentCodes() override {
        IPtr<IRZSGCYLXCodeDict> dict = GetCodeDictService()->GetRZSGCYLXCodeDict();
        TEmploymentCodes codes;
        if (!dict) return codes;
        codes.Employee = dict->GetEmployeeCode();
        codes.InsuranceAgent = dict->GetInsuranceAgentCode();
        codes.SecuritiesBroker = dict->GetSecuritiesBrokerCode();
        codes.Intern = dict->GetInternStudentCode();
        return codes;
    }
    std::string EmploymentTypeName(const std::string& code) override {
        IPtr<IRZSGCYLXCodeDict> dict = GetCodeDictService()->GetRZSGCYLXCodeDict();
        return dict ? dict->GetNameByCode(code).Text() : std::string();
    }
    TPersonDeductionCase PersonDeductionCase(int agent, const std::string& nsrid, int year) override {
        if (TDeductionCasesOfYear* cases = TDeductionCasesOfYear::Active(agent, year))
            return cases->Of(nsrid);
        return ReadPersonDeductionCase(agent, nsrid, year);
    }
};

TTaxItemEnv* g_env = nullptr;

}  // namespace

TTaxItemEnv& TaxItemEnv() {
    static TClientTaxItemEnv client;
    return g_env ? *g_env : client;
}

void SetTaxItemEnv(TTaxItemEnv* env) { g_env = env; }

}  // namespace kv
