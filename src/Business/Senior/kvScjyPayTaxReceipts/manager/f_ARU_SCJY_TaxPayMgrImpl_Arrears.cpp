// The arrears query (NM019): the records asked in chunks of 50, every
// arrears item of the answers attached to the record of its declaration,
// and the agreement that fits the arrears chosen where none is.
#include <unordered_map>

#include "f_ARU_SCJY_TaxPayItemImpl.h"
#include "f_ARU_SCJY_TaxPayMgrImpl.h"
#include "f_JsonLimit.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

using json = nlohmann::json;

// FindItem of the list without a walk per item: the first record whose
// SBXH, or the SBXH of one of whose arrears items, is the key.
class TRecordIndex {
public:
    explicit TRecordIndex(ISCJYTaxPayItems& items) {
        for (int i = 0; i < items.GetCount(); ++i) {
            IPtr<ISCJYTaxPayItem> r = items.GetItems(i);
            if (!r) continue;
            positions_.try_emplace(r.get(), int(records_.size()));
            bySbxh_.try_emplace(UpperCase(r->GetSBXH()), int(records_.size()));
            records_.push_back(r);
        }
    }
    IPtr<ISCJYTaxPayItem> Find(const std::string& key) const {
        const std::string k = UpperCase(key);
        int best = -1;
        for (const auto* map : {&bySbxh_, &byArrears_})
            if (const auto it = map->find(k); it != map->end() && (best < 0 || it->second < best)) best = it->second;
        return best < 0 ? nullptr : records_[size_t(best)];
    }
    void Attached(const std::string& sbxh, ISCJYTaxPayItem* record) {
        const auto at = positions_.find(record);
        if (at == positions_.end()) return;
        auto [it, added] = byArrears_.try_emplace(UpperCase(sbxh), at->second);
        if (!added && at->second < it->second) it->second = at->second;
    }

private:
    std::vector<IPtr<ISCJYTaxPayItem>> records_;
    std::unordered_map<std::string, int> bySbxh_, byArrears_;
    std::unordered_map<ISCJYTaxPayItem*, int> positions_;
};

Currency Money(const json& row, const char* key) {
    Currency value;
    Currency::TryParse(JsonText(row, key), value);
    return value;
}

IPtr<ISCJYQSXXItem> ArrearsItem(const json& row) {
    IPtr<ISCJYQSXXItem> a = New<TSCJYQSXXItem>();
    a->SetSBXH(JsonText(row, "sbxh"));
    a->SetYBTSKXH(JsonText(row, "ybtskxh"));
    a->SetYBTYE(Money(row, "ybtye"));
    a->SetZNJ(Money(row, "znj"));
    a->SetSKSSSWJGDM(JsonText(row, "skssswjgDm"));
    a->SetVERSION(JsonText(row, "version"));
    a->SetSKZLDM(JsonText(row, "skzlDm"));
    a->SetZSSBXH(JsonText(row, "zsSbxh"));
    a->SetJKQX(JsonText(row, "jkqx"));
    a->SetZSSKXH(JsonText(row, "zsSkxh"));
    a->SetSKXH(JsonText(row, "skxh"));
    a->SetSBJKQX(JsonText(row, "sbJkqx"));
    a->SetYQJKQX(JsonText(row, "yqJkqx"));
    return a;
}

// The request of a chunk: the investors in the staff register; empty when
// there is none.
std::string ArrearsRequest(ISCJYTaxPayItems& chunk) {
    json body = json::array();
    for (int i = 0; i < chunk.GetCount(); ++i) {
        IPtr<ISCJYTaxPayItem> r = chunk.GetItems(i);
        IPtr<INsrItem> person = r ? TSCJYTaxPayManager::StaffRecord(r->GetNSRID()) : nullptr;
        if (!person) continue;
        body.push_back({{"nsrdah", person->GetZRRDZDAH()}, {"sbxhs", json::array({r->GetSBXH()})}, {"nsrlxDm", "0"}});
    }
    return body.empty() ? std::string() : body.dump();
}

}  // namespace

int TSCJYTaxPayManager::DownLoadQSXX(ISCJYTaxPayItems* items, IProgressView* progressView) {
    constexpr const char* name = "TSCJYTaxPayManager.DownLoadQSXX";
    return Guarded(name, [&] {
        FLastError->Clear();
        if (!items || items->GetCount() == 0) return -1;
        const TSCJYProgress progress(progressView, "正在获取欠税信息");
        progress.Position(30);
        IPtr<INetManager> cloud = GetGlobalCloudNetManager();
        const TSCJYAsynHandle handle(*cloud);
        // Every record is marked asked as it joins a chunk; its arrears are
        // asked afresh once the chunk went: a second query replaces them
        // rather than adding every entry again, a failed one keeps them.
        const auto request = [](ISCJYTaxPayItems& chunk) {
            for (int i = 0; i < chunk.GetCount(); ++i)
                if (IPtr<ISCJYTaxPayItem> r = chunk.GetItems(i); r && r->GetSCJYQSXXItems())
                    r->GetSCJYQSXXItems()->SetQueryState(-1);
            return ArrearsRequest(chunk);
        };
        const auto asked = [](ISCJYTaxPayItems& chunk) {
            for (int i = 0; i < chunk.GetCount(); ++i)
                if (IPtr<ISCJYTaxPayItem> r = chunk.GetItems(i)) {
                    IPtr<ISCJYQSXXItems> fresh = New<TSCJYQSXXItems>();
                    fresh->SetQueryState(-1);
                    r->SetSCJYQSXXItems(fresh);
                }
        };
        const int posted = PostChunks(
            handle.Key(), *items, "NM019", request,
            [&](INetManager& c) {
                const std::string reason = c.GetErrorInfo()->GetErrorMsg();
                FLastError->SetError(1, Format("获取欠税信息失败，失败原因[%s]", {reason}) + "\r\n");
                LogError(std::string("[") + name + "]" + reason);
            },
            asked);
        if (posted < 0) return -1;

        progress.Position(80);
        TRecordIndex index(*items);
        const auto attach = [&](const json& answer) {
            const json* rows = AnswerRows(answer);
            for (size_t k = 0; rows && k < rows->size(); ++k) {
                IPtr<ISCJYQSXXItem> a = ArrearsItem((*rows)[k]);
                IPtr<ISCJYTaxPayItem> record = index.Find(a->GetSBXH());
                if (!record) record = index.Find(a->GetZSSBXH());
                if (!record) continue;
                IPtr<ISCJYQSXXItems> arrears = record->GetSCJYQSXXItems();
                arrears->SetQueryState(0);
                record->SetJKZT(jkztUnpaid);
                arrears->Add(a.get());
                index.Attached(a->GetSBXH(), record.get());
            }
        };
        const auto failed = [&](INetManager& c, bool noRequest) {
            if (noRequest) {
                FLastError->Assign(c.GetErrorInfo().get());
                LogError(std::string(name) + " " + FLastError->GetErrorMsg());
                return;
            }
            const std::string reason = c.GetErrorInfo()->GetErrorMsg();
            FLastError->SetError(1, Format("查询欠税信息失败，失败原因为[%s]。", {reason}));
            LogError(std::string("[") + name + "]" + reason);
        };
        if (FetchAnswers(handle.Key(), posted, attach, failed) != 0) return -1;
        for (int i = 0; i < items->GetCount(); ++i)
            if (IPtr<ISCJYTaxPayItem> r = items->GetItems(i); r && r->GetSFXYDJUUID().empty()) ChooseAgreement(*r);
        return 0;
    });
}

}  // namespace kv
