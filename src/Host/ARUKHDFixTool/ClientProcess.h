// The client running on an installation, as the repair tool meets it: the
// process that holds the installation's lock, the command it was started
// with (program, arguments, working folder, environment), ending it, and
// starting that command again once the repair is done.
#pragma once

#include <string>
#include <vector>

namespace kvfix {

struct TClientCommand {
    std::string Program;
    std::vector<std::string> Arguments;  // the program's name first
    std::string Folder;
    std::vector<std::string> Environment;  // NAME=value
};

class TClientProcess {
public:
    explicit TClientProcess(std::string root) : root_(std::move(root)) {}

    // The process that holds the installation: 0 none, -1 one that cannot
    // be told (its command unread).
    int Find();
    int Pid() const { return pid_; }
    const TClientCommand& Command() const { return command_; }

    // Ends the client found (terminated, killed when it does not end in
    // time) and takes the installation's lock itself; with no client, only
    // takes the lock. False with the reason.
    bool EndAndLock(std::string& error);
    // Gives the lock back and starts the command again, in a session of
    // its own that outlives the tool: its process id, or -1 with the reason.
    int StartAgain(std::string& error) const;

private:
    bool WaitForLock(int milliseconds);

    std::string root_;
    int pid_ = 0;
    TClientCommand command_;
};

}  // namespace kvfix
