// The vouchers still open at the tax authority for the agent's investors
// (NM020), issued in a date range, and their cancellation (NM021); both
// in chunks of 50 under one handle of the cloud channel.
#include "f_ARU_SCJY_TaxPayItemImpl.h"
#include "f_ARU_SCJY_TaxPayMgrImpl.h"
#include "f_JsonLimit.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

using json = nlohmann::json;

// The report codes of the two returns of business-operation income.
constexpr const char* kVoucherReportCodes[] = {"BDA0610753", "BDA0610754"};

// The voucher's report codes of these returns, in order, joined by ",".
std::string ReportCodes(const json& voucher) {
    std::string codes;
    const auto list = voucher.find("yzpzzlDTOS");
    if (list == voucher.end() || !list->is_array()) return codes;
    for (const json& entry : *list) {
        const std::string code = JsonText(entry, "yzpzzlDm");
        for (const char* kept : kVoucherReportCodes)
            if (code == kept) codes += (codes.empty() ? "" : ",") + code;
    }
    return codes;
}

Currency VoucherTotal(const json& voucher) {
    const std::string text = Trim(JsonText(voucher, "sjzje"));
    Currency amount;
    if (!text.empty() && !Currency::TryParse(text, amount)) throw Exception("sjzje“" + text + "”不是有效的金额。");
    return amount;
}

}  // namespace

int TSCJYTaxPayManager::DownLoadJSPZItems(IPtr<ISCJYTaxPayJSPZItems>& items, ISCJYTaxPayCondition* condition,
                                          IProgressView* progressView) {
    constexpr const char* name = "TSCJYTaxPayManager.DownLoadJSPZItems";
    return Guarded(name, [&] {
        FLastError->Clear();
        if (!items) items = NewTaxPayJSPZItems();
        items->Clear();
        const TSCJYProgress progress(progressView, "正在获取缴税凭证信息");
        progress.Position(30);
        IPtr<IHDXXManager> levy = HDXXManager();
        if (!levy) throw Exception("核定信息管理接口不可用。");
        const int32_t agent = SCJYPaymentAgent();
        std::string from, to;
        levy->GetDefaultSKSSQ(agent, from, to);
        IPtr<IHDXXTZZItems> investors;
        if (levy->LoadHDXXTZZItems(from, to, agent, 1, investors) != 0) {
            FLastError->Assign(levy->GetLastError().get());
            return -1;
        }
        if (!investors || investors->GetCount() == 0) {
            FLastError->SetError(1, "查询不到有效的投资者信息");
            return -1;
        }
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        const std::string kjrqq = condition ? condition->GetKJRQQ() : std::string();
        const std::string kjrqz = condition ? condition->GetKJRQZ() : std::string();
        const auto request = [&](int first, int last) {
            json body = json::array();
            for (int i = first; i < last; ++i) {
                IPtr<IHDXXTZZItem> investor = investors->GetHDXXTZZItem(i);
                const int at = investor ? staff->IndexOfZZLXZZHM(investor->GetZZLX(), investor->GetZZHM()) : -1;
                if (at < 0) continue;
                body.push_back({{"nsrlxDm", "0"},
                                {"nsrdah", staff->GetNsrItem(at)->GetZRRDZDAH()},
                                {"kjrqq", kjrqq},
                                {"kjrqz", kjrqz}});
            }
            return body.empty() ? std::string() : body.dump();
        };
        const auto failedText = [&](INetManager& cloud) {
            const std::string reason = cloud.GetErrorInfo()->GetErrorMsg();
            FLastError->SetError(1, Format("查询缴税凭证信息失败，失败原因为[%s]。", {reason}));
            LogError(std::string("[") + name + "]" + reason);
        };
        IPtr<INetManager> cloud = GetGlobalCloudNetManager();
        const TSCJYAsynHandle handle(*cloud);
        const int posted = PostRanges(handle.Key(), investors->GetCount(), "NM020", request, failedText);
        if (posted < 0) return -1;
        progress.Position(80);
        const std::string filter = condition ? condition->GetXM() : std::string();
        const auto list = [&](const json& answer) {
            const json* rows = AnswerRows(answer);
            for (size_t k = 0; rows && k < rows->size(); ++k) {
                const json& row = (*rows)[k];
                IPtr<ISCJYTaxPayJSPZItem> v = New<TSCJYTaxPayJSPZItem>();
                v->SetDZSPHM(JsonText(row, "dzsphm"));
                v->SetSPXJQX(JsonText(row, "spXjqx"));
                v->SetSJZJE(VoucherTotal(row));
                v->SetKJRQ(JsonText(row, "kjrq"));
                v->SetJKRQ(JsonText(row, "jkrq"));
                v->SetJKZT(JsonText(row, "jkzt"));
                if (v->GetJKZT() != "01") continue;
                v->SetNSRDAH(JsonText(row, "nsrdah"));
                if (IPtr<INsrItem> person = staff->GetNsrItemByDZDAH(v->GetNSRDAH())) {
                    IPtr<IHDXXTZZItem> investor = investors->FindByNSRID(person->GetNSRID());
                    v->SetXM(investor ? investor->GetXM() : person->GetXM());
                }
                if (!filter.empty() && v->GetXM().find(filter) == std::string::npos) continue;
                const std::string codes = ReportCodes(row);
                if (codes.empty()) continue;
                v->SetYZPZZLDM(codes);
                items->Add(v.get());
            }
        };
        const auto failed = [&](INetManager& c, bool noRequest) {
            if (!noRequest) return failedText(c);
            FLastError->Assign(c.GetErrorInfo().get());
            LogError(std::string("[") + name + "]" + FLastError->GetErrorMsg());
        };
        return FetchAnswers(handle.Key(), posted, list, failed);
    });
}

