// Rare characters in the person editor's name input: the two rare-character
// fonts of the installation's font folder, loaded while an editor is open;
// the character-input page and the patch package download, opened in the
// system browser; the server of the page from the communication file.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kv {

// What the support asks of the host; each part can be replaced by a test.
struct TNsrSpzHost {
    // The sub-application folder, with a trailing delimiter.
    std::function<std::string()> AppFolder;
    // A value of an INI file, the default when absent.
    std::function<std::string(const std::string& file, const std::string& section, const std::string& key,
                              const std::string& def)>
        ReadIni;
    // Adds a font file to the application's fonts: its id, or -1.
    std::function<int(const std::string& file)> AddFont;
    std::function<void(int id)> RemoveFont;
    // Opens an http(s) address, scheme included, in the system browser.
    std::function<bool(const std::string& url)> OpenUrl;
    // The tax authority's download host ("https://...").
    std::function<std::string()> DownloadHost;
    std::function<void(const std::string&)> ShowInfo;
    static TNsrSpzHost Default();
};

class TNsrSpzSupport {
public:
    static constexpr const char* kFontName = "方正中等线_GBK_扩充";
    static constexpr const char* kFontFile = "FZZDX(SIP)_2.16.03_国税专用.TTF";
    static constexpr const char* kFontFile2 = "FZZDXK_国税专用.TTF";
    static constexpr const char* kConfigFile = "SpzConfig.ini";
    static constexpr const char* kPatchPath = "/bbxzdownload/dorvekt/个税Vexlo生僻字补丁包.rar";
    static constexpr const char* kNoPatchAddress = "生僻字补丁包下载地址为空下载失败，请联系服务开发商。";
    static constexpr const char* kPatchFailed = "生僻字补丁包下载失败，请联系服务开发商。";

    explicit TNsrSpzSupport(TNsrSpzHost host = TNsrSpzHost::Default());
    ~TNsrSpzSupport();
    TNsrSpzSupport(const TNsrSpzSupport&) = delete;
    TNsrSpzSupport& operator=(const TNsrSpzSupport&) = delete;

    // The font folder: the "fontdir" setting of SpzConfig.ini, else the
    // sub-application's "FZFont/".
    std::string FontFolder() const;
    std::string GetSpzFontFile() const { return fontFile_; }
    bool SpzFontExists() const;
    // Adds both fonts once; a missing file is no error.
    void LoadSpzFont();
    // Removes the fonts that LoadSpzFont added.
    void UnloadSpzFont();
    bool FontsLoaded() const { return loaded_; }

    // The character-input page; false when the address is not http(s).
    bool labSPZClick();
    // The patch package: its address opened, or the failure shown.
    bool Label5Click();
    // The address of the page: "url" of SpzConfig.ini, on the server of
    // the communication file unless it holds "http".
    std::string PageUrl() const;
    std::string PatchUrl() const;

    std::string GetSpzServerAddr() const;
    // The GRSDSFSJSCOMMUNICATION entry of a communication file; false when
    // the file, its ROOT or the entry is missing.
    static bool GetHttpServerInfo(const std::string& file, std::string& server, std::string& action, int& port,
                                  int& timeout);

private:
    std::string Config(const std::string& key, const std::string& def) const;

    TNsrSpzHost host_;
    std::string fontFile_;
    std::vector<int> fontIds_;
    bool loaded_ = false;
};

// The address as QUrl::fromUserInput reads it, scheme included ("10.1.1.1:8080/p"
// gives "http://10.1.1.1:8080/p"); empty unless that is http or https.
std::string WebAddress(const std::string& url);

}  // namespace kv
