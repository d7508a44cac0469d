#include "ScheduleManager.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "f_PlatformManagerIntf.h"
#include "f_VarConstIntf.h"

namespace kvhost {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace kv;

class TDonation : public TInterfacedObject, public virtual IARU_ZYKCDJZZCItem {
public:
    KV_INTERFACES(TInterfacedObject, IARU_ZYKCDJZZCItem)
    std::string GetSDXM() override { return sdxm_; }
    std::string GetJZPZH() override { return jzpzh_; }
    std::string GetSZDWMC() override { return szdwmc_; }
    std::string GetSZDWNSRSBH() override { return szdwnsrsbh_; }
    std::string GetJZRQ() override { return jzrq_; }
    Currency GetJZJE() override { return jzje_; }
    int GetKCBL() override { return kcbl_; }
    Currency GetKCJE() override { return kcje_; }
    std::string GetBZ() override { return bz_; }
    void SetSDXM(const std::string& v) override { sdxm_ = v; }
    void SetJZPZH(const std::string& v) override { jzpzh_ = v; }
    void SetSZDWMC(const std::string& v) override { szdwmc_ = v; }
    void SetSZDWNSRSBH(const std::string& v) override { szdwnsrsbh_ = v; }
    void SetJZRQ(const std::string& v) override { jzrq_ = v; }
    void SetJZJE(Currency v) override { jzje_ = v; }
    void SetKCBL(int v) override { kcbl_ = v; }
    void SetKCJE(Currency v) override { kcje_ = v; }
    void SetBZ(const std::string& v) override { bz_ = v; }
    std::string GetSKSSQQ() override { return skssqq_; }
    std::string GetSKSSQZ() override { return skssqz_; }
    void SetSKSSQQ(const std::string& v) override { skssqq_ = v; }
    void SetSKSSQZ(const std::string& v) override { skssqz_ = v; }
    std::string GetFJXX() override { return fjxx_; }
    void SetFJXX(const std::string& v) override { fjxx_ = v; }

    void CopyFrom(IARU_ZYKCDJZZCItem& d) {
        sdxm_ = d.GetSDXM();
        jzpzh_ = d.GetJZPZH();
        szdwmc_ = d.GetSZDWMC();
        szdwnsrsbh_ = d.GetSZDWNSRSBH();
        jzrq_ = d.GetJZRQ();
        jzje_ = d.GetJZJE();
        kcbl_ = d.GetKCBL();
        kcje_ = d.GetKCJE();
        bz_ = d.GetBZ();
        skssqq_ = d.GetSKSSQQ();
        skssqz_ = d.GetSKSSQZ();
        fjxx_ = d.GetFJXX();
    }

private:
    std::string sdxm_, jzpzh_, szdwmc_, szdwnsrsbh_, jzrq_, bz_, skssqq_, skssqz_, fjxx_;
    Currency jzje_, kcje_;
    int kcbl_ = 0;
};

class TDonations : public TItems, public virtual IARU_ZYKCDJZZCItems {
public:
    KV_INTERFACES(TItems, IARU_ZYKCDJZZCItems)
    IPtr<IARU_ZYKCDJZZCItem> GetDonation(int index) override { return Supports<IARU_ZYKCDJZZCItem>(GetItem(index)); }
};

class TDonationSummary : public TInterfacedObject, public virtual IARU_ZYKCDJZZCSummaryItem {
public:
    KV_INTERFACES(TInterfacedObject, IARU_ZYKCDJZZCSummaryItem)
    IPtr<INsrItem> GetNsrItem() override { return person_; }
    void SetNsrItem(INsrItem* person) override { person_ = person; }
    std::string GetSSQ() override { return ssq_; }
    void SetSSQ(const std::string& period) override { ssq_ = period; }
    IPtr<IARU_ZYKCDJZZCItems> GetItems() override { return items_; }
    std::string GetSKSSQQ() override { return skssqq_; }
    std::string GetSKSSQZ() override { return skssqz_; }
    void SetSKSSQQ(const std::string& v) override { skssqq_ = v; }
    void SetSKSSQZ(const std::string& v) override { skssqz_ = v; }
    void Assign(IARU_ZYKCDJZZCSummaryItem* source) override;
    void SetDeductionBase(Currency base) override { base_ = base; }
    Currency GetDeductionBase() override { return base_; }
    Currency GetDeductionLimit() override;
    Currency GetEntryLimit(int index) override;

private:
    // Donations of ratio code 1 deduct up to 30 % of the base (individual
    // income tax law implementing regulations, art. 19); code 2 in full.
    Currency ThirtyPercent() const { return (base_ * Currency::FromRaw(3000)).Round(2); }

