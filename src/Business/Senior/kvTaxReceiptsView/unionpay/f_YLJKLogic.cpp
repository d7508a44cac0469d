#include "f_YLJKLogic.h"

#include <algorithm>

#include "f_BusinessIntf.h"
#include "f_FrmPayDialog.h"
#include "f_NetCommunication.h"
#include "f_PayTaxViewPublic.h"
#include "f_PayTaxViewServices.h"
#include "f_PlatformManagerIntf.h"
#include "f_TaxPayPageUrl.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

constexpr const char* kUnclearText =
    "缴款状态不明，请确认账户是否扣款成功并联系税局查询缴款情况。若缴款成功，可从申报表报送界面更新缴款结果（建议第二天更新）。若缴款失败，请重新缴款。";

enum : int { jkUnpaid = 0, jkPaid = 1, jkFailed = 2, jkProcessing = 5, jkUnclear = 6 };

void Info(const std::string& text) { GetUIService()->ShowInfo(text); }
void ResultText(const std::string& text) { GetUIService()->ShowResultText(text, "保存;确定", "提示信息"); }
std::string LastError(ITaxPayYLManager& manager) {
    IPtr<IErrorInfo> e = manager.GetLastError();
    return e ? e->GetErrorMsg() : std::string();
}
IPtr<IProgressView> Progress() { return PayTaxViewServices().Progress(); }

IPtr<ITaxPayYLManager> Manager() {
    IPtr<ITaxPayYLManager> manager = PayTaxViewServices().UnionPayManager();
    if (!manager) throw Exception("银联缴款模块不可用。");
    return manager;
}

// The text after a payment or an update, by the state the feedback left.
std::string FeedbackText(int jkzt) {
    switch (jkzt) {
        case jkUnpaid: return "缴款失败，请重新缴款。";
        case jkPaid: return "缴款成功。";
        case jkUnclear: return kUnclearText;
        default: return {};
    }
}

}  // namespace

std::string ReportKindName(const std::string& bblb) {
    static const std::pair<const char*, const char*> kNames[] = {{kReportCodeYKYJ, "综合所得预扣预缴表"},
                                                                 {kReportCodeFLSD, "分类所得代扣代缴表"},
                                                                 {kReportCodeFJM, "非居民代扣代缴表"},
                                                                 {kReportCodeXSGZR, "限售股转让所得扣缴表"}};
    for (const auto& [code, name] : kNames)
        if (bblb == code) return name;
    return {};
}

std::string UnionPayStateText(int jkzt) {
    static const char* const kStates[] = {"未缴款", "缴款成功", "缴款失败", "无需缴款", "缴款已冻结", "处理中", "状态不明"};
    return jkzt >= 0 && jkzt < 7 ? kStates[jkzt] : std::string();
}

bool ListsStoredRecord(ITaxPayYLJkxxItem& record, IARU_DeclareInfos* declarations) {
    const int state = record.GetJKZT();
    if (state == jkProcessing || state == jkUnclear) return true;
    if (state != jkUnpaid && state != jkFailed) return false;
    const int at = declarations ? declarations->IndexOfWYSBH(record.GetWYSBH()) : -1;
    IPtr<IARU_DeclareInfo> info = at < 0 ? nullptr : declarations->GetDeclareInfo(at);
    if (!info) return false;
    const int kkfkbz = info->GetKKFKBZ();
    const bool deducted = kkfkbz == 1 || kkfkbz == 3 || kkfkbz == 5 || kkfkbz == 6;
    return !deducted && info->GetYHDZSPHM().empty();
}

TYLJKLogic::TYLJKLogic() : OpenPage(OpenPageInBrowser), AskPaid([] { return ShowPayDialog("提示", "请根据您银联支付的情况点击下面按钮"); }) {
    month_ = PayTaxViewServices().IncomeMonth();
    if (IPtr<ITaxPayYLManager> manager = PayTaxViewServices().UnionPayManager()) records_ = manager->NewJkxxItems();
}

std::string TYLJKLogic::MonthLabel() const { return MonthCaption(month_); }

IPtr<ITaxPayYLJkxxItem> TYLJKLogic::Record(int index) const {
    IPtr<ITaxPayYLJkxxItem> r;
    if (records_) records_->GetItem(index, r);
    return r;
}

std::string TYLJKLogic::CellText(ITaxPayYLJkxxItem& record, int column) {
    switch (column) {
        case 1: return ReportKindName(record.GetBBLB());
        case 2: return DeclareTypeText(record.GetSBLX());
        case 3: return AmountText(record.GetYBTYE());
        case 4: return AmountText(record.GetZNJ());
        case 5: {
            IPtr<ITaxPayYLQsxxItem> first;
            if (IPtr<ITaxPayYLQsxxItems> lines = record.GetQsxxItems()) lines->GetItem(0, first);
            return first ? first->GetJKQX() : std::string();
        }
        case 6: return UnionPayStateText(record.GetJKZT());
        default: return {};
    }
}

void TYLJKLogic::Load() {
    TLogScope trace("TfrmYLJKView.LoadJkxx");
    try {
        IPtr<ITaxPayYLManager> manager = Manager();
        if (!records_) records_ = manager->NewJkxxItems();
        records_->Clear();
        if (manager->DownLoadQsxx(records_, Progress().get()) == -1)
            Info("获取欠税信息失败，失败原因为：" + LastError(*manager));
        LoadStored(*manager);
    } catch (const std::exception& e) {
        LogMethodError("TfrmYLJKView.LoadJkxx", e);
        Info(e.what());
    }
}

