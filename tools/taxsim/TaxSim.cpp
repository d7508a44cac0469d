#include "TaxSim.h"
#include "TaxSimCompanies.h"

#include <httplib.h>
#include <sys/random.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "TaxSimDeclare.h"
#include "TaxSimUsage.h"
#include "TaxSimYHBA.h"
#include "TaxSimPayment.h"
#include "TaxSimScjy.h"
#include "TaxSimAssessment.h"
#include "TaxSimScjyPay.h"
#include "TaxSimStaff.h"
#include "TaxSimAccuTax.h"
#include "TaxSimLogin.h"
#include "TaxSimNotices.h"
#include "TaxSimInsurance.h"
#include "TaxSimConfirmations.h"
#include "TaxSimDeduction.h"
#include "f_HttpClientIntf.h"

namespace taxsim {
namespace {

constexpr size_t kKeepReceived = 1000;
constexpr const char* kJson = "application/json;charset=UTF-8";

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string DefaultPath(const std::string& code) { return "/dkdj/" + code; }

std::string RandomSecret() {
    unsigned char bytes[16];
    for (size_t got = 0; got < sizeof bytes;) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n > 0) got += size_t(n);
        else if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "getrandom");
    }
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (const unsigned char b : bytes) (s += hex[b >> 4]) += hex[b & 15];
    return s;
}

// Compares in time independent of where the texts differ.
bool SameSecret(const std::string& given, const std::string& secret) {
    if (secret.empty() || given.size() != secret.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < secret.size(); ++i) diff |= static_cast<unsigned char>(given[i] ^ secret[i]);
    return diff == 0;
}

const std::map<std::string, TFault>& FaultNames() {
    static const std::map<std::string, TFault> m{{"delay", TFault::Delay},
                                                 {"fail", TFault::Fail},
                                                 {"drop", TFault::Drop},
                                                 {"garble", TFault::Garble},
                                                 {"malformed", TFault::Malformed},
                                                 {"lost", TFault::Lost},
                                                 {"late", TFault::Late},
                                                 {"nested", TFault::Nested},
                                                 {"doubled", TFault::Doubled}};
    return m;
}

using TFormParts = std::vector<httplib::MultipartFormData>;

}  // namespace

json Success(json body) {
    json j = {{"type", "SUCCESS"}, {"errorCode", ""}, {"errorMessage", ""}, {"reason", ""}};
    if (!body.is_null()) j["body"] = std::move(body);
    return j;
}

json Failure(const std::string& code, const std::string& message, const std::string& reason) {
    return {{"type", "FAIL"}, {"errorCode", code}, {"errorMessage", message}, {"reason", reason}};
}

int VisitPage(const std::string& url, std::string* body) {
    const std::string scheme = "http://";
    if (url.rfind(scheme, 0) != 0) return -1;
    const size_t path = url.find('/', scheme.size());
    httplib::Client client(url.substr(0, path));
    client.set_read_timeout(10, 0);
    const auto answer = client.Get(path == std::string::npos ? "/" : url.substr(path).c_str());
    if (!answer) return -1;
    if (body) *body = answer->body;
    return answer->status;
}

THandler EchoHandler() {
    return [](const TRequest& r, TAgent&) { return Success(r.Body); };
}

struct TSimulator::TImpl {
    struct TRoute {
        std::string Code;
        THandler Handler;
        bool Async = false;
        int Polls = 0;
        bool NeedsAgent = true;
        bool Login = false;  // answered without a token; an answered token is registered
    };
    struct TToken {
        std::string Djxh;
        bool Expired = false;
    };
    struct TFeedback {
        int PollsLeft = 0;
        json Answer;
    };
    struct TPendingFault {
        TFault Fault;
        int Left;
        int DelayMs;
        std::string Code;  // only requests of this business code; empty: any
    };

    mutable std::mutex mu;
    std::condition_variable stopCv;
    bool stopping = false;
    std::map<std::string, TRoute> routes;  // by path
    std::map<std::string, TTaxMLHandler> taxml;  // by ACTION_CODE
    std::map<std::string, THandler> sxfw;        // by path
    std::map<std::string, TControlHandler> controls;
    std::map<std::string, TPageHandler> pages;
    TTaxMLCodec codec;
    std::map<std::string, TToken> tokens;
    std::map<std::string, TAgent> agents;
    std::map<std::string, std::map<std::string, TFeedback>> feedback;  // DJXH -> yblsh
    std::deque<TPendingFault> faults;
    std::deque<TReceived> received;
    std::string controlSecret = RandomSecret();