    IPtr<INsrItem> person_;
    std::string ssq_, skssqq_, skssqz_;
    Currency base_;
    IPtr<IARU_ZYKCDJZZCItems> items_ = New<TDonations>();
};

void TDonationSummary::Assign(IARU_ZYKCDJZZCSummaryItem* source) {
    if (!source || source == this) return;
    person_ = source->GetNsrItem();
    ssq_ = source->GetSSQ();
    skssqq_ = source->GetSKSSQQ();
    skssqz_ = source->GetSKSSQZ();
    base_ = source->GetDeductionBase();
    items_->Clear();
    IPtr<IARU_ZYKCDJZZCItems> from = source->GetItems();
    for (int i = 0; from && i < from->GetCount(); ++i)
        if (IPtr<IARU_ZYKCDJZZCItem> d = from->GetDonation(i)) {
            IPtr<TDonation> copy = New<TDonation>();
            copy->CopyFrom(*d);
            items_->Add(static_cast<IARU_ZYKCDJZZCItem*>(copy.get()));
        }
}

Currency TDonationSummary::GetDeductionLimit() {
    Currency capped, full;
    for (int i = 0; i < items_->GetCount(); ++i)
        if (IPtr<IARU_ZYKCDJZZCItem> d = items_->GetDonation(i)) (d->GetKCBL() == 2 ? full : capped) += d->GetJZJE();
    return Min(capped, Max(ThirtyPercent(), Currency())) + full;
}

Currency TDonationSummary::GetEntryLimit(int index) {
    IPtr<IARU_ZYKCDJZZCItem> d = items_->GetDonation(index);
    if (!d) return {};
    return d->GetKCBL() == 2 ? d->GetJZJE() : Min(d->GetJZJE(), Max(ThirtyPercent(), Currency()));
}

class TDonationSummaries : public TItems, public virtual IARU_ZYKCDJZZCSummaryItems {
public:
    KV_INTERFACES(TItems, IARU_ZYKCDJZZCSummaryItems)
    IPtr<IARU_ZYKCDJZZCSummaryItem> GetSummary(int index) override {
        return Supports<IARU_ZYKCDJZZCSummaryItem>(GetItem(index));
    }
};

// Money is kept as its exact text.
std::string MoneyOf(Currency c) { return c.ToShortString(); }
Currency MoneyFrom(const json& j) {
    Currency c;
    if (!Currency::TryParse(j.get<std::string>(), c)) throw Exception("捐赠附表文件中有无效的金额。");
    return c;
}

json DonationJson(IARU_ZYKCDJZZCItem* d) {
    return {{"sdxm", d->GetSDXM()},   {"jzpzh", d->GetJZPZH()}, {"szdwmc", d->GetSZDWMC()},
            {"szdwnsrsbh", d->GetSZDWNSRSBH()}, {"jzrq", d->GetJZRQ()}, {"jzje", MoneyOf(d->GetJZJE())},
            {"kcbl", d->GetKCBL()},   {"kcje", MoneyOf(d->GetKCJE())}, {"bz", d->GetBZ()},
            {"skssqq", d->GetSKSSQQ()}, {"skssqz", d->GetSKSSQZ()}, {"fjxx", d->GetFJXX()}};
}

IPtr<IARU_ZYKCDJZZCItem> DonationFrom(const json& j) {
    IPtr<TDonation> d = New<TDonation>();
    d->SetSDXM(j.at("sdxm").get<std::string>());
    d->SetJZPZH(j.at("jzpzh").get<std::string>());
    d->SetSZDWMC(j.at("szdwmc").get<std::string>());
    d->SetSZDWNSRSBH(j.at("szdwnsrsbh").get<std::string>());
    d->SetJZRQ(j.at("jzrq").get<std::string>());
    d->SetJZJE(MoneyFrom(j.at("jzje")));
    d->SetKCBL(j.at("kcbl").get<int>());
    d->SetKCJE(MoneyFrom(j.at("kcje")));
    d->SetBZ(j.at("bz").get<std::string>());
    d->SetSKSSQQ(j.value("skssqq", std::string()));
    d->SetSKSSQZ(j.value("skssqz", std::string()));
    d->SetFJXX(j.value("fjxx", std::string()));
    return d;
}

fs::path StoreFile() {
    IPtr<IPlatformManager> platform = GetPlatformManager();
    const std::string folder = platform->GetAppUserDataPath(platform->GetCurAppCode());
    if (folder.empty()) throw Exception("没有当前应用的用户数据目录。");
    return fs::path(folder) / "Schedules" / "JZKC.json";
}

json ReadStore(const fs::path& file) {
    if (!fs::exists(file)) return json{{"schedules", json::array()}};
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    json store = json::parse(text.str());
    if (!store.is_object() || !store.contains("schedules") || !store["schedules"].is_array())
        throw Exception("捐赠附表文件的内容不完整。");
    return store;
}

// Written next to the store and renamed over it, so a failed write leaves
// the old schedules whole.
void WriteStore(const fs::path& file, const json& store) {
    fs::create_directories(file.parent_path());
    const fs::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << store.dump();
        out.flush();
        if (!out) throw Exception("写入捐赠附表文件失败。");
    }
    ::chmod(part.c_str(), S_IRUSR | S_IWUSR);
    fs::rename(part, file);
}

