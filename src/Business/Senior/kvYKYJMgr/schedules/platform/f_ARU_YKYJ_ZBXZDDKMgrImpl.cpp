#include "f_ARU_YKYJ_ZBXZDDKMgrImpl.h"

#include "f_ARU_YKYJ_JMXXMgrImpl.h"
#include "f_Base64.h"
#include "f_BaseFuncsIntf.h"
#include "f_DBIntf.h"
#include "f_JsonLimit.h"
#include "f_NetMgrIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {
constexpr const char* kNoAnswer = "网络异常，未收到局端反馈信息，请稍后重试。";
constexpr const char* kBadAnswer = "反馈报文不合法";

}  // namespace

std::string VoucherTimeText() { return FormatDateTime("yyyy-mm-dd hh:nn:ss", Now()); }

KV_PUBLISH(TARU_YKYJ_ZBXSFPZInfo) {
    using C = TARU_YKYJ_ZBXSFPZInfo;
    p.Prop("KJYWRID", &C::FKJYWRID);
    p.Prop("SDYF", &C::FSDYF);
    p.Prop("SFPZ", &C::FSFPZ);
    p.Prop("PZLX", &C::FPZLX);
    p.Prop("SFSC", &C::FSFSC);
    p.Prop("SCSJ", &C::FSCSJ);
}

KV_PUBLISH(TARU_YKYJ_ZBXZDDKManager) {}

int TARU_YKYJ_ZBXZDDKManager::Failed(const char* method, const std::exception& e) {
    const std::string text = std::string("[TARU_YKYJ_ZBXZDDKManager.") + method + "]" + e.what();
    LogError(text);
    FLastError->SetError(1000001, text);
    return -1;
}

int TARU_YKYJ_ZBXZDDKManager::DatabaseFailed(const std::string& logText, const std::string& sql,
                                             const std::string& reason) {
    FLastError->SetError(1000002, kDBOperationFailed);
    LogError(logText + sql + " " + reason);
    return -1;
}

IPtr<IARU_YKYJ_ZBXSFPZInfo> TARU_YKYJ_ZBXZDDKManager::NewSFPZInfo() { return New<TARU_YKYJ_ZBXSFPZInfo>(); }

int TARU_YKYJ_ZBXZDDKManager::SaveSFPZInfo(IARU_YKYJ_ZBXSFPZInfo* info) {
    KV_TRACE("TARU_YKYJ_ZBXZDDKManager.SaveSFPZInfo");
    try {
        if (!info) throw Exception("身份凭证信息为空");
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        // Delete and insert together: a failed insert keeps the voucher stored before.
        TDBTransaction transaction(db.get());
        if (!transaction.Began()) throw Exception("开启数据库事务失败：" + db->GetLastError());
        IPtr<IDBCommand> command = db->NewCommand();
        std::string sql = FormatSQL("DELETE FROM ARU_YKYJ_ZBXSFPZXXB WHERE KJYWRID=%d AND SDYF=%q AND PZLX=%d",
                                    {info->GetKJYWRID(), info->GetSDYF(), info->GetPZLX()});
        if (!command->ExecuteSQL(sql))
            return DatabaseFailed("[TZBXZDDKManager.SaveSFPZInfo] SQL ERROR:", sql, command->GetLastError());
        sql = FormatSQL("INSERT INTO ARU_YKYJ_ZBXSFPZXXB(KJYWRID, SDYF, SFPZ, PZLX, SFSC, SCSJ)  VALUES(%d, %q, %q, %d, "
                        "%d, %q)",
                        {info->GetKJYWRID(), info->GetSDYF(), info->GetSFPZ(), info->GetPZLX(), info->GetSFSC(),
                         info->GetSCSJ()});
        // The statement carries the voucher: the log names the key only.
        if (!command->ExecuteSQL(sql))
            return DatabaseFailed("[TARU_YKYJ_ZBXZDDKManager.SaveSFPZInfo] SQL ERROR:",
                                  Format("INSERT INTO ARU_YKYJ_ZBXSFPZXXB KJYWRID=%d SDYF=%s PZLX=%d",
                                         {info->GetKJYWRID(), info->GetSDYF(), info->GetPZLX()}),
                                  command->GetLastError());
        if (!transaction.Commit()) throw Exception("提交数据库事务失败：" + db->GetLastError());
        return 0;
    } catch (const std::exception& e) {
        return Failed("SaveSFPZInfo", e);
    }
}

