#include "f_FJMEditPrompts.h"

#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FJM_ScheduleIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_DBIntf.h"
#include "f_DKDJPublics.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

// ---- the check result -------------------------------------------------------------------------

TFJMErrorListLogic::TFJMErrorListLogic(const std::string& title, IARU_FJM_TaxItemManager* manager,
                                       IARU_FJM_TaxItems* items, std::function<void()> refresh)
    : title_(title), manager_(manager), items_(items), refresh_(std::move(refresh)) {
    if (!refresh_) refresh_ = RefreshMonth;
}

std::string TFJMErrorListLogic::Footer() const { return Format("记录数：%d", {RowCount()}); }

bool TFJMErrorListLogic::Clear() {
    try {
        if (!manager_ || !HasRows(items_.get())) return false;
        if (!GetUIService()->AskYesNo("确定清除校验结果数据吗")) return false;
        const int r = manager_->SaveObjects(items_.get(), "SAVETYPE=DELETE;", GetUIService()->GetProgressView().get());
        ShowErrorInfo("删除结果", manager_->GetLastError().get(), "关闭");
        if (r != 0) return false;
        refresh_();
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[Tfrm_ErrorTaxItemList.btnClearClick]") + e.what());
        return false;
    }
}

void TFJMErrorListLogic::RefreshMonth() {
    IPtr<IARU_FJM_CategoryManager> facade = GetFJMCategoryManager();
    IPtr<IARU_DeclareManager> declare = facade ? facade->GetDeclareManager() : nullptr;
    if (!declare) return;
    declare->ReSet();
    declare->Init();
    const std::string month = GetGlobalSystemBusinessInfo()->GetSDYF();
    if (IPtr<IARU_FJM_JMXXManager> relief = ARU_FJM_JMXXManager()) relief->Init(month, "FORCEUPDATE");
    if (IPtr<IFJM_GQZRFB_Manager> equity = FJM_GQZRFB_Manager())
        equity->Init("", GetUIService()->GetProgressView().get());
}

// ---- the import prompt ------------------------------------------------------------------------

TFJMImportPromptLogic::TFJMImportPromptLogic(IARU_FJM_TaxItemManager* manager, std::string period)
    : manager_(manager), period_(std::move(period)) {}

int TFJMImportPromptLogic::LastMonthRows(const std::string& period, const std::string& sdxm) {
    TDateTime before = GetBaseFuncs()->MonthFirstDay(period);
    before.Value -= 1;
    const std::string month = GetBaseFuncs()->DateToMonthText(before);
    const std::string sql = FormatSQL("SELECT COUNT(*) FROM ARU_FJM_LDSDB WHERE KJYWRID = %d AND SDYF = %q AND SDXM = %q",
                                      {GetGlobalKjywrInfo()->GetKJYWRID(), month, sdxm});
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        LogSQLError(sql, query->GetLastError());
        return -1;
    }
    return query->GetFields()->GetField(0)->AsInteger();
}

void TFJMImportPromptLogic::Init() {
    try {
        caption_ = manager_ ? manager_->GetCaption() : std::string();
        wages_ = bool(Supports<IARU_FJM_TaxItemManagerWJRZCGZXJ>(manager_.get()));
        if (wages_) {
            const int rows = LastMonthRows(period_, manager_->GetSDXM());
            // A failed count is told and leaves the copy open.
            if (rows < 0) GetUIService()->ShowError(kDBOperationFailed);
            copyEnabled_ = rows != 0;
        }
        mode_ = mImport;
    } catch (const std::exception& e) {
        LogError(std::string("[TFrm_ImportConfig.InitImportForm]") + e.what());
    }
}

bool TFJMImportPromptLogic::Choose(TMode mode) {
    const bool open = mode == mImport || (mode == mCopy && wages_ && copyEnabled_) || (mode == mZero && !wages_);
    if (open) mode_ = mode;
    return open;
}

std::string TFJMImportPromptLogic::OkCaption() const {
    switch (mode_) {
        case mCopy: return "立即复制数据";
        case mZero: return "立即生成数据";
        default: return "导入";
    }
}

}  // namespace kv
