// The investors' three-party agreements: downloaded one investor at a time
// (NM003, or J120 off the new platform), stored per investor in
// ARU_SCJY_SFXY, and the deduction answer (NM004) of one record read into
// its line, the agreement that paid remembered for the investor.
#include "f_ARU_SCJY_TaxPayItemImpl.h"
#include "f_ARU_SCJY_TaxPayMgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_JsonLimit.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

using json = nlohmann::json;
constexpr const char* kPreferredAgreement = "SCJYSFXYDJUUID";

// The agreement's fields (not published: reached through the interface).
using TGetter = std::string (ISCJYSFXYItem::*)();
using TSetter = void (ISCJYSFXYItem::*)(const std::string&);
struct TAgreementField {
    const char* Member;  // of the answer
    TGetter Get;
    TSetter Set;
};
#define KV_SCJY_FIELD(N, member) {member, &ISCJYSFXYItem::Get##N, &ISCJYSFXYItem::Set##N}
constexpr TAgreementField kAgreementMembers[] = {
    KV_SCJY_FIELD(DJXH, "djxh"),         KV_SCJY_FIELD(SKSSSWJGDM, "skssswjgDm"), KV_SCJY_FIELD(SFXYH, "sfxyh"),
    KV_SCJY_FIELD(YHHBDM, "yhhbDm"),     KV_SCJY_FIELD(YHHBMC, "yhhbMc"),         KV_SCJY_FIELD(YHYYWDDM, "yhyywdDm"),
    KV_SCJY_FIELD(XZQHSZDM, "xzqhszDm"), KV_SCJY_FIELD(QSYHHH, "qsyhhh"),         KV_SCJY_FIELD(KHYHHH, "khyhhh"),
    KV_SCJY_FIELD(JKZH, "jkzh"),         KV_SCJY_FIELD(JKZHMC, "jkzhmc"),         KV_SCJY_FIELD(SFXYZTDM, "sfxyztDm"),
    KV_SCJY_FIELD(SFXYYZXX, "sfxyyzxx"), KV_SCJY_FIELD(SFXYYZTGRQ, "sfxyyztgRq"), KV_SCJY_FIELD(PKBZ, "pkbz"),
    KV_SCJY_FIELD(SJTBSJ, "sjtbSj")};

// The stored columns after KJYWRID, in the table's order.
constexpr std::pair<const char*, TGetter> kStoredColumns[] = {
    {"NSRID", &ISCJYSFXYItem::GetNSRID},       {"SFXYDJUUID", &ISCJYSFXYItem::GetSFXYDJUUID},
    {"DJXH", &ISCJYSFXYItem::GetDJXH},         {"SKSSSWJGDM", &ISCJYSFXYItem::GetSKSSSWJGDM},
    {"SFXYH", &ISCJYSFXYItem::GetSFXYH},       {"YHHBDM", &ISCJYSFXYItem::GetYHHBDM},
    {"YHHBMC", &ISCJYSFXYItem::GetYHHBMC},     {"YHYYWDDM", &ISCJYSFXYItem::GetYHYYWDDM},
    {"XZQHSZDM", &ISCJYSFXYItem::GetXZQHSZDM}, {"QSYHHH", &ISCJYSFXYItem::GetQSYHHH},
    {"KHYHHH", &ISCJYSFXYItem::GetKHYHHH},     {"JKZH", &ISCJYSFXYItem::GetJKZH},
    {"JKZHMC", &ISCJYSFXYItem::GetJKZHMC},     {"SFXYZTDM", &ISCJYSFXYItem::GetSFXYZTDM},
    {"SFXYYZXX", &ISCJYSFXYItem::GetSFXYYZXX}, {"SFXYYZTGRQ", &ISCJYSFXYItem::GetSFXYYZTGRQ},
    {"PKBZ", &ISCJYSFXYItem::GetPKBZ},         {"SJTBSJ", &ISCJYSFXYItem::GetSJTBSJ}};
#undef KV_SCJY_FIELD

// Runs the statements in one level of the main connection: all or none.
bool WriteAll(const std::vector<std::string>& statements, std::string& failedSql, std::string& reason) {
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    if (!db->BeginTrans()) {
        failedSql = "BEGIN";
        reason = db->GetLastError();
        return false;
    }
    IPtr<IDBCommand> command = db->NewCommand();
    for (const std::string& sql : statements)
        if (!command->ExecuteSQL(sql)) {
            failedSql = sql;
            reason = command->GetLastError();
            db->RollbackTrans();
            return false;
        }
    if (db->CommitTrans()) return true;
    failedSql = "COMMIT";
    reason = db->GetLastError();
    db->RollbackTrans();
    return false;
}

}  // namespace

