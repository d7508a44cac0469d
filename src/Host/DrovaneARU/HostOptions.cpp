#include "HostOptions.h"

#include <map>

namespace kvhost {
namespace {

struct TValueOption {
    std::string THostOptions::*Field;
    bool MayBeEmpty;
};

const std::map<std::string, TValueOption>& ValueOptions() {
    static const std::map<std::string, TValueOption> m{
        {"--modules", {&THostOptions::Modules, false}},  {"--params", {&THostOptions::Params, true}},
        {"--logs", {&THostOptions::Logs, false}},        {"--install", {&THostOptions::Install, false}},
        {"--taxsim", {&THostOptions::TaxSim, false}},    {"--ui", {&THostOptions::UI, false}},
        {"--screenshots", {&THostOptions::Screenshots, false}},
    };
    return m;
}

}  // namespace

bool ParseHostOptions(const std::vector<std::string>& args, THostOptions& o, std::string& error) {
    o = THostOptions{};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.Help = true;
            continue;
        }
        const auto it = ValueOptions().find(a);
        if (it == ValueOptions().end()) {
            error = a.rfind("-", 0) == 0 ? "未知的选项：" + a : "多余的参数：" + a;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = "选项" + a + "缺少取值。";
            return false;
        }
        const std::string& value = args[++i];
        if (value.empty() && !it->second.MayBeEmpty) {
            error = "选项" + a + "的取值为空。";
            return false;
        }
        o.*(it->second.Field) = value;
    }
    if (o.UI != "headless" && o.UI != "window") {
        error = "选项--ui的取值应为headless或window：" + o.UI;
        return false;
    }
    if (!o.TaxSim.empty() && o.Install.empty()) {
        error = "选项--taxsim需要同时给出--install（模拟服务只为一个安装目录运行）。";
        return false;
    }
    return true;
}

std::string HostUsage(const std::string& program) {
    return "用法：" + program +
           " [选项]\n"
           "  --install <目录>      安装目录（不存在时按演示安装创建）\n"
           "  --modules <目录>      模块库所在目录（默认：程序旁的 modules）\n"
           "  --params <参数>       启动参数，形如 KEY=VALUE;KEY=VALUE（默认：STARTTYPE=1）\n"
           "  --logs <目录>         日志目录\n"
           "  --taxsim <程序>       以本机模拟服务运行演示企业的本月申报（需要 --install）\n"
           "  --ui headless|window  无窗口运行（默认）或打开主窗口\n"
           "  --screenshots <目录>  把主窗口和各视图截图写到该目录\n"
           "  --help                显示本说明\n"
           "退出码：0 完成；1 运行的任务失败（原因见错误输出）；2 命令行有误。\n";
}

}  // namespace kvhost
