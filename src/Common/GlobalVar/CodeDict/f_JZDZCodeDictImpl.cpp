#include "f_JZDZCodeDictImpl.h"

namespace kv {
namespace {

// Hong Kong, Macao, Taiwan.
constexpr const char* kGATProvinceCodes[] = {"810000", "820000", "710000"};
// The cities with provincial-level planning.
constexpr const char* kPlannedCityCodes[] = {"440300", "210200", "370200", "330200", "350200"};
constexpr const char* kPlannedCityNames[] = {"深圳市", "大连市", "青岛市", "宁波市", "厦门市"};

bool IsGAT(const std::string& code) {
    for (const char* c : kGATProvinceCodes)
        if (code == c) return true;
    return false;
}

std::unique_ptr<TJZDZRecord> NewRecord(const nlohmann::json& row, const char* parentKey) {
    auto r = std::make_unique<TJZDZRecord>();
    r->InUse = Trim(JsonMemberText(row, "xybz"));
    r->ParentCode = Trim(JsonMemberText(row, parentKey));
    r->Code = Trim(JsonMemberText(row, "dm"));
    r->Name = Trim(JsonMemberText(row, "mc"));
    r->Level = Trim(JsonMemberText(row, "jc"));
    return r;
}

std::string NameOf(const TJZDZRecord* r) { return r ? r->Name : std::string(); }
std::string CodeOf(const TJZDZRecord* r) { return r ? r->Code : std::string(); }
std::string ChildCodesOf(const TJZDZRecord* r) { return r ? r->ChildCodes.Text() : std::string(); }
std::string ChildNamesOf(const TJZDZRecord* r) { return r ? r->ChildNames.Text() : std::string(); }
const TJZDZRecord* ByCode(const TJZDZRecord* parent, const std::string& code) {
    return parent ? parent->ChildByCode(code) : nullptr;
}
const TJZDZRecord* ByName(const TJZDZRecord* parent, const std::string& name) {
    return parent ? parent->ChildByName(name) : nullptr;
}

}  // namespace

// ---- Nodes ----------------------------------------------------------------------------------

std::unique_ptr<TJZDZRecord> TJZDZRecord::SelfCopy() const {
    auto r = std::make_unique<TJZDZRecord>();
    r->InUse = InUse;
    r->ParentCode = ParentCode;
    r->Code = Code;
    r->Name = Name;
    r->Level = Level;
    return r;
}

TJZDZRecord& TJZDZRecord::AddChild(std::unique_ptr<TJZDZRecord> child) {
    ChildCodes.Add(child->Code);
    ChildNames.Add(child->Name);
    Children.push_back(std::move(child));
    return *Children.back();
}

TJZDZRecord* TJZDZRecord::ChildByCode(const std::string& code) const {
    const int i = ChildCodes.IndexOf(code);
    return i < 0 ? nullptr : Children[size_t(i)].get();
}

TJZDZRecord* TJZDZRecord::ChildByName(const std::string& name) const {
    const int i = ChildNames.IndexOf(name);
    return i < 0 ? nullptr : Children[size_t(i)].get();
}

TJZDZRecord* TJZDZTree::ProvinceByCode(const std::string& code) const {
    const int i = ProvinceCodes.IndexOf(code);
    return i < 0 ? nullptr : Provinces[size_t(i)].get();
}

TJZDZRecord* TJZDZTree::ProvinceByName(const std::string& name) const {
    const int i = ProvinceNames.IndexOf(name);
    return i < 0 ? nullptr : Provinces[size_t(i)].get();
}

// ---- Life and reloads ----------------------------------------------------------------------------

TJZDZCodeDict::TJZDZCodeDict() : TBaseCodeDictEx("居住地址", "jzdzGz"), tree_(std::make_shared<TJZDZTree>()) {}

TJZDZCodeDict::~TJZDZCodeDict() { FinishBackgroundWork(); }

void TJZDZCodeDict::FinishBackgroundWork() {
    std::thread worker;
    {
        std::lock_guard<std::mutex> g(workerLock_);
        stopping_ = true;
        reloadAsked_ = false;
        worker.swap(worker_);
    }
    if (worker.joinable()) worker.join();
    // A second caller finds the thread taken by the first: it waits for the end.
    WaitForReload();
}

std::shared_ptr<const TJZDZTree> TJZDZCodeDict::Tree() const {
    std::lock_guard<std::mutex> g(treeLock_);
    return tree_;
}

void TJZDZCodeDict::Clear() {
    KV_TRACE("TJZDZCodeDict.Clear");
    try {
        TBaseCodeDictEx::Clear();
        auto empty = std::make_shared<const TJZDZTree>();
        std::lock_guard<std::mutex> g(treeLock_);
        tree_.swap(empty);
        // The old tree is freed when its last reader lets go of it.
    } catch (const std::exception& e) {
        LogMethodError("TJZDZCodeDict.Clear", e);
    }
}

int TJZDZCodeDict::DoUpdateDict(int) {
    KV_TRACE("TJZDZCodeDict.DoUpdateDict");
    try {
        std::lock_guard<std::mutex> g(workerLock_);
        if (stopping_) return -1;
        // A reload under way starts again when it is done.
        if (running_) {
            reloadAsked_ = true;
            return 0;
        }
        if (worker_.joinable()) worker_.join();
        running_ = true;
        reloadAsked_ = false;
        worker_ = std::thread(&TJZDZCodeDict::Run, this);
        return 0;
    } catch (const std::exception& e) {
        running_ = false;
        return Failed("TJZDZCodeDict.DoUpdateDict", e);
    }
}

void TJZDZCodeDict::WaitForReload() {
    std::unique_lock<std::mutex> g(workerLock_);
    idle_.wait(g, [this] { return !running_; });
}

void TJZDZCodeDict::Run() {
    for (;;) {
        DoUpdateJZDZ();
        std::lock_guard<std::mutex> g(workerLock_);
        if (reloadAsked_ && !stopping_) {
            reloadAsked_ = false;
            continue;
        }
        running_ = false;
        idle_.notify_all();
        return;
    }
}

int TJZDZCodeDict::DoUpdateJZDZ() {
    KV_TRACE("TJZDZCodeDict.DoUpdateJZDZ");
    try {
        // Built aside; readers keep the tree they have until it is swapped.
        auto tree = std::make_shared<TJZDZTree>();
        LogDebugFmt("更新编码字典[%s] 类型ID[%s]", {dictName_, dictType_});
        int result = DoUpdateMainDict(*tree);
        if (result == 0) result = DoUpdateStreetsDict(*tree);
        std::shared_ptr<const TJZDZTree> built = std::move(tree);
        {
            std::lock_guard<std::mutex> g(treeLock_);
            tree_.swap(built);
        }
        MoveCodeDictsRevision();
        return result == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        Failed("TJZDZCodeDict.DoUpdateJZDZ", e);
        return -1;
    }
}

// ---- Building a tree ----------------------------------------------------------------------------

int TJZDZCodeDict::DoUpdateMainDict(TJZDZTree& tree) {
    KV_TRACE("TJZDZCodeDict.DoUpdateMainDict");
    try {
        const nlohmann::json config = GetConfigJSonEx(dictType_, Context().GetKJYWRID());
        if (config.is_null()) {
            LogError("字典未下发！");
            return -1;
        }
        const nlohmann::json* list = JsonArray(config, ArrayName);
        if (!list) return -1;
        std::vector<std::unique_ptr<TJZDZRecord>> pending;
        for (const nlohmann::json& row : *list) {
            std::unique_ptr<TJZDZRecord> r = NewRecord(row, "sjdm");
            if (r->Code.empty() || r->Name.empty()) continue;
            tree.AllRegionCodes.Add(r->Code);
            if (!r->ParentCode.empty()) {
                pending.push_back(std::move(r));
                continue;
            }
            tree.ProvinceCodes.Add(r->Code);
            tree.ProvinceNames.Add(r->Name);
            tree.RegionCodes.Add(r->Code);
            tree.RegionNames.Add(r->Name);
            if (IsGAT(r->Code)) {
                // One city and one county, each the province itself.
                TJZDZRecord& city = r->AddChild(r->SelfCopy());
                city.AddChild(city.SelfCopy());
            } else {
                tree.ProvinceCodesWithoutGAT.Add(r->Code);
                tree.ProvinceNamesWithoutGAT.Add(r->Name);
            }
            tree.Provinces.push_back(std::move(r));
        }
        for (size_t i = 0; i < std::size(kPlannedCityCodes); ++i) {
            tree.RegionCodes.Add(kPlannedCityCodes[i]);
            tree.RegionNames.Add(kPlannedCityNames[i]);
        }

        // Cities; a county directly under a province goes under a city that
        // repeats the province.
        std::vector<std::unique_ptr<TJZDZRecord>> counties;
        for (std::unique_ptr<TJZDZRecord>& r : pending) {
            TJZDZRecord* province = tree.ProvinceByCode(r->ParentCode);
            if (province && r->Level == "2") {
                province->AddChild(std::move(r));
                continue;
            }
            if (province && province->ChildCodes.IndexOf(province->Code) < 0) province->AddChild(province->SelfCopy());
            counties.push_back(std::move(r));
        }
        for (std::unique_ptr<TJZDZRecord>& r : counties) {
            const std::string parent = r->ParentCode;
            TJZDZRecord* province = tree.ProvinceByCode(parent.substr(0, 2) + "0000");
            TJZDZRecord* city = province ? province->ChildByCode(parent.substr(0, 4) + "00") : nullptr;
            if (city) city->AddChild(std::move(r));
        }
        for (std::unique_ptr<TJZDZRecord>& province : tree.Provinces)
            for (std::unique_ptr<TJZDZRecord>& city : province->Children)
                if (city->Children.empty()) city->AddChild(city->SelfCopy());
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TJZDZCodeDict.DoUpdateMainDict", e);
        return -1;
    }
}

int TJZDZCodeDict::DoUpdateStreetsDict(TJZDZTree& tree) {
    KV_TRACE("TJZDZCodeDict.DoUpdateStreetsDict");
    try {
        const nlohmann::json config = GetConfigJSonEx(StreetDictType, Context().GetKJYWRID());
        if (config.is_null()) {
            LogError("字典未下发！");
            return -1;
        }
        const nlohmann::json* list = JsonArray(config, ArrayName);
        if (!list) return -1;
        for (const nlohmann::json& row : *list) {
            std::unique_ptr<TJZDZRecord> street = NewRecord(row, "xzqhszdm");
            street->Level.clear();
            const std::string division = street->ParentCode;
            if (division.empty() || street->Code.empty() || street->Name.empty()) continue;
            tree.StreetCodes.Add(street->Code);
            TJZDZRecord* province = tree.ProvinceByCode(division.substr(0, 2) + "0000");
            if (!province) continue;
            for (std::unique_ptr<TJZDZRecord>& city : province->Children) {
                if (city->Code == division) {
                    // A street of a city without counties.
                    TJZDZRecord* county = city->ChildByCode(division);
                    if (!county) county = &city->AddChild(city->SelfCopy());
                    county->AddChild(std::move(street));
                    break;
                }
                if (TJZDZRecord* county = city->ChildByCode(division)) {
                    county->AddChild(std::move(street));
                    break;
                }
            }
        }
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TJZDZCodeDict.DoUpdateStreetsDict", e);
        return -1;
    }
}

// ---- Lookups ---------------------------------------------------------------------------------------

std::string TJZDZCodeDict::GetProvinceName(const std::string& provinceCode) {
    return NameOf(Tree()->ProvinceByCode(provinceCode));
}

std::string TJZDZCodeDict::GetProvinceCode(const std::string& provinceName) {
    return CodeOf(Tree()->ProvinceByName(provinceName));
}

std::string TJZDZCodeDict::GetCityCode(const std::string& provinceName, const std::string& cityName) {
    const auto t = Tree();
    return CodeOf(ByName(t->ProvinceByName(provinceName), cityName));
}

std::string TJZDZCodeDict::GetCitiesCodeList(const std::string& provinceName) {
    const auto t = Tree();
    return ChildCodesOf(t->ProvinceByName(provinceName));
}

std::string TJZDZCodeDict::GetCityName(const std::string& provinceCode, const std::string& cityCode) {
    const auto t = Tree();
    return NameOf(ByCode(t->ProvinceByCode(provinceCode), cityCode));
}

std::string TJZDZCodeDict::GetCitiesNameList(const std::string& provinceName) {
    const auto t = Tree();
    return ChildNamesOf(t->ProvinceByName(provinceName));
}

std::string TJZDZCodeDict::GetCountyCode(const std::string& provinceName, const std::string& cityName,
                                         const std::string& countyName) {
    const auto t = Tree();
    return CodeOf(ByName(ByName(t->ProvinceByName(provinceName), cityName), countyName));
}

std::string TJZDZCodeDict::GetCountiesCodeList(const std::string& provinceName, const std::string& cityName) {
    const auto t = Tree();
    return ChildCodesOf(ByName(t->ProvinceByName(provinceName), cityName));
}

std::string TJZDZCodeDict::GetCountyName(const std::string& provinceCode, const std::string& cityCode,
                                         const std::string& countyCode) {
    const auto t = Tree();
    return NameOf(ByCode(ByCode(t->ProvinceByCode(provinceCode), cityCode), countyCode));
}

std::string TJZDZCodeDict::GetCountiesNameList(const std::string& provinceName, const std::string& cityName) {
    const auto t = Tree();
    return ChildNamesOf(ByName(t->ProvinceByName(provinceName), cityName));
}

std::string TJZDZCodeDict::GetStreetCode(const std::string& provinceName, const std::string& cityName,
                                         const std::string& countyName, const std::string& streetName) {
    const auto t = Tree();
    return CodeOf(ByName(ByName(ByName(t->ProvinceByName(provinceName), cityName), countyName), streetName));
}

std::string TJZDZCodeDict::GetStreetsCodeList(const std::string& provinceName, const std::string& cityName,
                                              const std::string& countyName) {
    const auto t = Tree();
    return ChildCodesOf(ByName(ByName(t->ProvinceByName(provinceName), cityName), countyName));
}

std::string TJZDZCodeDict::GetStreetName(const std::string& provinceCode, const std::string& cityCode,
                                         const std::string& countyCode, const std::string& streetCode) {
    const auto t = Tree();
    return NameOf(ByCode(ByCode(ByCode(t->ProvinceByCode(provinceCode), cityCode), countyCode), streetCode));
}

std::string TJZDZCodeDict::GetStreetsNameList(const std::string& provinceName, const std::string& cityName,
                                              const std::string& countyName) {
    const auto t = Tree();
    return ChildNamesOf(ByName(ByName(t->ProvinceByName(provinceName), cityName), countyName));
}

std::string TJZDZCodeDict::GetProvincesCodeListWithoutGAT() {
    try {
        return Tree()->ProvinceCodesWithoutGAT.Text();
    } catch (const std::exception& e) {
        LogMethodError("TJZDZCodeDict.GetProvincesCodeListWithoutGAT", e);
        return {};
    }
}

std::string TJZDZCodeDict::GetProvincesNameListWithoutGAT() {
    try {
        return Tree()->ProvinceNamesWithoutGAT.Text();
    } catch (const std::exception& e) {
        LogMethodError("TJZDZCodeDict.GetProvincesNameListWithoutGAT", e);
        return {};
    }
}

std::string TJZDZCodeDict::GetRegionName(const std::string& code) {
    const auto t = Tree();
    const int i = t->RegionCodes.IndexOf(code);
    return t->RegionNames.InRange(i) ? t->RegionNames[i] : std::string();
}

std::string TJZDZCodeDict::GetRegionCode(const std::string& name) {
    const auto t = Tree();
    const int i = t->RegionNames.IndexOf(name);
    return t->RegionCodes.InRange(i) ? t->RegionCodes[i] : std::string();
}

bool TJZDZCodeDict::AddressCodeExist(const std::string& code) {
    KV_TRACE("TJZDZCodeDict.AddressCodeExist");
    try {
        const auto t = Tree();
        if (code.size() == 6) return t->AllRegionCodes.IndexOf(code) >= 0;
        if (code.size() >= 7) return t->StreetCodes.IndexOf(code) >= 0;
        return false;
    } catch (const std::exception& e) {
        LogMethodError("TJZDZCodeDict.AddressCodeExist", e);
        return false;
    }
}

}  // namespace kv
