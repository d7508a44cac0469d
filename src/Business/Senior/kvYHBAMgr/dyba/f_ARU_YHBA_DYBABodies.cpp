#include "f_ARU_YHBA_DYBABodies.h"

#include <set>
#include <vector>

#include "f_ARU_YHBA_DYBARecord.h"
#include "f_ARU_YHBA_Envelope.h"
#include "f_BaseFuncsIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

using json = nlohmann::json;

constexpr const char* kNines11 = "99999999999";
constexpr const char* kNines10 = "9999999999";
constexpr const char* kBodyFailed = "报文组织失败。";

// A body key and the row property it is read from.
struct TKey {
    const char* Json;
    const char* Prop;
};
// The row keys of one row kind (by its dictionary code).
struct TRowKeys {
    std::string (IDYBASJLBCodeDict::*Code)();
    std::vector<TKey> Keys;
};

struct TBodyKind {
    const char* Writer;
    std::string (IDYBASBLBCodeDict::*Code)();
    const char* SummaryKey;
    const char* RowsKey;
    const char* Fddbrxm;  // also jbr
    const char* Lrrdm;
    const char* AgencyKeys[2];
    // FSSGS and SSGS rows carry the keys of their row kind.
    std::vector<TRowKeys> RowKinds;
    // JSRG rows all carry these.
    std::vector<TKey> CommonRowKeys;
};

using S = IDYBASJLBCodeDict;
using H = IDYBASBLBCodeDict;

const TBodyKind kFSSGS{"DoWriteGenerateFSSGSDeclareJSon", &H::GetBALB_FSSGS, "fssgqjlbaZbDTO", "fssgqjlbaMxDTOList",
                       kNines11, kNines11, {"dljgr", "dljbr"},
                       {{&S::GetFSSGS_GPQQ,
                         {{"gpqqsyr", "SYR"}, {"gpqqxqr", "XQR"}, {"gpqqkcsr", "KCSR"}, {"gpqqqdcb", "QDCB"},
                          {"gpqqgfs", "GS"}, {"gpqqcgbl", "CGBL"}}},
                        {&S::GetFSSGS_XZXGP,
                         {{"xzxgpsyr", "SYR"}, {"xzxgpjjr", "JJR"}, {"xzxgpkcsr", "KCSR"}, {"xzxgpqdcb", "QDCB"},
                          {"xzxgpgfs", "GS"}, {"xzxgpcgbl", "CGBL"}}},
                        {&S::GetFSSGS_GQJL,
                         {{"gqjlsyr", "SYR"}, {"gqjlkssr", "KCSR"}, {"gqjlgfs", "GS"}, {"gqjlcgbl", "CGBL"}}}},
                       {}};
const TBodyKind kSSGS{"DoWriteGenerateSSGSDeclareJSon", &H::GetBALB_SSGS, "ssgqjlbaZbDTO", "ssgqjlbaMxDTOList",
                      kNines11, kNines10, {"dljgr", "dljbr"},
                      {{&S::GetSSGS_GPQQ,
                        {{"rzsgys", "RZSGYS"}, {"xqr", "XQR"}, {"xqrsj", "XQRSJ"}, {"xqj", "XQJ"}, {"gfs", "XQGS"}}},
                       {&S::GetSSGS_XZXGP,
                        {{"rzsgys", "RZSGYS"}, {"gpdjr", "GPDJR"}, {"djrsj", "GPDJRSJ"}, {"gpjjr", "JJR"},
                         {"jjrsj", "JJRSJ"}, {"sjczze", "SJCZZE"}, {"xzxjjs", "BPCJJS"}, {"xzxgpzgps", "ZGPS"}}},
                       {&S::GetSSGS_GQJL,
                        {{"rzsgys", "RZSGYS"}, {"syr", "SYR"}, {"syrsj", "SYRSJ"}, {"gqjlgfs", "JLGPS"}}}},
                      {}};
const TBodyKind kJSRG{"DoWriteGenerateJSRGDeclareJSon", &H::GetBALB_JSRG, "jscgbaZbDTO", "jscgbaMxDTOS",
                      kNines10, kNines11, {"dljgrmc", "dljgjbrxm"}, {},
                      {{"lxdz", "LXDZ"}, {"lxdh", "LXDH"}, {"cgbl", "CGBL"}, {"gfs", "GS"}}};