int TARU_YKYJ_ZBXZDDKManager::LoadCurSFPZInfo(int kind, IPtr<IARU_YKYJ_ZBXSFPZInfo>& info) {
    KV_TRACE("TARU_YKYJ_ZBXZDDKManager.LoadCurSFPZInfo");
    try {
        if (!info) info = NewSFPZInfo();
        const std::string sql =
            FormatSQL("SELECT * FROM ARU_YKYJ_ZBXSFPZXXB WHERE KJYWRID=%d AND SDYF=%q AND PZLX=%d",
                      {GetGlobalAgentID(), YKYJDeclareSDYF(), kind});
        IPtr<IDBQuery> q = GetGlobalDBMechanism()->NewQuery();
        if (!q->OpenSQL(sql))
            return DatabaseFailed("[TARU_YKYJ_ZBXZDDKManager.LoadCurSFPZInfo]", sql, q->GetLastError());
        if (q->Eof()) return 0;
        IPtr<IDBFields> f = q->GetFields();
        const auto text = [&](const char* name) {
            IPtr<IDBValue> v = f->FieldByName(name);
            return v && !v->IsNull() ? v->GetAsString() : std::string();
        };
        const auto integer = [&](const char* name) {
            IPtr<IDBValue> v = f->FieldByName(name);
            return v && !v->IsNull() ? v->AsInteger() : 0;
        };
        info->SetKJYWRID(integer("KJYWRID"));
        info->SetSDYF(text("SDYF"));
        info->SetSFPZ(text("SFPZ"));
        info->SetPZLX(integer("PZLX"));
        info->SetSFSC(integer("SFSC"));
        info->SetSCSJ(text("SCSJ"));
        return 0;
    } catch (const std::exception& e) {
        return Failed("LoadCurSFPZInfo", e);
    }
}

int TARU_YKYJ_ZBXZDDKManager::BuildSFPZRequest(const std::string& password, std::string& request) {
    KV_TRACE("TARU_YKYJ_ZBXZDDKManager.BuildSFPZRequest");
    try {
        FLastError->SetError(1, "");
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        if (!agent) throw Exception("扣缴义务人信息不可用");
        const std::string djxh = agent->GetDJXH();
        nlohmann::ordered_json body;
        body["yblsh"] = GetBaseFuncs()->NewUniqueID();
        body["djxh"] = djxh;
        body["nsrsbh"] = agent->GetKJYWRBM();
        body["rzfs"] = "0001";
        body["sbmm"] = password;
        body["data"] = EncodeBase64(Utf8ToGbk(djxh));
        request = body.dump();
        return 0;
    } catch (const std::exception& e) {
        return Failed("BuildSFPZRequest", e);
    }
}

int TARU_YKYJ_ZBXZDDKManager::DownLoadSFPZInfo(const std::string& password, int kind, IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_ZBXZDDKManager.DownLoadSFPZInfo");
    try {
        IPtr<IProgressView> view(progress);
        if (!view)
            if (IPtr<IUIService> ui = GetGlobalUIService()) view = ui->GetProgressView();
        view = ProgressViewOrDefault(view.get());
        view->Start("正在下载身份凭证信息，请稍等", 100, "进度");
        view->SetMax(100);
        TProgressFinish finish{*view};
        IPtr<INetManager> cloud = GetGlobalCloudNetManager();
        IPtr<INetInfo> request = cloud->NewNetInfo("NO005");
        if (!request) {
            FLastError->SetError(cloud->GetErrorInfo()->GetErrorCode(), cloud->GetErrorInfo()->GetErrorMsg());
            return -1;
        }
        std::string body;
        if (BuildSFPZRequest(password, body) != 0) return -1;
        request->SetReqText(body);
        const int posted = cloud->HttpPost(request.get());
        const std::string reply = request->GetRespText();
        if (reply.empty()) {
            FLastError->SetErrorMsg(kNoAnswer);
            return -1;
        }
        if (posted == -1) {
            IPtr<IErrorInfo> net = cloud->GetErrorInfo();
            FLastError->SetError(net->GetErrorCode(), net->GetErrorMsg());
            return -1;
        }
        // A voucher is only worth storing when the answer carries one.
        const nlohmann::json answer = ParseJsonLimited(reply);
        const std::string voucher = JsonText(answer, "data");
        if (!answer.is_object() || voucher.empty()) {
            LogError("[TARU_YKYJ_ZBXZDDKManager.DownLoadSFPZInfo]" + std::string(kBadAnswer));
            FLastError->SetError(1, kBadAnswer);
            return -1;
        }
        IPtr<IARU_YKYJ_ZBXSFPZInfo> info = NewSFPZInfo();
        info->SetKJYWRID(GetGlobalAgentID());
        info->SetSDYF(YKYJDeclareSDYF());
        info->SetSFPZ(voucher);
        info->SetPZLX(kind);
        return SaveSFPZInfo(info.get());
    } catch (const std::exception& e) {
        return Failed("DownLoadSFPZInfo", e);
    }
}

namespace {

// Registered under the voucher record's GUID, the key its callers create it by.
void RegisterZBXZDDK() {
    RegisterServiceClass(IARU_YKYJ_ZBXSFPZInfo::IID, TARU_YKYJ_ZBXZDDKManager::ClassRef());
}
void UnregisterZBXZDDK() { UnregisterServiceClass(IARU_YKYJ_ZBXSFPZInfo::IID); }
const TServiceUnit g_zbxzddkUnit(&RegisterZBXZDDK, &UnregisterZBXZDDK);

}  // namespace

}  // namespace kv
