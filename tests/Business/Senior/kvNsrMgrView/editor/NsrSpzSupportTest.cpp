// The rare-character support over a scratch folder: the fonts added and
// removed in balance, the page address from the communication file, the
// patch download's addresses.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <filesystem>
#include <map>

#include "ViewTestSupport.h"
#include "f_BusinessIntf.h"
#include "f_NsrSpzSupport.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// An installed TrueType font, to copy under the rare-character names.
fs::path AnInstalledFont() {
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator("/usr/share/fonts", ec))
        if (e.path().extension() == ".ttf") return e.path();
    return {};
}

class NsrSpzSupport : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureViewApplication(); }
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("kv-spz-" + std::to_string(::getpid()));
        fs::create_directories(folder_ / "AppComs/Net");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    TNsrSpzHost Host() {
        TNsrSpzHost h;
        h.AppFolder = [this] { return folder_.string() + "/"; };
        h.ReadIni = [this](const std::string&, const std::string& section, const std::string& key,
                           const std::string& def) {
            EXPECT_EQ(section, "spz");
            auto it = ini_.find(key);
            return it == ini_.end() ? def : it->second;
        };
        h.AddFont = [this](const std::string& file) {
            ++added_;
            const int id = QFontDatabase::addApplicationFont(QString::fromStdString(file));
            if (id >= 0) ids_.push_back(id);
            return id;
        };
        h.RemoveFont = [this](int id) {
            ++removed_;
            QFontDatabase::removeApplicationFont(id);
        };
        h.OpenUrl = [this](const std::string& url) { return opened_.push_back(url), true; };
        h.DownloadHost = [] { return std::string("https://download.example.cn/"); };
        h.ShowInfo = [this](const std::string& text) { shown_.push_back(text); };
        return h;
    }
    void Communication(const std::string& entry) {
        SaveStringToFile("<ROOT><COMMUNICATIONS>" + entry + "</COMMUNICATIONS></ROOT>",
                         folder_.string() + "/AppComs/Net/NetCommunication.ncc");
    }

    fs::path folder_;
    std::map<std::string, std::string> ini_;
    std::vector<std::string> opened_, shown_;
    std::vector<int> ids_;
    int added_ = 0, removed_ = 0;
};

TEST_F(NsrSpzSupport, WithoutTheFontFileTheLinkHasNoFont) {
    TNsrSpzSupport spz(Host());
    EXPECT_EQ(spz.GetSpzFontFile(), folder_.string() + "/FZFont/FZZDX(SIP)_2.16.03_国税专用.TTF");
    EXPECT_FALSE(spz.SpzFontExists());
    spz.LoadSpzFont();
    EXPECT_TRUE(spz.FontsLoaded());
    EXPECT_EQ(added_, 0) << "a missing file is no error";
}

TEST_F(NsrSpzSupport, TwoOpeningsAddAndRemoveBothFontsInBalance) {
    const fs::path font = AnInstalledFont();
    if (font.empty()) GTEST_SKIP() << "no TrueType font installed";
    fs::create_directories(folder_ / "FZFont");
    for (const char* name : {TNsrSpzSupport::kFontFile, TNsrSpzSupport::kFontFile2})
        fs::copy_file(font, folder_ / "FZFont" / fs::u8path(name));
    for (int opening = 1; opening <= 2; ++opening) {
        TNsrSpzSupport spz(Host());
        EXPECT_TRUE(spz.SpzFontExists());
        spz.LoadSpzFont();
        spz.LoadSpzFont();
        EXPECT_EQ(added_, 2 * opening) << "once per opening, both files";
        EXPECT_FALSE(QFontDatabase::applicationFontFamilies(ids_.back()).isEmpty());
    }
    EXPECT_EQ(removed_, added_);
}

