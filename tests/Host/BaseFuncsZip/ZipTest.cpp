// The host's zip functions of the exchanged files, with archives written by
// other programs (minizip directly), and the bracket of network operations.
#include <gtest/gtest.h>
#include <sys/time.h>
#include <unzip.h>
#include <zip.h>

#include <ctime>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "HostApi.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class HostZip : public ::testing::Test {
protected:
    void SetUp() override {
        kvhost::ServiceFactory();
        funcs_ = kv::GetBaseFuncs();
        dir_ = fs::temp_directory_path() / ("kv_zip_" + kv::TGUID::NewGUID().ToString());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string Write(const std::string& name, const std::string& bytes) {
        fs::create_directories((dir_ / name).parent_path());
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return Path(name);
    }
    // An archive with entries named as another program may name them.
    std::string ForeignZip(std::initializer_list<std::pair<const char*, const char*>> entries) {
        const std::string file = Path("foreign.zip");
        zipFile zf = zipOpen64(file.c_str(), APPEND_STATUS_CREATE);
        for (const auto& [name, text] : entries) {
            zip_fileinfo info{};
            zipOpenNewFileInZip(zf, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION);
            zipWriteInFileInZip(zf, text, unsigned(strlen(text)));
            zipCloseFileInZip(zf);
        }
        zipClose(zf, nullptr);
        return file;
    }

    kv::IPtr<kv::IBaseFuncs> funcs_;
    fs::path dir_;
};

TEST_F(HostZip, FilesGoInUnderTheirNamesAndComeBackWhole) {
    const std::string big(300000, 'x');
    const std::string list = Write("in/a/SB.xml", "<taxML>申报</taxML>") + "\r\n" + Write("in/b/big.bin", big) + "\r\n";
    ASSERT_TRUE(funcs_->ZipFiles(list, Path("out/x.zip")));
    std::string unzipped;
    ASSERT_TRUE(funcs_->UnzipFile(Path("out/x.zip"), Path("unz"), unzipped));
    std::set<std::string> names;
    for (const std::string& p : kv::SplitString(kv::StringReplace(unzipped, "\r\n", "\n"), '\n'))
        if (!p.empty()) names.insert(fs::path(p).filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"SB.xml", "big.bin"}));
    EXPECT_EQ(ReadAll(Path("unz/SB.xml")), "<taxML>申报</taxML>");
    EXPECT_EQ(ReadAll(Path("unz/big.bin")), big);
}

TEST_F(HostZip, EntriesCarryTheFilesModificationTime) {
    const std::string file = Write("SB.xml", "<taxML/>");
    // 2026-03-05 14:07:08 local time.
    std::tm t{};
    t.tm_year = 126, t.tm_mon = 2, t.tm_mday = 5, t.tm_hour = 14, t.tm_min = 7, t.tm_sec = 8, t.tm_isdst = -1;
    const timeval times[2] = {{mktime(&t), 0}, {mktime(&t), 0}};
    ASSERT_EQ(utimes(file.c_str(), times), 0);
    ASSERT_TRUE(funcs_->ZipFiles(file, Path("x.zip")));

    unzFile uf = unzOpen64(Path("x.zip").c_str());
    ASSERT_TRUE(uf);
    ASSERT_EQ(unzGoToFirstFile(uf), UNZ_OK);
    unz_file_info64 info{};
    ASSERT_EQ(unzGetCurrentFileInfo64(uf, &info, nullptr, 0, nullptr, 0, nullptr, 0), UNZ_OK);
    unzClose(uf);
    const tm_unz& d = info.tmu_date;
    EXPECT_EQ(kv::Format("%04d-%02d-%02d %02d:%02d:%02d", {int(d.tm_year), int(d.tm_mon) + 1, int(d.tm_mday),
                                                            int(d.tm_hour), int(d.tm_min), int(d.tm_sec)}),
              "2026-03-05 14:07:08");
}

TEST_F(HostZip, ANameBeyondAsciiIsMarkedAsUtf8) {
    const std::string list = Write("限售股申报_202612.xlsx", "x") + "\r\n" + Write("SB.xml", "<taxML/>") + "\r\n";
    ASSERT_TRUE(funcs_->ZipFiles(list, Path("x.zip")));
    unzFile uf = unzOpen64(Path("x.zip").c_str());
    ASSERT_TRUE(uf);
    std::map<std::string, bool> utf8;
    for (int r = unzGoToFirstFile(uf); r == UNZ_OK; r = unzGoToNextFile(uf)) {
        unz_file_info64 info{};
        char name[256] = {};
        ASSERT_EQ(unzGetCurrentFileInfo64(uf, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0), UNZ_OK);
        utf8[name] = (info.flag & (1 << 11)) != 0;
    }
    unzClose(uf);
    EXPECT_EQ(utf8, (std::map<std::string, bool>{{"限售股申报_202612.xlsx", true}, {"SB.xml", false}}));
}