int TSCJYTaxPayManager::CancelJSPZItems(ISCJYTaxPayJSPZItems* items, IProgressView* progressView) {
    constexpr const char* name = "TSCJYTaxPayManager.CancelJSPZItems";
    return Guarded(name, [&] {
        FLastError->Clear();
        if (!items || items->GetCount() == 0) return -1;
        const TSCJYProgress progress(progressView, "正在作废缴税凭证");
        progress.Position(30);
        const auto request = [&](int first, int last) {
            json body = json::array();
            for (int i = first; i < last; ++i)
                if (IPtr<ISCJYTaxPayJSPZItem> v = items->GetItems(i))
                    body.push_back({{"nsrlxDm", "0"}, {"nsrdah", v->GetNSRDAH()}, {"dzsphm", v->GetDZSPHM()}});
            return body.empty() ? std::string() : body.dump();
        };
        const auto failedText = [&](INetManager& cloud) {
            const std::string reason = cloud.GetErrorInfo()->GetErrorMsg();
            FLastError->SetError(1, Format("作废缴税凭证失败，失败原因为[%s]。", {reason}));
            LogError(std::string("[") + name + "]" + reason);
        };
        IPtr<INetManager> cloud = GetGlobalCloudNetManager();
        const TSCJYAsynHandle handle(*cloud);
        const int posted = PostRanges(handle.Key(), items->GetCount(), "NM021", request, failedText);
        if (posted < 0) return -1;
        progress.Position(80);
        std::string lines;
        int succeeded = 0;
        const auto read = [&](const json& answer) {
            const json* rows = AnswerRows(answer);
            for (size_t k = 0; rows && k < rows->size(); ++k) {
                const json& row = (*rows)[k];
                if (JsonText(row, "code") == "SUCCESS") {
                    ++succeeded;
                    lines += Format("电子税票号[%s]作废成功。", {JsonText(row, "dzsphm")}) + "\r\n";
                } else {
                    lines += Format("电子税票号[%s]作废失败，失败原因为[%s]。",
                                    {JsonText(row, "dzsphm"), JsonText(row, "message")}) + "\r\n";
                }
            }
        };
        const auto failed = [&](INetManager& c, bool noRequest) {
            if (noRequest) FLastError->Assign(c.GetErrorInfo().get());
            else failedText(c);
        };
        // A failed fetch ends the fetching; the lines collected before it
        // make the summary all the same.
        if (FetchAnswers(handle.Key(), posted, read, failed) != 0 && lines.empty()) {
            // Nothing is known of any voucher: the failure is the outcome.
            return -1;
        }
        if (!lines.empty()) {
            const int count = items->GetCount();
            FLastError->SetError(1, Format("本次共作废%d条申报记录的缴款凭证，其中作废成功%d条，作废失败%d条。",
                                           {count, succeeded, count - succeeded}) +
                                        "\r\n具体记录如下：\r\n" + lines);
        }
        return 0;
    });
}

}  // namespace kv
