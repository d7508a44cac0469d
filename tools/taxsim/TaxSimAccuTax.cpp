#include "TaxSimAccuTax.h"

#include <zip.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>

#include "TaxSimDesk.h"
#include "TaxSimTaxML.h"

namespace taxsim {
namespace {

// {"rows": {...}, "departments": [...], "refuse": null, "files": 1,
//  "noJcfy": false, "pageSize": 100, "years": {year: {"persons": [...],
//  "archived": "N"}}, "year": ""} in TAgent::Data.
json& State(TAgent& agent) {
    json& s = agent.Data["accutax"];
    if (!s.is_object())
        s = {{"rows", json::object()}, {"departments", json::array()}, {"refuse", nullptr}, {"files", 1},
             {"noJcfy", false},        {"pageSize", 100},             {"years", json::object()}, {"year", ""}};
    return s;
}

json& Year(TAgent& agent, const std::string& year) {
    json& y = State(agent)["years"][year];
    if (!y.is_object()) y = {{"persons", json::array()}, {"archived", "N"}};
    return y;
}

std::string Base64(const std::string& bytes) {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
        out += {k[v >> 18], k[(v >> 12) & 63], k[(v >> 6) & 63], k[v & 63]};
    }
    if (i + 1 == bytes.size()) {
        const unsigned v = (unsigned char)bytes[i] << 16;
        out += {k[v >> 18], k[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8;
        out += {k[v >> 18], k[(v >> 12) & 63], k[(v >> 6) & 63], '='};
    }
    return out;
}

// A zip of the files, made through a scratch file; empty on failure.
std::string ZipOf(const std::map<std::string, std::string>& files) {
    char path[] = "/tmp/taxsim-accu-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return {};
    close(fd);
    std::string bytes;
    if (zipFile z = zipOpen(path, APPEND_STATUS_CREATE)) {
        bool ok = true;
        for (const auto& [name, content] : files) {
            zip_fileinfo info{};
            ok = ok && zipOpenNewFileInZip(z, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                           Z_DEFAULT_COMPRESSION) == ZIP_OK;
            ok = ok && zipWriteInFileInZip(z, content.data(), unsigned(content.size())) == ZIP_OK;
            ok = ok && zipCloseFileInZip(z) == ZIP_OK;
        }
        ok = zipClose(z, nullptr) == ZIP_OK && ok;
        if (ok) {
            std::ifstream in(path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
    }
    std::remove(path);
    return bytes;
}

// File number by "type|number" of the staff registry.
std::string FileNumber(TAgent& agent, const std::string& type, const std::string& number) {
    const json& persons = agent.Data["staff"]["persons"];
    const std::string key = type + "|" + number;
    if (!persons.is_object() || !persons.contains(key)) return {};
    return Text(persons[key], "zrrdah");
}

bool KnownFileNumber(TAgent& agent, const std::string& zrrdah) {
    const json& persons = agent.Data["staff"]["persons"];
    if (!persons.is_object() || zrrdah.empty()) return false;
    for (const auto& [key, p] : persons.items())
        if (Text(p, "zrrdah") == zrrdah) return true;
    return false;
}

// The cumulative rows of the department's latest accepted return of the
// year before the month, in the answer's names.
json FiledRows(TAgent& agent, const std::string& bmbh, const std::string& skssqq, bool withJcfy) {
    json& desk = Desk(agent);
    std::string latest;
    for (const auto& [period, serials] : desk["periods"].items()) {
        if (period.substr(0, 4) != skssqq.substr(0, 4) || period >= skssqq) continue;
        const std::string yblsh = InForce(desk, period);
        if (yblsh.empty() || Text(desk["returns"][yblsh], "bmbh") != bmbh) continue;
        if (period > latest) latest = period;
    }
    json rows = json::array();
    if (latest.empty()) return rows;
    const json& filing = desk["returns"][InForce(desk, latest)];
    const json form = MainFormJson(filing["files"].value(kMainFormFile, std::string()));
    for (const json& r : form.value("rows", json::array())) {
        json row = {{"zrrdah", FileNumber(agent, Text(r, "sfzjlxdm"), Text(r, "sfzjhm"))},
                    {"sdxmDm", Text(r, "sdxmdm")},
                    {"ljsre", Text(r, "ljsre")},
                    {"ljfy", Text(r, "ljfy")},
                    {"ljmssr", Text(r, "ljmssr")},
                    {"ljzxkchj", Text(r, "ljzxkcHj")},
                    {"ljqtkchj", Text(r, "ljqtkcHj")},
                    {"ljzykcdjze", Text(r, "ljzykcdjze")},
                    {"ljjmse", Text(r, "ljjmse")},
                    {"ljyyjse", Text(r, "ljyiyujse")},
                    {"ybtse", Text(r, "ybtse")}};
        if (withJcfy) row["ljjbjcfy"] = Text(r, "ljjbjcfy");
        if (!Text(row, "zrrdah").empty()) rows.push_back(std::move(row));
    }
    return rows;
}

json PreviousBase(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    static const char* const kFields[] = {"djxh", "bmbh", "sftshqqtbmsj", "skssqq", "skssqz"};
    if (const std::string missing = MissingText(b, kFields); !missing.empty())
        return Failure(kAccuBadRequest, "请求缺少字段" + missing + "。");
    if (Text(b, "djxh") != r.Djxh) return Failure(kAccuBadRequest, "登记序号与登录的扣缴义务人不一致。");
    if (Text(b, "bmbh").empty()) return Failure(kAccuBadRequest, "部门编号bmbh为空。");
    const std::string others = Text(b, "sftshqqtbmsj");
    if (others != "Y" && others != "N") return Failure(kAccuBadRequest, "sftshqqtbmsj应为Y或N。");
    if (!IsMonthPeriod(Text(b, "skssqq"), Text(b, "skssqz")))
        return Failure(kAccuBadRequest, "所属期起止不是一个完整的自然月。");
    json& s = State(agent);
    if (s["refuse"].is_object()) {
        const json refuse = s["refuse"];
        s["refuse"] = nullptr;
        return Failure(Text(refuse, "code"), Text(refuse, "message"));
    }
    const std::string bmbh = Text(b, "bmbh");
    const json rows = s["rows"].contains(bmbh) ? s["rows"][bmbh]
                                               : FiledRows(agent, bmbh, Text(b, "skssqq"), !s.value("noJcfy", false));
    json file = {{"wqsbljslbDTOList", json::array({{{"xh", "1"}, {"bmbh", bmbh}, {"yspzzyxx", ""},
                                                     {"sbwqsjDTOList", rows}}})}};
    if (others == "Y") {
        json list = json::array();
        for (const json& d : s["departments"]) list.push_back({{"xh", std::to_string(list.size() + 1)}, {"bmbh", d}});
        file["wqsbWfhbmbhDTOList"] = list;
    }
    std::map<std::string, std::string> files;
    const int count = s.value("files", 1);
    for (int i = 0; i < count; ++i) files["wqsj" + std::to_string(i + 1) + ".json"] = file.dump();
    const std::string zip = ZipOf(files);
    if (zip.empty()) return Failure(kHandlerFault, "反馈文件生成失败。");
    json answer = Success();
    answer["data"] = Base64(zip);
    return answer;
}

// "" when the deduction year may be used, else the business code.
std::string YearFault(TAgent& agent, const std::string& year) {
    if (year.empty()) return kKc6wYearEmpty;
    const std::string current = Text(State(agent), "year");
    if (year.size() != 4 || year < "2021" || (!current.empty() && year > current)) return kKc6wYearOutOfRange;
    return {};
}

json Confirm(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    const std::string year = Text(b, "xskcnd");
    if (const std::string code = YearFault(agent, year); !code.empty()) return Failure(code, "享受扣除年度不正确。");
    if (!b.contains("mxList") || !b["mxList"].is_array() || b["mxList"].empty() || b["mxList"].size() > 50)
        return Failure(kAccuBadRequest, "mxList应为1至50条确认信息。");
    json errors = json::array();
    json& persons = Year(agent, year)["persons"];
    for (const json& e : b["mxList"]) {
        const std::string zrrdah = Text(e, "zrrdah"), flag = Text(e, "sfxskc");
        if (flag != "Y" && flag != "N") return Failure(kAccuBadRequest, "sfxskc应为Y或N。");
        if (!KnownFileNumber(agent, zrrdah)) {
            errors.push_back({{"zrrdah", zrrdah}, {"code", kKc6wUnknownPerson}});
            continue;
        }
        json* kept = nullptr;
        for (json& p : persons)
            if (Text(p, "zrrdah") == zrrdah) kept = &p;
        if (!kept) kept = &persons.emplace_back(json{{"zrrdah", zrrdah}, {"kczz", "1"}, {"sfkcqnjcfy", "1"}});
        (*kept)["sfqrkc"] = flag;
    }
    json answer = Success();
    answer["errorList"] = errors;
    return answer;
}

json Confirmations(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    const std::string year = Text(b, "xskcnd");
    if (const std::string code = YearFault(agent, year); !code.empty()) return Failure(code, "享受扣除年度不正确。");
    int page = 0;
    try {
        page = std::stoi(Text(b, "pageNum"));
    } catch (...) {
    }
    if (page < 1) return Failure(kAccuBadRequest, "pageNum应为从1起的页码。");
    const std::string kczz = Text(b, "kczz"), sfkcqnjcfy = Text(b, "sfkcqnjcfy");
    json matching = json::array();
    for (const json& p : Year(agent, year)["persons"])
        if ((kczz.empty() || Text(p, "kczz") == kczz) && (sfkcqnjcfy.empty() || Text(p, "sfkcqnjcfy") == sfkcqnjcfy))
            matching.push_back({{"zrrdah", Text(p, "zrrdah")}, {"sfqrkc", Text(p, "sfqrkc")}});
    const int size = State(agent).value("pageSize", 100);
    json list = json::array();
    if (size <= 0) {
        list = matching;
    } else {
        for (size_t i = size_t(page - 1) * size_t(size); i < matching.size() && list.size() < size_t(size); ++i)
            list.push_back(matching[i]);
    }
    json answer = Success();
    answer["data"] = {{"total", std::to_string(matching.size())}, {"pageSize", std::to_string(size)}, {"mxList", list}};
    return answer;
}

json ArchiveFlag(const TRequest& r, TAgent& agent) {
    const std::string year = Text(r.Body, "nd");
    if (year.size() != 4) return Failure(kAccuBadRequest, "年度nd不正确。");
    json answer = Success();
    answer["data"] = json{{"gjbz", Text(Year(agent, year), "archived")}}.dump();
    return answer;
}

json Control(const json& request, TAgent* agent, int& status) {
    if (!agent) {
        status = request.contains("djxh") ? 404 : 400;
        return {{"error", "缺少或不认识djxh。"}};
    }
    json& s = State(*agent);
    for (const char* key : {"rows", "departments", "refuse", "files", "noJcfy", "pageSize", "year"})
        if (request.contains(key)) s[key] = request[key];
    if (request.contains("persons"))
        for (const auto& [year, list] : request["persons"].items()) Year(*agent, year)["persons"] = list;
    if (request.contains("archived"))
        for (const auto& [year, flag] : request["archived"].items()) Year(*agent, year)["archived"] = flag;
    return s;
}

}  // namespace

void RegisterAccuTaxHandlers(TSimulator& sim) {
    sim.Register("ND001", PreviousBase);
    sim.Register("ND006", Confirmations);
    sim.Register("ND007", Confirm);
    sim.Register("NC003", ArchiveFlag);
    sim.RegisterControl("accutax", Control);
}

}  // namespace taxsim
