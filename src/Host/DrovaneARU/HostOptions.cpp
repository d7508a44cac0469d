#include "HostOptions.h"

#include <filesystem>
#include <map>

#include "f_SysUtils.h"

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
        {"--walk", {&THostOptions::Walk, false}},        {"--walk-driver", {&THostOptions::WalkDriver, false}},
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
        if (a == "--verbose") {
            o.Verbose = true;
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
    if (o.Walk.empty() != o.WalkDriver.empty() || (!o.Walk.empty() && (o.TaxSim.empty() || !o.Screenshots.empty()))) {
        error = "选项--walk和--walk-driver须一同给出，并需要--taxsim，不能与--screenshots同用。";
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
           "  --walk <目录>         在窗口中走查一个月的业务，每步截图写到该目录（需要 --walk-driver 和 --taxsim）\n"
           "  --walk-driver <库>    走查的步骤库\n"
           "  --verbose             另外列出安装目录、加载的模块和服务及启动过程\n"
           "  --help                显示本说明\n"
           "退出码：0 完成；1 运行的任务失败（原因见错误输出）；2 命令行有误。\n";
}

bool CheckInstallationPath(const std::string& folder, std::string& error) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    const std::string path = ec ? folder : absolute.string();
    if (kv::IsUtf8(path)) return true;
    // Each byte that starts no UTF-8 character is shown as \xHH.
    static const char* const hex = "0123456789ABCDEF";
    std::string shown;
    for (size_t i = 0; i < path.size();) {
        size_t n = 1;
        while (n <= 4 && i + n <= path.size() && !kv::IsUtf8(std::string_view(path).substr(i, n))) ++n;
        if (n <= 4 && i + n <= path.size()) {
            shown.append(path, i, n);
            i += n;
            continue;
        }
        const auto byte = static_cast<unsigned char>(path[i++]);
        ((shown += "\\x") += hex[byte >> 4]) += hex[byte & 15];
    }
    error = "安装目录[" + shown +
            "]的路径含有非UTF-8编码的字节，客户端无法使用该目录（申报状态和请求以UTF-8文本记录路径）。"
            "请改用路径只含UTF-8字符的目录。";
    return false;
}

}  // namespace kvhost