    std::string stateFile;

    TFileStore files;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = -1;

    void Install(httplib::Server& s);
    void Clear() {
        std::lock_guard<std::mutex> g(mu);
        tokens.clear();
        agents.clear();
        feedback.clear();
        faults.clear();
        received.clear();
    }
    // Writes the state file, when one is kept; called with mu held.
    void SaveState();
    void Business(const httplib::Request& req, httplib::Response& res, const TFormParts* form = nullptr);
    void TaxML(const TFormParts& form, httplib::Response& res);
    // A Lost or Late fault acting on the answer of a handled request.
    void AfterHandling(httplib::Response& res, const TPendingFault& fault);
    json Sxfw(const TReceived& in, const THandler& handler);
    json Answer(const TReceived& in, int& status);
    json LoginAnswer(const TReceived& in, const TRoute& route);
    json Feedback(const std::string& djxh, const std::string& yblsh);
    json Control(const std::string& name, const json& request, bool change, int& status);
};

void TSimulator::TImpl::Install(httplib::Server& s) {
    s.set_keep_alive_timeout(1);
    // The head and the body of an answer leave in two writes: held back for
    // the client's delayed acknowledgement, every answer on a kept
    // connection waited up to 40 ms.
    s.set_tcp_nodelay(true);
    s.set_read_timeout(5, 0);
    s.set_payload_max_length(64u << 20);
    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (req.path.rfind("/taxsim/", 0) != 0) return httplib::Server::HandlerResponse::Unhandled;
        std::string secret;
        {
            std::lock_guard<std::mutex> g(mu);
            secret = controlSecret;
        }
        if (SameSecret(req.get_header_value(kControlHeader), secret))
            return httplib::Server::HandlerResponse::Unhandled;
        res.status = 403;
        return httplib::Server::HandlerResponse::Handled;
    });

    files.Install(s);

    s.Post("/taxsim/fault", [this](const httplib::Request& req, httplib::Response& res) {
        const json b = json::parse(req.body, nullptr, false);
        const auto it = b.is_object() ? FaultNames().find(b.value("fault", "")) : FaultNames().end();
        if (it == FaultNames().end()) {
            res.status = 400;
            return;
        }
        std::lock_guard<std::mutex> g(mu);
        faults.push_back({it->second, std::max(1, b.value("count", 1)), std::max(0, b.value("delayMs", 0)),
                          b.value("code", "")});
        res.set_content("{}", kJson);
    });
    s.Post("/taxsim/token", [this](const httplib::Request& req, httplib::Response& res) {
        const json b = json::parse(req.body, nullptr, false);
        if (!b.is_object() || b.value("token", "").empty()) {
            res.status = 400;
            return;
        }
        std::lock_guard<std::mutex> g(mu);
        tokens[b.value("token", "")] = {b.value("djxh", ""), b.value("expired", false)};
        res.set_content("{}", kJson);
    });
    s.Post("/taxsim/reset", [this](const httplib::Request&, httplib::Response& res) {
        Clear();
        res.set_content("{}", kJson);
    });
    s.Get("/taxsim/received", [this](const httplib::Request&, httplib::Response& res) {
        json list = json::array();
        std::lock_guard<std::mutex> g(mu);
        for (const TReceived& r : received) list.push_back({{"path", r.Path}, {"headers", r.Headers}, {"body", r.Body}});
        res.set_content(list.dump(), kJson);
    });
    s.Get("/taxsim/agent", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> g(mu);
        const auto it = agents.find(req.get_param_value("djxh"));
        if (it == agents.end()) {
            res.status = 404;
            return;
        }
        res.set_content(json{{"djxh", it->second.Djxh}, {"requests", it->second.Requests}, {"data", it->second.Data}}.dump(),
                        kJson);
    });
    s.Get(R"(/taxsim/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
        json request = json::object();
        for (const auto& [k, v] : req.params) request[k] = v;
        int status = 200;
        const json answer = Control(req.matches[1], request, false, status);
        res.status = status;
        res.set_content(answer.dump(), kJson);
    });
    s.Post(R"(/taxsim/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
        const json request = json::parse(req.body, nullptr, false);
        int status = 400;
        json answer = json{{"error", "请求不是JSON对象。"}};
        if (request.is_object()) {
            status = 200;
            answer = Control(req.matches[1], request, true, status);
        }
        res.status = status;
        res.set_content(answer.dump(), kJson);
    });
    const auto servePage = [this](const std::string& name, const httplib::Request& req, httplib::Response& res) {
        json fields = json::object();
        for (const auto& [k, v] : req.params) fields[k] = v;
        if (req.method == "POST" && !req.body.empty() && !req.is_multipart_form_data()) {
            httplib::Params form;
            httplib::detail::parse_query_text(req.body, form);
            for (const auto& [k, v] : form) fields[k] = v;
        }
        std::lock_guard<std::mutex> g(mu);
        const auto it = pages.find(name);
        if (it == pages.end()) {
            res.status = 404;
            return;
        }
        int status = 200;
        const std::string html = it->second(fields, agents, status);
        res.status = status;
        res.set_content(html, "text/html;charset=UTF-8");
    };
    const auto page = [servePage](const httplib::Request& req, httplib::Response& res) {
        servePage(req.matches[1], req, res);
    };
    s.Get(R"(/pages/(\w+))", page);
    s.Post(R"(/pages/(\w+))", page);
    // The UnionPay page where the client's communication file points.
    s.Get("/dkdj/api/scjy/yljkPage", [servePage](const httplib::Request& req, httplib::Response& res) {
        servePage("unionpay", req, res);
    });
    // The page a business-operation QR voucher's code leads the payer's app to.
    s.Get("/scjy/smjk", [servePage](const httplib::Request& req, httplib::Response& res) { servePage("smjk", req, res); });
    // The form is read part by part, in the order sent.
    s.Post(kTaxMLPath, [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
        TFormParts form;
        if (req.is_multipart_form_data()) {
            read(
                [&](const httplib::MultipartFormData& part) {
                    form.push_back(part);
                    return form.size() <= 1000;
                },
                [&](const char* data, size_t n) {
                    form.back().content.append(data, n);
                    return true;
                });
        } else {
            read([](const char*, size_t) { return true; });
        }
        Business(req, res, &form);
    });
    s.Post(".*", [this](const httplib::Request& req, httplib::Response& res) { Business(req, res); });
}