const TBodyKind kNDBGB{"DoWriteGenerateNDBGDeclareJSon", &H::GetBALB_NDBGB, "dynsndbgZbDTO", "dynsndbgMxDTOS",
                       kNines10, kNines11, {"dljgrmc", "dljgjbrxm"}, {},
                       {{"ztzrqkgs", "ZTQK_ZRGS"}, {"zrcgbl", "ZTQK_ZRCGBL"}, {"ztsyqkgs", "ZTQK_SYGS"},
                        {"ztsyqkcgbl", "ZTQK_SYCGBL"}, {"ztqkkjgrsds", "SE"}}};

// The annual report's groups: filled when the head chose the mode.
struct TModeGroup {
    const char* Flag;
    std::vector<TKey> Keys;
};
const std::vector<TModeGroup>& NDBGBGroups() {
    static const std::vector<TModeGroup> groups{
        {"GQJLFSGPQQ", {{"gpqqzrgfs", "GPQQ_ZRGS"}, {"gpqqzrcgbl", "GPQQ_ZRCGBL"}, {"gpqqsygfs", "GPQQ_SYGS"},
                        {"gpqqsycgbl", "GPQQ_SYCGBL"}}},
        {"GQJLFSXZXGP", {{"xzxgpzrgfs", "XZXGP_ZRGS"}, {"xzxgpzrcgbl", "XZXGP_ZRCGBL"}, {"xzxgpsygfs", "XZXGP_SYGS"},
                         {"xzxgpsycgbl", "XZXGP_SYCGBL"}}},
        {"GQJLFSGQJL", {{"gqjlzrgfs", "GQJL_ZRGS"}, {"gqjlzrcgbl", "GQJL_ZRCGBL"}, {"gqjlsygfs", "GQJL_SYGS"},
                        {"gqjlsycgbl", "GQJL_SYCGBL"}}},
        {"GQJLFSJSRG", {{"jscgzrgfs", "JSRG_ZRGS"}, {"jscgzrcgbl", "JSRG_ZRCGBL"}, {"jscgsygfs", "JSRG_SYGS"},
                        {"jscgsycgbl", "JSRG_SYCGBL"}}},
    };
    return groups;
}

std::string Text(IARU_YHBA_DYBADeclareItem& head, const char* name) {
    std::string text;
    head.GetPropText(name, text);
    return text;
}
std::string Text(IARU_YHBA_DYBAItem& row, const char* name) {
    std::string text;
    row.GetPropValue(name, text);
    return text;
}
bool Chosen(IARU_YHBA_DYBADeclareItem& head, const char* flag) { return Text(head, flag) == "1"; }

// The chosen modes' codes joined by ",": "1" stock options, "2" restricted
// stock, "3" equity award, "4" technology achievements.
std::string ChosenModes(IARU_YHBA_DYBADeclareItem& head, bool withTechnology) {
    std::string modes;
    const std::pair<const char*, const char*> flags[] = {
        {"GQJLFSGPQQ", "1"}, {"GQJLFSXZXGP", "2"}, {"GQJLFSGQJL", "3"}, {"GQJLFSJSRG", "4"}};
    for (const auto& [flag, code] : flags) {
        if (!withTechnology && std::string(code) == "4") continue;
        if (Chosen(head, flag)) modes += (modes.empty() ? "" : ",") + std::string(code);
    }
    return modes;
}

