// The amendment of a filed XSGZR month: started with the month's income rows
// backed up into their twin and a new amendment version stored, revoked with
// the rows put back and the amendment version deleted. Each runs in one
// transaction level, so a failure anywhere leaves every table as it was.

#include "f_ARU_XSGZR_AmendDeclare.h"
#include "f_ARU_XSGZR_DeclareImpl.h"
#include "f_PeriodPayment.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

const TActionCheck kStartAmendCheck{
    daStartAmend,
    "当前申报记录不可执行更正操作。",
    "TARU_XSGZR_DeclareManager.StartAmend ADeclareInfo = nil，提示：",
    true,
    "TARU_XSGZR_DeclareManager.StartAmend ADeclareInfo ADeclareInfo未实现预扣预缴申报信息类型。",
    "启动更正参数异常，请联系主管税务机关。"};
const TActionCheck kRevokeAmendCheck{
    daRevokeAmend,
    "当前所得月份申报数据不可执行撤销更正操作。",
    "TARU_XSGZR_DeclareManager.RevokeAmend ADeclareInfo = nil，提示：",
    true,
    "TARU_XSGZR_DeclareManager.RevokeAmend ADeclareInfo ADeclareInfo未实现限售股转让所得申报信息类型。",
    "撤销更正参数异常，请联系服务主管税务机关。",
    false};

// The version that amends the filed one: the next count of the month, to be
// filed, replacing the filed return's serial; its totals and cloud marks
// taken over.
IPtr<TARU_XSGZR_DeclareInfo> AmendmentOf(IARU_DeclareInfo& filed) {
    IPtr<TARU_XSGZR_DeclareInfo> a = New<TARU_XSGZR_DeclareInfo>(1, filed.GetSBCS() + 1);
    a->SetSDYF(filed.GetSDYF());
    a->SetKJYF(FormatDateTime("yyyymm", Now()));
    a->SetYSBLSH(filed.GetSBLSH());
    a->SetSBBZ(0);
    a->SetSBFKBZ(0);
    a->SetKKFKBZ(0);
    a->SetSBRS(filed.GetSBRS());
    a->SetSBRC(filed.GetSBRC());
    a->SetSRE(filed.GetSRE());
    a->SetYNSE(filed.GetYNSE());
    a->SetYINGKJSE(filed.GetYINGKJSE());
    CarryPeriodPayment(filed, *a);
    a->SetSYBZ(filed.GetSYBZ());
    a->SetQDSY(filed.GetQDSY());
    return a;
}

}  // namespace

int TARU_XSGZR_DeclareManager::StartAmend(IARU_DeclareInfo* record, IProgressView* progress) {
    KV_TRACE("TARU_XSGZR_DeclareManager.StartAmend");
    try {
        FLastError->Clear();
        return CheckAction(record, kStartAmendCheck) ? DoStartAmendDeclare(record, ProgressViewOrDefault(progress).get())
                                                     : -1;
    } catch (const std::exception& e) {
        return Failed("StartAmend", e), -1;
    }
}

int TARU_XSGZR_DeclareManager::RevokeAmend(IARU_DeclareInfo* record, IProgressView* progress) {
    KV_TRACE("TARU_XSGZR_DeclareManager.RevokeAmend");
    try {
        FLastError->Clear();
        return CheckAction(record, kRevokeAmendCheck) ? DoRevokeAmend(record, ProgressViewOrDefault(progress).get())
                                                      : -1;
    } catch (const std::exception& e) {
        return Failed("RevokeAmend", e), -1;
    }
}

int TARU_XSGZR_DeclareManager::DoStartAmendDeclare(IARU_DeclareInfo* record, IProgressView* progress) {
    KV_TRACE("TARU_XSGZR_DeclareManager.DoStartAmendDeclare");
    try {
        TARU_XSGZR_AmendDeclare backup;
        // Asked before the database is held, so that no write waits on the user.
        if (!backup.Confirm()) {
            FLastError->Assign(backup.GetLastError().get());
            return -1;
        }
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        TDBTransaction transaction(db.get());
        if (!transaction.Began()) {
            DatabaseFailed(Tag("DoStartAmendDeclare") + " 执行SQL【%s】异常，原因：%s。", "BEGIN", db->GetLastError());
            return -1;
        }
        progress->Start("正在启动申报更正，请稍候...", 100, "进度");
        const auto failed = [&] {
            progress->Finish();
            return -1;
        };
        if (!backup.DoStartAmendDeclare(record, progress)) {
            FLastError->Assign(backup.GetLastError().get());
            return failed();
        }
        IPtr<TARU_XSGZR_DeclareInfo> amendment = AmendmentOf(*record);
        if (SaveDeclareInfo(amendment.get()) != 0) return failed();
        GetGlobalVars()->WriteDKDJLog(DeclareLogText(amendment.get(), "启动更正"));
        if (!transaction.Commit()) {
            DatabaseFailed(Tag("DoStartAmendDeclare") + " 执行SQL【%s】异常，原因：%s。", "COMMIT", db->GetLastError());
            return failed();
        }
        // The record changes only once the amendment is stored for good.
        record->AssignFrom(amendment.get());
        progress->SetPosition(100);
        progress->Finish();
        ReSet();
        return 0;
    } catch (const std::exception& e) {
        progress->Finish();
        return Failed("DoStartAmendDeclare", e), -1;
    }
}

int TARU_XSGZR_DeclareManager::DoRevokeAmend(IARU_DeclareInfo* record, IProgressView* progress) {
    KV_TRACE("TARU_XSGZR_DeclareManager.DoRevokeAmend");
    try {
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        TDBTransaction transaction(db.get());
        if (!transaction.Began()) {
            DatabaseFailed(Tag("DoRevokeAmend") + " 执行SQL【%s】异常，原因：%s。", "BEGIN", db->GetLastError());
            return -1;
        }
        TARU_XSGZR_AmendDeclare backup;
        if (!backup.DoRevokeAmend(record, progress)) {
            FLastError->Assign(backup.GetLastError().get());
            return -1;
        }
        if (!DeleteDeclareInfo(record)) return -1;
        // Without an earlier version there is nothing to return to: the
        // revocation is undone as a whole.
        IPtr<IARU_DeclareInfo> previous;
        if (QueryCurrent(record->GetSDYF(), previous) != 1) return -1;
        GetGlobalVars()->WriteDKDJLog(DeclareLogText(previous.get(), "撤销更正"));
        if (!transaction.Commit()) {
            DatabaseFailed(Tag("DoRevokeAmend") + " 执行SQL【%s】异常，原因：%s。", "COMMIT", db->GetLastError());
            return -1;
        }
        record->AssignFrom(previous.get());
        ReSet();
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoRevokeAmend", e), -1;
    }
}

}  // namespace kv
