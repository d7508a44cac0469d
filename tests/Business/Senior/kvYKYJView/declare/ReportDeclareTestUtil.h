// What the declaration view tests share: the managers' services answering
// from fields and writing down what they were asked, a host answering the
// feedback count-down, an invitation list of its own, and a fixture with
// the scripted UI.
#pragma once

#include <algorithm>
#include <array>
#include <map>

#include "YKYJViewTestUtil.h"
#include "f_ARU_DeclareInfoIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_ReportDeclareLogic.h"

namespace kv::test {

// A person of an invitation list.
class TTestInvitation : public TBusinessObject {
    KV_BUSINESS_CLASS(TTestInvitation, TBusinessObject)
public:
    std::string FNSRID, FXM, FZZLX = "201", FZZHM, FGJ = "156", FQRZT;
};

class TTestInvitations : public TInterfacedObject, public virtual IInvitationList {
public:
    KV_INTERFACES(TInterfacedObject, IInvitationList)
    int GetCount() override { return int(items.size()); }
    IPtr<IBusinessObject> GetItem(int i) override {
        return i >= 0 && size_t(i) < items.size() ? items[size_t(i)] : nullptr;
    }
    void Delete(int i) override { items.erase(items.begin() + i); }
    void Clear() override { items.clear(); }
    void Sort(const std::string& a, const std::string& b, int, int) override {
        sorted = a + "," + b;
        std::stable_sort(items.begin(), items.end(), [&](const auto& x, const auto& y) {
            const std::string xa = x->GetPropAsTextByName(a), ya = y->GetPropAsTextByName(a);
            return xa != ya ? xa < ya : x->GetPropAsTextByName(b) < y->GetPropAsTextByName(b);
        });
    }
    std::vector<IPtr<IBusinessObject>> items;
    std::string sorted;
};

inline IPtr<IBusinessObject> Invitee(const std::string& xm, const std::string& state, const std::string& zzhm = "") {
    auto p = New<TTestInvitation>();
    p->FNSRID = "N-" + xm;
    p->FXM = xm;
    p->FZZHM = zzhm.empty() ? "11010519491231" + std::to_string(xm.size()) : zzhm;
    p->FQRZT = state;
    return IPtr<IBusinessObject>(p.get());
}

// A record of the month: filed when sbbz is 2, with its feedback mark.
inline IPtr<IARU_DeclareInfo> DeclareRecord(int sbbz = 0, int sbfkbz = 0, int kkfkbz = 0) {
    auto r = New<TARU_DeclareInfo>();
    r->SetSDYF("202103");
    r->SetSBBZ(sbbz);
    r->SetSBFKBZ(sbfkbz);
    r->SetZFBZ(-2);
    r->SetKKFKBZ(kkfkbz);
    r->SetWYSBH("SB0701_X");
    return IPtr<IARU_DeclareInfo>(r.get());
}

inline IPtr<IErrorInfo> Error(int code, const std::string& text) {
    IPtr<IErrorInfo> e = New<TErrorInfo>();
    e->SetError(code, text);
    return e;
}

class TFakeDeclareServices : public TReportDeclareServices {
public:
    IPtr<IARU_DeclareInfo> Record = DeclareRecord();
    IPtr<IARU_DeclareInfo> Normal;
    bool KindsOk = true;
    std::map<std::string, int> Checks;  // "AfterAmend", "WholeClerk"
    int LoadResult = 0;
    std::vector<std::string> Persons = {"P1", "P2"};
    int DeclareResult = 0, FeedBackResult = 0, AmendResult = 0, RevokeResult = 0, InvalidResult = 0;
    int PaymentResultValue = 0, ReportResult = 0, NextDeclared = 0;
    IPtr<IErrorInfo> LastError = Error(0, "");
    // What a feedback does to the record: the marks it leaves.
    std::function<void(IARU_DeclareInfo&)> OnFeedBack, OnDeclare;
    std::array<TDeclareKindFigures, kSDXMKinds> Kinds{};
    std::map<std::string, TDeclareSummaryFigures> Summary;
    std::array<TDeclareScheduleFigures, kDeclareSchedules> Schedules{};
    std::array<bool, kDeclareSchedules> ScheduleOk{true, true, true, true};
    std::array<IPtr<IErrorInfo>, kDeclareSchedules> ScheduleErrors{};
    bool SubmitFailed = false;
    std::vector<std::string> VerifyFailed;
    int Mobiles = 0;
    std::string MobileText;
    std::map<std::string, std::pair<std::string, std::string>> Staff;
    int StaffErrorsValue = 0, Uncalculated = 0, PreviousResult = 0;
    bool PreviousChanged = false;
    std::string PreviousError;
    int DeductionResult = 0;
    IPtr<IErrorInfo> DeductionErrorInfo = Error(1, "专项附加扣除未报送。");
    std::vector<IPtr<IBusinessObject>> Invitations;
    int FillResult = 0;
    bool NoNotices = false;  // the host has no notice manager
    std::string FillError;
    int HallResult = 0;
    std::string HallError;
    bool InPeriod = true;
    std::string Month = "202103";
    int Pay = 0;
    std::string Exempt = "0";
    bool RunOk = true;
    int Signals = 0;