void TSimulator::TImpl::Business(const httplib::Request& req, httplib::Response& res, const TFormParts* form) {
    TReceived in{req.path, {}, req.body, {}};
    for (const auto& [name, value] : req.headers) in.Headers[Lower(name)] = value;
    if (form)
        for (const auto& part : *form)
            if (part.filename.empty()) in.Form.push_back(part.name + "=" + part.content);

    bool faulty = false;
    TPendingFault fault{TFault::Delay, 0, 0, {}};
    {
        std::lock_guard<std::mutex> g(mu);
        received.push_back(in);
        if (received.size() > kKeepReceived) received.pop_front();
        const auto applies = [&](const TPendingFault& f) {
            return f.Code.empty() || (in.Path.size() > f.Code.size() &&
                                      in.Path.compare(in.Path.size() - f.Code.size() - 1, std::string::npos,
                                                      "/" + f.Code) == 0);
        };
        const auto it = std::find_if(faults.begin(), faults.end(), applies);
        if (it != faults.end()) {
            faulty = true;
            fault = *it;
            if (--it->Left <= 0) faults.erase(it);
        }
    }
    const bool afterwards = faulty && (fault.Fault == TFault::Lost || fault.Fault == TFault::Late);
    if (faulty && !afterwards) {
        switch (fault.Fault) {
            case TFault::Delay: {
                std::unique_lock<std::mutex> lk(mu);
                stopCv.wait_for(lk, std::chrono::milliseconds(fault.DelayMs), [this] { return stopping; });
                break;
            }
            case TFault::Fail:
                res.status = 500;
                res.set_content("服务器内部错误", "text/plain;charset=UTF-8");
                return;
            case TFault::Drop: {
                // The head promises a body that never comes.
                const size_t length = Success().dump().size();
                res.set_content_provider(length, kJson, [](size_t, size_t, httplib::DataSink&) { return false; });
                return;
            }
            case TFault::Garble:
                res.set_header("Content-Encoding", "gzip");
                res.set_content(std::string("\x01\x02 this is not gzip \xff\xfe", 22), "application/octet-stream");
                return;
            case TFault::Malformed:
                res.set_content("{\"type\":\"SUCC", kJson);
                return;
            case TFault::Lost:
            case TFault::Late:
            case TFault::Doubled:
                break;
            case TFault::Nested: {
                constexpr size_t depth = 60000;
                res.set_content(R"({"type":"SUCCESS","x":)" + std::string(depth, '[') + std::string(depth, ']') + "}",
                                kJson);
                return;
            }
        }
    }

    if (form) {
        TaxML(*form, res);
        std::lock_guard<std::mutex> g(mu);
        SaveState();
    } else {
        int status = 200;
        json answer;
        {
            std::lock_guard<std::mutex> g(mu);
            const auto risk = sxfw.find(in.Path);
            const int times = faulty && fault.Fault == TFault::Doubled ? 2 : 1;
            for (int i = 0; i < times; ++i) answer = risk != sxfw.end() ? Sxfw(in, risk->second) : Answer(in, status);
            SaveState();
        }
        res.status = status;
        res.set_content(answer.dump(), kJson);
    }
    if (afterwards) AfterHandling(res, fault);
}

