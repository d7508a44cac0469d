#include "DemoClassifiedSchedules.h"

#include "DemoScheduleFills.h"

#include "f_ARU_DeclareManagerIntf.h"
#include "f_ARU_FLSD_JMXXIntf.h"
#include "f_ARU_FLSD_JZXXIntf.h"
#include "f_ARU_FLSD_MgrIntf.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kvdemo {
namespace {

using kv::Currency;
using kv::IPtr;

// The third employee's sale of shares in a Ningbo company to the demo
// company, at the price of the 0905 row's income.
constexpr TDemoShareSale kShareSale{"91330212MA2H8L6W1X", "宁波东钱湖文化传媒有限公司",
                                    500000, 800000, 500000, 100000, 50000, 150000, 12,
                                    "-02", 25000, 5, 50000, 0, 0};

// The recipient of the fourth employee's donation.
constexpr const char* kRecipient = "宁波市慈善总会";
constexpr const char* kRecipientNumber = "53330200501845721D";
constexpr const char* kProject = "助学";

IPtr<kv::INsrItem> Person(const std::string& nsrid) {
    return nsrid.empty() ? nullptr : kv::GetTaxNsrManager()->GetNsrItemByNsrid(nsrid);
}

std::string DayOf(const std::string& month, int day) {
    return kv::Format("%s-%s-%02d", {month.substr(0, 4), month.substr(4, 2), day});
}

// The exempt income of the demo's interest row without a line gets the
// month's first relief matter and nature of its income item, for the whole
// amount.
int ExplainExemption(const std::string& nsrid, const std::string& month, std::string& error) {
    IPtr<kv::IARU_FLSD_JMXXManager> relief = kv::ARU_FLSD_JMXXManager();
    if (!relief || relief->Init(month, "FORCEUPDATE") != 0) {
        error = relief ? "减免事项附表：" + relief->GetLastError()->GetErrorMsg() : "创建减免信息管理接口失败！";
        return -1;
    }
    IPtr<kv::IARU_FLSD_JMSummarys> summarys = relief->GetMSSummarys();
    int explained = 0;
    for (int i = 0; i < summarys->GetCount(); ++i) {
        IPtr<kv::IARU_FLSD_JMSummary> s = summarys->GetSummary(i);
        if (!s || s->GetNSRID() != nsrid || s->GetJMItems()->GetCount() > 0) continue;
        const auto matter = FirstReliefMatter(s->GetJMFS(), s->GetSDXM(), month);
        if (matter.first.empty()) continue;
        IPtr<kv::IARU_FLSD_JMSummary> filled = WithReliefLine(*relief, *s, matter);
        if (relief->VerifyJMSummary(filled.get()) != 0 || relief->SaveObject(filled.get(), "") != 0) {
            error = "减免事项附表：" + relief->GetLastError()->GetErrorMsg();
            return -1;
        }
        // The manager keeps the month it read: the views that ask it next see the line.
        s->Assign(filled.get());
        ++explained;
    }
    return explained;
}

int FillEquitySchedule(const std::string& nsrid, const std::string& month, std::string& error) {
    IPtr<kv::IFLSD_GQZRFB_Manager> equity = kv::FLSD_GQZRFB_Manager();
    if (!equity) return 0;
    if (!equity->Init(0, nullptr)) {
        error = "股权转让附表：" + equity->GetLastError()->GetErrorMsg();
        return -1;
    }
    IPtr<kv::IGQZR_ItemsData> headers = equity->GetGQZRItems();
    int filled = 0;
    for (int i = 0; i < headers->GetCount(); ++i) {
        IPtr<kv::IGQZR_ItemData> stored = headers->GetGQZRItem(i);
        if (!stored || stored->GetNSRID() != nsrid || stored->GetMXItems()->GetCount() > 0) continue;
        IPtr<kv::IGQZR_ItemData> h = equity->NewGQZRItem();
        h->Assign(stored.get());
        IPtr<kv::IGQZR_MXItem> row = equity->NewMXItem();
        FillShareSale(*h, *row, month, kShareSale);
        h->GetMXItems()->Add(row.get());
        std::string message;
        if (!h->Verify("CHECK=ALL", message) || equity->SaveObject(h.get(), false) != 0) {
            error = "股权转让附表：" + (message.empty() ? equity->GetLastError()->GetErrorMsg() : message);
            return -1;
        }
        stored->Assign(h.get());
        ++filled;
    }
    return filled;
}

// The donation the incidental-income row deducts, in the donation-deduction
// schedule of the classified-income return.
int DeductDonation(const TDemoClassifiedPersons& persons, const std::string& month, std::string& error) {
    IPtr<kv::IARU_ScheduleManager> schedules = kv::ARU_ScheduleManager();
    IPtr<kv::INsrItem> donor = Person(persons.Donor);
    if (!schedules || !donor || persons.DonorItem.empty()) return 0;
    IPtr<kv::IARU_ZYKCDJZZCSummaryItems> held;
    IPtr<kv::IInterface> extra;
    if (schedules->LoadSchedule(held, extra, 2, month, 1, 0) != 0) {
        error = "捐赠扣除附表：" + schedules->GetLastError()->GetErrorMsg();
        return -1;
    }
    for (int i = 0; held && i < held->GetCount(); ++i)
        if (IPtr<kv::INsrItem> p = held->GetSummary(i)->GetNsrItem(); p && p->GetNSRID() == persons.Donor) return 0;
    IPtr<kv::IARU_ZYKCDJZZCItem> donation = schedules->NewDonation();
    donation->SetSDXM(persons.DonorItem);
    donation->SetJZPZH(kDemoClassifiedVoucher);
    donation->SetSZDWMC(kRecipient);
    donation->SetSZDWNSRSBH(kRecipientNumber);
    donation->SetJZRQ(DayOf(month, 8));
    donation->SetJZJE(Currency(kDemoClassifiedDonation));
    donation->SetKCBL(1);  // up to 30 % of the income
    donation->SetKCJE(Currency(kDemoClassifiedDonation));
    IPtr<kv::IARU_ZYKCDJZZCSummaryItem> summary = schedules->NewSummaryItem();
    summary->SetNsrItem(donor.get());
    summary->SetSSQ(month);
    summary->GetItems()->Add(donation.get());
    IPtr<kv::IARU_ZYKCDJZZCSummaryItems> list = schedules->NewSummaryItems();
    list->Add(summary.get());
    if (schedules->SaveReturnSchedule(list.get(), kv::kClassifiedDonations) != 0) {
        error = "捐赠扣除附表：" + schedules->GetLastError()->GetErrorMsg();
        return -1;
    }
    return 1;
}

// The same donation in the return's donation schedule, with its voucher.
int DescribeDonation(const TDemoClassifiedPersons& persons, const std::string& month, std::string& error) {
    IPtr<kv::IARU_FLSD_JZXXManager> donations = kv::ARU_FLSD_JZXXManager();
    if (!donations || donations->Init(month, "FORCEUPDATE") != 0) {
        error = donations ? "捐赠情况附表：" + donations->GetLastError()->GetErrorMsg() : "创建捐赠信息管理接口失败！";
        return -1;
    }
    IPtr<kv::IARU_FLSD_JZXXSummery> stored = donations->GetJZXXSummerys()->FindByNSRID(persons.Donor);
    if (!stored || stored->GetJZXXItems()->GetCount() > 0) return 0;
    IPtr<kv::IARU_FLSD_JZXXSummery> s = donations->NewJZXXSummery();
    s->Assign(stored.get());
    IPtr<kv::IARU_FLSD_JZXXItem> line = donations->NewJZXXItem();
    line->SetKJYWRID(s->GetKJYWRID());
    line->SetNsr(s->GetNsr().get());
    line->SetNSRID(s->GetNSRID());
    line->SetSDYF(s->GetSDYF());
    line->SetJZLX(s->GetJZLXHZ());
    line->SetXMMC(kProject);
    line->SetSJZDWMC(kRecipient);
    line->SetSJZDWKJYWRBM(kRecipientNumber);
    line->SetJZJE(Currency(kDemoClassifiedDonation));
    line->SetJZPZH(kDemoClassifiedVoucher);
    s->GetJZXXItems()->Add(line.get());
    if (donations->VerifyJZXXSummary(s.get()) != 0 || donations->SaveObject(s.get(), "") != 0) {
        error = "捐赠情况附表：" + donations->GetLastError()->GetErrorMsg();
        return -1;
    }
    stored->Assign(s.get());
    return 1;
}

}  // namespace

bool FillDemoClassifiedSchedules(const TDemoClassifiedPersons& persons, TDemoReport& report, std::string& error) {
    IPtr<kv::IARU_FLSD_CategoryManager> facade = kv::GetFLSDCategoryManager();
    IPtr<kv::IARU_DeclareManager> declare = facade ? facade->GetDeclareManager() : nullptr;
    if (!declare || declare->IsDeclared()) return true;
    const std::string month = declare->GetSDYF();
    const int lines = persons.Exempt.empty() ? 0 : ExplainExemption(persons.Exempt, month, error);
    const int transfers = lines < 0 ? -1 : persons.Transfer.empty() ? 0 : FillEquitySchedule(persons.Transfer, month, error);
    const int deducted = transfers < 0 ? -1 : DeductDonation(persons, month, error);
    const int described = deducted < 0 ? -1 : DescribeDonation(persons, month, error);
    if (described < 0) return false;
    if (lines + transfers + deducted + described > 0)
        report.Lines.push_back(kv::Format("分类所得附表：填写减免事项 %d 条、股权转让 %d 条、捐赠扣除 %d 条、捐赠情况 %d 条。",
                                          {lines, transfers, deducted, described}));
    return true;
}

}  // namespace kvdemo
