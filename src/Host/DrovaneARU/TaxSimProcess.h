// The loopback simulator of the tax services as a child of the host
// program, for the demo installation: started on a free port with a token
// that only this run knows, stopped with the program. Its control routes
// answer only the secret this run made.
#pragma once

#include <sys/types.h>

#include <string>

namespace kvhost {

// What the simulator holds of the demo company from its start: its agent
// (DJXH) with the company's agreement, its unit under its tax number (for
// the registration over the network) and the demo's online login.
struct TDemoOffice {
    std::string Agent, TaxNumber;
    std::string Account, Password, DeclarePassword, Name;
};

class TTaxSimProcess {
public:
    TTaxSimProcess() = default;
    ~TTaxSimProcess() { Stop(); }
    TTaxSimProcess(const TTaxSimProcess&) = delete;
    TTaxSimProcess& operator=(const TTaxSimProcess&) = delete;

    // False with the reason when it does not come up. The demo company
    // finds what the office holds of it there; a state file keeps what the
    // office holds across runs. The passwords go over the child's input,
    // never its command line. The simulator ends with this process, also
    // when it is killed.
    bool Start(const std::string& program, const std::string& token, std::string& error,
               const TDemoOffice& demo = {}, const std::string& stateFile = "");
    void Stop();
    int Port() const { return port_; }
    const std::string& ControlSecret() const { return control_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string control_;
};

}  // namespace kvhost
