// The payment certificates the tax office issued for the agent ("NA012")
// and a bank-side voucher of one of them fetched again ("NA013") and
// written as the voucher workbook.
#include "f_TaxPayG3CloudText.h"
#include "f_TaxPayG3Lists.h"
#include "f_TaxPayG3MgrImpl.h"
#include "f_TaxPayG3Records.h"
#include "f_TaxPayG3VoucherBook.h"
#include "f_TaxPayG3Vouchers.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

using json = nlohmann::json;

// The levy-voucher kinds of the four returns and of the late-fee notice.
constexpr const char* kAcceptedKinds = ",BDA0610137,BDA0611062,BDA0611065,BDA0611068,BDA0010003,";

bool AcceptedKind(const std::string& code) {
    return std::string(kAcceptedKinds).find("," + code + ",") != std::string::npos;
}

// A failure here is only logged: the error keeps what was set before.
template <class F>
int Logged(const char* name, F&& body) {
    KV_TRACE(name);
    try {
        return body();
    } catch (const std::exception& e) {
        LogMethodError(name, e);
        return -1;
    }
}

// An answer whose "data" is missing, null, or a text empty or "null".
bool WithoutData(const json& answer) {
    if (!answer.is_object() || !answer.contains("data")) return true;
    const json& data = answer["data"];
    if (data.is_null()) return true;
    return data.is_string() && (Trim(data.get<std::string>()).empty() || data.get<std::string>() == "null");
}

// The accepted kinds of the element's "yzpzzlDTOS", joined by ",".
std::string AcceptedKindsOf(const json& element) {
    std::string kinds;
    const auto list = element.find("yzpzzlDTOS");
    if (list == element.end() || !list->is_array()) return kinds;
    for (const json& k : *list) {
        const std::string code = JsonText(k, "yzpzzlDm");
        if (AcceptedKind(code)) kinds += (kinds.empty() ? "" : ",") + code;
    }
    return kinds;
}

// A date text of the answer; "null" stands for none.
std::string AnswerDate(const json& element, const char* key) {
    const std::string text = JsonText(element, key);
    return text == "null" ? std::string() : text;
}

}  // namespace

int TTaxPayG3Manager::DownLoadJSPZItems(IPtr<ITaxPayJSPZItems>& certificates, ITaxPayG3PCQueryCondition* condition,
                                        IProgressView* progressView) {
    constexpr const char* name = "TTaxPayG3Manager.DownLoadJSPZItems";
    return Logged(name, [&] {
        FLastError->Clear();
        if (!condition) return -1;
        if (!certificates) certificates = IPtr<ITaxPayJSPZItems>(New<TTaxPayJSPZItems>());
        certificates->Clear();
        const TProgressRun progress(progressView, "正在查询，请稍等");
        progress.Step("正在查询，请稍等", 20);
        const json request = {{"nsrlxDm", "1"},  {"nsrdah", PaymentAgentDjxh()},  {"dzsphm", ""},
                              {"kjrqq", ""},     {"kjrqz", ""},                   {"skssqq", condition->GetSDYF_Q()},
                              {"skssqz", condition->GetSDYF_Z()}, {"jkrqq", ""}, {"jkrqz", ""}};
        std::string answerText;
        if (!Post(GetGlobalCloudNetManager().get(), "NA012", request.dump(), answerText)) {
            LogError(std::string("[") + name + "]" + FLastError->GetErrorMsg());
            return -1;
        }
        const json answer = ParseJsonLimited(answerText);
        if (WithoutData(answer)) {
            FLastError->SetError(1, "没有返回信息。");
            LogError(std::string("[") + name + "]没有返回信息。");
            return -1;
        }
        progress.Step("正在查询，请稍等", 70);
        // State 0 is no certificate state: like -1 it lists every state.
        const int32_t state = condition->GetJKZT();
        const std::string way = condition->GetSKJNFS();
        const json& data = answer["data"];
        if (!data.is_array()) return 0;
        for (const json& e : data) {
            if (!e.is_object()) continue;
            if (state > 0 && JsonText(e, "jkzt") != "0" + std::to_string(state)) continue;
            if (!way.empty() && JsonText(e, "skjnfs") != way) continue;
            const std::string kinds = AcceptedKindsOf(e);
            if (kinds.empty()) continue;
            IPtr<ITaxPayJSPZItem> c(New<TTaxPayJSPZItem>());
            c->SetDZSPHM(JsonText(e, "dzsphm"));
            c->SetSPXJQX(JsonText(e, "spXjqx"));
            c->SetSJZJE(JsonAmount(e, "sjzje"));
            c->SetKJRQ(AnswerDate(e, "kjrq"));
            c->SetJKRQ(AnswerDate(e, "jkrq"));
            c->SetJKZT(JsonText(e, "jkzt"));
            c->SetYZPZZLDM(kinds);
            certificates->Add(c.get());
        }
        return 0;
    });
}

int TTaxPayG3Manager::ReExportYHDJKPZ(ITaxPayJSPZItem* certificate, ITaxPayG3YHXXItem* bank,
                                      const std::string& fileName, IProgressView* progressView) {
    return Logged("TTaxPayG3Manager.ReExportYHDJKPZ", [&] {
        FLastError->Clear();
        if (!certificate) return -1;
        const TProgressRun progress(progressView, "正在获取银行端缴税凭证");
        progress.Step("正在获取银行端缴税凭证", 20);
        std::string answerText;
        if (DoReDownLoadYHJKPZ(certificate, answerText) != 0) return -1;
        progress.Step("正在导出银行端缴税凭证", 70);
        if (DoReExportYHJKPZ(ParseJsonLimited(answerText), certificate, bank, fileName) != 0) return -1;
        progress.Step("导出银行端缴税凭证成功", 100);
        return 0;
    });
}

int TTaxPayG3Manager::DoReDownLoadYHJKPZ(ITaxPayJSPZItem* certificate, std::string& answer) {
    constexpr const char* name = "TTaxPayG3Manager.DoReDownLoadYHJKPZ";
    return Logged(name, [&] {
        if (!certificate) throw Exception("缴税凭证为空。");
        const json request = {{"dzsphm", certificate->GetDZSPHM()}, {"nsrdah", PaymentAgentDjxh()}, {"nsrlxDm", "1"}};
        std::string answerText;
        if (!Post(GetGlobalCloudNetManager().get(), "NA013", request.dump(), answerText)) {
            LogError(std::string("[") + name + "]" + FLastError->GetErrorMsg());
            return -1;
        }
        if (WithoutData(ParseJsonLimited(answerText))) {
            FLastError->SetError(1, "没有返回欠税信息。");
            LogError(std::string("[") + name + "]没有返回欠税信息。");
            return -1;
        }
        answer = answerText;
        return 0;
    });
}

int TTaxPayG3Manager::DoReExportYHJKPZ(const json& answer, ITaxPayJSPZItem*, ITaxPayG3YHXXItem* bank,
                                       const std::string& fileName) {
    return Logged("TTaxPayG3Manager.DoReExportYHJKPZ", [&] {
        if (!HasVoucherData(answer)) {
            FLastError->SetError(1, kNoVoucherInfo);
            return -1;
        }
        std::string error;
        if (WriteCloudVoucherBook(answer["data"], kReissuedItems, VoucherDate(Now()), bank, fileName, error)) return 0;
        FLastError->SetError(1, error);
        return -1;
    });
}

}  // namespace kv