int32_t CurrentAgent() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("取不到当前扣缴义务人。");
    return agent->GetKJYWRID();
}

// The return kind of an entry; entries of the comprehensive income's
// return carry none.
int KindOf(const json& e) { return e.value("kind", 1); }

bool SameEntry(const json& e, int32_t agent, int kind, const std::string& nsrid, const std::string& ssq) {
    return e.at("kjywrid").get<int32_t>() == agent && KindOf(e) == kind && e.at("nsrid").get<std::string>() == nsrid &&
           e.at("ssq").get<std::string>() == ssq;
}

template <class T, class I>
kv::TClass ClassOf(const char* name) {
    static const kv::TServiceClassRec rec{name, []() -> kv::IInterface* { return static_cast<I*>(new T); }};
    return &rec;
}

}  // namespace

TScheduleManager::TScheduleManager() : error_(NewModuleErrorInfo()) {}

kv::TClass TScheduleManager::ClassRef() {
    return ClassOf<TScheduleManager, IARU_ScheduleManager>("TScheduleManager");
}

int TScheduleManager::Fail(const std::string& text) {
    error_->SetError(1, text);
    LogError("[TScheduleManager]" + text);
    return -1;
}

IPtr<IARU_ZYKCDJZZCSummaryItems> TScheduleManager::NewSummaryItems() { return New<TDonationSummaries>(); }
IPtr<IARU_ZYKCDJZZCSummaryItem> TScheduleManager::NewSummaryItem() { return New<TDonationSummary>(); }
IPtr<IARU_ZYKCDJZZCItem> TScheduleManager::NewDonation() { return New<TDonation>(); }

int TScheduleManager::LoadSchedule(IPtr<IARU_ZYKCDJZZCSummaryItems>& summaries, IPtr<IInterface>& extra, int,
                                   const std::string& sdyf, int returnKind, int) {
    std::lock_guard<std::mutex> g(mu_);
    try {
        error_->Clear();
        extra = nullptr;
        IPtr<TDonationSummaries> list = New<TDonationSummaries>();
        const int32_t agent = CurrentAgent();
        const json store = ReadStore(StoreFile());
        IPtr<ITaxNsrManager> staff;
        for (const json& e : store["schedules"]) {
            if (e.at("kjywrid").get<int32_t>() != agent || KindOf(e) != returnKind ||
                e.at("ssq").get<std::string>() != sdyf)
                continue;
            if (!staff) staff = GetTaxNsrManager();
            const std::string nsrid = e.at("nsrid").get<std::string>();
            IPtr<INsrItem> person = staff->GetNsrItemByNsrid(nsrid);
            if (!person) return Fail(Format("捐赠附表中的纳税人ID【%s】无对应的人员信息。", {nsrid}));
            IPtr<TDonationSummary> summary = New<TDonationSummary>();
            summary->SetNsrItem(person.get());
            summary->SetSSQ(sdyf);
            for (const json& d : e.at("donations")) summary->GetItems()->Add(DonationFrom(d).get());
            list->Add(static_cast<IARU_ZYKCDJZZCSummaryItem*>(summary.get()));
        }
        summaries = list;
        return 0;
    } catch (const std::exception& e) {
        return Fail(std::string("读取捐赠附表失败：") + e.what());
    }
}