TEST_F(HostZip, AMissingFileOrAnEmptyListMakesNoArchive) {
    EXPECT_FALSE(funcs_->ZipFiles("", Path("x.zip")));
    EXPECT_FALSE(funcs_->ZipFiles(Path("absent.xml"), Path("x.zip")));
    EXPECT_FALSE(fs::exists(Path("x.zip")));
}

TEST_F(HostZip, EntriesThatLeaveTheFolderAreRefused) {
    for (const char* name : {"../evil.txt", "a/../../evil.txt", "/tmp/evil.txt", "..\\evil.txt", "C:\\evil.txt"}) {
        std::string list;
        EXPECT_FALSE(funcs_->UnzipFile(ForeignZip({{"ok.txt", "1"}, {name, "bad"}}), Path("unz"), list)) << name;
        EXPECT_EQ(list, "") << name;
        EXPECT_FALSE(fs::exists(dir_ / "evil.txt")) << name;
    }
    std::string list;
    EXPECT_TRUE(funcs_->UnzipFile(ForeignZip({{"sub/ok.txt", "1"}}), Path("unz2"), list));
    EXPECT_EQ(ReadAll(Path("unz2/sub/ok.txt")), "1");
}

// Many tiny entries, or a few that unpack large.
std::string Bomb(const std::string& file, int entries, size_t bytesEach) {
    zipFile zf = zipOpen64(file.c_str(), APPEND_STATUS_CREATE);
    const std::string text(bytesEach, '0');
    for (int i = 0; i < entries; ++i) {
        zip_fileinfo info{};
        const std::string name = "f" + std::to_string(i) + ".txt";
        zipOpenNewFileInZip(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_BEST_COMPRESSION);
        zipWriteInFileInZip(zf, text.data(), unsigned(text.size()));
        zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
    return file;
}

TEST_F(HostZip, ArchivesBeyondTheCallersCapsAreRefusedAndLeaveNothing) {
    struct Case {
        const char* name;
        int entries;
        size_t bytesEach;
        int maxEntries;
        int64_t maxBytes;
        bool accepted;
    } cases[] = {
        {"within", 3, 100, 3, 300, true},
        {"one_entry_too_many", 4, 1, 3, 1 << 20, false},
        {"ten_thousand_tiny", 10000, 1, 64, 1 << 20, false},
        {"one_byte_too_large", 3, 100, 3, 299, false},
        {"one_big_entry", 1, 4 << 20, 1, 1 << 20, false},
    };
    for (const Case& c : cases) {
        const std::string zip = Bomb(Path(std::string(c.name) + ".zip"), c.entries, c.bytesEach);
        const std::string out = Path(std::string("unz_") + c.name);
        std::string list;
        EXPECT_EQ(funcs_->UnzipFileCapped(zip, out, list, c.maxEntries, c.maxBytes), c.accepted) << c.name;
        size_t left = 0;
        for (const auto& e : fs::recursive_directory_iterator(out)) left += e.is_regular_file();
        EXPECT_EQ(left, c.accepted ? size_t(c.entries) : 0u) << c.name;
        EXPECT_EQ(list.empty(), !c.accepted) << c.name;
    }
    // Without caps of the caller's, the host's own hold.
    std::string list;
    EXPECT_FALSE(funcs_->UnzipFile(Bomb(Path("many.zip"), 10000, 1), Path("unz_many"), list));
}

TEST_F(HostZip, ArchivesAndUnpackedFilesAndFoldersAreTheOwnersOnly) {
    ASSERT_TRUE(funcs_->ZipFiles(Write("in/a.xml", "<a/>"), Path("out/a.zip")));
    EXPECT_EQ(fs::status(Path("out/a.zip")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    std::string list;
    ASSERT_TRUE(funcs_->UnzipFile(ForeignZip({{"sub/ok.txt", "1"}}), Path("unz"), list));
    EXPECT_EQ(fs::status(Path("unz/sub/ok.txt")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(Path("unz/sub")).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(HostZip, TextThatIsNoArchiveIsRefused) {
    std::string list;
    EXPECT_FALSE(funcs_->UnzipFile(Write("x.zip", "PK\x03\x04 broken"), Path("unz"), list));
    EXPECT_FALSE(funcs_->UnzipFile(Path("absent.zip"), Path("unz"), list));
}

TEST_F(HostZip, StampsDifferAndNetworkOperationsNest) {
    std::set<std::string> stamps;
    for (int i = 0; i < 50; ++i) stamps.insert(funcs_->FileStamp());
    EXPECT_EQ(stamps.size(), 50u);
    const int depth = funcs_->NetOperationDepth();
    funcs_->BeginNetOperation();
    funcs_->BeginNetOperation();
    EXPECT_EQ(funcs_->NetOperationDepth(), depth + 2);
    funcs_->EndNetOperation();
    funcs_->EndNetOperation();
    funcs_->EndNetOperation();  // one too many stays at rest
    EXPECT_EQ(funcs_->NetOperationDepth(), 0);
}

}  // namespace