    std::vector<std::string> Calls;

    Currency MonthPaid;  // what the month's earlier returns were paid

    TDeclareKindFigures& Kind(TSDXMKind k) { return Kinds[size_t(k)]; }
    // A kind with persons and income only.
    void Has(TSDXMKind k, const std::string& code, int persons, int64_t income) {
        TDeclareKindFigures& f = Kind(k);
        f.Exists = true;
        f.Code = code;
        f.Persons = persons;
        f.Income = f.CurrentIncome = Currency(income);
    }

    std::string IncomeMonth() override { return "202103"; }
    IPtr<IARU_DeclareInfo> ReloadRecord() override { return Record; }
    IPtr<IARU_DeclareInfo> CurrentRecord() override { return Record; }
    IPtr<IARU_DeclareInfo> NormalOfAmend(IARU_DeclareInfo*) override { return Normal; }
    bool CanDeclareKinds() override {
        Calls.push_back("CanDeclare");
        return KindsOk;
    }
    int CanDeclareCheck(const std::string& params) override {
        const std::string check = GetBaseFuncs()->GetParamValue(params, "Check");
        Calls.push_back("Check:" + check);
        return Checks[check];
    }
    int LoadPersons(const std::string& sdyf, IPtr<IStringList>& list) override {
        Calls.push_back("LoadPersons:" + sdyf);
        list = GetListService()->NewStringList();
        for (const std::string& p : Persons) list->Add(p);
        return LoadResult;
    }
    int Declare(IARU_DeclareInfo* info) override {
        Calls.push_back("Declare");
        if (DeclareResult == 0 && OnDeclare) OnDeclare(*info);
        return DeclareResult;
    }
    int FeedBack(IARU_DeclareInfo* info) override {
        Calls.push_back("FeedBack");
        if (FeedBackResult == 0 && OnFeedBack) OnFeedBack(*info);
        return FeedBackResult;
    }
    int StartAmend(IARU_DeclareInfo*) override { return Ran("StartAmend", AmendResult); }
    int RevokeAmend(IARU_DeclareInfo*) override { return Ran("RevokeAmend", RevokeResult); }
    int InvalidDeclare(IARU_DeclareInfo*) override { return Ran("InvalidDeclare", InvalidResult); }
    int PaymentResult(IARU_DeclareInfo*) override { return Ran("PaymentResult", PaymentResultValue); }
    int GenerateReport(IARU_DeclareInfo*, const std::string& fileName) override {
        Calls.push_back("GenerateReport:" + fileName);
        if (ReportResult == 0) SaveStringToFile("workbook", fileName);
        return ReportResult;
    }
    int IsDeclaredNextSDYF(IARU_DeclareInfo*) override { return NextDeclared; }
    IPtr<IErrorInfo> DeclareError() override { return LastError; }