json CommonSummary(IARU_YHBA_DYBADeclareItem& head, const TBodyKind& kind) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("未获取到扣缴义务人信息。");
    const std::string today = FormatDateTime("yyyy-mm-dd", Now());
    json s = {{"baxh", ""},
              {"nsrdah", agent->GetDJXH()},
              {"lxr", head.GetLXR()},
              {"lxdh", head.GetLXDH()},
              {"tbrq", FormatDateTime("yyyy-mm-dd", head.GetDYBASJ())},
              {"sfdlsb", "N"},
              {"dlsbrq", today},
              {"dljbrzyzjhm", ""},
              {"slrDm", kNines11},
              {"xgrDm", kNines11},
              {"slrq", today},
              {"lrrq", today},
              {"xgrq", today},
              {"slswjgDm", agent->GetZGSWJG()},
              {"sjgsdq", agent->GetZGSWJG()},
              {"sjxgdq", agent->GetZGSWJG()},
              {"jyqdDm", "13"},
              {"requestid", GetGlobalBaseFuncs()->NewGuidText()},
              {"fddbrxm", kind.Fddbrxm},
              {"jbr", kind.Fddbrxm},
              {"lrrDm", kind.Lrrdm},
              {"bars", std::to_string(head.GetNSRS())}};
    for (const char* key : kind.AgencyKeys) s[key] = "";
    return s;
}

json PersonKeys(INsrItem& nsr) {
    return {{"zrrdah", nsr.GetZRRDZDAH()},
            {"zwxm", nsr.GetXM()},
            {"ywxm", nsr.GetXM()},
            {"sfzjlxDm", GetZZLXCodeDict()->GetNewCodeByCode(nsr.GetZZLX()).Text()},
            {"sfzjhm", nsr.GetZZHM()},
            {"gjhdqDm", nsr.GetGJ()}};
}

void AddKeys(json& object, IARU_YHBA_DYBAItem& row, const std::vector<TKey>& keys) {
    for (const TKey& k : keys) object[k.Json] = Text(row, k.Prop);
}

const std::vector<TKey>* KeysOfRowKind(const TBodyKind& kind, const std::string& bblb) {
    IPtr<IDYBASJLBCodeDict> codes = DYBARowKinds();
    for (const TRowKeys& r : kind.RowKinds)
        if (((*codes).*r.Code)() == bblb) return &r.Keys;
    return nullptr;
}

// The persons of the rows whose status is not abnormal.
int NormalPersons(IARU_YHBA_DYBAItems& rows) {
    std::set<std::string> persons;
    for (int i = 0; i < rows.GetCount(); ++i)
        if (IPtr<INsrItem> nsr = rows.GetDYBAItem(i)->GetNSR(); nsr && nsr->GetNSRZT() != 1)
            persons.insert(nsr->GetNSRID());
    return int(persons.size());
}

// The kind's own summary keys.
void KindSummary(const TBodyKind& kind, IARU_YHBA_DYBADeclareItem& head, IARU_YHBA_DYBAItems& rows, json& s) {
    IPtr<IBaseFuncs> funcs = GetGlobalBaseFuncs();
    const auto yesNo = [&](const char* flag) { return Chosen(head, flag) ? "Y" : "N"; };
    const auto rounded = [&](const char* name) {
        Currency amount;
        Currency::TryParse(Text(head, name), amount);
        return Currency::FromDouble(funcs->RoundTo(amount.ToDouble(), 2)).ToShortString();
    };
    if (&kind == &kFSSGS) {
        s["gqjlxs"] = ChosenModes(head, false);
        s["gqjlrs"] = std::to_string(head.GetNSRS());
        s["j6gypjrs"] = Text(head, "LYPJRS");
        s["bgssfwxzxxy"] = yesNo("BGSSFXZXHY");
        s["djxh"] = "";
        s["bdgsnsrsbh"] = Text(head, "BDGSNSRSBH");
        s["bdgssfwxzxxy"] = yesNo("BDGSSFXZXHY");
        s["bars"] = std::to_string(NormalPersons(rows));
    } else if (&kind == &kSSGS) {
        s["gpDm"] = Text(head, "GPDM");
        s["gqjlxs"] = ChosenModes(head, false);
        s["gqjlrs"] = std::to_string(head.GetNSRS());
    } else if (&kind == &kJSRG) {
        s["jscgmc"] = Text(head, "JSCGMC");
        s["jscglxDm"] = std::to_string(Supports<IARU_YHBA_DYBAJSRGDeclareInfo>(&head)->GetJSCGLX());
        s["fzjgmc_1"] = Text(head, "FZBM");
        s["zsbh"] = Text(head, "JSCGZSBH");
        s["sjrs"] = std::to_string(head.GetNSRS());
        for (const auto& [key, name] : {std::pair{"pgj", "PGJ"}, {"jscgyz", "JSCGYZ"}, {"hlsf", "HLSF"}})
            s[key] = rounded(name);
    } else {
        s["dynsgpxsDm"] = ChosenModes(head, true);
        s["bgssq"] = MonthPeriod(head.GetSDYF()).First.substr(0, 4);
    }
}

