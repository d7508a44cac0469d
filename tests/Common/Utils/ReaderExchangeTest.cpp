// The path lists the deduction import and its reader hand each other: any
// name comes back whole, a list cut short is refused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "f_ReaderExchange.h"

using namespace kv;

namespace {
namespace fs = std::filesystem;

TEST(PathList, EveryNameComesBackWholeAndACutListIsRefused) {
    const std::vector<std::string> paths = {"/a b/x\nelsewhere.xlsx", "/a/y\r.xlsx", "/a/-z.xlsx", "/a/\xD5\xC5.xls"};
    const fs::path file = fs::temp_directory_path() / ("kv_pathlist_" + std::to_string(getpid()));
    std::string error;
    ASSERT_TRUE(SavePathList(file.string(), paths, error)) << error;
    std::vector<std::string> read;
    ASSERT_TRUE(LoadPathList(file.string(), read, error)) << error;
    EXPECT_EQ(read, paths);
    EXPECT_FALSE(fs::exists(file.string() + ".part"));

    const std::string bytes = JoinPathList(paths);
    EXPECT_FALSE(SplitPathList(bytes.substr(0, bytes.size() - 3), read)) << "cut in a name";
    EXPECT_TRUE(SplitPathList(std::string("\0/a\0\0", 5), read));
    EXPECT_EQ(read, std::vector<std::string>{"/a"});
    std::ofstream(file, std::ios::trunc) << "/a/one-per-line.xlsx\n";
    EXPECT_FALSE(LoadPathList(file.string(), read, error));
    EXPECT_NE(error.find("不完整"), std::string::npos) << error;
    fs::remove(file);
    EXPECT_FALSE(LoadPathList(file.string(), read, error));
}

}  // namespace
