// The payment service's frame: registration, construction, the object
// factories and the loading of the payable returns.
#include "f_ARU_SCJY_TaxPayMgrImpl.h"

#include <array>
#include <map>
#include <optional>
#include <unordered_map>

#include "f_ARU_SCJY_TaxPayItemImpl.h"
#include "f_VarConstIntf.h"

namespace kv {

KV_PUBLISH(TSCJYTaxPayCondition) {
    using C = TSCJYTaxPayCondition;
    p.Prop("SKSSQQ", &C::FSKSSQQ);
    p.Prop("SKSSQZ", &C::FSKSSQZ);
    p.Prop("BBLB", &C::FBBLB);
    p.Prop("KJRQQ", &C::FKJRQQ);
    p.Prop("KJRQZ", &C::FKJRQZ);
}

KV_PUBLISH(TSCJYTaxPayManager) {}

TSCJYTaxPayManager::TSCJYTaxPayManager() : FLastError(NewModuleErrorInfo()) {}

int32_t SCJYPaymentAgent() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
    return agent->GetKJYWRID();
}

const nlohmann::json* AnswerRows(const nlohmann::json& answer) {
    if (!answer.is_object()) return nullptr;
    const auto data = answer.find("data");
    if (data == answer.end() || !data->is_array() || data->empty()) return nullptr;
    return &*data;
}

void TSCJYTaxPayManager::Failed(const char* name, const std::exception& e) {
    const std::string text = std::string("[") + name + "]" + e.what();
    LogError(text);
    FLastError->SetError(1000001, text);
}

TSCJYProgress::TSCJYProgress(IProgressView* view, const std::string& text) : view_(ProgressViewOrDefault(view)) {
    view_->Start(text, 100, "进度");
    view_->ProcessMessages();
}

TSCJYProgress::~TSCJYProgress() {
    view_->SetPosition(100);
    view_->Finish();
}

void TSCJYProgress::Position(int position) const {
    view_->SetPosition(position);
    view_->ProcessMessages();
}

// ===== Factories ========================================================================

IPtr<ISCJYTaxPayCondition> TSCJYTaxPayManager::NewTaxPayCondition() { return New<TSCJYTaxPayCondition>(); }
IPtr<ISCJYTaxPayItem> TSCJYTaxPayManager::NewTaxPayItem() { return New<TSCJYTaxPayItem>(); }
IPtr<ISCJYTaxPayItems> TSCJYTaxPayManager::NewTaxPayItems() { return New<TSCJYTaxPayItems>(); }
IPtr<ISCJYJKJLCXItems> TSCJYTaxPayManager::NewJKJLCXItems() { return New<TSCJYJKJLCXItems>(); }
IPtr<ISCJYQSXXItem> TSCJYTaxPayManager::NewQSXXItem() { return New<TSCJYQSXXItem>(); }
IPtr<ISCJYTaxPayJSPZItems> TSCJYTaxPayManager::NewTaxPayJSPZItems() { return New<TSCJYTaxPayJSPZItems>(); }

void TSCJYTaxPayManager::GetJKZTName(int32_t state, std::string& name) { name = SCJYPayStateName(state); }

// ===== Loading the payable returns ======================================================

namespace {

std::string LoadSQL(int32_t agent, ISCJYTaxPayCondition* condition) {
    std::string sql = FormatSQL("SELECT * FROM ARU_SCJY_SBZB WHERE KJYWRID=%d", {agent});
    if (condition && !condition->GetSKSSQQ().empty() && !condition->GetSKSSQZ().empty())
        sql += FormatSQL(" AND SKSSQQ>=%q AND SKSSQZ<=%q", {condition->GetSKSSQQ(), condition->GetSKSSQZ()});
    if (condition && condition->GetBBLB() != 0) sql += FormatSQL(" AND BBLB=%d", {condition->GetBBLB()});
    return sql + " AND SBZT=4 ORDER BY rowid DESC";
}

std::string Column(IDBFields& fields, const char* name) {
    IPtr<IDBValue> v = fields.FieldByName(name);
    return v ? v->GetAsString() : std::string();
}

bool WantsAgreements(ISCJYTaxPayCondition* condition) {
    IntArray options = condition ? condition->GetLoadOptions() : nullptr;
    return options && options->Contains(1);
}

// The investors of each period, asked of the assessment service once per
// period of a load.
class TPeriodInvestors {
public:
    explicit TPeriodInvestors(int32_t agent) : agent_(agent), levy_(HDXXManager()) {}
    IPtr<IHDXXTZZItem> Find(const std::string& skssqq, const std::string& skssqz, const std::string& nsrid) {
        if (!levy_) return nullptr;
        auto [it, added] = periods_.try_emplace(skssqq + "|" + skssqz);
        if (added && levy_->LoadHDXXTZZItems(skssqq, skssqz, agent_, 0, it->second) != 0) it->second = nullptr;
        return it->second ? it->second->FindByNSRID(nsrid) : nullptr;
    }

private:
    int32_t agent_;
    IPtr<IHDXXManager> levy_;
    std::map<std::string, IPtr<IHDXXTZZItems>> periods_;
};

// The agent's agreements by investor and the agreement each investor chose
// last, each read in one statement for the whole load.
class TAgentAgreements {
public:
    static constexpr size_t kFields = 18;
    using TRow = std::array<std::string, kFields>;