json RowObject(const TBodyKind& kind, IARU_YHBA_DYBADeclareItem& head, IARU_YHBA_DYBAItem& row, INsrItem& nsr) {
    json object = PersonKeys(nsr);
    if (!kind.RowKinds.empty()) {
        if (const std::vector<TKey>* keys = KeysOfRowKind(kind, row.GetBBLB())) AddKeys(object, row, *keys);
        return object;
    }
    AddKeys(object, row, kind.CommonRowKeys);
    if (&kind == &kNDBGB)
        for (const TModeGroup& g : NDBGBGroups())
            for (const TKey& k : g.Keys) object[k.Json] = Chosen(head, g.Flag) ? Text(row, k.Prop) : std::string();
    return object;
}

bool WriteBody(const TBodyKind& kind, IARU_YHBA_DYBADeclareItem* head, IARU_YHBA_DYBAItems* rows, json& body,
               IErrorInfo& error) {
    KV_TRACE(kind.Writer);
    try {
        body = json::object();
        if (!head || !rows || head->GetBALB() != ((*DYBAFilingKinds()).*kind.Code)()) return false;
        json summary = CommonSummary(*head, kind);
        KindSummary(kind, *head, *rows, summary);
        json list = json::array();
        for (int i = 0; i < rows->GetCount(); ++i) {
            IPtr<IARU_YHBA_DYBAItem> row = rows->GetDYBAItem(i);
            IPtr<INsrItem> nsr = row ? row->GetNSR() : nullptr;
            if (!nsr) {
                error.SetError(1, kBodyFailed);
                body = json::object();
                return false;
            }
            list.push_back(RowObject(kind, *head, *row, *nsr));
        }
        body[kind.SummaryKey] = std::move(summary);
        body[kind.RowsKey] = std::move(list);
        return true;
    } catch (const std::exception& e) {
        const std::string text = std::string("[TARU_YHBA_DYBAManager.") + kind.Writer + "]" + e.what();
        LogError(text);
        error.SetError(1000001, text);
        body = json::object();
        return false;
    }
}

}  // namespace

bool DoWriteGenerateFSSGSDeclareJSon(IARU_YHBA_DYBADeclareItem* head, IARU_YHBA_DYBAItems* rows, json& body,
                                     IErrorInfo& error) {
    return WriteBody(kFSSGS, head, rows, body, error);
}
bool DoWriteGenerateSSGSDeclareJSon(IARU_YHBA_DYBADeclareItem* head, IARU_YHBA_DYBAItems* rows, json& body,
                                    IErrorInfo& error) {
    return WriteBody(kSSGS, head, rows, body, error);
}
bool DoWriteGenerateJSRGDeclareJSon(IARU_YHBA_DYBADeclareItem* head, IARU_YHBA_DYBAItems* rows, json& body,
                                    IErrorInfo& error) {
    return WriteBody(kJSRG, head, rows, body, error);
}
bool DoWriteGenerateNDBGDeclareJSon(IARU_YHBA_DYBADeclareItem* head, IARU_YHBA_DYBAItems* rows, json& body,
                                    IErrorInfo& error) {
    return WriteBody(kNDBGB, head, rows, body, error);
}

TDYBABodyWriter DYBABodyWriter(const std::string& balb) {
    IPtr<IDYBASBLBCodeDict> codes = DYBAFilingKinds();
    if (balb.empty()) return nullptr;
    if (balb == codes->GetBALB_FSSGS()) return &DoWriteGenerateFSSGSDeclareJSon;
    if (balb == codes->GetBALB_SSGS()) return &DoWriteGenerateSSGSDeclareJSon;
    if (balb == codes->GetBALB_JSRG()) return &DoWriteGenerateJSRGDeclareJSon;
    if (balb == codes->GetBALB_NDBGB()) return &DoWriteGenerateNDBGDeclareJSon;
    return nullptr;
}

}  // namespace kv
