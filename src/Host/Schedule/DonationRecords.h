// The records of the host's donation schedules: one donation, the donations
// of one person and period with their deduction limits, and their lists.
#pragma once

#include "f_ARU_ScheduleIntf.h"

namespace kvhost {

kv::IPtr<kv::IARU_ZYKCDJZZCItem> NewDonationItem();
kv::IPtr<kv::IARU_ZYKCDJZZCItems> NewDonationItems();
kv::IPtr<kv::IARU_ZYKCDJZZCSummaryItem> NewDonationSummary();
kv::IPtr<kv::IARU_ZYKCDJZZCSummaryItems> NewDonationSummaries();

// A copy of the donation's fields.
kv::IPtr<kv::IARU_ZYKCDJZZCItem> CopyOfDonation(kv::IARU_ZYKCDJZZCItem& source);

}  // namespace kvhost
