// Unpacking: the type from the first bytes, a zip with entries that would
// leave the folder refused whole, a 7z made by bsdtar unpacked with progress.
#include <cstdlib>

#include "DownloadTestUtil.h"
#include "f_FileThread.h"

namespace kv::download::test {
namespace {

struct TScratchDir {
    fs::path root = fs::temp_directory_path() / ("kvunzip_" + std::to_string(::getpid()));
    TScratchDir() {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~TScratchDir() { fs::remove_all(root); }
};

// A zip written by python3's zipfile: entries "name=content"; "@name=target"
// is a symbolic link.
void MakeZip(const fs::path& zip, const std::vector<std::string>& entries) {
    std::string script = "import zipfile\nz=zipfile.ZipFile('" + zip.string() + "','w')\n";
    for (const std::string& e : entries) {
        const size_t eq = e.find('=');
        const bool link = e[0] == '@';
        const std::string name = e.substr(link ? 1 : 0, eq - (link ? 1 : 0)), value = e.substr(eq + 1);
        script += "i=zipfile.ZipInfo('" + name + "')\n";
        if (link) script += "i.external_attr=(0o120777<<16)\n";
        script += "z.writestr(i,'" + value + "')\n";
    }
    script += "z.close()\n";
    const fs::path py = zip.string() + ".py";
    WriteFile(py, script);
    ASSERT_EQ(std::system(("python3 " + py.string()).c_str()), 0);
}

TEST(FileThreadTest, UnknownTypeAndMissingArchive) {
    TScratchDir d;
    WriteFile(d.root / "a.bin", "XY not an archive");
    std::string message;
    EXPECT_FALSE(UnzipWithThread((d.root / "a.bin").string(), (d.root / "out").string(), message));
    EXPECT_EQ(message, "ExtractCompressFile Failed. 未知的压缩文件类型[" + (d.root / "a.bin").string() + "]");
    EXPECT_FALSE(UnzipWithThread((d.root / "none.zip").string(), (d.root / "out").string(), message));
    EXPECT_EQ(message, "源文件不存在[" + (d.root / "none.zip").string() + "]！");
}

TEST(FileThreadTest, EntriesLeavingTheFolderAreRefused) {
    TScratchDir d;
    const fs::path out = d.root / "dest" / "out";
    for (const std::string& bad : {std::string("../x=escaped"), std::string("/abs=absolute"),
                                   std::string("@link=../../outside"), std::string("@abslink=/etc")}) {
        SCOPED_TRACE(bad);
        const fs::path zip = d.root / "bad.zip";
        MakeZip(zip, {"good.txt=fine", bad});
        std::string message;
        EXPECT_FALSE(UnzipWithThread(zip.string(), out.string(), message));
        EXPECT_NE(message.find("已拒绝解压"), std::string::npos) << message;
        EXPECT_FALSE(fs::exists(out / "good.txt"));
        EXPECT_FALSE(fs::exists(d.root / "dest" / "x"));
        EXPECT_FALSE(fs::exists("/abs"));
        fs::remove(zip);
    }
    // A link that stays inside is kept.
    const fs::path zip = d.root / "good.zip";
    MakeZip(zip, {"sub/a.txt=A", "@sub/b=a.txt"});
    std::string message;
    ASSERT_TRUE(UnzipWithThread(zip.string(), out.string(), message)) << message;
    EXPECT_EQ(ReadFile(out / "sub" / "b"), "A");
}

TEST(FileThreadTest, SevenZipUnpacksWithProgress) {
    TScratchDir d;
    WriteFile(d.root / "src" / "locales" / "zh-CN.pak", "pak");
    WriteFile(d.root / "src" / "libcef.dll", RandomBytes(100000, 3));
    const fs::path archive = d.root / "cef.7z";
    ASSERT_EQ(std::system(("bsdtar --format 7zip -cf " + archive.string() + " -C " + (d.root / "src").string() + " .").c_str()), 0);
    std::string message;
    int last = -1;
    ASSERT_TRUE(UnzipWithThread(archive.string(), (d.root / "out").string(), message,
                                [&last](int percent, intptr_t value) {
                                    EXPECT_EQ(value, 42);
                                    last = percent;
                                },
                                42))
        << message;
    EXPECT_EQ(last, 100);
    EXPECT_TRUE(ReadFile(d.root / "out" / "libcef.dll") == ReadFile(d.root / "src" / "libcef.dll"));
    EXPECT_EQ(ReadFile(d.root / "out" / "locales" / "zh-CN.pak"), "pak");
}

}  // namespace
}  // namespace kv::download::test
