#include "TaxSimConfirmations.h"

#include "TaxSimDesk.h"

namespace taxsim {
namespace {

json& Book(TAgent& agent) {
    json& b = agent.Data["confirmations"];
    if (!b.is_object()) b = {{"records", json::array()}, {"invitations", json::array()}};
    return b;
}

bool IsMonth(const std::string& s) {
    if (s.size() != 6 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    const int month = std::stoi(s.substr(4));
    return month >= 1 && month <= 12;
}

json* RecordOf(json& records, const json& person) {
    for (json& r : records)
        if (Text(r, "nsrid") == Text(person, "nsrid") && Text(r, "zzlx") == Text(person, "zzlx") &&
            Text(r, "zzhm") == Text(person, "zzhm"))
            return &r;
    return nullptr;
}

json Load(const TRequest&, TAgent& agent) {
    json answer = Success();
    answer["data"] = Book(agent)["records"];
    return answer;
}

json Invite(const TRequest& r, TAgent& agent) {
    static const char* const fields[] = {"sdyf", "fqsj"};
    if (const std::string missing = MissingText(r.Body, fields); !missing.empty())
        return Failure(kConfirmationRefused, "缺少" + missing + "。");
    if (!IsMonth(Text(r.Body, "sdyf"))) return Failure(kConfirmationRefused, "所得月份应为yyyymm。");
    const auto list = r.Body.find("ryxxlb");
    if (list == r.Body.end() || !list->is_array() || list->empty())
        return Failure(kConfirmationRefused, "请选择需要发起确认邀请的纳税人。");
    json& book = Book(agent);
    std::vector<json*> invited;
    for (const json& person : *list) {
        json* record = person.is_object() ? RecordOf(book["records"], person) : nullptr;
        if (!record) return Failure(kConfirmationRefused, "纳税人[" + Text(person, "zzhm") + "]无需确认。");
        const std::string state = Text(*record, "yqqrzt");
        if (state != "0" && state != "1")
            return Failure(kConfirmationRefused, "纳税人[" + Text(*record, "xm") + "]当前状态不允许发起确认邀请。");
        invited.push_back(record);
    }
    for (json* record : invited) (*record)["yqqrzt"] = "2";
    book["invitations"].push_back(r.Body);
    json answer = Success();
    answer["data"] = {{"cgs", invited.size()}};
    return answer;
}

json ConfirmationsControl(const json& request, TAgent* agent, int& status) {
    if (!agent) {
        status = 400;
        return {{"error", "应给出djxh。"}};
    }
    json& book = Book(*agent);
    if (request.contains("records")) {
        if (!request["records"].is_array()) {
            status = 400;
            return {{"error", "records应为列表。"}};
        }
        book["records"] = request["records"];
    }
    return book;
}

}  // namespace

void SeedDemoConfirmations(TSimulator& sim, const std::string& djxh) {
    struct TDemo {
        const char *Xm, *Zzhm, *State;
    };
    static const TDemo demo[] = {{"李明", "110101198003074512", "0"}, {"王芳", "310104198811236025", "0"},
                                 {"赵磊", "440106199002154338", "1"}, {"陈静", "510107198507219046", "2"},
                                 {"刘洋", "320102197912302151", "3"}};
    json records = json::array();
    int n = 0;
    for (const TDemo& d : demo)
        records.push_back({{"nsrid", "DEMO-QR-" + std::to_string(++n)}, {"xm", d.Xm}, {"zzlx", "201"},
                           {"zzhm", d.Zzhm}, {"gjdq", "156"}, {"yqqrzt", d.State}});
    sim.Control("confirmations", {{"djxh", djxh}, {"records", records}}, true);
}

void RegisterConfirmationHandlers(TSimulator& sim) {
    sim.Register("NX010", Load);
    sim.Register("G011010", Invite);
    sim.RegisterControl("confirmations", ConfirmationsControl);
}

}  // namespace taxsim
