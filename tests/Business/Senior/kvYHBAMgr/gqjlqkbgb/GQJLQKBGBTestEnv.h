// What the equity-incentive report tests share: the report service over
// the scratch installation of agent 7 with its three stored persons, and
// reports that pass every check.
#pragma once

#include <filesystem>

#include "YHBATestEnv.h"
#include "f_ARU_YHBA_GQJLQKBGBMgrIntf.h"

namespace kv::test {

// The text of the result file that the error names (code 2), read back in
// UTF-8; the file is removed.
inline std::string ResultFileText(IErrorInfo& error) {
    EXPECT_EQ(error.GetErrorCode(), 2);
    const std::string text = GbkToUtf8(LoadStringFromFile(error.GetErrorMsg()));
    std::filesystem::remove(error.GetErrorMsg());
    return text;
}

// A row of the stored person, granted on the day with the vesting day.
inline IPtr<IARU_YHBA_BJLDXJBQKItem> RecipientRow(IARU_YHBA_GQJLQKBGBManager& manager, const std::string& nsrid,
                                                  TDateTime granted = Day(2020, 6, 10),
                                                  TDateTime vesting = Day(2022, 6, 10)) {
    IPtr<IARU_YHBA_BJLDXJBQKItem> row = manager.NewItem();
    row->GetNsr()->AssignFrom(YHBAStaff(nsrid).get());
    row->SetSYGS(1000);
    row->SetSYJG(Amount("2.5"));
    row->SetSYR(granted);
    row->SetKXQR(vesting);
    row->SetZW("1");
    return row;
}

// A head of the current agent that passes its checks, with a row per person.
inline IPtr<IARU_YHBA_GQJLQKBGBSBInfo> ValidReport(IARU_YHBA_GQJLQKBGBManager& manager,
                                                   std::initializer_list<const char*> persons = {"P1"}) {
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = manager.NewSBInfo();
    head->SetBDQYSHENG("110000");
    head->SetBDQYMC("标的科技有限公司");
    head->SetBDQYNSRSBH("91110000MA00000001");
    head->SetSSQYBDQYGX(1);
    head->SetGQJLXS(1);
    head->SetJDSSGQJLJHRQ(Day(2020, 1, 15));
    for (const char* p : persons) {
        IPtr<IARU_YHBA_BJLDXJBQKItem> row = RecipientRow(manager, p);
        row->SetWYSBH(head->GetWYSBH());
        head->GetItems()->AddItem(row.get());
    }
    return head;
}

class GQJLQKBGBTest : public YHBATest {
protected:
    void SetUp() override {
        YHBATest::SetUp();
        IPtr<IKjywrInfo> agent = install_->Hub()->GetKjywrInfo();
        agent->SetKJYWRMC("实施股份有限公司");
        StoredStaff();
        manager_ = ARU_YHBA_GQJLQKBGBManager();
        ASSERT_TRUE(manager_);
    }
    void TearDown() override {
        manager_ = nullptr;
        YHBATest::TearDown();
    }

    IPtr<IARU_YHBA_GQJLQKBGBManager> manager_;
};

}  // namespace kv::test
