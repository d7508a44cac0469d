// A program a test runs as a child process: its standard output and error
// in a file, its exit status.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace kv::test {

// Started with its output in the file out (made anew), under the umask
// given (the test's own when negative); its process id.
inline pid_t StartProgram(const std::vector<std::string>& args, const std::string& out, int umask = -1) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (umask >= 0) ::umask(mode_t(umask));
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            ::dup2(fd, STDOUT_FILENO);
            ::dup2(fd, STDERR_FILENO);
        }
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

// Run to its end: its exit status, -1 when a signal ended it.
inline int RunProgram(const std::vector<std::string>& args, const std::string& out, int umask = -1) {
    int status = 0;
    ::waitpid(StartProgram(args, out, umask), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace kv::test
