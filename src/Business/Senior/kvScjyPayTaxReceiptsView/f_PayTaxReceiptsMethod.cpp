#include "f_PayTaxReceiptsMethod.h"

#include <vector>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_ScjyPayViewServices.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

constexpr const char* kTipsSection = "PayTaxDDGLTips";

void Refuse(TPeriodEdit& edit, const char* text) {
    edit.Hint.SetType(htErr);
    edit.Hint.SetText(QString::fromUtf8(text));
}

void Pass(TPeriodEdit& edit) { edit.Hint.SetType(htNull); }

std::string EarliestDeadline(ISCJYTaxPayItem* item) {
    IPtr<ISCJYQSXXItems> arrears = item->GetSCJYQSXXItems();
    return arrears ? arrears->GetExtraText() : std::string();
}

int ArrearsCount(ISCJYTaxPayItem* item) {
    IPtr<ISCJYQSXXItems> arrears = item->GetSCJYQSXXItems();
    return arrears ? arrears->GetCount() : 0;
}

// The main entries (no main entry of their own), in order.
std::vector<std::string> MainEntryKeys(ISCJYQSXXItems* arrears) {
    std::vector<std::string> keys;
    for (int i = 0; i < arrears->GetCount(); ++i) {
        IPtr<ISCJYQSXXItem> entry = arrears->GetItems(i);
        if (entry && entry->GetZSSKXH().empty()) keys.push_back(entry->GetSKXH());
    }
    return keys;
}

// Keeps the main entry key and what is attached to it.
void KeepEntriesOf(ISCJYQSXXItems* arrears, const std::string& key) {
    for (int i = arrears->GetCount() - 1; i >= 0; --i) {
        IPtr<ISCJYQSXXItem> entry = arrears->GetItems(i);
        if (!entry || (entry->GetZSSKXH() != key && entry->GetSKXH() != key)) arrears->Delete(i);
    }
}

void SetEarliestDeadline(ISCJYTaxPayItem* item) {
    IPtr<ISCJYQSXXItems> arrears = item->GetSCJYQSXXItems();
    if (!arrears) return;
    for (int i = 0; i < arrears->GetCount(); ++i) {
        IPtr<ISCJYQSXXItem> entry = arrears->GetItems(i);
        if (!entry) continue;
        const std::string earliest = arrears->GetExtraText();
        if (earliest.empty() || earliest > entry->GetJKQX()) arrears->SetExtraText(entry->GetJKQX());
    }
}

bool HasRunningDeferral(ISCJYTaxPayItem* item, const std::string& month) {
    IPtr<ISCJYQSXXItems> arrears = item->GetSCJYQSXXItems();
    if (!arrears) return false;
    for (int i = 0; i < arrears->GetCount(); ++i) {
        IPtr<ISCJYQSXXItem> entry = arrears->GetItems(i);
        if (!entry) continue;
        const std::string deadline = entry->GetYQJKQX();
        if (!deadline.empty() && deadline.substr(0, 7) > month) return true;
    }
    return false;
}

int YearOf(TDateTime date) {
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    return y;
}

std::string CurrentMonth() { return FormatDateTime("yyyy-mm", ScjyPayViewServices().Now()); }

}  // namespace