int TScheduleManager::SaveReturnSchedule(IARU_ZYKCDJZZCSummaryItems* summaries, int returnKind) {
    std::lock_guard<std::mutex> g(mu_);
    try {
        error_->Clear();
        if (!summaries) return Fail("参数异常：捐赠附表为空。");
        const int32_t agent = CurrentAgent();
        const fs::path file = StoreFile();
        json store = ReadStore(file);
        json& entries = store["schedules"];
        for (int i = 0; i < summaries->GetCount(); ++i) {
            IPtr<IARU_ZYKCDJZZCSummaryItem> s = summaries->GetSummary(i);
            IPtr<INsrItem> person = s ? s->GetNsrItem() : nullptr;
            if (!person || person->GetNSRID().empty()) return Fail("捐赠附表中有未指定人员的记录。");
            if (!IsPeriod(s->GetSSQ())) return Fail(Format("捐赠附表的所属期【%s】不是有效的月份。", {s->GetSSQ()}));
            const std::string nsrid = person->GetNSRID();
            for (size_t k = entries.size(); k-- > 0;)
                if (SameEntry(entries[k], agent, returnKind, nsrid, s->GetSSQ())) entries.erase(k);
            IPtr<IARU_ZYKCDJZZCItems> items = s->GetItems();
            if (!items || items->GetCount() == 0) continue;
            json donations = json::array();
            for (int d = 0; d < items->GetCount(); ++d)
                if (IPtr<IARU_ZYKCDJZZCItem> item = items->GetDonation(d)) donations.push_back(DonationJson(item.get()));
            json entry{{"kjywrid", agent}, {"nsrid", nsrid}, {"ssq", s->GetSSQ()}, {"donations", donations}};
            if (returnKind != 1) entry["kind"] = returnKind;
            entries.push_back(entry);
        }
        WriteStore(file, store);
        return 0;
    } catch (const std::exception& e) {
        return Fail(std::string("保存捐赠附表失败：") + e.what());
    }
}

// ---- the month's summary and its clean-up -----------------------------------------------

namespace {

bool SameMonth(const json& e, int32_t agent, int kind, const std::string& sdyf) {
    return e.at("kjywrid").get<int32_t>() == agent && KindOf(e) == kind && e.at("ssq").get<std::string>() == sdyf;
}

// A donation the user has not finished: no voucher, recipient or amounts.
bool Unfinished(const json& d) {
    return d.at("jzpzh").get<std::string>().empty() || d.at("szdwmc").get<std::string>().empty() ||
           MoneyFrom(d.at("jzje")) <= Currency() || MoneyFrom(d.at("kcje")) <= Currency();
}

// Labour remuneration (04xx), author's remuneration (0500) and royalties
// (0600) take no donation in the comprehensive income's prepayment.
bool TakesNoDonation(int kind, const std::string& sdxm) {
    return kind == 1 && (sdxm.rfind("04", 0) == 0 || sdxm == "0500" || sdxm == "0600");
}

}  // namespace

