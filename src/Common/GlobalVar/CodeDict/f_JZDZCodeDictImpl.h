// The residence addresses: provinces, cities, counties and streets as a tree
// with code and name lookups at every level, the province and region lists,
// and whether an address code exists. The tree loads on a worker thread.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "f_BaseCodeDictImpl.h"

namespace kv {

// One division; owns the divisions under it.
struct TJZDZRecord {
    std::string InUse, ParentCode, Code, Name, Level;
    THashedStringList ChildCodes, ChildNames;
    std::vector<std::unique_ptr<TJZDZRecord>> Children;

    // A node that repeats this one's texts, without children.
    std::unique_ptr<TJZDZRecord> SelfCopy() const;
    TJZDZRecord& AddChild(std::unique_ptr<TJZDZRecord> child);
    // nullptr when absent.
    TJZDZRecord* ChildByCode(const std::string& code) const;
    TJZDZRecord* ChildByName(const std::string& name) const;
};

// A whole tree with its lists; never changed once it is handed to readers.
struct TJZDZTree {
    std::vector<std::unique_ptr<TJZDZRecord>> Provinces;
    THashedStringList ProvinceCodes, ProvinceNames, ProvinceCodesWithoutGAT, ProvinceNamesWithoutGAT;
    THashedStringList RegionCodes, RegionNames, AllRegionCodes, StreetCodes;

    TJZDZRecord* ProvinceByCode(const std::string& code) const;
    TJZDZRecord* ProvinceByName(const std::string& name) const;
};

class TJZDZCodeDict : public TBaseCodeDictEx, public virtual IJZDZCodeDict, public virtual IBackgroundWork {
public:
    TJZDZCodeDict();
    // Waits for a reload still under way: the worker never outlives the
    // dictionary.
    ~TJZDZCodeDict() override;
    KV_INTERFACES(TBaseCodeDictEx, IJZDZCodeDict, IBackgroundWork)

    // Waits for a reload under way; later reloads are refused.
    void FinishBackgroundWork() override;

    void Clear() override;
    std::string GetProvincesCodeList() override { return Tree()->ProvinceCodes.Text(); }
    std::string GetProvincesNameList() override { return Tree()->ProvinceNames.Text(); }
    std::string GetProvinceName(const std::string& provinceCode) override;
    std::string GetProvinceCode(const std::string& provinceName) override;
    std::string GetCityCode(const std::string& provinceName, const std::string& cityName) override;
    std::string GetCitiesCodeList(const std::string& provinceName) override;
    std::string GetCityName(const std::string& provinceCode, const std::string& cityCode) override;
    std::string GetCitiesNameList(const std::string& provinceName) override;
    std::string GetCountyCode(const std::string& provinceName, const std::string& cityName,
                              const std::string& countyName) override;
    std::string GetCountiesCodeList(const std::string& provinceName, const std::string& cityName) override;
    std::string GetCountyName(const std::string& provinceCode, const std::string& cityCode,
                              const std::string& countyCode) override;
    std::string GetCountiesNameList(const std::string& provinceName, const std::string& cityName) override;
    std::string GetStreetCode(const std::string& provinceName, const std::string& cityName,
                              const std::string& countyName, const std::string& streetName) override;
    std::string GetStreetsCodeList(const std::string& provinceName, const std::string& cityName,
                                   const std::string& countyName) override;
    std::string GetStreetName(const std::string& provinceCode, const std::string& cityCode,
                              const std::string& countyCode, const std::string& streetCode) override;
    std::string GetStreetsNameList(const std::string& provinceName, const std::string& cityName,
                                   const std::string& countyName) override;
    std::string GetProvincesCodeListWithoutGAT() override;
    std::string GetProvincesNameListWithoutGAT() override;
    std::string GetRegionsCodeList() override { return Tree()->RegionCodes.Text(); }
    std::string GetRegionsNameList() override { return Tree()->RegionNames.Text(); }
    std::string GetRegionName(const std::string& code) override;
    std::string GetRegionCode(const std::string& name) override;
    bool AddressCodeExist(const std::string& code) override;

    // Until no reload is under way, for callers that need the loaded tree.
    void WaitForReload();
    // The tree readers see now.
    std::shared_ptr<const TJZDZTree> Tree() const;

protected:
    // Starts a reload on the worker and returns at once.
    int DoUpdateDict(int mode) override;

private:
    // The worker: builds trees aside and swaps each in until no reload is
    // asked for any more.
    void Run();
    int DoUpdateJZDZ();
    int DoUpdateMainDict(TJZDZTree& tree);
    int DoUpdateStreetsDict(TJZDZTree& tree);

    const std::string StreetDictType = "jdxzGz";

    // Guards the current tree; readers hold it only to take a reference.
    mutable std::mutex treeLock_;
    std::shared_ptr<const TJZDZTree> tree_;

    // Guards the worker's state.
    std::mutex workerLock_;
    std::condition_variable idle_;
    std::thread worker_;
    bool running_ = false;
    bool reloadAsked_ = false;
    bool stopping_ = false;
};

}  // namespace kv
