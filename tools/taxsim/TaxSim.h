// The loopback stand-in for the tax authority's services. It answers on
// 127.0.0.1 only. The cloud and main services take JSON and answer in the
// envelope the JSON channels read:
//   {"type":"SUCCESS","errorCode":"","errorMessage":"","reason":"", "body":...}
// and, for a refusal, type "FAIL" with the code and message. Business codes
// are routed by path (by default "/dkdj/" + code); codes registered as
// asynchronous take a first request carrying "yblsh" and answer the polls
// {"yblsh": ...} on the feedback path with errorCode "10042" until ready.
// Every business request must carry a known token and the agent's DJXH in
// the headers the host's HTTP client sends. The acceptance service (path
// kTaxMLPath) takes the TaxML-over-HTTP form: head fields, a token field
// and the data part, zipped and enciphered as the installation does it
// (the codec a test hands over), and answers in the same form with the
// feedback head file SB_HEAD.xml among the zipped files. The tax-risk
// service answers {"type", "code", "content", "cause"} and knows the agent
// by the Sxfw-Qydjxh header. Tests (or a control endpoint
// under /taxsim/) can make the next requests be delayed, fail, be dropped
// or answered with garbage.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TaxSimFiles.h"

namespace taxsim {

using json = nlohmann::json;

inline constexpr const char* kFeedbackPath = "/dkdj/synfk";
inline constexpr const char* kServiceFeedbackPath = "/dkdj/service/synfk";
inline constexpr const char* kTaxMLPath = "/sbzx/taxml";
inline constexpr const char* kStillProcessing = "10042";
inline constexpr const char* kTokenExpired = "19008";
inline constexpr const char* kTokenInvalid = "19009";
// Refusals of the simulator's own checks.
inline constexpr const char* kNoAgent = "10010";
inline constexpr const char* kBadBody = "10011";
inline constexpr const char* kNoYblsh = "10043";
inline constexpr const char* kUnknownYblsh = "10044";
inline constexpr const char* kDuplicateYblsh = "10045";
inline constexpr const char* kHandlerFault = "10099";

inline constexpr const char* kControlHeader = "TaxSim-Control";
inline constexpr const char* kLoginAgent = "login";

json Success(json body = nullptr);
json Failure(const std::string& code, const std::string& message, const std::string& reason = "");

// A business request as a handler sees it.
struct TRequest {
    std::string Path;
    std::string Code;
    std::string Djxh;
    std::map<std::string, std::string> Headers;  // names in lower case
    std::string RawBody;
    json Body;
};

// What the simulator keeps of one withholding agent (by DJXH).
struct TAgent {
    std::string Djxh;
    std::map<std::string, int> Requests;  // business code -> requests seen
    json Data = json::object();           // the handlers' own records
};

// Gives the answer envelope (Success or Failure); runs under the
// simulator's lock, so it may read and change the agent freely.
using THandler = std::function<json(const TRequest&, TAgent&)>;
// A control operation of a test: GET /taxsim/<name>?... reads (the query
// parameters as a JSON object of texts; agent null when the DJXH named by
// "djxh" was never seen), POST /taxsim/<name> with a JSON object changes
// (the agent is made when "djxh" names one). Runs under the simulator's
// lock; status is 200 unless the handler sets another.
using TControlHandler = std::function<json(const json& request, TAgent* agent, int& status)>;
// A page that the system browser visits (no token, no agent header):
// GET /pages/<name>?... with the query parameters, or POST with the form
// fields, as a JSON object of texts. Runs under the simulator's lock with
// every agent (by DJXH); answers the page's HTML, status 200 unless set.
inline constexpr const char* kPagesPath = "/pages/";
using TPageHandler =
    std::function<std::string(const json& fields, std::map<std::string, TAgent>& agents, int& status)>;
// Visits a page url ("http://host:port/path?query") by GET as the system
// browser does; the HTTP status, -1 without an answer.
int VisitPage(const std::string& url, std::string* body = nullptr);
// Answers the request body back as the body.
THandler EchoHandler();

enum class TFault {
    Delay,      // answer normally after the delay
    Fail,       // HTTP 500
    Drop,       // the connection closes in the middle of the answer
    Garble,     // an answer whose bytes cannot be decoded
    Malformed,  // HTTP 200 whose body is not JSON
    // The request is handled as usual, then the answer goes astray: the
    // office keeps what it was sent while the client learns nothing.
    Lost,       // the connection closes instead of the answer
    Late,       // the answer comes after the delay
    Nested,     // a success envelope with a member nested 60,000 deep
    // The request reached the office twice (a network that sent it again):
    // both are handled, the client hears the answer to the second.
    Doubled,
};

// A TaxML-over-HTTP request as its handler sees it.
struct TTaxMLRequest {
    std::string Code;  // ACTION_CODE
    std::string Djxh;  // ZZDJXH
    std::map<std::string, std::string> Fields;
    // The data part deciphered and unzipped (name -> bytes); a data part
    // sent unzipped stands under ZIPFILENAME, or "DATA".
    std::map<std::string, std::string> Files;
};
struct TTaxMLAnswer {
    // GGCWDM and GGCWXX of SB_HEAD.xml; an empty code writes no GGCW.
    std::string Code, Message;
    std::map<std::string, std::string> Files;
    // Replaces the generated SB_HEAD.xml when set; "-" leaves it out.
    std::string HeadXml;
    // Answer fields besides (or replacing) the generated ones.
    std::map<std::string, std::string> Fields;
};
using TTaxMLHandler = std::function<TTaxMLAnswer(const TTaxMLRequest&, TAgent&)>;

// How the installation zips and enciphers the data part, as a test hands
// it over (the simulator keeps no key of its own).
struct TTaxMLCodec {
    std::function<bool(const std::string& plain, std::string& sealed)> Seal;
    std::function<bool(const std::string& sealed, std::string& plain)> Unseal;
    std::function<bool(const std::map<std::string, std::string>& files, std::string& zip)> Zip;
    std::function<bool(const std::string& zip, std::map<std::string, std::string>& files)> Unzip;
};

// What arrived, in order (business requests only).
struct TReceived {
    std::string Path;
    std::map<std::string, std::string> Headers;  // names in lower case
    std::string Body;
    // The text fields of a form post, in the order sent ("name=value").
    std::vector<std::string> Form;
};

class TSimulator {
public:
    TSimulator();
    ~TSimulator();
    TSimulator(const TSimulator&) = delete;
    TSimulator& operator=(const TSimulator&) = delete;

