// Readers of the residence-address tree while it reloads on its worker: each
// sees either the old tree or the new one, never one being built or freed.
// Also built with ThreadSanitizer.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "HostApi.h"
#include "f_CodeDictContext.h"
#include "f_CodeDictServiceImpl.h"
#include "f_JZDZCodeDictImpl.h"

namespace kv::test {
namespace {

// Reads the tables from its configuration folder only.
class TFolderContext : public ICodeDictContext {
public:
    std::string ConfigsPath;
    IPtr<IDBMechanism> GetDBMechanism() override { return nullptr; }
    int GetKJYWRID() override { return 1; }
    std::string GetKJYWRBM() override { return {}; }
    std::string GetAgentRegionCode() override { return {}; }
    std::string GetRegionCode(const std::string&) override { return {}; }
    std::string GetSDYF() override { return "202006"; }
    std::string GetConfigsPath() override { return ConfigsPath; }
    std::string GetDataFileKey() override { return {}; }
    IPtr<IBaseFuncs> GetBaseFuncs() override { return nullptr; }
};

// A tree of n provinces with one city and one county each; the county's
// name tells which edition it belongs to.
void WriteTables(const std::string& folder, int n, const std::string& edition) {
    std::string main = R"({"gzLb":[)", streets = R"({"gzLb":[)";
    for (int i = 0; i < n; ++i) {
        const std::string p = std::to_string(11 + i) + "0000", c = std::to_string(11 + i) + "0100",
                          k = std::to_string(11 + i) + "0101";
        if (i) main += ",", streets += ",";
        main += R"({"jc":"1","dm":")" + p + R"(","mc":"省)" + p + R"("},)";
        main += R"({"jc":"2","sjdm":")" + p + R"(","dm":")" + c + R"(","mc":"市)" + c + R"("},)";
        main += R"({"jc":"3","sjdm":")" + c + R"(","dm":")" + k + R"(","mc":")" + edition + R"("})";
        streets += R"({"xzqhszdm":")" + k + R"(","dm":")" + k + R"(001","mc":")" + edition + R"("})";
    }
    std::ofstream(folder + "jzdzGz.dat") << main << "]}";
    std::ofstream(folder + "jdxzGz.dat") << streets << "]}";
}

class JZDZReload : public ::testing::Test {
protected:
    void SetUp() override {
        kvhost::ServiceFactory();
        LogError("JZDZReload");  // finds the host before any worker runs
        std::string pattern = (std::filesystem::temp_directory_path() / "kvjzdz-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        ctx_->ConfigsPath = root_.string() + "/";
        SetCodeDictContext(ctx_);
    }
    void TearDown() override {
        SetCodeDictContext(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    std::shared_ptr<TFolderContext> ctx_ = std::make_shared<TFolderContext>();
    std::filesystem::path root_;
};

TEST_F(JZDZReload, ReadersSeeTheOldTreeOrTheNewOneNeverAPartialOne) {
    constexpr int kProvinces = 60;
    WriteTables(ctx_->ConfigsPath, kProvinces, "旧");
    auto dict = New<TJZDZCodeDict>();
    ASSERT_EQ(dict->UpdateDict(0), 0);
    dict->WaitForReload();
    WriteTables(ctx_->ConfigsPath, kProvinces, "新");

    std::atomic<bool> stop{false};
    std::atomic<int> partial{0}, reads{0}, sawNew{0};
    const std::string lastProvince = std::to_string(10 + kProvinces) + "0000";
    const std::string lastCity = std::to_string(10 + kProvinces) + "0100";
    const std::string lastCounty = std::to_string(10 + kProvinces) + "0101";
    const auto edition = [](const std::string& name) { return name == "旧" || name == "新"; };
    const auto reader = [&] {
        while (!stop) {
            // Each lookup walks one whole tree: the last county, built last,
            // is there, and every list is complete.
            const std::string codes = dict->GetProvincesCodeList();
            const std::string last = dict->GetCountyName(lastProvince, lastCity, lastCounty);
            const std::string street = dict->GetStreetName(lastProvince, lastCity, lastCounty, lastCounty + "001");
            bool whole = codes.size() == size_t(kProvinces) * 8 && edition(last) && edition(street);
            // Within one tree every county and street carries one edition.
            std::shared_ptr<const TJZDZTree> tree = dict->Tree();
            const TJZDZRecord* first = tree->ProvinceByCode("110000");
            const TJZDZRecord* end = tree->ProvinceByCode(lastProvince);
            whole = whole && first && end &&
                    first->Children[0]->Children[0]->Name == end->Children[0]->Children[0]->Name &&
                    end->Children[0]->Children[0]->Children.size() == 1;
            if (!whole) ++partial;
            if (last == "新") ++sawNew;
            ++reads;
        }
    };
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) readers.emplace_back(reader);
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(dict->UpdateDict(0), 0);
        if (i % 5 == 4) dict->WaitForReload();
    }
    dict->WaitForReload();
    stop = true;
    for (std::thread& t : readers) t.join();
    EXPECT_EQ(partial.load(), 0);
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(dict->GetCountyName("110000", "110100", "110101"), "新");
}

TEST_F(JZDZReload, ReleasingTheDictionaryWaitsForItsWorker) {
    WriteTables(ctx_->ConfigsPath, 200, "旧");
    for (int i = 0; i < 5; ++i) {
        auto dict = New<TJZDZCodeDict>();
        ASSERT_EQ(dict->UpdateDict(0), 0);
        ASSERT_EQ(dict->UpdateDict(0), 0);
        // The last reference goes while the worker may still be building.
    }
    SUCCEED();
}

// The configuration folder as a registered service tells it, through a cache
// variable as a module's accessor keeps one: the factory empties it when it
// drops its services.
struct IConfigFolder : virtual IInterface {
    KV_DECLARE_IID("{6C1D2E4F-3B5A-4E7C-9D8F-1A2B3C4D5E6F}");
    virtual std::string Path() = 0;
};
class TConfigFolder : public TInterfacedObject, public virtual IConfigFolder {
public:
    explicit TConfigFolder(std::string path) : path_(std::move(path)) {}
    KV_INTERFACES(TInterfacedObject, IConfigFolder)
    std::string Path() override { return path_; }

private:
    std::string path_;
};
IConfigFolder* g_folderCache = nullptr;

class TServiceFolderContext : public TFolderContext {
public:
    std::string GetConfigsPath() override {
        try {
            IPtr<IConfigFolder> folder = SingletonService(g_folderCache, "配置目录服务不存在！");
            ++reads;
            return folder->Path();
        } catch (const std::exception&) {
            ++missing;
            throw;
        }
    }
    std::atomic<int> reads{0}, missing{0};
};

TEST_F(JZDZReload, DroppingTheServicesFinishesAReloadBeforeTheirCachesAreEmptied) {
    WriteTables(ctx_->ConfigsPath, 200, "旧");
    auto context = std::make_shared<TServiceFolderContext>();
    SetCodeDictContext(context);
    IServiceFactory* factory = kvhost::ServiceFactory();
    for (int i = 0; i < 5; ++i) {
        factory->RegisterService(IConfigFolder::IID, New<TConfigFolder>(ctx_->ConfigsPath).get());
        {
            auto service = New<TCodeDictService>();
            factory->RegisterService(ICodeDictService::IID, service.get());
            IPtr<IJZDZCodeDict> dict = service->GetJZDZCodeDict();  // starts the first reload
            ASSERT_EQ(dict->UpdateDict(0), 0);                        // and asks for another
        }
        // The reload's worker may still be reading the folder's service.
        kvhost::DropServices();
        EXPECT_EQ(g_folderCache, nullptr);
    }
    EXPECT_GT(context->reads.load(), 0);
    EXPECT_EQ(context->missing.load(), 0) << "a reload outlived the services it reads";
}

}  // namespace
}  // namespace kv::test
