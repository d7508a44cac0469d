#include "DeductionExchange.h"

#include <set>

#include "f_BaseFuncsIntf.h"
#include "f_JsonLimit.h"
#include "f_NetMgrIntf.h"
#include "f_SystemBusinessInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kvhost::deduction {

using nlohmann::json;

TPostResult PostDeduction(const std::string& code, const json& request) {
    TPostResult result;
    IPtr<INetManager> cloud = GetGlobalCloudNetManager();
    IPtr<INetInfo> info = cloud ? cloud->NewNetInfo(code) : nullptr;
    if (!info) {
        result.Message = cloud ? cloud->GetErrorInfo()->GetErrorMsg() : "取不到网络服务。";
        return result;
    }
    info->SetReqText(request.dump());
    const int posted = cloud->HttpPost(info.get());
    const json answer = ParseJsonLimited(info->GetRespText());
    const bool enveloped = answer.is_object() && answer.contains("type");
    if (posted == 0 && enveloped) {
        result.Outcome = TPostOutcome::Answered;
        result.Answer = answer.value("body", json::object());
        return result;
    }
    result.Message = cloud->GetErrorInfo()->GetErrorMsg();
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    const bool left = !(funcs && SameText(funcs->GetParamValue(info->GetParamText(), "NETERROR"), "BUSINESS"));
    if (!left) result.Outcome = TPostOutcome::NotSent;
    else result.Outcome = enveloped ? TPostOutcome::Refused : TPostOutcome::Unknown;
    return result;
}

std::string AnswerText(const json& object, const char* key) {
    return object.is_object() && object.contains(key) && object[key].is_string() ? object[key].get<std::string>()
                                                                                  : std::string();
}

std::string KindCode(TKind kind) {
    switch (kind) {
        case TKind::ZNJY: return "0201";
        case TKind::JXJY: return "0202";
        case TKind::ZFDK: return "0204";
        case TKind::ZFZJ: return "0205";
        case TKind::SYLR: return "0206";
        case TKind::YYZH: return "0207";
        case TKind::DBYL: return "";
    }
    return "";
}

namespace {

// The properties every row has; the rest are the item's members.
const std::set<std::string>& CommonProps() {
    static const std::set<std::string> s{"NsrId",    "KCND",   "KCYXQQ",    "KCYXQZ",      "Source", "OpMark",
                                         "RowState", "SBXH",   "StateText", "VerifyState", "GXSJ",   "MXID"};
    return s;
}

// An empty date goes as an empty text.
void AddMembers(IBusinessObject& object, const std::string& prefix, json& members) {
    for (int i = 0; i < object.GetPropCount(); ++i) {
        const std::string name = object.GetPropName(i);
        if (prefix.empty() && !IsItemMember(name)) continue;
        const std::string text = object.GetPropAsText(i);
        members[prefix + name] = text == kEmptyDateText ? std::string() : text;
    }
}

json Members(TRow& row) {
    json members = json::object();
    AddMembers(row, "", members);
    std::vector<std::pair<std::string, IBusinessObject*>> subs;
    row.SubObjects(subs);
    for (const auto& [prefix, object] : subs) AddMembers(*object, prefix, members);
    return members;
}

}  // namespace

bool IsItemMember(const std::string& prop) { return !CommonProps().count(prop); }

json SubmittedItems(TPersonRecord& person) {
    json items = json::array();
    for (TKind kind : AllKinds()) {
        TMainRecord* record = MainOf(person.Main(kind));
        if (!record || KindCode(kind).empty()) continue;
        for (size_t s = 0; s < record->SectionCount(); ++s) {
            IPtr<TRowItems> rows = record->Section(s);
            for (int i = 0; i < rows->GetCount(); ++i) {
                TRow* row = RowOf(rows->GetMXB(i).get());
                if (!row || row->GetOpMark() == 2 || row->IsTaxpayerCollected()) continue;
                items.push_back({{"kclx", KindCode(kind)},
                                 {"mxlx", record->Def().Sections[s].MXLX},
                                 {"kcyxqq", ShownDate(row->GetKCYXQQ())},
                                 {"kcyxqz", ShownDate(row->GetKCYXQZ())},
                                 {"cyxx", Members(*row)}});
            }
        }
    }
    return items;
}

bool HasSomethingToSubmit(TPersonRecord& person) {
    for (TKind kind : AllKinds()) {
        TMainRecord* record = MainOf(person.Main(kind));
        if (!record || KindCode(kind).empty()) continue;
        for (const IPtr<TRow>& row : record->Rows())
            if (!row->IsTaxpayerCollected()) return true;
    }
    return false;
}

namespace {

bool Exec(TDeductionStore& store, const std::string& sql, std::string& error) {
    IPtr<IDBCommand> command = store.DB().NewCommand();
    if (command->ExecuteSQL(sql)) return true;
    error = "保存专项附加扣除报送结果出错：" + command->GetLastError();
    return false;
}

}  // namespace

