// The body of a cash-reward filing: the achievement, the contract, the
// conversion income and the publicity document, and one object per
// rewarded person; every value a string, amounts without trailing zeros.
#include <nlohmann/json.hpp>

#include "f_ARU_YHBA_KJCGZHXJManager.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

using json = nlohmann::json;

constexpr const char* kNines11 = "99999999999";

json RowObject(IARU_YHBA_KJCGZHXJJLBAItem& row, IZZLXCodeDict& codes) {
    IPtr<INsrItem> nsr = row.GetNsr();
    return {{"zrrdah", nsr->GetZRRDZDAH()},
            {"xm", nsr->GetXM()},
            {"sfzjlxDm", codes.GetNewCodeByCode(nsr->GetZZLX()).Text()},
            {"sfzjhm", nsr->GetZZHM()},
            {"gjhdqDm", nsr->GetGJ()},
            {"xjjlje", row.GetXJJLJE().ToShortString()},
            {"xjjlqdsj", row.GetXJJLHQSJ()}};
}

}  // namespace

std::string TARU_YHBA_KJCGZHXJJLBAManager::FilingBody(IARU_YHBA_KJCGZHXJJLBASBInfo& head) {
    KV_TRACE("TARU_YHBA_KJCGZHXJJLBAManager.GenerateJSonReport");
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("未获取到扣缴义务人信息。");
    const std::string today = IsoDate(Now());
    const std::string office = agent->GetZGSWJG();
    json body = {{"baxh", ""},
                 {"nsrdah", agent->GetDJXH()},
                 {"kjywrlxDm", head.GetKJYWRLX()},
                 {"kjywrlxbz", head.GetKJYWRLXBZ()},
                 {"kjcgmc", head.GetKJCGMC()},
                 {"kjcglxDm", head.GetKJCGLX()},
                 {"fzjgmc1", head.GetFZBM()},
                 {"kjcgzsbh", head.GetKJCGZSBH()},
                 {"zhfs", head.GetZHFS()},
                 {"jshtdjjg", head.GetJSHTDJJG()},
                 {"jshtbh", head.GetJSHTBH()},
                 {"jshtxmmc", head.GetJSHTXMMC()},
                 {"qdzhsrje", head.GetQDZHSRJE().ToShortString()},
                 {"qdzhsrsj", head.GetQDZHSRSJ()},
                 {"gsjgwjwh", head.GetGSJGWJWH()},
                 {"gsjgwjmc", head.GetGSJGWJMC()},
                 {"jbr", agent->GetBSRXM()},
                 {"tbrq", today},
                 {"slswjgDm", office},
                 {"lrrDm", kNines11},
                 {"lrrq", today},
                 {"xgrDm", kNines11},
                 {"xgrq", today},
                 {"sjgsdq", office},
                 {"sjxgdq", office},
                 {"jyqdDm", "13"},
                 {"requestid", GetGlobalBaseFuncs()->NewGuidText()},
                 {"slrDm", kNines11},
                 {"slrq", today}};
    IPtr<IZZLXCodeDict> codes = GetZZLXCodeDict();
    json rows = json::array();
    IPtr<IARU_YHBA_KJCGZHXJJLBAItems> items = head.GetItems();
    for (int i = 0; i < items->GetCount(); ++i) rows.push_back(RowObject(*items->GetXJJLItem(i), *codes));
    body["kjryJbqkList"] = std::move(rows);
    return body.dump();
}

}  // namespace kv