void TSimulator::TImpl::AfterHandling(httplib::Response& res, const TPendingFault& fault) {
    if (fault.Fault == TFault::Late) {
        std::unique_lock<std::mutex> lk(mu);
        stopCv.wait_for(lk, std::chrono::milliseconds(fault.DelayMs), [this] { return stopping; });
        return;
    }
    // Lost: the head promises the answer, which never comes.
    const size_t length = res.body.size();
    const std::string type = res.get_header_value("Content-Type");
    res.body.clear();
    res.headers.erase("Content-Type");
    res.set_content_provider(length, type.c_str(), [](size_t, size_t, httplib::DataSink&) { return false; });
}

// The login services keep their state in one agent of their own.
json TSimulator::TImpl::LoginAnswer(const TReceived& in, const TRoute& route) {
    const json body = json::parse(in.Body, nullptr, false);
    if (!body.is_object()) return Failure(kBadBody, "请求报文不是合法的JSON对象。");
    TAgent& agent = agents[kLoginAgent];
    agent.Djxh = kLoginAgent;
    ++agent.Requests[route.Code];
    json answer;
    try {
        answer = route.Handler(TRequest{in.Path, route.Code, "", in.Headers, in.Body, body}, agent);
    } catch (const std::exception& e) {
        return Failure(kHandlerFault, std::string("模拟服务处理异常：") + e.what());
    }
    const json* given = answer.contains("body") && answer["body"].is_object() ? &answer["body"] : nullptr;
    if (given && given->contains("token") && (*given)["token"].is_string())
        tokens[(*given)["token"].get<std::string>()] = {given->value("djxh", ""), false};
    return answer;
}

json TSimulator::TImpl::Answer(const TReceived& in, int& status) {
    const bool isFeedback = in.Path == kFeedbackPath || in.Path == kServiceFeedbackPath;
    const auto route = routes.find(in.Path);
    if (!isFeedback && route == routes.end()) {
        status = 404;
        return Failure("404", "服务不存在：" + in.Path);
    }

    if (!isFeedback && route->second.Login) return LoginAnswer(in, route->second);
    const auto header = [&](const char* name) {
        const auto it = in.Headers.find(Lower(name));
        return it == in.Headers.end() ? std::string() : it->second;
    };
    const std::string token = header(kv::kHttpTokenHeader);
    const std::string djxh = header(kv::kHttpDjxhHeader);
    const auto tok = tokens.find(token);
    if (token.empty() || tok == tokens.end() || (!tok->second.Djxh.empty() && tok->second.Djxh != djxh))
        return Failure(kTokenInvalid, "登录令牌无效，请重新登录。");
    if (tok->second.Expired) return Failure(kTokenExpired, "登录令牌已过期，请重新登录。");
    if (djxh.empty() && (isFeedback || route->second.NeedsAgent)) return Failure(kNoAgent, "请求缺少纳税人登记序号。");

    const json body = json::parse(in.Body, nullptr, false);
    // A list of records is taken where no flow number is needed.
    const bool list = body.is_array() && !body.empty() && !isFeedback && !route->second.Async &&
                      std::all_of(body.begin(), body.end(), [](const json& e) { return e.is_object(); });
    if (!body.is_object() && !list) return Failure(kBadBody, "请求报文不是合法的JSON对象。");
    const std::string yblsh = body.is_object() && body.contains("yblsh") && body["yblsh"].is_string() ? body["yblsh"].get<std::string>() : "";

    TAgent& agent = agents[djxh];
    agent.Djxh = djxh;
    json answer;
    if (isFeedback) {
        answer = yblsh.empty() ? Failure(kNoYblsh, "反馈请求缺少流水号yblsh。") : Feedback(djxh, yblsh);
    } else {
        const TRoute& r = route->second;
        ++agent.Requests[r.Code];
        TRequest request{in.Path, r.Code, djxh, in.Headers, in.Body, body};
        if (r.Async && yblsh.empty()) return Failure(kNoYblsh, "异步请求缺少流水号yblsh。");
        if (r.Async && feedback[djxh].count(yblsh)) return Failure(kDuplicateYblsh, "流水号重复：" + yblsh);
        try {
            answer = r.Handler(request, agent);
        } catch (const std::exception& e) {
            answer = Failure(kHandlerFault, std::string("模拟服务处理异常：") + e.what());
        }
        if (r.Async) {
            feedback[djxh][yblsh] = {r.Polls, answer};
            answer = Success();
        }
    }
    if (!yblsh.empty()) answer["yblsh"] = yblsh;
    return answer;
}