int TSCJYTaxPayManager::DoSaveSFXYItems(ISCJYSFXYItems* agreements, const std::string& nsrid) {
    return Guarded("TSCJYTaxPayManager.DoSaveSFXYItems", [&] {
        const int32_t agent = SCJYPaymentAgent();
        std::vector<std::string> statements{
            FormatSQL("DELETE FROM ARU_SCJY_SFXY WHERE KJYWRID=%d AND NSRID=%q", {agent, nsrid})};
        std::string columns = "KJYWRID";
        for (const auto& [c, get] : kStoredColumns) columns += std::string(",") + c;
        for (int i = 0; agreements && i < agreements->GetCount(); ++i) {
            IPtr<ISCJYSFXYItem> a = agreements->GetItems(i);
            if (!a) continue;
            // The rows are the investor's, whatever key an agreement carries.
            std::string values = FormatSQL("%d,%q", {agent, nsrid});
            for (const auto& [c, get] : kStoredColumns)
                if (std::string_view(c) != "NSRID") values += "," + FormatSQL("%q", {((*a).*get)()});
            statements.push_back("INSERT INTO ARU_SCJY_SFXY (" + columns + ") VALUES (" + values + ")");
        }
        std::string failedSql, reason;
        if (WriteAll(statements, failedSql, reason)) return 0;
        const bool deleting = failedSql == statements.front();
        LogSQLError(failedSql, std::string(deleting ? "删除三方协议信息失败。" : "保存三方协议信息失败。") + reason);
        FLastError->SetError(1000002, kDBOperationFailed);
        return -1;
    });
}

const char* AgreementQueryCode(bool newPlatform) { return newPlatform ? "NM003" : "J120"; }

std::string AgreementQueryBody(INsrItem& person, const std::string& name, bool newPlatform) {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    if (!newPlatform) body["djxh"] = person.GetZRRDJXH();
    body["zjlxdm"] = person.GetZZLX();
    body["zjhm"] = person.GetZZHM();
    body["xm"] = name;
    body["gjdqdm"] = person.GetGJ();
    body["nsrlxDm"] = "0";
    return body.dump();
}

int TSCJYTaxPayManager::DoDownLoadSFXY(ISCJYTaxPayItem* item) {
    constexpr const char* tag = "[TSCJYTaxPayManager.DoDownLoadSFXY]";
    return Guarded("TSCJYTaxPayManager.DoDownLoadSFXY", [&] {
        FLastError->Clear();
        if (!item) throw Exception("缴款记录为空。");
        IPtr<INsrItem> person = StaffRecord(item->GetNSRID());
        if (!person) {
            NoInvestor(item->GetNSRID(), tag);
            return -1;
        }
        const bool newPlatform = GetGlobalSystemBusinessInfo()->IsNewInterface();
        IPtr<INetManager> cloud = GetGlobalCloudNetManager();
        IPtr<INetInfo> info = cloud->NewNetInfo(AgreementQueryCode(newPlatform));
        if (info) info->SetReqText(AgreementQueryBody(*person, item->GetXMStr(), newPlatform));
        if (!info || cloud->HttpPost(info.get()) != 0) {
            FLastError->Assign(cloud->GetErrorInfo().get());
            LogError(std::string(tag) + "  " + FLastError->GetErrorMsg());
            return -1;
        }
        const json answer = ParseJsonLimited(info->GetRespText());
        const json* rows = AnswerRows(answer);
        if (!rows) {
            FLastError->SetError(1, "没有返回三方协议。");
            LogError(std::string(tag) + "没有返回三方协议。");
            return -1;
        }
        IPtr<ISCJYSFXYItems> list = item->GetSCJYSFXYItems();
        if (!list) {
            list = New<TSCJYSFXYItems>();
            item->SetSCJYSFXYItems(list);
        }
        list->Clear();
        IPtr<IBaseFuncs> funcs = GetGlobalBaseFuncs();
        for (const json& row : *rows) {
            IPtr<ISCJYSFXYItem> a = list->NewItem();
            const std::string id = JsonText(row, "sfxydjuuid");
            a->SetSFXYDJUUID(id.empty() ? funcs->NewUniqueID() : id);
            for (const TAgreementField& f : kAgreementMembers) ((*a).*f.Set)(JsonText(row, f.Member));
            a->SetNSRID(person->GetNSRID());
        }
        return 0;
    });
}

