#include "f_PayTaxThirdLogic.h"

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_PayTaxViewPublic.h"
#include "f_PayTaxViewServices.h"
#include "f_PlatformManagerIntf.h"
#include "f_TaxPayPageUrl.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

constexpr const char* kFirstOrderMonth = "201909";
constexpr const char* kThirdPayMenu = "M9300-20-00-00-00";
constexpr const char* kAgreementMenu = "M9300-07-00-00-00";

void Info(const std::string& text) { GetUIService()->ShowInfo(text); }
IPtr<IProgressView> Progress() { return PayTaxViewServices().Progress(); }
std::string LastError(ITaxPayThirdManager& manager) {
    IPtr<IErrorInfo> e = manager.GetLastError();
    return e ? e->GetErrorMsg() : std::string();
}

IPtr<ITaxPayThirdManager> Manager() {
    IPtr<ITaxPayThirdManager> manager = PayTaxViewServices().ThirdPayManager();
    if (!manager) throw Exception("第三方支付模块不可用。");
    return manager;
}

// What the ticked arrears must share, in the order they are compared.
struct TSameRule {
    std::string (ITaxPayThirdQsxxItem::*Value)() const;
    const char* Refusal;
};
const TSameRule kSameRules[] = {
    {&ITaxPayThirdQsxxItem::GetSKGKDM, "勾选的记录存在收款国库不一致的记录，请重新选择。"},
    {&ITaxPayThirdQsxxItem::GetSKSSSWJGDM, "勾选的记录存在税款所属税务机关不一致的记录，请重新选择。"},
    {&ITaxPayThirdQsxxItem::GetDJZCLXDM, "勾选的记录存在登记注册类型不一致的记录，请重新选择。"},
    {&ITaxPayThirdQsxxItem::GetJKQX, "勾选的记录存在缴税期限不一致的记录，请重新选择。"},
};

// "1234567.5" as "1,234,567.50", a minus before a negative one.
std::string GroupedAmount(Currency value) {
    std::string text = AmountText(value);
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.erase(0, 1);
    const size_t point = text.find('.');
    for (int at = int(point == std::string::npos ? text.size() : point) - 3; at > 0; at -= 3) text.insert(size_t(at), ",");
    return negative ? "-" + text : text;
}

Currency ColumnAmount(ITaxPayThirdQsxxItem& item, int column) {
    switch (column) {
        case 3: return item.GetYBTSE();
        case 4: return item.GetYBTYE();
        case 5: return item.GetZNJHJ();
        default: return Currency();
    }
}

bool OpenThroughHost(const std::string& url) {
    IPtr<IPlatformManager> platform = GetGlobalPlatformManager();
    return platform && platform->ShowWebPage(nullptr, url, 0, 0);
}

}  // namespace

std::string TickedArrearsRefusal(const std::vector<ITaxPayThirdQsxxItem*>& ticked) {
    TLogScope trace("TfrmPayTaxThirdMainView.CheckSelectedQsxx");
    if (ticked.empty()) return "请选择需要缴税的记录。";
    ITaxPayThirdQsxxItem& first = *ticked.front();
    for (ITaxPayThirdQsxxItem* item : ticked)
        for (const TSameRule& rule : kSameRules)
            if ((item->*rule.Value)() != (first.*rule.Value)()) return rule.Refusal;
    return {};
}

// ---- the arrears view ---------------------------------------------------------------------

TPayTaxThirdLogic::TPayTaxThirdLogic() : OpenPage(OpenThroughHost) {
    if (IPtr<ITaxPayThirdManager> manager = PayTaxViewServices().ThirdPayManager()) arrears_ = manager->NewQsxxItems();
}

IPtr<ITaxPayThirdQsxxItem> TPayTaxThirdLogic::Arrears(int index) const {
    IPtr<ITaxPayThirdQsxxItem> item;
    if (arrears_) arrears_->GetItem(index, item);
    return item;
}

void TPayTaxThirdLogic::Load() {
    try {
        IPtr<ITaxPayThirdManager> manager = Manager();
        if (manager->DownloadQsxxThird(arrears_, Progress().get()) != 0) Info(LastError(*manager));
    } catch (const std::exception& e) {
        LogMethodError("TfrmPayTaxThirdMainView.LoadArrears", e);
        Info(e.what());
    }
}

std::string TPayTaxThirdLogic::CellText(ITaxPayThirdQsxxItem& item, int column) {
    switch (column) {
        case 1: {
            const std::string to = item.GetSKSSQZ();
            return to.size() >= 7 ? to.substr(0, 4) + "年" + to.substr(5, 2) + "月" : std::string();
        }
        case 2: return item.GetYZPZZLMC();
        case 3:
        case 4:
        case 5: return AmountText(ColumnAmount(item, column));
        case 6: return item.GetJKQX();
        case 7: return item.GetSKGKMC();
        case 8: return item.GetSKSSSWJGMC();
        case 9: return item.GetDJZCLXMC();
        default: return {};
    }
}

std::string TPayTaxThirdLogic::FooterText(int column) const {
    if (column == 1) return "记录数：" + std::to_string(Count());
    if (column < 3 || column > 5) return {};
    return GroupedAmount(FooterSum(column));
}

Currency TPayTaxThirdLogic::FooterSum(int column) const {
    Currency sum;
    for (int i = 0; i < Count(); ++i)
        if (IPtr<ITaxPayThirdQsxxItem> item = Arrears(i)) sum += ColumnAmount(*item, column);
    return sum;
}

