// taxsim --port N [--token T]... [--token-stdin] [--control-stdin] [--feedback-polls N] [--demo-agent DJXH]
//        [--demo-unit NSRSBH] [--demo-login-stdin] [--state FILE]
// Serves the simulated tax services on 127.0.0.1 until SIGINT or SIGTERM.
// The first line of the output is the port it listens on. --token-stdin
// takes one more token from the next line of the input, kept off the
// command line; --control-stdin takes the secret of the control routes
// from the next line (without it they answer no one). --feedback-polls
// makes the feedback of a filing say "still processing" that many times
// first. --demo-agent gives that agent the demo company's agreement and
// payer account; --demo-unit registers the demo company's unit under its
// tax number with the last demo agent (QY001); --demo-login-stdin takes the
// demo's account, password, declaration password and the account's
// person (tab-separated) from
// the next line of the input and lets them sign in. --state keeps what the office holds in the file across
// runs (an existing file replaces the seeded agents).
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "TaxSim.h"
#include "TaxSimFeeRefund.h"
#include "TaxSimCompanies.h"
#include "TaxSimDeclare.h"
#include "TaxSimConfirmations.h"
#include "TaxSimNotices.h"
#include "TaxSimPayment.h"
#include "TaxSimScjyPay.h"
#include "TaxSimAssessment.h"

namespace {

bool InputLine(std::string& text) {
    char line[512] = {};
    if (!std::fgets(line, sizeof line, stdin)) return false;
    text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return true;
}

// "account\tpassword\tdeclaration password\tname": the account of the
// named person signs in, and the declaration password for each demo agent.
void SeedDemoLogin(taxsim::TSimulator& sim, const std::string& line, const std::vector<std::string>& agents) {
    const size_t a = line.find('\t'), b = line.find('\t', a + 1), c = line.find('\t', b + 1);
    const std::string account = line.substr(0, a), password = line.substr(a + 1, b - a - 1),
                      sbmm = line.substr(b + 1, c - b - 1), name = line.substr(c + 1);
    sim.Control("login", {{"account", account}, {"password", password}, {"companies", agents}, {"name", name}}, true);
    for (const std::string& djxh : agents) sim.Control("login", {{"sbmmDjxh", djxh}, {"sbmm", sbmm}}, true);
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::string control;
    std::string stateFile;
    std::vector<std::string> tokens, demoAgents;
    std::vector<std::pair<std::string, std::string>> demoUnits;  // tax number, agent
    std::string demoLogin;
    taxsim::TDeclareOptions declare;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--port" && i + 1 < argc) {
            char* end = nullptr;
            const long p = std::strtol(argv[++i], &end, 10);
            if (!end || *end || p < 0 || p > 65535) {
                std::fprintf(stderr, "taxsim: bad port %s\n", argv[i]);
                return 2;
            }
            port = int(p);
        } else if (a == "--feedback-polls" && i + 1 < argc) {
            char* end = nullptr;
            const long n = std::strtol(argv[++i], &end, 10);
            if (!end || *end || n < 0 || n > 1000) {
                std::fprintf(stderr, "taxsim: bad poll count %s\n", argv[i]);
                return 2;
            }
            declare.FeedbackPolls = int(n);
        } else if (a == "--demo-agent" && i + 1 < argc) {
            demoAgents.emplace_back(argv[++i]);
        } else if (a == "--demo-unit" && i + 1 < argc) {
            if (demoAgents.empty()) {
                std::fprintf(stderr, "taxsim: --demo-unit needs a --demo-agent before it\n");
                return 2;
            }
            demoUnits.emplace_back(argv[++i], demoAgents.back());
        } else if (a == "--demo-login-stdin") {
            if (!InputLine(demoLogin) || std::count(demoLogin.begin(), demoLogin.end(), '\t') != 3) {
                std::fprintf(stderr, "taxsim: no demo login on the input\n");
                return 2;
            }
        } else if (a == "--state" && i + 1 < argc) {
            stateFile = argv[++i];
        } else if (a == "--token" && i + 1 < argc) {
            tokens.emplace_back(argv[++i]);
        } else if (a == "--token-stdin") {
            std::string t;
            if (!InputLine(t)) {
                std::fprintf(stderr, "taxsim: no token on the input\n");
                return 2;
            }
            if (!t.empty()) tokens.push_back(t);
        } else if (a == "--control-stdin") {
            if (!InputLine(control) || control.empty()) {
                std::fprintf(stderr, "taxsim: no control secret on the input\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "usage: taxsim --port N [--token T]... [--token-stdin] [--control-stdin] "
                         "[--feedback-polls N] [--demo-agent DJXH] [--demo-unit NSRSBH] [--demo-login-stdin] "
                         "[--state FILE]\n");
            return 2;
        }
    }

    // The signals are taken by sigwait below, not by a handler: stopping the
    // server is not something a handler may do.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    taxsim::TSimulator sim;
    taxsim::RegisterBuiltinHandlers(sim);
    taxsim::RegisterDeclareHandlers(sim, declare);
    for (const std::string& t : tokens) sim.AddToken(t);
    for (const std::string& d : demoAgents) {
        taxsim::SeedDemoLedger(sim, d);
        taxsim::SeedDemoNotices(sim, d);
        taxsim::SeedDemoConfirmations(sim, d);
        taxsim::SeedDemoFeeRefund(sim, d);
        taxsim::SeedDemoScjyPayment(sim, d);
        taxsim::SeedDemoAssessment(sim, d);
    }
    if (std::string error; !stateFile.empty() && !sim.KeepStateIn(stateFile, &error)) {
        std::fprintf(stderr, "taxsim: %s\n", error.c_str());
        return 2;
    }
    for (const auto& [nsrsbh, djxh] : demoUnits) taxsim::SeedDemoCompany(sim, nsrsbh, djxh);
    // After the state file: the demo's login holds whatever an earlier run kept.
    if (!demoLogin.empty()) SeedDemoLogin(sim, demoLogin, demoAgents);
    sim.SetControlSecret(control);
    const int bound = sim.Start(port);
    if (bound < 0) {
        std::fprintf(stderr, "taxsim: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("%d\n", bound);
    std::fflush(stdout);

    int sig = 0;
    sigwait(&stopSignals, &sig);
    sim.Stop();
    return 0;
}