json TSimulator::TImpl::Control(const std::string& name, const json& request, bool change, int& status) {
    std::lock_guard<std::mutex> g(mu);
    const auto it = controls.find(name);
    if (it == controls.end()) {
        status = 404;
        return {{"error", "没有这个控制操作：" + name}};
    }
    std::string djxh = request.is_object() && request.contains("djxh") && request["djxh"].is_string()
                           ? request["djxh"].get<std::string>()
                           : std::string();
    if (djxh.empty() && (name == "login" || name == "qrcode")) djxh = kLoginAgent;  // the login services' own
    TAgent* agent = nullptr;
    if (!djxh.empty() && change) {
        agent = &agents[djxh];
        agent->Djxh = djxh;
    } else if (!djxh.empty()) {
        const auto a = agents.find(djxh);
        if (a != agents.end()) agent = &a->second;
    }
    try {
        json answer = it->second(request, agent, status);
        if (change) SaveState();
        return answer;
    } catch (const std::exception& e) {
        status = 500;
        return {{"error", std::string("模拟服务处理异常：") + e.what()}};
    }
}

void TSimulator::TImpl::SaveState() {
    if (stateFile.empty()) return;
    json state = {{"agents", json::object()}, {"feedback", json::object()}};
    for (const auto& [djxh, agent] : agents)
        state["agents"][djxh] = {{"requests", agent.Requests}, {"data", agent.Data}};
    for (const auto& [djxh, answers] : feedback)
        for (const auto& [yblsh, f] : answers)
            state["feedback"][djxh][yblsh] = {{"polls", f.PollsLeft}, {"answer", f.Answer}};
    // Texts that are no UTF-8 (a garbled name the office kept) stay readable.
    const std::string text = state.dump(-1, ' ', false, json::error_handler_t::replace);
    const std::string temp = stateFile + ".tmp";
    if (FILE* f = std::fopen(temp.c_str(), "wb")) {
        const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        if (std::fclose(f) == 0 && written && std::rename(temp.c_str(), stateFile.c_str()) == 0) return;
    }
    std::fprintf(stderr, "taxsim: cannot write the state file %s\n", stateFile.c_str());
}

json TSimulator::TImpl::Feedback(const std::string& djxh, const std::string& yblsh) {
    auto& mine = feedback[djxh];
    const auto it = mine.find(yblsh);
    if (it == mine.end()) return Failure(kUnknownYblsh, "未找到该流水号的请求：" + yblsh);
    if (it->second.PollsLeft > 0) {
        --it->second.PollsLeft;
        json j = Success();
        j["errorCode"] = kStillProcessing;
        j["errorMessage"] = "业务正在处理中，请稍后再获取反馈。";
        return j;
    }
    return it->second.Answer;
}

namespace {

std::string SBHeadXml(const std::string& code, const std::string& message) {
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SB_HEAD>";
    if (!code.empty()) x += "<GGCW><GGCWDM>" + code + "</GGCWDM><GGCWXX>" + message + "</GGCWXX></GGCW>";
    return x + "</SB_HEAD>";
}

std::string MultipartAnswer(const std::vector<std::pair<std::string, std::string>>& fields, const std::string* data,
                            const std::string& boundary) {
    std::string body;
    for (const auto& [name, value] : fields)
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    if (data)
        body += "--" + boundary +
                "\r\nContent-Disposition: form-data; name=\"DATA\"; filename=\"DATA.dat\"\r\n"
                "Content-Type: application/octet-stream\r\n\r\n" + *data + "\r\n";
    return body + "--" + boundary + "--\r\n";
}

}  // namespace

