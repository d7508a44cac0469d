#include "TaxSimLogin.h"

#include <algorithm>
#include <random>

namespace taxsim {
namespace {

// A 1x1 white PNG: the captcha's picture (its text comes from the control).
constexpr const char* kCaptchaPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4//8/AAX+Av4N70a4AAAAAElFTkSuQmCC";

json& State(TAgent& agent) {
    json& s = agent.Data["login"];
    if (!s.is_object())
        s = {{"accounts", json::object()}, {"sbmm", json::object()}, {"captchas", json::object()},
             {"codes", json::object()}, {"serial", 0}, {"latestCode", ""}, {"latestCaptcha", ""}};
    return s;
}

std::string Next(json& s, const char* prefix) {
    s["serial"] = s["serial"].get<int>() + 1;
    static std::mt19937 random{std::random_device{}()};
    return prefix + std::to_string(s["serial"].get<int>()) + "-" + std::to_string(random() % 100000);
}

std::string Str(const json& body, const char* name) { return body.value(name, std::string()); }

// The office's rule of a declaration password: 8 to 20 letters and digits
// with an upper-case and a lower-case letter and a digit.
bool DeclarePasswordAllowed(const std::string& p) {
    const auto has = [&p](char from, char to) {
        return std::any_of(p.begin(), p.end(), [=](char c) { return c >= from && c <= to; });
    };
    const bool onlyLettersAndDigits = std::all_of(p.begin(), p.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
    return p.size() >= 8 && p.size() <= 20 && onlyLettersAndDigits && has('A', 'Z') && has('a', 'z') && has('0', '9');
}

// True when no captcha is needed or the one given is right (and used up).
bool CaptchaPasses(json& s, bool needed, const json& body) {
    if (!needed) return true;
    json& captchas = s["captchas"];
    const std::string id = Str(body, "captchaId");
    const bool right = captchas.contains(id) && captchas[id] == Str(body, "capText");
    captchas.erase(id);
    return right;
}

json Account(const TRequest& r, TAgent& agent) {
    json& s = State(agent);
    const std::string account = Str(r.Body, "account");
    json& accounts = s["accounts"];
    if (!accounts.contains(account)) return Failure(kLoginRefused, "账号或密码错误。");
    json& a = accounts[account];
    if (!CaptchaPasses(s, a.value("captcha", false), r.Body)) return Failure(kCaptchaWrong, "验证码错误。");
    if (a.value("password", "") != Str(r.Body, "password")) {
        a["captcha"] = true;
        return Failure(kLoginRefused, "账号或密码错误。");
    }
    a["captcha"] = false;
    return Success({{"token", Next(s, "acct-")},
                    {"companies", a.value("companies", json::array())},
                    {"name", a.value("name", std::string())}});
}

json Captcha(const TRequest&, TAgent& agent) {
    json& s = State(agent);
    const std::string id = Next(s, "cap-");
    const std::string text = std::to_string(1000 + s["serial"].get<int>() % 9000);
    s["captchas"][id] = text;
    s["latestCaptcha"] = id;
    return Success({{"captchaId", id}, {"image", kCaptchaPng}});
}

json NewCode(const TRequest&, TAgent& agent) {
    json& s = State(agent);
    const std::string id = Next(s, "qr-");
    s["codes"][id] = 1;
    s["latestCode"] = id;
    return Success({{"qrId", id}, {"text", "https://taxsim.invalid/qrlogin?id=" + id}});
}

json Poll(const TRequest& r, TAgent& agent) {
    json& s = State(agent);
    const std::string id = Str(r.Body, "qrId");
    if (!s["codes"].contains(id)) return Success({{"state", -1}});
    const int state = s["codes"][id].get<int>();
    if (state != 0) return Success({{"state", state}});
    s["codes"].erase(id);  // a confirmed code signs in once
    return Success({{"state", 0}, {"token", Next(s, "qr-token-")}});
}

json DeclarePassword(const TRequest& r, TAgent& agent) {
    json& s = State(agent);
    const std::string djxh = Str(r.Body, "djxh");
    json& all = s["sbmm"];
    if (!all.contains(djxh)) return Failure(kLoginRefused, "该单位未设置申报密码。");
    json& c = all[djxh];
    if (!CaptchaPasses(s, c.value("captcha", false), r.Body)) return Failure(kCaptchaWrong, "验证码错误。");
    if (c.value("password", "") != Str(r.Body, "sbmm")) {
        c["captcha"] = true;
        return Failure(kLoginRefused, "申报密码错误。");
    }
    c["captcha"] = false;
    return Success({{"result", c.value("mustChange", false) ? 3 : 0}, {"token", Next(s, "sbmm-")}, {"djxh", djxh}});
}

json ChangeDeclarePassword(const TRequest& r, TAgent& agent) {
    json& all = State(agent)["sbmm"];
    const std::string djxh = Str(r.Body, "djxh");
    if (!all.contains(djxh)) return Failure(kLoginRefused, "该单位未设置申报密码。");
    json& c = all[djxh];
    if (c.value("password", "") != Str(r.Body, "sbmm")) return Failure(kLoginRefused, "原申报密码错误。");
    const std::string fresh = Str(r.Body, "newSbmm");
    if (fresh.empty()) return Failure(kBadBody, "请输入新申报密码。");
    if (!DeclarePasswordAllowed(fresh))
        return Failure(kBadBody, "新申报密码应为8至20位，数字与字母的组合，且字母必须包含有大、小写。");
    c["password"] = fresh;
    c["mustChange"] = false;
    return Success(json::object());
}

json LoginControl(const json& request, TAgent* agent, int& status) {
    if (!agent) {
        status = 400;
        return {{"error", "djxh应为" + std::string(kLoginAgent)}};
    }
    json& s = State(*agent);
    if (request.contains("account"))
        s["accounts"][Str(request, "account")] = {{"password", Str(request, "password")},
                                                  {"companies", request.value("companies", json::array())},
                                                  {"name", Str(request, "name")}};
    if (request.contains("sbmmDjxh"))
        s["sbmm"][Str(request, "sbmmDjxh")] = {{"password", Str(request, "sbmm")},
                                              {"mustChange", request.value("mustChange", false)}};
    if (request.contains("phone")) {
        const std::string id = request.value("qrId", s["latestCode"].get<std::string>()), phone = Str(request, "phone");
        if (!s["codes"].contains(id)) {
            status = 404;
            return {{"error", "二维码不存在"}};
        }
        s["codes"][id] = phone == "confirm" ? 0 : phone == "cancel" ? 3 : 2;
    }
    const std::string captcha = s["latestCaptcha"];
    return {{"qrId", s["latestCode"]}, {"captchaId", captcha},
            {"captchaText", s["captchas"].value(captcha, std::string())}};
}

}  // namespace

void RegisterLoginHandlers(TSimulator& sim) {
    sim.RegisterLogin("LOGIN01", "/login/account", Account);
    sim.RegisterLogin("LOGIN02", "/login/captcha", Captcha);
    sim.RegisterLogin("LOGIN03", "/login/qrcode", NewCode);
    sim.RegisterLogin("LOGIN04", "/login/qrcode/poll", Poll);
    sim.RegisterLogin("LOGIN05", "/login/sbmm", DeclarePassword);
    sim.RegisterLogin("LOGIN06", "/login/sbmm/modify", ChangeDeclarePassword);
    sim.RegisterControl("login", LoginControl);
    sim.RegisterControl("qrcode", LoginControl);
}

}  // namespace taxsim
