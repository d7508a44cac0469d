// The prepayment return built from the assessment, the two downloads that
// complete its investors (last year's income, the prepaid tax) and the
// matching of a held return against a changed assessment.
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "f_ARU_SCJY_Requests.h"
#include "f_ARU_SCJY_YJSBMgrImpl.h"
#include "f_CodeDictIntf.h"
#include "f_JsonLimit.h"
#include "f_NetMgrIntf.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::scjy {
namespace {

constexpr int kDonationKind = 4;
constexpr const char* kPrepaymentBusiness = "A061001031";

// SBFS of a levy code; 0 for a code without one.
int MethodOfLevy(int JSBS) {
    static constexpr int methods[] = {1, 7, 3, 5, 6};
    return JSBS >= 0 && JSBS < 5 ? methods[JSBS] : 0;
}

std::string MemberText(const nlohmann::json& element, const char* key) {
    auto it = element.find(key);
    if (it == element.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return it->dump();
    return {};
}

}  // namespace

// ---- set-up from the assessment -----------------------------------------------------------

int TYJSBManager::InitByHDXX(const std::string& SKSSQQ, const std::string& SKSSQZ) {
    KV_TRACE("TYJSBManager.InitByHDXX");
    try {
        FErrorInfo->Clear();
        if (SKSSQQ.empty() || SKSSQZ.empty()) return -1;
        scjy::TAssessment assessment(SKSSQQ, SKSSQZ);
        IPtr<IHDXXQYItem> enterprise = assessment.Enterprise();
        if (!enterprise) return CopyError(assessment.Error().get()), -1;
        IYJSBQYItem& qy = *FQYItem;
        qy.SetSKSSQQ(SKSSQQ);
        qy.SetSKSSQZ(SKSSQZ);
        qy.SetQYLX(enterprise->GetQYLX());
        qy.SetNSQXDM(enterprise->GetNSQXDM());
        qy.SetJSBS(enterprise->GetJSBS());
        qy.SetYSSDL(enterprise->GetYSSDL());
        qy.SetYYNSSDE(enterprise->GetYYNSSDE());
        if (const int method = MethodOfLevy(enterprise->GetJSBS())) qy.SetSBFS(method);
        for (auto set : {&IYJSBQYItem::SetSRZE, &IYJSBQYItem::SetCBFYZE, &IYJSBQYItem::SetLRZE,
                         &IYJSBQYItem::SetYQNDKS, &IYJSBQYItem::SetBTZDWJYSD})
            (qy.*set)(Currency());

        IPtr<IHDXXTZZItems> investors = assessment.Investors();
        if (!investors) return CopyError(assessment.Error().get()), -1;
        FTZZItems->Clear();
        for (int i = 0; i < investors->GetCount(); ++i) {
            IPtr<IYJSBTZZItem> item = NewYJSBTZZItem();
            if (InitYJSBTZZItem(item, SKSSQQ, investors->GetHDXXTZZItem(i).get(), SKSSQZ) == 0)
                FTZZItems->Add(item.get());
        }
        if (enterprise->GetQYLX() == 3) {
            // A partnership keeps the shares of its latest stored period.
            IPtr<IYJSBTZZItems> latest = NewYJSBTZZItems();
            if (!GetLastFilledYJSBTZZItems(latest.get())) return -1;
            scjy::TakeShares<IYJSBTZZItem>(*latest, *FTZZItems);
        }
        if (!InitDeclareInfo(FTZZItems.get())) return -1;
        return CalculateAfterSetUp();
    } catch (const std::exception& e) {
        LogMethodError("TYJSBManager.InitByHDXX", e);
        return -1;
    }
}

int TYJSBManager::CalculateAfterSetUp() {
    std::string failures;
    for (int i = 0; i < FTZZItems->GetCount(); ++i) {
        IPtr<IYJSBTZZItem> item = FTZZItems->GetYJSBTZZItem(i);
        if (CalculateTaxForTZZItem(item.get()) != 0)
            failures += "\n\r" + scjy::InvestorName(item.get()) + " 计算失败，原因为：" + FErrorInfo->GetErrorMsg();
        item->SetUPDATESTATUS(1);
    }
    FErrorInfo->Clear();
    if (failures.empty()) return 0;
    FErrorInfo->SetError(1, failures);
    return -1;
}

int TYJSBManager::InitYJSBTZZItem(IPtr<IYJSBTZZItem>& Item, const std::string& SKSSQQ, IHDXXTZZItem* Assessed,
                                  const std::string& SKSSQZ) {
    try {
        if (!Item) Item = NewYJSBTZZItem();
        IPtr<IARU_ZYKCDJZZCSummaryItem> summary;
        if (!Assessed || !scjy::FillFromAssessment(*Item, *Assessed, SKSSQQ, SKSSQZ, kDonationKind, summary))
            return -1;
        Item->SetHDXXTZZItem(Assessed);
        scjy::GiveDonations<TYJSBTZZItem>(*Item, summary.get());
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TYJSBManager.InitYJSBTZZItem", e);
        return -1;
    }
}

// ---- last year's monthly taxable income ---------------------------------------------------

int TYJSBManager::DownloadHDXX_SNYYNSSDE(const std::string& SKSSQQ, const std::string& SKSSQZ,
                                         IProgressView* ProgressView) {
    KV_TRACE("TYJSBManager.DownloadHDXX_SNYYNSSDE");
    FErrorInfo->Clear();
    if (SKSSQQ.empty() || SKSSQZ.empty()) return -1;
    IPtr<IProgressView> progress = ProgressViewOrDefault(ProgressView);
    int result = 0;
    try {
        progress->Start("正在获取上年月应纳税所得额信息", 100, "进度");
        progress->SetPosition(20);
        progress->ProcessMessages();
        IPtr<IYJSBTZZItems> batch = NewYJSBTZZItems();
        auto send = [&] {
            progress->SetPosition(progress->GetPosition() + 10);
            progress->ProcessMessages();
            const bool sent = DoDownloadHDXX_SNYYNSSDE(batch.get(), SKSSQQ, SKSSQZ);
            batch->Clear();
            return sent;
        };
        for (int i = 0; i < FTZZItems->GetCount() && result == 0; ++i) {
            IPtr<IYJSBTZZItem> item = FTZZItems->GetYJSBTZZItem(i);
            if (!item || item->SBLock()) continue;
            batch->Add(item.get());
            if (batch->GetCount() == kSNYYNSSDEBatch && !send()) result = -1;
        }
        if (result == 0 && batch->GetCount() > 0 && !send()) result = -1;
    } catch (const std::exception& e) {
        LogMethodError("TYJSBManager.DownloadHDXX_SNYYNSSDE", e);
        result = -1;
    }
    progress->SetPosition(100);
    progress->ProcessMessages();
    progress->Finish();
    return result;
}

bool TYJSBManager::DoDownloadHDXX_SNYYNSSDE(IYJSBTZZItems* Batch, const std::string& SKSSQQ,
                                             const std::string& SKSSQZ) {
    IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
    std::string list;
    for (int i = 0; i < Batch->GetCount(); ++i) {
        IPtr<INsrItem> person = staff->GetNsrItemByNsrid(Batch->GetYJSBTZZItem(i)->GetNSRID());
        if (!person) continue;
        if (!list.empty()) list += ",";
        list += scjy::ArchiveToken(person->GetZRRDZDAH());
    }
    const std::string request = "{\"skssqq\":" + nlohmann::json(SKSSQQ).dump() +
                                ",\"skssqz\":" + nlohmann::json(SKSSQZ).dump() + ",\"tzzxxList\":[" + list + "]}";
    IPtr<INetManager> net = GetGlobalCloudNetManager();
    IPtr<INetInfo> info = net ? net->NewNetInfo("NR005") : nullptr;
    if (!info || (info->SetReqText(request), net->HttpPost(info.get()) != 0)) {
        if (net) FErrorInfo->Assign(net->GetErrorInfo().get());
        LogError("[TYJSBManager.DoDownloadHDXX_SNYYNSSDE]  " + FErrorInfo->GetErrorMsg());
        return false;
    }
    const nlohmann::json answer = ParseJsonLimited(info->GetRespText());
    if (!answer.is_object()) return true;
    const auto data = answer.find("data");
    if (data == answer.end() || !data->is_array()) return true;
    const auto index = [&] {
        std::unordered_map<std::string, IYJSBTZZItem*> byNsrid;
        for (int i = Batch->GetCount() - 1; i >= 0; --i)
            if (IPtr<IYJSBTZZItem> item = Batch->GetYJSBTZZItem(i)) byNsrid[item->GetNSRID()] = item.get();
        return byNsrid;
    }();
    IPtr<INsrItems> people = staff->GetNsrItems();
    for (const nlohmann::json& element : *data) {
        if (!element.is_object()) continue;
        IPtr<INsrItem> person = people->GetNsrItemByDZDAH(MemberText(element, "zrrdah"));
        if (!person) continue;
        const auto found = index.find(person->GetNSRID());
        if (found == index.end()) continue;
        Currency amount;
        if (!Currency::TryParse(Trim(MemberText(element, "snyynssde")), amount)) amount = Currency();
        found->second->SetSNYYNSSDE(amount);
    }
    return true;
}

// ---- prepaid tax --------------------------------------------------------------------------

int TYJSBManager::DownloadYJXX(const std::string& SKSSQQ, const std::string& SKSSQZ, IProgressView* ProgressView,
                               IYJSBTZZItems* Items) {
    KV_TRACE("TYJSBManager.DownloadYJXX");
    try {
        FErrorInfo->Clear();
        return scjy::DownloadPrepaid<IYJSBTZZItem>(*FYJXXManager, SKSSQQ, SKSSQZ, Items, kPrepaymentBusiness,
                                                   ProgressView, FErrorInfo.get());
    } catch (const std::exception& e) {
        LogMethodError("TYJSBManager.DownloadYJXX", e);
        return -1;
    }
}

// ---- matching with the assessment ---------------------------------------------------------

int TYJSBManager::MatchWithHDXX(const std::string& SKSSQQ, const std::string& SKSSQZ,
                                IPtr<IYJSBTZZItems>& RemovableItems, IPtr<IYJSBTZZItems>& KeptItems) {
    KV_TRACE("TYJSBManager.MatchWithHDXX");
    try {
        FErrorInfo->Clear();
        if (SKSSQQ.empty() || SKSSQZ.empty()) return -1;
        scjy::TAssessment assessment(SKSSQQ, SKSSQZ);
        IPtr<IHDXXTZZItems> investors = assessment.Investors();
        if (!investors) return assessment.QueryFailed(FErrorInfo.get());
        if (!RemovableItems) RemovableItems = NewYJSBTZZItems();
        if (!KeptItems) KeptItems = NewYJSBTZZItems();

        IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
        IPtr<IZZLXCodeDict> idTypes = GetZZLXCodeDict();
        int locked = 0;
        std::string lockedList;
        for (int i = 0; i < FTZZItems->GetCount(); ++i) {
            IPtr<IYJSBTZZItem> item = FTZZItems->GetYJSBTZZItem(i);
            IPtr<IHDXXTZZItem> assessed = investors->FindByNSRID(item->GetNSRID());
            if (!assessed) (item->SBLock() || item->GetSBLX() == 1 ? KeptItems : RemovableItems)->Add(item.get());
            if (!item->SBLock()) continue;
            ++locked;
            std::string name, type, number;
            if (assessed) {
                name = assessed->GetXM(), type = assessed->GetZZLX(), number = assessed->GetZZHM();
            } else if (IPtr<INsrItem> person = staff->GetNsrItemByNsrid(item->GetNSRID())) {
                name = person->GetXM(), type = person->GetZZLX(), number = person->GetZZHM();
            } else {
                continue;
            }
            lockedList += name + "[" + idTypes->GetNameByCode(type).Text() + ":" + number + "]\n\r";
        }
        for (int i = 0; i < investors->GetCount(); ++i) {
            IPtr<IHDXXTZZItem> assessed = investors->GetHDXXTZZItem(i);
            IPtr<INsrItem> person = staff->FindNsrItem(assessed->GetZZLX(), assessed->GetZZHM());
            if (!person) continue;
            if (IPtr<IYJSBTZZItem> held = FTZZItems->FindByNSRID(person->GetNSRID())) {
                if (IPtr<IHDXXTZZItem> own = held->GetHDXXTZZItem()) own->AssignFrom(assessed.get());
                else held->SetHDXXTZZItem(assessed.get());
                continue;
            }
            IPtr<IYJSBTZZItem> added = NewYJSBTZZItem();
            if (InitYJSBTZZItem(added, SKSSQQ, assessed.get(), SKSSQZ) == -1) continue;
            CalculateTaxForTZZItem(added.get());
            added->SetUPDATESTATUS(1);
            FTZZItems->Add(added.get());
        }
        FErrorInfo->Clear();

        IPtr<IHDXXQYItem> enterprise = assessment.Enterprise();
        if (!enterprise) return assessment.QueryFailed(FErrorInfo.get());
        IYJSBQYItem& qy = *FQYItem;
        if (enterprise->GetJSBS() == qy.GetJSBS() && enterprise->GetYSSDL() == qy.GetYSSDL() &&
            enterprise->GetYYNSSDE() == qy.GetYYNSSDE() && enterprise->GetQYLX() == qy.GetQYLX())
            return InitDeclareInfo(FTZZItems.get()) ? 0 : -1;
        if (locked == 0) {
            if (InitByHDXX(SKSSQQ, SKSSQZ) == -1) return -1;
            FErrorInfo->SetError(1, "由于核定信息发生变化，需要重新填写当前属期的报表。");
            return 1;
        }
        if (!InitDeclareInfo(FTZZItems.get())) return -1;
        if (qy.GetJSBS() != 0 && assessment.Service().HasValidQyxtzxx(SKSSQZ)) {
            FErrorInfo->SetError(1,
                                 "该单位存在有效的权益性投资信息，需采用查账征收方式进行申报，请先启动更正申报并重新进入"
                                 "当前菜单，需要更正申报的纳税人清单如下：\n\r" +
                                     lockedList);
            return 4;
        }
        FErrorInfo->SetError(1, "当前税款所属期核定信息发生变化，若需要采用新的核定信息，请先启动更正并重新进入当前菜单。");
        return 1;
    } catch (const std::exception& e) {
        LogMethodError("TYJSBManager.MatchWithHDXX", e);
        return -1;
    }
}

}  // namespace kv::scjy