// The acceptance service: checks the form as the real peer would, hands
// the unpacked data to the handler and answers with SB_HEAD.xml.
void TSimulator::TImpl::TaxML(const TFormParts& form, httplib::Response& res) {
    const auto part = [&](const char* name) -> const httplib::MultipartFormData* {
        for (const auto& p : form)
            if (p.name == name) return &p;
        return nullptr;
    };
    const auto field = [&](const char* name) {
        const auto* p = part(name);
        return p && p->filename.empty() ? p->content : std::string();
    };
    TTaxMLRequest r;
    r.Code = field("ACTION_CODE");
    r.Djxh = field("ZZDJXH");
    for (const auto& p : form)
        if (p.filename.empty() && !r.Fields.count(p.name)) r.Fields[p.name] = p.content;

    std::lock_guard<std::mutex> g(mu);
    const std::string boundary = "taxsim-answer-boundary";
    // Refusals travel in SB_HEAD.xml as every answer does.
    const auto answer = [&](TTaxMLAnswer a) {
        if (a.HeadXml != "-") a.Files["SB_HEAD.xml"] = a.HeadXml.empty() ? SBHeadXml(a.Code, a.Message) : a.HeadXml;
        std::map<std::string, std::string> fields{{"HAS_BODY", "1"},    {"IS_CRYPT", "1"},       {"SJJMFS", "0004"},
                                                  {"IS_COMPRESS", "1"}, {"ACTION_CODE", r.Code}, {"SENDER", field("SENDER")},
                                                  {"ZZDJXH", r.Djxh},   {"ZIPFILENAME", "DATA.zip"}};
        for (const auto& [k, v] : a.Fields) fields[k] = v;
        std::string data;
        if (fields["HAS_BODY"] == "1") {
            const bool zipped = fields["IS_COMPRESS"] != "1" || (codec.Zip && codec.Zip(a.Files, data));
            if (fields["IS_COMPRESS"] != "1" && !a.Files.empty()) data = a.Files.begin()->second;
            if (!zipped || (fields["IS_CRYPT"] == "1" && (!codec.Seal || !codec.Seal(data, data)))) {
                res.status = 500;
                res.set_content("模拟服务未配置报文加解密", "text/plain;charset=UTF-8");
                return;
            }
        }
        res.set_content(MultipartAnswer({fields.begin(), fields.end()}, fields["HAS_BODY"] == "1" ? &data : nullptr, boundary),
                        ("multipart/form-data; boundary=" + boundary).c_str());
    };
    const auto fail = [&](const std::string& code, const std::string& message) {
        TTaxMLAnswer a;
        a.Code = code;
        a.Message = message;
        answer(std::move(a));
    };
    if (form.empty()) {
        res.status = 400;
        res.set_content("请求不是表单", "text/plain;charset=UTF-8");
        return;
    }
    const auto handler = taxml.find(r.Code);
    if (handler == taxml.end()) {
        res.status = 404;
        res.set_content("服务不存在：" + r.Code, "text/plain;charset=UTF-8");
        return;
    }
    const auto tok = tokens.find(field("token"));
    if (field("token").empty() || tok == tokens.end() || (!tok->second.Djxh.empty() && tok->second.Djxh != r.Djxh))
        return fail(kTokenInvalid, "登录令牌无效，请重新登录。");
    if (r.Fields["HAS_BODY"] == "1") {
        const auto* dataPart = part("DATA");
        if (!dataPart || dataPart->filename.empty()) return fail(kBadBody, "请求缺少报文数据。");
        std::string data = dataPart->content;
        if (r.Fields["IS_CRYPT"] == "1" && (!codec.Unseal || !codec.Unseal(data, data)))
            return fail(kBadBody, "报文数据无法解密。");
        if (r.Fields["IS_COMPRESS"] == "1") {
            if (!codec.Unzip || !codec.Unzip(data, r.Files)) return fail(kBadBody, "报文数据无法解压。");
        } else {
            const std::string name = r.Fields["ZIPFILENAME"];
            r.Files[name.empty() ? "DATA" : name] = data;
        }
    }
    TAgent& agent = agents[r.Djxh];
    agent.Djxh = r.Djxh;
    ++agent.Requests[r.Code];
    try {
        answer(handler->second(r, agent));
    } catch (const std::exception& e) {
        fail(kHandlerFault, std::string("模拟服务处理异常：") + e.what());
    }
}

