// Installations wherever the file system allows them: folders whose names
// hold the characters of connection texts and XML, a copy beside the
// original, the original moved. Each opens its own database.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "TestInstallation.h"
#include "f_BusinessIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

class InstallationPath : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kvpath-XXXXXX").string();
        base_ = mkdtemp(pattern.data());
    }
    void TearDown() override {
        install_.reset();
        std::error_code ec;
        fs::remove_all(base_, ec);
    }

    void Open(const fs::path& folder) {
        install_.reset();
        install_ = std::make_unique<TTestInstallation>(std::initializer_list<std::pair<std::string, std::string>>{},
                                                       "STARTTYPE=1", folder);
        install_->InitHub();
    }
    void Mark(const std::string& value) {
        install_->Exec("CREATE TABLE IF NOT EXISTS PATHMARK (V TEXT)");
        install_->Exec(FormatSQL("INSERT INTO PATHMARK VALUES (%q)", {value}));
    }
    std::string Marks() { return install_->Value("SELECT group_concat(V) FROM (SELECT V FROM PATHMARK ORDER BY V)"); }
    static fs::path DBFile(const fs::path& root) { return root / "UserData/ARUKHD/Data/ARUKHDData.db"; }
    // Every file below the base folder, outside the installations too.
    std::vector<std::string> FilesOutside(const fs::path& root) const {
        std::vector<std::string> found;
        for (const auto& e : fs::recursive_directory_iterator(base_)) {
            const std::string p = e.path().string();
            if (e.is_regular_file() && p.compare(0, root.string().size(), root.string()) != 0) found.push_back(p);
        }
        return found;
    }

    fs::path base_;
    std::unique_ptr<TTestInstallation> install_;
};

TEST_F(InstallationPath, AnyFolderNameKeepsTheDatabaseInside) {
    for (const char* name : {"semi;colon", "a<b>&c", "q\"uo'te", "Data Source=x;Password=y", " blank "}) {
        const fs::path root = base_ / name;
        Open(root);
        Mark(name);
        EXPECT_TRUE(fs::is_regular_file(DBFile(root))) << name;
        EXPECT_EQ(FilesOutside(root), std::vector<std::string>{}) << name;
        install_->Restart();
        install_->InitHub();
        EXPECT_EQ(Marks(), name);
        install_.reset();
        fs::remove_all(root);
    }
}

TEST_F(InstallationPath, ACopyUsesItsOwnDatabaseAndAMovedOneStillOpens) {
    const fs::path original = base_ / "original", copy = base_ / "copy", moved = base_ / "moved";
    Open(original);
    Mark("original");
    install_.reset();

    fs::copy(original, copy, fs::copy_options::recursive);
    Open(copy);
    EXPECT_EQ(Marks(), "original");
    Mark("copy");
    EXPECT_EQ(Marks(), "copy,original");

    Open(original);
    EXPECT_EQ(Marks(), "original") << "the copy wrote into the original's database";

    install_->MoveTo(moved);
    install_->InitHub();
    EXPECT_EQ(Marks(), "original");
    Mark("moved");
    EXPECT_FALSE(fs::exists(original));
    EXPECT_TRUE(fs::is_regular_file(DBFile(moved)));
}

}  // namespace
}  // namespace kv::test
