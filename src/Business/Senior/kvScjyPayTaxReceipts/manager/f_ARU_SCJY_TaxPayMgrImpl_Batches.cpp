// What the network flows share: the investor behind a record and its label
// in result lines, the records posted in chunks of 50 under one handle of
// the cloud channel, and the agreement that fits a record's arrears.
#include <algorithm>

#include "f_ARU_SCJY_TaxPayItemImpl.h"
#include "f_ARU_SCJY_TaxPayMgrImpl.h"
#include "f_CodeDictIntf.h"
#include "f_JsonLimit.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

constexpr int kChunkSize = 50;

}  // namespace

std::string IdKindName(const std::string& zzlx) {
    return GetCodeDictService()->GetZZLXCodeDict()->GetNameByCode(zzlx).Text();
}

std::string PersonLabel(const std::string& name, const std::string& zzlx, const std::string& zzhm) {
    return Format("%s[%s：%s]", {name, IdKindName(zzlx), zzhm});
}

IPtr<INsrItem> TSCJYTaxPayManager::StaffRecord(const std::string& nsrid) {
    IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
    if (!staff) throw Exception("纳税人管理接口不可用。");
    IPtr<INsrItems> list = staff->GetNsrItems();
    const int at = list->IndexOfNSRID(nsrid);
    return at < 0 ? nullptr : list->GetNsrItem(at);
}

void TSCJYTaxPayManager::NoInvestor(const std::string& nsrid, const char* tag) {
    const std::string text = "在纳税人信息找不到投资人。" + Format("NSRID:%s", {nsrid});
    FLastError->SetError(1, text);
    LogError(tag + text);
}

void TSCJYTaxPayManager::GetNsrInfoStr(ISCJYTaxPayItem* item, std::string& label) {
    label.clear();
    if (!item) return;
    IPtr<INsrItem> person = StaffRecord(item->GetNSRID());
    if (!person) {
        NoInvestor(item->GetNSRID(), "[TSCJYTaxPayManager.GetNsrInfoStr]");
        return;
    }
    label = PersonLabel(item->GetXMStr(), person->GetZZLX(), person->GetZZHM());
}

void TSCJYTaxPayManager::GetPaymentRecordLabel(ISCJYJKJLCXItem* record, std::string& label) {
    label.clear();
    if (!record) return;
    if (IPtr<IHDXXTZZItem> investor = record->GetTZZItem()) {
        label = PersonLabel(investor->GetXM(), investor->GetZZLX(), investor->GetZZHM());
    } else if (IPtr<INsrItem> person = StaffRecord(record->GetNSRID())) {
        label = PersonLabel(person->GetXM(), person->GetZZLX(), person->GetZZHM());
    }
}

int TSCJYTaxPayManager::PostRanges(int handle, int count, const char* code,
                                   const std::function<std::string(int from, int to)>& body,
                                   const std::function<void(INetManager& cloud)>& failed,
                                   const std::function<void(int from, int to)>& sent) {
    IPtr<INetManager> cloud = GetGlobalCloudNetManager();
    int posted = 0;
    for (int from = 0; from < count; from += kChunkSize) {
        const int to = std::min(count, from + kChunkSize);
        const std::string text = body(from, to);
        if (text.empty()) continue;
        IPtr<INetInfo> info = cloud->NewNetInfo(code);
        if (info) info->SetReqText(text);
        if (!info || cloud->AsynHttpPost(handle, info.get()) != 0) {
            failed(*cloud);
            return -1;
        }
        ++posted;
        if (sent) sent(from, to);
    }
    return posted;
}

int TSCJYTaxPayManager::PostChunks(int handle, ISCJYTaxPayItems& items, const char* code,
                                   const std::function<std::string(ISCJYTaxPayItems& chunk)>& body,
                                   const std::function<void(INetManager& cloud)>& failed,
                                   const std::function<void(ISCJYTaxPayItems& chunk)>& sent) {
    IPtr<ISCJYTaxPayItems> chunk = NewTaxPayItems();
    const auto fill = [&](int from, int to) -> ISCJYTaxPayItems& {
        chunk->Clear();
        for (int i = from; i < to; ++i) chunk->Add(items.GetItem(i).get());
        return *chunk;
    };
    return PostRanges(
        handle, items.GetCount(), code, [&](int from, int to) { return body(fill(from, to)); }, failed,
        sent ? std::function<void(int, int)>([&](int, int) { sent(*chunk); }) : nullptr);
}

int TSCJYTaxPayManager::FetchAnswers(int handle, int posted, const std::function<void(const nlohmann::json&)>& answer,
                                     const std::function<void(INetManager& cloud, bool noRequest)>& failed) {
    IPtr<INetManager> cloud = GetGlobalCloudNetManager();
    for (int fetched = 0, pending = 1; fetched < posted && pending != 0; ++fetched) {
        IPtr<INetInfo> got;
        const int result = cloud->FetchData(handle, got, pending);
        if (result != 0 || !got) {
            failed(*cloud, result == 0);
            return -1;
        }
        answer(ParseJsonLimited(got->GetRespText()));
    }
    return 0;
}

nlohmann::ordered_json ArrearsEntries(ISCJYTaxPayItem& item, bool amountsAsText, const std::string& office) {
    using ojson = nlohmann::ordered_json;
    const auto amount = [&](Currency value) { return amountsAsText ? ojson(value.ToString(2)) : ojson(value.ToDouble()); };
    ojson list = ojson::array();
    IPtr<ISCJYQSXXItems> arrears = item.GetSCJYQSXXItems();
    for (int i = 0; arrears && i < arrears->GetCount(); ++i)
        if (IPtr<ISCJYQSXXItem> a = arrears->GetItems(i))
            list.push_back({{"sbxh", a->GetSBXH()},
                            {"ybtskxh", a->GetYBTSKXH()},
                            {"sjje", amount(a->GetYBTYE())},
                            {"znj", amount(a->GetZNJ())},
                            {"skssswjgDm", office.empty() ? a->GetSKSSSWJGDM() : office},
                            {"version", a->GetVERSION()}});
    return list;
}

void TSCJYTaxPayManager::ChooseAgreement(ISCJYTaxPayItem& item) {
    IPtr<ISCJYSFXYItems> agreements = item.GetSCJYSFXYItems();
    IPtr<ISCJYQSXXItems> arrears = item.GetSCJYQSXXItems();
    if (!agreements || !arrears) return;
    for (int i = 0; i < agreements->GetCount(); ++i) {
        IPtr<ISCJYSFXYItem> a = agreements->GetItems(i);
        if (!a) continue;
        for (int k = 0; k < arrears->GetCount(); ++k)
            if (IPtr<ISCJYQSXXItem> q = arrears->GetItems(k); q && q->GetSKSSSWJGDM() == a->GetSKSSSWJGDM()) {
                item.SetSFXYDJUUID(a->GetSFXYDJUUID());
                break;
            }
    }
}

}  // namespace kv