json TSimulator::TImpl::Sxfw(const TReceived& in, const THandler& handler) {
    const auto it = in.Headers.find("sxfw-qydjxh");
    const std::string djxh = it == in.Headers.end() ? std::string() : it->second;
    const auto fail = [](const std::string& code, const std::string& content) {
        return json{{"type", "FAIL"}, {"code", code}, {"content", content}, {"cause", ""}};
    };
    if (djxh.empty()) return fail(kNoAgent, "请求缺少企业登记序号。");
    const json body = json::parse(in.Body, nullptr, false);
    if (!body.is_object()) return fail(kBadBody, "请求报文不是合法的JSON对象。");
    TAgent& agent = agents[djxh];
    agent.Djxh = djxh;
    ++agent.Requests[in.Path];
    try {
        return handler(TRequest{in.Path, in.Path, djxh, in.Headers, in.Body, body}, agent);
    } catch (const std::exception& e) {
        return fail(kHandlerFault, std::string("模拟服务处理异常：") + e.what());
    }
}

TSimulator::TSimulator() : impl_(std::make_unique<TImpl>()) {}

TSimulator::~TSimulator() { Stop(); }

TFileStore& TSimulator::Files() { return impl_->files; }

int TSimulator::Start(int port) {
    if (impl_->server) return impl_->port;
    auto server = std::make_unique<httplib::Server>();
    impl_->Install(*server);
    const int p = port == 0 ? server->bind_to_any_port("127.0.0.1") : server->bind_to_port("127.0.0.1", port) ? port : -1;
    if (p <= 0) return -1;
    {
        std::lock_guard<std::mutex> g(impl_->mu);
        impl_->stopping = false;
    }
    impl_->server = std::move(server);
    impl_->port = p;
    httplib::Server* s = impl_->server.get();
    impl_->thread = std::thread([s] { s->listen_after_bind(); });
    // A stop before the accept loop runs would be missed.
    for (int i = 0; i < 1000 && !s->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return p;
}

void TSimulator::Stop() {
    if (!impl_->server) return;
    {
        std::lock_guard<std::mutex> g(impl_->mu);
        impl_->stopping = true;
    }
    impl_->stopCv.notify_all();
    impl_->server->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    impl_->server.reset();
    impl_->port = -1;
}

void TSimulator::SetControlSecret(const std::string& secret) {
    std::lock_guard<std::mutex> g(impl_->mu);
    impl_->controlSecret = secret;
}

std::string TSimulator::ControlSecret() const {
    std::lock_guard<std::mutex> g(impl_->mu);
    return impl_->controlSecret;
}

int TSimulator::Port() const { return impl_->port; }

std::string TSimulator::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }

void TSimulator::Register(const std::string& code, THandler handler) { Register(code, DefaultPath(code), std::move(handler)); }

void TSimulator::Register(const std::string& code, const std::string& path, THandler handler) {
    std::lock_guard<std::mutex> g(impl_->mu);
    impl_->routes[path] = {code, std::move(handler), false, 0};
}

void TSimulator::RegisterLogin(const std::string& code, const std::string& path, THandler handler) {
    std::lock_guard<std::mutex> g(impl_->mu);
    impl_->routes[path] = {code, std::move(handler), false, 0, false, true};
}

void TSimulator::RegisterWithoutAgent(const std::string& code, THandler handler) {
    std::lock_guard<std::mutex> g(impl_->mu);
    impl_->routes[DefaultPath(code)] = {code, std::move(handler), false, 0, false};
}

void TSimulator::RegisterAsync(const std::string& code, int pollsBeforeReady, THandler handler) {
    RegisterAsync(code, DefaultPath(code), pollsBeforeReady, std::move(handler));
}

void TSimulator::RegisterAsync(const std::string& code, const std::string& path, int pollsBeforeReady,
                               THandler handler) {
    std::lock_guard<std::mutex> g(impl_->mu);
    impl_->routes[path] = {code, std::move(handler), true, std::max(0, pollsBeforeReady)};
}

void TSimulator::RegisterTaxML(const std::string& code, TTaxMLHandler handler) {
    std::lock_guard<std::mutex> g(impl_->mu);
    impl_->taxml[code] = std::move(handler);
}

void TSimulator::SetTaxMLCodec(TTaxMLCodec codec) {
    std::lock_guard<std::mutex> g(impl_->mu);
    impl_->codec = std::move(codec);
}

void TSimulator::RegisterSxfw(const std::string& path, THandler handler) {
    std::lock_guard<std::mutex> g(impl_->mu);
    impl_->sxfw[path] = std::move(handler);
}