int TScheduleManager::GetDonationSummary(const std::string& sdyf, int returnKind, TDonationScheduleSummary& summary) {
    std::lock_guard<std::mutex> g(mu_);
    try {
        error_->Clear();
        summary = {};
        const int32_t agent = CurrentAgent();
        bool unfinished = false;
        const json store = ReadStore(StoreFile());
        for (const json& e : store["schedules"]) {
            if (!SameMonth(e, agent, returnKind, sdyf) || e.at("donations").empty()) continue;
            ++summary.Persons;
            for (const json& d : e.at("donations")) {
                ++summary.Count;
                summary.Amount += MoneyFrom(d.at("kcje"));
                unfinished = unfinished || Unfinished(d);
            }
        }
        summary.State = summary.Count == 0 ? 4 : unfinished ? 3 : 2;
        return 0;
    } catch (const std::exception& e) {
        return Fail(std::string("读取捐赠附表失败：") + e.what());
    }
}

bool TScheduleManager::CanDeclareSchedule(const std::string& sdyf, int returnKind) {
    TDonationScheduleSummary summary;
    if (GetDonationSummary(sdyf, returnKind, summary) != 0) return false;
    if (summary.State == 2 || summary.State == 4) return true;
    Fail("捐赠扣除附表未填写完整，请补充完整后再进行申报。");
    return false;
}

bool TScheduleManager::CheckAndCleanSchedule(const std::string& sdyf, int returnKind) {
    std::lock_guard<std::mutex> g(mu_);
    try {
        error_->Clear();
        const int32_t agent = CurrentAgent();
        const fs::path file = StoreFile();
        json store = ReadStore(file);
        IPtr<ITaxNsrManager> staff;
        bool removed = false;
        json& entries = store["schedules"];
        for (size_t k = entries.size(); k-- > 0;) {
            json& e = entries[k];
            if (!SameMonth(e, agent, returnKind, sdyf)) continue;
            if (!staff) staff = GetTaxNsrManager();
            json& donations = e.at("donations");
            const size_t before = donations.size();
            if (!staff->GetNsrItemByNsrid(e.at("nsrid").get<std::string>())) donations = json::array();
            for (size_t d = donations.size(); d-- > 0;)
                if (TakesNoDonation(returnKind, donations[d].at("sdxm").get<std::string>())) donations.erase(d);
            if (donations.size() == before) continue;
            removed = true;
            if (donations.empty()) entries.erase(k);
        }
        if (removed) WriteStore(file, store);
        return !removed;
    } catch (const std::exception& e) {
        Fail(std::string("检查捐赠附表失败：") + e.what());
        return false;
    }
}

// ---- business-operation returns -------------------------------------------------------------

namespace {

bool IsScjyKind(int kind) { return kind == 4 || kind == 6; }

std::string SummaryFilter(int32_t agent, int kind, const std::string& nsrid, const std::string& skssqq,
                          const std::string& skssqz) {
    return FormatSQL("KJYWRID=%d AND ZBLX=%d AND NSRID=%q AND SKSSQQ=%q AND SKSSQZ=%q",
                     {agent, kind, nsrid, skssqq, skssqz});
}

}  // namespace

IPtr<IARU_ZYKCDJZZCSummaryItem> TScheduleManager::NewZYKCDJZZCSummaryItem() { return New<TDonationSummary>(); }