    TDeclareKindFigures KindFigures(TSDXMKind kind) override { return Kinds[size_t(kind)]; }
    Currency PeriodPaid(IARU_DeclareInfo* record) override {
        return record && record->GetSBLX() == 1 ? MonthPaid : Currency();
    }
    TDeclareSummaryFigures SummaryFigures(const std::string& sdxm) override { return Summary[sdxm]; }
    int SummaryPersons() override {
        int n = 0;
        for (const auto& [code, s] : Summary) n += s.Persons;
        return n;
    }
    TDeclareScheduleFigures ScheduleFigures(TDeclareSchedule s, const std::string&) override {
        return Schedules[size_t(s)];
    }
    bool ScheduleCanDeclare(TDeclareSchedule s, const std::string&, IPtr<IErrorInfo>& error) override {
        error = ScheduleErrors[size_t(s)] ? ScheduleErrors[size_t(s)] : Error(0, "");
        return ScheduleOk[size_t(s)];
    }
    bool HasDeclareFailData(IStringList*) override { return SubmitFailed; }
    bool HasVerifiedFailData(IStringList*, IStringList* failed) override {
        for (const std::string& p : VerifyFailed) failed->Add(p);
        return true;
    }
    int SharedMobiles(IStringList*, std::string& text) override {
        text = MobileText;
        return Mobiles;
    }
    bool PersonOf(const std::string& nsrid, std::string& xm, std::string& zzhm) override {
        const auto it = Staff.find(nsrid);
        if (it == Staff.end()) return false;
        xm = it->second.first;
        zzhm = it->second.second;
        return true;
    }
    int StaffErrors() override { return StaffErrorsValue; }
    bool InitCalculation() override { return true; }
    int UncalculatedPersons() override { return Uncalculated; }
    int PreviousPeriodChanged(bool, bool& changed, std::string& error) override {
        Calls.push_back("Previous");
        changed = PreviousChanged;
        error = PreviousError;
        return PreviousResult;
    }
    int DeductionCheck(IPtr<IErrorInfo>& error) override {
        error = DeductionErrorInfo;
        return DeductionResult;
    }
    std::function<void()> OnFilled;
    IPtr<IInvitationList> NewInvitationList() override {
        return NoNotices ? nullptr : IPtr<IInvitationList>(New<TTestInvitations>().get());
    }
    int FillInvitations(IInvitationList* list, const std::string&, IStringList*, const std::string& time,
                        std::string& error) override {
        Calls.push_back("FillInvitations:" + time.substr(0, 4));
        auto* mine = dynamic_cast<TTestInvitations*>(list);
        mine->items = Invitations;
        error = FillError;
        if (OnFilled) OnFilled();  // the fill's progress pumping events
        return FillResult;
    }
    int ExportHall(const std::string& folder, const std::string& params, std::string& error) override {
        Calls.push_back("ExportHall:" + folder + "|" + params);
        error = HallError;
        return HallResult;
    }
    bool InDeclarePeriod() override { return InPeriod; }
    std::string BusinessMonth() override { return Month; }
    int PayType() override { return Pay; }
    std::string AgentName() override { return "宁波测试有限公司"; }
    std::string AgentExemptFlag() override { return Exempt; }
    bool RunFunction(const std::string& code, const std::string& params) override {
        Calls.push_back("Run:" + code + "|" + params);
        return RunOk;
    }
    void SignalStateChanged() override { ++Signals; }

    bool Called(const std::string& call) const { return std::find(Calls.begin(), Calls.end(), call) != Calls.end(); }

private:
    int Ran(const char* what, int result) {
        Calls.push_back(what);
        return result;
    }
};

class TFakeDeclareHost : public TReportDeclareHost {
public:
    int Waiting = 1, Refreshes = 0, CalcSteps = 0, Waited = 0;
    std::vector<std::string> InvitationsShown;
    void PostRefreshMain() override { ++Refreshes; }
    void PostCalculationStep() override { ++CalcSteps; }
    void ShowInvitations(IInvitationList* list, const std::string& time) override {
        InvitationsShown.push_back(std::to_string(list->GetCount()) + "@" + time.substr(0, 4));
    }
    int WaitForFeedback(const std::string&) override {
        ++Waited;
        return Waiting;
    }
};

class ReportDeclareFixture : public YKYJViewFixture {
protected:
    void SetUp() override {
        YKYJViewFixture::SetUp();
        SetReportDeclareServices(fake_);
    }
    void TearDown() override {
        SetReportDeclareServices(nullptr);
        YKYJViewFixture::TearDown();
    }
    // A logic shown once; the usage report's folder holds nothing.
    TReportDeclareLogic& Opened() {
        logic_.Create();
        logic_.Show();
        return logic_;
    }
    std::string Memo() const { return logic_.MemoText(); }

    std::shared_ptr<TFakeDeclareServices> fake_ = std::make_shared<TFakeDeclareServices>();
    TFakeDeclareHost host_;
    TReportDeclareLogic logic_{host_, TUsageReport("/nonexistent-usage-root/")};
};

}  // namespace kv::test
