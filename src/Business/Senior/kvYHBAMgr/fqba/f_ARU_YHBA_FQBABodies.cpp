#include "f_ARU_YHBA_FQBABodies.h"

#include <map>

#include <nlohmann/json.hpp>

#include "f_ARU_YHBA_FQBAItem.h"
#include "f_CodeDictIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

using json = nlohmann::json;

constexpr const char* kNines11 = "99999999999";
constexpr const char* kNines10 = "9999999999";
constexpr const char* kNoPerson = "第%d行人员信息不存在。";

std::string Money(Currency amount) { return amount.ToString(2); }
// A date never set (0 or the empty date) is sent empty.
std::string Day(TDateTime date) { return date.Value > 0 ? FormatDateTime("yyyy-mm-dd", date) : std::string(); }

// The members every kind's summary carries.
json CommonSummary(IARU_YHBA_FQBADeclareInfo& head, IKjywrInfo& agent, const std::string& gxjsqyzsbh) {
    const std::string today = FormatDateTime("yyyy-mm-dd", Now());
    return {{"baxh", ""},
            {"nsrdah", agent.GetDJXH()},
            {"gxjsqyzsbh", gxjsqyzsbh},
            {"zgb", Money(head.GetGBZE())},
            {"lxr", head.GetLXR()},
            {"lxdh", head.GetDH()},
            {"kjdwfzr", "999"},
            {"sfdlsb", "N"},
            {"dlsbrq", today},
            {"slrDm", kNines11},
            {"slrq", today},
            {"slswjgDm", agent.GetZGSWJG()},
            {"bars", std::to_string(head.GetNSRS())},
            {"lrrq", today},
            {"xgrDm", kNines11},
            {"xgrq", today},
            {"sjgsdq", agent.GetZGSWJG()},
            {"sjxgdq", agent.GetZGSWJG()},
            {"jyqdDm", "13"},
            {"requestid", GetGlobalBaseFuncs()->NewGuidText()}};
}

json GQJLSummary(IARU_YHBA_FQBAGQJLDeclareInfo& head, IKjywrInfo& agent) {
    json s = CommonSummary(head, agent, head.GetGXJSQYZSBH());
    s["gqjgqdffDm"] = std::to_string(head.GetGQJGQDFF());
    s["qthlff"] = head.GetGQJGQDFFXX();
    s["mgjg"] = Money(head.GetMGJG());
    for (const char* key : {"dljgr", "dljbr", "dljbrzyzjhm"}) s[key] = "";
    s["lrrDm"] = kNines11;
    return s;
}

json ZZGBSummary(IARU_YHBA_FQBAZZGBDeclareInfo& head, IKjywrInfo& agent) {
    json s = CommonSummary(head, agent, head.GetGXJSQYZSBH());
    s["nxse"] = Money(head.GetNXSE());
    s["zcze"] = Money(head.GetZCZE());
    s["ygrs"] = std::to_string(head.GetYGRS());
    s["wfplrzzje"] = Money(head.GetWFPLRZZJE());
    s["zbgjzzje"] = Money(head.GetZBGJZZJE());
    s["yygjzzje"] = Money(head.GetYYGJZZJE());
    for (const char* key : {"dljgrmc", "dljgjbrxm", "dljgjbrzyzjhm"}) s[key] = "";
    // Ten nines where the other operator codes have eleven.
    s["lrrDm"] = kNines10;
    return s;
}

// The document-type codes the requests carry, looked up once per stored code.
class TDocumentCodes {
public:
    const std::string& Of(const std::string& zzlx) {
        auto at = codes_.find(zzlx);
        if (at == codes_.end()) at = codes_.emplace(zzlx, dict_->GetNewCodeByCode(zzlx).Text()).first;
        return at->second;
    }

private:
    IPtr<IZZLXCodeDict> dict_ = GetZZLXCodeDict();
    std::map<std::string, std::string> codes_;
};

// The members the kinds' rows share: the person and the five-year plan.
template <class Row>
json RowObject(Row& row, INsrItem& nsr, TDocumentCodes& codes) {
    const Currency plan[] = {row.GetJXJNSE_1(), row.GetJXJNSE_2(), row.GetJXJNSE_3(), row.GetJXJNSE_4(),
                             row.GetJXJNSE_5()};
    const TDateTime dates[] = {row.GetJXJNSJ_1(), row.GetJXJNSJ_2(), row.GetJXJNSJ_3(), row.GetJXJNSJ_4(),
                               row.GetJXJNSJ_5()};
    json o = {{"zrrdah", nsr.GetZRRDZDAH()},
              {"xm", nsr.GetXM()},
              {"sfzjlxDm", codes.Of(nsr.GetZZLX())},
              {"sfzjhm", nsr.GetZZHM()},
              {"gjhdqDm", nsr.GetGJ()},
              {"yjgrsds1", Money(row.GetYNSSDE())}};
    Currency total;
    for (int n = 0; n < 5; ++n) {
        const std::string year = std::to_string(n + 1);
        o["jhjssj" + year] = Day(dates[n]);
        o["fqjsje" + year] = Money(plan[n]);
        total = total + plan[n];
    }
    o["fqjsjehj"] = Money(total);
    return o;
}

