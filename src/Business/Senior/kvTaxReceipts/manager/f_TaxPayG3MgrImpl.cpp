// The payment manager's service: registration, construction, the factories,
// the payment mode and the steps every payment channel shares.
#include "f_TaxPayG3MgrImpl.h"

#include "f_BaseFuncsIntf.h"
#include "f_JsonLimit.h"
#include "f_OfficeHeldRequests.h"
#include "f_TaxPayG3Lists.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {
constexpr const char* kQueryFailure = "查询数据库信息失败！";

// The request never left, or the office's answer refuses it: what it asked
// was not done.
bool RequestRefused(INetInfo& info) {
    if (SameText(GetBaseFuncs()->GetParamValue(info.GetParamText(), "NETERROR"), "BUSINESS")) return true;
    const nlohmann::json answer = ParseJsonLimited(info.GetRespText());
    if (!answer.is_object()) return false;
    const std::string type = JsonText(answer, "type");
    return SameText(type, "FAIL") || SameText(type, "ERROR");
}

}  // namespace

KV_PUBLISH(TTaxPayG3Manager) {}

TTaxPayG3Manager::TTaxPayG3Manager() : FLastError(NewModuleErrorInfo()) {}

IPtr<IKjywrInfo> CurrentPaymentAgent() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
    return agent;
}

void TTaxPayG3Manager::Failed(const char* name, const std::exception& e) {
    LogMethodError(name, e);
    FLastError->SetError(1000001, std::string("[") + name + "]" + e.what());
}

int TTaxPayG3Manager::WriteFailed(const char* name, const std::string& sql, const std::string& reason) {
    LogSQLError(sql, std::string("[") + name + "]执行SQL失败：" + reason);
    FLastError->SetError(1000002, kDBOperationFailed);
    return -1;
}

int TTaxPayG3Manager::QueryFailed(const std::string& sql, const std::string& reason) {
    LogSQLError(sql, "[TTaxPayG3Manager]查询失败：" + reason);
    FLastError->SetError(2002007, kQueryFailure);
    return -1;
}

bool TTaxPayG3Manager::Execute(const char* name, const std::string& sql) {
    IPtr<IDBCommand> command = GetGlobalDBMechanism()->NewCommand();
    if (command->ExecuteSQL(sql)) return true;
    WriteFailed(name, sql, command->GetLastError());
    return false;
}

int InPaymentTransaction(const std::function<int()>& steps,
                         const std::function<int(const std::string&, const std::string&)>& failed) {
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    if (!db->BeginTrans()) return failed("BEGIN", db->GetLastError());
    int result = -1;
    try {
        result = steps();
    } catch (...) {
        db->RollbackTrans();
        throw;
    }
    if (result != 0) {
        db->RollbackTrans();
        return result;
    }
    if (db->CommitTrans()) return 0;
    failed("COMMIT", db->GetLastError());
    db->RollbackTrans();
    return -1;
}

int TTaxPayG3Manager::InTransaction(const char* name, const std::function<int()>& steps) {
    return InPaymentTransaction(
        steps, [&](const std::string& sql, const std::string& reason) { return WriteFailed(name, sql, reason); });
}

bool TTaxPayG3Manager::Post(INetManager* manager, const char* code, const std::string& request, std::string& answer,
                            bool* answered, bool* refused) {
    if (answered) *answered = false;
    if (refused) *refused = false;
    if (!manager) throw Exception("网络管理接口不可用。");
    IPtr<INetInfo> info = manager->NewNetInfo(code);
    if (!info) {
        FLastError->Assign(manager->GetErrorInfo().get());
        return false;
    }
    info->SetReqText(request);
    const bool posted = manager->HttpPost(info.get()) == 0;
    if (answered) *answered = !info->GetRespText().empty();
    if (!posted) {
        FLastError->Assign(manager->GetErrorInfo().get());
        if (refused) *refused = RequestRefused(*info);
        return false;
    }
    answer = info->GetRespText();
    return true;
}