    // Listens on 127.0.0.1:port (0: a free port); the port, or -1.
    int Start(int port = 0);
    void Stop();
    int Port() const;
    std::string BaseUrl() const;

    void Register(const std::string& code, THandler handler);
    void Register(const std::string& code, const std::string& path, THandler handler);
    // A login service: answered without a token, its state kept in the
    // agent kLoginAgent; a token in the answer's body is registered (bound
    // to the body's "djxh" when given) before the answer goes out.
    void RegisterLogin(const std::string& code, const std::string& path, THandler handler);
    // A service that needs a login but no agent (usage tracking).
    void RegisterWithoutAgent(const std::string& code, THandler handler);
    // The handler's answer is computed at the first request and handed out
    // to the poll that follows pollsBeforeReady "10042" answers.
    void RegisterAsync(const std::string& code, int pollsBeforeReady, THandler handler);
    void RegisterAsync(const std::string& code, const std::string& path, int pollsBeforeReady, THandler handler);

    // An acceptance-service business code (ACTION_CODE of the form).
    void RegisterTaxML(const std::string& code, TTaxMLHandler handler);
    void SetTaxMLCodec(TTaxMLCodec codec);
    // A tax-risk service path; the handler gives the whole answer.
    void RegisterSxfw(const std::string& path, THandler handler);
    void RegisterControl(const std::string& name, TControlHandler handler);
    void RegisterPage(const std::string& name, TPageHandler handler);
    // What is registered under the code (its default path) or the control
    // name; empty when nothing is. A service that extends another's keeps
    // it for the requests that are not its own.
    THandler HandlerOf(const std::string& code) const;
    TControlHandler ControlOf(const std::string& name) const;
    // The control routes (/taxsim/...) answer only a request whose header
    // kControlHeader carries this secret (403 otherwise). A new simulator
    // makes a random one; the executable takes it from its input.
    void SetControlSecret(const std::string& secret);
    std::string ControlSecret() const;
    // What the control route answers, without HTTP (change: as a POST).
    json Control(const std::string& name, const json& request, bool change, int* status = nullptr);

    // A token that business requests may carry; bound to one agent when
    // djxh is given.
    void AddToken(const std::string& token, const std::string& djxh = "");
    // The token is still recognised, but answered "19008".
    void ExpireToken(const std::string& token);

    // The next count business requests meet the fault (after those already
    // queued); delayMs is the wait of a Delay. With a business code only
    // the requests of that code (path ".../<code>") meet it, the others
    // pass it by.
    void InjectFault(TFault fault, int count, int delayMs = 0, const std::string& code = "");

    std::vector<TReceived> Received() const;
    // A copy of the agent's state (empty when never seen).
    TAgent Agent(const std::string& djxh) const;
    // Forgets tokens, agents, faults and what was received; keeps handlers.
    void Reset();
    // Keeps what the office holds of its agents (and the answers its
    // asynchronous requests still owe) in the file, as the real office
    // keeps it across the client's runs: a file that exists replaces the
    // agents at once, and every handled request and control change writes
    // it anew (whole, then renamed over the old one). False with the reason
    // when the file exists and cannot be read.
    bool KeepStateIn(const std::string& file, std::string* error = nullptr);
    // The files served under /files/ (TaxSimFiles.h).
    TFileStore& Files();

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
};

// Registers the handlers the simulator always offers (the executable's set):
// usage tracking, the YKYJ filing with its feedback (TaxSimDeclare.h) and
// the payment ledger (TaxSimPayment.h), the business-operation services
// (TaxSimScjy.h) and the preferential-treatment filings (TaxSimYHBA.h).
void RegisterBuiltinHandlers(TSimulator& sim);

}  // namespace taxsim