json GQJLRow(IARU_YHBA_FQBAGQJLItem& row, INsrItem& nsr, TDocumentCodes& codes) {
    json o = RowObject(row, nsr, codes);
    o["gqjlsj"] = Day(row.GetGQJLSJ());
    o["gfs"] = std::to_string(row.GetCGFS());
    o["cgbl"] = Money(row.GetCGBL());
    o["jsjg"] = Money(row.GetJSJG());
    return o;
}

json ZZGBRow(IARU_YHBA_FQBAZZGBItem& row, INsrItem& nsr, TDocumentCodes& codes) {
    json o = RowObject(row, nsr, codes);
    o["cygfs"] = std::to_string(row.GetCGFS());
    // The share goes as its shortest text, up to four decimals.
    o["cgbl"] = row.GetCGBL().ToShortString();
    o["jsje"] = Money(row.GetJSJG());
    return o;
}

// The row's object; null for a row of another kind.
json DetailObject(int32_t kind, IARU_YHBA_FQBAItem& row, INsrItem& nsr, TDocumentCodes& codes) {
    if (kind == kFQBA_GQJL)
        if (IPtr<IARU_YHBA_FQBAGQJLItem> r = Supports<IARU_YHBA_FQBAGQJLItem>(&row)) return GQJLRow(*r, nsr, codes);
    if (kind == kFQBA_ZZGB)
        if (IPtr<IARU_YHBA_FQBAZZGBItem> r = Supports<IARU_YHBA_FQBAZZGBItem>(&row)) return ZZGBRow(*r, nsr, codes);
    return nullptr;
}

json Summary(IARU_YHBA_FQBADeclareInfo& head, IKjywrInfo& agent) {
    if (IPtr<IARU_YHBA_FQBAGQJLDeclareInfo> h = Supports<IARU_YHBA_FQBAGQJLDeclareInfo>(&head))
        return GQJLSummary(*h, agent);
    if (IPtr<IARU_YHBA_FQBAZZGBDeclareInfo> h = Supports<IARU_YHBA_FQBAZZGBDeclareInfo>(&head))
        return ZZGBSummary(*h, agent);
    return nullptr;
}

// A key as the JSON text writes it.
std::string Key(const char* name) { return json(name).dump() + ":"; }

}  // namespace

const char* FQBASummaryMember(int32_t kind) {
    return kind == kFQBA_GQJL ? "gqjlbazbDTO" : kind == kFQBA_ZZGB ? "zzgbbazbDTO" : nullptr;
}
const char* FQBADetailMember(int32_t kind) {
    return kind == kFQBA_GQJL ? "gqjlbamxDTOList" : kind == kFQBA_ZZGB ? "zzgbmxDTOList" : nullptr;
}

bool WriteFQBABody(int32_t kind, IARU_YHBA_FQBADeclareInfo& head, IARU_YHBA_FQBAItems& rows, std::string& text,
                   IErrorInfo& error) {
    text.clear();
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("未获取到扣缴义务人信息。");
    const json summary = Summary(head, *agent);
    if (!FQBASummaryMember(kind) || summary.is_null()) return false;
    TDocumentCodes codes;
    std::string body = "{" + Key(FQBASummaryMember(kind)) + summary.dump() + "," + Key(FQBADetailMember(kind)) + "[";
    const int count = rows.GetCount();
    for (int i = 0; i < count; ++i) {
        IPtr<IARU_YHBA_FQBAItem> row = rows.GetFQBAItem(i);
        IPtr<INsrItem> nsr = row ? row->GetNSR() : nullptr;
        if (!nsr) {
            error.SetError(1, Format(kNoPerson, {i + 1}));
            return false;
        }
        const json object = DetailObject(kind, *row, *nsr, codes);
        if (object.is_null()) throw Exception(Format("第%d行不是该备案类别的明细。", {i + 1}));
        if (i > 0) body += ',';
        body += object.dump();
    }
    body += "]}";
    text = std::move(body);
    return true;
}

}  // namespace kv