int TTaxPayG3Manager::StoreSendingTime(ITaxPayG3PCItems* batches) {
    const std::string now = RequestSentNow();
    for (const IPtr<ITaxPayG3PCItem>& b : BatchesOf(*batches))
        if (!Execute("TTaxPayG3Manager.StoreSendingTime",
                     FormatSQL("UPDATE JKZB SET FSSJ=%q WHERE KJYWRID=%d AND WYSBH=%q",
                               {now, CurrentPaymentAgent()->GetKJYWRID(), b->GetWYSBH()})))
            return -1;
    return 0;
}

bool TTaxPayG3Manager::AwaitsOffice(ITaxPayG3PCItem* batch) {
    try {
        return batch && OfficeMayStillBeWorking(SendingTime(*batch));
    } catch (const std::exception& e) {
        LogMethodError("TTaxPayG3Manager.AwaitsOffice", e);
        return false;
    }
}

std::string TTaxPayG3Manager::SendingTime(const ITaxPayG3PCItem& batch) {
    const std::string sql = FormatSQL("SELECT FSSJ FROM JKZB WHERE KJYWRID=%d AND WYSBH=%q",
                                      {CurrentPaymentAgent()->GetKJYWRID(), batch.GetWYSBH()});
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        LogSQLError(sql, "[TTaxPayG3Manager.SendingTime]查询失败：" + query->GetLastError());
        return {};
    }
    const std::string sent = query->Eof() ? std::string() : query->GetFields()->GetField(0)->GetAsString();
    query->Close();
    return sent;
}

TProgressRun::TProgressRun(IProgressView* view, const std::string& text) : view_(ProgressViewOrDefault(view)) {
    view_->Start(text, 100, "进度");
    view_->SetPosition(0);
    view_->ProcessMessages();
}

void TProgressRun::Step(const std::string& text, int position) const {
    view_->SetText(text);
    view_->SetPosition(position);
    view_->ProcessMessages();
}

// ===== Factories and the payment mode ===================================================

IPtr<ITaxPayG3PCQueryCondition> TTaxPayG3Manager::NewPCQueryCondition() {
    return IPtr<ITaxPayG3PCQueryCondition>(New<TTaxPayG3PCQueryCondition>());
}
IPtr<ITaxPayG3XYItems> TTaxPayG3Manager::NewXYItems() { return IPtr<ITaxPayG3XYItems>(New<TTaxPayG3XYItems>()); }
IPtr<ITaxPayG3PCItems> TTaxPayG3Manager::NewPCItems() { return IPtr<ITaxPayG3PCItems>(New<TTaxPayG3PCItems>()); }
IPtr<ITaxPayYHDJKPZItems> TTaxPayG3Manager::NewYHDJKPZItems() {
    return IPtr<ITaxPayYHDJKPZItems>(New<TTaxPayYHDJKPZItems>());
}

// A setting of the agent's own section (its code) in the user settings.
std::string TTaxPayG3Manager::GetPayTaxModel() {
    try {
        return GetGlobalUserConfig()->ReadValue(CurrentPaymentAgent()->GetKJYWRBM(), "PayTaxModel",
                                                kPayTaxModeAgreement);
    } catch (const std::exception& e) {
        LogMethodError("TTaxPayG3Manager.GetPayTaxModel", e);
        return kPayTaxModeAgreement;
    }
}

void TTaxPayG3Manager::SetPayTaxModel(const std::string& mode) {
    try {
        const std::string stored = mode == kPayTaxModeVoucher ? kPayTaxModeVoucher : kPayTaxModeAgreement;
        GetGlobalUserConfig()->WriteValue(CurrentPaymentAgent()->GetKJYWRBM(), "PayTaxModel", stored);
    } catch (const std::exception& e) {
        LogMethodError("TTaxPayG3Manager.SetPayTaxModel", e);
    }
}

// ===== Registration =====================================================================

namespace {
void RegisterTaxPayG3Manager() { RegisterServiceClass(ITaxPayG3Manager::IID, TTaxPayG3Manager::ClassRef()); }
void UnregisterTaxPayG3Manager() { UnregisterServiceClass(ITaxPayG3Manager::IID); }
const TServiceUnit g_taxPayG3ManagerUnit(&RegisterTaxPayG3Manager, &UnregisterTaxPayG3Manager);
}  // namespace

}  // namespace kv