int TScheduleManager::LoadZYKCDJZZCSummaryItem(IPtr<IARU_ZYKCDJZZCSummaryItem>& summary, int kind,
                                               const std::string& nsrid, const std::string& skssqq,
                                               const std::string& skssqz, int) {
    try {
        error_->Clear();
        if (!IsScjyKind(kind)) return Fail(Format("附表类型【%d】不是生产经营的捐赠附表。", {kind}));
        IPtr<INsrItem> person = GetTaxNsrManager()->GetNsrItemByNsrid(nsrid);
        if (!person) return Fail(Format("捐赠附表中的纳税人ID【%s】无对应的人员信息。", {nsrid}));
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        const std::string sql = "SELECT * FROM ARU_SCJY_JZKCMXB WHERE " +
                                SummaryFilter(CurrentAgent(), kind, nsrid, skssqq, skssqz) + " ORDER BY XH";
        if (!query->OpenSQL(sql)) {
            LogSQLError(sql, query->GetLastError());
            return Fail("查询捐赠附表失败。");
        }
        IPtr<TDonationSummary> loaded = New<TDonationSummary>();
        loaded->SetNsrItem(person.get());
        loaded->SetSKSSQQ(skssqq);
        loaded->SetSKSSQZ(skssqz);
        IPtr<IDBFields> f = query->GetFields();
        auto text = [&](const char* name) { return f->FieldByName(name)->GetAsString(); };
        for (; !query->Eof(); query->Next()) {
            IPtr<TDonation> d = New<TDonation>();
            d->SetSDXM(text("SDXM"));
            d->SetJZPZH(text("JZPZH"));
            d->SetSZDWMC(text("SZDWMC"));
            d->SetSZDWNSRSBH(text("SZDWNSRSBH"));
            d->SetJZRQ(text("JZRQ"));
            d->SetJZJE(f->FieldByName("JZJE")->AsCurrency());
            d->SetKCBL(f->FieldByName("KCBL")->AsInteger());
            d->SetKCJE(f->FieldByName("KCJE")->AsCurrency());
            d->SetBZ(text("BZ"));
            d->SetSKSSQQ(text("MX_SKSSQQ"));
            d->SetSKSSQZ(text("MX_SKSSQZ"));
            loaded->GetItems()->Add(static_cast<IARU_ZYKCDJZZCItem*>(d.get()));
        }
        summary = loaded;
        return 0;
    } catch (const std::exception& e) {
        return Fail(std::string("读取捐赠附表失败：") + e.what());
    }
}

int TScheduleManager::SaveZYKCDJZZCSummaryItem(IARU_ZYKCDJZZCSummaryItem* summary, int kind, int) {
    try {
        error_->Clear();
        if (!IsScjyKind(kind)) return Fail(Format("附表类型【%d】不是生产经营的捐赠附表。", {kind}));
        IPtr<INsrItem> person = summary ? summary->GetNsrItem() : nullptr;
        if (!person || person->GetNSRID().empty()) return Fail("捐赠附表中有未指定人员的记录。");
        const int32_t agent = CurrentAgent();
        std::vector<std::string> sql = {"DELETE FROM ARU_SCJY_JZKCMXB WHERE " +
                                        SummaryFilter(agent, kind, person->GetNSRID(), summary->GetSKSSQQ(),
                                                      summary->GetSKSSQZ())};
        IPtr<IARU_ZYKCDJZZCItems> items = summary->GetItems();
        for (int i = 0; items && i < items->GetCount(); ++i) {
            IPtr<IARU_ZYKCDJZZCItem> d = items->GetDonation(i);
            if (!d) continue;
            sql.push_back(FormatSQL(
                "INSERT INTO ARU_SCJY_JZKCMXB (KJYWRID, ZBLX, NSRID, SKSSQQ, SKSSQZ, XH, SDXM, JZPZH, SZDWMC, "
                "SZDWNSRSBH, JZRQ, JZJE, KCBL, KCJE, BZ, MX_SKSSQQ, MX_SKSSQZ) VALUES (%d, %d, %q, %q, %q, %d, %q, "
                "%q, %q, %q, %q, %16.2f, %d, %16.2f, %q, %q, %q)",
                {agent, kind, person->GetNSRID(), summary->GetSKSSQQ(), summary->GetSKSSQZ(), i + 1, d->GetSDXM(),
                 d->GetJZPZH(), d->GetSZDWMC(), d->GetSZDWNSRSBH(), d->GetJZRQ(), d->GetJZJE(), d->GetKCBL(),
                 d->GetKCJE(), d->GetBZ(), d->GetSKSSQQ(), d->GetSKSSQZ()}));
        }
        // One bracket of the main connection: inside the return's save it
        // is a savepoint, undone with it.
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        if (!db->BeginTrans()) return Fail("保存捐赠附表失败。");
        IPtr<IDBCommand> command = db->NewCommand();
        for (const std::string& statement : sql)
            if (!command->ExecuteSQL(statement)) {
                LogSQLError(statement, command->GetLastError());
                db->RollbackTrans();
                return Fail("保存捐赠附表失败。");
            }
        if (!db->CommitTrans()) {
            db->RollbackTrans();
            return Fail("保存捐赠附表失败。");
        }
        return 0;
    } catch (const std::exception& e) {
        return Fail(std::string("保存捐赠附表失败：") + e.what());
    }
}

}  // namespace kvhost