int TSCJYTaxPayManager::DownloadSFXY(ISCJYTaxPayItems* items, IProgressView* progressView) {
    return Guarded("TSCJYTaxPayManager.DownloadSFXY", [&] {
        FLastError->Clear();
        if (!items || items->GetCount() == 0) return -1;
        const TSCJYProgress progress(progressView, "正在获取三方协议信息");
        const int count = items->GetCount();
        int succeeded = 0;
        std::string failures;
        const auto failedLine = [&](ISCJYTaxPayItem* item) {
            const std::string reason = FLastError->GetErrorMsg();
            std::string label;
            GetNsrInfoStr(item, label);
            failures += Format("%s 获取失败，失败原因为[%s]，请稍候通过【更新三方协议】再次进行获取。", {label, reason}) + "\r\n";
        };
        for (int i = 0; i < count; ++i) {
            progress.View()->BeginSubRange(i * 100 / count, (i + 1) * 100 / count);
            IPtr<ISCJYTaxPayItem> item = items->GetItems(i);
            if (DoDownLoadSFXY(item.get()) != 0) {
                failedLine(item.get());
            } else if (DoSaveSFXYItems(item->GetSCJYSFXYItems().get(), item->GetNSRID()) != 0) {
                failedLine(item.get());
            } else {
                ++succeeded;
                item->SetSFXYDJUUID("");
                ChooseAgreement(*item);
            }
            progress.View()->EndSubRange();
        }
        if (succeeded == count) return 0;
        FLastError->SetError(1, Format("本次共获取%d位投资者三方协议信息，其中成功%d位，失败%d位。失败记录如下：",
                                       {count, succeeded, count - succeeded}) +
                                    "\r\n" + failures);
        return -1;
    });
}

void TSCJYTaxPayManager::FindTaxPayItemByRequestID(ISCJYTaxPayItems* items, INetInfo* request,
                                                   IPtr<ISCJYTaxPayItem>& item) {
    item = nullptr;
    if (!items || !request) return;
    const std::string id = request->GetExtraText();
    for (int i = 0; i < items->GetCount(); ++i)
        if (IPtr<ISCJYTaxPayItem> r = items->GetItems(i); r && SameText(r->GetRequestID(), id)) {
            item = r;
            return;
        }
}

int TSCJYTaxPayManager::DealWithKKFKQDSY(ISCJYTaxPayItem* item, const json& answer, IProgressView*) {
    constexpr const char* tag = "[TSCJYTaxPayManager.DealWithKKFKQDSY]";
    try {
        FLastError->Clear();
        const json* rows = AnswerRows(answer);
        if (!rows) {
            std::string text = JsonText(answer, "errorMessage");
            if (text.empty()) text = "没有返回缴款结果。";
            FLastError->SetError(1, text);
            LogError(tag + text);
            return -1;
        }
        std::string label;
        GetNsrInfoStr(item, label);
        const json& first = (*rows)[0];
        if (JsonText(first, "sfcg") != "Y") {
            FLastError->SetError(1, Format("%s 缴款失败。", {label}));
            return -1;
        }
        const auto results = first.is_object() ? first.find("sfxyKkResultList") : first.end();
        const json result = results != first.end() && results->is_array() && !results->empty() ? (*results)[0] : json();
        item->SetJKFKXX(JsonText(result, "message"));
        const std::string code = JsonText(result, "code");
        if (code == "SUCCESS") {
            GetGlobalVars()->GetUserDBConfig()->SetConfigParam(SCJYPaymentAgent(), kPreferredAgreement,
                                                               item->GetSFXYDJUUID(), item->GetNSRID(),
                                                               "最近一次用于缴款的三方协议");
            FLastError->SetError(1, Format("%s 缴款成功。", {label}));
            return 0;
        }
        if (code == "ZTBM") {
            FLastError->SetError(1, Format("%s 暂无法获取到明确缴款状态，请稍后重试。", {label}));
            return 6;
        }
        FLastError->SetError(1, Format("%s 缴款失败，失败原因为[%s]", {label, item->GetJKFKXX()}));
        return -1;
    } catch (const std::exception& e) {
        LogError(tag + std::string(e.what()));
        return -1;
    }
}

}  // namespace kv