    explicit TAgentAgreements(int32_t agent) {
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(FormatSQL("SELECT * FROM ARU_SCJY_SFXY WHERE KJYWRID=%d ORDER BY rowid", {agent})))
            throw Exception(query->GetLastError());
        IPtr<IDBFields> fields = query->GetFields();
        for (; !query->Eof(); query->Next()) {
            TRow row;
            size_t i = 0;
#define KV_SCJY_READ_COLUMN(N) row[i++] = Column(*fields, #N);
            KV_SCJY_SFXY_FIELDS(KV_SCJY_READ_COLUMN)
#undef KV_SCJY_READ_COLUMN
            rows_[Column(*fields, "NSRID")].push_back(std::move(row));
        }
        query->Close();
        if (!query->OpenSQL(FormatSQL("SELECT PZLX, PZVALUE FROM USERPZB WHERE KJYWRID=%d AND PZMC='SCJYSFXYDJUUID' "
                                      "AND YXBZ=1 ORDER BY rowid",
                                      {agent})))
            throw Exception(query->GetLastError());
        fields = query->GetFields();
        for (; !query->Eof(); query->Next()) chosen_[Column(*fields, "PZLX")] = Column(*fields, "PZVALUE");
    }

    // The record's agreements in a list of its own, and its chosen one.
    void Attach(ISCJYTaxPayItem& item) const {
        IPtr<ISCJYSFXYItems> list = item.GetSCJYSFXYItems();
        if (!list) {
            list = New<TSCJYSFXYItems>();
            item.SetSCJYSFXYItems(list);
        }
        if (const auto it = rows_.find(item.GetNSRID()); it != rows_.end())
            for (const TRow& row : it->second) {
                IPtr<ISCJYSFXYItem> a = list->NewItem();
                size_t i = 0;
#define KV_SCJY_SET_COLUMN(N) a->Set##N(row[i++]);
                KV_SCJY_SFXY_FIELDS(KV_SCJY_SET_COLUMN)
#undef KV_SCJY_SET_COLUMN
            }
        const auto chosen = chosen_.find(item.GetNSRID());
        item.SetSFXYDJUUID(chosen == chosen_.end() ? std::string() : chosen->second);
    }

private:
    std::unordered_map<std::string, std::vector<TRow>> rows_;
    std::unordered_map<std::string, std::string> chosen_;
};

}  // namespace

int TSCJYTaxPayManager::LoadTaxPayItems(IPtr<ISCJYTaxPayItems>& items, ISCJYTaxPayCondition* condition,
                                        IProgressView*) {
    constexpr const char* name = "TSCJYTaxPayManager.LoadTaxPayItems";
    return Guarded(name, [&] {
        if (!items) items = NewTaxPayItems();
        items->Clear();
        const int32_t agent = SCJYPaymentAgent();
        const std::string sql = LoadSQL(agent, condition);
        LogDebug("查询SQL:" + sql);
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) {
            FLastError->SetErrorMsg(query->GetLastError());
            LogError(std::string("[") + name + "]" + query->GetLastError());
            return -1;
        }
        std::optional<TAgentAgreements> agreements;
        if (WantsAgreements(condition)) agreements.emplace(agent);
        TPeriodInvestors investors(agent);
        IPtr<IDBFields> fields = query->GetFields();
        for (; !query->Eof(); query->Next()) {
            IPtr<ISCJYTaxPayItem> item = NewTaxPayItem();
            for (const char* column : {"NSRID", "SKSSQQ", "SKSSQZ", "BBLB", "SBLX", "SBXH", "YBLSH", "SFCF"})
                item->SetPropAsTextByName(column, Column(*fields, column));
            item->SetTZZItem(investors.Find(item->GetSKSSQQ(), item->GetSKSSQZ(), item->GetNSRID()));
            if (!CanAddItem(*item, condition)) continue;
            if (agreements) agreements->Attach(*item);
            items->Add(item.get());
        }
        return 0;
    });
}

bool TSCJYTaxPayManager::CanAddItem(ISCJYTaxPayItem& item, ISCJYTaxPayCondition* condition) {
    try {
        IPtr<INsrItem> person = StaffRecord(item.GetNSRID());
        if (!person) return false;
        if (!condition) return true;
        const std::string name = item.GetTZZItem() ? item.GetTZZItem()->GetXM() : person->GetXM();
        if (!condition->GetXM().empty() && name.find(condition->GetXM()) == std::string::npos) return false;
        return condition->GetZZHM().empty() || person->GetZZHM().find(condition->GetZZHM()) != std::string::npos;
    } catch (const std::exception& e) {
        LogError(std::string("[CanAddItem]") + e.what());
        return false;
    }
}

// ===== Registration =====================================================================

namespace {
void RegisterSCJYTaxPayManager() { RegisterServiceClass(ISCJYTaxPayManager::IID, TSCJYTaxPayManager::ClassRef()); }
void UnregisterSCJYTaxPayManager() { UnregisterServiceClass(ISCJYTaxPayManager::IID); }
const TServiceUnit g_scjyTaxPayManagerUnit(&RegisterSCJYTaxPayManager, &UnregisterSCJYTaxPayManager);
}  // namespace

}  // namespace kv
