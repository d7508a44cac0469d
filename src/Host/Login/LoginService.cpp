#include "LoginService.h"

#include <httplib.h>
#include <qrencode.h>
#include <zlib.h>

#include <memory>

#include "../Platform/Installation.h"
#include "f_BusinessIntf.h"
#include "f_IniFiles.h"

namespace kvhost {
namespace {

struct TServer {
    std::string Host;
    int Port = 0;
};

TServer LoginServer() {
    TServer s;
    std::shared_ptr<const TInstallation> installation = CurrentInstallation();
    if (!installation) return s;
    kv::TMemIniFile ini;
    ini.SetText(kv::LoadStringFromFile(installation->Root() + kPlatformFile));
    s.Host = ini.ReadString("Server", "ServerIP", "");
    s.Port = kv::StrToIntDef(ini.ReadString("Server", "Port", "0"), 0);
    const std::string scheme = "http://";
    if (s.Host.rfind(scheme, 0) == 0) s.Host = s.Host.substr(scheme.size());
    return s;
}

void PutBigEndian(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xFF);
}

void PutChunk(std::string& png, const char* kind, const std::string& data) {
    PutBigEndian(png, uint32_t(data.size()));
    const std::string typed = std::string(kind, 4) + data;
    png += typed;
    PutBigEndian(png, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
}

}  // namespace

bool HasLoginService() {
    const TServer s = LoginServer();
    return !s.Host.empty() && s.Port > 0;
}

nlohmann::json CallLoginService(const std::string& path, const nlohmann::json& body) {
    const TServer s = LoginServer();
    if (s.Host.empty() || s.Port <= 0) throw kv::Exception("未配置登录服务。");
    httplib::Client client(s.Host, s.Port);
    client.set_connection_timeout(10);
    client.set_read_timeout(30);
    const httplib::Result r = client.Post(path, body.dump(), "application/json;charset=UTF-8");
    if (!r || r->status != 200) throw kv::Exception("登录服务无法访问，请检查网络。");
    const nlohmann::json answer = nlohmann::json::parse(r->body, nullptr, false);
    if (!answer.is_object()) throw kv::Exception("登录服务的应答格式错误。");
    if (answer.value("type", "") != "SUCCESS") {
        const std::string message = answer.value("errorMessage", "");
        throw kv::Exception(message.empty() ? "登录失败。" : message);
    }
    return answer.contains("body") && answer["body"].is_object() ? answer["body"] : nlohmann::json::object();
}

std::string QRCodePng(const std::string& text) {
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_L, QR_MODE_8, 1),
                                                    QRcode_free);
    if (!code) throw kv::Exception("二维码编码失败。");
    constexpr int px = 4;
    const int side = (code->width + 4) * px;
    std::string raw;
    raw.reserve(size_t(side) * size_t(side + 1));
    for (int y = 0; y < side; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < side; ++x) {
            const int mx = x / px - 2, my = y / px - 2;
            const bool dark = mx >= 0 && my >= 0 && mx < code->width && my < code->width &&
                              (code->data[my * code->width + mx] & 1);
            raw += dark ? '\0' : '\xFF';
        }
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                 uLong(raw.size())) != Z_OK)
        throw kv::Exception("二维码图片生成失败。");
    packed.resize(packedSize);
    std::string header;
    PutBigEndian(header, uint32_t(side));
    PutBigEndian(header, uint32_t(side));
    header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey
    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", "");
    return png;
}

}  // namespace kvhost
