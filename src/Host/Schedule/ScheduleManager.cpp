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

private:
    std::string sdxm_, jzpzh_, szdwmc_, szdwnsrsbh_, jzrq_, bz_;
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

private:
    IPtr<INsrItem> person_;
    std::string ssq_;
    IPtr<IARU_ZYKCDJZZCItems> items_ = New<TDonations>();
};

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
            {"kcbl", d->GetKCBL()},   {"kcje", MoneyOf(d->GetKCJE())}, {"bz", d->GetBZ()}};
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

bool SameEntry(const json& e, int32_t agent, const std::string& nsrid, const std::string& ssq) {
    return e.at("kjywrid").get<int32_t>() == agent && e.at("nsrid").get<std::string>() == nsrid &&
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
                                   const std::string& sdyf, int, int) {
    std::lock_guard<std::mutex> g(mu_);
    try {
        error_->Clear();
        extra = nullptr;
        IPtr<TDonationSummaries> list = New<TDonationSummaries>();
        const int32_t agent = CurrentAgent();
        const json store = ReadStore(StoreFile());
        IPtr<ITaxNsrManager> staff;
        for (const json& e : store["schedules"]) {
            if (e.at("kjywrid").get<int32_t>() != agent || e.at("ssq").get<std::string>() != sdyf) continue;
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

int TScheduleManager::SaveSchedule(IARU_ZYKCDJZZCSummaryItems* summaries) {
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
                if (SameEntry(entries[k], agent, nsrid, s->GetSSQ())) entries.erase(k);
            IPtr<IARU_ZYKCDJZZCItems> items = s->GetItems();
            if (!items || items->GetCount() == 0) continue;
            json donations = json::array();
            for (int d = 0; d < items->GetCount(); ++d)
                if (IPtr<IARU_ZYKCDJZZCItem> item = items->GetDonation(d)) donations.push_back(DonationJson(item.get()));
            entries.push_back({{"kjywrid", agent}, {"nsrid", nsrid}, {"ssq", s->GetSSQ()}, {"donations", donations}});
        }
        WriteStore(file, store);
        return 0;
    } catch (const std::exception& e) {
        return Fail(std::string("保存捐赠附表失败：") + e.what());
    }
}

}  // namespace kvhost
