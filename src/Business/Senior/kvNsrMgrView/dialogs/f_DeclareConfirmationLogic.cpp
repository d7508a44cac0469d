#include "f_DeclareConfirmationLogic.h"

#include <algorithm>

#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

IPtr<IYQQRZTCodeDict> StateDict() { return GetCodeDictService()->GetYQQRZTCodeDict(); }

void Logged(const char* method, const std::exception& e) {
    LogError(std::string("[TfrmDeclaraConfirmation.") + method + "]" + e.what());
}

}  // namespace

TDeclareConfirmationLogic::TDeclareConfirmationLogic(IPtr<INoticeManager> notices)
    : State(States().front()), notices_(std::move(notices)) {
    if (!notices_) throw Exception("创建消息中心管理接口失败！");
    all_ = notices_->NewDeclareConfirmationItems();
    shown_ = notices_->NewDeclareConfirmationItems();
    if (!all_ || !shown_) throw Exception("创建消息中心管理接口失败！");
    SDYF = GetGlobalSystemBusinessInfo()->GetSDYF();
    Now = [] { return kv::Now(); };
}

const std::vector<std::string>& TDeclareConfirmationLogic::States() {
    static const std::vector<std::string> states{"未发送", "待确认", "不同意", "同意"};
    return states;
}

bool TDeclareConfirmationLogic::LoadData(IProgressView* progress) {
    try {
        if (notices_->LoadDeclareConfirmationItems(all_.get(), progress, nullptr) == -1) {
            GetGlobalUIService()->ShowInfo(notices_->GetLastError());
            return false;
        }
        RefreshList(true);
        return true;
    } catch (const std::exception& e) {
        Logged("LoadData", e);
        return false;
    }
}

void TDeclareConfirmationLogic::FilterItems() {
    shown_->Clear();
    const std::string code = StateDict()->GetCodeByName(State).Text();
    std::vector<IPtr<IDeclareConfirmationItem>> kept;
    for (int i = 0; i < all_->GetCount(); ++i) {
        IPtr<IDeclareConfirmationItem> r = all_->GetConfirmation(i);
        if (!r) continue;
        // A name or number searched finds the person in any state.
        if (Name.empty() && Number.empty() && !code.empty() && r->GetYQQRZT() != code) continue;
        if (!Name.empty() && r->GetXM() != Name) continue;
        if (!Number.empty() && r->GetZZHM() != Number) continue;
        kept.push_back(r);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a->GetXM() < b->GetXM(); });
    for (const auto& r : kept) shown_->Add(r.get());
}

void TDeclareConfirmationLogic::InitNsrInfo() {
    names_.clear(), numbers_.clear();
    for (int i = 0; i < all_->GetCount(); ++i) {
        IPtr<IDeclareConfirmationItem> r = all_->GetConfirmation(i);
        if (!r) continue;
        const std::string tag = r->GetXMTag();
        if (!r->GetXM().empty())
            names_.push_back({tag.empty() ? r->GetXM() : r->GetXM() + "[" + tag + "]", r->GetKey(), r.get()});
        numbers_.push_back({r->GetZZHM() + "[" + r->GetXM() + "]", r->GetKey(), r.get()});
    }
}

void TDeclareConfirmationLogic::RefreshList(bool reportEmpty) {
    try {
        FilterItems();
        InitNsrInfo();
        if (Count() > 0) State = StateDict()->GetNameByCode(Row(0)->GetYQQRZT()).Text();
        sendEnabled_ = State == States()[0] || State == States()[2];
        if (OnListChanged) OnListChanged();
        if (Count() == 0 && reportEmpty)
            GetGlobalUIService()->ShowInfo(Format("未查询到状态为【%s】的纳税人", {State}));
    } catch (const std::exception& e) {
        Logged("ShowGridData", e);
    }
}

void TDeclareConfirmationLogic::Reset() {
    Name.clear(), Number.clear();
    State = States().front();
}

void TDeclareConfirmationLogic::ChooseEntry(IDeclareConfirmationItem* item) {
    if (!item) return;
    Name = item->GetXM();
    Number = item->GetZZHM();
}

std::string TDeclareConfirmationLogic::CellText(IDeclareConfirmationItem* item, int column) {
    if (!item) return {};
    try {
        switch (column) {
            case 0: return item->GetXM();
            case 1: return GetZZLXCodeDict()->GetNameByCode(item->GetZZLX()).Text();
            case 2: return item->GetZZHM();
            case 3: return GetGJDQCodeDict()->GetNameByCode(item->GetGJDQ()).Text();
            case 4: return StateDict()->GetNameByCode(item->GetYQQRZT()).Text();
        }
    } catch (const std::exception& e) {
        Logged("VSTGetTextEvent", e);
    }
    return {};
}

void TDeclareConfirmationLogic::Send(const std::vector<IDeclareConfirmationItem*>& selected, IProgressView* progress) {
    try {
        if (selected.empty()) return GetGlobalUIService()->ShowInfo("请选择需要发起确认邀请的纳税人。");
        IPtr<IDeclareConfirmationItems> invited = notices_->NewDeclareConfirmationItems();
        const std::string notSent = StateDict()->GetNotSentCode(), disagreed = StateDict()->GetDisagreedCode();
        for (IDeclareConfirmationItem* r : selected) {
            if (!r) throw Exception("表格数据的关联对象为nil！");
            if (r->GetYQQRZT() == notSent || r->GetYQQRZT() == disagreed) invited->Add(r);
        }
        const int sent = notices_->SendConfirmationInvitation(kInvitationCode, SDYF, invited.get(),
                                                              FormatDateTime("yyyy-mm-dd hh:nn:ss", Now()), progress);
        IPtr<IErrorInfo> outcome = NewModuleErrorInfo();
        outcome->SetError(1, notices_->GetLastError());
        ShowErrorInfo("提示", outcome.get(), "关闭");
        // The invited persons' states as the tax authority now keeps them.
        if (sent == 0) notices_->LoadDeclareConfirmationItems(all_.get(), progress, nullptr);
        RefreshList(false);
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmDeclareConfirmation.btnSendClick]") + e.what());
    }
}

}  // namespace kv
