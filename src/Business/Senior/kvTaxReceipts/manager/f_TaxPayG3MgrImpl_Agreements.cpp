// The agent's three-party agreements: stored in SFXY, downloaded with NM003
// and stored again in one transaction.
#include <nlohmann/json.hpp>

#include "f_TaxPayG3Lists.h"
#include "f_JsonLimit.h"
#include "f_TaxPayG3MgrImpl.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

// The keys of an NM003 agreement and the fields they fill.
constexpr std::pair<const char*, const char*> kAgreementKeys[] = {
    {"sfxydjuuid", "SFXYDJUUID"}, {"djxh", "DJXH"},         {"skssswjgDm", "SKSSSWJGDM"}, {"sfxyh", "SFXYH"},
    {"yhhbDm", "YHHBDM"},         {"yhhbMc", "YHHBMC"},     {"yhyywdDm", "YHYYWDDM"},     {"xzqhszDm", "XZQHSZDM"},
    {"qsyhhh", "QSYHHH"},         {"khyhhh", "KHYHHH"},     {"jkzh", "JKZH"},             {"jkzhmc", "JKZHMC"},
    {"sfxyztDm", "SFXYZTDM"},     {"sfxyyzxx", "SFXYYZXX"}, {"sfxyyztgRq", "SFXYYZTGRQ"}, {"pkbz", "PKBZ"},
    {"sjtbSj", "SJTBSJ"}};

constexpr const char* kDateTimeFormat = "yyyy-mm-dd hh:nn:ss";

// A member as text, trimmed.
std::string MemberText(const nlohmann::json& object, const char* key) { return Trim(JsonText(object, key)); }

// The agreements of the answer in answer order; raises on an answer that
// holds none that can be read.
void ReadAgreements(const std::string& answer, ITaxPayG3XYItems& agreements) {
    const nlohmann::json root = kv::ParseJsonLimited(answer);
    if (!root.is_object() || !root.contains("data") || !root["data"].is_array())
        throw Exception("税务机关返回的三方协议信息无法识别：缺少协议列表。");
    const TDateTime now = Now();
    int n = 0;
    for (const nlohmann::json& entry : root["data"]) {
        ++n;
        if (!entry.is_object() || MemberText(entry, "sfxyh").empty())
            throw Exception(Format("税务机关返回的第%d条三方协议缺少协议号。", {n}));
        IPtr<ITaxPayG3XYItem> agreement;
        agreements.AddNew(agreement);
        for (const auto& [key, field] : kAgreementKeys) agreement->SetPropAsTextByName(field, MemberText(entry, key));
        agreement->SetGXSJ(now);
    }
}

TDateTime VerifiedOn(ITaxPayG3XYItem& agreement) {
    return GetBaseFuncs()->TextToDate(agreement.GetSFXYYZTGRQ(), TDateTime(kEmptyDate));
}

// One agreement per SFXYH: the one verified last, of equal dates the one
// that comes last.
void KeepLatestAgreements(ITaxPayG3XYItems& agreements) {
    for (int i = agreements.GetCount() - 1; i >= 0; --i) {
        IPtr<ITaxPayG3XYItem> a;
        agreements.GetItem(i, a);
        // The agreements after i are unique already: at most one matches.
        for (int j = agreements.GetCount() - 1; j > i; --j) {
            IPtr<ITaxPayG3XYItem> b;
            agreements.GetItem(j, b);
            if (a->GetSFXYH() != b->GetSFXYH()) continue;
            agreements.Delete(VerifiedOn(*b) >= VerifiedOn(*a) ? i : j);
            break;
        }
    }
}

}  // namespace

std::string TTaxPayG3Manager::GetSQLCondition(ITaxPayG3XYQueryCondition* condition) {
    if (!condition || condition->GetGXSJ_Q() <= TDateTime(kEmptyDate)) return {};
    return FormatSQL(" AND GXSJ>=%q ", {FormatDateTime(kDateTimeFormat, condition->GetGXSJ_Q())});
}

int TTaxPayG3Manager::LoadXYObjects(IPtr<ITaxPayG3XYItems>& items, ITaxPayG3XYQueryCondition* condition,
                                    IProgressView*) {
    return Guarded("TTaxPayG3Manager.LoadXYObjects", [&] {
        return LoadXYObjectsEx(IntToStr(CurrentPaymentAgent()->GetKJYWRID()), items, nullptr, condition);
    });
}

