// The host's schedules service: each agent's donation schedules in the
// local database, those of the monthly returns per return kind, person and
// income month (ARU_JZKCMXB), those of the business-operation returns per
// kind, investor and period (ARU_SCJY_JZKCMXB). Every write goes through the
// hub's connection, inside the caller's transaction when one is open.
// Persons are stored by NSRID and found in the staff register when the
// schedule is loaded.
#pragma once

#include <mutex>

#include "f_ARU_ScheduleIntf.h"
#include "f_DBIntf.h"

namespace kvhost {

class TScheduleManager : public kv::TInterfacedObject, public virtual kv::IARU_ScheduleManager {
public:
    TScheduleManager();
    KV_INTERFACES(kv::TInterfacedObject, kv::IARU_ScheduleManager)
    kv::IPtr<kv::IErrorInfo> GetLastError() override { return error_; }
    kv::IPtr<kv::IARU_ZYKCDJZZCSummaryItems> NewSummaryItems() override;
    kv::IPtr<kv::IARU_ZYKCDJZZCSummaryItem> NewSummaryItem() override;
    kv::IPtr<kv::IARU_ZYKCDJZZCItem> NewDonation() override;
    int LoadSchedule(kv::IPtr<kv::IARU_ZYKCDJZZCSummaryItems>& summaries, kv::IPtr<kv::IInterface>& extra, int scope,
                     const std::string& sdyf, int returnKind, int flag) override;
    int SaveSchedule(kv::IARU_ZYKCDJZZCSummaryItems* summaries) override { return SaveReturnSchedule(summaries, 1); }
    int SaveReturnSchedule(kv::IARU_ZYKCDJZZCSummaryItems* summaries, int returnKind) override;
    kv::IPtr<kv::IARU_ZYKCDJZZCSummaryItem> NewZYKCDJZZCSummaryItem() override;
    int LoadZYKCDJZZCSummaryItem(kv::IPtr<kv::IARU_ZYKCDJZZCSummaryItem>& summary, int kind, const std::string& nsrid,
                                 const std::string& skssqq, const std::string& skssqz, int flag) override;
    int SaveZYKCDJZZCSummaryItem(kv::IARU_ZYKCDJZZCSummaryItem* summary, int kind, int flag) override;
    // The listed investors' stored donations removed and read by period,
    // in statements that bind hundreds of NSRIDs each, not one per investor.
    int SaveZYKCDJZZCSummaryItems(kv::IARU_ZYKCDJZZCSummaryItems* summaries, int kind, int flag) override;
    int LoadZYKCDJZZCSummaryItems(kv::IPtr<kv::IARU_ZYKCDJZZCSummaryItems>& summaries, int kind,
                                  const std::vector<std::string>& nsrids, const std::string& skssqq,
                                  const std::string& skssqz, int flag) override;
    int GetDonationSummary(const std::string& sdyf, int returnKind, kv::TDonationScheduleSummary& summary) override;
    bool CheckAndCleanSchedule(const std::string& sdyf, int returnKind) override;
    // "捐赠扣除附表未填写完整…" for a donation that lacks its voucher,
    // recipient or amounts.
    bool CanDeclareSchedule(const std::string& sdyf, int returnKind) override;

    static kv::TClass ClassRef();

private:
    int Fail(const std::string& text);
    // A file of an earlier version still there goes into the database
    // first; raises when it cannot, or when it was damaged and set aside.
    void TakeOldFile(kv::IDBMechanism& db);

    // Deletes the business-operation donations of one investor, kind and
    // period with a statement prepared once for the connection.
    bool DeleteInvestorDonations(kv::IDBMechanism* db, int32_t agent, int kind, const std::string& nsrid,
                                 const std::string& skssqq, const std::string& skssqz, std::string& failure);

    std::mutex mu_;
    kv::IPtr<kv::IErrorInfo> error_;
    // The investor DELETE and the connection it was made on (held, so that
    // another connection is never taken for it).
    std::mutex deleteMu_;
    kv::IPtr<kv::IDBMechanism> deleteDB_;
    kv::IPtr<kv::IDBCommand> deleteCommand_;
};

}  // namespace kvhost
