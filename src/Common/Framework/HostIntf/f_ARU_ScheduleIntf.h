// The host's schedules service: the public-welfare donation schedules that
// the returns deduct, kept by the host for each person and tax period in
// the local database.
#pragma once

#include <string>
#include <vector>

#include "f_CommonIntf.h"
#include "f_TaxNsrIntf.h"

namespace kv {

// The return kinds of the monthly donation schedules: the comprehensive
// income's, the classified income's and the non-residents', each kept
// apart.
inline constexpr int kComprehensiveDonations = 1;
inline constexpr int kClassifiedDonations = 2;
inline constexpr int kNonResidentDonations = 3;

// The local table of the monthly donation schedules (column ZBLX the return
// kind) and its backup twin, which a return's amendment fills with the
// month's rows of its own kind only.
inline constexpr const char* kDonationTable = "ARU_JZKCMXB";
inline constexpr const char* kDonationBackupTable = "ARU_JZKCMXBBG";
inline std::string DonationRowsOf(int returnKind) { return "ZBLX = " + std::to_string(returnKind); }

// One donation of a person.
struct IARU_ZYKCDJZZCItem : virtual IInterface {
    KV_DECLARE_IID("{7C2E5A90-3B14-4F8D-A6E1-92D04B5C7F38}");
    // The income item the donation is deducted from.
    virtual std::string GetSDXM() = 0;
    // Donation voucher number, recipient, recipient's taxpayer number.
    virtual std::string GetJZPZH() = 0;
    virtual std::string GetSZDWMC() = 0;
    virtual std::string GetSZDWNSRSBH() = 0;
    // The donation date as it was entered.
    virtual std::string GetJZRQ() = 0;
    virtual Currency GetJZJE() = 0;
    // The deduction-ratio code ("1" 30 percent, "2" in full) as a number.
    virtual int GetKCBL() = 0;
    virtual Currency GetKCJE() = 0;
    virtual std::string GetBZ() = 0;
    virtual void SetSDXM(const std::string& v) = 0;
    virtual void SetJZPZH(const std::string& v) = 0;
    virtual void SetSZDWMC(const std::string& v) = 0;
    virtual void SetSZDWNSRSBH(const std::string& v) = 0;
    virtual void SetJZRQ(const std::string& v) = 0;
    virtual void SetJZJE(Currency v) = 0;
    virtual void SetKCBL(int v) = 0;
    virtual void SetKCJE(Currency v) = 0;
    virtual void SetBZ(const std::string& v) = 0;
    // The period the donation belongs to, "yyyy-mm-dd".
    virtual std::string GetSKSSQQ() = 0;
    virtual std::string GetSKSSQZ() = 0;
    virtual void SetSKSSQQ(const std::string& v) = 0;
    virtual void SetSKSSQZ(const std::string& v) = 0;
    // The donation's additional information (附加信息), the text of the sixth
    // column of the tax hall's donation sheet.
    virtual std::string GetFJXX() = 0;
    virtual void SetFJXX(const std::string& v) = 0;
};

struct IARU_ZYKCDJZZCItems : virtual IItems {
    KV_DECLARE_IID("{4C690A59-952D-4CA2-91D5-67178D59C696}");
    // nil outside the list.
    virtual IPtr<IARU_ZYKCDJZZCItem> GetDonation(int index) = 0;
};

// The donations of one person in one tax period.
struct IARU_ZYKCDJZZCSummaryItem : virtual IInterface {
    KV_DECLARE_IID("{1D5F4234-ECDB-40A7-B075-BA6A6376318E}");
    virtual IPtr<INsrItem> GetNsrItem() = 0;
    virtual void SetNsrItem(INsrItem* person) = 0;
    // The tax period, "yyyymm".
    virtual std::string GetSSQ() = 0;
    virtual void SetSSQ(const std::string& period) = 0;
    virtual IPtr<IARU_ZYKCDJZZCItems> GetItems() = 0;
    // The period of a business-operation return's schedule, "yyyy-mm-dd".
    virtual std::string GetSKSSQQ() = 0;
    virtual std::string GetSKSSQZ() = 0;
    virtual void SetSKSSQQ(const std::string& v) = 0;
    virtual void SetSKSSQZ(const std::string& v) = 0;
    // Copies the person, the periods, the base and copies of the donations.
    virtual void Assign(IARU_ZYKCDJZZCSummaryItem* source) = 0;
    // The income on which the limits are worked out.
    virtual void SetDeductionBase(Currency base) = 0;
    virtual Currency GetDeductionBase() = 0;
    // What the donations may deduct in all (tax years from 2021): those of
    // ratio code 1 up to 30 % of the base, those of code 2 in full; cents.
    virtual Currency GetDeductionLimit() = 0;
    // What one donation may deduct; 0 outside the list.
    virtual Currency GetEntryLimit(int index) = 0;
};

struct IARU_ZYKCDJZZCSummaryItems : virtual IItems {
    KV_DECLARE_IID("{A8D31F62-5E07-4B9C-8D24-6F1B3E70C915}");
    // nil outside the list.
    virtual IPtr<IARU_ZYKCDJZZCSummaryItem> GetSummary(int index) = 0;
};

// What one month's donation schedule of a return holds: the persons, the
// deductions in all, the donations, and its fill state (1 未填写, 2 已填写,
// 3 待完善: a donation lacks its voucher, recipient or amounts, 4 无需填写:
// no donation).
struct TDonationScheduleSummary {
    int Persons = 0;
    Currency Amount;
    int Count = 0;
    int State = 4;
};

struct IARU_ScheduleManager : virtual IInterface {
    KV_DECLARE_IID("{5E910801-BD8B-4DA2-B5CE-63B6417A4D4D}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual IPtr<IARU_ZYKCDJZZCSummaryItems> NewSummaryItems() = 0;
    virtual IPtr<IARU_ZYKCDJZZCSummaryItem> NewSummaryItem() = 0;
    virtual IPtr<IARU_ZYKCDJZZCItem> NewDonation() = 0;
    // The current agent's donation schedule of the income month, one summary
    // per person: 0, or -1 with the reason in GetLastError. returnKind is
    // the return whose donations are read: 1 the comprehensive income's, 3
    // the non-residents' (kept apart); scope 2 reads the classified
    // income's (kind 2) whatever returnKind says, as that return asks with
    // (2, …, 1). The last flag is kept for the callers (0); extra is not
    // used.
    virtual int LoadSchedule(IPtr<IARU_ZYKCDJZZCSummaryItems>& summaries, IPtr<IInterface>& extra, int scope,
                             const std::string& sdyf, int returnKind, int flag) = 0;
    // Stores the summaries of the current agent, each replacing what was
    // kept for its person and period; a summary without donations removes
    // them. 0, or -1 with the reason and nothing changed. Inside a caller's
    // transaction the donations commit or roll back with it.
    virtual int SaveSchedule(IARU_ZYKCDJZZCSummaryItems* summaries) = 0;

    // The donation schedules of the business-operation returns (kind 4
    // prepayment, 6 annual), one summary per investor and period, kept in
    // the local database so that they commit or roll back with the
    // return's save.
    virtual IPtr<IARU_ZYKCDJZZCSummaryItem> NewZYKCDJZZCSummaryItem() = 0;
    // The stored summary (no donations when none are kept): 0, or -1 with
    // the reason.
    virtual int LoadZYKCDJZZCSummaryItem(IPtr<IARU_ZYKCDJZZCSummaryItem>& summary, int kind, const std::string& nsrid,
                                         const std::string& skssqq, const std::string& skssqz, int flag) = 0;
    // Replaces what was kept for the summary's person and period; a summary
    // without donations removes them. 0, or -1 with the reason and nothing
    // changed.
    virtual int SaveZYKCDJZZCSummaryItem(IARU_ZYKCDJZZCSummaryItem* summary, int kind, int flag) = 0;

    // SaveSchedule for the donations of the return kind of LoadSchedule.
    virtual int SaveReturnSchedule(IARU_ZYKCDJZZCSummaryItems* summaries, int returnKind) = 0;

    // The summary of the current agent's donation schedule of the month: 0,
    // or -1 with the reason.
    virtual int GetDonationSummary(const std::string& sdyf, int returnKind, TDonationScheduleSummary& summary) = 0;
    // Removes the month's donations that can no longer stand: those of a
    // person gone from the staff register, and, in the comprehensive
    // income's return, those deducted from labour remuneration, author's
    // remuneration or royalties, which allow no donation in a prepayment.
    // True when every donation stood (nothing removed); false when some
    // were removed or the schedule cannot be read or written (the reason
    // in GetLastError).
    virtual bool CheckAndCleanSchedule(const std::string& sdyf, int returnKind) = 0;
    // The filing check of the month's donations: true when every donation
    // is complete or there is none; false with the reason in GetLastError.
    virtual bool CanDeclareSchedule(const std::string& sdyf, int returnKind) {
        TDonationScheduleSummary summary;
        return GetDonationSummary(sdyf, returnKind, summary) == 0 && (summary.State == 2 || summary.State == 4);
    }

    // SaveZYKCDJZZCSummaryItem for every summary of the list, in order, as
    // one: 0, or -1 with the reason and nothing changed. For a return's
    // save of many investors.
    virtual int SaveZYKCDJZZCSummaryItems(IARU_ZYKCDJZZCSummaryItems* summaries, int kind, int flag) {
        for (int i = 0; summaries && i < summaries->GetCount(); ++i)
            if (SaveZYKCDJZZCSummaryItem(summaries->GetSummary(i).get(), kind, flag) != 0) return -1;
        return 0;
    }
    // LoadZYKCDJZZCSummaryItem of each NSRID of one period, the summaries in
    // the order of nsrids: 0, or -1 with the reason.
    virtual int LoadZYKCDJZZCSummaryItems(IPtr<IARU_ZYKCDJZZCSummaryItems>& summaries, int kind,
                                          const std::vector<std::string>& nsrids, const std::string& skssqq,
                                          const std::string& skssqz, int flag) {
        IPtr<IARU_ZYKCDJZZCSummaryItems> list = NewSummaryItems();
        for (const std::string& nsrid : nsrids) {
            IPtr<IARU_ZYKCDJZZCSummaryItem> summary;
            if (LoadZYKCDJZZCSummaryItem(summary, kind, nsrid, skssqq, skssqz, flag) != 0) return -1;
            list->Add(summary.get());
        }
        summaries = list;
        return 0;
    }
};

// The host's service; nil, with "[ARU_ScheduleManager]" and the reason
// logged, when none can be had.
IPtr<IARU_ScheduleManager> ARU_ScheduleManager();

}  // namespace kv
