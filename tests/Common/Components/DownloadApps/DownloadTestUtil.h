// A scratch installation (for the host's HTTP service), the loopback
// simulator serving files, and a scratch folder for the downloads.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "TaxSim.h"
#include "TestInstallation.h"

namespace kv::download::test {

namespace fs = std::filesystem;

inline std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char& c : s) c = char(gen() & 0xFF);
    return s;
}

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* v : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(v);
        install_ = std::make_unique<kv::test::TTestInstallation>();
        ASSERT_GT(sim_.Start(0), 0);
        dir_ = fs::path(install_->Root()) / "downloads";
        fs::create_directories(dir_);
    }
    void TearDown() override {
        sim_.Stop();
        install_.reset();
    }
    std::string Url(const std::string& name) const { return sim_.BaseUrl() + taxsim::kFilesPath + name; }

    std::unique_ptr<kv::test::TTestInstallation> install_;
    taxsim::TSimulator sim_;
    fs::path dir_;
};

}  // namespace kv::download::test
