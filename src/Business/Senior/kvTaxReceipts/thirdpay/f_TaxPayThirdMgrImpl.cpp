#include "f_TaxPayThirdMgrImpl.h"

#include "f_JsonLimit.h"
#include "f_SysUtils.h"
#include "f_TaxPayG3CloudText.h"
#include "f_TaxPayG3MgrImpl.h"
#include "f_TaxPayPageUrl.h"

namespace kv {

namespace {

using json = nlohmann::json;

// The return module that keeps the declarations of each voucher kind.
struct TVoucherKind {
    const char* YZPZZLDM;
    const char* ReportCode;
};
const TVoucherKind kVoucherKinds[] = {
    {"BDA0611062", kReportCodeYKYJ},
    {"BDA0611065", kReportCodeFLSD},
    {"BDA0611068", kReportCodeFJM},
    {"BDA0610137", kReportCodeXSGZR},
};

const char* ReportCodeOf(const std::string& yzpzzldm) {
    for (const TVoucherKind& k : kVoucherKinds)
        if (SameText(yzpzzldm, k.YZPZZLDM)) return k.ReportCode;
    return nullptr;
}

IPtr<ITaxPayThirdQsxxItem> LineOf(const json& element) {
    IPtr<ITaxPayThirdQsxxItem> line(New<TTaxPayThirdQsxxItem>());
    line->SetSKSSQQ(JsonText(element, "skssqq"));
    line->SetSKSSQZ(JsonText(element, "skssqz"));
    line->SetYZPZZLDM(JsonText(element, "yzpzzlDm"));
    line->SetYZPZZLMC(JsonText(element, "yzpzzlmc"));
    line->SetYBTSE(JsonMoney(element, "ybtse"));
    line->SetYBTYE(JsonMoney(element, "ybtye"));
    line->SetXNZNJ(JsonMoney(element, "xnZnj"));
    line->SetJKQX(JsonText(element, "jkqx"));
    line->SetSKSSSWJGDM(JsonText(element, "skssswjgDm"));
    line->SetSKSSSWJGMC(JsonText(element, "skssswjgmc"));
    line->SetSKGKDM(JsonText(element, "skgkDm"));
    line->SetSKGKMC(JsonText(element, "skgkmc"));
    line->SetDJZCLXDM(JsonText(element, "djzclxDm"));
    line->SetDJZCLXMC(JsonText(element, "djzclxmc"));
    line->SetSBXH(JsonText(element, "sbxh"));
    Currency total = line->GetXNZNJ();
    const auto fees = element.find("sbbStZnjDjskDTOs");
    if (fees != element.end() && fees->is_array())
        for (const json& f : *fees) {
            IPtr<ITaxPayThirdQsxxSTZNJItem> fee(New<TTaxPayThirdQsxxSTZNJItem>());
            fee->SetZSSBXH(JsonText(f, "zsSbxh"));
            fee->SetZNJSBXH(JsonText(f, "znjSbxh"));
            fee->SetDJZNJSE(JsonMoney(f, "djznjse"));
            line->GetSTZNJItems()->Add(fee.get());
            total += fee->GetDJZNJSE();
        }
    line->SetZNJHJ(total);
    return line;
}

// The lines and their late fees as the payment page is asked for them.
json PageRequest(ITaxPayThirdQsxxItems& items) {
    json request = json::array();
    for (const IPtr<ITaxPayThirdQsxxItem>& line : Entries<ITaxPayThirdQsxxItem>(items)) {
        request.push_back({{"sbxh", line->GetSBXH()},
                           {"se", line->GetYBTYE().ToString(2)},
                           {"znj", line->GetXNZNJ().ToString(2)},
                           {"skssswjgDm", line->GetSKSSSWJGDM()}});
        for (const IPtr<ITaxPayThirdQsxxSTZNJItem>& fee :
             Entries<ITaxPayThirdQsxxSTZNJItem>(*line->GetSTZNJItems()))
            request.push_back({{"sbxh", fee->GetZNJSBXH()},
                               {"se", fee->GetDJZNJSE().ToString(2)},
                               {"znj", "0.00"},
                               {"skssswjgDm", line->GetSKSSSWJGDM()}});
    }
    return request;
}

}  // namespace

KV_PUBLISH(TTaxPayThirdManager) {}

TTaxPayThirdManager::TTaxPayThirdManager() : FLastError(NewModuleErrorInfo()) {}

IPtr<ITaxPayThirdQsxxItems> TTaxPayThirdManager::NewQsxxItems() {
    return IPtr<ITaxPayThirdQsxxItems>(New<TTaxPayThirdQsxxItems>());
}

int TTaxPayThirdManager::DownloadQsxxThird(IPtr<ITaxPayThirdQsxxItems>& items, IProgressView* progressView) {
    constexpr const char* name = "TTaxPayThirdManager.DownloadQsxxThird";
    return Guarded(name, [&] {
        if (!items) items = NewQsxxItems();
        items->Clear();
        const TProgressRun progress(progressView, "正在获取欠税明细信息");
        progress.Step("正在获取欠税明细信息", 40);
        const json request = {{"sbxhs", json::array()}};
        std::string answerText;
        if (!PostToCloud("NM016", request.dump(), answerText, *FLastError)) {
            const std::string reason = Trim(FLastError->GetErrorMsg());
            FLastError->SetError(1, reason.empty() ? std::string("欠税信息查询失败，请稍后再试。")
                                                   : "欠税信息查询失败，【" + reason + "】，请稍后再试。");
            return -1;
        }
        const json answer = ParseJsonLimited(answerText);
        if (!answer.is_object()) throw Exception("欠税信息的应答不是JSON对象。");
        const auto data = answer.find("data");
        if (data == answer.end() || !data->is_array()) {
            FLastError->SetError(1, "下载欠税信息非标准格式，请联系主管税务机关。");
            LogDebug(std::string(name) + " 报文【" + answerText.substr(0, 2000) + "】中data节点非数组格式，提示：" +
                     FLastError->GetErrorMsg());
            return -1;
        }
        if (data->empty()) {
            FLastError->SetError(1, "未查询到欠税信息。");
            LogDebug(std::string(name) + " 未查询到欠税信息。");
            return -1;
        }
        progress.Step("正在获取欠税明细信息", 80);
        for (const json& element : *data)
            if (element.is_object()) items->Add(LineOf(element).get());
        progress.Step("正在获取欠税明细信息", 100);
        return 0;
    });
}

int TTaxPayThirdManager::GetPayTaxThirdUrl(ITaxPayThirdQsxxItems* items, IPtr<ITaxPayThirdUrlItem>& page,
                                           IProgressView* progressView) {
    constexpr const char* name = "TTaxPayThirdManager.GetPayTaxThirdUrl";
    return Guarded(name, [&] {
        if (!items || items->GetCount() == 0) return -1;
        if (!page) page = IPtr<ITaxPayThirdUrlItem>(New<TTaxPayThirdUrlItem>());
        const TProgressRun progress(progressView, "正在处理中");
        progress.Step("正在处理中", 30);
        const json request = PageRequest(*items);
        progress.Step("正在处理中", 60);
        std::string answerText;
        if (!PostToCloud("NM018", request.dump(), answerText, *FLastError)) return -1;
        const json answer = ParseJsonLimited(answerText);
        const auto data = answer.is_object() ? answer.find("data") : answer.end();
        if (!answer.is_object() || data == answer.end() || !data->is_object())
            throw Exception("缴款页面参数的应答没有data对象。");
        page->SetDATAID(JsonText(*data, "dataId"));
        page->SetAPPID(JsonText(*data, "appId"));
        page->SetSIGN(JsonText(*data, "sign"));
        page->SetURL(JsonText(*data, "url"));
        if (!IsWebAddress(page->GetURL())) {
            FLastError->SetError(1, "缴款页面地址【" + page->GetURL() + "】不是http或https地址，不能打开。");
            LogError(std::string("[") + name + "]" + FLastError->GetErrorMsg());
            page->SetURL("");
            return -1;
        }
        // The answer chooses the page the browser opens: only on the platform
        // the installation names, never a host of the answer's choosing.
        const std::string platform = PaymentPlatformHost();
        if (platform.empty() || WebAddressHost(page->GetURL()) != platform) {
            FLastError->SetError(1, "缴款页面地址【" + page->GetURL() + "】不是网络配置的缴款平台【" + platform +
                                        "】的地址，不能打开。");
            LogError(std::string("[") + name + "]" + FLastError->GetErrorMsg());
            page->SetURL("");
            return -1;
        }
        progress.Step("正在处理中", 100);
        return 0;
    });
}

int TTaxPayThirdManager::GetTaxPaymentResult(ITaxPayThirdQsxxItems* items) {
    return Guarded("TTaxPayThirdManager.GetTaxPaymentResult", [&] {
        if (!items || items->GetCount() == 0) return -1;
        for (const IPtr<ITaxPayThirdQsxxItem>& line : Entries<ITaxPayThirdQsxxItem>(*items))
            if (DoGetTaxPaymentResult(line.get(), nullptr) != 0) return -1;
        return 0;
    });
}

int TTaxPayThirdManager::DoGetTaxPaymentResult(ITaxPayThirdQsxxItem* line, IProgressView* progress) {
    KV_TRACE("TTaxPayThirdManager.DoGetTaxPaymentResult");
    const char* reportCode = line ? ReportCodeOf(line->GetYZPZZLDM()) : nullptr;
    if (!reportCode) return -1;
    IPtr<IARU_DeclareManager> manager;
    try {
        manager = TTaxPayG3Manager::ReturnModuleManager(reportCode);
    } catch (const std::exception& e) {
        // A module that is not installed: the clerk learns which.
        FLastError->SetError(1, e.what());
        return -1;
    }
    IPtr<IItems> records;
    if (manager->LoadData(records) != 0) {
        FLastError->Assign(manager->GetLastError().get());
        return -1;
    }
    for (int i = 0; records && i < records->GetCount(); ++i) {
        IPtr<IARU_DeclareInfo> record = Supports<IARU_DeclareInfo>(records->GetItem(i));
        if (!record || !SameText(record->GetSBXH(), line->GetSBXH())) continue;
        if (record->GetSBBZ() != 2 || record->GetSBFKBZ() != 3) continue;
        if (manager->GetTaxPaymentResult(record.get(), progress) == 0) return 0;
        FLastError->Assign(manager->GetLastError().get());
        return -1;
    }
    FLastError->SetError(1, "未找到申报序号为" + line->GetSBXH() + "的已申报记录，无法获取缴款结果。");
    return -1;
}

// ===== Registration =====================================================================

namespace {
void RegisterTaxPayThirdManager() {
    RegisterServiceClass(ITaxPayThirdManager::IID, TTaxPayThirdManager::ClassRef());
}
void UnregisterTaxPayThirdManager() { UnregisterServiceClass(ITaxPayThirdManager::IID); }
const TServiceUnit g_taxPayThirdManagerUnit(&RegisterTaxPayThirdManager, &UnregisterTaxPayThirdManager);
}  // namespace

}  // namespace kv
