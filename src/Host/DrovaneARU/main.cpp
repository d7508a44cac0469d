// The host program: loads every module library of the installation, starts
// their services and reports what they registered.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "HostApi.h"

namespace {

struct TOptions {
    std::string modules = "modules";
    std::string params;
    std::string logs;
};

TOptions ParseArgs(int argc, char** argv) {
    TOptions o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i];
        if (k == "--modules") o.modules = argv[i + 1];
        else if (k == "--params") o.params = argv[i + 1];
        else if (k == "--logs") o.logs = argv[i + 1];
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const TOptions opt = ParseArgs(argc, argv);
    if (!opt.logs.empty()) kvhost::SetLogFolder(opt.logs);
    kvhost::SetAppName("DrovaneARU");
    kvhost::ServiceFactory();
    int rc = 0;
    {
        kvhost::TModuleLoader loader;
        std::vector<std::string> errors;
        const int n = loader.LoadFolder(opt.modules, errors);
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        loader.InitAll("SERVICEDLL=libSvalinor.so;" + opt.params);
        std::printf("已加载模块 %d 个\n", n);
        for (const auto& m : loader.Modules()) {
            if (m.Path.empty()) continue;
            std::printf("%s: %zu 个服务\n", m.Name.c_str(), m.Services.size());
            for (const auto& s : m.Services) std::printf("  %s\n", s.c_str());
        }
        if (n == 0) rc = 1;
        loader.FinalAll();
        kvhost::DropServices();
    }
    return rc;
}