int TTaxPayG3Manager::LoadXYObjectsEx(const std::string& agentID, IPtr<ITaxPayG3XYItems>& items, IInterface*,
                                      ITaxPayG3XYQueryCondition* condition) {
    return Guarded("TTaxPayG3Manager.LoadXYObjectsEx", [&] {
        if (agentID.empty()) return -1;
        int64_t agent = 0;
        if (!TryStrToInt64(agentID, agent)) throw Exception("扣缴义务人编号[" + agentID + "]不是整数。");
        if (!items) items = NewXYItems();
        items->Clear();
        const std::string sql =
            FormatSQL("SELECT * FROM SFXY WHERE KJYWRID=%d %s", {agent, GetSQLCondition(condition)});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) return QueryFailed(sql, query->GetLastError());
        IPtr<IDBFields> fields = query->GetFields();
        const auto text = [&](const char* name) {
            IPtr<IDBValue> v = fields->FieldByName(name);
            return v && !v->IsNull() ? v->GetAsString() : std::string();
        };
        for (; !query->Eof(); query->Next()) {
            IPtr<ITaxPayG3XYItem> agreement;
            items->NewItem(agreement);
            for (const char* column : kAgreementTextColumns) agreement->SetPropAsTextByName(column, text(column));
            agreement->SetGXSJ(StrToDateTimeEx(text("GXSJ")));
            items->Add(agreement.get());
        }
        return 0;
    });
}

int TTaxPayG3Manager::UpdateSFXY(ITaxPayG3XYItems* agreements) {
    constexpr const char* name = "TTaxPayG3Manager.UpdateSFXY";
    return Guarded(name, [&] {
        if (!agreements) throw Exception("三方协议列表为空。");
        const int32_t agent = CurrentPaymentAgent()->GetKJYWRID();
        if (!Execute(name, FormatSQL("DELETE FROM SFXY WHERE KJYWRID=%d", {agent}))) return -1;
        std::string columns;
        for (const char* column : kAgreementTextColumns) columns += std::string(", ") + column;
        for (int i = 0; i < agreements->GetCount(); ++i) {
            IPtr<ITaxPayG3XYItem> a;
            agreements->GetItem(i, a);
            if (!a) throw Exception(Format("第%d条三方协议无法读取。", {i + 1}));
            std::string values = IntToStr(agent);
            for (const char* column : kAgreementTextColumns) values += ", " + QuotedSQL(a->GetPropAsTextByName(column));
            values += ", " + QuotedSQL(FormatDateTime(kDateTimeFormat, a->GetGXSJ()));
            if (!Execute(name, "INSERT INTO SFXY(KJYWRID" + columns + ", GXSJ) VALUES(" + values + ")")) return -1;
        }
        return 0;
    });
}

int TTaxPayG3Manager::DoDownLoadXYCloud(std::string& answer, IProgressView*) {
    return Guarded("TTaxPayG3Manager.DoDownLoadXYCloud", [&] {
        IPtr<INetManager> cloud = GetGlobalCloudNetManager();
        IPtr<INetInfo> info = cloud->NewNetInfo("NM003");
        if (!info) {
            FLastError->Assign(cloud->GetErrorInfo().get());
            return -1;
        }
        const nlohmann::ordered_json request = {
            {"zjlxdm", ""}, {"zjhm", ""}, {"xm", ""}, {"gjdqdm", ""}, {"nsrlxDm", "1"}};
        info->SetReqText(request.dump());
        if (cloud->HttpPost(info.get()) != 0) {
            FLastError->Assign(cloud->GetErrorInfo().get());
            return -1;
        }
        answer = info->GetRespText();
        return 0;
    });
}

int TTaxPayG3Manager::DoSaveXYCloud(const std::string& answer, ITaxPayG3XYItems* agreements, IProgressView*) {
    return Guarded("TTaxPayG3Manager.DoSaveXYCloud", [&] {
        if (!agreements) throw Exception("三方协议列表为空。");
        agreements->Clear();
        ReadAgreements(answer, *agreements);
        KeepLatestAgreements(*agreements);
        return UpdateSFXY(agreements) == 0 ? 0 : -1;
    });
}

int TTaxPayG3Manager::DownLoadXY(IPtr<ITaxPayG3XYItems>& items, IProgressView* progressView) {
    return Guarded("TTaxPayG3Manager.DownLoadXY", [&] {
        FLastError->Clear();
        if (!items) items = NewXYItems();
        const TProgressRun progress(progressView, "正在获取三方协议信息");
        items->Clear();
        std::string answer;
        if (DoDownLoadXYCloud(answer, progress.View()) != 0) return -1;
        progress.Step("正在保存三方协议信息", 50);
        const int saved = InTransaction("TTaxPayG3Manager.DownLoadXY",
                                        [&] { return DoSaveXYCloud(answer, items.get(), progress.View()); });
        if (saved != 0) return saved;
        GetGlobalVars()->WriteDKDJLog("下载三方协议成功。");
        progress.Step("成功获取三方协议信息", 100);
        return 0;
    });
}

}  // namespace kv
