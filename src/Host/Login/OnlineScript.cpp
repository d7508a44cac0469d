// The scripted answers of the online login steps, and the credential the
// host program was started with.
#include <deque>
#include <map>
#include <mutex>

#include <openssl/crypto.h>

#include "LoginManagers.h"

namespace kvhost {
namespace {

struct TAnswer {
    int Code;
    std::string Text;
};

struct TScript {
    std::mutex mu;
    std::map<std::string, std::deque<TAnswer>> answers;
    std::string credential;
};

TScript& Script() {
    static auto* s = new TScript;
    return *s;
}

}  // namespace

void ScriptOnlineAnswer(const std::string& step, int code, const std::string& text) {
    std::lock_guard<std::mutex> g(Script().mu);
    Script().answers[step].push_back({code, text});
}

void ClearOnlineScript() {
    std::lock_guard<std::mutex> g(Script().mu);
    Script().answers.clear();
}

bool TakeOnlineAnswer(const std::string& step, int& code, std::string& text) {
    std::lock_guard<std::mutex> g(Script().mu);
    auto it = Script().answers.find(step);
    if (it == Script().answers.end() || it->second.empty()) return false;
    code = it->second.front().Code;
    text = it->second.front().Text;
    it->second.pop_front();
    return true;
}

void SetLoginCredential(const std::string& token) {
    std::lock_guard<std::mutex> g(Script().mu);
    OPENSSL_cleanse(Script().credential.data(), Script().credential.size());
    Script().credential = token;
}

std::string LoginCredential() {
    std::lock_guard<std::mutex> g(Script().mu);
    return Script().credential;
}

}  // namespace kvhost
