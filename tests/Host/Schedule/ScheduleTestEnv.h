// What the tests of the host's donation schedules share: a scratch
// installation whose staff register holds agent 7's P1 (张三) and P2 (李四)
// and agent 8's Q1 (赵六), agent 7 logged in, and the month's schedule read
// back as text.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestInstallation.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {

class ScheduleTest : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = std::make_unique<TTestInstallation>(std::initializer_list<std::pair<std::string, std::string>>{},
                                                       StartParams());
        Start();
    }
    virtual std::string StartParams() const { return "STARTTYPE=1"; }

    // The hub started and the staff in place, as after a start of the client.
    void Start() {
        install_->InitHub();
        install_->Exec(
            "INSERT OR IGNORE INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, NSRZT, SBZT) VALUES "
            "(7, 'P1', '201', '110105194912310025', '张三', '001', '156', 10, 0, 2),"
            "(7, 'P2', '201', '110105194912310041', '李四', '002', '156', 10, 0, 2),"
            "(8, 'Q1', '201', '110105194912310068', '赵六', '001', '156', 10, 0, 2)");
        Agent(7);
    }
    void Agent(int id) {
        install_->Hub()->GetKjywrInfo()->SetKJYWRID(id);
        GetTaxNsrManager()->ReSet();
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    }

    // Vouchers of the month, by person: "张三:A1,A2,;李四:B1,;"; "-1 reason"
    // when the load fails.
    static std::string Load(const std::string& month, int returnKind = kComprehensiveDonations) {
        IPtr<IARU_ZYKCDJZZCSummaryItems> list;
        IPtr<IInterface> extra;
        if (ARU_ScheduleManager()->LoadSchedule(list, extra, 1, month, returnKind, 0) != 0)
            return "-1 " + ARU_ScheduleManager()->GetLastError()->GetErrorMsg();
        std::string out;
        for (int i = 0; i < list->GetCount(); ++i) {
            IPtr<IARU_ZYKCDJZZCSummaryItem> s = list->GetSummary(i);
            out += s->GetNsrItem()->GetXM() + ":";
            for (int k = 0; k < s->GetItems()->GetCount(); ++k) out += s->GetItems()->GetDonation(k)->GetJZPZH() + ",";
            out += ";";
        }
        return out;
    }

    std::unique_ptr<TTestInstallation> install_;
};

}  // namespace kv::test
