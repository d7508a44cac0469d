// What the shell's tests share: the offscreen application and a started hub
// over a scratch installation, the service configuration beside a module
// folder of the test's own, the outside programs the shell would start
// written down instead of started, and the host's records cleared.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "HostApi.h"
#include "Platform/Installation.h"
#include "Kestrune.h"
#include "UI/HeadlessUI.h"
#include "ViewTestSupport.h"
#include "f_AppMainEntries.h"
#include "f_AppMainFuncs.h"
#include "f_ProgramStart.h"

namespace kv::test {

struct TStarted {
    std::string Program;
    std::vector<std::string> Args;
    std::string Folder;
};

class ShellTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        kvhost::ClearUIRecords();
        kestrune::ClearRecordedCalls();
        started_.clear();
        appmain::SetProgramStarter([this](const std::string& p, const std::vector<std::string>& a, const std::string& f) {
            started_.push_back({p, a, f});
            return true;
        });
        moduleFolder_ = install_->Root() + "modules/";
        std::filesystem::create_directories(moduleFolder_);
        std::filesystem::copy_file(KV_SERVICE_CONFIG,
                                   moduleFolder_ + "ServiceConfig.app",
                                   std::filesystem::copy_options::overwrite_existing);
        appmain::SetModuleFolder(moduleFolder_);
    }
    void TearDown() override {
        appmain::SetProgramStarter(nullptr);
        appmain::SetModuleFolder("");
    }

    // The sub-application folder of the withholding client.
    static std::string AppFolder() { return GetGlobalSubAppInfo()->GetPath(); }
    static void MakeFile(const std::string& path, const std::string& text = "#!/bin/sh\n") {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        SaveStringToFile(text, path);
    }
    // What another process makes of check: its exit code, 0 for true.
    static bool InAnotherProcess(const std::function<bool()>& check) {
        const pid_t pid = fork();
        if (pid == 0) _exit(check() ? 0 : 1);
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    static std::vector<std::string> UIShown(const std::string& kind) {
        std::vector<std::string> texts;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == kind) texts.push_back(r.Text);
        return texts;
    }

    std::vector<TStarted> started_;
    std::string moduleFolder_;
};

}  // namespace kv::test
