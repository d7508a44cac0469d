#include "f_ScjyPaySequence.h"

#include <stdexcept>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_PayTaxReceiptsMethod.h"
#include "f_ScjyPayViewServices.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

constexpr TScjyPayKind kPayKinds[] = {
    // The agreement debits at once: asked as the withholding payment asks.
    {1, "请选择列表中需要缴款的记录。", false, false, TPayFailureShown::TextWindow, "是否确认要对勾选记录进行缴税？"},
    {2, "请选择列表中需要缴款的记录。", true, true, TPayFailureShown::InfoBox},
    {3, "请选择列表中需要打印缴税凭证的记录。\n\r", false, true, TPayFailureShown::TextWindow},
    {4, "请选择列表中需要生成二维码的记录。", true, true, TPayFailureShown::AfterEveryCall},
};

void ShowInTextWindow(const std::string& text) { GetUIService()->ShowResultText(text, "保存;确定", "提示信息"); }

std::string LastError(ISCJYTaxPayManager* manager) {
    IPtr<IErrorInfo> error = manager->GetLastError();
    return error ? error->GetErrorMsg() : std::string();
}

}  // namespace

const TScjyPayKind& ScjyPayKind(int32_t jklx) {
    for (const TScjyPayKind& kind : kPayKinds)
        if (kind.JKLX == jklx) return kind;
    throw std::out_of_range("unknown payment kind " + std::to_string(jklx));
}

bool TScjyPaySequence::Run(ISCJYTaxPayItems* selected, ISCJYTaxPayItems* all) {
    try {
        IPtr<ISCJYTaxPayManager> manager = ScjyPayViewServices().PayManager();
        if (!manager || !selected) return false;
        std::string msg;
        IPtr<ISCJYTaxPayItems> candidates = manager->NewTaxPayItems();
        for (int i = 0; i < selected->GetCount(); ++i) {
            IPtr<ISCJYTaxPayItem> item = selected->GetItems(i);
            item->SetJKLX(kind_.JKLX);
            if (manager->CheckCanPayTax(item.get()) == -1) msg += "\n\r" + LastError(manager.get());
            else candidates->Add(item.get());
        }
        if (candidates->GetCount() == 0) {
            ShowInTextWindow(kind_.SelectionPrompt + msg);
            return false;
        }
        if (kind_.OneRecordOnly && candidates->GetCount() > 1) {
            GetUIService()->ShowInfo("当前缴款方式不支持批量缴款，请选择一笔待缴款记录。");
            return false;
        }
        if (kind_.Question && !GetUIService()->AskYesNo(kind_.Question)) return false;

        IPtr<ISCJYTaxPayItems> payItems = manager->NewTaxPayItems();
        switch (DealwithDelayPayConfirm(candidates.get(), payItems, msg)) {
        case dpPayNotDeferred:
            if (payItems->GetCount() == 0) {
                ShowInTextWindow(Trim(msg));
                return true;
            }
            break;
        case dpPayAll:
            payItems = candidates;
            break;
        case dpPayChecked:
            if (!AdvancePaymentAgreed(payItems.get(), all)) return false;
            break;
        default:
            return false;
        }

        if (kind_.Reminder) ShowPayTaxDDGLTips(kind_.JKLX);
        const int result = pay_(payItems.get());
        if (result != 0 || kind_.Failure == TPayFailureShown::AfterEveryCall) {
            msg += "\n\r" + LastError(manager.get());
            if (result != 0 || !Trim(msg).empty()) ShowFailure(Trim(msg));
        }
        return true;
    } catch (const std::exception& e) {
        LogMethodError("TScjyPaySequence.Run", e);
        return false;
    }
}

// Tax whose deferral still runs is paid only when the user says so, with
// the reason.
bool TScjyPaySequence::AdvancePaymentAgreed(ISCJYTaxPayItems* payItems, ISCJYTaxPayItems* all) {
    if (!HasDeferredTax(payItems)) return true;
    std::string params;
    if (!ScjyPayViewServices().ShowAdvancePayConfirm(params, hasProposePaymentInfo(payItems, all))) return false;
    if (params.empty()) return true;
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    if (funcs->GetParamValue(params, "tqjnLx") != "1") return false;
    SetAdvancePayReason(payItems, funcs->GetParamValue(params, "bz"));
    return true;
}

void TScjyPaySequence::ShowFailure(const std::string& msg) {
    if (kind_.Failure == TPayFailureShown::InfoBox) GetUIService()->ShowInfo(msg);
    else ShowInTextWindow(msg);
}

}  // namespace kv