bool CheckSKSSQQZ(TPeriodEdit& from, TPeriodEdit& to) {
    try {
        if (from.Edit.Text().empty()) {
            Refuse(from, "请选择税款所属期起");
            return false;
        }
        Pass(from);
        if (to.Edit.Text().empty()) {
            Refuse(to, "请选择税款所属期止");
            return false;
        }
        Pass(to);
        const TDateTime first = from.Edit.Date(), last = to.Edit.Date();
        if (YearOf(first) != YearOf(last)) {
            Refuse(to, "税款所属期起止必须为同一年度");
            return false;
        }
        if (FormatDateTime("yyyymm", first) > FormatDateTime("yyyymm", last)) {
            Refuse(from, "税款所属期起不能大于税款所属期止");
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        LogMethodError("CheckSKSSQQZ", e);
        return false;
    }
}

void DealQSXXInTaxPatItems(ISCJYTaxPayItems* items) {
    if (!items) return;
    try {
        IPtr<ISCJYTaxPayManager> manager = ScjyPayViewServices().PayManager();
        if (!manager) return;
        IPtr<ISCJYTaxPayItems> result = manager->NewTaxPayItems();
        for (int i = 0; i < items->GetCount(); ++i) {
            IPtr<ISCJYTaxPayItem> record = items->GetItems(i);
            if (!record) continue;
            if (ArrearsCount(record.get()) <= 1) {
                result->Add(record.get());
                continue;
            }
            IPtr<ISCJYTaxPayItem> copy = manager->NewTaxPayItem();
            copy->AssignFrom(record.get());
            const std::vector<std::string> keys = MainEntryKeys(record->GetSCJYQSXXItems().get());
            if (keys.empty()) continue;
            KeepEntriesOf(record->GetSCJYQSXXItems().get(), keys[0]);
            result->Add(record.get());
            if (keys.size() < 2) continue;
            KeepEntriesOf(copy->GetSCJYQSXXItems().get(), keys[1]);
            result->Add(copy.get());
        }
        items->Clear();
        for (int i = 0; i < result->GetCount(); ++i) {
            IPtr<ISCJYTaxPayItem> record = result->GetItems(i);
            SetEarliestDeadline(record.get());
            items->Add(record.get());
        }
    } catch (const std::exception& e) {
        LogMethodError("DealQSXXInTaxPatItems", e);
    }
}

bool CheckSelectedItemsConsistent(ISCJYTaxPayItems* items) {
    try {
        if (!items || items->GetCount() == 0) return false;
        IPtr<ISCJYTaxPayItem> first = items->GetItems(0);
        const std::string deadline = EarliestDeadline(first.get()), period = first->GetSKSSQZ();
        const int32_t category = first->GetBBLB();
        bool deadlineDiffers = false, categoryDiffers = false, periodDiffers = false;
        std::string names;
        const auto note = [&names](bool& noted, bool differs, const char* name) {
            if (noted || !differs) return;
            noted = true;
            names += (names.empty() ? "" : "、") + std::string(name);
        };
        for (int i = 0; i < items->GetCount(); ++i) {
            IPtr<ISCJYTaxPayItem> item = items->GetItems(i);
            note(deadlineDiffers, EarliestDeadline(item.get()) != deadline, "缴税期限");
            note(categoryDiffers, item->GetBBLB() != category, "报表类型");
            note(periodDiffers, item->GetSKSSQZ() != period, "税款所属期");
        }
        if (names.empty()) return true;
        GetUIService()->ShowInfo("当前所选择的记录" + names + "不一致，请重新选择。");
        return false;
    } catch (const std::exception& e) {
        LogMethodError("CheckSelectedItemsConsistent", e);
        return false;
    }
}

bool hasProposePaymentInfo(ISCJYTaxPayItems* selected, ISCJYTaxPayItems* all) {
    try {
        if (!selected || !all) return false;
        for (int i = 0; i < selected->GetCount(); ++i) {
            IPtr<ISCJYTaxPayItem> chosen = selected->GetItems(i);
            const std::string deadline = EarliestDeadline(chosen.get());
            for (int j = 0; j < all->GetCount(); ++j) {
                IPtr<ISCJYTaxPayItem> row = all->GetItems(j);
                if (row->GetSBXH() == chosen->GetSBXH() && EarliestDeadline(row.get()) < deadline) return true;
            }
        }
        return false;
    } catch (const std::exception& e) {
        LogMethodError("hasProposePaymentInfo", e);
        return false;
    }
}

bool HasDeferredTax(ISCJYTaxPayItems* items) {
    try {
        if (!items) return false;
        const std::string month = CurrentMonth();
        for (int i = 0; i < items->GetCount(); ++i)
            if (HasRunningDeferral(items->GetItems(i).get(), month)) return true;
        return false;
    } catch (const std::exception& e) {
        LogMethodError("HasDeferredTax", e);
        return false;
    }
}

void SetAdvancePayReason(ISCJYTaxPayItems* items, const std::string& reason) {
    try {
        if (!items) return;
        const std::string month = CurrentMonth();
        for (int i = 0; i < items->GetCount(); ++i) {
            IPtr<ISCJYTaxPayItem> item = items->GetItems(i);
            if (HasRunningDeferral(item.get(), month)) item->SetTQJKYY(reason);
        }
    } catch (const std::exception& e) {
        LogMethodError("SetAdvancePayReason", e);
    }
}

namespace {

constexpr const char* kSmallAndMicro = "000000000052";
constexpr const char* kMediumSized = "000000000051";

std::string ErrorText(ISCJYTaxPayManager* manager) {
    IPtr<IErrorInfo> error = manager->GetLastError();
    return error ? error->GetErrorMsg() : std::string();
}

void ShowInTextWindow(const std::string& text) { GetUIService()->ShowResultText(text, "保存;确定", "提示信息"); }

bool IsCoveredByDeferral(ISCJYTaxPayItem* item) {
    IPtr<ISCJYYQJSTXItem> reminder = item->GetSCJYYQJSTXItem();
    return reminder && reminder->GetSFHJTX() == "Y";
}

// The size question when the enterprise's record names one of the two
// sizes the policy covers; false when the user cancelled.
bool AskDeferral(ISCJYTaxPayItem* first, const std::string& sizeCode, std::string& params) {
    if (sizeCode != kSmallAndMicro && sizeCode != kMediumSized) return true;
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    funcs->SetParamValue(params, "qyhxlxDm", sizeCode);
    funcs->SetParamValue(params, "months", first->GetSKSSQZ().substr(0, 4) == "2022" ? "6" : "9");
    return ScjyPayViewServices().ShowDelayPayConfirm(params);
}

}  // namespace

int DealwithDelayPayConfirm(ISCJYTaxPayItems* items, IPtr<ISCJYTaxPayItems>& payItems, std::string& msg) {
    try {
        if (!CheckSelectedItemsConsistent(items)) return dpStop;
        TScjyPayViewServices& services = ScjyPayViewServices();
        IPtr<ISCJYTaxPayManager> manager = services.PayManager();
        if (!manager) return dpStop;
        IPtr<IProgressView> progress = services.Progress();
        if (manager->DownLoadScjyYqjstx(items, progress.get()) == -1) {
            GetUIService()->ShowInfo(ErrorText(manager.get()));
            return dpStop;
        }
        if (!payItems) payItems = manager->NewTaxPayItems();
        payItems->Clear();
        IPtr<ISCJYTaxPayItems> deferred = manager->NewTaxPayItems();
        for (int i = 0; i < items->GetCount(); ++i) {
            IPtr<ISCJYTaxPayItem> item = items->GetItems(i);
            (IsCoveredByDeferral(item.get()) ? deferred : payItems)->Add(item.get());
        }
        if (deferred->GetCount() == 0) return dpPayChecked;

        IPtr<ISCJYTaxPayItem> first = deferred->GetItems(0);
        std::string sizeCode, error;
        if (services.QueryDeferral(first->GetSKSSQQ(), first->GetSKSSQZ(), sizeCode, error) != 0) {
            GetUIService()->ShowError(error);
            return dpStop;
        }
        std::string params;
        if (!AskDeferral(first.get(), sizeCode, params)) return dpStop;
        if (params.empty()) {
            // The policy covers no other enterprise size: there is nothing to
            // defer, and a covered record left out here would go unpaid
            // without a word.
            for (int i = 0; i < deferred->GetCount(); ++i) payItems->Add(deferred->GetItems(i).get());
            return dpPayChecked;
        }

        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        const std::string choice = funcs->GetParamValue(params, "yqjnLx");
        if (choice == "0") {
            if (manager->UpdateScjyYqjsJkqx(deferred.get(), progress.get()) == -1) {
                ShowInTextWindow(ErrorText(manager.get()));
                return dpStop;
            }
            msg += "\n\r" + ErrorText(manager.get());
            return dpPayNotDeferred;
        }
        if (choice == "1") {
            const std::string reason = funcs->GetParamValue(params, "jsyyDm"), remark = funcs->GetParamValue(params, "bz");
            for (int i = 0; i < deferred->GetCount(); ++i) {
                deferred->GetItems(i)->SetBXSYY(reason);
                deferred->GetItems(i)->SetBZ(remark);
            }
            if (manager->SaveScjyBxsYqjs(deferred.get(), progress.get()) == -1) {
                ShowInTextWindow(ErrorText(manager.get()));
                return dpStop;
            }
            return dpPayAll;
        }
        return dpPayChecked;
    } catch (const std::exception& e) {
        LogMethodError("DealwithDelayPayConfirm", e);
        return dpStop;
    }
}

void ShowPayTaxDDGLTips(int payKind) {
    try {
        TScjyPayViewServices& services = ScjyPayViewServices();
        const std::string key = IntToStr(payKind) + "_" + services.KJYF();
        if (services.UserValue(kTipsSection, key, "") == "1") return;
        bool silenced = false;
        GetUIService()->ShowWithCheck("点击确定按钮后，如果您未完成税款缴纳，可通过订单管理作废订单。", "本月不再提示",
                                      silenced);
        if (silenced) services.SetUserValue(kTipsSection, key, "1");
    } catch (const std::exception& e) {
        LogMethodError("ShowPayTaxDDGLTips", e);
    }
}

}  // namespace kv
