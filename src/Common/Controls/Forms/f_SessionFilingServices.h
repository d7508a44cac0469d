// What every filing view asks of the session and the platform alike: the
// period and the agent of the session, the platform's functions, the
// message centre's invitations and the state event the other windows of
// the platform watch. A view's services class derives from this over its
// own interface, which declares these members with the same signatures.
#pragma once

#include <string>

#include "f_ARU_DeclareManagerIntf.h"
#include "f_BusinessIntf.h"
#include "f_NamedEvent.h"
#include "f_NoticeManagerIntf.h"
#include "f_PeriodPayment.h"
#include "f_PlatformManagerIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

template <class Services>
class TSessionFilingServices : public Services {
public:
    // The event of the view's returns ("DS_SB_STATUS_CHANGED_…").
    explicit TSessionFilingServices(const char* stateEvent) : stateEvent_(stateEvent) {}

    IPtr<IInvitationList> NewInvitationList() override {
        IPtr<INoticeManager> notices = GetNoticeManager();
        return notices ? notices->NewInvitationList() : nullptr;
    }
    int FillInvitations(IInvitationList* list, const std::string& sdyf, IStringList* persons, const std::string& time,
                        std::string& error) override {
        IPtr<INoticeManager> notices = GetNoticeManager();
        if (!notices) {
            error = "创建消息中心管理接口失败！";
            return -1;
        }
        const int result = notices->FillInvitationList(list, sdyf, persons, time, SharedProgress().get());
        if (result != 0) error = notices->GetLastError();
        return result;
    }

    bool InDeclarePeriod() override { return GetGlobalSystemBusinessInfo()->IsInDeclareTime(); }
    std::string BusinessMonth() override { return GetGlobalSystemBusinessInfo()->GetSDYF(); }
    int PayType() override { return GetGlobalSysConfig()->GetPayType(); }
    std::string AgentName() override {
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        return agent ? agent->GetKJYWRMC() : std::string();
    }
    std::string AgentExemptFlag() override {
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        return agent ? agent->GetSFMYBMDBZ() : std::string();
    }
    bool RunFunction(const std::string& code, const std::string& params) override {
        std::string p = params;
        return GetGlobalPlatformManager()->CallFunction(0, code, p);
    }
    void SignalStateChanged() override {
        const std::string folder = GetGlobalPlatformManager()->GetPlatformPath();
        if (folder.empty()) throw Exception("未找到平台安装目录，无法通知申报状态的变化。");
        TNamedEvent event(stateEvent_, IncludeTrailingPathDelimiter(folder) + "Common/");
        if (!event.Create(false) || !event.Set()) throw Exception("申报状态事件" + event.FileName() + "无法置位。");
    }

protected:
    // The host's shared progress view, held for the call it is given to.
    static IPtr<IProgressView> SharedProgress() {
        IPtr<IUIService> ui = GetUIService();
        return ui ? ui->GetProgressView() : nullptr;
    }

private:
    const char* stateEvent_;
};

// The filing view's questions of its return's declaration manager, the
// same for every return with a manager of the month: its record, the
// normal record of an amendment, the persons filed, and the filing's
// actions with the shared progress view.
template <class Services>
class TDeclarationFilingServices : public TSessionFilingServices<Services> {
public:
    using TSessionFilingServices<Services>::TSessionFilingServices;

    std::string IncomeMonth() override { return Declarations()->GetSDYF(); }
    IPtr<IARU_DeclareInfo> ReloadRecord() override {
        IPtr<IARU_DeclareManager> d = Declarations();
        IPtr<IARU_DeclareInfo> stored = d->LoadData(d->GetSDYF());
        return stored ? stored : d->GetDeclareInfo();
    }
    IPtr<IARU_DeclareInfo> NormalOfAmend(IARU_DeclareInfo* amend) override {
        IPtr<IARU_DeclareInfo> normal;
        Declarations()->GetNormalDeclareByAmend(amend, normal);
        return normal;
    }
    bool IsDeclared() override { return Declarations()->IsDeclared(); }
    int LoadPersons(const std::string& sdyf, IPtr<IStringList>& persons) override {
        return Declarations()->LoadAllNsridListBySDYF(sdyf, persons);
    }
    int Declare(IARU_DeclareInfo* info) override { return Declarations()->Declare(info, this->SharedProgress().get()); }
    int FeedBack(IARU_DeclareInfo* info) override { return Declarations()->FeedBack(info, this->SharedProgress().get()); }
    int StartAmend(IARU_DeclareInfo* info) override { return Declarations()->StartAmend(info, this->SharedProgress().get()); }
    int RevokeAmend(IARU_DeclareInfo* info) override { return Declarations()->RevokeAmend(info, this->SharedProgress().get()); }
    int InvalidDeclare(IARU_DeclareInfo* info) override { return Declarations()->InvalidDeclare(info, this->SharedProgress().get()); }
    int PaymentResult(IARU_DeclareInfo* info) override {
        return Declarations()->GetTaxPaymentResult(info, this->SharedProgress().get());
    }
    IPtr<IErrorInfo> DeclareError() override { return Declarations()->GetLastError(); }
    Currency PeriodPaid(IARU_DeclareInfo* record) override { return AmendmentPaidBefore(record); }

protected:
    // The return's declaration manager; throws when there is none.
    virtual IPtr<IARU_DeclareManager> Declarations() = 0;
};

}  // namespace kv
