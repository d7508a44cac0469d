// The payment result of one filed declaration (NM002, judged by the
// framework's rule) and the agent's payer accounts (NM003's bank form and
// NM005).
#include "f_PaymentStateRule.h"
#include "f_TaxPayG3CloudText.h"
#include "f_TaxPayG3Lists.h"
#include "f_TaxPayG3MgrImpl.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

using json = nlohmann::json;

// The member keys of one answer's accounts.
struct TAccountKeys {
    const char* Code;
    const char* Bank;
    const char* Account;
    const char* Name;
};

constexpr TAccountKeys kAgreementAccounts{"NM003", "yhyywdMc", "jkzh", "jkzhmc"};
constexpr TAccountKeys kTaxOfficeAccounts{"NM005", "yhyywdMc", "yhzh", "yhzhmc"};

}  // namespace

int TTaxPayG3Manager::GetTaxPaymentResult(ITaxPayYHDJKPZItem* voucher, IProgressView* progressView) {
    return Guarded("TTaxPayG3Manager.GetTaxPaymentResult", [&] {
        FLastError->Clear();
        const TProgressRun progress(progressView, "正在获取税款明细状态");
        progress.Step("正在获取税款明细状态", 20);
        const int result = DoGetTaxPaymentResult(voucher, progress.View());
        progress.Step("正在获取税款明细状态", 100);
        return result;
    });
}

int TTaxPayG3Manager::DoGetTaxPaymentResult(ITaxPayYHDJKPZItem* voucher, IProgressView*) {
    constexpr const char* name = "TTaxPayG3Manager.DoGetTaxPaymentResult";
    return Guarded(name, [&] {
        IPtr<IARU_DeclareInfo> declaration = voucher ? voucher->GetDeclareInfo() : nullptr;
        if (!declaration) {
            FLastError->Clear();
            return -1;
        }
        const json request = {
            {"nsrlxDm", "1"}, {"btzdwdjxh", ""}, {"nsrdah", PaymentAgentDjxh()}, {"sbxh", declaration->GetSBXH()}};
        std::string answerText;
        if (!Post(GetGlobalCloudNetManager().get(), "NM002", request.dump(), answerText)) {
            LogError(std::string("[") + name + "]  " + FLastError->GetErrorMsg());
            return -1;
        }
        TPaymentResultAnswer answer;
        if (!ReadPaymentResultAnswer(answerText, answer)) {
            FLastError->SetError(1, "没有返回明细状态。");
            LogError(std::string("[") + name + "]没有返回明细状态。");
            return -1;
        }
        declaration->SetKKFKBZ(PaymentOutcome(answer).KKFKBZ);
        declaration->SetKKFKXX("");
        return InTransaction(name, [&] { return SaveDeclareInfo(declaration.get()); });
    });
}

int TTaxPayG3Manager::DownLoadYHXX(IPtr<ITaxPayG3YHXXItems>& banks, IProgressView* progressView) {
    constexpr const char* name = "TTaxPayG3Manager.DownLoadYHXX";
    KV_TRACE(name);
    try {
        if (!banks) banks = IPtr<ITaxPayG3YHXXItems>(New<TTaxPayG3YHXXItems>());
        banks->Clear();
        const TProgressRun progress(progressView, "正在获取缴款银行信息");
        progress.Step("正在获取缴款银行信息", 20);
        IPtr<IKjywrInfo> agent = CurrentPaymentAgent();
        const json requests[] = {{{"djxh", agent->GetDJXH()}, {"nsrlxDm", "1"}},
                                 {{"djxh", agent->GetDJXH()}, {"swjgDm", agent->GetZGSWJG()}}};
        const TAccountKeys* keys[] = {&kAgreementAccounts, &kTaxOfficeAccounts};
        for (size_t k = 0; k < std::size(requests); ++k) {
            std::string answerText;
            if (!Post(GetGlobalCloudNetManager().get(), keys[k]->Code, requests[k].dump(), answerText)) return -1;
            const json answer = ParseJsonLimited(answerText);
            if (!answer.is_object() || !answer.contains("data") || !answer["data"].is_array()) {
                FLastError->Clear();
                LogError(std::string("[") + name + "]" + keys[k]->Code + "返回报文的data节点不是数组。");
                return -1;
            }
            for (const json& entry : answer["data"]) {
                const std::string account = Trim(JsonText(entry, keys[k]->Account));
                IPtr<ITaxPayG3YHXXItem> known;
                banks->FindByFKRZH(account, known);
                if (known) continue;
                IPtr<ITaxPayG3YHXXItem> bank(New<TTaxPayG3YHXXItem>());
                bank->SetKHYHMC(Trim(JsonText(entry, keys[k]->Bank)));
                bank->SetFKRZH(account);
                bank->SetFKRMC(Trim(JsonText(entry, keys[k]->Name)));
                banks->Add(bank.get());
            }
        }
        progress.Step("正在获取缴款银行信息", 100);
        return 0;
    } catch (const std::exception& e) {
        LogMethodError(name, e);
        FLastError->Clear();
        return -1;
    }
}

}  // namespace kv