TEST_F(NsrSpzSupport, ThePageAddressComesFromTheCommunicationFile) {
    Communication("<COMMUNICATION><NAME>grsdsfsjscommunication</NAME><SERVERS><SERVER><SERVERIP> 10.1.1.1 </SERVERIP>"
                  "<SERVERACTION>/act</SERVERACTION><PORT>8080</PORT></SERVER></SERVERS><TIMEOUT>x</TIMEOUT>"
                  "</COMMUNICATION>");
    TNsrSpzSupport spz(Host());
    ini_["url"] = "/p";
    EXPECT_EQ(spz.PageUrl(), "10.1.1.1:8080/p");
    EXPECT_TRUE(spz.labSPZClick());
    ini_["url"] = "https://spz.example.cn/input";
    EXPECT_EQ(spz.PageUrl(), "https://spz.example.cn/input") << "an address with http is kept";
    EXPECT_TRUE(spz.labSPZClick());
    EXPECT_EQ(opened_, (std::vector<std::string>{"http://10.1.1.1:8080/p", "https://spz.example.cn/input"}))
        << "the browser gets the address with its scheme";
    std::string server, action;
    int port = 0, timeout = 0;
    ASSERT_TRUE(TNsrSpzSupport::GetHttpServerInfo(folder_.string() + "/AppComs/Net/NetCommunication.ncc", server,
                                                  action, port, timeout));
    EXPECT_EQ(action, "/act");
    EXPECT_EQ(timeout, 120) << "not a number";
}

TEST_F(NsrSpzSupport, AnEntryWithoutAServerLeavesTheValuesAsTheyWere) {
    const std::string file = folder_.string() + "/AppComs/Net/NetCommunication.ncc";
    struct TCase {
        std::string Entry;
        bool Found;
    };
    for (const TCase& c : {TCase{"<COMMUNICATION><NAME>GRSDSFSJSCOMMUNICATION</NAME><TIMEOUT>30</TIMEOUT></COMMUNICATION>", true},
                           TCase{"<COMMUNICATION><NAME>GRSDSFSJSCOMMUNICATION</NAME><SERVERS/></COMMUNICATION>", true},
                           TCase{"<COMMUNICATION><NAME>OTHER</NAME></COMMUNICATION>", false}}) {
        SCOPED_TRACE(c.Entry);
        Communication(c.Entry);
        std::string server = "1.2.3.4", action = "/old";
        int port = 99, timeout = 0;
        EXPECT_EQ(TNsrSpzSupport::GetHttpServerInfo(file, server, action, port, timeout), c.Found);
        EXPECT_EQ(server, "1.2.3.4");
        EXPECT_EQ(action, "/old");
        EXPECT_EQ(port, 99);
    }
    std::string server;
    int port = 0, timeout = 0;
    EXPECT_FALSE(TNsrSpzSupport::GetHttpServerInfo(folder_.string() + "/none.ncc", server, server, port, timeout));
    SaveStringToFile("<OTHER/>", file);
    EXPECT_FALSE(TNsrSpzSupport::GetHttpServerInfo(file, server, server, port, timeout));
}

TEST_F(NsrSpzSupport, ThePatchOpensOnlyAWebAddress) {
    TNsrSpzSupport spz(Host());
    EXPECT_EQ(spz.PatchUrl(), "https://download.example.cn/bbxzdownload/dorvekt/个税Vexlo生僻字补丁包.rar");
    EXPECT_TRUE(spz.Label5Click());
    EXPECT_EQ(opened_, std::vector<std::string>{spz.PatchUrl()});
    for (const char* bad : {"", "smb://h/p.rar", "file:///tmp/p.rar"}) {
        SCOPED_TRACE(bad);
        ini_["down"] = bad;
        shown_.clear();
        EXPECT_FALSE(spz.Label5Click());
        EXPECT_EQ(shown_, std::vector<std::string>{"生僻字补丁包下载地址为空下载失败，请联系服务开发商。"});
    }
    EXPECT_EQ(opened_.size(), 1u) << "nothing else opened";
    ini_["url"] = "ftp://h/page";
    EXPECT_FALSE(spz.labSPZClick()) << "a page of another kind is not opened";
    EXPECT_EQ(opened_.size(), 1u);
}

}  // namespace
}  // namespace kv::test