bool TYLJKLogic::LoadStored(ITaxPayYLManager& manager) {
    IPtr<ITaxPayYLJkxxItems> stored;
    if (manager.LoadJkxx(stored, Progress().get()) == -1) {
        Info(LastError(manager));
        return false;
    }
    IPtr<IARU_DeclareInfos> declarations;
    if (manager.LoadDeclareInfos(declarations) == -1) {
        Info(LastError(manager));
        return false;
    }
    std::vector<std::string> kinds;
    for (int i = 0; i < Count(); ++i) kinds.push_back(Record(i)->GetBBLB());
    for (int i = 0; stored && i < stored->GetCount(); ++i) {
        IPtr<ITaxPayYLJkxxItem> record;
        stored->GetItem(i, record);
        if (!record || std::find(kinds.begin(), kinds.end(), record->GetBBLB()) != kinds.end()) continue;
        if (!ListsStoredRecord(*record, declarations.get())) continue;
        records_->Add(record.get());
    }
    return true;
}

bool TYLJKLogic::Pay(const std::vector<ITaxPayYLJkxxItem*>& selected) {
    if (selected.empty()) {
        Info("请选择列表中需要缴款的记录。。");
        return false;
    }
    if (selected.size() > 1) {
        Info("当前缴款方式不支持批量缴款，请选择一笔待缴款记录。");
        return false;
    }
    ITaxPayYLJkxxItem& record = *selected.front();
    if (record.GetJKZT() != jkUnpaid && record.GetJKZT() != jkFailed) {
        Info("当前勾选的记录无需进行缴款。");
        return false;
    }
    if (!GetUIService()->AskYesNo("是否确认要对当前勾选的记录进行缴款？若确认，请尽量保证缴款成功，否则可能需要等待较长时间才能再次缴款。"))
        return false;
    try {
        IPtr<ITaxPayYLManager> manager = Manager();
        // Stored before the browser opens, so an interrupted payment shows as processing.
        const int before = record.GetJKZT();
        record.SetJKZT(jkProcessing);
        if (manager->SaveJkxx(&record) == -1) {
            record.SetJKZT(before);
            Info(LastError(*manager));
            return false;
        }
        std::string content;
        if (manager->PayTax(&record, content, Progress().get()) != 0) {
            Info("缴款请求失败，失败原因：" + LastError(*manager));
            return false;
        }
        OpenYLUrl(*manager, record, content);
    } catch (const std::exception& e) {
        LogMethodError("TfrmYLJKView.btnTaxPayClick", e);
        Info(e.what());
    }
    return true;
}

void TYLJKLogic::OpenYLUrl(ITaxPayYLManager& manager, ITaxPayYLJkxxItem& record, const std::string& content) {
    TLogScope trace("TfrmYLJKView.OpenYLUrl");
    try {
        const std::string url = UnionPayPageAddress(ReadUnionPayServer(PayTaxViewServices().CommunicationFile()), content);
        if (url.empty()) {
            LogError("[TfrmYLJKView.OpenYLUrl]银联缴款页面的地址不是网页地址，未打开。");
            return;
        }
        if (!OpenPage || !OpenPage(url)) return;
        if (!AskPaid || AskPaid() != 1) return;
        record.SetJKZT(jkProcessing);
        if (manager.SaveJkxx(&record) == -1) {
            Info("缴款状态更新失败。");
            return;
        }
        manager.FeedBack(&record, Progress().get());
        const std::string text = FeedbackText(record.GetJKZT());
        if (!text.empty()) ResultText(text);
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmYLJKView.OpenYLUrl]") + e.what());
    }
}

bool TYLJKLogic::FeedBack(const std::vector<ITaxPayYLJkxxItem*>& selected) {
    if (selected.empty()) {
        Info("请正确选择需要获取反馈的记录。");
        return false;
    }
    try {
        IPtr<ITaxPayYLManager> manager = Manager();
        std::string text;
        std::vector<ITaxPayYLJkxxItem*> queued;
        for (ITaxPayYLJkxxItem* r : selected) {
            if (r->GetJKZT() == jkProcessing || r->GetJKZT() == jkUnclear)
                queued.push_back(r);
            else
                text += Format("[%s] 当前缴款状态无法获取反馈。", {ReportKindName(r->GetBBLB())}) + "\r\n";
        }
        for (ITaxPayYLJkxxItem* r : queued) {
            const std::string kind = "[" + ReportKindName(r->GetBBLB()) + "] ";
            if (manager->FeedBack(r, Progress().get()) == -1) {
                text += kind + Format("更新缴款状态失败，失败原因：%s。", {LastError(*manager)}) + "\r\n";
                continue;
            }
            const std::string line = FeedbackText(r->GetJKZT());
            if (!line.empty()) text += kind + line + "\r\n";
        }
        ResultText(text);
    } catch (const std::exception& e) {
        LogMethodError("TfrmYLJKView.btnFeedBackClick", e);
        Info(e.what());
    }
    return true;
}

}  // namespace kv