void TSimulator::RegisterPage(const std::string& name, TPageHandler handler) {
    std::lock_guard<std::mutex> g(impl_->mu);
    impl_->pages[name] = std::move(handler);
}

void TSimulator::RegisterControl(const std::string& name, TControlHandler handler) {
    std::lock_guard<std::mutex> g(impl_->mu);
    impl_->controls[name] = std::move(handler);
}

THandler TSimulator::HandlerOf(const std::string& code) const {
    std::lock_guard<std::mutex> g(impl_->mu);
    const auto it = impl_->routes.find(DefaultPath(code));
    return it == impl_->routes.end() ? THandler() : it->second.Handler;
}

TControlHandler TSimulator::ControlOf(const std::string& name) const {
    std::lock_guard<std::mutex> g(impl_->mu);
    const auto it = impl_->controls.find(name);
    return it == impl_->controls.end() ? TControlHandler() : it->second;
}

json TSimulator::Control(const std::string& name, const json& request, bool change, int* status) {
    int s = 200;
    json answer = impl_->Control(name, request, change, s);
    if (status) *status = s;
    return answer;
}

void TSimulator::AddToken(const std::string& token, const std::string& djxh) {
    std::lock_guard<std::mutex> g(impl_->mu);
    impl_->tokens[token] = {djxh, false};
}

void TSimulator::ExpireToken(const std::string& token) {
    std::lock_guard<std::mutex> g(impl_->mu);
    const auto it = impl_->tokens.find(token);
    if (it != impl_->tokens.end()) it->second.Expired = true;
}

void TSimulator::InjectFault(TFault fault, int count, int delayMs, const std::string& code) {
    if (count <= 0) return;
    std::lock_guard<std::mutex> g(impl_->mu);
    impl_->faults.push_back({fault, count, std::max(0, delayMs), code});
}

std::vector<TReceived> TSimulator::Received() const {
    std::lock_guard<std::mutex> g(impl_->mu);
    return {impl_->received.begin(), impl_->received.end()};
}

TAgent TSimulator::Agent(const std::string& djxh) const {
    std::lock_guard<std::mutex> g(impl_->mu);
    const auto it = impl_->agents.find(djxh);
    return it == impl_->agents.end() ? TAgent{} : it->second;
}

void TSimulator::Reset() { impl_->Clear(); }

bool TSimulator::KeepStateIn(const std::string& file, std::string* error) {
    const auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::lock_guard<std::mutex> g(impl_->mu);
    if (FILE* f = std::fopen(file.c_str(), "rb")) {
        std::string text;
        char buf[65536];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
        std::fclose(f);
        const json state = json::parse(text, nullptr, false);
        if (!state.is_object() || !state.value("agents", json()).is_object())
            return fail("状态文件" + file + "不是模拟服务保存的状态。");
        try {
            for (const auto& [djxh, a] : state["agents"].items()) {
                TAgent& agent = impl_->agents[djxh];
                agent.Djxh = djxh;
                agent.Requests = a.value("requests", json::object()).get<std::map<std::string, int>>();
                agent.Data = a.value("data", json::object());
            }
            // The answers are held here: a loop over items() of a temporary reads freed memory.
            const json feedback = state.value("feedback", json::object());
            for (const auto& [djxh, answers] : feedback.items())
                for (const auto& [yblsh, f] : answers.items())
                    impl_->feedback[djxh][yblsh] = {f.value("polls", 0), f.value("answer", json())};
        } catch (const json::exception& e) {
            return fail("状态文件" + file + "无法读取：" + e.what());
        }
    }
    impl_->stateFile = file;
    return true;
}

void RegisterBuiltinHandlers(TSimulator& sim) {
    RegisterUsageHandlers(sim);
    RegisterDeclareHandlers(sim);
    RegisterPaymentHandlers(sim);
    RegisterScjyHandlers(sim);
    RegisterAssessmentHandlers(sim);
    RegisterScjyPayHandlers(sim);
    RegisterStaffHandlers(sim);
    RegisterAccuTaxHandlers(sim);
    RegisterNoticeHandlers(sim);
    RegisterYHBAHandlers(sim);
    RegisterLoginHandlers(sim);
    RegisterCompanyHandlers(sim);
    RegisterInsuranceHandlers(sim);
    RegisterConfirmationHandlers(sim);
    RegisterDeductionHandlers(sim);
}

}  // namespace taxsim