bool SetStateIn(TDeductionStore& store, const std::string& year, const std::string& nsrid, int sbbz,
                const std::string& fkxx, std::string& error) {
    const std::string where = FormatSQL(" WHERE KJYWRID = %d AND BSND = %q AND NSRID = %q", {store.Agent(), year, nsrid});
    if (!Exec(store,
              FormatSQL("INSERT OR REPLACE INTO ARU_ZXFJKC_ZRRXXB (KJYWRID, BSND, NSRID, SBBZ, GXSJ, FKXX) VALUES "
                        "(%d, %q, %q, %d, %q, %q)",
                        {store.Agent(), year, nsrid, sbbz, NowText(), fkxx}),
              error))
        return false;
    for (TKind kind : AllKinds())
        if (!Exec(store, std::string("UPDATE ") + KindDef(kind).MainTable + " SET SBBZ = " + IntToStr(sbbz) + where,
                  error))
            return false;
    return true;
}

bool SettleSubmittedIn(TDeductionStore& store, const std::string& year, const std::string& nsrid,
                       const std::string& sbxh, std::string& error) {
    const std::string where = FormatSQL(" WHERE KJYWRID = %d AND BSND = %q AND NSRID = %q", {store.Agent(), year, nsrid});
    const std::string agents = " AND IFNULL(SJLY, '1') <> '0'";
    std::string anyRows;
    for (TKind kind : AllKinds()) {
        const TKindDef& def = KindDef(kind);
        if (!Exec(store, std::string("DELETE FROM ") + def.RowTable + where + agents + " AND IFNULL(CZBZ, 0) = 2", error) ||
            !Exec(store,
                  FormatSQL(std::string("UPDATE ") + def.RowTable + " SET CZBZ = 0, SBXH = %q", {sbxh}) + where + agents,
                  error) ||
            !Exec(store,
                  std::string("DELETE FROM ") + def.MainTable + where + " AND NOT EXISTS (SELECT 1 FROM " + def.RowTable +
                      where + ")",
                  error))
            return false;
        anyRows += (anyRows.empty() ? "" : " UNION ALL ") + std::string("SELECT 1 FROM ") + def.RowTable + where;
    }
    return Exec(store, "DELETE FROM ARU_ZXFJKC_ZRRXXB" + where + " AND NOT EXISTS (" + anyRows + ")", error);
}

bool SetAmountsIn(TDeductionStore& store, const std::string& year, const std::string& nsrid, const json& amounts,
                  std::string& error) {
    if (!Exec(store,
              FormatSQL("DELETE FROM ARU_ZXFJKC_KCJEB WHERE KJYWRID = %d AND BSND = %q AND NSRID = %q",
                        {store.Agent(), year, nsrid}),
              error))
        return false;
    IPtr<IDBCommand> insert = store.DB().NewCommand();
    insert->SetSQL("INSERT INTO ARU_ZXFJKC_KCJEB (KJYWRID, YDBZ, NSRID, BSND, KCLX, KCYXQQ, KCYXQZ, KCJE) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (const json& a : amounts) {
        const auto text = [&](const char* key) {
            return a.contains(key) && a[key].is_string() ? a[key].get<std::string>() : std::string();
        };
        const std::string values[] = {IntToStr(store.Agent()), text("ydbz"),   nsrid,       year,
                                      text("kclx"),            text("kcyxqq"), text("kcyxqz"), text("kcje")};
        for (int v = 0; v < 8; ++v) insert->GetParams()->SetText(v + 1, values[v]);
        if (!insert->Execute()) {
            error = "保存专项附加扣除金额出错：" + insert->GetLastError();
            return false;
        }
    }
    return true;
}

std::map<std::string, TStaffFacts> StaffFacts(TDeductionStore& store, std::string& error) {
    std::map<std::string, TStaffFacts> facts;
    IPtr<IDBQuery> query = store.DB().NewQuery();
    if (!query->OpenSQL(FormatSQL("SELECT NSRID, ZRRDZDAH, RZZT, XM, ZZHM FROM ARU_NSRJCXXZB WHERE KJYWRID = %d",
                                  {store.Agent()}))) {
        error = "查询人员信息出错：" + query->GetLastError();
        return facts;
    }
    // The staff come mostly in their key's order: the end is tried first.
    for (IPtr<IDBFields> f = query->GetFields(); !query->Eof(); query->Next())
        facts.insert_or_assign(facts.end(), f->GetField(0)->GetAsString(),
                               TStaffFacts{Trim(f->GetField(1)->GetAsString()), f->GetField(2)->AsInteger(),
                                           PersonLabel(f->GetField(3)->GetAsString(), f->GetField(4)->GetAsString())});
    return facts;
}

std::string DeductionYear(const std::string& params) {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    std::string year = funcs ? Trim(funcs->GetParamValue(params, "CurrYear")) : std::string();
    if (year.empty())
        if (IPtr<ISystemBusinessInfo> info = GetGlobalSystemBusinessInfo()) year = info->GetSDYF().substr(0, 4);
    return year;
}

}  // namespace kvhost::deduction
