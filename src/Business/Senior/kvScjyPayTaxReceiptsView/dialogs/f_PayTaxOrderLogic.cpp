#include "f_PayTaxOrderLogic.h"

#include <cmath>

#include "f_BusinessIntf.h"
#include "f_ScjyPayListLogic.h"
#include "f_ScjyPayViewServices.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

// Whole months as the rule counts them: days divided by the mean month.
constexpr double kDaysPerMonth = 30.4375;
constexpr int kMostMonths = 3;

void Refuse(TPeriodEdit& edit, const char* text) {
    edit.Hint.SetType(htErr);
    edit.Hint.SetText(QString::fromUtf8(text));
}

void Pass(TPeriodEdit& edit) {
    edit.Hint.SetType(htNull);
    edit.Hint.SetText({});
}

void SetMonth(TPeriodEdit& edit, TDateTime date) {
    Pass(edit);
    edit.Edit.SetCalendarMode(cmMonths);
    edit.Edit.SetDate(date);
}

TDateTime FirstDay(TDateTime date) {
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    return EncodeDate(y, m, 1);
}

TDateTime LastMoment(TDateTime date) {
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    return TDateTime(EncodeDate(y, m, DaysInMonth(y, m)).Value + 1 - 1.0 / 86400000);
}

}  // namespace

void TPayTaxOrderLogic::ResetConditions() {
    XM.clear();
    const TDateTime today = ScjyPayViewServices().Now();
    int y = 0, m = 0, d = 0;
    DecodeDate(today, y, m, d);
    SetMonth(To, EncodeDate(y, m, DaysInMonth(y, m)));
    m -= 2;
    if (m < 1) m += 12, --y;
    SetMonth(From, EncodeDate(y, m, 1));
}

bool TPayTaxOrderLogic::CheckKjrqqz() {
    if (From.Edit.Text().empty()) {
        Refuse(From, "请选择开票日期起");
        return false;
    }
    if (To.Edit.Text().empty()) {
        Refuse(To, "请选择开票日期止");
        return false;
    }
    const TDateTime first = FirstDay(From.Edit.Date()), last = LastMoment(To.Edit.Date());
    if (FormatDateTime("yyyymm", first) > FormatDateTime("yyyymm", last)) {
        Refuse(From, "开票日期起不能大于开票日期止");
        return false;
    }
    if (int(std::trunc((last.Value - first.Value) / kDaysPerMonth)) > kMostMonths) {
        Refuse(To, "开票日期起止不可超过3个月");
        return false;
    }
    Pass(From);
    Pass(To);
    return true;
}

void TPayTaxOrderLogic::QueryOrders() {
    TLogScope trace("QueryOrders");
    try {
        if (items_) items_->Clear();
        if (!CheckKjrqqz()) return;
        TScjyPayViewServices& services = ScjyPayViewServices();
        IPtr<ISCJYTaxPayManager> manager = services.PayManager();
        if (!manager) throw Exception("创建生产经营网上缴款接口失败！");
        IPtr<ISCJYTaxPayCondition> condition = manager->NewTaxPayCondition();
        condition->SetKJRQQ(IsoDate(FirstDay(From.Edit.Date())));
        condition->SetKJRQZ(IsoDate(LastMoment(To.Edit.Date())));
        condition->SetXM(XM);
        if (manager->DownLoadJSPZItems(items_, condition.get(), services.Progress().get()) != 0)
            GetUIService()->ShowInfo(LastErrorText(manager.get()));
    } catch (const std::exception& e) {
        LogMethodError("QueryOrders", e);
    }
}

bool TPayTaxOrderLogic::Void(const std::vector<int>& rows) {
    TLogScope trace("btnZFClick");
    try {
        TScjyPayViewServices& services = ScjyPayViewServices();
        IPtr<ISCJYTaxPayManager> manager = services.PayManager();
        IPtr<ISCJYTaxPayJSPZItems> chosen = manager->NewTaxPayJSPZItems();
        for (int row : rows)
            if (row >= 0 && row < Count()) chosen->Add(items_->GetItems(row).get());
        if (chosen->GetCount() == 0) {
            GetUIService()->ShowInfo("请选择需要作废的记录。");
            return false;
        }
        if (!GetUIService()->AskYesNo("确认需要作废选中的电子税票吗？")) return false;
        manager->CancelJSPZItems(chosen.get(), services.Progress().get());
        if (const std::string text = LastErrorText(manager.get()); !text.empty()) ShowPayResultText(text);
        Changed = true;
        return true;
    } catch (const std::exception& e) {
        LogMethodError("btnZFClick", e);
        return false;
    }
}

std::string TPayTaxOrderLogic::CellText(int row, int column) const {
    if (row < 0 || row >= Count()) return {};
    IPtr<ISCJYTaxPayJSPZItem> ticket = items_->GetItems(row);
    if (!ticket) return {};
    switch (column) {
        case 0: return IntToStr(row + 1);
        case 1: return ticket->GetBBLBMC();
        case 2: return ticket->GetDZSPHM();
        case 3: return ticket->GetXM();
        case 4: return ticket->GetSPXJQX();
        case 5: return ticket->GetSJZJE().ToString(2);
        case 6: return ticket->GetKJRQ();
        default: return {};
    }
}

}  // namespace kv
