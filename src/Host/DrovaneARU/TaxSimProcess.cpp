#include "TaxSimProcess.h"

#include <poll.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include <openssl/crypto.h>

#include "f_Interface.h"

namespace kvhost {
namespace {

constexpr int kStartWaitMs = 10000;

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// The first line the child prints: its port.
int ReadPort(int fd) {
    std::string line;
    char c = 0;
    while (line.size() < 16) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, kStartWaitMs) <= 0 || ::read(fd, &c, 1) != 1) return -1;
        if (c == '\n') break;
        line += c;
    }
    char* end = nullptr;
    const long port = std::strtol(line.c_str(), &end, 10);
    return end && *end == '\0' && port > 0 && port < 65536 ? int(port) : -1;
}

}  // namespace

bool TTaxSimProcess::Start(const std::string& program, const std::string& token, std::string& error,
                           const TDemoOffice& demo, const std::string& stateFile) {
    std::vector<std::string> args{program, "--port", "0", "--token-stdin", "--control-stdin"};
    if (!demo.Agent.empty()) args.insert(args.end(), {"--demo-agent", demo.Agent});
    if (!demo.Agent.empty() && !demo.TaxNumber.empty()) args.insert(args.end(), {"--demo-unit", demo.TaxNumber});
    const bool login = !demo.Agent.empty() && !demo.Account.empty();
    if (login) args.push_back("--demo-login-stdin");
    if (!stateFile.empty()) args.insert(args.end(), {"--state", stateFile});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    int in[2], out[2];
    if (::pipe(in) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (::pipe(out) != 0) {
        error = std::strerror(errno);
        ::close(in[0]);
        ::close(in[1]);
        return false;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::close(in[0]);
        ::close(in[1]);
        ::close(out[0]);
        ::close(out[1]);
        // A host that dies, even killed, takes its simulator with it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(127);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    if (pid_ < 0) {
        error = std::strerror(errno);
        ::close(in[1]);
        ::close(out[0]);
        return false;
    }
    control_ = kv::TGUID::NewGUID().ToString();
    std::string input = token + "\n" + control_ + "\n";
    if (login) input += demo.Account + "\t" + demo.Password + "\t" + demo.DeclarePassword + "\t" + demo.Name + "\n";
    const bool sent = WriteAll(in[1], input);
    OPENSSL_cleanse(input.data(), input.size());
    ::close(in[1]);
    port_ = sent ? ReadPort(out[0]) : -1;
    ::close(out[0]);
    if (port_ <= 0) {
        error = "模拟服务未能启动：" + program;
        Stop();
        return false;
    }
    return true;
}

void TTaxSimProcess::Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    port_ = 0;
}

}  // namespace kvhost