bool TPayTaxThirdLogic::Pay(const std::vector<ITaxPayThirdQsxxItem*>& ticked) {
    const std::string refusal = TickedArrearsRefusal(ticked);
    if (!refusal.empty()) {
        Info(refusal);
        return false;
    }
    if (!GetUIService()->AskYesNo("是否确认要对勾选记录进行缴税？")) return false;
    IPtr<IProgressView> progress = Progress();
    struct TFinish {
        IProgressView* View;
        ~TFinish() {
            if (!View) return;
            View->Finish();
            View->ProcessMessages();
        }
    } finish{progress.get()};
    try {
        IPtr<ITaxPayThirdManager> manager = Manager();
        IPtr<ITaxPayThirdQsxxItems> list = manager->NewQsxxItems();
        for (ITaxPayThirdQsxxItem* item : ticked) list->Add(item);
        if (progress) {
            progress->Start("正在进行缴税", 100, "进度");
            progress->MoveTo(0, 50);
        }
        IPtr<ITaxPayThirdUrlItem> page;
        if (manager->GetPayTaxThirdUrl(list.get(), page, progress.get()) != 0 || !page) {
            Info("缴税款失败，【" + LastError(*manager) + "】。");
            return false;
        }
        if (progress) progress->MoveTo(50, 80);
        pageAddress_ = BuildThirdPayPageUrl(*page);
        if (pageAddress_.empty()) {
            Info("缴税款失败，【支付页面的地址不是网页地址。】。");
            return false;
        }
        const bool opened = OpenPage && OpenPage(pageAddress_);
        if (ShowPage) ShowPage(pageAddress_, opened);
        if (progress) progress->MoveTo(80, 100);
        if (manager->GetTaxPaymentResult(list.get()) != 0) {
            Info("缴税款失败，【" + LastError(*manager) + "】。");
            return false;
        }
        Load();
        return true;
    } catch (const std::exception& e) {
        LogMethodError("TfrmPayTaxThirdMainView.btnTaxPayClick", e);
        Info(e.what());
        return false;
    }
}

bool TPayTaxThirdLogic::SwitchBack() {
    TLogScope trace("TfrmPayTaxThirdMainView.PNGImageButton1Click");
    try {
        if (!ConfirmSwitch || !ConfirmSwitch()) return false;
        TPayTaxViewServices& services = PayTaxViewServices();
        services.SetPayType(0);
        services.SetUserValue("SysConfig", "payTax", "0");
        // Read back by the agreement views for their half-hour notice.
        services.SetUserValue("SysConfig", "payTaxModeChangeTime", FormatDateTime("yyyy-mm-dd hh:nn:ss", services.Now()));
        services.HideMenu(kThirdPayMenu);
        services.ShowMenu(kAgreementMenu);
        return true;
    } catch (const std::exception& e) {
        LogMethodError("TfrmPayTaxThirdMainView.PNGImageButton1Click", e);
        return false;
    }
}

// ---- the payment orders -------------------------------------------------------------------

IPtr<ITaxPayJSPZItem> TPayTaxOrderLogic::Order(int index) const {
    IPtr<ITaxPayJSPZItem> order;
    if (orders_) orders_->GetItem(index, order);
    return order;
}

void TPayTaxOrderLogic::Load(const std::string& month) {
    month_ = month;
    if (orders_) orders_->Clear();
    if (month < kFirstOrderMonth) {
        Info("系统不支持该税款所属期的支付订单查询。");
        return;
    }
    IPtr<ITaxPayG3Manager> manager = PayTaxViewServices().PayManager();
    if (!manager) return Info("税款缴纳模块不可用。");
    IPtr<ITaxPayG3PCQueryCondition> condition = manager->NewPCQueryCondition();
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    condition->SetSDYF_Q(FormatDateTime("yyyy-mm-dd", funcs->MonthFirstDay(month)));
    condition->SetSDYF_Z(FormatDateTime("yyyy-mm-dd", funcs->MonthLastDay(month)));
    condition->SetJKZT(1);
    if (manager->DownLoadJSPZItems(orders_, condition.get(), Progress().get()) != 0) {
        if (orders_) orders_->Clear();
        Info(manager->GetLastError()->GetErrorMsg());
    }
}

std::string TPayTaxOrderLogic::CellText(int row, int column) const {
    IPtr<ITaxPayJSPZItem> order = Order(row);
    if (!order) return {};
    switch (column) {
        case 0: return std::to_string(row + 1);
        case 1: return order->GetYZPZZLMC();
        case 2: return order->GetDZSPHM();
        case 3: return order->GetSPXJQX();
        case 4: return AmountText(order->GetSJZJE());
        case 5: return order->GetKJRQ();
        case 6: return order->GetJKZTMC();
        default: return {};
    }
}

void TPayTaxOrderLogic::Cancel(int row) {
    TLogScope trace("TfrmPayTaxOrderView.btnZFClick");
    try {
        IPtr<ITaxPayJSPZItem> order = Order(row);
        if (!order) return Info("请选择需要作废的记录。");
        IPtr<IUIService> ui = GetUIService();
        if (!ui->AskYesNo("确定要作废该订单吗？")) return;
        IPtr<ITaxPayG3Manager> manager = PayTaxViewServices().PayManager();
        if (!manager) return Info("税款缴纳模块不可用。");
        manager->CancelYHJKPZ_Cloud(order.get(), Progress().get());
        const std::string text = manager->GetLastError()->GetErrorMsg();
        if (!text.empty()) ui->ShowResultText(text, "保存;确定", "提示信息");
        changed_ = true;
        Load(month_);
    } catch (const std::exception& e) {
        LogMethodError("TfrmPayTaxOrderView.btnZFClick", e);
    }
}

}  // namespace kv
