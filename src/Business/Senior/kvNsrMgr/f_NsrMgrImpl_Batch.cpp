// One property of many staff records changed at once and saved.
#include <optional>

#include "f_BaseFuncsIntf.h"
#include "f_NsrMgrImpl.h"

namespace kv {
namespace {

// A job number as the text before its trailing digits and the digits.
struct TJobNumber {
    std::string Prefix, Digits;

    explicit TJobNumber(const std::string& value) {
        size_t end = value.size();
        while (end > 0 && value[end - 1] >= '0' && value[end - 1] <= '9') --end;
        Prefix = value.substr(0, end);
        Digits = value.substr(end);
        Step(0);
    }
    // The digits as the number plus step, their count kept.
    void Step(int step) {
        int64_t n = 0;
        if (!TryStrToInt64(Digits, n)) throw Exception("'" + Digits + "' is not a valid integer value");
        Digits = GetBaseFuncs()->ZeroFill(std::to_string(n + step), int(Digits.size()));
    }
    std::string Text() const { return Trim(Prefix).empty() ? Digits : Prefix + Digits; }
};

}  // namespace

int TTaxNsrManager::PLXGSX(INsrItems* items, const std::string& propName, const std::string& value, void*,
                           IProgressView* progress) {
    KV_TRACE("TTaxNsrManager.PLXGSX");
    try {
        if (!items) return -1;
        const int n = items->GetCount();
        // Every record is checked first, so that a refused property leaves
        // none of the shared records changed.
        for (int i = 0; i < n; ++i)
            if (!items->GetNsrItem(i)->HasProp(propName)) {
                LogError("[批量修改传入的属性错误，错误属性为：]" + propName);
                lastError_->SetError(1, "[批量修改传入的属性错误，错误属性为：]" + propName);
                return -1;
            }
        const bool renumber = SameText(propName, "GH") && !value.empty();
        std::optional<TJobNumber> gh;
        if (progress) progress->SetMax(n);
        for (int i = 0; i < n; ++i) {
            if (progress) {
                progress->SetPosition(i);
                progress->ProcessMessages();
            }
            IPtr<INsrItem> item = items->GetNsrItem(i);
            std::string text = value;
            if (renumber) {
                if (!gh) gh.emplace(value);
                else gh->Step(1);
                for (;;) {
                    IPtr<INsrItem> holder = mainItems_->GetNsrItemByGH(gh->Text());
                    if (!holder || holder->GetNSRID() == item->GetNSRID()) break;
                    gh->Step(1);
                }
                text = gh->Text();
            }
            item->SetSBZT(0);
            item->SetPropAsTextByName(propName, text);
        }
        const int saved = DoSaveObject_update(*items, nullptr);
        NotifyTablesChanged();
        RefreshCurrSdyfStatisticsInfo();
        return saved;
    } catch (const std::exception& e) {
        Fail("TTaxNsrManager.PLXGSX", e);
        return -1;
    }
}

}  // namespace kv
