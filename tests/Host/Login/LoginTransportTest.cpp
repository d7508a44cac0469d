// What the login service answers and how it is reached: an answer nested a
// hundred thousand deep is refused like any malformed one (it ended the
// client before), the passwords travel in the clear only to this machine,
// a server whose certificate cannot be verified is never sent them, and only
// a whole 200 answer is read.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "HostApi.h"
#include "Login/LoginAnswer.h"
#include "Login/LoginManagers.h"
#include "Login/LoginService.h"
#include "TestInstallation.h"
#include "f_BaseFuncsIntf.h"
#include "f_IniFiles.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

std::string Nested(int depth) {
    return R"({"type":"SUCCESS","body":)" + std::string(size_t(depth), '[') + std::string(size_t(depth), ']') + "}";
}

TEST(LoginAnswer, ReadsTheBodyOrRaisesTheReason) {
    struct Case {
        std::string text;
        const char* body;   // the body's JSON when read
        const char* error;  // the message when refused
    } cases[] = {
        {R"({"type":"SUCCESS","body":{"token":"t"}})", R"({"token":"t"})", nullptr},
        {R"({"type":"SUCCESS"})", "{}", nullptr},
        {R"({"type":"SUCCESS","body":[1]})", "{}", nullptr},
        {R"({"type":"FAIL","errorMessage":"账号或密码错误。"})", nullptr, "账号或密码错误。"},
        {R"({"type":"FAIL","errorMessage":7})", nullptr, "7"},
        {R"({"type":1})", nullptr, "登录失败。"},
        {R"({"type":["SUCCESS"]})", nullptr, "登录失败。"},
        {"[]", nullptr, "登录服务的应答格式错误。"},
        {"<html>", nullptr, "登录服务的应答格式错误。"},
        {"", nullptr, "登录服务的应答格式错误。"},
        {Nested(100000), nullptr, "登录服务的应答格式错误。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        try {
            const nlohmann::json body = kvhost::ReadLoginAnswer(c.text);
            ASSERT_TRUE(c.body) << "read: " << body.dump();
            EXPECT_EQ(body.dump(), c.body);
        } catch (const Exception& e) {
            ASSERT_TRUE(c.error) << "refused: " << e.what();
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

TEST(LoginScheme, PlainOnlyToThisMachine) {
    struct Case {
        const char* configured;
        const char* host;
        const char* scheme;
    } cases[] = {
        {"http", "127.0.0.1", "http"},     {"", "127.0.0.1", "http"},          {"http", "127.8.9.10", "http"},
        {"http", "localhost", "http"},     {"http", "::1", "http"},            {"http", "[::1]", "http"},
        {"https", "127.0.0.1", "https"},   {"HTTPS", "localhost", "https"},    {"http", "tax.example", "https"},
        {"", "10.0.0.8", "https"},         {"http", "127.0.0.1.example", "https"}, {"http", "::ffff:10.0.0.1", "https"},
        {"http", "0x7f.1", "https"},
    };
    for (const Case& c : cases) EXPECT_EQ(kvhost::LoginScheme(c.configured, c.host), c.scheme) << c.configured << " " << c.host;
}

// A certificate and key for 127.0.0.1 that no authority signed.
void WriteSelfSigned(const std::string& certFile, const std::string& keyFile) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    FILE* c = std::fopen(certFile.c_str(), "wb");
    PEM_write_X509(c, cert);
    std::fclose(c);
    FILE* k = std::fopen(keyFile.c_str(), "wb");
    PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(k);
    X509_free(cert);
    EVP_PKEY_free(key);
}

class LoginTransport : public ::testing::Test {
protected:
    void SetUp() override {
        install_.InitHub();
        kvhost::ClearOnlineScript();
    }
    void TearDown() override {
        if (thread_.joinable()) StopServer();
    }
    // A stop before the server's loop began is lost, and the join would
    // wait for ever: the loop is let begin first.
    void StopServer() {
        for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server_->stop();
        thread_.join();
    }
    // The server answers every login with the text; the installation names it.
    void Serve(std::unique_ptr<httplib::Server> server, const std::string& answer, const std::string& serverIp,
               int status = 200) {
        server_ = std::move(server);
        server_->Post(".*", [this, answer, status](const httplib::Request& req, httplib::Response& res) {
            ++requests_;
            contentType_ = req.get_header_value("Content-Type");
            res.status = status;
            if (status == 302) res.set_header("Location", "http://127.0.0.1:1/elsewhere");
            res.set_content(answer, "application/json");
        });
        const int port = server_->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        install_.UseLoopbackServices(port, 5);
        TMemIniFile ini;
        ini.SetText(LoadStringFromFile(install_.File("Platform.ini")));
        ini.WriteString("Server", "ServerIP", serverIp);
        SaveStringToFile(ini.GetText(), install_.File("Platform.ini"));
    }
    std::string Login() {
        IPtr<IIdentityManager> identity = GetIdentityManager();
        identity->ClearIdentity();
        IPtr<IIdentityParam> p = identity->NewAccountParam();
        p->SetAccount("13800000001");
        p->SetPassword("Secret123");
        p->SetCaptcha("capText=;captchaId=");
        EXPECT_EQ(identity->Login(p.get(), nullptr), -1);
        return identity->GetErrorInfo()->GetErrorMsg();
    }

    TTestInstallation install_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<int> requests_{0};
    std::string contentType_;
};

TEST_F(LoginTransport, ADeepAnswerIsRefusedWithoutEndingTheClient) {
    const std::string deep = Nested(100000);
    EXPECT_GT(deep.size(), 200'000u);
    Serve(std::make_unique<httplib::Server>(), deep, "http://127.0.0.1");
    EXPECT_EQ(Login(), "登录服务的应答格式错误。");
    EXPECT_EQ(requests_, 1);
}

TEST_F(LoginTransport, AnUnverifiedCertificateIsNeverSentThePassword) {
    const std::string cert = install_.File("login-cert.pem"), key = install_.File("login-key.pem");
    WriteSelfSigned(cert, key);
    Serve(std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str()), R"({"type":"SUCCESS","body":{}})",
          "https://127.0.0.1");
    EXPECT_EQ(Login(), "登录服务的安全连接校验失败，请检查网络。");
    EXPECT_EQ(requests_, 0);
}

// Only a whole 200 answer is read; any other status (a redirect is not
// followed) reads as a service that cannot be reached, the request sent once.
TEST_F(LoginTransport, OnlyAnOkAnswerIsRead) {
    const std::string ok = R"({"type":"FAIL","errorMessage":"账号或密码错误。"})";
    struct Case {
        int status;
        const char* message;
    } cases[] = {{200, "账号或密码错误。"}, {500, "登录服务无法访问，请检查网络。"},
                 {302, "登录服务无法访问，请检查网络。"}, {204, "登录服务无法访问，请检查网络。"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        Serve(std::make_unique<httplib::Server>(), ok, "http://127.0.0.1", c.status);
        EXPECT_EQ(Login(), c.message);
        EXPECT_EQ(requests_, 1);
        EXPECT_EQ(contentType_, "application/json;charset=UTF-8");
        StopServer();
        requests_ = 0;
    }
}

TEST_F(LoginTransport, NoServerIsUnreachable) {
    Serve(std::make_unique<httplib::Server>(), "{}", "http://127.0.0.1");
    StopServer();
    EXPECT_EQ(Login(), "登录服务无法访问，请检查网络。");
}

}  // namespace
}  // namespace kv::test
