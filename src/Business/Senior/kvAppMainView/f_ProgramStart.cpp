#include "f_ProgramStart.h"

#include <spawn.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

#include "f_BusinessIntf.h"

extern char** environ;

namespace kv::appmain {
namespace {

std::mutex g_mu;
TProgramStarter g_starter;
std::atomic<int> g_lastPid{0};

bool Spawn(const std::string& program, const std::vector<std::string>& args, const std::string& folder) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        LogError(Format("[StartProgram]无法启动程序[%s]：%s", {program, std::string(strerror(rc))}));
        return false;
    }
    g_lastPid = pid;
    return true;
}

}  // namespace

bool StartProgram(const std::string& program, const std::vector<std::string>& args, const std::string& folder) {
    TProgramStarter starter;
    {
        std::lock_guard<std::mutex> g(g_mu);
        starter = g_starter;
    }
    return starter ? starter(program, args, folder) : Spawn(program, args, folder);
}

void SetProgramStarter(TProgramStarter starter) {
    std::lock_guard<std::mutex> g(g_mu);
    g_starter = std::move(starter);
}

int LastStartedProcess() { return g_lastPid; }

}  // namespace kv::appmain
